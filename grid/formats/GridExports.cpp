// Table exports for other programs: values only, no names or headings.
#include <QStringList>

#include "framework/core/Numbers.h"
#include "grid/Grid.h"
#include "util/GeneralU.h"

namespace tv {

// The tab-separated tables take as many constructs as the construct order
// list has entries, by stored position from the first and unreversed; the
// elements follow the element order list.
QString Grid::MakeExcelList() {
    QString out;
    const std::int64_t nc = Getnc();
    for (std::int64_t p = 0; p < Getne(); ++p) {
        QStringList cells;
        for (std::int64_t c = 0; c < nc; ++c)
            cells.append(fw::str(Constructs->GetConstruct(c)->GetNum(p)));
        out += cells.join(GeneralU::gDEL) + GeneralU::gEOL;
    }
    return out;
}

QString Grid::MakeExcel1List() {
    QString out;
    const std::int64_t ne = Getne();
    for (std::int64_t c = 0; c < Getnc(); ++c) {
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
