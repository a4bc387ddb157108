// Net node types.
#include "text/Style.h"

#include "util/GeneralUColours.h"
#include "util/GeneralUFonts.h"
#include "util/Settings.h"
#include "util/StringU.h"

namespace tv {

namespace {

constexpr std::int64_t kBlankState = Style::NoFill | Style::NoFrame | Style::NoWrap | Style::NoLabel;
constexpr std::int64_t kDefaultSize = 9;

} // namespace

// The grey is worked out at each reading and the stored colour stays, so the colours return once
// the flag is cleared.
fw::Color NetColour(fw::Color stored) { return gMapBW ? GeneralU::ColBW(stored) : stored; }

// Nothing is measured here: ta and th stay 0 until Constructor or SetStyleNode runs.
Style::Style() : state(kBlankState) { fillc = fw::rgb(255, 255, 255); }

Style::Style(const QString& name_, std::int64_t form_, std::int64_t decoration_, const QString& font_,
             fw::Color textColour, std::int64_t size_, std::int64_t state_, fw::Color frameColour,
             fw::Color fillColour, std::int64_t pensize_, fw::Color headColour, std::int64_t marginh_,
             std::int64_t marginv_, std::int64_t margini_, const QString& ext_)
    : cNamed(name_) {
    Constructor(name_, form_, decoration_, font_, textColour, size_, state_, frameColour, fillColour, pensize_,
                headColour, marginh_, marginv_, margini_, ext_);
}

void Style::Constructor(const QString& name_, std::int64_t form_, std::int64_t decoration_, const QString& font_,
                        fw::Color textColour, std::int64_t size_, std::int64_t state_, fw::Color frameColour,
                        fw::Color fillColour, std::int64_t pensize_, fw::Color headColour, std::int64_t marginh_,
                        std::int64_t marginv_, std::int64_t margini_, const QString& ext_) {
    name = name_;
    form = form_;
    decoration = decoration_;
    font = font_;
    setText(textColour);
    setHead(headColour);
    size = size_ > 0 ? size_ : kDefaultSize;
    state = state_;
    setFrame(frameColour);
    setFill(fillColour);
    pensize = pensize_;
    marginh = marginh_;
    marginv = marginv_;
    margini = margini_;
    ext = ext_;
    // Measuring waits until font, size and state are in place: DrawnFont reads `font`, and
    // MeasureFont answers the line height and fills `ta`.
    const QString drawn = DrawnFont();
    th = GeneralU::MeasureFont(drawn, size, ta);
    // Cleared first, since a type run through here again with its head now hidden would otherwise
    // keep the old width.
    width = 0;
    if (state & HeadShown) {
        // StringWidth is given only the text, so the font must be set up just before it.
        StringU::StringWidthSetup(drawn, int(size), (state & HeadNotBold) == 0, (state & HeadItalic) != 0, false);
        width = StringU::StringWidth(name);
    }
}

fw::Ref<Style> Style::Copy(const Style& o) {
    // The colours come through the getters, so a copy made while gMapBW is set stores the greys as
    // its own colours.
    return Make(o.name, o.form, o.decoration, o.font, o.text(), o.size, o.state, o.frame(), o.fill(), o.pensize,
                o.head(), o.marginh, o.marginv, o.margini, o.ext);
}

QString Style::DrawnFont() const { return AppSettings().EnsureFont(font); }

// The bit means no wrapping, so turning wrapping on clears it: state 180 becomes 148.
void Style::setWrap(bool on) {
    if (on)
        state &= ~std::int64_t(NoWrap);
    else
        state |= NoWrap;
}

void Style::FrameInsets(std::int64_t& across, std::int64_t& down) const {
    // Both are set before the early return, so the caller's old values never stay. With a pen of
    // 2, decoration 1 gives 5 across and 5 down, decoration 2 gives 5 and 2.
    across = down = 0;
    if ((state & NoFrame) != 0)
        return;
    across = down = pensize;
    if (decoration == 1) {
        across += 3;
        down += 3;
    } else if (decoration == 2 || decoration == 3) {
        across += 3;
    }
}

fw::Color Style::GetCol(std::int64_t part) const {
    switch (part) {
    case 0:
        return frame();
    case 1:
        return fill();
    case 2:
        return text();
    case 3:
        return head();
    default:
        return fw::Color();
    }
}

void Style::SetText(fw::TextFont& f) const {
    f.name = DrawnFont();
    f.size = double(size);
    f.bold = (state & Bold) != 0;
    f.italic = (state & Italic) != 0;
    f.underline = false;
    f.spacing = 0;
}

void Style::SetStyleNode() {
    state &= ~std::int64_t(Bold | HeadShown | NoLabel);
    size = kDefaultSize;
    // Measured again only after the new size is set, as th and ta must belong to it.
    th = GeneralU::MeasureFont(DrawnFont(), size, ta);
    marginh = 0;
    marginv = 0;
}

} // namespace tv
