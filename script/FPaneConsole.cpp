// The script console over the formatted-text pane as it is now: tags live
// in the paragraph's block format, the code where the pane keeps a
// paragraph's tag and the prompt's length beside it.
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "document/FPane.h"
#include "framework/core/Fonts.h"
#include "script/ConsolePane.h"
#include "util/ui/GeneralUCursors.h"

namespace tv {

namespace {

// The pane's own property for a paragraph's tag, and the prompt's length.
constexpr int kTagProperty = QTextFormat::UserProperty + 1;
constexpr int kTagLengthProperty = QTextFormat::UserProperty + 2;

QTextCharFormat charFormat(const ConsoleStyle& style) {
    QTextCharFormat f;
    f.setFontFamilies({fw::fontFamily(style.font)});
    f.setFontPointSize(style.size > 0 ? style.size : 9);
    const QString letters = style.letters.toUpper();
    f.setFontWeight(letters.contains(QLatin1Char('B')) ? QFont::Bold : QFont::Normal);
    f.setFontItalic(letters.contains(QLatin1Char('I')));
    f.setFontUnderline(letters.contains(QLatin1Char('U')));
    f.setForeground(style.color.toQColor());
    return f;
}

} // namespace

FPaneConsole::FPaneConsole(FPane* pane) : pane_(pane) {}

bool FPaneConsole::IsGone() const { return !pane_; }

void FPaneConsole::Append(const QString& text, const ConsoleStyle& style, const QString& separator) {
    if (!pane_)
        return;
    QTextDocument* doc = pane_->qt()->document();
    QTextCursor c(doc);
    c.movePosition(QTextCursor::End);
    const QTextCharFormat format = charFormat(style);
    QString all = text;
    all.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = all.split(QLatin1Char('\n'));
    const QString letters = style.letters.toUpper();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            // A new paragraph starts without the tag of the one before.
            QTextBlockFormat fresh = c.blockFormat();
            fresh.clearProperty(kTagProperty);
            fresh.clearProperty(kTagLengthProperty);
            c.insertBlock(fresh);
        }
        QString line = lines[i];
        std::optional<QString> code;
        if (!separator.isEmpty()) {
            if (const qsizetype at = line.indexOf(separator); at >= 0) {
                code = line.left(at);
                line = line.mid(at + separator.size());
                if (const qsizetype second = line.indexOf(separator); second >= 0)
                    line = line.left(second);
            }
        }
        c.insertText(line, format);
        QTextBlockFormat block = c.blockFormat();
        if (code) {
            block.setProperty(kTagProperty, *code);
            block.setProperty(kTagLengthProperty, c.block().length() - 1);
        }
        if (letters.contains(QLatin1Char('C')))
            block.setAlignment(Qt::AlignHCenter);
        else if (letters.contains(QLatin1Char('R')))
            block.setAlignment(Qt::AlignRight);
        else if (letters.contains(QLatin1Char('L')))
            block.setAlignment(Qt::AlignLeft);
        c.setBlockFormat(block);
    }
    pane_->XChanged = true;
    pane_->qt()->viewport()->update();
}

std::optional<ConsolePoint> FPaneConsole::PointAt(int x, int y) const {
    if (!pane_)
        return std::nullopt;
    const std::optional<int> at = pane_->getClickIO(x, y);
    if (!at)
        return std::nullopt;
    const QTextBlock block = pane_->qt()->document()->findBlock(*at);
    if (!block.isValid())
        return std::nullopt;
    return ConsolePoint{block.blockNumber(), *at - block.position()};
}

int FPaneConsole::LastParagraph() const { return pane_ ? pane_->qt()->document()->blockCount() - 1 : -1; }

QString FPaneConsole::ParagraphText(int paragraph) const {
    if (!pane_)
        return QString();
    return pane_->qt()->document()->findBlockByNumber(paragraph).text();
}

std::optional<ConsoleTag> FPaneConsole::TagOf(int paragraph) const {
    if (!pane_)
        return std::nullopt;
    const QTextBlockFormat f = pane_->qt()->document()->findBlockByNumber(paragraph).blockFormat();
    if (!f.hasProperty(kTagProperty))
        return std::nullopt;
    return ConsoleTag{f.stringProperty(kTagProperty), f.intProperty(kTagLengthProperty)};
}

QString FPaneConsole::Input() const {
    if (!pane_)
        return QString();
    const QTextBlock block = pane_->qt()->textCursor().block();
    const std::optional<ConsoleTag> tag = TagOf(block.blockNumber());
    return tag ? block.text().mid(tag->length) : QString();
}

bool FPaneConsole::DeleteOK() const {
    if (!pane_)
        return false;
    const QTextCursor c = pane_->qt()->textCursor();
    if (c.hasSelection())
        return true;
    const std::optional<ConsoleTag> tag = TagOf(c.blockNumber());
    return tag && c.positionInBlock() > tag->length;
}

void FPaneConsole::SelectLastText() {
    if (!pane_)
        return;
    QTextDocument* doc = pane_->qt()->document();
    const QTextBlock last = doc->lastBlock();
    const std::optional<ConsoleTag> tag = TagOf(last.blockNumber());
    QTextCursor c(doc);
    c.setPosition(last.position() + (tag ? std::min(tag->length, last.length() - 1) : 0));
    c.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
    pane_->qt()->setTextCursor(c);
}

void FPaneConsole::Clear() {
    if (!pane_)
        return;
    pane_->setItsText(QString());
    QTextCursor c = pane_->qt()->textCursor();
    c.clearSelection();
    pane_->qt()->setTextCursor(c);
}

void FPaneConsole::SetBackColor(fw::Color color) {
    if (pane_)
        pane_->setBackColor(color);
}

void FPaneConsole::Focus(bool readOnly) {
    if (!pane_)
        return;
    pane_->qt()->setFocus(Qt::OtherFocusReason);
    pane_->qt()->setReadOnly(readOnly);
}

void FPaneConsole::SetCursor(int code) {
    if (pane_)
        GeneralU::CursorSet(pane_, code);
}

void FPaneConsole::Finalize() {
    if (pane_)
        pane_->Finalize();
}

} // namespace tv
