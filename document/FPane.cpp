// The pane of a formatted-text document window.
#include "document/FPane.h"

#include <optional>

#include <QPalette>
#include <QTextCursor>
#include <QTextDocument>

#include "document/FWindow.h"
#include "framework/core/Text.h"
#include "framework/core/Fonts.h"

namespace tv {

namespace {

constexpr int kTagProperty = QTextFormat::UserProperty + 1;
constexpr int kFontNameProperty = QTextFormat::UserProperty + 10;

bool hasLetter(const QString& letters, char letter) {
    return letters.contains(QLatin1Char(letter), Qt::CaseInsensitive);
}

// Bold, italic and underline where the letters ask for them.
void applyLetters(QTextCharFormat& f, const QString& letters, bool clearOthers) {
    if (hasLetter(letters, 'B'))
        f.setFontWeight(QFont::Bold);
    else if (clearOthers)
        f.setFontWeight(QFont::Normal);
    if (hasLetter(letters, 'I') || clearOthers)
        f.setFontItalic(hasLetter(letters, 'I'));
    if (hasLetter(letters, 'U') || clearOthers)
        f.setFontUnderline(hasLetter(letters, 'U'));
}

// The alignment the letters set, if any: "C" before "R" before "L".
std::optional<Qt::Alignment> alignmentOf(const QString& letters) {
    if (hasLetter(letters, 'C'))
        return Qt::AlignHCenter;
    if (hasLetter(letters, 'R'))
        return Qt::AlignRight;
    if (hasLetter(letters, 'L'))
        return Qt::AlignLeft;
    return std::nullopt;
}

void setFontName(QTextCharFormat& f, const QString& name) {
    f.setFontFamilies({fw::fontFamily(name)});
    f.setProperty(kFontNameProperty, name);
}

QColor colorOf(const fw::Variant& v) {
    if (v.type() == fw::Variant::Type::Color)
        return fw::Color::fromValue(v.colorValue()).toQColor();
    if (v.isString()) {
        if (auto c = fw::Color::tryParse(v.toString()))
            return c->toQColor();
        if (auto c = fw::Color::tryParse(QStringLiteral("&c") + v.toString()))
            return c->toQColor();
    }
    return fw::Color::fromValue(quint32(v.toDouble())).toQColor();
}

// One inch is 72 points, a point a pixel.
double pixels(const fw::Variant& inches) { return inches.toDouble() * 72; }

void applyCharacterPair(QTextCharFormat& f, const QString& key, const fw::Variant& value) {
    if (fw::sameText(key, QStringLiteral("Font")))
        setFontName(f, value.toString());
    else if (fw::sameText(key, QStringLiteral("Size")))
        f.setProperty(QTextFormat::FontPixelSize, int(value.toDouble()));
    else if (fw::sameText(key, QStringLiteral("Color")))
        f.setForeground(colorOf(value));
    else if (fw::sameText(key, QStringLiteral("Bold")))
        f.setFontWeight(value.toBool() ? QFont::Bold : QFont::Normal);
    else if (fw::sameText(key, QStringLiteral("Italic")))
        f.setFontItalic(value.toBool());
    else if (fw::sameText(key, QStringLiteral("Underline")))
        f.setFontUnderline(value.toBool());
    else if (fw::sameText(key, QStringLiteral("StrikeThrough")))
        f.setFontStrikeOut(value.toBool());
    else if (fw::sameText(key, QStringLiteral("BackColor")))
        f.setBackground(colorOf(value));
    else if (fw::sameText(key, QStringLiteral("Script"))) {
        const QString s = value.toString();
        f.setVerticalAlignment(fw::sameText(s, QStringLiteral("Sub"))     ? QTextCharFormat::AlignSubScript
                               : fw::sameText(s, QStringLiteral("Super")) ? QTextCharFormat::AlignSuperScript
                                                                          : QTextCharFormat::AlignNormal);
    }
}

void applyParagraphPair(QTextBlockFormat& f, const QString& key, const fw::Variant& value) {
    if (fw::sameText(key, QStringLiteral("Align"))) {
        const QString a = value.toString();
        if (fw::sameText(a, QStringLiteral("Center")) || fw::sameText(a, QStringLiteral("C")))
            f.setAlignment(Qt::AlignHCenter);
        else if (fw::sameText(a, QStringLiteral("Right")) || fw::sameText(a, QStringLiteral("R")))
            f.setAlignment(Qt::AlignRight);
        else if (fw::sameText(a, QStringLiteral("Left")) || fw::sameText(a, QStringLiteral("L")))
            f.setAlignment(Qt::AlignLeft);
    } else if (fw::sameText(key, QStringLiteral("Spacing")))
        f.setLineHeight(value.toDouble() * 100, QTextBlockFormat::ProportionalHeight);
    else if (fw::sameText(key, QStringLiteral("Indent")))
        f.setTextIndent(pixels(value));
    else if (fw::sameText(key, QStringLiteral("Left")))
        f.setLeftMargin(pixels(value));
    else if (fw::sameText(key, QStringLiteral("Right")))
        f.setRightMargin(pixels(value));
    else if (fw::sameText(key, QStringLiteral("Before")))
        f.setTopMargin(pixels(value));
    else if (fw::sameText(key, QStringLiteral("After")))
        f.setBottomMargin(pixels(value));
    else if (fw::sameText(key, QStringLiteral("ParaBackColor")))
        f.setBackground(colorOf(value));
}

} // namespace

FPane::FPane(QWidget* parent, const QString& name, int index) : FormattedText(parent, name, index) {
    QObject::connect(qt()->document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (removed > 0 || added > 0)
            XChanged = true;
    });
}

