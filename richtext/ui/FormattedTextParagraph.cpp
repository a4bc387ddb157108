// The paragraph and page commands. A paragraph command changes the selected
// paragraphs (the caret's when nothing is selected) through the document and
// records one undo step that holds the XML of exactly those whole paragraphs
// before and after; a page command records the page size, the four margins
// or the default tab interval before and after. Each step that is recorded
// comes with one TextChanged, and no TextChanged comes without a step.
//
// The page commands (margins, page size, default tab interval, margin
// guides) are made on a read-only control too: they set the page a report
// is printed on, not its text.
#include <cmath>

#include "framework/core/Exceptions.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTTabStop.h"
#include "richtext/ui/FormattedText.h"
#include "richtext/undo/FTCUndoManager.h"
#include "richtext/undo/FTCUndoRange.h"

namespace tv {

namespace {

// The selection's ends, else the caret twice.
void selectionOrCaret(const FTDocument& doc, fw::Ref<FTInsertionOffset>& start, fw::Ref<FTInsertionOffset>& end) {
    if (doc.isSelected()) {
        doc.getSelectionRange(start, end);
        return;
    }
    start = doc.getInsertionOffset();
    end = doc.getInsertionOffset();
}

} // namespace

void FormattedText::recordParagraphChange(const QString& name, const FTInsertionOffset& start,
                                          const FTInsertionOffset& end, const std::function<void()>& change) {
    auto& history = commandUndo();
    history.appendItem(fw::Ref<FTCUndoParagraph>::make(history, name, start, end));
    change();
    history.saveNewParagraph();
    callTextChanged();
}

void FormattedText::paragraphCommand(const QString& name, const std::function<void()>& change, bool full) {
    if (ReadOnly)
        return;
    fw::Ref<FTInsertionOffset> start, end;
    selectionOrCaret(*doc, start, end);
    recordParagraphChange(name, *start, *end, change);
    full ? updateFull() : updateDisplay(true, true);
}

void FormattedText::changeLeftAlignment() {
    paragraphCommand(QStringLiteral("Left Alignment"),
                     [this] { doc->setParagraphAlignment(FTParagraph::Alignment_Type::Left); });
}

void FormattedText::changeCenterAlignment() {
    paragraphCommand(QStringLiteral("Center Alignment"),
                     [this] { doc->setParagraphAlignment(FTParagraph::Alignment_Type::Center); });
}

void FormattedText::changeRightAlignment() {
    paragraphCommand(QStringLiteral("Right Alignment"),
                     [this] { doc->setParagraphAlignment(FTParagraph::Alignment_Type::Right); });
}

void FormattedText::changeLineSpacing(double spacing) {
    paragraphCommand(QStringLiteral("Line Spacing"), [this, spacing] { doc->setLineSpacing(spacing); });
}

void FormattedText::changeParagraphBackgroundColor() {
    fw::Ref<FTInsertionOffset> start, end;
    selectionOrCaret(*doc, start, end);
    paragraphCommand(QStringLiteral("Paragraph Color"), [&] { doc->changeParagraphBackgroundColor(*start, *end); });
}

void FormattedText::changeParagraphBackgroundColor(fw::Color color) {
    fw::Ref<FTInsertionOffset> start, end;
    selectionOrCaret(*doc, start, end);
    paragraphCommand(QStringLiteral("Paragraph Color"),
                     [&] { doc->changeParagraphBackgroundColor(*start, *end, color); });
}

void FormattedText::setParagraphStyle(std::int64_t styleId) {
    paragraphCommand(QStringLiteral("Paragraph Style"), [this, styleId] { doc->setParagraphStyle(styleId); }, true);
}

void FormattedText::changeTabStop(std::int64_t index, const FTTabStop* stop) {
    // Inserting or moving by a stop that is not there has nothing to do.
    if ((index == -1 || index == -3) && !stop)
        return;
    const QString verb = index == -2   ? QStringLiteral("Clear All")
                         : index == -1 ? QStringLiteral("Insert")
                         : stop        ? QStringLiteral("Change")
                                       : QStringLiteral("Remove");
    paragraphCommand(QStringLiteral("Tab Stop ") + verb, [&] { doc->setParagraphTabStop(index, stop); });
}

bool FormattedText::isValidParagraphMargins(double left, double right, double first) const {
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(first))
        return false;
    const double pageLeft = doc->getLeftMargin();
    const double edge = doc->getPageWidth() - doc->getRightMargin() - right;
    return !(pageLeft + left >= edge || pageLeft + left + first >= edge || pageLeft + left + first < 0);
}

