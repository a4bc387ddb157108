#pragma once
// A canvas that is a text-input client: typed text arrives as InsertText,
// never as KeyDown; editing keys arrive as named commands (DoCommand) from
// one table of key and modifiers → command name ("moveLeft:",
// "deleteBackward:", "insertNewline:", …); Ctrl (Command) shortcuts are left
// to the menus. Input methods: a pre-edit becomes SetIncompleteText, a
// commit InsertText with its replacement range, an empty event
// DiscardIncompleteText; Qt's queries are answered from the query events.
// Ranges count characters from 0.
#include <optional>

#include <QRect>

#include "framework/gui/Canvas.h"

namespace fw {

struct TextRange {
    int location = 0;
    int length = 0;
    int endLocation() const { return location + length; }
    bool operator==(const TextRange&) const = default;
};

class TextInputCanvas : public Canvas {
public:
    TextInputCanvas(QWidget* parent, const QString& name, int index = -1);

    // The command name for a key with modifiers, "" when the key has none.
    static QString commandForKey(int qtKey, Qt::KeyboardModifiers modifiers);

    Event<void(const QString&, std::optional<TextRange>)> InsertText{this};
    Event<void(const QString&, std::optional<TextRange>, TextRange)> SetIncompleteText{this};
    Event<void()> DiscardIncompleteText{this};
    Event<std::optional<TextRange>()> IncompleteTextRange{this};
    Event<TextRange()> SelectedRange{this};
    Event<int()> TextLength{this};
    Event<QString(TextRange)> TextForRange{this};
    Event<bool()> IsEditable{this};
    Event<QRect(TextRange)> RectForRange{this};
    Event<int(int)> BaselineAtIndex{this};
    Event<int(int, int)> CharacterAtPoint{this};
    Event<QString(int)> FontNameAtLocation{this};
    Event<double(int)> FontSizeAtLocation{this};
    Event<bool(const QString&)> DoCommand{this};

    virtual void Event_InsertText(const QString& text, std::optional<TextRange> range) { InsertText(text, range); }
    virtual void Event_SetIncompleteText(const QString& text, std::optional<TextRange> replacement, TextRange relativeSelection) {
        SetIncompleteText(text, replacement, relativeSelection);
    }
    virtual void Event_DiscardIncompleteText() { DiscardIncompleteText(); }
    virtual std::optional<TextRange> Event_IncompleteTextRange() { return IncompleteTextRange(); }
    virtual TextRange Event_SelectedRange() { return SelectedRange(); }
    virtual int Event_TextLength() { return TextLength(); }
    virtual QString Event_TextForRange(TextRange r) { return TextForRange(r); }
    virtual bool Event_IsEditable() { return IsEditable(); }
    virtual QRect Event_RectForRange(TextRange r) { return RectForRange(r); }
    virtual int Event_BaselineAtIndex(int i) { return BaselineAtIndex(i); }
    virtual int Event_CharacterAtPoint(int x, int y) { return CharacterAtPoint(x, y); }
    virtual QString Event_FontNameAtLocation(int i) { return FontNameAtLocation(i); }
    virtual double Event_FontSizeAtLocation(int i) { return FontSizeAtLocation(i); }
    virtual bool Event_DoCommand(const QString& command) { return DoCommand(command); }

    // --- Keys: the key table and key events (TextInputCanvas.cpp) ---------------------------
protected:
    void keyPressEvent(QKeyEvent* e) override;

    // --- Input methods: pre-edits, commits and queries (TextInputCanvasInputMethod.cpp) -----
public:
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
protected:
    void inputMethodEvent(QInputMethodEvent* e) override;
};

} // namespace fw
