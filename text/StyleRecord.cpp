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
    // One text filled field by field: a net's text holds every node type's
    // record, and its undo steps write that text again at every edit.
    const QString& d = GeneralU::gDEL;
    QString out;
    out.reserve(96 + font.size() + ext.size() + name.size());
    const auto field = [&](const QString& text) {
        out += text;
        out += d;
    };
    const auto n = [&](std::int64_t v) { field(fw::str(v)); };
    const auto c = [&](fw::Color v) { field(GeneralU::encol(v)); };
    n(form);
    n(decoration);
    field(StringU::EOLTABSubstitute(font));
    n(size);
    n(pensize);
    n(state);
    c(framec);
    c(fillc);
    c(textc);
    c(headc);
    n(marginh);
    n(marginv);
    n(margini);
    field(StringU::EOLTABSubstitute(ext));
    out += StringU::EOLTABSubstitute(name);
    out += GeneralU::gEOL;
    return out;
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
