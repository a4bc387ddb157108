// The script code field's colouring: each dirty line rebuilt as coloured
// runs just before it is laid out again, its indent type worked out with it.
// A coloured line holds a run per token, each run some 800 bytes: an opened
// long script keeps the one run a line it was read in until the line is
// drawn, and is then coloured line by line as it is seen.
#include <algorithm>

#include <QScopedValueRollback>

#include "framework/core/Fonts.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTUtilities.h"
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
    fw::Ref<FTStyleRun> run;
    if (cache_.empty()) {
        run = fw::Ref<FTStyleRun>::make(link(), text, true);
        run->setFont(DefaultFont());
        run->setFontSize(DefaultFontSize());
    } else {
        run = cache_.back();
        cache_.pop_back();
        run->setText(text);
        // An undo step may still hold the run's old self by its id.
        run->setid(FTUtilities::getNewID());
    }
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
    p->addObjectFast(createStyleRun(QString(), Source));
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
        p->addObjectFast(createStyleRun(r.text, color));
    }
    p->makeDirty();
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

} // namespace tv
