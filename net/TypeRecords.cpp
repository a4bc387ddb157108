// The link-type and mark-type records of the net text.
#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "net/LinkStyle.h"
#include "net/MarkStyle.h"
#include "util/GeneralUColours.h"
#include "util/RecordColour.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"

namespace tv {

QString LinkStyle::Encode1() const { return QString(); }

QString LinkStyle::Encode() const {
    const QString d = GeneralU::gDEL;
    const auto n = [](std::int64_t v) { return fw::str(v); };
    const auto c = [](fw::Color v) { return GeneralU::encol(v); };
    return n(headtyp) + d + n(headdec) + d + n(tailtyp) + d + n(taildec) + d + n(linetyp) + d + n(linedec) + d +
           c(headc) + d + c(tailc) + d + c(linec) + d + c(centerc) + d + StringU::EOLTABSubstitute(name) +
           GeneralU::gEOL;
}

fw::Ref<LinkStyle> LinkStyle::FromRecord(const QString& delimiter, const QString& line) {
    const fw::Fields f(line, delimiter);
    const auto number = [&f](qsizetype i) { return fw::toInt64(fw::val(f.view(i))); };
    const auto colour = [&f](qsizetype i) { return GeneralU::ColField(f.text(i)); };
    if (f.count() == 4)
        return Make(f.text(4), number(1), colour(2), colour(3));
    return Make(f.text(11), number(1), number(2), number(3), number(4), number(5), number(6), colour(7), colour(8),
                colour(9), colour(10));
}

QString MarkStyle::Encode() const {
    const QString d = GeneralU::gDEL;
    return GeneralU::encol(colc) + d + GeneralU::encol(fillc) + d + StringU::EOLTABSubstitute(name) + GeneralU::gEOL;
}

fw::Ref<MarkStyle> MarkStyle::FromRecord(const QString& delimiter, const QString& line) {
    const fw::Fields f(line, delimiter);
    return Make(f.text(3), GeneralU::ColField(f.text(1)), GeneralU::ColField(f.text(2)));
}

} // namespace tv
