// Text fields, text areas and scroll bars.
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>
#include <QTextLayout>

#include "framework/core/Fonts.h"
#include "framework/gui/KeyOffer.h"
#include "framework/gui/Keys.h"
#include "framework/gui/Printing.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextUndo.h"
#include "framework/gui/TextField.h"

namespace fw {

namespace {
const char* const kTypingKeysOnly = "fwTypingKeysOnly";
} // namespace

void setTypingKeysOnly(Control& control, bool on) { control.setProperty(kTypingKeysOnly, on); }

bool offerKeyDown(const Control& control, const Event<bool(const QString&)>& keyDown, QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(e);
    const QString text = keyText(key);
    if (text.isEmpty())
        return false;
    if (control.property(kTypingKeysOnly).toBool()) {
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        switch (key->key()) {
        case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up:
        case Qt::Key_Down: case Qt::Key_Home: case Qt::Key_End:
            return false;
        default:
            break;
        }
    }
    bool kept = false;
    dispatch([&] { kept = keyDown(text); });
    return kept;
}

TextField::TextField(QWidget* parent, const QString& name, int index) : QtControl(parent, name, index) {
    // textChanged comes for every real change, typed or set from code.
    QObject::connect(qt(), &QLineEdit::textChanged, this, [this](const QString&) { dispatch([this] { TextChange(); }); });
    QObject::connect(qt(), &QLineEdit::selectionChanged, this, [this] { dispatch([this] { SelChange(); }); });
}

void TextField::setText(const QString& t) {
    fromCode([&] { qt()->setText(t); });
}

int TextField::selStart() const {
    const int s = qt()->selectionStart();
    return s >= 0 ? s : qt()->cursorPosition();
}

void TextField::setSelStart(int pos) { qt()->setCursorPosition(std::clamp(pos, 0, static_cast<int>(qt()->text().size()))); }

void TextField::setSelLength(int length) {
    const int start = selStart();
    const int n = std::clamp(length, 0, static_cast<int>(qt()->text().size()) - start);
    qt()->setSelection(start, n);
}

void TextField::setSelText(const QString& t) {
    fromCode([&] { qt()->insert(t); });
}

bool TextField::eventFilter(QObject* watched, QEvent* e) {
    if (watched == qt() && offerKeyDown(*this, KeyDown, e))
        return true;
    return Control::eventFilter(watched, e);
}

TextArea::TextArea(QWidget* parent, const QString& name, int index) : QtControl(parent, name, index) {
    qt()->setAcceptRichText(false);
    // QTextEdit also reports changes of format only; TextChange is for the
    // text. Each change names its span, so only that span is compared with a
    // mirror of the characters: appending to a long report stays cheap.
    mirror_ = QString(QChar::ParagraphSeparator);
    QObject::connect(qt()->document(), &QTextDocument::contentsChange, this, [this](int pos, int removed, int added) {
        textChanged_ = noteChange(pos, removed, added) || textChanged_;
    });
    QObject::connect(qt(), &QTextEdit::textChanged, this, [this] {
        const bool changed = textChanged_ && !sameTextSet_;
        textChanged_ = false;
        if (!changed)
            return;
        dispatch([this] { TextChange(); });
    });
    QObject::connect(qt(), &QTextEdit::selectionChanged, this, [this] { dispatch([this] { SelChange(); }); });
    addUndoMenuHandlers(*this, qt());
}

void TextArea::Event_EnableMenuItems() {
    enableUndoMenuItems(qt());
    QtControl::Event_EnableMenuItems();
}

void TextArea::leaveUndoToWindow() {
    undoLeftToWindow_ = true;
    qt()->setUndoRedoEnabled(false);
}

namespace {

// Above this many characters a span is copied from the document's raw text in
// one piece rather than a character at a time.
constexpr int kTextAreaSpanByCharacter = 4096;

// The document's characters [pos, pos + n), its final paragraph end included.
QString textAreaChars(const QTextDocument& doc, int pos, int n) {
    if (n > kTextAreaSpanByCharacter) {
        QString all = doc.toRawText();
        all.append(QChar(QChar::ParagraphSeparator));
        return pos == 0 && n == all.size() ? all : all.mid(pos, n);
    }
    QString span;
    span.reserve(n);
    for (int i = pos; i < pos + n; ++i)
        span.append(doc.characterAt(i));
    return span;
}

} // namespace

bool TextArea::noteChange(int pos, int removed, int added) {
    const QTextDocument* doc = qt()->document();
    const int total = doc->characterCount();
    if (pos < 0 || removed < 0 || added < 0 || pos + removed > mirror_.size() || pos + added > total
        || mirror_.size() - removed + added != total) {
        // The span does not fit the mirror: compare everything once.
        QString now = textAreaChars(*doc, 0, total);
        const bool changed = now != mirror_;
        mirror_ = std::move(now);
        return changed;
    }
    const QString span = textAreaChars(*doc, pos, added);
    if (removed == added && QStringView(mirror_).mid(pos, removed) == span)
        return false;   // the format changed, not the text
    mirror_.replace(pos, removed, span);
    return true;
}

bool TextArea::print(bool showDialog, PrinterSetup* setup) {
    return printDocument(*qt()->document(), showDialog, setup, window());
}

namespace {

// Qt's document ends a paragraph at U+2029 and at its frame marks (U+FDD0,
// U+FDD1), and breaks a line at U+2028, which is also what Shift+Return
// types, a line end of the text. A text's own such character is held as a
// line separator (drawn as a line break) whose format names the character it
// stands for, so that the text reads back as it was given
// (TextAreaTest.KeepsEveryCharacterItWasGiven); a line separator without
// the mark reads as a line end.
constexpr int kTextAreaStandsFor = QTextFormat::UserProperty + 0x2029;

bool endsQtParagraph(QChar c) {
    return c == QChar(QChar::ParagraphSeparator) || c == QChar(QChar::LineSeparator) || c == QChar(0xFDD0)
           || c == QChar(0xFDD1);
}

qsizetype nextQtParagraphEnd(const QString& text, qsizetype from) {
    for (qsizetype i = from; i < text.size(); ++i)
        if (endsQtParagraph(text.at(i)))
            return i;
    return -1;
}

// Inserts the text (Qt's line ends) at the cursor, each character that would
// end a paragraph held by a marked line separator; true when it held any.
bool insertKeepingCharacters(QTextCursor& c, const QString& qtText, const QTextCharFormat* format) {
    qsizetype at = nextQtParagraphEnd(qtText, 0);
    if (at < 0) {
        if (format)
            c.insertText(qtText, *format);
        else
            c.insertText(qtText);
        return false;
    }
    QTextCharFormat base = format ? *format : c.charFormat();
    base.clearProperty(kTextAreaStandsFor);
    qsizetype from = 0;
    for (; at >= 0; at = nextQtParagraphEnd(qtText, from)) {
        if (at > from)
            c.insertText(qtText.mid(from, at - from), base);
        QTextCharFormat heldMark = base;
        heldMark.setProperty(kTextAreaStandsFor, int(qtText.at(at).unicode()));
        c.insertText(QString(QChar(QChar::LineSeparator)), heldMark);
        from = at + 1;
    }
    if (from < qtText.size())
        c.insertText(qtText.mid(from), base);
    return true;
}

} // namespace

QString TextArea::toSystemLineEnds(const QString& text) {
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    s.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return s;
}

QString TextArea::toQtLineEnds(const QString& systemText) {
    QString s = systemText;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QString TextArea::textIn(int from, int to) const {
    QTextDocument* doc = qt()->document();
    from = std::clamp(from, 0, textLength());
    to = std::clamp(to, from, textLength());
    if (!heldBreaks_) {
        // Between paragraphs the raw text holds U+2029, at a typed line break
        // U+2028, every other character as given.
        QString s;
        if (from == 0 && to == textLength()) {
            s = doc->toRawText();
        } else {
            QTextCursor c(doc);
            c.setPosition(from);
            c.setPosition(to, QTextCursor::KeepAnchor);
            s = c.selectedText();
        }
        s.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\r'));
        s.replace(QChar(QChar::LineSeparator), QLatin1Char('\r'));
        return s;
    }
    QString out;
    out.reserve(to - from);
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() <= to; b = b.next()) {
        if (b.position() > from)
            out.append(QLatin1Char('\r'));   // the end of the paragraph before
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int start = std::max(from, f.position());
            const int end = std::min(to, f.position() + f.length());
            if (start >= end)
                continue;
            QString piece = f.text().mid(start - f.position(), end - start);
            const QTextCharFormat format = f.charFormat();
            piece.replace(QChar(QChar::LineSeparator), format.hasProperty(kTextAreaStandsFor)
                                                           ? QChar(char16_t(format.intProperty(kTextAreaStandsFor)))
                                                           : QChar(u'\r'));
            out.append(piece);
        }
    }
    return out;
}

