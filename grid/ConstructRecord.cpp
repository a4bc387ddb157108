// The construct's record in the native grid text: the head (type code, weight,
// flag word) read here by grid-file version, the range block and the note.
#include "grid/Construct.h"

#include <cmath>

#include "framework/core/Numbers.h"
#include "grid/Grid.h"
#include "util/GeneralU.h"
#include "util/StringU.h"

namespace tv {

void Construct::Constructor(const fw::Ref<Grid>& grid, std::int64_t count, const QString& record,
                            const QString& delimiter) {
    double weight = 1;
    std::uint32_t flags = 0;
    const std::int64_t version = grid ? grid->mForm : 0;
    if (version == 9) {
        // The whole flag word in field 3, the weight in field 2.
        weight = StringU::va(record, delimiter, 2);
        flags = std::uint32_t(fw::toInt64(std::trunc(StringU::va(record, delimiter, 3))));
    } else if (version == 7 || version == 8) {
        // Field 2 held the flag bits from 128 up, field 3 the level.
        const std::int64_t high = fw::toInt64(std::trunc(StringU::va(record, delimiter, 2)));
        const double level = StringU::va(record, delimiter, 3);
        flags = std::uint32_t(fw::toInt64(std::trunc(level + double(high & ~std::int64_t(127)))));
    }
    Constructor(grid, count, weight, flags);
}

QString Construct::Encode() {
    const QString& d = GeneralU::gDEL;
    return GetTypeCodeStr() + d + fw::str(Weight) + d + QString::number(mPriority) + d + EncodeRanges() + d +
           QString(note).replace(QLatin1Char('\t'), QLatin1Char(' '));
}

QString Construct::EncodeRanges() {
    QString s = QString::number(Ranges.count());
    for (const auto& r : Ranges)
        s += GeneralU::gDEL + r->Encode();
    return s;
}

} // namespace tv
