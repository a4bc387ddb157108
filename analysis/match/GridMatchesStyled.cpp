// The styled match tables: every pair once over the whole table (together),
// or a block for every row item (separate); paragraphs with tab-stop columns,
// soft line breaks between lines and rules between groups.
#include <algorithm>

#include "analysis/match/GridMatches.h"
#include "analysis/match/MatchLists.h"
#include "framework/core/Numbers.h"
#include "framework/core/TextMetrics.h"
#include "numeric/Int16MatrixT.h"
#include "util/OStream.h"
#include "util/GeneralUConstants.h"
#include "util/GeneralUFonts.h"
#include "util/StringU.h"

namespace tv {

namespace {

// Writes the styled match tables in three steps whose order matters: measure the labels, fit the
// columns, write the text. The measuring methods leave the widest labels in x1 and x2;
// SetupStyling narrows these to the page and reports whether it had to, and only then are labels
// shortened and the truncation note added. TMTogether writes one list of pairs, TMSeparate a block
// for each row item. Lines inside a paragraph are parted by a soft break, so that a whole group or
// block keeps one set of tab stops.
const QString kSoftBreak = QString(QChar(11));
const QString kValue = QStringLiteral("Value");
const QString kRule = QStringLiteral("Rule");

QString tableStyle(bool elements) {
    return elements ? QStringLiteral("Element Matches") : QStringLiteral("Construct Matches");
}

QString percent(std::int64_t value, const QString& mask) {
    return StringU::NStr(double(value) * 0.01, mask, QStringLiteral(" ")) + QLatin1Char('%');
}

} // namespace

// The tabs inside a construct label lead to the stops for the left end, the dash and the right
// end; the caller writes the tab before it. Shortening uses x1 and x2 as SetupStyling left them.
QString GridMatches::styledLabel_(std::int64_t index, bool elements, bool shorten, bool bold) {
    if (elements) {
        const QString label = GetE(index, num, nte);
        return shorten ? Truncate(label, x1, bold) : label;
    }
    QString right;
    QString left = GetC(index, num, ntc, right);
    if (shorten) {
        left = Truncate(left, x1, bold);
        right = Truncate(right, x2, bold);
    }
    return left + QLatin1Char('\t') + QChar(0x2014) + QLatin1Char('\t') + right;
}

// SetupStyling sets scaling only when it narrows the columns, so this belongs behind its result.
void GridMatches::writeTruncationNote_() {
    OS->write(GeneralU::gEOL + QStringLiteral("(Truncated to ") + fw::str(scaling) + QStringLiteral("%)") +
                  GeneralU::gEOL,
              QString(), QStringLiteral("C"));
}

void GridMatches::TMTogether(const Int16MatrixT& table, bool elements, const QString& kind) {
    fw::Array<std::int64_t> rows, cols;
    SetupComparison(elements, table.Bound(), rows, cols);
    const matchlists::MatchList list = matchlists::pairMatches(table, rows, cols);
    TMTogetherMeasure(list.values, list.firsts, list.seconds, elements);
    // No room for the index is asked for: the per cent stands on a pair's first line and the mark
    // with its rank on the second, in the same column.
    const bool styled = SetupStyling(elements, false);
    std::int64_t lo = -1, hi = -1;
    SetupTriage(list.values, lo, hi);
    const QString tab = QStringLiteral("\t");
    matchlists::forEachGroup(list.values, thr, [&](const matchlists::TieGroup& g) {
        OS->WriteParagraph(tableStyle(elements), QString());
        QString value = percent(g.value, QStringLiteral("#.0"));
        QString index = idx ? MakeMarker(g.last, lo, hi) + QLatin1Char(' ') + fw::str(g.rank) : QString();
        // Best first: from the group's highest sorted position down.
        for (qsizetype q = g.last; q >= g.first; --q) {
            OS->write(tab + styledLabel_(list.firsts[q], elements, styled, false), kind, QString());
            OS->write(tab + value + kSoftBreak, kValue, QString());
            OS->write(tab + styledLabel_(list.seconds[q], elements, styled, false), kind, QString());
            if (idx)
                OS->write(tab + index, kValue, QString());
            // Pairs of one group share a paragraph and need their own break and rule; the next
            // group starts a new paragraph instead.
            if (q > g.first) {
                OS->write(kSoftBreak, kind, QString());
                OS->write(QLatin1Char(' ') + kSoftBreak, kRule, QString());
            }
            // Tied pairs show the value and index beside the first pair only. The tabs are still
            // written, so the columns hold.
            value.clear();
            index.clear();
        }
    });
    OS->WriteParagraph(QString(), QString());
    if (styled)
        writeTruncationNote_();
}

// Walks down from the best match and stops at the first value below the threshold. With a
// threshold of 8000 and the values 7000, 8000 and 9000, two pairs are measured. With no match both
// widths stay 0, and SetupStyling then narrows nothing.
void GridMatches::TMTogetherMeasure(const fw::Array<std::int64_t>& matches, const fw::Array<std::int64_t>& firsts,
                                    const fw::Array<std::int64_t>& seconds, bool elements) {
    x1 = 0;
    x2 = 0;
    for (qsizetype k = matches.count() - 1; k >= 0 && double(matches[k]) >= thr; --k)
        for (const std::int64_t item : {firsts[k], seconds[k]}) {
            if (elements) {
                x1 = std::max(x1, StringU::TextWidth(GetE(item, num, nte)));
            } else {
                QString right;
                x1 = std::max(x1, StringU::TextWidth(GetC(item, num, ntc, right)));
                x2 = std::max(x2, StringU::TextWidth(right));
            }
        }
}

void GridMatches::TMSeparate(const Int16MatrixT& table, bool elements, const QString& kind) {
    fw::Array<std::int64_t> rows, cols;
    SetupComparison(elements, table.Bound(), rows, cols);
    TMSeparateMeasure(table, elements);
    // Here the mark and rank follow the per cent on the same line, so the value column must be
    // wider when the index is on.
    const bool styled = SetupStyling(elements, idx);
    const QString tab = QStringLiteral("\t");
    const QString rule = kSoftBreak + QLatin1Char(' ') + kSoftBreak;
    forEachBlock_(
        table, rows, cols, [&](std::int64_t r, const matchlists::MatchList& list, std::int64_t lo, std::int64_t hi) {
            OS->WriteParagraph(tableStyle(elements), QString());
            // The heading is written in bold, so it is shortened by its bold width too; a plain
            // measure could let it overrun the column.
            OS->write(tab + styledLabel_(r, elements, styled, true), kind, QStringLiteral("B"));
            OS->write(rule, kRule, QString());
            matchlists::forEachGroup(list.values, thr, [&](const matchlists::TieGroup& g) {
                QString value = percent(g.value, QStringLiteral("###.0"));
                if (idx)
                    value += QLatin1Char(' ') + MakeMarker(g.last, lo, hi) + QLatin1Char(' ') + fw::str(g.rank);
                for (qsizetype f = g.first; f <= g.last; ++f) {
                    OS->write(tab + styledLabel_(list.seconds[f], elements, styled, false), kind, QString());
                    if (f == g.first)
                        OS->write(tab + value, kValue, QString());
                    // The last item of a group writes no break, because the rule that follows
                    // begins with one.
                    if (f < g.last)
                        OS->write(kSoftBreak, kind, QString());
                }
                if (g.more)
                    OS->write(rule, kRule, QString());
            });
        });
    OS->WriteParagraph(QString(), QString());
    if (styled)
        writeTruncationNote_();
}

// Collects the labels that will be written, headings apart from listed items because headings are
// bold. The sets drop repeats, so an item listed under many rows is measured once.
void GridMatches::TMSeparateMeasure(const Int16MatrixT& table, bool elements) {
    QSet<QString> listed, listedRight, heading, headingRight;
    fw::Array<std::int64_t> rows, cols;
    SetupComparison(elements, table.Bound(), rows, cols);
    const auto add = [&](std::int64_t item, QSet<QString>& left, QSet<QString>& right) {
        if (elements) {
            left.insert(GetE(item, num, nte));
            return;
        }
        QString rightLabel;
        left.insert(GetC(item, num, ntc, rightLabel));
        right.insert(rightLabel);
    };
    for (const std::int64_t r : rows) {
        bool has = false;
        for (std::int64_t c : cols) {
            if (c == r)
                continue;
            if (table.GetRawDataRev(r, c) >= thr) {
                has = true;
                add(c, listed, listedRight);
            }
        }
        // A row without a match gets no block, so its label must not widen the column.
        if (has)
            add(r, heading, headingRight);
    }
    x1 = std::max(MeasureWidth(heading, heading), MeasureWidth(listed, heading));
    if (!elements)
        x2 = std::max(MeasureWidth(headingRight, headingRight), MeasureWidth(listedRight, headingRight));
}

// Passing the same set object twice means bold; the test compares addresses, so an equal copy
// would be measured as plain. In the plain pass, labels that are also headings are skipped, as the
// bold pass has measured them.
double GridMatches::MeasureWidth(const QSet<QString>& labels, const QSet<QString>& boldLabels) {
    const bool allBold = &labels == &boldLabels;
    fw::TextFont& font = GeneralU::GraphicsW();
    font.bold = allBold;
    double widest = 0;
    for (const QString& label : labels)
        if (allBold || !boldLabels.contains(label))
            widest = std::max(widest, StringU::TextWidth(label));
    // The font is shared, and the widths that SetupStyling measures next must be in plain weight.
    font.bold = false;
    return widest;
}

} // namespace tv
