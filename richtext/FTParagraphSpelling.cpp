// Spelling marks: the host names the misspelled words of the paragraph's
// text, and the runs holding them are marked.
#include "richtext/FTParagraph.h"
#include "richtext/FTSpellCheckWord.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTMarker.h"
#include "richtext/items/FTStyleRun.h"

namespace tv {

std::int64_t FTParagraph::textToItemPosition(std::int64_t textPosition) const {
    // A marker gives the text a character it does not count in the
    // paragraph: each one before the place moves the text one ahead.
    std::int64_t textAt = 0;
    std::int64_t markers = 0;
    for (const auto& item : items_) {
        const auto chars = isKindOf<FTMarker>(item) ? 1 : item->getText(false).size();
        if (textAt + chars >= textPosition)
            break;
        textAt += chars;
        if (isKindOf<FTMarker>(item))
            ++markers;
    }
    return textPosition - markers;
}

void FTParagraph::spellCheckParagraph(bool update) {
    if (getLength() == 0)
        return;
    spellingDirty_ = false;
    const QString text = getText(false);
    if (text.trimmed().isEmpty())
        return;
    bool hadMarks = false;
    for (const auto& item : items_)
        if (const auto run = kindRef<FTStyleRun>(item)) {
            hadMarks = hadMarks || run->misspelled;
            run->changeMisspelledWord(false);
        }
    const auto c = parentControl();
    const auto words = c ? c->callSpellCheckParagraphEvent(text) : std::vector<FTSpellCheckWord>();
    if (words.empty() && !hadMarks)
        return;
    // Item positions from text positions, all taken before any run is cut.
    std::vector<std::pair<std::int64_t, std::int64_t>> ranges;
    ranges.reserve(words.size());
    for (const auto& word : words)
        ranges.emplace_back(textToItemPosition(word.wordStart), textToItemPosition(word.wordEnd));
    for (const auto& [start, end] : ranges)
        changeMisspelledWord(start, end, true);
    // Cleared marks must disappear from the screen even when no word is left.
    optimizeParagraph();
    makeDirty();
    if (update && c)
        c->update(true, true);
}

void FTParagraph::changeMisspelledWord(std::int64_t start, std::int64_t end, bool misspelled) {
    std::int64_t index = 0, inside = 0;
    findRunItem(start, index, inside);
    if (index < 0 || inside < 0)
        return;
    for (auto i = index; i < getItemCount(); ++i) {
        const auto run = kindRef<FTStyleRun>(items_[size_t(i)]);
        if (!run || run->misspelled == misspelled)
            continue;
        std::int64_t first = 0, last = 0;
        if (!setupChange(start, end, first, last))
            return;
        for (auto j = first; j <= last && j < getItemCount(); ++j)
            if (const auto r = kindRef<FTStyleRun>(items_[size_t(j)]))
                r->changeMisspelledWord(misspelled);
        return;
    }
}

void FTParagraph::clearMisspelledIndicators() {
    for (const auto& item : items_)
        if (const auto run = kindRef<FTStyleRun>(item))
            run->changeMisspelledWord(false);
    makeDirty();
}

} // namespace tv
