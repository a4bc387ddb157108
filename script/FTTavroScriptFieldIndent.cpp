// The script code field's indentation: a walk over the lines turns their
// indent types into levels, and a level becomes the paragraph's left
// margin; keys re-examine the caret's line, and a timer walks again every
// two seconds for the edits that pass no key (pastes, drops, undo), when
// the text changed since the last walk.
#include <cstdlib>

#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "script/FTTavroScriptField.h"
#include "text/ScriptCode.h"
#include "util/WorkProgress.h"

namespace tv {

std::int64_t FTTavroScriptField::currentLineLevel(const Tag& tag) {
    return ScriptCode::currentLineLevel(tag.level, tag.type);
}

std::int64_t FTTavroScriptField::nextLineLevel(const Tag& tag) { return ScriptCode::nextLineLevel(tag.level, tag.type); }

QString FTTavroScriptField::lineText(const FTParagraph& paragraph) {
    QString text;
    paragraph.appendText(text, false);
    return text;
}

double FTTavroScriptField::levelMargin(std::int64_t level) const {
    return double(level) * Indent + double(hangindent);
}

void FTTavroScriptField::setLineLevel(Tag& tag, FTParagraph& paragraph, std::int64_t& level) {
    tag.level = ScriptCode::placeLine(tag.type, level);
    setTag(paragraph, tag);
    const double margin = levelMargin(tag.level);
    if (paragraph.getLeftMargin() != margin)
        paragraph.setLeftMargin(margin);
}

void FTTavroScriptField::indentLines(std::int64_t first, std::int64_t last, std::int64_t level) {
    const auto d = getDoc();
    if (!d)
        return;
    for (std::int64_t i = first; i <= last; ++i) {
        // A long script's first walk is part of its open.
        WorkProgress::report(WorkProgress::Stage::Reading, i - first, last - first + 1);
        const auto p = d->getParagraph(i);
        if (!p)
            break;
        Tag tag = tagOf(*p);
        if (tag.type == -1) {
            tag.type = ScriptCode::findIndentType(lineText(*p));
            tag.level = level;
        }
        setLineLevel(tag, *p, level);
    }
}

void FTTavroScriptField::indentAllLines() {
    const auto d = getDoc();
    if (!d)
        return;
    ++indentWalks_;
    indentLines(0, d->getParagraphCount() - 1, 0);
    // The margins the walk set count as part of what it saw.
    walkedStamp_ = d->contentStamp();
    walkedDoc_ = d;
}

void FTTavroScriptField::indentChangedLines() {
    const auto d = getDoc();
    if (!d || (walkedDoc_.lock() == d && walkedStamp_ == d->contentStamp()))
        return;
    indentAllLines();
}

std::int64_t FTTavroScriptField::findIndentStart(std::int64_t index) {
    const auto d = getDoc();
    for (std::int64_t i = index - 1; d && i >= 0; --i)
        if (const auto p = d->getParagraph(i); p && tagOf(*p).level == 0)
            return i;
    return 0;
}

bool FTTavroScriptField::callKeyDown(const QString& key) {
    const auto d = getDoc();
    if (!d)
        return FormattedText::callKeyDown(key);
    ++keysHandled_;
    const std::int64_t before = d->getInsertionOffset()->paragraph;
    const bool newLine = !key.isEmpty() && (key[0] == QChar(13) || key[0] == QChar(3));
    // Return lays out the line it ends at once, ahead of the next update
    // that would have coloured it ("Loop" typed and Return left plain).
    if (newLine)
        colourBeforeLayout();
    const bool handled = FormattedText::callKeyDown(key);
    afterKey(before, newLine);
    return handled;
}

// Typed text and the editing commands (backspace, delete) reach the control
// past callKeyDown; their line is looked at again all the same.
void FTTavroScriptField::Event_InsertText(const QString& text, std::optional<fw::TextRange> range) {
    const auto d = getDoc();
    const std::int64_t before = d ? d->getInsertionOffset()->paragraph : -1;
    const int keys = keysHandled_;
    FormattedText::Event_InsertText(text, range);
    if (d && keys == keysHandled_)
        afterKey(before, false);
}

bool FTTavroScriptField::Event_DoCommand(const QString& command) {
    const auto d = getDoc();
    const std::int64_t before = d ? d->getInsertionOffset()->paragraph : -1;
    const int keys = keysHandled_;
    const bool handled = FormattedText::Event_DoCommand(command);
    if (d && keys == keysHandled_)
        afterKey(before, false);
    return handled;
}

void FTTavroScriptField::afterKey(std::int64_t before, bool newLine) {
    const auto d = getDoc();
    if (!d)
        return;
    if (!newLine) {
        const auto p = d->getParagraph(before);
        if (!p)
            return;
        Tag tag = tagOf(*p);
        tag.type = ScriptCode::findIndentType(p->getText(false));
        const std::int64_t lvl = std::max<std::int64_t>(currentLineLevel(tag), 0);
        const auto previous = d->getParagraph(before - 1);
        const std::int64_t prev = previous ? tagOf(*previous).level : 0;
        if (std::llabs(prev - lvl) <= 1) {
            tag.level = lvl;
            setTag(*p, tag);
            if (p->getLeftMargin() != levelMargin(lvl)) {
                p->setLeftMargin(levelMargin(lvl));
                indentAllLines();
            }
        } else {
            setTag(*p, tag);
        }
        return;
    }
    const std::int64_t now = d->getInsertionOffset()->paragraph;
    const auto p = d->getParagraph(now);
    if (!p)
        return;
    p->setBackgroundColor();
    if (now == 0)
        return;
    const auto previous = d->getParagraph(now - 1);
    Tag above = tagOf(*previous);
    above.type = ScriptCode::findIndentType(previous->getText(false));
    setTag(*previous, above);
    Tag tag = tagOf(*p);
    tag.type = ScriptCode::findIndentType(p->getText(false));
    tag.level = nextLineLevel(above);
    setTag(*p, tag);
    if (p->getLeftMargin() != levelMargin(tag.level)) {
        p->setLeftMargin(levelMargin(tag.level));
        indentAllLines();
    }
}

QString FTTavroScriptField::trimAllLines(QString text) { return ScriptCode::trimAllLines(std::move(text)); }

} // namespace tv
