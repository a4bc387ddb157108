// The node-type record of the net text.
#include <algorithm>

#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "text/Style.h"
#include "util/GeneralUColours.h"
#include "util/RecordColour.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"
#include "util/StringUWrite.h"

namespace tv {

namespace {

// A colour as GeneralU::encol writes it: RRGGBB, and AA after it when the
// colour has any transparency.
char16_t* writeColour(fw::Color c, char16_t* at) {
    for (int v : {c.red(), c.green(), c.blue()})
        at += fw::writeHex(v, 2, at);
    if (c.alpha() != 0)
        at += fw::writeHex(c.alpha(), 2, at);
    return at;
}

} // namespace

QString Style::Encode() const {
    QString out;
    EncodeTo(out);
    return out;
}

void Style::EncodeTo(QString& out) const {
    // Written straight into one text: a net's text holds every node type's
    // record, and its undo steps write that text again at every edit.
    const char16_t d = GeneralU::gDEL.at(0).unicode();
    // Nine numbers, four colours of at most eight digits, the delimiters.
    constexpr qsizetype kFieldsRoom = 9 * (fw::kMaxDecimal + 1) + 4 * 9 + 2;
    const qsizetype start = out.size();
    out.resize(start + kFieldsRoom + font.size() + ext.size() + name.size() + GeneralU::gEOL.size());
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
    char16_t* at = begin + start;
    const auto n = [&](std::int64_t v) {
        at += fw::writeDecimal(v, at);
        *at++ = d;
    };
    const auto c = [&](fw::Color v) {
        at = writeColour(v, at);
        *at++ = d;
    };
    const auto text = [&](const QString& t) {
        at = StringU::WriteEOLTABSubstitute(t, at);
        *at++ = d;
    };
    n(form);
    n(decoration);
    text(font);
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
    text(ext);
    at = StringU::WriteEOLTABSubstitute(name, at);
    at = StringU::WriteEOL(at);
    out.resize(at - begin);
}

bool Style::SameRecord(const Style& o) const {
    return form == o.form && decoration == o.decoration && size == o.size && pensize == o.pensize &&
           state == o.state && framec == o.framec && fillc == o.fillc && textc == o.textc && headc == o.headc &&
           marginh == o.marginh && marginv == o.marginv && margini == o.margini && fw::sameCharacters(font, o.font) &&
           fw::sameCharacters(ext, o.ext) && fw::sameCharacters(name, o.name);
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
