// The program's own mouse cursors and the codes by which they are set.
#include "util/ui/CursorU.h"

#include <array>
#include <optional>

#include "framework/gui/Control.h"
#include "framework/gui/Cursors.h"
#include "framework/gui/Window.h"
#include "util/GeneralU.h"
#include "util/ui/GeneralUCursors.h"
#include "util/ui/Pictures.h"

namespace tv::CursorU {

namespace {

// Made on the first call from the picture and the hot spot. A picture that
// cannot be opened gives the platform's arrow, not kept, so the next call
// tries the picture again.
const QCursor& make(std::optional<QCursor>& curs, PictureRef (*picture)(), int hotX, int hotY) {
    // The first success is kept in the caller's optional, so later calls return the same object at
    // the same address; the pointers ForCode gives out, and the one a CursorKeeper stores, rely on
    // that.
    if (curs)
        return *curs;
    const PictureRef p = picture();
    if (!p) {
        static const QCursor arrow(Qt::ArrowCursor);
        return arrow;
    }
    curs = fw::Cursors::fromPicture(*p, hotX, hotY);
    return *curs;
}

} // namespace

// Defines one cursor function with a static optional of its own, filled on the first call and not
// at program start. The name is used twice: TV_CURSOR(Hand, 6, 3) defines Hand(), which takes its
// picture from tv::PHand, so a new cursor needs a picture function of the matching name.
#define TV_CURSOR(NAME, HX, HY)                              \
    const QCursor& NAME() {                                  \
        static std::optional<QCursor> curs;                  \
        return make(curs, &tv::P##NAME, HX, HY);             \
    }

TV_CURSOR(Arrow2, 7, 7)
TV_CURSOR(Arrow22H, 7, 7)
TV_CURSOR(ArrowL, 9, 7)
TV_CURSOR(ArrowR, 9, 7)
TV_CURSOR(ArrowR2H, 6, 7)
TV_CURSOR(ArrowRThick, 0, 6)
TV_CURSOR(BigStar, 7, 7)
TV_CURSOR(Blob, 7, 7)
TV_CURSOR(BotLeft, 8, 7)
TV_CURSOR(BotRight, 7, 7)
TV_CURSOR(Button, 7, 7)
TV_CURSOR(ButtonMid, 7, 7)
TV_CURSOR(ButtonSmall, 7, 7)
TV_CURSOR(Diamond2, 7, 7)
TV_CURSOR(DiamondR, 6, 7)
TV_CURSOR(DoubArrow, 9, 7)
TV_CURSOR(DoubArrow2H, 8, 7)
TV_CURSOR(DoubDiamond, 9, 7)
TV_CURSOR(Eraze, 7, 7)
TV_CURSOR(Hand, 6, 3)
TV_CURSOR(HandPM, 6, 3)
TV_CURSOR(Line, 6, 3)
TV_CURSOR(Line2, 7, 7)
TV_CURSOR(NegArrowL, 9, 7)
TV_CURSOR(NegArrowR, 6, 7)
TV_CURSOR(NegArrowR2H, 6, 7)
TV_CURSOR(NegDiamondR, 6, 7)
TV_CURSOR(NegDoubArrow, 9, 7)
TV_CURSOR(NegDoubArrow2H, 9, 7)
TV_CURSOR(NegDoubDiamond, 9, 7)
TV_CURSOR(NegLine, 7, 7)
TV_CURSOR(Normal, 0, 0)
TV_CURSOR(NormalPM, 0, 0)
TV_CURSOR(SplitterH, 7, 7)
TV_CURSOR(SplitterV, 7, 7)
TV_CURSOR(Star, 7, 7)
TV_CURSOR(StarPM, 0, 0)
TV_CURSOR(TopLeft, 8, 8)
TV_CURSOR(TopRight, 7, 8)
TV_CURSOR(X, 7, 7)

#undef TV_CURSOR

const QCursor* ForCode(int code) {
    using Maker = const QCursor& (*)();
    // The position in the table is the code: Normal is 0, X is 13, ArrowRThick is 44. The null
    // entries hold the places of codes without a cursor; taking one out would shift every code
    // after it. SplitterH and SplitterV have no entry and are reached by name, not by code.
    static const std::array<Maker, 45> byCode{
        &Normal,    &NormalPM,  &Hand,        &HandPM,      nullptr,      nullptr,        &TopLeft,
        &TopRight,  &BotLeft,   &BotRight,    &Button,      nullptr,      &Star,          &X,
        &BigStar,   &Blob,      nullptr,      nullptr,      nullptr,      nullptr,        &Line,
        &NegLine,   &ArrowR,    &NegArrowR,   &ArrowL,      &NegArrowL,   &DoubArrow,     &NegDoubArrow,
        &Eraze,     &Arrow2,    &StarPM,      &DiamondR,    &NegDiamondR, &DoubDiamond,   &NegDoubDiamond,
        &Diamond2,  &ArrowR2H,  &NegArrowR2H, &DoubArrow2H, &NegDoubArrow2H, &Arrow22H,   &Line2,
        &ButtonMid, &ButtonSmall, &ArrowRThick};
    // The range is tested before the lookup, which does no check of its own: -1 or 45 stops here
    // and never indexes the table.
    if (code < 0 || code >= int(byCode.size()) || !byCode[size_t(code)])
        return nullptr;
    // The maker runs only now, so building the table opens no picture. The address is that of a
    // static object and outlives the call.
    return &byCode[size_t(code)]();
}

} // namespace tv::CursorU

namespace tv::GeneralU {

void CursorSet(QObject* target, int code) {
    const QCursor* c = CursorU::ForCode(code);
    if (!target) {
        if (c)
            fw::Cursors::setAppCursor(*c);
        else
            fw::Cursors::clearAppCursor();
        return;
    }
    // A pane keeps its cursor for its text area; it is a control too, so it
    // is asked first.
    if (auto* keeper = dynamic_cast<CursorU::CursorKeeper*>(target)) {
        // Stored even when null, which stands for the platform's own cursor; the return keeps the
        // widget's cursor from being set as well.
        keeper->itsMouseCursor = c;
        return;
    }
    QWidget* widget = nullptr;
    if (auto* control = dynamic_cast<fw::Control*>(target))
        widget = control;
    else if (auto* window = dynamic_cast<fw::Window*>(target))
        widget = window;
    if (!widget)
        return;
    if (c)
        widget->setCursor(*c);
    else
        widget->unsetCursor();
}

} // namespace tv::GeneralU