// ---------------------------------------------------------------------------
// appending

void FPane::appendLines(const QString& text, const QTextCharFormat& runFormat, const QString& letters,
                        const QString& tagSeparator, bool lineBreaks) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    const QStringList lines = t.split(QLatin1Char('\r'));
    const std::optional<Qt::Alignment> align = alignmentOf(letters);
    QTextCursor c(qt()->document());
    c.movePosition(QTextCursor::End);
    c.beginEditBlock();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (i > 0)
            c.insertBlock(QTextBlockFormat(), QTextCharFormat());
        if (!tagSeparator.isEmpty()) {
            const qsizetype at = line.indexOf(tagSeparator, 0, Qt::CaseInsensitive);
            if (at >= 0) {
                QTextBlockFormat tagged;
                tagged.setProperty(kTagProperty, line.left(at));
                c.mergeBlockFormat(tagged);
                line = line.mid(at + tagSeparator.size());
            }
        }
        if (lineBreaks)
            line.replace(QChar(11), QChar::LineSeparator);
        if (!line.isEmpty())
            c.insertText(line, runFormat);
        if (align) {
            QTextBlockFormat aligned;
            aligned.setAlignment(*align);
            c.mergeBlockFormat(aligned);
        }
    }
    c.endEditBlock();
}

void FPane::AppendText(const QString& text, const QString& font, double size, const QString& letters,
                       fw::Color color, const QString& tagSeparator) {
    QTextCharFormat f;
    setFontName(f, font);
    f.setProperty(QTextFormat::FontPixelSize, int(size));
    applyLetters(f, letters, true);
    f.setForeground(color.toQColor());
    appendLines(text, f, letters, tagSeparator, false);
}

void FPane::AppendText(const QString& text, const QString& characterStyle, const QString& letters) {
    QTextCharFormat f = getDoc().characterStyle(characterStyle);
    applyLetters(f, letters, false);
    appendLines(text, f, letters, QString(), true);
}

void FPane::AppendChars(const QString& text) {
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\t')))
        return;
    QTextDocument* d = qt()->document();
    const QTextBlock last = d->lastBlock();
    if (last.length() <= 1)
        return;
    const QChar end = d->characterAt(last.position() + last.length() - 2);
    if (end == QLatin1Char('\t') || end == QChar::LineSeparator || end == QChar::ObjectReplacementCharacter)
        return;
    QTextCursor c(d);
    c.movePosition(QTextCursor::End);
    c.insertText(text, c.charFormat());
}

