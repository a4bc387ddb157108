// The caret, the selection and the deleting keys of the drawn control step
// over characters as the user sees them, pressed as real keys on the
// focused control: an emoji with a skin tone, a family joined by zero-width
// joiners, a flag, an ideograph beyond U+FFFF, a letter with its combining
// mark, Devanagari. Backspace and Delete take what Qt's own fields take
// (Delete the character after the caret whole, Backspace the code point
// before it), undo puts exactly that back and redo takes it again; and no
// point of a line puts the caret inside a character.
#include <gtest/gtest.h>

#include <vector>

#include "framework/core/TextUnit.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "tests/richtext/ui/MouseKit.h"
#include "tests/richtext/ui/TypingKit.h"

namespace {

// Characters of the samples, by their UTF-16 units.
const QString kFamilyLine = QString::fromUtf8("x👍🏽y👨‍👩‍👧‍👦z🏳️‍🌈");   // 0 x 1 👍🏽 5 y 6 family 17 z 18 flag 24
const QString kIdeographs = QString::fromUtf8("𠮷野家");                  // 0 𠮷 2 野 3 家 4
const QString kAccent = QString::fromUtf8("ae\u0301b");                   // 0 a 1 é 3 b 4
const QString kDevanagari = QString::fromUtf8("नमस्ते");                   // 0 न 1 म 2 स्ते 6

struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // The caret after the key as (paragraph,offset), and the selection.
    const char* caret;
    const char* selection;
};

const Qt::KeyboardModifiers kPlain{};
const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

