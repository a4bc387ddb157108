// The node-type record of the net text.
#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "text/Style.h"
#include "util/GeneralUColours.h"
#include "util/RecordColour.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"

namespace tv {

QString Style::Encode() const {
    const QString d = GeneralU::gDEL;
    const auto n = [](std::int64_t v) { return fw::str(v); };
    const auto c = [](fw::Color v) { return GeneralU::encol(v); };
    const auto t = [](const QString& v) { return StringU::EOLTABSubstitute(v); };
    return n(form) + d + n(decoration) + d + t(font) + d + n(size) + d + n(pensize) + d + n(state) + d + c(framec) +
           d + c(fillc) + d + c(textc) + d + c(headc) + d + n(marginh) + d + n(marginv) + d + n(margini) + d +
           t(ext) + d + t(name) + GeneralU::gEOL;
}

fw::Ref<Style> Style::FromRecord(const QString& delimiter, const QString& line) {
    const fw::Fields f(line, delimiter);
    const qsizetype count = f.count();
    const auto number = [&f](qsizetype i) { return fw::toInt64(fw::val(f.view(i))); };
    const auto colour = [&f](qsizetype i) { return GeneralU::ColField(f.text(i)); };
    // Older lines grew at the end: 10 fields had no head colour (the text
    // colour served), 11 added it, 12 the extensions, 14 two margins, 15 the third.
    const fw::Color headColour = count > 10 ? colour(10) : colour(9);
    const QString ext = count > 11 ? f.text(count - 1) : QString();
    const std::int64_t marginh = count > 13 ? number(11) : 0;
    const std::int64_t marginv = count > 13 ? number(12) : 0;
    const std::int64_t margini = count > 14 ? number(13) : 0;
    return Make(f.text(count), number(1), number(2), f.text(3), colour(9), number(4), number(6), colour(7),
                colour(8), number(5), headColour, marginh, marginv, margini, ext);
}

} // namespace tv
