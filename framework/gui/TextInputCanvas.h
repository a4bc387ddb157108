#pragma once
// A canvas that is a text-input client: typed text arrives as InsertText,
// never as KeyDown; editing keys arrive as named commands (DoCommand) from
// one key table: the desktop's own bindings (QKeySequence's standard keys)
// first, then a few plain keys. Each row names its command ("moveLeft:",
// "deleteBackward:", "insertNewline:", …) and says what the client's Shift,
// Option and Command tests answer while the command runs (Ctrl+Left is
// "moveWordLeft:" with Option), so a held Ctrl never reads as Command there.
// Other Ctrl keys are left to the menus, Alt+letter to the menus' mnemonics
// (never typed); characters typed with AltGr are typed. Input methods: a pre-edit becomes SetIncompleteText, a
// commit InsertText with its replacement range, an empty event
// DiscardIncompleteText, a bare replacement (text deleted around the
// cursor) InsertText of nothing over its range, which selects it, then the
// command "deleteBackward:"; Qt's queries are answered from the query events.
// The ranges of InsertText, SetIncompleteText, IncompleteTextRange and
// SelectedRange start one past the index of their first character (a caret
// alone is a selected range of length 1); TextForRange and the geometry
// queries take plain indices from 0. Qt sees only plain indices.
#include <optional>

#include <QRect>

#include "framework/gui/Canvas.h"

namespace fw {

// What the client's Shift, Option and Command tests answer while a command runs.
struct CommandKeys {
    bool shift = false;
    bool option = false;
    bool command = false;
    bool operator==(const CommandKeys&) const = default;
};

// A row of the key table: the command name and its keys.
struct KeyCommand {
    QString name;
    CommandKeys keys;
    bool operator==(const KeyCommand&) const = default;
};

struct TextRange {
    int location = 0;
    int length = 0;
    int endLocation() const { return location + length; }
    bool operator==(const TextRange&) const = default;
};

class TextInputCanvas : public Canvas {
public:
    TextInputCanvas(QWidget* parent, const QString& name, int index = -1);

    Event<void(const QString&, std::optional<TextRange>)> InsertText{this};
    Event<void(const QString&, std::optional<TextRange>, TextRange)> SetIncompleteText{this};
    Event<void()> DiscardIncompleteText{this};
    Event<std::optional<TextRange>()> IncompleteTextRange{this};
    Event<TextRange()> SelectedRange{this};
    Event<int()> TextLength{this};
    Event<QString(TextRange)> TextForRange{this};
    Event<bool()> IsEditable{this};
    // The range may come back shortened to the line it starts on; no
    // rectangle when the index lies in no line.
    Event<std::optional<QRect>(TextRange&)> RectForRange{this};
    Event<int(int)> BaselineAtIndex{this};
    Event<int(int, int)> CharacterAtPoint{this};
    Event<QString(int)> FontNameAtLocation{this};
    Event<int(int)> FontSizeAtLocation{this};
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
    virtual std::optional<QRect> Event_RectForRange(TextRange& r) { return RectForRange(r); }
    virtual int Event_BaselineAtIndex(int i) { return BaselineAtIndex(i); }
    virtual int Event_CharacterAtPoint(int x, int y) { return CharacterAtPoint(x, y); }
    virtual QString Event_FontNameAtLocation(int i) { return FontNameAtLocation(i); }
    virtual int Event_FontSizeAtLocation(int i) { return FontSizeAtLocation(i); }
    virtual bool Event_DoCommand(const QString& command) { return DoCommand(command); }

    // --- Keys: the key table and key events (TextInputCanvas.cpp) ---------------------------
    // The row of the key table that the key event matches, none for a key
    // outside it (a typed character, a menu shortcut).
    static std::optional<KeyCommand> commandForKey(const QKeyEvent& e);
    // What a command's name implies when it comes from code: a word move or
    // deletion Option, a move to a line's or the document's end Command, a
    // name ending "AndModifySelection:" Shift.
    static CommandKeys keysImpliedBy(const QString& command);
    // The keys of the command running now; none outside a command.
    const std::optional<CommandKeys>& commandKeys() const { return commandKeys_; }
    // Gives the command's keys while it lives, then the keys before:
    //   { TextInputCanvas::CommandKeysScope scope(*this, keys); ...run... }
    class CommandKeysScope {
    public:
        CommandKeysScope(TextInputCanvas& canvas, CommandKeys keys)
            : canvas_(canvas), before_(canvas.commandKeys_) {
            canvas.commandKeys_ = keys;
        }
        ~CommandKeysScope() { canvas_.commandKeys_ = before_; }
        CommandKeysScope(const CommandKeysScope&) = delete;
        CommandKeysScope& operator=(const CommandKeysScope&) = delete;

    private:
        TextInputCanvas& canvas_;
        std::optional<CommandKeys> before_;
    };

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // Tab is a key of the table, not a move to the next control.
    bool focusNextPrevChild(bool) override { return false; }

private:
    std::optional<CommandKeys> commandKeys_;

    // --- Input methods: pre-edits, commits and queries (TextInputCanvasInputMethod.cpp) -----
public:
    // Pre-edits, commits and Qt's queries: the caret's paragraph is the
    // surrounding text, with the cursor and anchor inside it.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    // Tells the input method that the caret or the text around it changed,
    // while this canvas has the focus (its candidate window follows).
    void inputMethodChanged();
    // The plain range of the paragraph (or line) holding the index, which
    // Qt receives as the text around the cursor; the whole text by default.
    virtual TextRange Event_SurroundingRange(int index);
protected:
    void inputMethodEvent(QInputMethodEvent* e) override;
private:
    void deleteSurrounding(int start, int length);
};

} // namespace fw
