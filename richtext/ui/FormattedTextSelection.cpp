// The control's selection and caret commands: what hosts (the report pane's
// Select All and its selection of the text it appended, the script window,
// the control's own key, click and drop handlers) use to set the selection
// from outside the document. Each is one forward to the document; the
// selection commands then bring the display up to date, the caret commands
// leave the redraw to their caller. None of them looks at ReadOnly.
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/ui/FormattedText.h"

namespace tv {

void FormattedText::deselectAll() {
    if (!doc || !doc->isSelected())
        return;
    doc->deselectAll();
    updateDisplay(true, true);
}

void FormattedText::selectAll() {
    if (!doc)
        return;
    doc->selectAll();
    updateDisplay(true, true);
}

void FormattedText::selectSegment(const FTInsertionOffset* start, const FTInsertionOffset* end) {
    if (!doc)
        return;
    doc->selectSegment(start, end);
    updateDisplay(true, true);
}

void FormattedText::selectSegment(std::int64_t startParagraph, std::int64_t startOffset, std::int64_t endParagraph,
                                  std::int64_t endOffset) {
    if (!doc)
        return;
    doc->selectSegment(startParagraph, startOffset, endParagraph, endOffset);
    updateDisplay(true, true);
}

void FormattedText::setInsertionPoint(const FTInsertionOffset* position, bool recompute) {
    if (doc)
        doc->setInsertionPoint(position, recompute);
}

void FormattedText::setInsertionPoint(const fw::Ref<FTParagraph>& paragraph, std::int64_t offset, bool recompute) {
    if (doc)
        doc->setInsertionPoint(paragraph, offset, recompute);
}

void FormattedText::setInsertionPoint(std::int64_t paragraph, std::int64_t offset, bool recompute) {
    if (doc)
        doc->setInsertionPoint(paragraph, offset, recompute);
}

void FormattedText::moveCaretToBeginning() {
    setInsertionPoint(std::int64_t(0), 0, true);
}

} // namespace tv
