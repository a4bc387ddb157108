// Live spelling: the control holds no dictionary. The host judges words
// through two events: SpellCheckWord for the word the caret just left,
// SpellCheckParagraph for a whole paragraph's text (the document's spelling
// timer and checkSpelling). A misspelled word is a mark on the paragraph's
// runs, which draw a red line under it. useSpellChecker binds both events
// to an fw::SpellChecker for hosts that want Hunspell's judgement.
#include "framework/core/SpellChecker.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTUtilities.h"
#include "richtext/ui/FormattedText.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"

namespace tv {

void FormattedText::checkSpellingLive(const FTInsertionOffset* oldPosition, const FTInsertionOffset* newPosition) {
    if (!SpellCheckWhileTyping || !oldPosition || !oldPosition->isSet() || !doc)
        return;
    // A selection being made (keys, a drag, a picture to resize) is not
    // judged word by word.
    if (doc->isSelected())
        return;
    if (newPosition && doc->inSameWord(*oldPosition, *newPosition))
        return;
    // The word before the old place, then the one after it: typing a word
    // and a blank checks the word, leaving a word from inside checks it
    // from both sides (the same answer twice).
    checkSpellingLiveWord(oldPosition->operator_subtract(1).get());
    checkSpellingLiveWord(oldPosition->operator_add(1).get());
}

void FormattedText::checkSpellingLiveWord(const FTInsertionOffset* position) {
    if (!position || !position->isSet() || !doc || position->paragraph >= doc->getParagraphCount())
        return;
    const auto paragraph = doc->getParagraph(position->paragraph);
    if (!paragraph || paragraph->getLength() == 0)
        return;
    fw::Ref<FTInsertionOffset> start, end;
    // Only a place between two word characters has a word around it, so a
    // one-letter word is never judged here.
    if (!doc->findWordBoundaryAtOffset(position, start, end))
        return;
    const bool misspelled = SpellCheckWord(doc->getText(*start, *end));
    if (const auto p = doc->getParagraph(start->paragraph))
        p->changeMisspelledWord(start->offset + 1, end->offset, misspelled);
}

void FormattedText::checkSpelling(bool inBackground) {
    if (!doc)
        throw fw::NilObjectException(QStringLiteral("The control has no document"));
    doc->checkSpelling(inBackground);
}

void FormattedText::clearMisspelledIndicators() {
    if (!doc)
        throw fw::NilObjectException(QStringLiteral("The control has no document"));
    doc->clearMisspelledIndicators();
    doc->optimizeAllParagraphs();
    updateDisplay(true, true);
}

void FormattedText::useSpellChecker(fw::SpellChecker& checker) {
    checker.setNotice([](const QString& message) { GeneralU::Log().Flushln(message, true); });
    SpellCheckWord.bind([&checker](const QString& word) { return checker.isMisspelled(word); });
    SpellCheckParagraph.bind([&checker](const QString& text) {
        std::vector<FTSpellCheckWord> words;
        const auto divides = [](QChar c) { return FTUtilities::isWordDivider(QStringView(&c, 1)); };
        for (const auto& r : checker.misspelledRanges(text, divides))
            words.emplace_back(r.first, r.last);
        return words;
    });
}

} // namespace tv
