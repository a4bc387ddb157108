// Link types.
#include "net/LinkStyle.h"

#include "text/Style.h"

namespace tv {

// Fills a link type's codes and colours, either from ten separate values through Setup or from one
// old number through setDecoration and DecodeOld. Setup replaces all ten values, while DecodeOld
// writes only the codes its bits select. Drawing reads colours through the getters; copying reads
// the stored fields.
LinkStyle::LinkStyle(const QString& name_, std::int64_t code, fw::Color lineColour, fw::Color headColour)
    : cNamed(name_) {
    setLine(lineColour);
    setHead(headColour);
    setDecoration(code);
}

LinkStyle::LinkStyle(const QString& name_, std::int64_t headtyp_, std::int64_t headdec_, std::int64_t tailtyp_,
                     std::int64_t taildec_, std::int64_t linetyp_, std::int64_t linedec_, fw::Color headColour,
                     fw::Color tailColour, fw::Color lineColour, fw::Color centreColour)
    : cNamed(name_) {
    Setup(headtyp_, headdec_, tailtyp_, taildec_, linetyp_, linedec_, headColour, tailColour, lineColour,
          centreColour);
}

fw::Ref<LinkStyle> LinkStyle::Copy(const LinkStyle& o) {
    // Arguments follow the full constructor's order; swapped colours would still compile.
    return Make(o.name, o.headtyp, o.headdec, o.tailtyp, o.taildec, o.linetyp, o.linedec, o.headc, o.tailc, o.linec,
                o.centerc);
}

fw::Color LinkStyle::line() const { return NetColour(linec); }
fw::Color LinkStyle::head() const { return NetColour(headc); }
fw::Color LinkStyle::tail() const { return NetColour(tailc); }
fw::Color LinkStyle::center() const { return NetColour(centerc); }

void LinkStyle::setDecoration(std::int64_t code) {
    decorationz = code;
    DecodeOld(code);
}

void LinkStyle::Setup(std::int64_t headtyp_, std::int64_t headdec_, std::int64_t tailtyp_, std::int64_t taildec_,
                      std::int64_t linetyp_, std::int64_t linedec_, fw::Color headColour, fw::Color tailColour,
                      fw::Color lineColour, fw::Color centreColour) {
    headtyp = headtyp_;
    headdec = headdec_;
    tailtyp = tailtyp_;
    taildec = taildec_;
    linetyp = linetyp_;
    linedec = linedec_;
    headc = headColour;
    tailc = tailColour;
    linec = lineColour;
    centerc = centreColour;
    // linetyp is left out, so a patterned line, or none, still counts. Later changes to single
    // fields do not refresh this.
    IsLine = headtyp == 0 && headdec == 0 && tailtyp == 0 && taildec == 0 && linedec == 0;
}

void LinkStyle::DecodeOld(std::int64_t code) {
    // Bit 0 is the head, bit 1 the tail, bits 2-3 give m, the rest h. Code 21 gives h = 1, m = 1:
    // headtyp 2, headdec 1.
    const std::int64_t h = code >> 4;
    const std::int64_t m = (code >> 2) & 3;
    tailc = headc;
    // Copied before headc may take the line colour below, so the centre keeps the original head
    // colour.
    centerc = headc;
    linetyp = 1;
    if (code & 1) {
        headtyp = h + 1;
        if (m == 1)
            headdec = 1;
    }
    if (code & 2) {
        tailtyp = h + 1;
        if (m == 1)
            taildec = 1;
    }
    // Code 4 gives linedec 1; code 9 has m = 2, so headtyp 1 and linedec 4.
    if ((code & 3) == 0 || m > 1) {
        if (m > 1) {
            headc = linec;
            tailc = linec;
            linedec = 4;
        } else {
            linedec = m;
        }
    }
}

std::int64_t LinkStyle::HasHeadTail() const {
    const bool atHead = headtyp > 0 || headdec > 0;
    const bool atTail = tailtyp > 0 || taildec > 0;
    return (atHead ? 1 : 0) + (atTail ? 2 : 0);
}

std::int64_t LinkStyle::Length() const {
    std::int64_t n = 0;
    // linetyp adds no room: a head shape plus a centre decoration gives 8 + 24 = 32.
    for (std::int64_t code : {headtyp, headdec, tailtyp, taildec, linedec})
        if (code > 0)
            ++n;
    return 8 + 12 * n;
}

} // namespace tv
