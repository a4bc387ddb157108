// The script code field's colouring: each dirty line rebuilt as coloured
// runs just before it is laid out again, its indent type worked out with it.
// A coloured line holds a run per token, each run some 800 bytes: an opened
// long script keeps the one run a line it was read in until the line is
// drawn, and is then coloured line by line as it is seen.
//
// The field's print: a copy of the document is coloured, laid out for the
// printer and drawn through a control without a window that answers as the
// field does, the field drawing its gutter and page decoration on the
// copy's pages. The document on screen is not touched: laying it out again
// after the print would be work of the size of the script's open, left to
// its next update when the print was stopped.
#include <algorithm>

#include <QScopeGuard>
#include <QScopedValueRollback>

#include "framework/core/Fonts.h"
#include "framework/core/Graphics.h"
#include "framework/core/Timer.h"
#include "richtext/FTDocument.h"
#include "richtext/FTPage.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTUtilities.h"
#include "richtext/HeadlessTextControl.h"
#include "richtext/items/FTStyleRun.h"
#include "script/FTTavroScriptField.h"
#include "text/ScriptCode.h"
#include "util/WorkProgress.h"

namespace tv {

// --- the paragraph tag --------------------------------------------------------------------

// A tag is one whole number in the paragraph's tag slot: the level and
// the type, each moved up by one so that -1 fits.
FTTavroScriptField::Tag FTTavroScriptField::tagOf(const FTParagraph& paragraph) {
    Tag tag;
    if (paragraph.tag.typeCode() != int(fw::Variant::Type::Int64))
        return tag;
    const std::int64_t v = paragraph.tag.toInt64();
    tag.level = (v >> 8) - 1;
    tag.type = (v & 0xFF) - 1;
    return tag;
}

void FTTavroScriptField::setTag(FTParagraph& paragraph, const Tag& tag) {
    paragraph.tag = fw::Variant::fromInt64(((tag.level + 1) << 8) | ((tag.type + 1) & 0xFF));
}

std::optional<FTTavroScriptField::Tag> FTTavroScriptField::getTag(std::int64_t index) {
    const auto d = getDoc();
    const auto p = d ? d->getParagraph(index) : fw::Ref<FTParagraph>();
    if (!p)
        return std::nullopt;
    const Tag tag = tagOf(*p);
    if (p->tag.isNil())
        setTag(*p, tag);
    return tag;
}

// --- runs ---------------------------------------------------------------------------------

fw::Ref<FTStyleRun> FTTavroScriptField::createStyleRun(const QString& text, fw::Color color) {
    if (cache_.empty())
        return newStyleRun(link(), text, color);
    fw::Ref<FTStyleRun> run = cache_.back();
    cache_.pop_back();
    run->setText(text);
    // An undo step may still hold the run's old self by its id.
    run->setid(FTUtilities::getNewID());
    run->textColor = color;
    return run;
}

fw::Ref<FTStyleRun> FTTavroScriptField::newStyleRun(const fw::Ref<FormattedTextInterface>& control,
                                                    const QString& text, fw::Color color) const {
    auto run = fw::Ref<FTStyleRun>::make(control, text, true);
    run->setFont(DefaultFont());
    run->setFontSize(DefaultFontSize());
    run->textColor = color;
    return run;
}

void FTTavroScriptField::colorCodeLine(std::int64_t index) {
    const auto d = getDoc();
    const auto p = d ? d->getParagraph(index) : fw::Ref<FTParagraph>();
    if (!p)
        return;
    if (!plain_.empty())
        plain_.erase(p->getId());
    const QString text = p->getText(false);
    for (std::int64_t i = 0; i < p->getItemCount(); ++i)
        if (auto run = kindRef<FTStyleRun>(p->getItem(i)))
            cache_.push_back(run);
    // Only the runs go: the lines stay until the paragraph is composed
    // again, so that composing sees whether its line count or height
    // changed. A line typed into keeps both, and only its own pages are
    // laid out again instead of every page after it.
    p->clearItems(-1);
    fillColoured(*p, text, [this](const QString& t, fw::Color c) { return createStyleRun(t, c); });
}

void FTTavroScriptField::fillColoured(FTParagraph& p, const QString& text, const RunMaker& make) {
    p.addObjectFast(make(QString(), Source));
    std::int64_t made = 0;
    for (const ScriptCode::Run& r : ScriptCode::colorRuns(text)) {
        // A line of many words (a script of one long line) is long work of
        // its own while a file opens.
        if (++made % (WorkProgress::kEvery * WorkProgress::kEvery) == 0)
            WorkProgress::reportWorking(WorkProgress::Stage::Reading);
        fw::Color color = Source;
        switch (r.cls) {
        case ScriptCode::TokenClass::Keyword:
            color = Keywords;
            break;
        case ScriptCode::TokenClass::String:
            color = Strings;
            break;
        case ScriptCode::TokenClass::Comment:
            color = Comments;
            break;
        case ScriptCode::TokenClass::Integer:
            color = Integers;
            break;
        case ScriptCode::TokenClass::Floating:
            color = Floating;
            break;
        case ScriptCode::TokenClass::Source:
            break;
        }
        p.addObjectFast(make(r.text, color));
    }
    p.makeDirty();
}

void FTTavroScriptField::composeDirtyParagraphs() { refreshDirtyParagraphs(colorscript); }

void FTTavroScriptField::refreshDirtyParagraphs(bool colour) {
    const auto d = getDoc();
    // Reports let the long-open box answer events, and a focus change among
    // them updates the field: that update must not colour the same lines
    // again inside this walk (each nesting made every line's runs anew).
    if (!d || refreshing_ || !d->hasDirtyParagraphs())
        return;
    const QScopedValueRollback<bool> once(refreshing_, true);
    // Walked key by key, not from a copy of them all: a long script's open
    // has one a line. A line marked while the walk goes (the reports let
    // events through) is taken in its turn, as the next walk would.
    const auto count = std::int64_t(d->dirtyIndexCount());
    std::int64_t step = 0;
    for (auto at = d->firstDirtyIndexFrom(0); at; at = d->firstDirtyIndexFrom(*at + 1), ++step) {
        // Colouring a script's lines is its open's reading.
        WorkProgress::report(WorkProgress::Stage::Reading, std::min(step, count), count);
        const std::int64_t index = *at;
        const auto p = d->getParagraph(index);
        if (!p)
            continue;
        if (colour && index < colourFrom_)
            colorCodeLine(index);
        else if (colour && p->getLength() > 0)
            plain_.insert(p->getId());
        Tag tag = tagOf(*p);
        tag.type = ScriptCode::findIndentType(lineText(*p));
        setTag(*p, tag);
    }
}

bool FTTavroScriptField::isColoured(const FTParagraph& paragraph) const {
    return plain_.empty() || !plain_.contains(paragraph.getId());
}

void FTTavroScriptField::colourEveryLine() {
    const auto d = getDoc();
    if (!d || !colorscript || plain_.empty())
        return;
    bool any = false;
    for (std::int64_t i = 0; i < d->getParagraphCount(); ++i)
        if (const auto p = d->getParagraph(i); p && !isColoured(*p)) {
            p->makeDirty();
            any = true;
        }
    if (any)
        updateDisplay(true, true);
}

void FTTavroScriptField::colourDrawnLines() {
    const auto d = getDoc();
    std::vector<std::int64_t> lines;
    lines.swap(drawnPlain_);
    // With a selection the update colours nothing (colourBeforeLayout): the
    // lines wait for a draw after it has gone.
    if (!d || !colorscript || d->isSelected())
        return;
    bool any = false;
    for (const std::int64_t i : lines)
        if (const auto p = d->getParagraph(i); p && !p->isDirty() && !isColoured(*p)) {
            // Made dirty, the update colours it before laying it out again.
            p->makeDirty();
            any = true;
        }
    if (any)
        updateDisplay(true, true);
}

void FTTavroScriptField::colourBeforeLayout() {
    if (!isInitialized())
        return;
    const auto d = getDoc();
    if (d && !d->isSelected())
        composeDirtyParagraphs();
}

void FTTavroScriptField::updateDisplay(bool compose, bool draw) {
    // An update reached from inside the colouring walk (the box's events)
    // waits for the walk's own update, which follows it: laid out now, the
    // lines not yet coloured would be laid out twice.
    if (refreshing_)
        return;
    if (compose && !inhibitUpdates())
        colourBeforeLayout();
    FormattedText::updateDisplay(compose, draw);
    // Every change reaches the display through here: one that the walk has
    // not seen yet has the timer walk the script once it has come to rest.
    if (const auto d = getDoc(); indentTimer_ && d && (walkedDoc_.lock() != d || walkedStamp_ != d->contentStamp()))
        indentTimer_->request();
}

int FTTavroScriptField::findIndentType(const QString& line) { return ScriptCode::findIndentType(line); }

bool FTTavroScriptField::IsSingleLineIfThen(const QString& line) { return ScriptCode::IsSingleLineIfThen(line); }

bool FTTavroScriptField::isComment(const QString& token) { return ScriptCode::isComment(token); }

bool FTTavroScriptField::isNumeric(const QString& token, bool& isFloat) {
    return ScriptCode::isNumeric(token, isFloat);
}

// --- printing -----------------------------------------------------------------------------

namespace {

// The printed copy let go a slice at each turn of the events, its pages'
// slices first, then its paragraphs' lines and runs: a long script's copy
// holds millions of them, whose freeing in one piece would hold the window
// for seconds once its print has ended or was stopped.
constexpr std::int64_t kPagesLetGoAtATurn = 100, kParagraphsLetGoAtATurn = 2000;

void letGoInSlices(const fw::Ref<HeadlessTextControl>& control, std::int64_t page, std::int64_t paragraph) {
    const auto doc = control->document;
    if (!doc)
        return;
    const std::int64_t pages = doc->getNumberOfPages(), paragraphs = doc->getParagraphCount();
    if (page < pages) {
        const std::int64_t end = std::min(pages, page + kPagesLetGoAtATurn);
        for (auto i = page; i < end; ++i)
            if (const auto p = doc->getPage(i))
                p->clear();
        fw::callLater(0, [control, end] { letGoInSlices(control, end, 0); });
        return;
    }
    if (paragraph < paragraphs) {
        const std::int64_t end = std::min(paragraphs, paragraph + kParagraphsLetGoAtATurn);
        for (auto i = paragraph; i < end; ++i)
            if (const auto p = doc->getParagraph(i))
                p->clear();
        fw::callLater(0, [control, page, end] { letGoInSlices(control, page, end); });
        return;
    }
    doc->dispose();
    control->document = {};
}

} // namespace

fw::Ref<FTDocument> FTTavroScriptField::drawnDocument() const { return printed_ ? printed_ : getDoc(); }

void FTTavroScriptField::printCopy(fw::Graphics& job, const fw::PrinterGeometry& printer,
                                   const FTUtilities::DisplayMargins& margins) {
    const auto d = getDoc();
    if (!d)
        return;
    const auto control = HeadlessTextControl::like(*link());
    control->mode = FormattedTextInterface::ViewMode::Page;
    control->drawLineHandler = [this](FTParagraphProxy& proxy, FTLine& line, fw::Graphics& g, bool drawBeforeSpace,
                                      std::int64_t firstIndent, std::int64_t page, double x, double y,
                                      std::int64_t leftX, std::int64_t rightX, std::int64_t alignment, bool printing,
                                      double scale) {
        callDrawLine(proxy, line, g, drawBeforeSpace, firstIndent, page, x, y, leftX, rightX, alignment, printing,
                     scale);
    };
    control->prePageDrawHandler = [this](fw::Graphics& g, FTPage& page, bool printing, double scale) {
        callPrePageDraw(g, page, printing, scale);
    };
    control->postPageDrawHandler = [this](fw::Graphics& g, FTPage& page, bool printing, double scale) {
        callPostPageDraw(g, page, printing, scale);
    };
    control->document->dispose();
    control->document = {};
    // Whatever ends the print, the copy goes, in slices.
    const auto release = qScopeGuard([&] {
        control->drawLineHandler = nullptr;
        control->prePageDrawHandler = control->postPageDrawHandler = nullptr;
        try {
            letGoInSlices(control, 0, 0);
        } catch (...) {
            // No turn of the events to come: the copy goes at once.
            if (control->document)
                control->document->dispose();
            control->document = {};
        }
    });
    control->document = d->clone(control);
    const auto copy = control->document;
    copy->setDocumentMargins(d->getDocumentMargins());
    copy->setMonitorPixelsPerInch(d->MonitorPixelsPerInch);
    copy->printOffset = d->printOffset;
    copy->setPageBackgroundColor(d->getPageBackgroundColor());
    copy->setPageSpace(d->getPageSpace());
    copy->defaultParagraphStyle = d->getDefaultParagraphStyle();
    copy->setMargins(margins);
    // The lines not yet shown on screen print coloured: their copies are.
    if (colorscript && !plain_.empty()) {
        const RunMaker make = [&](const QString& text, fw::Color color) {
            return newStyleRun(control, text, color);
        };
        const std::int64_t count = copy->getParagraphCount();
        for (std::int64_t i = 0; i < count; ++i) {
            WorkProgress::report(WorkProgress::Stage::Building, i, count);
            if (const auto p = copy->getParagraph(i); p && !isColoured(*p)) {
                const QString text = p->getText(false);
                p->clearItems(-1);
                fillColoured(*p, text, make);
            }
        }
    }
    const QScopedValueRollback<fw::Ref<FTDocument>> drawing(printed_, copy);
    copy->print(job, printer, -1, -1);
}

} // namespace tv
