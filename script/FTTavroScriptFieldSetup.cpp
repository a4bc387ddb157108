// The script code field's set-up, its content operations, its font, the
// line-number gutter and the error line.
#include <cmath>

#include <QPointer>
#include <QScopedValueRollback>

#include "framework/core/Graphics.h"
#include "framework/core/Fonts.h"
#include "framework/core/Text.h"
#include "framework/gui/Clipboard.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTLine.h"
#include "richtext/FTPage.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/ui/FTCConverterWindow.h"
#include "script/FTTavroScriptField.h"
#include "script/ScriptU.h"
#include "text/ScriptCode.h"
#include "util/Settings.h"

namespace tv {

FTTavroScriptField::FTTavroScriptField(QWidget* parent, const QString& name, int index)
    : FormattedText(parent, name, index), scratchPicture_(1, 1, QImage::Format_ARGB32_Premultiplied) {
    // The layout's font is the application's sans-serif font, which is installed.
    setDefaultFont(AppSettings().Font);
    // The size is set before the field opens; callDefaultParagraphStyle and setupScratchGraphic
    // both read it when they run.
    setDefaultFontSize(12);
    PasteAction.bind([this] { return pasteAsPlainText(); });
}

// Event_Close normally resets the timer, so the test covers a field already closed or never
// opened. A colouring that callDrawLine queued is cancelled with the field.
FTTavroScriptField::~FTTavroScriptField() {
    colourDrawn_.cancel();
    if (indentTimer_)
        indentTimer_->setMode(fw::Timer::Mode::Off);
}

void FTTavroScriptField::Event_Opened() {
    HScrollbarAutoHide = true;
    {
        // Updates stay held to the end of this block, so the settings, ScriptOpen and the gutter
        // margin show together.
        const UpdatesInhibited hold(*this);
        indentTimer_ = std::make_unique<FTTavroScriptIndentTimer>(*this);
        AllowBackgroundUpdates = AllowPictures = ShowMarginGuides = ShowPilcrows = false;
        scratchGraphic_ = std::make_unique<fw::Graphics>(&scratchPicture_);
        // The scratch graphic needs its font before showLineNumbers, which measures the gutter's
        // width with it.
        setupScratchGraphic();
        ScriptOpen();
        // The flag is passed its own value, so without force the call would return at once and
        // leave width and margin unset.
        showLineNumbers(ShowLineNumbers, true);
    }
    // One and a half indents, cut to a whole number: an Indent of 18 gives 27, one of 15 gives 22.
    // levelMargin adds it to each level's margin.
    hangindent = std::int64_t(std::trunc(1.5 * Indent));
    FormattedText::Event_Opened();
    updateFull();
}

void FTTavroScriptField::Event_Close() {
    // The timer goes first, so that no walk can fire into a field whose caches and script state
    // are being taken down.
    if (indentTimer_) {
        indentTimer_->setMode(fw::Timer::Mode::Off);
        indentTimer_.reset();
    }
    cache_.clear();
    plain_.clear();
    ScriptClose();
    FormattedText::Event_Close();
}

// The first indent is the negative of the left margin, so the two cancel on a paragraph's first
// line and only wrapped lines hang: with hangindent 27, -27 and 27. The margin equals
// levelMargin(0), so an unindented line needs no change.
fw::Ref<FTParagraphStyle> FTTavroScriptField::callDefaultParagraphStyle() {
    auto style = fw::Ref<FTParagraphStyle>::make(link());
    style->setFontName(DefaultFont());
    style->setFontSize(DefaultFontSize());
    style->setFirstIndent(-double(hangindent));
    style->setLeftMargin(double(hangindent));
    return style;
}

// --- content ------------------------------------------------------------------------------

void FTTavroScriptField::setText(const QString& text) { setTextTrimmed(text, {}); }

// The optional callback runs once the new text is in, while updates are still held and before the
// lines get their indentation. Tabs are removed wherever they stand, since margins alone carry the
// indentation.
void FTTavroScriptField::setTextTrimmed(QString text, const std::function<void()>& filled) {
    plain_.clear();
    {
        const UpdatesInhibited hold(*this);
        QString plain = trimAllLines(std::move(text));
        plain.remove(QLatin1Char('\t'));
        takeText(std::move(plain));
        if (filled)
            filled();
    }
    indentAllLines();
    updateFull();
}

void FTTavroScriptField::setTextColouredAsShown(QString text, const std::function<void()>& filled) {
    // The changed threshold lasts for this one call; the rollback restores the old value even if
    // the callback throws.
    const QScopedValueRollback<std::int64_t> later(colourFrom_, kColouredAtOnce);
    setTextTrimmed(std::move(text), filled);
}

void FTTavroScriptField::insertText(const QString& text, bool trim) {
    {
        const UpdatesInhibited hold(*this);
        FormattedText::insertText(trim ? trimAllLines(text) : text);
        refreshDirtyParagraphs(false);
        // The walk takes every line, not just the inserted ones, because a block opened or closed
        // in the insert shifts the levels below it. It also records the content stamp, so the
        // timer does not repeat it without a further change.
        indentAllLines();
    }
    updateDisplay(true, true);
}

void FTTavroScriptField::setRTF(const QString& rtf) { setText(FTUtilities::convertRTFToText(rtf)); }

void FTTavroScriptField::setXML(const QString& xml) { setText(FTUtilities::convertXMLToText(xml)); }

void FTTavroScriptField::insertRTF(const QString& rtf) { insertText(FTUtilities::convertRTFToText(rtf), true); }

void FTTavroScriptField::insertXML(const QString& xml) { insertText(FTUtilities::convertXMLToText(xml), true); }

// The document XML is preferred to RTF when the clipboard holds both. With neither, it returns
// false before the selection is touched, so the document is unchanged.
bool FTTavroScriptField::pasteAsPlainText() {
    const auto d = getDoc();
    if (!d)
        return false;
    QString text;
    if (fw::Clipboard::rawDataAvailable(FormattedText::kDocumentXml))
        text = FTUtilities::convertXMLToText(documentXmlFromClipboard(fw::Clipboard::rawData(FormattedText::kDocumentXml)));
    else if (fw::Clipboard::rawDataAvailable(FormattedText::kRtf))
        text = FTUtilities::convertRTFToText(QString::fromLatin1(fw::Clipboard::rawData(FormattedText::kRtf)));
    else
        return false;
    // The paste's own undo step holds the change: the text goes in here
    // without one, updates held until the step is recorded.
    if (d->isSelected())
        d->deleteSelected();
    FormattedText::insertText(trimAllLines(text));
    refreshDirtyParagraphs(false);
    indentAllLines();
    return true;
}

// --- font ---------------------------------------------------------------------------------

void FTTavroScriptField::rebuildInDefaultFont(const std::function<void()>& change) {
    const auto d = getDoc();
    // Without a document there is nothing to rebuild, and only the defaults change.
    if (!d) {
        change();
        return;
    }
    fw::Ref<FTInsertionOffset> start, end, caret;
    if (d->isSelected())
        d->getSelectionRange(start, end);
    else
        caret = d->getInsertionOffset();
    change();
    // The style is built after the change, since it reads the default font and size that the
    // change has just set.
    d->setDefaultParagraphStyle(callDefaultParagraphStyle());
    setupScratchGraphic();
    // The text goes out and back in as a plain string, so no font set on a run of the old text
    // survives.
    const QString text = d->getText();
    d->deleteAll();
    d->setText(text);
    composeDirtyParagraphs();
    if (caret)
        setInsertionPoint(caret.get(), true);
    else if (start && end)
        selectSegment(start.get(), end.get());
    updateDisplay(true, true);
}

QString FTTavroScriptField::scriptFontName(const QString& name) {
    const QString trimmed = name.trimmed();
    // The platform's names for its default stand for the installed sans-serif font.
    if (trimmed.isEmpty() || fw::sameText(trimmed, QStringLiteral("System"))
        || fw::sameText(trimmed, QStringLiteral("SmallSystem")))
        return fw::fontFamily(QString());
    return trimmed;
}

void FTTavroScriptField::changeFontAll(const QString& name) {
    rebuildInDefaultFont([&] { setDefaultFont(scriptFontName(name)); });
}

void FTTavroScriptField::changeFontSizeAll(std::int64_t size) {
    rebuildInDefaultFont([&] { setDefaultFontSize(size); });
}

// Before the field opens there is no scratch graphic and this does nothing; Event_Opened calls it
// again once it has made one.
void FTTavroScriptField::setupScratchGraphic() {
    if (!scratchGraphic_)
        return;
    scratchGraphic_->setTextFont(DefaultFont());
    scratchGraphic_->setTextSize(double(DefaultFontSize()));
}

// --- gutter -------------------------------------------------------------------------------

void FTTavroScriptField::showLineNumbers(bool show, bool force) {
    if (!force && show == ShowLineNumbers)
        return;
    ShowLineNumbers = show;
    // Room for six digits plus 10 points, cut to a whole number: a text width of 43.3 gives 53.
    // Hidden numbers, or no graphic to measure with, give 0.
    lineNumberWidth_ = show && scratchGraphic_
                           ? std::int64_t(std::trunc(scratchGraphic_->textWidth(QStringLiteral("888888")) + 10))
                           : 0;
    double own = 0;
    if (isPageViewMode() || isNormalViewMode())
        own = LeftMargin;
    else if (isEditViewMode() || isSingleViewMode())
        own = EditViewMargin;
    // The width is in points and the margin in inches: 54 points add 0.75 to the view's own
    // margin. callPostPageDraw multiplies by 72 to get back to points.
    if (const auto d = getDoc())
        d->setLeftMargin(double(lineNumberWidth_) / 72 + own);
    updateDisplay(false, true);
}

double FTTavroScriptField::gutterScale(bool printing, double scale) const {
    // The lines are drawn at the display's scale on screen (the zoom with
    // it) and at the printing scale on paper; numbers and gutter follow.
    return printing ? scale : getDisplayScale();
}

void FTTavroScriptField::callDrawLine(FTParagraphProxy& proxy, FTLine& line, fw::Graphics& g, bool drawBeforeSpace,
                                      std::int64_t firstIndent, std::int64_t page, double x, double y,
                                      std::int64_t leftX, std::int64_t rightX, std::int64_t alignment, bool printing,
                                      double scale) {
    // A line of an opened script drawn on screen before it was coloured is
    // coloured once this drawing is over (a print colours every line of its copy).
    if (const auto paragraph = proxy.getParent(); !plain_.empty() && !printing && colorscript && paragraph &&
                                                  !paragraph->isDirty() && !isColoured(*paragraph)) {
        drawnPlain_.push_back(paragraph->getAbsoluteIndex());
        // One queued call serves all the lines noted until it runs, so a full redraw does not
        // queue one per line.
        if (!colourDrawn_.isPending())
            colourDrawn_ = fw::callLater(0, [field = QPointer<FTTavroScriptField>(this)] {
                if (field)
                    field->colourDrawnLines();
            });
    }
    if (ShowLineNumbers) {
        LineNumber record;
        const auto paragraph = proxy.getParent();
        record.number = (paragraph ? paragraph->getAbsoluteIndex() : 0) + 1;
        const auto kind = line.getLineType();
        // Only a paragraph's first line shows its number; callPostPageDraw draws a dot beside the
        // wrapped ones.
        record.startsParagraph = kind == FTLine::Line_Type::First || kind == FTLine::Line_Type::Only;
        const double a = line.getAscent(1);
        // The ascent is taken at scale 1 and scaled here: 12.4 at scale 1.5 with y at 100 gives
        // 118.
        record.baseline = std::int64_t(std::trunc(a * gutterScale(printing, scale) + y));
        lineNumberCache_.push_back(record);
    }
    FormattedText::callDrawLine(proxy, line, g, drawBeforeSpace, firstIndent, page, x, y, leftX, rightX, alignment,
                                printing, scale);
    ScriptDrawLine(proxy, line, g, printing, scale);
}

void FTTavroScriptField::callPostPageDraw(fw::Graphics& g, FTPage& page, bool printing, double scale) {
    lastGutter_ = GutterBox();
    lastLabels_.clear();
    // A page without a recorded line has no gutter.
    if (ShowLineNumbers && !lineNumberCache_.empty()) {
        const double s = gutterScale(printing, scale);
        // The gap between numbers and code is the screen's 5 points: on
        // paper, drawn in the printer's dots, it grows with the page.
        const double pad = printing ? 5 * s : 5;
        const auto d = drawnDocument();
        const double L = d ? d->getLeftMargin() : 0;
        const double T = d ? d->getTopMargin() : 0;
        GutterBox box;
        // The margin less the number width leaves the view's own margin: 1 inch and 54 points at
        // scale 1 give 72 - 54 - 5 = 13.
        box.x = (L * 72 - double(lineNumberWidth_)) * s - pad;
        box.y = T * 72 * s - pad;
        box.w = double(lineNumberWidth_) * s;
        // This relies on the records running from the top line to the bottom one. Baselines 20 and
        // 200, a text height of 15 and a pad of 5 give 205.
        box.h = double(lineNumberCache_.back().baseline - lineNumberCache_.front().baseline)
              + (scratchGraphic_ ? scratchGraphic_->textHeight() : 0) + 2 * pad;
        box.drawn = true;
        g.setForeColor(LineNumberBackground.toQColor());
        g.fillRect(box.x, box.y, box.w, box.h);
        g.setForeColor(LineSeparator.toQColor());
        g.drawLine(box.x + box.w, box.y, box.x + box.w, box.y + box.h - 1);
        g.setForeColor(LineNumberColor.toQColor());
        g.setBold(false);
        g.setItalic(false);
        // Labels are right-aligned to this edge: a box 54 wide with a pad of 5 gives 49, so a
        // label 14 wide starts at 35.
        const double r = std::trunc(box.w - pad);
        for (const LineNumber& n : lineNumberCache_) {
            const QString label = n.startsParagraph ? QString::number(n.number) : QStringLiteral(".");
            // Slot 0 serves the dots and also the numbers that divide evenly by the array's size.
            const fw::Graphics::ShapedTextsLent shaped(
                g, labelShapes_[n.startsParagraph ? std::size_t(n.number) % labelShapes_.size() : 0]);
            g.drawText(label, box.x + std::trunc(r - g.textWidth(label)), double(n.baseline));
            lastLabels_ << label;
        }
        lastGutter_ = box;
    }
    // The records must go after each page, or the next page's box would stretch from this page's
    // first line.
    lineNumberCache_.clear();
    FormattedText::callPostPageDraw(g, page, printing, scale);
    ScriptPostPageDraw(g, page, printing, scale);
}

// --- error line ---------------------------------------------------------------------------

void FTTavroScriptField::showErrorLine(std::int64_t index) {
    const auto d = getDoc();
    if (!d)
        return;
    // At most one paragraph carries the error colour through this method, so the search ends at
    // the first. An index outside the script, such as -1, just clears the old mark.
    for (std::int64_t i = 0; i < d->getParagraphCount(); ++i) {
        const auto p = d->getParagraph(i);
        if (p && p->getBackgroundColor() == Error) {
            p->setBackgroundColor();
            p->makeDirty();
            break;
        }
    }
    if (index >= 0 && index < d->getParagraphCount()) {
        const auto p = d->getParagraph(index);
        p->setBackgroundColor(Error);
        p->makeDirty();
    }
    updateDisplay(true, true);
}

QString FTTavroScriptField::lookupErrorCode(std::int64_t number) {
    const QString text = ScriptU::CompileErrorText(number);
    return text.isEmpty() ? QStringLiteral("Unknown error code.") : text;
}

} // namespace tv
