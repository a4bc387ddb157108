// Text fields, text areas and scroll bars.
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextCursor>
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

bool TextArea::noteChange(int pos, int removed, int added) {
    const QTextDocument* doc = qt()->document();
    const int total = doc->characterCount();
    if (pos < 0 || removed < 0 || added < 0 || pos + removed > mirror_.size() || pos + added > total
        || mirror_.size() - removed + added != total) {
        // The span does not fit the mirror: compare everything once.
        QString now;
        now.reserve(total);
        for (int i = 0; i < total; ++i)
            now.append(doc->characterAt(i));
        const bool changed = now != mirror_;
        mirror_ = std::move(now);
        return changed;
    }
    QString span;
    span.reserve(added);
    for (int i = pos; i < pos + added; ++i)
        span.append(doc->characterAt(i));
    if (removed == added && QStringView(mirror_).mid(pos, removed) == span)
        return false;   // the format changed, not the text
    mirror_.replace(pos, removed, span);
    return true;
}

bool TextArea::print(bool showDialog, PrinterSetup* setup) {
    return printDocument(*qt()->document(), showDialog, setup, window());
}

QString TextArea::toSystemLineEnds(const QString& qtText) {
    QString s = qtText;
    s.replace(QChar::ParagraphSeparator, QLatin1Char('\r'));
    s.replace(QChar::LineSeparator, QLatin1Char('\r'));
    s.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return s;
}

QString TextArea::toQtLineEnds(const QString& systemText) {
    QString s = systemText;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QString TextArea::text() const { return toSystemLineEnds(qt()->toPlainText()); }

void TextArea::setText(const QString& t) {
    const QString text = toQtLineEnds(t);
    // Qt empties the document and fills it again: two changes that may add
    // up to none. A whole new text costs its length anyway, so compare it.
    QScopedValueRollback<bool> same(sameTextSet_, qt()->toPlainText() == text);
    fromCode([&] { qt()->setPlainText(text); });
}

int TextArea::textLength() const { return qt()->document()->characterCount() - 1; }

void TextArea::appendText(const QString& t) {
    QTextCursor c(qt()->document());
    c.movePosition(QTextCursor::End);
    fromCode([&] { c.insertText(toQtLineEnds(t)); });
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
    fromCode([&] { c.insertText(toQtLineEnds(t), formatFor(style)); });
}

int TextArea::selStart() const { return qt()->textCursor().selectionStart(); }
int TextArea::selLength() const {
    const QTextCursor c = qt()->textCursor();
    return c.selectionEnd() - c.selectionStart();
}
QString TextArea::selText() const { return toSystemLineEnds(qt()->textCursor().selectedText()); }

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
    fromCode([&] { c.insertText(toQtLineEnds(t)); });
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
    if (watched == qt() && offerKeyDown(*this, KeyDown, e))
        return true;
    if (watched == qt() && leaveTextAreaByCtrlTab(qt(), e))
        return true;
    return Control::eventFilter(watched, e);
}

} // namespace fw