QString TextArea::text() const { return textIn(0, textLength()); }

void TextArea::fillText(const QString& t, bool caretAtEnd) {
    const QString qtText = toQtLineEnds(t);
    // Qt empties the document and fills it again: two changes that may add
    // up to none. A whole new text costs its length anyway, so compare it.
    QScopedValueRollback<bool> same(sameTextSet_,
                                    textLength() == qtText.size() && text() == toSystemLineEnds(t));
    // What would end a paragraph is held by a marked line separator at the same place.
    QString plain = qtText;
    QList<qsizetype> held;
    for (qsizetype at = nextQtParagraphEnd(qtText, 0); at >= 0; at = nextQtParagraphEnd(qtText, at + 1)) {
        held.append(at);
        plain[at] = QChar(QChar::LineSeparator);
    }
    QTextDocument* doc = qt()->document();
    fromCode([&] {
        // One edit for the layout, which then lays out only what is shown
        // and the rest when idle. The insertion point moves on from a
        // place that is laid out: moving it from the end of a long text
        // would lay out the whole text to repaint where it was.
        const bool undo = doc->isUndoRedoEnabled();
        QTextCursor edit(doc);
        edit.beginEditBlock();
        // The new text takes the format of the insertion point, but for a
        // held line separator's mark: QTextEdit's filling gives it that format whole,
        // the document's own none.
        const QTextCharFormat caret = qt()->textCursor().charFormat();
        QTextCharFormat format = caret;
        format.clearProperty(kTextAreaStandsFor);
        bool formatLeft = false;
        if (caretAtEnd) {
            // Filled from its start, where the insertion point stands after
            // the emptying, the document takes it on to its end.
            doc->setPlainText(plain);
            formatLeft = format.propertyCount() > 0;
        } else {
            qt()->setPlainText(plain);
            formatLeft = caret.hasProperty(kTextAreaStandsFor);
        }
        doc->setUndoRedoEnabled(false);
        if (formatLeft) {
            edit.select(QTextCursor::Document);
            edit.setCharFormat(format);
        }
        for (qsizetype at : held) {
            QTextCursor c(doc);
            c.setPosition(int(at));
            c.setPosition(int(at) + 1, QTextCursor::KeepAnchor);
            QTextCharFormat heldMark;
            heldMark.setProperty(kTextAreaStandsFor, int(qtText.at(at).unicode()));
            c.mergeCharFormat(heldMark);
        }
        edit.endEditBlock();
        doc->setUndoRedoEnabled(undo);
    });
    heldBreaks_ = !held.isEmpty();
}

