// Rating scales: the older interchange record, the full record and the short
// range form.
#include "grid/Ratings.h"

#include "framework/core/Numbers.h"
#include "grid/RatingsShared.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"

namespace tv {

// The common record with its line ends made U+FFFD, so that a note holding
// one cannot start a new line of the text these records are written into.
static QString record(Construct& c) { return StringU::EOLSubstitute(c.Encode()); }

QString Ratings::EncodeIV() {
    return record(*this) + fw::str(scale().Min) + GeneralU::gDEL + fw::str(scale().Max) + GeneralU::gDEL + kinds::cleanLabel(scale().Name) +
           GeneralU::gDEL + kinds::cleanLabel(LHP()) + GeneralU::gDEL + kinds::cleanLabel(RHP()) + GeneralU::gDEL + kinds::noteField(note);
}

QString Ratings::EncodeV() {
    QString s = record(*this) + fw::str(std::int64_t(Ranges.count()));
    for (const auto& r : Ranges)
        s += GeneralU::gDEL + r->Encode();
    return s + GeneralU::gDEL + kinds::cleanLabel(LHP()) + GeneralU::gDEL + kinds::cleanLabel(RHP()) + GeneralU::gDEL + kinds::noteField(note);
}

QString Ratings::EncodeRangesx() {
    const qsizetype n = Ranges.ubound();
    if (n < 1)
        return Construct::EncodeRanges();
    bool shortForm = Ranges[1]->Computed() && Ranges[n]->Computed();
    for (qsizetype j = 2; shortForm && j < n; ++j)
        shortForm = !Ranges[j]->Computed();
    if (!shortForm)
        return Construct::EncodeRanges();
    auto plain = [](const cRange& r) {
        return GeneralU::gDEL + fw::str(r.Min) + GeneralU::gDEL + fw::str(r.Max) + GeneralU::gDEL + kinds::cleanLabel(r.Name);
    };
    QString s = plain(*Ranges[0]);
    for (qsizetype j = 2; j <= n; ++j)
        s += plain(*Ranges[j]);
    return s + GeneralU::gDEL + kinds::cleanLabel(LHP()) + GeneralU::gDEL + kinds::cleanLabel(RHP());
}

} // namespace tv
