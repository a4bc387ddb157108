// The pane's paragraph commands that change layout rather than text: the
// margins of a paragraph, a range or the selection, only for the values the
// caller marks, and the page-break flag of the current paragraph. Each is one
// undo step over the selected paragraphs (the caret's when nothing is
// selected): the style panel passes the selection's paragraphs, so the step
// holds exactly what changes.
#include "document/ui/FPane.h"

#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/undo/FTCUndoManager.h"

namespace tv {

namespace {

// The values in their fixed order, each with its mask bit, applied in that order.
void applyMargins(FTParagraph& p, double indent, double left, double right, double before, double after, int mask) {
    if (mask & FPane::MarginIndent)
        p.setFirstIndent(indent);
    if (mask & FPane::MarginLeft)
        p.setLeftMargin(left);
    if (mask & FPane::MarginRight)
        p.setRightMargin(right);
    if (mask & FPane::MarginBefore)
        p.setBeforeSpace(before);
    if (mask & FPane::MarginAfter)
        p.setAfterSpace(after);
}

} // namespace

void FPane::changeParagraphMargins(std::int64_t firstIndex, std::int64_t lastIndex, double indent, double left,
                                   double right, double before, double after, int mask) {
    const auto d = getDoc();
    if (!d || ReadOnly || !isValidParagraphMargins(left, right, indent) || !isValidParagraphSpaces(before, after))
        return;
    auto* undo = getUndoManager();
    if (undo)
        undo->saveOriginalParagraph(QStringLiteral("Paragraph Margins"));
    for (auto i = firstIndex; i <= lastIndex; ++i) {
        const auto p = d->getParagraph(i);
        if (!p)
            break;
        applyMargins(*p, indent, left, right, before, after, mask);
    }
    if (undo)
        undo->saveNewParagraph();
    callTextChanged();
    updateDisplay(true, true);
}

void FPane::changeParagraphMargins(const fw::Ref<FTParagraph>& paragraph, double indent, double left, double right,
                                   double before, double after, int mask) {
    const auto d = getDoc();
    // Only a paragraph of this document is changed through its index.
    const auto index = paragraph ? paragraph->getAbsoluteIndex() : -1;
    if (!d || !paragraph || d->getParagraph(index).get() != paragraph.get())
        return;
    changeParagraphMargins(index, index, indent, left, right, before, after, mask);
}

void FPane::changeParagraphMargins(double indent, double left, double right, double before, double after,
                                   int mask) {
    const auto d = getDoc();
    if (!d)
        return;
    fw::Ref<FTInsertionOffset> start, end;
    if (d->isSelected())
        d->getSelectionRange(start, end);
    else
        start = end = d->getInsertionOffset();
    if (!start || !end)
        return;
    changeParagraphMargins(start->paragraph, end->paragraph, indent, left, right, before, after, mask);
}

void FPane::changePageBreaks(bool flag) {
    const auto d = getDoc();
    if (!d || ReadOnly)
        return;
    fw::Ref<FTInsertionOffset> start, end;
    if (d->isSelected())
        d->getSelectionRange(start, end);
    else
        start = d->getInsertionOffset();
    const auto p = start ? d->getParagraph(start->paragraph) : fw::Ref<FTParagraph>();
    if (!p)
        return;
    // The paragraph step keeps the whole paragraphs as they were, the flag
    // among their attributes, so undo gives the old setting back.
    auto* undo = getUndoManager();
    if (undo)
        undo->saveOriginalParagraph(QStringLiteral("Page Break"));
    p->setPageBreak(flag);
    if (undo)
        undo->saveNewParagraph();
    callTextChanged();
    updatePages(true, true);
}

} // namespace tv