void TextArea::replaceText(const QString& t) { fillText(t, true); }

void TextArea::setText(const QString& t) { fillText(t, false); }

int TextArea::textLength() const { return qt()->document()->characterCount() - 1; }

void TextArea::appendText(const QString& t) {
    QTextCursor c(qt()->document());
    c.movePosition(QTextCursor::End);
    fromCode([&] { heldBreaks_ = insertKeepingCharacters(c, toQtLineEnds(t), nullptr) || heldBreaks_; });
}

namespace {

QTextCharFormat formatFor(const TextStyle& s) {
    QTextCharFormat f;
    if (!s.font.isEmpty())
        f.setFontFamilies({fontFamily(s.font)});
    if (s.size > 0)
        f.setProperty(QTextFormat::FontPixelSize, s.size);
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    f.setFontUnderline(s.underline);
    f.setForeground(s.color);
    return f;
}

} // namespace

void TextArea::appendStyled(const QString& t, const TextStyle& style) {
    QTextCursor c(qt()->document());
    c.movePosition(QTextCursor::End);
    const QTextCharFormat format = formatFor(style);
    fromCode([&] { heldBreaks_ = insertKeepingCharacters(c, toQtLineEnds(t), &format) || heldBreaks_; });
}

int TextArea::selStart() const { return qt()->textCursor().selectionStart(); }
int TextArea::selLength() const {
    const QTextCursor c = qt()->textCursor();
    return c.selectionEnd() - c.selectionStart();
}
QString TextArea::selText() const {
    const QTextCursor c = qt()->textCursor();
    return textIn(c.selectionStart(), c.selectionEnd());
}

QTextCursor TextArea::cursorFor(int start, int length) const {
    const int n = textLength();
    QTextCursor c(qt()->document());
    start = std::clamp(start, 0, n);
    c.setPosition(start);
    c.setPosition(std::clamp(start + std::max(0, length), 0, n), QTextCursor::KeepAnchor);
    return c;
}

void TextArea::setSelStart(int pos) { qt()->setTextCursor(cursorFor(pos, 0)); }
void TextArea::setSelLength(int length) { qt()->setTextCursor(cursorFor(selStart(), length)); }

void TextArea::setSelText(const QString& t) {
    QTextCursor c = qt()->textCursor();
    fromCode([&] { heldBreaks_ = insertKeepingCharacters(c, toQtLineEnds(t), nullptr) || heldBreaks_; });
    qt()->setTextCursor(c);
}

void TextArea::mergeSelection(const QTextCharFormat& f) {
    QTextCursor c = qt()->textCursor();
    if (c.hasSelection())
        c.mergeCharFormat(f);
    else
        qt()->mergeCurrentCharFormat(f);
}

void TextArea::setSelBold(bool on) {
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeSelection(f);
}

void TextArea::setSelItalic(bool on) {
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeSelection(f);
}

