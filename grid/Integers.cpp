// Integer constructs: a real-number construct at 0 decimal places, with a
// short record layout of its own.
#include "grid/Integers.h"

#include <algorithm>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/Grid.h"
#include "grid/RatingsShared.h"

namespace tv {

void Integers::Constructor(const fw::Ref<Grid>& grid, std::int64_t count, std::int64_t minimum,
                           std::int64_t maximum, const QString& name, const QString& note_) {
    Floats::Constructor(grid, count, std::int64_t(0), double(minimum), double(maximum), name, note_);
}

void Integers::Constructor(const fw::Ref<Grid>& grid, std::int64_t count, const fw::Ref<fw::Dictionary>& dictionary,
                           const QString& suffix) {
    Floats::Constructor(grid, count, dictionary, suffix);
}

void Integers::Constructor(const fw::Ref<Grid>& grid, std::int64_t count, const QString& record,
                           const QString& delimiter) {
    const std::int64_t b = grid->mForm >= 7 ? 4 : 6;
    // Split once: a record may hold thousands of ranges.
    const fw::Fields fields(record, delimiter);
    const std::int64_t d = kinds::intField(fields, b);
    if (d < 1) {
        Floats::Constructor(grid, count, record, delimiter);
        // An old record gets two decimal places from the real-number reader;
        // an integer construct keeps none.
        setmDP(0);
        return;
    }
    Construct::Constructor(grid, count, record, delimiter);
    RangesN.clear();
    Ranges.clear();
    auto at = [&](std::int64_t k) { return fields.text(qsizetype(k)); };
    const std::int64_t n = fields.count();
    const std::int64_t ranges = std::min(d, std::max<std::int64_t>(0, (n - b) / 3));
    Ranges.list().reserve(qsizetype(std::max<std::int64_t>(ranges, 1)));
    kinds::appendListedRanges(Ranges, fields, b + 1, ranges);
    if (Ranges.isEmpty())
        Ranges.append(fw::Ref<cRange>::make(0.0, 100.0, QString(), false));
    note = kinds::cleanNote(at(b + 3 * ranges + 1));
    setmDP(0);
}

QString Integers::GetTypeCodeStr() { return QStringLiteral("I"); }

void Integers::SetDP(const QString&, const QString&) {}

fw::Ref<Construct> Integers::Copy(const fw::Ref<Grid>& grid) { return copyOf(*this, grid); }

} // namespace tv
