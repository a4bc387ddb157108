// Finding text in an open control and replacing every occurrence: within
// one paragraph only, letter case ignored, the range's end respected, the
// replacements never searched again, and one undo step for the whole.
#include <gtest/gtest.h>

#include <QImage>

#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/undo/FTCUndoManager.h"
#include "tests/richtext/ui/ContentKit.h"

namespace {

using tv::FTInsertionOffset;

class ControlSearch : public tvtest::ContentTest {
protected:
    // The text with nothing to undo.
    void setText(const QString& text) {
        ContentTest::setText(text);
        // With the history emptied here, whatever is undoable later in a test was recorded after
        // the text was set.
        undo().clear();
    }
};

// In "one two" the word "two" covers offsets 4 to 7, so an end of 6 cuts it and the search fails,
// while an end of 7 still lets it be found. A start of 1 in "two two" skips the first word and
// gives 4. A match is not put together from two paragraphs, as "on" and "e" show.
TEST_F(ControlSearch, FindsTheFirstOccurrenceInsideOneParagraphOfTheRange) {
    struct Case {
        const char* name;
        QString text;
        QString find;
        std::optional<std::pair<int, int>> start, end;   // none: the document's start or end
        std::optional<std::pair<int, int>> found;        // paragraph and offset; none: not found
    };
    const Case cases[] = {
        {"an occurrence ending at the document's end", "one two", "two", {}, {}, std::pair{0, 4}},
        {"letter case ignored", "one two", "TWO", {}, {}, std::pair{0, 4}},
        {"the first of two", "two two", "two", {}, {}, std::pair{0, 0}},
        {"from the start offset on", "two two", "two", std::pair{0, 1}, {}, std::pair{0, 4}},
        {"in a later paragraph", "alpha\nbeta gamma", "gam", {}, {}, std::pair{1, 5}},
        {"never across a paragraph end", "on\ne", "one", {}, {}, std::nullopt},
        {"an end inside the occurrence", "one two", "two", {}, std::pair{0, 6}, std::nullopt},
        {"an end right after it", "one two", "two", {}, std::pair{0, 7}, std::pair{0, 4}},
        {"no occurrence at all", "one two", "three", {}, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setText(c.text);
        const auto start = c.start ? at(c.start->first, c.start->second) : fw::Ref<FTInsertionOffset>();
        const auto end = c.end ? at(c.end->first, c.end->second) : fw::Ref<FTInsertionOffset>();
        // Both results start as real positions, so a failed search has to empty them itself; had
        // they started empty, the checks for null below would pass without it.
        fw::Ref<FTInsertionOffset> foundStart = at(0, 0), foundEnd = at(0, 0);
        const bool found = kit.control->search(c.find, start.get(), end.get(), foundStart, foundEnd);
        ASSERT_EQ(found, c.found.has_value());
        if (!c.found) {
            EXPECT_FALSE(foundStart);
            EXPECT_FALSE(foundEnd);
            continue;
        }
        EXPECT_EQ(foundStart->paragraph, c.found->first);
        EXPECT_EQ(foundStart->offset, c.found->second);
        EXPECT_EQ(foundEnd->paragraph, c.found->first);
        EXPECT_EQ(foundEnd->offset, c.found->second + c.find.size());
        EXPECT_FALSE(foundStart->bias);
        EXPECT_FALSE(foundEnd->bias);
    }
}

// A range of no length (4 to 4), a reversed one (5 to 2) and an empty find text are turned away
// with the results unwritten, unlike a search that runs and finds nothing, which empties them.
TEST_F(ControlSearch, AnEmptyRangeOrTextLeavesTheResultsAsTheyWereAndTheSelectionIsNeverTouched) {
    setText(QStringLiteral("one two"));
    kit.doc()->selectSegment(0, 0, 0, 3);
    // Kept as separate references so that the pointers can be compared below: a new object at the
    // same place would count as a change.
    const auto sentinelStart = at(0, 1), sentinelEnd = at(0, 2);
    auto foundStart = sentinelStart, foundEnd = sentinelEnd;
    EXPECT_FALSE(kit.control->search(QStringLiteral("two"), at(0, 4).get(), at(0, 4).get(), foundStart, foundEnd));
    EXPECT_FALSE(kit.control->search(QStringLiteral("two"), at(0, 5).get(), at(0, 2).get(), foundStart, foundEnd));
    EXPECT_FALSE(kit.control->search(QString(), nullptr, nullptr, foundStart, foundEnd));
    EXPECT_EQ(foundStart.get(), sentinelStart.get());
    EXPECT_EQ(foundEnd.get(), sentinelEnd.get());
    ASSERT_TRUE(kit.control->search(QStringLiteral("two"), nullptr, nullptr, foundStart, foundEnd));
    fw::Ref<FTInsertionOffset> s, e;
    kit.doc()->getSelectionRange(s, e);
    EXPECT_EQ(s->offset, 0);
    EXPECT_EQ(e->offset, 3);
    EXPECT_EQ(textChanged, 0);
}

TEST_F(ControlSearch, APictureStandsAsACharacterThatNoTextMatches) {
    setText(QStringLiteral("abc"));
    kit.doc()->setInsertionPoint(std::int64_t(0), 2, false);
    const QImage picture = filled(4, 4, Qt::red);
    kit.control->insertPicture(picture);
    // The picture takes one offset, making the paragraph a, b, picture, c: "abc" is broken up, and
    // "c" moves from 2 to 3.
    ASSERT_EQ(kit.doc()->getParagraph(0)->getLength(), 4);
    fw::Ref<FTInsertionOffset> foundStart, foundEnd;
    EXPECT_FALSE(kit.control->search(QStringLiteral("abc"), nullptr, nullptr, foundStart, foundEnd));
    EXPECT_TRUE(kit.control->search(QStringLiteral("c"), nullptr, nullptr, foundStart, foundEnd));
    EXPECT_EQ(foundStart->offset, 3);
}

// In "a a a" with the end at 3, the first two letters are in range. The first replacement adds two
// characters and pushes the end to 5, which still takes in the second "a", now at 4; the last one
// stays, and the caret rests at 7. With "aa" for "a", a search that resumed inside the inserted
// text would keep finding its own output.
TEST_F(ControlSearch, ReplaceAllReplacesEveryOccurrenceOnceAsOneUndoStep) {
    struct Case {
        const char* name;
        QString text, find, replacement;
        std::optional<std::pair<int, int>> end;
        QStringList after;
        std::pair<int, int> caret;   // after the last replacement
    };
    const Case cases[] = {
        {"the inserted text is not searched again", "aaa", "a", "aa", {}, {"aaaaaa"}, {0, 6}},
        {"letter case ignored, every paragraph", "Cat\ncat dog", "CAT", "ox", {}, {"ox", "ox dog"}, {1, 2}},
        {"the end moves with the text before it", "a a a", "a", "bbb", std::pair{0, 3}, {"bbb bbb a"}, {0, 7}},
        {"a shorter replacement", "xxyxx", "xx", "", {}, {"y"}, {0, 1}},
        {"line ends in the replacement", "a-b-c", "-", "\r", {}, {"a", "b", "c"}, {2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setText(c.text);
        const QStringList before = paragraphs();
        // Zeroed after setText, so that the count of 1 below is replaceAll's alone: one notice for
        // the whole, however many occurrences it replaced.
        textChanged = 0;
        const auto end = c.end ? at(c.end->first, c.end->second) : fw::Ref<FTInsertionOffset>();
        kit.control->replaceAll(c.find, c.replacement, nullptr, end.get());
        EXPECT_EQ(paragraphs(), c.after);
        EXPECT_EQ(textChanged, 1);
        const auto caret = kit.doc()->getInsertionOffset();
        EXPECT_EQ(std::pair(int(caret->paragraph), int(caret->offset)), c.caret);
        auto* undo = kit.control->getUndoManager();
        EXPECT_EQ(undo->getUndoName(), QStringLiteral("Replace All"));
        undo->undo();
        EXPECT_EQ(paragraphs(), before);
        // Nothing is left after a single undo, which proves that the replacements were grouped and
        // not recorded one by one.
        EXPECT_FALSE(undo->isUndoable());
        undo->redo();
        EXPECT_EQ(paragraphs(), c.after);
    }
}

// A control that inhibits selections refuses a new range, so replacing by selecting the match and
// typing over it would leave the old "x" beside the new "y". The result "y1y" shows that the
// removal does not depend on a selection.
TEST_F(ControlSearch, ReplaceAllRemovesEachOccurrenceEvenWhileSelectionsAreInhibited) {
    setText(QStringLiteral("x1x"));
    kit.control->InhibitSelections = true;
    kit.control->replaceAll(QStringLiteral("x"), QStringLiteral("y"));
    EXPECT_EQ(paragraphs(), QStringList{QStringLiteral("y1y")});
}

TEST_F(ControlSearch, ReplaceAllThatChangesNothingRecordsAndTellsNothing) {
    struct Case {
        const char* name;
        QString find;
        bool readOnly;
    };
    const Case cases[] = {
        {"an empty find text", QString(), false},
        {"no occurrence", QStringLiteral("zz"), false},
        {"a read-only control", QStringLiteral("a"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setText(QStringLiteral("aaa"));
        // Gives the call something to lose: a replaceAll that changes nothing must leave this
        // selection standing as well as the text.
        kit.doc()->selectSegment(0, 1, 0, 2);
        kit.control->ReadOnly = c.readOnly;
        textChanged = 0;
        kit.control->replaceAll(c.find, QStringLiteral("b"));
        EXPECT_EQ(paragraphs(), QStringList{QStringLiteral("aaa")});
        EXPECT_EQ(textChanged, 0);
        EXPECT_FALSE(kit.control->getUndoManager()->isUndoable());
        EXPECT_TRUE(kit.doc()->isSelected());
        kit.control->ReadOnly = false;
    }
}

} // namespace
