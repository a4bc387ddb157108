// The range formatting commands: each cuts the range at paragraph ends and
// hands every piece to the paragraph operation of its kind, the whole form
// for a paragraph the range covers whole and the ranged form (1-based first
// and last character) for the rest; then the selection is selected again.
// Every command goes through one walk, applyToRange.
#include "framework/core/Exceptions.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"

namespace tv {

// Turns two insertion offsets, which count the characters before them, into calls on the
// paragraphs between them. The character commands differ only in the two callbacks they build with
// TV_RANGE; the style helpers near the end go through changeStyle, and the paragraph background
// commands loop over paragraph indexes on their own. The start must not lie after the end, because
// the walk runs backwards from the end paragraph and stops on meeting the start one. Callbacks
// must not add or remove paragraphs, since the walk holds an index and a reference into
// paragraphs_.
void FTDocument::applyToRange(const FTInsertionOffset* start, const FTInsertionOffset* end,
                              const std::function<void(FTParagraph&)>& whole,
                              const std::function<void(FTParagraph&, std::int64_t, std::int64_t)>& ranged,
                              bool selectAgain) {
    // TV_RANGE passes addresses of references, so this check matters only to callers that use
    // applyToRange directly.
    if (!start || !end)
        throw fw::NilObjectException(QStringLiteral("A formatting range needs both ends"));
    const auto first = getParagraph(start->paragraph);
    const auto last = getParagraph(end->paragraph);
    // An end that names no paragraph makes the command do nothing: no paragraph is touched and the
    // selection is not selected again.
    if (!first || !last)
        return;
    first->updatePositions(false);
    // Paragraphs are matched by id, here and as the stop test of the walk below.
    if (first->getId() == last->getId()) {
        // The offset before a character becomes that character's 1-based number: offsets 2 and 5
        // give characters 3 to 5. Equal offsets give a first above the last, such as 4 and 3, so
        // the ranged form has to accept an empty range. A range inside one paragraph takes this
        // form even when it covers all the text.
        ranged(*first, start->offset + 1, end->offset);
    } else {
        // Only the paragraphs strictly between the ends are handled here: with the first at index
        // 3 and the last at 6, it formats 5 and 4 and stops at 3. Neighbouring paragraphs stop it
        // at once.
        for (auto i = last->getAbsoluteIndex() - 1; i >= 0; --i) {
            const auto& p = paragraphs_[size_t(i)];
            if (p->getId() == first->getId())
                break;
            whole(*p);
        }
        // With offset 3 in a paragraph of length 10, characters 4 to 10 are formatted; offset 0
        // leaves nothing out, so the whole form serves.
        if (start->offset == 0)
            whole(*first);
        else
            ranged(*first, start->offset + 1, first->getLength());
        // Comes before the length is read for the comparison below, as the same call on the first
        // paragraph comes before its length is used.
        last->updatePositions(false);
        // An end offset equal to the length counts as full cover, so an empty last paragraph, with
        // 0 against 0, gets the whole form.
        if (end->offset < last->getLength())
            ranged(*last, 0, end->offset);
        else
            whole(*last);
    }
    if (selectAgain)
        reselect();
}

// The call texts are pasted into lambdas, so they can use a and b for the character bounds, and
// the command must have parameters named start and end. A command parameter named a, b or p would
// be hidden by the lambda's own. The selectAgain argument is left to its default.
#define TV_RANGE(call_whole, call_ranged)                                                                            \
    applyToRange(                                                                                                    \
        &start, &end, [&](FTParagraph& p) { p.call_whole; },                                                        \
        [&](FTParagraph& p, std::int64_t a, std::int64_t b) { p.call_ranged; })

void FTDocument::changeBackgroundColor(const FTInsertionOffset& start, const FTInsertionOffset& end) {
    TV_RANGE(changeBackgroundColor(), changeBackgroundColor(a, b));
}

void FTDocument::changeBackgroundColor(const FTInsertionOffset& start, const FTInsertionOffset& end, fw::Color c) {
    TV_RANGE(changeBackgroundColor(c), changeBackgroundColor(a, b, c));
}

// The value comes first here but after the bounds in the paragraph call. All three are 64-bit
// integers there, so a swapped order would still compile.
void FTDocument::changeCharacterSpacing(std::int64_t spacing, const FTInsertionOffset& start,
                                        const FTInsertionOffset& end) {
    TV_RANGE(changeCharacterSpacing(spacing), changeCharacterSpacing(a, b, spacing));
}

void FTDocument::changeCharacterStyle(const FTInsertionOffset& start, const FTInsertionOffset& end, std::int64_t id) {
    TV_RANGE(changeCharacterStyle(id), changeCharacterStyle(a, b, id));
}

void FTDocument::changeFont(const QString& name, const FTInsertionOffset& start, const FTInsertionOffset& end) {
    TV_RANGE(changeFont(name), changeFont(a, b, name));
}

void FTDocument::ChangeHyperLink(const FTInsertionOffset& start, const FTInsertionOffset& end, const QString& link,
                                 bool newWindow) {
    TV_RANGE(ChangeHyperLink(link, newWindow), ChangeHyperLink(a, b, link, newWindow));
}

void FTDocument::ChangeHyperLinkColor(const FTInsertionOffset& start, const FTInsertionOffset& end,
                                      fw::Color normal, fw::Color rollover, fw::Color visited, fw::Color disabled,
                                      bool ulNormal, bool ulRollover, bool ulVisited, bool ulDisabled) {
    TV_RANGE(ChangeHyperLinkColor(normal, rollover, visited, disabled, ulNormal, ulRollover, ulVisited, ulDisabled),
             ChangeHyperLinkColor(a, b, normal, rollover, visited, disabled, ulNormal, ulRollover, ulVisited,
                                  ulDisabled));
}

void FTDocument::changeMark(const FTInsertionOffset& start, const FTInsertionOffset& end) {
    TV_RANGE(changeMark(), changeMark(a, b));
}

void FTDocument::changeMark(const FTInsertionOffset& start, const FTInsertionOffset& end, fw::Color c) {
    TV_RANGE(changeMark(c), changeMark(a, b, c));
}

void FTDocument::changeOpacity(double opacity, const FTInsertionOffset& start, const FTInsertionOffset& end) {
    TV_RANGE(ChangeOpacity(opacity), ChangeOpacity(a, b, opacity));
}

// The five doubles are told apart by position alone, so both calls must keep this same order.
void FTDocument::changeShadow(bool has, fw::Color color, double offset, double blur, double transparency,
                              double angle, double size, const FTInsertionOffset& start, const FTInsertionOffset& end) {
    TV_RANGE(ChangeShadow(has, color, offset, blur, transparency, angle, size),
             ChangeShadow(a, b, has, color, offset, blur, transparency, angle, size));
}

void FTDocument::changeSize(std::int64_t size, const FTInsertionOffset& start, const FTInsertionOffset& end) {
    TV_RANGE(changeSize(size), changeSize(a, b, size));
}

// The code goes to the paragraphs unchecked; the helpers below supply 0 to 6.
void FTDocument::changeStyle(const FTInsertionOffset& start, const FTInsertionOffset& end, std::int64_t code,
                             bool on) {
    TV_RANGE(changeStyle(code, on), changeStyle(a, b, code, on));
}

void FTDocument::changeTextColor(const FTInsertionOffset& start, const FTInsertionOffset& end, fw::Color c) {
    TV_RANGE(changeColor(c), changeColor(a, b, c));
}

void FTDocument::changeToLowerCase(const FTInsertionOffset& start, const FTInsertionOffset& end) {
    TV_RANGE(changeToLowerCase(), changeToLowerCase(a, b));
}

void FTDocument::changeToTitleCase(const FTInsertionOffset& start, const FTInsertionOffset& end) {
    TV_RANGE(changeToTitleCase(), changeToTitleCase(a, b));
}

void FTDocument::changeToUpperCase(const FTInsertionOffset& start, const FTInsertionOffset& end) {
    TV_RANGE(changeToUpperCase(), changeToUpperCase(a, b));
}

#undef TV_RANGE

// This and the helpers after it only fix the code; walking the range and selecting again happen
// inside changeStyle.
void FTDocument::changeBoldStyle(const FTInsertionOffset& start, const FTInsertionOffset& end, bool on) {
    changeStyle(start, end, 1, on);
}
void FTDocument::changeItalicStyle(const FTInsertionOffset& start, const FTInsertionOffset& end, bool on) {
    changeStyle(start, end, 2, on);
}
void FTDocument::changeUnderlineStyle(const FTInsertionOffset& start, const FTInsertionOffset& end, bool on) {
    changeStyle(start, end, 3, on);
}
void FTDocument::changeStrikeThrough(const FTInsertionOffset& start, const FTInsertionOffset& end, bool on) {
    changeStyle(start, end, 4, on);
}
void FTDocument::changeSuperscript(const FTInsertionOffset& start, const FTInsertionOffset& end, bool on) {
    changeStyle(start, end, 5, on);
}
void FTDocument::changeSubscript(const FTInsertionOffset& start, const FTInsertionOffset& end, bool on) {
    changeStyle(start, end, 6, on);
}
// Plain is code 0, and the on flag is passed along as for the other styles.
void FTDocument::changePlainStyle(const FTInsertionOffset& start, const FTInsertionOffset& end, bool on) {
    changeStyle(start, end, 0, on);
}

// Works on paragraph indexes and ignores the offsets, so a paragraph touched by a single character
// is changed as a whole. Paragraphs 2 to 4 means 2, 3 and 4.
void FTDocument::changeParagraphBackgroundColor(const FTInsertionOffset& start, const FTInsertionOffset& end) {
    for (auto i = start.paragraph; i <= end.paragraph; ++i)
        // An index that names no paragraph (an unset end) is passed over.
        if (const auto p = getParagraph(i))
            p->setBackgroundColor();
    // Runs even when the loop found no paragraph, unlike applyToRange, which returns early.
    reselect();
}

void FTDocument::changeParagraphBackgroundColor(const FTInsertionOffset& start, const FTInsertionOffset& end,
                                                fw::Color c) {
    for (auto i = start.paragraph; i <= end.paragraph; ++i)
        if (const auto p = getParagraph(i))
            p->setBackgroundColor(c);
    reselect();
}

} // namespace tv
