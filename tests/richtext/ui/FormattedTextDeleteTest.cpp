// Backspace and Delete in the drawn control, alone and with the word
// modifier, sent as real key events: what they delete, the undo steps they
// leave, and where a word deletion stops.
#include <gtest/gtest.h>

#include "richtext/FTDocument.h"
#include "tests/richtext/ui/TypingKit.h"

namespace {

using tvtest::TypingKit;

// A text of the tests with its paragraph ends as the document gives them.
QString paragraphs(const char* text) { return QString::fromUtf8(text).replace(QLatin1Char('\n'), QChar(13)); }

// The caret starts behind the "f", so three presses take "f", "e" and "d". One choice of the undo
// item must bring all three back, which holds only if the presses were merged into a single step.
TEST(FormattedTextDelete, BackspacesInARowAreOneStepThatOneUndoTakesBack) {
    TypingKit kit(QStringLiteral("abcdef"));
    kit.caretAt(0, 6);
    for (int i = 0; i < 3; ++i)
        kit.key(Qt::Key_Backspace);
    EXPECT_EQ(kit.text(), QStringLiteral("abc"));
    EXPECT_EQ(kit.itemText("EditUndo"), QStringLiteral("&Undo Backspace"));
    ASSERT_TRUE(kit.choose("EditUndo"));
    EXPECT_EQ(kit.text(), QStringLiteral("abcdef"));
}

TEST(FormattedTextDelete, TheWordKeysDeleteAWordAndStopAtTheParagraphsEnds) {
    // The caret's place counts paragraphs and offsets from 0. A bare "&Undo" in undoItem stands
    // for a key that recorded no step.
    struct Row {
        const char* name;
        const char* text;
        std::int64_t paragraph, offset;
        Qt::Key key;
        const char* after;
        const char* undoItem;
    };
    // The two directions treat the blank differently: back from offset 7 of "one two" leaves "one
    // " with its blank, while forward from 0 takes "one " and leaves "two". The step's name
    // differs too: backwards, a deleted word is "Delete" but a join is "Backspace", while forwards
    // both are "Forward Delete".
    const Row rows[] = {
        {"the word before the caret", "one two", 0, 7, Qt::Key_Backspace, "one ", "&Undo Delete"},
        {"the whole of a paragraph's one word", "one two\nthree", 1, 5, Qt::Key_Backspace, "one two\n",
         "&Undo Delete"},
        {"the first word: not into the paragraph before", "x abc\none two", 1, 3, Qt::Key_Backspace,
         "x abc\n two", "&Undo Delete"},
        {"at a paragraph's start: joined as by Backspace", "one\ntwo", 1, 0, Qt::Key_Backspace, "onetwo",
         "&Undo Backspace"},
        {"at the document's start: nothing", "one", 0, 0, Qt::Key_Backspace, "one", "&Undo"},
        {"forward: the word and its blank", "one two", 0, 0, Qt::Key_Delete, "two", "&Undo Forward Delete"},
        {"forward: the last word, not into the next paragraph", "one two\nthree", 0, 4, Qt::Key_Delete,
         "one \nthree", "&Undo Forward Delete"},
        {"forward at a paragraph's end: joined as by Delete", "one\ntwo", 0, 3, Qt::Key_Delete, "onetwo",
         "&Undo Forward Delete"},
        {"forward at the document's end: nothing", "one two", 0, 7, Qt::Key_Delete, "one two", "&Undo"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TypingKit kit(QString::fromUtf8(row.text));
        kit.caretAt(row.paragraph, row.offset);
        kit.key(row.key, Qt::ControlModifier);
        // The document gives its paragraph ends as character 13, so the row's line feeds are
        // converted before comparing.
        EXPECT_EQ(kit.text(), paragraphs(row.after));
        EXPECT_EQ(kit.itemText("EditUndo"), QString::fromLatin1(row.undoItem));
        // Rows that delete nothing have no step to take back; for the others a single undo must
        // restore the whole text.
        if (kit.undoable()) {
            ASSERT_TRUE(kit.choose("EditUndo"));
            EXPECT_EQ(kit.text(), paragraphs(row.text));
        }
    }
}

TEST(FormattedTextDelete, ASelectionGoesAsOneDeleteStepWhicheverKey) {
    for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) {
        SCOPED_TRACE(key);
        TypingKit kit(QStringLiteral("one two\nthree"));
        // The selection crosses the paragraph end: "on" stays of the first paragraph and "ree" of
        // the second, joined as "onree".
        kit.select(0, 2, 1, 2);
        kit.key(key);
        EXPECT_EQ(kit.text(), QStringLiteral("onree"));
        // With a selection even the Delete key records "Delete", not "Forward Delete".
        EXPECT_EQ(kit.undoName(), QStringLiteral("Delete"));
        ASSERT_TRUE(kit.choose("EditUndo"));
        EXPECT_EQ(kit.text(), paragraphs("one two\nthree"));
    }
}

TEST(FormattedTextDelete, AReadOnlyControlTakesTheKeysAndDeletesNothing) {
    TypingKit kit(QStringLiteral("one two"));
    kit.control->ReadOnly = true;
    // In mid-text, so that both keys would have something to delete in their direction.
    kit.caretAt(0, 4);
    for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete})
        for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ControlModifier}})
            kit.key(key, mods);
    EXPECT_EQ(kit.text(), QStringLiteral("one two"));
    EXPECT_FALSE(kit.undoable());
    EXPECT_EQ(kit.textChanges, 0);
    // The result tells whether the key was taken, not whether text went: true here although the
    // control is read-only, false for an ordinary letter.
    EXPECT_TRUE(kit.control->handleDeleteKeys(QString(QChar(127))));
    EXPECT_FALSE(kit.control->handleDeleteKeys(QStringLiteral("a")));
}

} // namespace
