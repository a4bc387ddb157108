// Typed text and input methods in the drawn control: compositions shown at
// the caret, their commit and discard with what undo keeps, and the
// questions Qt's input method asks (the text around the cursor, the
// cursor's rectangle, the font), sent as real input-method events.
#include <gtest/gtest.h>

#include "framework/core/Fonts.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "tests/richtext/ui/TypingKit.h"

namespace {

using tvtest::TypingKit;

// Sends typed keys and input-method events to a control held by a TypingKit, then checks the
// stored text, the composing range, undo and the answers to Qt's queries. A composition really
// stands in the document while it lasts, yet the queries answer as if it were not there. Two ways
// of counting meet here: Qt is given offsets inside the caret's paragraph, while the control's own
// calls count through the whole text with one place for each paragraph break. The last test walks
// the paragraphs after its edits to check that the starts behind this counting still hold.
TEST(FormattedTextTyping, QtSeesTheCaretsParagraphWithTheCursorAndAnchorInsideIt) {
    TypingKit kit(QStringLiteral("abc\ndef"));
    // 3 + 1 + 3: the break between the paragraphs takes one place and the last paragraph adds
    // none.
    EXPECT_EQ(kit.control->callTextLength(), 7);
    kit.caretAt(1, 2);
    EXPECT_EQ(kit.query(Qt::ImSurroundingText).toString(), QStringLiteral("def"));
    EXPECT_EQ(kit.query(Qt::ImCursorPosition).toInt(), 2);
    EXPECT_EQ(kit.query(Qt::ImAnchorPosition).toInt(), 2);
    kit.select(0, 1, 0, 3);
    EXPECT_EQ(kit.query(Qt::ImSurroundingText).toString(), QStringLiteral("abc"));
    EXPECT_EQ(kit.query(Qt::ImAnchorPosition).toInt(), 1);
    EXPECT_EQ(kit.query(Qt::ImCursorPosition).toInt(), 3);
    EXPECT_EQ(kit.query(Qt::ImCurrentSelection).toString(), QStringLiteral("bc"));
    EXPECT_TRUE(kit.query(Qt::ImEnabled).toBool());
}

TEST(FormattedTextTyping, WhileComposingQtSeesTheTextWithoutTheComposition) {
    TypingKit kit(QStringLiteral("abc\ndef"));
    kit.caretAt(1, 1);
    kit.preedit(QStringLiteral("ka"));
    ASSERT_EQ(kit.text(), QStringLiteral("abc\rdkaef"));
    EXPECT_EQ(kit.query(Qt::ImSurroundingText).toString(), QStringLiteral("def"));
    // Counting the composed "ka" would give 3. Qt keeps preedit text apart from the surrounding
    // text, so the position must stay 1.
    EXPECT_EQ(kit.query(Qt::ImCursorPosition).toInt(), 1);
}

// One step of an input method: a composition, a commit, or an empty event.
struct ImStep {
    // With both strings empty the event gives up whatever is being composed.
    const char* preedit;
    const char* commit;
};

TEST(FormattedTextTyping, CompositionsAreShownAndOnlyTheCommitIsUndone) {
    struct Row {
        const char* name;
        const char* text;
        int selectFrom, selectTo;   // equal: the caret alone
        std::vector<ImStep> steps;
        const char* after;
        // Start and length, the start counted from one: in "a´bc" the accent is the second
        // character, {2, 1}, and in "a火kabc" the "ka" is {3, 2}.
        std::optional<fw::TextRange> composing;   // what stays stored after the steps
        // Composing over a selection removes the selected text as a step of its own: "abcd" loses
        // "bc", and giving the composition up leaves "ad" with "Delete" to undo.
        const char* undoName;                     // "" when nothing is undoable
        // Undo leaves a composition in progress alone: in the last row it takes back 火 but keeps
        // "ka", which gives "akabc".
        const char* afterUndo;
    };
    const Row rows[] = {
        {"a dead key's accent, then its letter", "abc", 1, 1, {{"´", ""}, {"", "é"}}, "aébc", std::nullopt,
         "Typing", "abc"},
        {"the accent alone is composing", "abc", 1, 1, {{"´", ""}}, "a´bc", fw::TextRange{2, 1}, "", "a´bc"},
        {"a composition that changes before its commit", "abc", 1, 1,
         {{"k", ""}, {"ka", ""}, {"か", ""}, {"", "火"}}, "a火bc", std::nullopt, "Typing", "abc"},
        {"a commit of two characters", "abc", 1, 1, {{"ni", ""}, {"", "日本"}}, "a日本bc", std::nullopt,
         "Typing", "abc"},
        {"a composition given up", "abc", 1, 1, {{"ka", ""}, {"", ""}}, "abc", std::nullopt, "", "abc"},
        {"an empty event with nothing composed", "abc", 1, 1, {{"", ""}}, "abc", std::nullopt, "", "abc"},
        {"a composition over a selection, given up", "abcd", 1, 3, {{"x", ""}, {"", ""}}, "ad", std::nullopt,
         "Delete", "abcd"},
        {"a commit with the next composition", "abc", 1, 1, {{"k", ""}, {"ka", "火"}}, "a火kabc",
         fw::TextRange{3, 2}, "Typing", "akabc"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TypingKit kit(QString::fromUtf8(row.text));
        if (row.selectFrom == row.selectTo)
            kit.caretAt(0, row.selectFrom);
        else
            kit.select(0, row.selectFrom, 0, row.selectTo);
        for (const ImStep& s : row.steps)
            kit.imEvent(QString::fromUtf8(s.preedit), QString::fromUtf8(s.commit));
        EXPECT_EQ(kit.text(), QString::fromUtf8(row.after));
        EXPECT_EQ(kit.control->TIC_m_incompleteTextRange, row.composing);
        EXPECT_EQ(kit.undoName(), QString::fromLatin1(row.undoName));
        // Rows with nothing to undo skip the command, so their afterUndo equals after.
        if (kit.undoable()) {
            ASSERT_TRUE(kit.choose("EditUndo"));
        }
        EXPECT_EQ(kit.text(), QString::fromUtf8(row.afterUndo));
    }
}

TEST(FormattedTextTyping, TypedKeysAndACommitAreOneStep) {
    TypingKit kit(QStringLiteral("abc"));
    kit.caretAt(0, 1);
    QTest::keyClicks(kit.control, QStringLiteral("xy"));
    kit.preedit(QStringLiteral("k"));
    kit.commit(QStringLiteral("火"));
    QTest::keyClicks(kit.control, QStringLiteral("z"));
    EXPECT_EQ(kit.text(), QStringLiteral("axy火zbc"));
    // One undo must take back "xy", 火 and "z" together; the composition between the keys may not
    // split the typing into steps.
    ASSERT_TRUE(kit.choose("EditUndo"));
    EXPECT_EQ(kit.text(), QStringLiteral("abc"));
    ASSERT_TRUE(kit.choose("EditRedo"));
    EXPECT_EQ(kit.text(), QStringLiteral("axy火zbc"));
}

TEST(FormattedTextTyping, AReadOnlyControlKeepsNoCompositionSoItsDiscardRemovesNothing) {
    TypingKit kit(QStringLiteral("abc"));
    kit.control->ReadOnly = true;
    kit.caretAt(0, 1);
    kit.preedit(QStringLiteral("ka"));
    EXPECT_EQ(kit.text(), QStringLiteral("abc"));
    EXPECT_FALSE(kit.control->TIC_m_incompleteTextRange.has_value());
    // This event would discard a composition. None was kept, so it must not take characters of
    // "abc" instead.
    kit.imEvent(QString(), QString());
    kit.commit(QStringLiteral("火"));
    EXPECT_EQ(kit.text(), QStringLiteral("abc"));
    // The count also catches a text that was changed and then changed back, which comparing the
    // text would miss.
    EXPECT_EQ(kit.textChanges, 0);
}

TEST(FormattedTextTyping, QtsReplacementCountsFromTheCursorWithoutTheComposition) {
    struct Row {
        const char* name;
        std::vector<ImStep> before;
        // Counted from the cursor, negative to its left, with the number of characters to replace.
        int from, length;
        const char* commit;
        const char* after;
    };
    // With the caret at 7 in "abc def", -3 and 3 cover 4 to 7, the word "def". While "xy" is
    // composed the same numbers must still reach "def" and not slip by two characters. -4 with
    // length 0 inserts at 3 and gives "abc! def".
    const Row rows[] = {
        {"the word before the cursor", {}, -3, 3, "DEF", "abc DEF"},
        {"while composing", {{"xy", ""}}, -3, 3, "DEF", "abc DEF"},
        {"in front of the cursor, nothing replaced", {}, -4, 0, "!", "abc! def"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TypingKit kit(QStringLiteral("abc def"));
        kit.caretAt(0, 7);
        for (const ImStep& s : row.before)
            kit.imEvent(QString::fromUtf8(s.preedit), QString::fromUtf8(s.commit));
        kit.imEvent(QString(), QString::fromUtf8(row.commit), row.from, row.length);
        EXPECT_EQ(kit.text(), QString::fromUtf8(row.after));
        EXPECT_FALSE(kit.control->TIC_m_incompleteTextRange.has_value());
    }
}

TEST(FormattedTextTyping, TheCursorRectangleStandsAtTheDrawnCaret) {
    struct Row {
        const char* name;
        bool normalView;
        std::int64_t line;
        bool scrolled;
    };
    for (const Row& row : {Row{"page view", false, 3, false}, Row{"normal view", true, 3, false},
                           Row{"page view scrolled", false, 35, true}, Row{"normal view scrolled", true, 35, true}}) {
        SCOPED_TRACE(row.name);
        QString text;
        for (int i = 0; i < 40; ++i)
            text += QStringLiteral("line %1\n").arg(i);
        TypingKit kit(text, 400, 300, true);
        if (row.normalView)
            kit.control->setNormalViewMode();
        kit.caretAt(row.line, 2);
        kit.control->scrollToCaret();
        kit.refresh();
        // Checks the row's own premise: if a scrolled row did not scroll, the comparison below
        // would say nothing about a scrolled display.
        EXPECT_EQ(kit.control->getYDisplayPosition() != 0, row.scrolled);
        const QRect r = kit.query(Qt::ImCursorRectangle).toRect();
        ASSERT_GT(r.height(), 0);
        // The character under the rectangle is the caret's.
        const auto caret = kit.control->TIC_GetOffsetFromInsertionOffset(*kit.doc()->getInsertionOffset());
        // One pixel in from the left edge and halfway down, the point lies within the caret's
        // character and not on the border to its neighbour or to another line.
        EXPECT_EQ(kit.control->CallCharacterAtPoint(r.left() + 1, r.top() + r.height() / 2), caret);
    }
}

TEST(FormattedTextTyping, ARangesRectangleIsCutToItsLine) {
    TypingKit kit(QStringLiteral("abcdef\nxy"));
    fw::TextRange range{3, 10};
    ASSERT_TRUE(kit.control->Event_RectForRange(range).has_value());
    // The call rewrites its argument: from 3 a length of 10 would run past the break at 6, so only
    // the three characters "def" remain. Starts count from zero here.
    EXPECT_EQ(range, (fw::TextRange{3, 3}));
    // The break takes index 6, so 7 is the "x" of the second paragraph. Its rectangle must lie
    // elsewhere than the one at 3.
    fw::TextRange other{7, 1};
    const auto a = kit.control->Event_RectForRange(range);
    const auto b = kit.control->Event_RectForRange(other);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->topLeft(), b->topLeft());
}

TEST(FormattedTextTyping, TheFontIsTheOneOfTheCharacterStartingAtTheIndex) {
    TypingKit kit(QStringLiteral("abcdef"));
    // Formatting this selection splits the text into two runs, 0 to 2 in the first font and 3 to 5
    // in Courier at 20.
    kit.select(0, 3, 0, 6);
    kit.control->changeFont(QStringLiteral("Courier"));
    kit.control->changeSize(20);
    const QString first = kit.control->CallFontNameAtLocation(0);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(kit.control->CallFontNameAtLocation(2), first);
    // At the first run's end the next run's.
    EXPECT_EQ(kit.control->CallFontNameAtLocation(3), QStringLiteral("Courier"));
    EXPECT_EQ(kit.control->callFontSizeAtLocation(3), 20);
    // At the text's end there is no character.
    EXPECT_EQ(kit.control->CallFontNameAtLocation(6), QString());
    EXPECT_EQ(kit.control->callFontSizeAtLocation(6), 0);
    // Qt is given the font of the character before the cursor.
    kit.caretAt(0, 6);
    // No character starts at 6, so the answer has to come from the one at 5. The expected pixel
    // size is taken from makeFont, which spares the test a conversion of its own.
    EXPECT_EQ(kit.query(Qt::ImFont).value<QFont>().pixelSize(), fw::makeFont(QStringLiteral("Courier"), 20).pixelSize());
}

TEST(FormattedTextTyping, TheLineTopAtAWrapIsTheLowerLines) {
    // Sixty times five characters make 300 in a single paragraph, so a line that ends within them
    // ends at a wrap and not at a break.
    const QString text = QStringLiteral("word ").repeated(60);
    TypingKit kit(text);
    // The first line's length: a range from the start is cut back to it.
    fw::TextRange line{0, 100};
    ASSERT_TRUE(kit.control->Event_RectForRange(line).has_value());
    ASSERT_LT(line.length, text.size());   // the first line is shorter than the text
    EXPECT_EQ(kit.control->callBaseLineAtIndex(0), kit.control->callBaseLineAtIndex(1));
    // The index line.length is both the end of the upper line and the start of the lower one; the
    // lower line must win.
    EXPECT_GT(kit.control->callBaseLineAtIndex(line.length), kit.control->callBaseLineAtIndex(0));
}

TEST(FormattedTextTyping, NoCharacterUnderAPointOutsideTheText) {
    TypingKit kit(QStringLiteral("abc"));
    // -1 cannot be mistaken for an index, whereas 0 would name the "a".
    EXPECT_EQ(kit.control->CallCharacterAtPoint(-500, -500), -1);
}

} // namespace

// The paragraph starts the document keeps for the input method's indices
// stay right through every kind of edit: after each step (asked between
// steps, so each step finds them built) they are checked against a walk of
// the paragraphs' lengths, and Qt's questions against the caret.
TEST(FormattedTextTyping, KeptParagraphStartsFollowEveryEdit) {
    TypingKit kit(QStringLiteral("one\ntwo two\nthree\nfour four four\nfive"));
    const auto doc = kit.doc();
    // An ASSERT that fails in here leaves only this lambda, so the test goes on to its next edit;
    // the trace names the step that failed.
    const auto check = [&](const char* step) {
        SCOPED_TRACE(step);
        // start counts characters alone, textIndex also one place for each break: after "one" the
        // second paragraph starts at 3 by the first count and at 4 by the second.
        std::int64_t start = 0, textIndex = 0;
        for (std::int64_t i = 0; i < doc->getParagraphCount(); ++i) {
            const auto length = doc->getParagraph(i)->getLength();
            ASSERT_EQ(doc->getParagraphStart(i), start) << "paragraph " << i;
            ASSERT_EQ(doc->getParagraphStart(*doc->getParagraph(i)), start) << "paragraph " << i;
            ASSERT_EQ(doc->getTextIndexOfParagraph(i), textIndex) << "paragraph " << i;
            // The upper bound is included, because the place just behind the last character still
            // belongs to this paragraph.
            for (std::int64_t k = textIndex; k <= textIndex + length; ++k)
                ASSERT_EQ(doc->findParagraphAtTextIndex(k), i) << "text index " << k;
            start += length;
            textIndex += length + 1;
        }
        ASSERT_EQ(doc->getLength(), start);
        // An index past the end is held to the last paragraph.
        EXPECT_EQ(doc->findParagraphAtTextIndex(textIndex + 5), doc->getParagraphCount() - 1);
        // The walk has added a break behind the last paragraph too, where there is none, so one is
        // taken off.
        EXPECT_EQ(kit.control->callTextLength(), textIndex - 1);
        // The checks below are for a bare caret; if a step leaves a selection, the walk above is
        // all that is compared.
        if (doc->isSelected())
            return;
        const auto caret = doc->getInsertionOffset();
        EXPECT_EQ(kit.query(Qt::ImSurroundingText).toString(), doc->getParagraph(caret->paragraph)->getText(false));
        EXPECT_EQ(kit.query(Qt::ImCursorPosition).toInt(), caret->offset);
    };
    check("opened");
    kit.caretAt(1, 3);
    kit.key(Qt::Key_X);
    kit.key(Qt::Key_Y);
    check("typed in the second paragraph");
    kit.key(Qt::Key_Return);
    check("split it");
    kit.key(Qt::Key_Backspace);
    check("joined it again");
    // At the start of the fifth paragraph Backspace removes the break before it, so five
    // paragraphs become four.
    kit.caretAt(4, 0);
    kit.key(Qt::Key_Backspace);
    check("joined the fourth and the fifth");
    kit.select(0, 2, 2, 3);
    // Copied before the deletion, so the paste further down has three paragraphs to put back. The
    // deletion joins those three into one and leaves two of four.
    ASSERT_TRUE(kit.choose("EditCopy"));
    kit.key(Qt::Key_Delete);
    check("deleted across three paragraphs");
    kit.caretAt(1, 2);
    ASSERT_TRUE(kit.choose("EditPaste"));
    check("pasted three paragraphs");
    kit.select(0, 0, 1, 2);
    // Bold changes no length, so every start must come out as before although the paragraphs were
    // touched.
    kit.control->changeBoldStyle();
    kit.caretAt(1, 1);
    check("made bold");
    kit.commit(QStringLiteral("é"));
    check("committed from the input method");
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(kit.choose("EditUndo"));
        check("undone");
    }
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(kit.choose("EditRedo"));
        check("redone");
    }
    // Set on the document itself and not through a key or a command, so the kept starts must
    // follow such a change as well.
    kit.control->getDoc()->setText(QStringLiteral("a\nb"));
    check("text replaced");
}