QTextBlock FPane::newParagraph(const QString& paragraphStyle, const QString& text) {
    QTextDocument* d = qt()->document();
    QTextCursor c(d);
    c.movePosition(QTextCursor::End);
    if (!(d->blockCount() < 2 && d->lastBlock().text().isEmpty()))
        c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    const QTextBlock paragraph = d->lastBlock();
    if (!paragraphStyle.isEmpty()) {
        const FTDocument::ParagraphStyle style = getDoc().paragraphStyle(paragraphStyle);
        c.setBlockFormat(style.block);
        c.setBlockCharFormat(style.chars);
    }
    if (!text.isEmpty())
        AppendText(text, QString(), QString());
    return paragraph;
}

void FPane::Newln(double size) {
    QTextCursor c(qt()->document());
    c.movePosition(QTextCursor::End);
    QTextBlockFormat f;
    f.setTopMargin(size);
    c.mergeBlockFormat(f);
}

void FPane::Finalize() {
    QTextCursor c(qt()->document());
    c.movePosition(QTextCursor::End);
    qt()->setTextCursor(c);
    qt()->ensureCursorVisible();
    qt()->viewport()->update();
}

// ---------------------------------------------------------------------------
// state

fw::Color FPane::BackColor() const { return fw::Color::fromQColor(qt()->palette().color(QPalette::Base)); }

void FPane::setBackColor(fw::Color c) {
    QPalette p = qt()->palette();
    p.setColor(QPalette::Base, c.toQColor());
    qt()->setPalette(p);
}

void FPane::setItsText(const QString& text) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    qt()->setPlainText(t);
    QTextCursor c(qt()->document());
    c.movePosition(QTextCursor::End);
    qt()->setTextCursor(c);
}

QString FPane::itsText() const {
    QString t = qt()->toPlainText();
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\r'));
    t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return t;
}

// ---------------------------------------------------------------------------
// named styles

void FPane::addCharacterStyle(const QString& name, const QList<Pair>& pairs) {
    QTextCharFormat f;
    for (const Pair& p : pairs) {
        const QString key = p.first.toString();
        if (fw::sameText(key, QStringLiteral("Include")))
            f.merge(getDoc().characterStyle(p.second.toString()));
        else
            applyCharacterPair(f, key, p.second);
    }
    getDoc().setCharacterStyle(name, f);
}

void FPane::addParagraphStyle(const QString& name, const QList<Pair>& pairs) {
    FTDocument::ParagraphStyle s;
    s.block.setAlignment(Qt::AlignLeft);
    for (const Pair& p : pairs) {
        const QString key = p.first.toString();
        if (fw::sameText(key, QStringLiteral("Include"))) {
            const FTDocument::ParagraphStyle base = getDoc().paragraphStyle(p.second.toString());
            s.block.merge(base.block);
            s.chars.merge(base.chars);
        } else {
            applyCharacterPair(s.chars, key, p.second);
            applyParagraphPair(s.block, key, p.second);
        }
    }
    getDoc().setParagraphStyle(name, s);
}

void FPane::ensureCharacterStyle(const QString& name, const QList<Pair>& pairs) {
    if (!getDoc().hasCharacterStyle(name))
        addCharacterStyle(name, pairs);
}

void FPane::ensureParagraphStyle(const QString& name, const QList<Pair>& pairs) {
    if (!getDoc().hasParagraphStyle(name))
        addParagraphStyle(name, pairs);
}

void FPane::SetMode(int mode) {
    if (auto* w = dynamic_cast<FWindow*>(trueWindow()))
        w->SetModeMenu(mode);
}

// ---------------------------------------------------------------------------
// reading back

QString FPane::tagOf(const QTextBlock& paragraph) { return paragraph.blockFormat().stringProperty(kTagProperty); }

double FPane::spaceBefore(const QTextBlock& paragraph) { return paragraph.blockFormat().topMargin() / 72; }

QString FPane::fontNameOf(const QTextCharFormat& run) {
    if (run.hasProperty(kFontNameProperty))
        return run.stringProperty(kFontNameProperty);
    const QStringList families = run.fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.first();
}

} // namespace tv
