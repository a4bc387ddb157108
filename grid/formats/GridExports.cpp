// Table exports for other programs: values only, no names or headings.
#include <QStringList>

#include <algorithm>
#include <vector>

#include "framework/core/Numbers.h"
#include "grid/Grid.h"
#include "util/GeneralU.h"

namespace tv {

namespace {

// The constructs the order list shows, in stored order and unreversed: all of
// them while the list holds every construct, only the shown ones while a
// selection is shown.
std::vector<std::int64_t> shownConstructs(Grid& grid) {
    std::vector<std::int64_t> shown;
    const std::int64_t stored = grid.Constructs->Count();
    for (std::int64_t i = 0; i < grid.Getnc(); ++i) {
        const std::int64_t c = grid.GetCSortNum(i);
        if (c < stored)
            shown.push_back(c);
    }
    std::sort(shown.begin(), shown.end());
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    return shown;
}

} // namespace

// The tab-separated tables take the shown constructs in stored order and
// unreversed; the elements follow the element order list.
QString Grid::MakeExcelList() {
    QString out;
    const std::vector<std::int64_t> shown = shownConstructs(*this);
    for (std::int64_t p = 0; p < Getne(); ++p) {
        QStringList cells;
        for (std::int64_t c : shown)
            cells.append(fw::str(Constructs->GetConstruct(c)->GetNum(p)));
        out += cells.join(GeneralU::gDEL) + GeneralU::gEOL;
    }
    return out;
}

QString Grid::MakeExcel1List() {
    QString out;
    const std::int64_t ne = Getne();
    for (std::int64_t c : shownConstructs(*this)) {
        auto construct = Constructs->GetConstruct(c);
        QStringList cells;
        for (std::int64_t p = 0; p < ne; ++p)
            cells.append(fw::str(construct->GetNum(p)));
        out += cells.join(GeneralU::gDEL) + GeneralU::gEOL;
    }
    return out;
}

// Constructs in display order, reversed where the order list says so.
QString Grid::MakeMathematicaList() {
    QStringList lists;
    const std::int64_t ne = Getne();
    for (std::int64_t i = 0; i < Getnc(); ++i) {
        auto construct = GetSConstruct(i);
        QStringList values;
        for (std::int64_t p = 0; p < ne; ++p)
            values.append(construct->GetSValStr(p, false));
        lists.append(QStringLiteral("{") + values.join(QLatin1Char(',')) + QStringLiteral("}"));
    }
    return QStringLiteral("{") + lists.join(QLatin1Char(',')) + QStringLiteral("}");
}

} // namespace tv
