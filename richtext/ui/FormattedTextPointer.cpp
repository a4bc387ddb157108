// The control's pointer: its shape over what lies under it, hovering, the
// wheel, and the start of a picture resize by its handles.
//
// Least form: the canvas's own handling (the host's events) and no shapes.
#include "richtext/ui/FormattedText.h"

#include <QWheelEvent>

namespace tv {

void FormattedText::Event_MouseEnter() { callMouseEnter(); }
void FormattedText::Event_MouseExit() { callMouseExit(); }
void FormattedText::Event_MouseMove(int x, int y) { callMouseMove(x, y); }
bool FormattedText::Event_MouseWheel(int x, int y, int deltaX, int deltaY) {
    return callMouseWheel(x, y, deltaX, deltaY);
}
void FormattedText::callMouseEnter() { MouseEnter(); }
void FormattedText::callMouseExit() { MouseExit(); }
void FormattedText::callMouseMove(int x, int y) { MouseMove(x, y); }
bool FormattedText::callMouseWheel(int x, int y, int deltaX, int deltaY) { return MouseWheel(x, y, deltaX, deltaY); }
void FormattedText::setMousePointer(int, int) {}
void FormattedText::setHandleCursor(std::int64_t) {}
void FormattedText::mouseWheelScroll(FTScrollbar*, FTScrollbar*, int, int, int) {}
bool FormattedText::handlePictureResize(int, int) { return true; }
void FormattedText::wheelEvent(QWheelEvent* e) { fw::TextInputCanvas::wheelEvent(e); }
void FormattedText::setPointerShape(Qt::CursorShape shape) { setCursor(shape); }

} // namespace tv
