/*
 * Turns calls on the report pane interface into lines of text held in call order. Content, format,
 * style and mode calls build one line each and hand it to a single private appender, and the
 * record joins these lines for comparison. Beside the log, a little state (blankness, style names,
 * back colour, default tab) is kept so that a stream asking the pane about itself gets answers
 * that fit what it told it before. Queries leave no line, so a test sees what was told and not
 * what was asked.
 */
#pragma once
// A report pane that keeps no document: it writes down, one line each, what
// it is told, in a canonical text, so that a test compares the whole output
// of a report stream with one EXPECT_EQ.
//
//   run "Total" font=Arial size=12 bold=1 italic=0 underline=0 color=&c000000
//   format align=centre
//   paragraph
//
// A run lists only the attributes it sets; a format only its fields. Texts
// are quoted, with CR shown as \r, a TAB as \t and a line break as \n.
#include <QSet>
#include <QStringList>

#include "document/ReportPane.h"
#include "framework/core/Numbers.h"

namespace tvtest {

class RecordingPane : public tv::ReportPane {
public:
    // The lines so far, each ended by LF.
    QString record() const { return lines_.isEmpty() ? QString() : lines_.join(QLatin1Char('\n')) + QLatin1Char('\n'); }

    void appendRun(const tv::TextRun& run) override {
        // Attributes are appended in a fixed order, whatever order the stream set them in;
        // expected texts in tests depend on it. The character style counts as unset when empty,
        // the others when their optional holds nothing.
        QString line = QStringLiteral("run ") + quoted(run.text);
        if (!run.characterStyle.isEmpty())
            line += QStringLiteral(" style=") + run.characterStyle;
        if (run.font)
            line += QStringLiteral(" font=") + *run.font;
        if (run.size)
            line += QStringLiteral(" size=") + fw::str(*run.size);
        line += flag(QStringLiteral("bold"), run.bold) + flag(QStringLiteral("italic"), run.italic) +
                flag(QStringLiteral("underline"), run.underline);
        if (run.color)
            line += QStringLiteral(" color=") + run.color->toText();
        add(line);
        blank_ = false;
    }
    void appendParagraph() override {
        add(QStringLiteral("paragraph"));
        blank_ = false;
    }
    void formatParagraph(const tv::ParagraphFormat& change) override {
        QString line = QStringLiteral("format");
        if (change.style)
            line += QStringLiteral(" style=") + *change.style;
        if (change.alignment) {
            // Indexed by the alignment's numeric value, so its enumerators must stay 0 to 2 in
            // this order.
            static const char* const names[] = {"left", "centre", "right"};
            line += QStringLiteral(" align=") + QLatin1String(names[int(*change.alignment)]);
        }
        // Multiplied by 72, points to the inch: a space of 0.5 is written as 36 points.
        if (change.spaceBefore)
            line += QStringLiteral(" before=") + fw::str(*change.spaceBefore * 72) + QStringLiteral("pt");
        if (change.tabStops) {
            QStringList stops;
            // The kind's numeric value picks one letter: 0 gives L, 2 gives R. Reordering that
            // enumeration would change the record without a compile error.
            for (const tv::TabStop& s : *change.tabStops)
                stops << QLatin1String("LCRD").mid(int(s.kind), 1) + fw::str(s.position);
            line += QStringLiteral(" tabs=") + stops.join(QLatin1Char(','));
        }
        if (change.tag)
            line += QStringLiteral(" tag=") + quoted(*change.tag);
        add(line);
    }
    void AppendChars(const QString& text) override { add(QStringLiteral("chars ") + quoted(text)); }
    bool isBlank() const override { return blank_; }
    // Replacing the text adds a line and leaves the earlier ones in place, yet an empty text makes
    // the pane blank again.
    void setItsText(const QString& text) override {
        add(QStringLiteral("text ") + quoted(text));
        blank_ = text.isEmpty();
    }
    void Finalize() override { add(QStringLiteral("finalize")); }
    void setChanged(bool changed) override { add(QStringLiteral("changed ") + fw::str(int(changed))); }

    void addCharacterStyle(const QString& name, const QList<Pair>& pairs) override {
        addStyle(QStringLiteral("character"), name, pairs);
        // Stored in lower case and looked up the same way, so "Heading" is found as "HEADING"; the
        // line keeps the name as given. Adding a name twice records two lines.
        characterStyles_.insert(name.toLower());
    }
    void addParagraphStyle(const QString& name, const QList<Pair>& pairs) override {
        addStyle(QStringLiteral("paragraph"), name, pairs);
        paragraphStyles_.insert(name.toLower());
    }
    bool hasCharacterStyle(const QString& name) const override { return characterStyles_.contains(name.toLower()); }
    bool hasParagraphStyle(const QString& name) const override { return paragraphStyles_.contains(name.toLower()); }

    fw::Color BackColor() const override { return backColor_; }
    void setBackColor(fw::Color c) override {
        add(QStringLiteral("back color ") + c.toText());
        backColor_ = c;
    }
    double defaultTabStop() const override { return defaultTabStop_; }
    void setDefaultTabStop(double distance) override {
        add(QStringLiteral("default tab ") + fw::str(distance));
        defaultTabStop_ = distance;
    }
    void SetMode(int mode) override { add(QStringLiteral("mode ") + fw::str(mode)); }
    // A letter page with one-inch margins.
    double marginWidth() const override { return 6.5; }
    // 11 inches less one at top and bottom; the width is 8.5 less two.
    double marginHeight() const override { return 9; }

private:
    // Taken by value, since replace edits the string in place. The line break shown as \n is the
    // Unicode line separator, not LF.
    static QString quoted(QString text) {
        text.replace(QLatin1Char('\r'), QLatin1String("\\r"))
            .replace(QLatin1Char('\t'), QLatin1String("\\t"))
            .replace(QChar::LineSeparator, QLatin1String("\\n"));
        return QLatin1Char('"') + text + QLatin1Char('"');
    }
    // Unset gives an empty string, while false gives " bold=0", so a test can tell an attribute
    // left alone from one switched off. The leading space lets the results be chained directly.
    static QString flag(const QString& name, const std::optional<bool>& value) {
        return value ? QLatin1Char(' ') + name + QLatin1Char('=') + fw::str(int(*value)) : QString();
    }
    // Pairs are written in the order given, so the same pairs in another order make a different
    // line.
    void addStyle(const QString& kind, const QString& name, const QList<Pair>& pairs) {
        QStringList parts;
        for (const Pair& p : pairs)
            parts << p.first.toString() + QLatin1Char('=') + p.second.toString();
        add(kind + QStringLiteral(" style ") + quoted(name) + QStringLiteral(": ") + parts.join(QLatin1Char(' ')));
    }
    void add(const QString& line) { lines_.append(line); }

    QStringList lines_;
    // True until a run or paragraph arrives, even a run with empty text.
    bool blank_ = true;
    QSet<QString> characterStyles_;
    QSet<QString> paragraphStyles_;
    fw::Color backColor_ = fw::rgb(255, 255, 255);
    double defaultTabStop_ = 0.5;
};

} // namespace tvtest
