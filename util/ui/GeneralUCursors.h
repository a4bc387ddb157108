#pragma once
// The interface helper module's mouse cursors (the cursors themselves are
// CursorU's, util/ui/CursorU.h).
class QObject;

namespace tv::GeneralU {

// Sets the cursor of a code (CursorU::ForCode; a code without a cursor gives
// none, so the platform's own shows) on a target: null → the whole
// application; a CursorU::CursorKeeper (the formatted-text pane) → its
// itsMouseCursor, the control's own cursor untouched; a control or a window →
// its cursor. Any other object is left alone.
//   CursorSet(canvas, 13);   // the X cursor over the canvas
//   CursorSet(nullptr, -1);  // the application's override removed
void CursorSet(QObject* target, int code);

} // namespace tv::GeneralU