bool FormattedText::isValidParagraphSpaces(double before, double after) const {
    const double page = doc->docMargins.pageHeight;
    const auto fits = [&](double v) { return std::isfinite(v) && std::fabs(v) <= page; };
    return fits(before) && fits(after);
}

void FormattedText::changeParagraphMargins(const fw::Ref<FTParagraph>& paragraph, double first, double left,
                                           double right, double before, double after) {
    // Only a paragraph of this document has a place the undo step can name.
    const auto index = paragraph ? paragraph->getAbsoluteIndex() : -1;
    if (!paragraph || doc->getParagraph(index).get() != paragraph.get())
        return;
    changeParagraphMargins(index, index, first, left, right, before, after);
}

void FormattedText::changeParagraphMargins(std::int64_t firstIndex, std::int64_t lastIndex, double first,
                                           double left, double right, double before, double after) {
    if (ReadOnly || !isValidParagraphMargins(left, right, first) || !isValidParagraphSpaces(before, after))
        return;
    // The paragraphs from the first index that exist; none, no step.
    const auto last = std::min(lastIndex, doc->getParagraphCount() - 1);
    if (firstIndex < 0 || firstIndex > last)
        return;
    const FTInsertionOffset start(doc, firstIndex, 0, true);
    const FTInsertionOffset end(doc, last, doc->getParagraph(last)->getLength(), false);
    recordParagraphChange(QStringLiteral("Paragraph Margins"), start, end, [&] {
        for (auto i = firstIndex; i <= last; ++i) {
            const auto p = doc->getParagraph(i);
            p->setFirstIndent(first);
            p->setLeftMargin(left);
            p->setRightMargin(right);
            p->setBeforeSpace(before);
            p->setAfterSpace(after);
        }
    });
    updateDisplay(true, true);
}

void FormattedText::setMargins(double left, double right, double top, double bottom) {
    if (doc->getLeftMargin() == left && doc->getRightMargin() == right && doc->getTopMargin() == top
        && doc->getBottomMargin() == bottom)
        return;
    auto& history = commandUndo();
    history.saveOriginalMargins(QStringLiteral("Margins"));
    // All four at once, so that the old margins never bend a set that fits
    // the page; every paragraph is then composed again.
    doc->setMargins(left, right, top, bottom);
    history.saveNewMargins();
    doc->markAllParagraphsDirty();
    callTextChanged();
    updateDisplay(true, true);
}

void FormattedText::setPageSize(double width, double height) {
    if (doc->getPageWidth() == width && doc->getPageHeight() == height)
        return;
    auto& history = commandUndo();
    history.saveOriginalPage(QStringLiteral("Page Size"));
    doc->setPageSize(width, height);
    history.saveNewPage();
    callTextChanged();
    updateFull();
}

void FormattedText::changeDefaultTabStop(double interval) {
    // No step for what is no number: the interval in force stays.
    if (!std::isfinite(interval))
        return;
    auto& history = commandUndo();
    history.saveOriginalTabStop(QStringLiteral("Default TabStop"));
    setDefaultTabStop(interval);
    history.saveNewTabStop();
    doc->markAllParagraphsDirty();
    callTextChanged();
    updateDisplay(true, true);
}

void FormattedText::changeMarginGuides(bool show) {
    ShowMarginGuides = show;
    updateDisplay(true, true);
}

} // namespace tv
