// Shift-press selection and the scroll that follows a pressed pointer out
// of the display.
//
// Least form: neither does anything yet.
#include "richtext/ui/FormattedText.h"

namespace tv {

void FormattedText::mouseShiftDragSelection(int, int) {}
void FormattedText::scrollToMouse(int, int) {}

} // namespace tv