TEST(FormattedTextCharacters, ArrowsAndShiftArrowsStepOverWholeCharacters) {
    const struct {
        const char* name;
        QString text;
        std::int64_t paragraph, offset;
        std::vector<Press> presses;
    } rows[] = {
        {"Right over a skin tone, a family and a flag", kFamilyLine, 0, 0,
         {{Qt::Key_Right, kPlain, "(0,1)", "none"},
          {Qt::Key_Right, kPlain, "(0,5)", "none"},
          {Qt::Key_Right, kPlain, "(0,6)", "none"},
          {Qt::Key_Right, kPlain, "(0,17)", "none"},
          {Qt::Key_Right, kPlain, "(0,18)", "none"},
          {Qt::Key_Right, kPlain, "(0,24)", "none"},
          {Qt::Key_Right, kPlain, "(0,24)", "none"}}},
        {"Left back over them", kFamilyLine, 0, 24,
         {{Qt::Key_Left, kPlain, "(0,18)", "none"},
          {Qt::Key_Left, kPlain, "(0,17)", "none"},
          {Qt::Key_Left, kPlain, "(0,6)", "none"},
          {Qt::Key_Left, kPlain, "(0,5)", "none"},
          {Qt::Key_Left, kPlain, "(0,1)", "none"}}},
        {"an ideograph beyond U+FFFF", kIdeographs, 0, 0,
         {{Qt::Key_Right, kPlain, "(0,2)", "none"},
          {Qt::Key_Right, kPlain, "(0,3)", "none"},
          {Qt::Key_Left, kPlain, "(0,2)", "none"},
          {Qt::Key_Left, kPlain, "(0,0)", "none"}}},
        {"e with a combining acute", kAccent, 0, 4,
         {{Qt::Key_Left, kPlain, "(0,3)", "none"},
          {Qt::Key_Left, kPlain, "(0,1)", "none"},
          {Qt::Key_Right, kPlain, "(0,3)", "none"}}},
        {"Devanagari with a conjunct", kDevanagari, 0, 0,
         {{Qt::Key_Right, kPlain, "(0,1)", "none"},
          {Qt::Key_Right, kPlain, "(0,2)", "none"},
          {Qt::Key_Right, kPlain, "(0,6)", "none"},
          {Qt::Key_Left, kPlain, "(0,2)", "none"}}},
        {"across a paragraph end, one step", QString::fromUtf8("a😀\n😀b"), 0, 1,
         {{Qt::Key_Right, kPlain, "(0,3)", "none"},
          {Qt::Key_Right, kPlain, "(1,0)", "none"},
          {Qt::Key_Right, kPlain, "(1,2)", "none"},
          {Qt::Key_Left, kPlain, "(1,0)", "none"},
          {Qt::Key_Left, kPlain, "(0,3)", "none"},
          {Qt::Key_Left, kPlain, "(0,1)", "none"}}},
        {"Shift+Right grows by whole characters and Shift+Left gives them back", kFamilyLine, 0, 1,
         {{Qt::Key_Right, kShift, "(0,5)", "(0,1)-(0,5)"},
          {Qt::Key_Right, kShift, "(0,6)", "(0,1)-(0,6)"},
          {Qt::Key_Right, kShift, "(0,17)", "(0,1)-(0,17)"},
          {Qt::Key_Left, kShift, "(0,6)", "(0,1)-(0,6)"},
          {Qt::Key_Left, kShift, "(0,5)", "(0,1)-(0,5)"},
          {Qt::Key_Left, kShift, "(0,1)", "none"}}},
        {"Shift+Left from the end over the flag, then back", kFamilyLine, 0, 24,
         {{Qt::Key_Left, kShift, "(0,18)", "(0,18)-(0,24)"},
          {Qt::Key_Left, kShift, "(0,17)", "(0,17)-(0,24)"},
          {Qt::Key_Right, kShift, "(0,18)", "(0,18)-(0,24)"},
          {Qt::Key_Right, kShift, "(0,24)", "none"}}},
        {"Shift+Left over a mark, then across the anchor", kAccent, 0, 3,
         {{Qt::Key_Left, kShift, "(0,1)", "(0,1)-(0,3)"},
          {Qt::Key_Right, kShift, "(0,3)", "none"},
          {Qt::Key_Right, kShift, "(0,4)", "(0,3)-(0,4)"}}},
        {"a plain Left or Right leaves a selection at its ends", kIdeographs, 0, 0,
         {{Qt::Key_Right, kShift, "(0,2)", "(0,0)-(0,2)"},
          {Qt::Key_Right, kPlain, "(0,2)", "none"},
          {Qt::Key_Right, kPlain, "(0,3)", "none"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        tvtest::TypingKit kit(row.text);
        kit.caretAt(row.paragraph, row.offset);
        for (std::size_t i = 0; i < row.presses.size(); ++i) {
            const Press& press = row.presses[i];
            SCOPED_TRACE(i);
            kit.key(press.key, press.modifiers);
            EXPECT_EQ(kit.caret(), QString::fromLatin1(press.caret));
            if (kit.doc()->isSelected()) {
                fw::Ref<tv::FTInsertionOffset> s, e;
                kit.doc()->getSelectionRange(s, e);
                EXPECT_EQ(QStringLiteral("(%1,%2)-(%3,%4)").arg(s->paragraph).arg(s->offset).arg(e->paragraph).arg(e->offset),
                          QString::fromLatin1(press.selection));
            } else {
                EXPECT_STREQ(press.selection, "none");
            }
        }
    }
}

TEST(FormattedTextCharacters, BackspaceAndDeleteTakeWhatQtsFieldsTakeAndUndoPutsItBack) {
    const struct {
        const char* name;
        QString text;
        std::int64_t offset;
        Qt::Key key;
        int presses;
        // The text after each press.
        std::vector<QString> after;
        const char* caret;
    } rows[] = {
        {"Backspace takes the flag's parts one code point at a time", kFamilyLine, 24, Qt::Key_Backspace, 4,
         {QString::fromUtf8("x👍🏽y👨‍👩‍👧‍👦z🏳️‍"), QString::fromUtf8("x👍🏽y👨‍👩‍👧‍👦z🏳️"),
          QString::fromUtf8("x👍🏽y👨‍👩‍👧‍👦z🏳"), QString::fromUtf8("x👍🏽y👨‍👩‍👧‍👦z")},
         "(0,18)"},
        {"Delete takes the skin tone and the family whole", kFamilyLine, 0, Qt::Key_Delete, 4,
         {QString::fromUtf8("👍🏽y👨‍👩‍👧‍👦z🏳️‍🌈"), QString::fromUtf8("y👨‍👩‍👧‍👦z🏳️‍🌈"),
          QString::fromUtf8("👨‍👩‍👧‍👦z🏳️‍🌈"), QString::fromUtf8("z🏳️‍🌈")},
         "(0,0)"},
        {"Backspace takes an ideograph beyond U+FFFF whole", kIdeographs, 2, Qt::Key_Backspace, 1,
         {QString::fromUtf8("野家")}, "(0,0)"},
        {"Delete takes it whole", kIdeographs, 0, Qt::Key_Delete, 2, {QString::fromUtf8("野家"), QString::fromUtf8("家")},
         "(0,0)"},
        {"Backspace from past the end, where a click below the text leaves the caret", QString::fromUtf8("野家𠮷"), 5,
         Qt::Key_Backspace, 1, {QString::fromUtf8("野家")}, "(0,2)"},
        {"Backspace takes the combining mark alone", kAccent, 3, Qt::Key_Backspace, 2,
         {QString::fromUtf8("aeb"), QString::fromUtf8("ab")}, "(0,1)"},
        {"Delete takes the letter with its mark", kAccent, 1, Qt::Key_Delete, 1, {QString::fromUtf8("ab")}, "(0,1)"},
        {"Backspace takes a Devanagari vowel sign alone", kDevanagari, 6, Qt::Key_Backspace, 1,
         {QString::fromUtf8("नमस्त")}, "(0,5)"},
        {"Delete takes the conjunct with its vowel sign", kDevanagari, 2, Qt::Key_Delete, 1, {QString::fromUtf8("नम")},
         "(0,2)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        tvtest::TypingKit kit(row.text);
        kit.caretAt(0, row.offset);
        for (int i = 0; i < row.presses; ++i) {
            kit.key(row.key);
            ASSERT_EQ(kit.text(), row.after[std::size_t(i)]) << "press " << i;
            EXPECT_EQ(fw::firstLoneSurrogate(kit.text()), -1);
        }
        EXPECT_EQ(kit.caret(), QString::fromLatin1(row.caret));
        // The presses are one step, which puts back exactly what they took.
        ASSERT_TRUE(kit.choose("EditUndo"));
        EXPECT_EQ(kit.text(), row.text);
        ASSERT_TRUE(kit.choose("EditRedo"));
        EXPECT_EQ(kit.text(), row.after.back());
        ASSERT_TRUE(kit.choose("EditUndo"));
        EXPECT_EQ(kit.text(), row.text);
    }
}

TEST(FormattedTextCharacters, DeleteTakesALetterAndItsMarkFromTwoRunsAndUndoKeepsTheirStyles) {
    tvtest::TypingKit kit(kAccent);
    // The e alone made bold: the mark stays in a plain run of its own.
    kit.doc()->changeBoldStyle(*kit.doc()->newInsertionOffset(0, 1), *kit.doc()->newInsertionOffset(0, 2), true);
    kit.doc()->deselectAll();
    const auto boldOf = [&kit](std::int64_t from, std::int64_t to) {
        kit.select(0, from, 0, to);
        const bool bold = kit.doc()->selectionBold(false);
        kit.doc()->deselectAll();
        return bold;
    };
    ASSERT_TRUE(boldOf(1, 2));
    ASSERT_FALSE(boldOf(2, 3));
    kit.caretAt(0, 1);
    kit.key(Qt::Key_Delete);
    EXPECT_EQ(kit.text(), QStringLiteral("ab"));
    ASSERT_TRUE(kit.choose("EditUndo"));
    EXPECT_EQ(kit.text(), kAccent);
    EXPECT_TRUE(boldOf(1, 2));
    EXPECT_FALSE(boldOf(2, 3));
    ASSERT_TRUE(kit.choose("EditRedo"));
    EXPECT_EQ(kit.text(), QStringLiteral("ab"));
}

// Typing where a script or a host left the caret between the halves of a
// pair goes in after the pair.
TEST(FormattedTextCharacters, TypingNeverGoesInsideASurrogatePair) {
    tvtest::TypingKit kit(QString::fromUtf8("A😀B"));
    kit.caretAt(0, 2);
    QTest::keyClicks(kit.control, QStringLiteral("Z"));
    EXPECT_EQ(kit.text(), QString::fromUtf8("A😀ZB"));
}

// Every point along the line puts the caret between characters, a point
// on a character's left part before it and on its right part after it.
TEST(FormattedTextCharacters, NoPointOfALinePutsTheCaretInsideACharacter) {
    for (const QString& text : {kFamilyLine, kIdeographs, kAccent, kDevanagari}) {
        SCOPED_TRACE(text.toStdString());
        tvtest::MouseKit kit(text);
        std::int64_t last = 0;
        const int y = kit.at(0, 0).y();
        for (int x = 1; x < kit.control->width(); ++x) {
            const auto found = kit.doc()->findInsertionOffset(x, y);
            ASSERT_TRUE(found);
            const auto offset = std::min<std::int64_t>(found->offset, text.size());
            ASSERT_TRUE(fw::isCharacterBoundary(text, offset)) << "x " << x << " offset " << offset;
            EXPECT_GE(offset, last) << "x " << x;
            last = offset;
        }
        EXPECT_EQ(last, text.size());
        // Real clicks on the first character of several units: its right
        // part puts the caret after it, its left part before it.
        const qsizetype end = fw::nextCharacterBoundary(text, text.startsWith(QLatin1Char('x')) ? 1 : 0);
        const qsizetype start = fw::previousCharacterBoundary(text, end);
        // The first point that answers its end lies on its right part.
        const int middle = kit.at(0, end).x();
        kit.click(QPoint(middle + 1, y));
        EXPECT_EQ(kit.doc()->getInsertionOffset()->offset, end);
        kit.later(100);
        kit.click(QPoint(middle - 1, y));
        EXPECT_EQ(kit.doc()->getInsertionOffset()->offset, start);
    }
}

} // namespace