void TextArea::setSelUnderline(bool on) {
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeSelection(f);
}

void TextArea::setSelTextColor(const QColor& color) {
    QTextCharFormat f;
    f.setForeground(color);
    mergeSelection(f);
}

void TextArea::setSelTextFont(const QString& family) {
    QTextCharFormat f;
    f.setFontFamilies({fontFamily(family)});
    mergeSelection(f);
}

void TextArea::setSelTextSize(int points) {
    QTextCharFormat f;
    f.setProperty(QTextFormat::FontPixelSize, points > 0 ? points : defaultFontSize());
    mergeSelection(f);
}

void TextArea::setSelAlignment(Qt::Alignment a) {
    QTextCursor c = qt()->textCursor();
    QTextBlockFormat f;
    f.setAlignment(a);
    c.mergeBlockFormat(f);
}

TextStyle TextArea::styleAt(int pos) const {
    // A cursor's format is that of the character before it.
    const QTextCharFormat f = cursorFor(pos + 1, 0).charFormat();
    TextStyle s;
    const QStringList families = f.fontFamilies().toStringList();
    s.font = families.isEmpty() ? QString() : families.first();
    s.size = f.property(QTextFormat::FontPixelSize).toInt();
    s.bold = f.fontWeight() >= QFont::Bold;
    s.italic = f.fontItalic();
    s.underline = f.fontUnderline();
    s.color = f.foreground().color();
    return s;
}

int TextArea::charPosAtXY(int x, int y) const {
    const QPoint p = qt()->viewport()->mapFrom(this, QPoint(x, y));
    return qt()->cursorForPosition(p).position();
}

int TextArea::lineNumAtCharPos(int pos) const {
    const QTextBlock target = qt()->document()->findBlock(std::clamp(pos, 0, textLength()));
    int line = 0;
    for (QTextBlock b = qt()->document()->begin(); b.isValid() && b != target; b = b.next())
        line += std::max(1, b.layout() ? b.layout()->lineCount() : 1);
    if (target.isValid() && target.layout() && target.layout()->lineCount() > 0) {
        const QTextLine l = target.layout()->lineForTextPosition(pos - target.position());
        if (l.isValid())
            line += l.lineNumber();
    }
    return line;
}

int TextArea::scrollPosition() const { return lineNumAtCharPos(qt()->cursorForPosition(QPoint(0, 0)).position()); }

void TextArea::setScrollPosition(int line) {
    int seen = 0;
    for (QTextBlock b = qt()->document()->begin(); b.isValid(); b = b.next()) {
        const int lines = std::max(1, b.layout() ? b.layout()->lineCount() : 1);
        if (seen + lines > line) {
            QTextCursor c(b);
            if (b.layout() && b.layout()->lineCount() > line - seen)
                c.setPosition(b.position() + b.layout()->lineAt(line - seen).textStart());
            const int y = qt()->cursorRect(c).top() + qt()->verticalScrollBar()->value();
            qt()->verticalScrollBar()->setValue(y);
            return;
        }
        seen += lines;
    }
    qt()->verticalScrollBar()->setValue(qt()->verticalScrollBar()->maximum());
}

namespace {

// Ctrl+Tab (Ctrl+Shift+Tab backwards) leaves a multi-line field, which takes
// a plain Tab as text: the focus goes to the next (previous) widget of the
// window that Tab would reach.
bool leaveTextAreaByCtrlTab(QWidget* area, QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(e);
    if (!(key->modifiers() & Qt::ControlModifier) || (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab))
        return false;
    const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
    QWidget* const top = area->window();
    QWidget* w = area;
    for (;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == area)
            return true;
        if (w->window() == top && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()
            && !w->focusProxy() && !area->isAncestorOf(w)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
}

} // namespace

bool TextArea::eventFilter(QObject* watched, QEvent* e) {
    if (watched == qt() && e->type() == QEvent::KeyPress && heldBreaks_) {
        // What is typed takes the format of the character before it: after
        // a marked line separator, a line break typed would read as the character it
        // stands for.
        const QTextCursor c = qt()->textCursor();
        QTextCharFormat typed = c.charFormat();
        if (!c.hasSelection() && typed.hasProperty(kTextAreaStandsFor)) {
            typed.clearProperty(kTextAreaStandsFor);
            qt()->setCurrentCharFormat(typed);
        }
    }
    // The editor claims the Undo and Redo keys before any shortcut sees
    // them; unclaimed they reach the window's menu.
    if (watched == qt() && undoLeftToWindow_ && e->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            e->ignore();
            return true;
        }
    }
    if (watched == qt() && offerKeyDown(*this, KeyDown, e))
        return true;
    if (watched == qt() && leaveTextAreaByCtrlTab(qt(), e))
        return true;
    return Control::eventFilter(watched, e);
}

} // namespace fw
