// What a report stream writes into: the operations the same for every pane.
#include "document/ReportPane.h"

#include <QStringList>

namespace tv {

fw::Color ReportPane::colorOf(const fw::Variant& v) {
    if (v.type() == fw::Variant::Type::Color)
        return fw::Color::fromValue(v.colorValue());
    // The text is tried as it stands before "&c" is put in front of it; one that fails both ways
    // falls through to the number below.
    if (v.isString()) {
        if (auto c = fw::Color::tryParse(v.toString()))
            return *c;
        if (auto c = fw::Color::tryParse(QStringLiteral("&c") + v.toString()))
            return *c;
    }
    // Through a whole number, so that -1 is &hFFFFFFFF, no colour.
    return fw::Color::fromValue(quint32(v.toInt64()));
}

// Both AppendText forms end here. formatParagraph() changes the last paragraph only, so each line
// must be written and formatted before the next appendParagraph().
void ReportPane::appendLines(const QString& text, const TextRun& attributes,
                             std::optional<ParagraphFormat::Alignment> alignment, const QString& tagSeparator) {
    QString t = text;
    // The pairs go first; otherwise "\r\n" would turn into two breaks and leave an empty paragraph
    // between the lines.
    t.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    // Empty parts are kept: "Total\r" gives "Total" and "", so the document ends in a new empty
    // paragraph. An empty text gives one empty line, which adds no run but can still align the
    // last paragraph.
    const QStringList lines = t.split(QLatin1Char('\r'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            appendParagraph();
        // Made anew for each line, so one line's tag is not carried over to the next.
        ParagraphFormat change;
        change.alignment = alignment;
        TextRun run = attributes;
        run.text = lines[i];
        if (!tagSeparator.isEmpty()) {
            const qsizetype at = run.text.indexOf(tagSeparator);
            if (at >= 0) {
                change.tag = run.text.left(at);
                // What follows a second separator is dropped.
                run.text = run.text.mid(at + tagSeparator.size());
                // With "|" as separator, "id|Name|x" gives the tag "id" and the text "Name".
                // Without a second separator indexOf() gives -1, and left(-1) keeps the whole
                // rest.
                run.text = run.text.left(run.text.indexOf(tagSeparator));
            }
        }
        if (!run.text.isEmpty())
            appendRun(run);
        if (change.alignment || change.tag)
            formatParagraph(change);
    }
}

void ReportPane::AppendText(const QString& text, const QString& font, double size, const QString& letters,
                            fw::Color color, const QString& tagSeparator) {
    TextRun run;
    run.font = font;
    run.size = size;
    run.setLetters(letters, true);
    run.color = color;
    appendLines(text, run, ParagraphFormat::alignmentOf(letters), tagSeparator);
}

void ReportPane::AppendText(const QString& text, const QString& characterStyle, const QString& letters) {
    TextRun run;
    run.characterStyle = characterStyle;
    run.setLetters(letters, false);
    // A number leading the letters, when above 0, is the size: "14BC".
    qsizetype digits = 0;
    while (digits < letters.size() && (letters[digits].isDigit() || letters[digits] == QLatin1Char('.')))
        ++digits;
    // The size is cut to a whole number: "10.5B" gives 10. Below 1, or when the digits do not read
    // as a number ("1.2.3"), the run's size is not set.
    if (const double size = letters.left(digits).toDouble(); size >= 1)
        run.size = std::int64_t(size);
    QString t = text;
    // Done before the split into lines, which does not break at a line separator, so the text
    // stays in one paragraph.
    t.replace(QChar(11), QChar::LineSeparator);
    appendLines(t, run, ParagraphFormat::alignmentOf(letters), QString());
}

void ReportPane::newParagraph(const QString& paragraphStyle, const QString& text) {
    if (!isBlank())
        appendParagraph();
    if (!paragraphStyle.isEmpty()) {
        ParagraphFormat change;
        change.style = paragraphStyle;
        formatParagraph(change);
    }
    // The style above reaches only the first line: further lines in the text start paragraphs of
    // no style.
    if (!text.isEmpty())
        AppendText(text, QString(), QString());
}

void ReportPane::Newln(double size) {
    ParagraphFormat change;
    // Points become inches at 72 to the inch: 18 gives 0.25.
    change.spaceBefore = size / 72;
    formatParagraph(change);
}

// A style already there wins; its pairs are neither compared nor updated.
void ReportPane::ensureCharacterStyle(const QString& name, const QList<Pair>& pairs) {
    if (!hasCharacterStyle(name))
        addCharacterStyle(name, pairs);
}

void ReportPane::ensureParagraphStyle(const QString& name, const QList<Pair>& pairs) {
    if (!hasParagraphStyle(name))
        addParagraphStyle(name, pairs);
}

} // namespace tv
