// The case and hyperlink commands: variants of the range change (the
// range's document XML before, the change, the XML after, one undo step)
// that pick their range their own way and have no typing-style target. The
// case commands take the selection, else the word at the caret; the link
// target the selection, else the whole link at the caret; the link colours
// and the removal only the whole link at the caret, whatever is selected.
//
// TextChanged comes exactly when a range was changed (and a step recorded):
// a command that found nothing to change only redraws, so the host never
// takes an unchanged document for an edited one, and a link edit is never
// lost for want of the event.
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/ui/FormattedText.h"
#include "richtext/undo/FTCUndoManager.h"

namespace tv {

void FormattedText::rangeCommand(
    const QString& name, bool takesSelection,
    const std::function<bool(fw::Ref<FTInsertionOffset>&, fw::Ref<FTInsertionOffset>&)>& find,
    const std::function<void(const FTInsertionOffset&, const FTInsertionOffset&)>& change) {
    if (ReadOnly)
        return;
    fw::Ref<FTInsertionOffset> start, end;
    bool found = takesSelection && doc->isSelected();
    if (found)
        doc->getSelectionRange(start, end);
    else
        found = find(start, end);
    if (found) {
        recordRangeChange(name, *start, *end, [&] { change(*start, *end); });
        callTextChanged();
    }
    updateDisplay(true, true);
}

void FormattedText::caseCommand(const QString& name,
                                void (FTDocument::*change)(const FTInsertionOffset&, const FTInsertionOffset&)) {
    rangeCommand(
        name, true,
        [this](fw::Ref<FTInsertionOffset>& s, fw::Ref<FTInsertionOffset>& e) {
            return doc->findWordBoundaryAtInsertion(s, e);
        },
        [&](const FTInsertionOffset& s, const FTInsertionOffset& e) { ((*doc).*change)(s, e); });
}

void FormattedText::changeToLowerCase() {
    caseCommand(QStringLiteral("Lower Case"), &FTDocument::changeToLowerCase);
}

void FormattedText::changeToUpperCase() {
    caseCommand(QStringLiteral("Upper Case"), &FTDocument::changeToUpperCase);
}

void FormattedText::changeToTitleCase() {
    caseCommand(QStringLiteral("Title Case"), &FTDocument::changeToTitleCase);
}

bool FormattedText::findCaretLink(fw::Ref<FTInsertionOffset>& start, fw::Ref<FTInsertionOffset>& end) const {
    return doc->findHyperLinkBoundaryAtOffset(*doc->getInsertionPoint()->getOffset(), start, end);
}

void FormattedText::changeHyperLink(const QString& target, bool newWindow) {
    rangeCommand(
        QStringLiteral("hyperlink"), true,
        [this](fw::Ref<FTInsertionOffset>& s, fw::Ref<FTInsertionOffset>& e) { return findCaretLink(s, e); },
        [&](const FTInsertionOffset& s, const FTInsertionOffset& e) { doc->ChangeHyperLink(s, e, target, newWindow); });
}

void FormattedText::changeHyperLinkColor(fw::Color normal, fw::Color rollover, fw::Color visited, fw::Color disabled,
                                         bool ulNormal, bool ulRollover, bool ulVisited, bool ulDisabled) {
    rangeCommand(
        QStringLiteral("hyperlinkcolor"), false,
        [this](fw::Ref<FTInsertionOffset>& s, fw::Ref<FTInsertionOffset>& e) { return findCaretLink(s, e); },
        [&](const FTInsertionOffset& s, const FTInsertionOffset& e) {
            doc->ChangeHyperLinkColor(s, e, normal, rollover, visited, disabled, ulNormal, ulRollover, ulVisited,
                                      ulDisabled);
        });
}

void FormattedText::removeHyperLink() {
    rangeCommand(
        QStringLiteral("hyperlink"), false,
        [this](fw::Ref<FTInsertionOffset>& s, fw::Ref<FTInsertionOffset>& e) { return findCaretLink(s, e); },
        [&](const FTInsertionOffset& s, const FTInsertionOffset& e) { doc->removeHyperLink(s, e); });
}

} // namespace tv
