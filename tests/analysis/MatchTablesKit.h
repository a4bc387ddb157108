#pragma once
// What the match-table tests share: a stream that writes down every
// paragraph, run and style it is given, a measurer whose widths a test sets,
// and a run on a grid of named items with a match table built by hand.
//
//   tvtest::MatchRecorder out;            // a page 468 points wide
//   out.record();                         // para "Title" "Match …"\nwrite …
#include <map>

#include <QStringList>

#include "analysis/match/GridMatches.h"
#include "framework/core/Numbers.h"
#include "framework/core/TextMetrics.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "numeric/Int16MatrixT.h"
#include "util/OStream.h"

namespace tvtest {

// One line per call: "para <style> <text>", "write <text> <style> <letters>",
// "cstyle"/"pstyle <name>: key=value …", "changed 0|1", and "text <text>"
// for plain text the stream held when a styled call came. A TAB shows as
// \t, a soft line break (character 11) as \v, a line end as \n.
class MatchRecorder : public tv::OStream {
public:
    explicit MatchRecorder(double pageWidth = 468) : tv::OStream(QStringLiteral("-0"), 1000), page_(pageWidth) {}

    QString record() {
        takeText();
        return lines_.join(QLatin1Char('\n'));
    }
    // The lines, each ended by "\n", that begin with `start`.
    QString linesStarting(const QString& start) {
        takeText();
        QStringList out;
        for (const QString& l : lines_)
            if (l.startsWith(start))
                out << l;
        return out.join(QLatin1Char('\n'));
    }

    void Flush() override { takeText(); }
    void WriteParagraph(const QString& style, const QString& text) override {
        takeText();
        lines_ << QStringLiteral("para ") + quoted(style) + QLatin1Char(' ') + quoted(text);
    }
    void write(const QString& text, const QString& style, const QString& letters) override {
        takeText();
        lines_ << QStringLiteral("write ") + quoted(text) + QLatin1Char(' ') + quoted(style) + QLatin1Char(' ') +
                      quoted(letters);
    }
    void ensureCharacterStyle(const QString& name, const QList<Pair>& pairs) override {
        lines_ << QStringLiteral("cstyle ") + name + QStringLiteral(": ") + joined(pairs);
    }
    void ensureParagraphStyle(const QString& name, const QList<Pair>& pairs) override {
        lines_ << QStringLiteral("pstyle ") + name + QStringLiteral(": ") + joined(pairs);
    }
    void SetChanged(bool changed) override { lines_ << QStringLiteral("changed ") + fw::str(int(changed)); }
    double GetPageSize(double& height) override {
        height = 648;
        return page_;
    }

private:
    static QString quoted(QString t) {
        t.replace(QLatin1Char('\t'), QLatin1String("\\t"))
            .replace(QChar(11), QLatin1String("\\v"))
            .replace(QLatin1Char('\n'), QLatin1String("\\n"));
        return QLatin1Char('"') + t + QLatin1Char('"');
    }
    static QString joined(const QList<Pair>& pairs) {
        QStringList parts;
        for (const Pair& p : pairs)
            parts << p.first.toString() + QLatin1Char('=') + p.second.toString();
        return parts.join(QLatin1Char(' '));
    }
    void takeText() {
        const QString t = GetString(true);
        if (!t.isEmpty())
            lines_ << QStringLiteral("text ") + quoted(t);
    }

    double page_;
    QStringList lines_;
};

// Widths set by text; any other text is 0.6 of the pixel size per character.
class SetWidths final : public fw::TextMetrics {
public:
    explicit SetWidths(std::map<QString, double> widths = {}) : widths_(std::move(widths)) {}
    double width(const fw::TextFont& font, const QString& text) const override {
        const auto it = widths_.find(text);
        return it != widths_.end() ? it->second : fixed_.width(font, text);
    }
    double ascent(const fw::TextFont& font) const override { return fixed_.ascent(font); }
    double descent(const fw::TextFont& font) const override { return fixed_.descent(font); }
    double height(const fw::TextFont& font) const override { return fixed_.height(font); }
    double lineHeight(const fw::TextFont& font) const override { return fixed_.lineHeight(font); }

private:
    std::map<QString, double> widths_;
    fw::FixedTextMetrics fixed_;
};

// A grid of the named elements and of constructs given as "left/right"
// (rated 1..5, values that do not matter here); order lists rebuilt.
inline fw::Ref<tv::Grid> namedGrid(const QStringList& elements, const QStringList& constructs = {"warm/cold"}) {
    initHelpers();
    auto g = tv::Grid::New();
    for (const QString& e : elements)
        g->AddElement1(e, QString(), 1);
    for (const QString& c : constructs) {
        QList<fw::Variant> values;
        for (qsizetype i = 0; i < elements.size(); ++i)
            values << fw::Variant::fromInt64(i % 5);
        addRatings(g, c.section(QLatin1Char('/'), 0, 0), c.section(QLatin1Char('/'), 1, 1), QString(), values);
    }
    g->ResetSorts(true, true);
    return g;
}

// A match table of n items from (i, j, value) entries; the rest 0.
struct Match {
    int i, j, value;
};
inline tv::Int16MatrixT matchTable(int n, const QList<Match>& matches) {
    tv::Int16MatrixT t(n - 1, 10000, 0.01);
    for (const Match& m : matches)
        t.set(m.i, m.j, std::int16_t(m.value));
    return t;
}

// A run on the grid writing into a recorder, options set as the run sets them.
struct MatchRun {
    explicit MatchRun(const fw::Ref<tv::Grid>& grid, double pageWidth = 468)
        : out(fw::Ref<MatchRecorder>::make(pageWidth)), run(fw::Ref<tv::GridMatches>::make(grid, 0)) {
        run->OS = out;
        run->power = 1;
    }
    fw::Ref<MatchRecorder> out;
    fw::Ref<tv::GridMatches> run;
};

} // namespace tvtest
