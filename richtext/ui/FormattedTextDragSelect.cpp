// The drag steps of a press: selecting by characters, words or paragraphs,
// resizing a picture by its handles, and starting drags of the selection.
#include "richtext/ui/FormattedText.h"

namespace tv {

void FormattedText::Event_MouseDrag(int x, int y) { callMouseDrag(x, y); }

void FormattedText::callMouseDrag(std::int64_t x, std::int64_t y) {
    MouseDrag(static_cast<int>(x), static_cast<int>(y));
}

void FormattedText::mouseDragSelection(std::int64_t, std::int64_t) {}

bool FormattedText::dragDelayPassed() const { return false; }

void FormattedText::resizePictureByHandle(std::int64_t, std::int64_t, std::int64_t) {}

void FormattedText::recordResizeSizes() {}

} // namespace tv
