// The plain match tables: tab-aligned lines in the paragraph styles "Match"
// and "Match+", with no measuring, narrowing or rules.
#include "analysis/match/GridMatches.h"
#include "analysis/match/MatchLists.h"
#include "framework/core/Numbers.h"
#include "grid/Grid.h"
#include "numeric/Int16MatrixT.h"
#include "util/OStream.h"
#include "util/StringU.h"

namespace tv {

// Writes a match table as plain tabbed text, either as a block for each row item or as one list of
// pairs over the whole table. The choice of items, the sorted lists and the thirds come from the
// same helpers in both layouts, and forEachGroup hands over runs of equal values to write. The
// styles "Match" and "Match+" separate the first line of an entry from its further lines. OS must
// be set before the call.
void GridMatches::TextMatches(const Int16MatrixT& table, bool elements) {
    const QString kind = elements ? QStringLiteral("Element") : QStringLiteral("Construct");
    const QString first = QStringLiteral("Match");
    const QString further = QStringLiteral("Match+");
    const QString value = QStringLiteral("Value");
    const QString tab = QStringLiteral("\t");
    // With the index on, the mark and rank fill a column of their own before the per cent, so a
    // label without a value needs two tabs to stand under the others.
    const QString indent = idx ? QStringLiteral("\t\t") : tab;

    OS->WriteParagraph(QStringLiteral("Subtitle"), QString());
    OS->write(QStringLiteral("Matches between ") +
                  mGrid->Data(elements ? QStringLiteral("Es") : QStringLiteral("Cs")).toString() +
                  (elements ? MatchesSelWtStr(csel, cwt, true, power, thr * 0.01)
                            : MatchesSelWtStr(esel, ewt, false, power, thr * 0.01)),
              kind, QString());
    fw::Array<std::int64_t> rows, cols;
    SetupComparison(elements, table.Bound(), rows, cols);

    const auto label = [&](std::int64_t item) {
        return elements ? GetE(item, num, nte) : constructLabel_(item, num, ntc, QString(QChar(0x2014)));
    };
    // The mark and rank come before the per cent here.
    const auto valueText = [&](const matchlists::TieGroup& g, const QString& mask, std::int64_t lo, std::int64_t hi) {
        const QString percent = StringU::NStr(double(g.value) * 0.01, mask, QStringLiteral(" ")) + QLatin1Char('%');
        // Any position of the group would give the same mark, since SetupTriage never leaves a
        // border inside a run of ties.
        return idx ? MakeMarker(g.last, lo, hi) + QLatin1Char(' ') + fw::str(g.rank) + tab + percent : percent;
    };

    if (sep) {
        forEachBlock_(table, rows, cols,
                      [&](std::int64_t r, const matchlists::MatchList& list, std::int64_t lo, std::int64_t hi) {
                          OS->WriteParagraph(first, QString());
                          OS->write(indent + label(r), kind, QStringLiteral("B"));
                          matchlists::forEachGroup(list.values, thr, [&](const matchlists::TieGroup& g) {
                              OS->WriteParagraph(further, QString());
                              OS->write(valueText(g, QStringLiteral("###.0"), lo, hi) + tab, value, QString());
                              for (qsizetype f = g.first; f <= g.last; ++f) {
                                  // The first item shares the line that already holds the value;
                                  // later ties open a line of their own and skip the value
                                  // columns.
                                  if (f != g.first) {
                                      OS->WriteParagraph(further, QString());
                                      OS->write(indent, kind, QString());
                                  }
                                  OS->write(label(list.seconds[f]), kind, QString());
                              }
                          });
                      });
    } else {
        const matchlists::MatchList list = matchlists::pairMatches(table, rows, cols);
        std::int64_t lo = -1, hi = -1;
        SetupTriage(list.values, lo, hi);
        matchlists::forEachGroup(list.values, thr, [&](const matchlists::TieGroup& g) {
            const QString text = valueText(g, QStringLiteral("#.0"), lo, hi);
            // Each pair repeats the value text and takes two lines, the second item indented to
            // stand below the first.
            for (qsizetype f = g.last; f >= g.first; --f) {
                OS->WriteParagraph(first, QString());
                OS->write(text, value, QString());
                OS->write(tab + label(list.firsts[f]), kind, QString());
                OS->WriteParagraph(further, QString());
                // Stands in for the mark and rank column of the line above.
                if (idx)
                    OS->write(tab, kind, QString());
                OS->write(tab + label(list.seconds[f]), kind, QString());
            }
        });
    }
    OS->WriteParagraph(QString(), QString());
}

} // namespace tv
