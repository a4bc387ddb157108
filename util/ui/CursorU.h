#pragma once
// The program's own mouse cursors, each made once from its picture (the
// picture of the cursor's name with a leading "P", app/Pictures.h) and its
// hot spot, and held for the rest of the run: every call returns the same
// QCursor object. GeneralU::CursorSet (util/ui/GeneralUCursors.h) applies
// them by code.
//
//   control->setMouseCursor(tv::CursorU::Hand());   // hot spot (6, 3)
#include <QCursor>
#include <QString>

namespace tv::CursorU {

const QCursor& Arrow2();
const QCursor& Arrow22H();
const QCursor& ArrowL();
const QCursor& ArrowR();
const QCursor& ArrowR2H();
const QCursor& ArrowRThick();
const QCursor& BigStar();
const QCursor& Blob();
const QCursor& BotLeft();
const QCursor& BotRight();
const QCursor& Button();
const QCursor& ButtonMid();
const QCursor& ButtonSmall();
const QCursor& Diamond2();
const QCursor& DiamondR();
const QCursor& DoubArrow();
const QCursor& DoubArrow2H();
const QCursor& DoubDiamond();
const QCursor& Eraze();
const QCursor& Hand();
const QCursor& HandPM();
const QCursor& Line();
const QCursor& Line2();
const QCursor& NegArrowL();
const QCursor& NegArrowR();
const QCursor& NegArrowR2H();
const QCursor& NegDiamondR();
const QCursor& NegDoubArrow();
const QCursor& NegDoubArrow2H();
const QCursor& NegDoubDiamond();
const QCursor& NegLine();
const QCursor& Normal();
const QCursor& NormalPM();
const QCursor& SplitterH();
const QCursor& SplitterV();
const QCursor& Star();
const QCursor& StarPM();
const QCursor& TopLeft();
const QCursor& TopRight();
const QCursor& X();

// The cursor of a code (0 to 44, see CursorSet), or null for a code that has
// none (4, 5, 11, 16 to 19, negative codes, codes above 44).
const QCursor* ForCode(int code);

// Something that keeps a cursor of its own to show where its text area would
// show the I-beam (the formatted-text pane): CursorSet stores the cursor here
// instead of setting the control's cursor.
class CursorKeeper {
public:
    virtual ~CursorKeeper() = default;
    // The cursor to show, or null for the platform's own.
    const QCursor* itsMouseCursor = nullptr;
};

} // namespace tv::CursorU
