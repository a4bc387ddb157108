// Dragging the selection or a picture out of the control, and moving
// content or a picture within it as one undo step "Move".
#include "richtext/ui/FormattedText.h"

#include "framework/gui/DragItem.h"
#include "richtext/FTInsertionOffset.h"

namespace tv {

QString FormattedText::dragHandle() const { return QString::number(reinterpret_cast<quintptr>(this)); }

std::unique_ptr<fw::DragItem> FormattedText::handleContentDrag(std::int64_t, std::int64_t, bool) { return {}; }

void FormattedText::handlePictureDrag(std::int64_t, std::int64_t) {}

void FormattedText::handleMoveContent(const FTInsertionOffset&, const FTInsertionOffset&, const FTInsertionOffset&) {}

void FormattedText::handleMoveContentDown(const QString&, const FTInsertionOffset&, const FTInsertionOffset&,
                                          const FTInsertionOffset&) {}

void FormattedText::handleMoveContentUp(const QString&, const FTInsertionOffset&) {}

void FormattedText::handleMovePicture(const FTInsertionOffset&, const FTInsertionOffset&) {}

void FormattedText::carryDrag(const fw::DragItem&) {}

} // namespace tv
