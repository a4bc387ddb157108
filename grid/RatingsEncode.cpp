// Rating scales: the older interchange record, the full record and the short
// range form.
#include "grid/Ratings.h"

#include "framework/core/Numbers.h"
#include "grid/RatingsShared.h"
#include "util/StringU.h"

namespace tv {

namespace {
const QString kTab = QStringLiteral("\t");
}

// The common record with its line ends made U+FFFD, so that a note holding
// one cannot start a new line of the text these records are written into.
static QString record(Construct& c) { return StringU::EOLSubstitute(c.Encode()); }

QString Ratings::EncodeIV() {
    return record(*this) + fw::str(scale().Min) + kTab + fw::str(scale().Max) + kTab + kinds::cleanLabel(scale().Name) +
           kTab + kinds::cleanLabel(LHP()) + kTab + kinds::cleanLabel(RHP()) + kTab + kinds::noteField(note);
}

QString Ratings::EncodeV() {
    QString s = record(*this) + fw::str(std::int64_t(Ranges.count()));
    for (const auto& r : Ranges)
        s += kTab + r->Encode();
    return s + kTab + kinds::cleanLabel(LHP()) + kTab + kinds::cleanLabel(RHP()) + kTab + kinds::noteField(note);
}

QString Ratings::EncodeRangesx() {
    const qsizetype n = Ranges.ubound();
    if (n < 1)
        return Construct::EncodeRanges();
    bool shortForm = Ranges[1]->Computed && Ranges[n]->Computed;
    for (qsizetype j = 2; shortForm && j < n; ++j)
        shortForm = !Ranges[j]->Computed;
    if (!shortForm)
        return Construct::EncodeRanges();
    auto plain = [](const cRange& r) {
        return kTab + fw::str(r.Min) + kTab + fw::str(r.Max) + kTab + kinds::cleanLabel(r.Name);
    };
    QString s = plain(*Ranges[0]);
    for (qsizetype j = 2; j <= n; ++j)
        s += plain(*Ranges[j]);
    return s + kTab + kinds::cleanLabel(LHP()) + kTab + kinds::cleanLabel(RHP());
}

} // namespace tv
