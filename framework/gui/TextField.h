#pragma once
// A one-line text field. TextChange on every real change of the text, typed
// or set from code. KeyDown gets each key as one character of text; true
// keeps the key from the field. Losing the focus (LostFocus) is where edits
// are committed. Selection positions count from 0. A selection is drawn only
// while the field has the focus: a field written with its text selected while
// the user works elsewhere keeps the selection (a Tab into it still selects
// the whole text) without showing every such field highlighted.
#include <QLineEdit>

#include "framework/gui/QtControl.h"

namespace fw {

class TextField : public QtControl<QLineEdit> {
public:
    TextField(QWidget* parent, const QString& name, int index = -1);

    QString text() const { return qt()->text(); }
    void setText(const QString& t);
    int selStart() const;
    int selLength() const { return static_cast<int>(qt()->selectedText().size()); }
    QString selText() const { return qt()->selectedText(); }
    void setSelStart(int pos);
    void setSelLength(int length);
    // Replaces the selection.
    void setSelText(const QString& t);
    bool readOnly() const { return qt()->isReadOnly(); }
    void setReadOnly(bool on) { qt()->setReadOnly(on); }
    void setPassword(bool on) { qt()->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal); }
    void setAlignment(Qt::Alignment a) { qt()->setAlignment(a); }
    void setMaximumLength(int n) { qt()->setMaxLength(n > 0 ? n : 32767); }

    Event<void()> TextChange{this};
    Event<bool(const QString&)> KeyDown{this};
    Event<void()> SelChange{this};

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Draws the selection in the highlight colours, or as the rest of the text.
    void showSelection(bool shown);

    bool selectionShown_ = true;
    bool settingPalette_ = false;
    // Qt shows a line edit's caret beside a selection whether it has the
    // focus or not: a field whose text code selects while the focus is
    // elsewhere would draw a caret it does not have. Its own focus-out takes
    // the caret away again (the selection stays), the window's controls told
    // nothing of it.
    void hideCaretWithoutFocus();
    bool quietFocusOut_ = false;
};

} // namespace fw
