// A line of mixed directions as it is drawn, and where the caret, the
// selection's highlight and a click land on it. On the fixed metrics (6
// points a character, 10 high, ascent 8) in a 120-point column from x = 72:
// the paragraph "שלום 2027 Tavro" starts with a Hebrew letter, so it is
// written right to left and stands at the right: 90 points wide, from 102.
// The algorithm shows, from the left, "Tavro" (characters 10 … 14), the
// blank 9, "2027" (5 … 8), then "שלום " (0 … 4) right to left:
//
//   x (column)   30    60 66    90       120
//                Tavro _ 2027 _ םולש
#include <gtest/gtest.h>

#include <algorithm>

#include "../support/PaintKit.h"
#include "LayoutKit.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTPage.h"
#include "richtext/FTParagraphProxy.h"

namespace {

using Alignment = tv::FTParagraph::Alignment_Type;

const QString kMixed = QStringLiteral("שלום 2027 Tavro");

class LineOrder : public ::testing::Test, public tvtest::LayoutKit {
protected:
    LineOrder() {
        control->mode = tv::FormattedTextInterface::ViewMode::Page;
        setWrap(120);
    }
    void layOut() {
        compose();
        doc->compose();
    }
    // The caret's x in the column with the caret at the offset.
    double caretX(std::int64_t offset, bool bias = false) {
        auto& caret = *doc->getInsertionPoint();
        caret.setInsertionPoint(std::int64_t(0), offset, false, bias);
        double x = 0, y = 0, ascent = 0, descent = 0;
        p->getInsertionPoint(0, caret, x, y, ascent, descent);
        return x;
    }
    // What drawing the page gives, calls of one kind, left to right.
    QStringList drawn(const char* kind) {
        tvtest::RecordingGraphics g;
        doc->drawPage(g, 0, false, 1);
        return g.only(QString::fromLatin1(kind));
    }
    // The offset a click at x in the column (on the first line) gives.
    std::int64_t clickAt(double x) {
        drawn("text");
        bool bias = false;
        return p->getProxyItem(0)->findOffset(std::int64_t(72 + x), 75, 0, -1, bias);
    }
};

TEST_F(LineOrder, AMixedRightToLeftLineIsDrawnInTheAlgorithmsOrderAtTheRight) {
    run(kMixed);
    layOut();
    EXPECT_EQ(drawn("text"), QStringList({QStringLiteral("text Tavro 102 80 #000000"),
                                          QStringLiteral("text   132 80 #000000 rtl"),
                                          QStringLiteral("text 2027 138 80 #000000"),
                                          QStringLiteral("text שלום  162 80 #000000 rtl")}));
}

TEST_F(LineOrder, TheCaretStandsAtTheEdgeOfTheCharacterItPrecedes) {
    run(kMixed);
    layOut();
    struct Row {
        const char* name;
        std::int64_t offset;
        double x;
    };
    const Row rows[] = {
        {"the start: the right edge, where a right-to-left paragraph begins", 0, 120},
        {"after the Hebrew word: left of its last letter", 4, 96},
        {"before 2027: the left of the number, which reads left to right", 5, 66},
        {"before Tavro: the line's left", 10, 30},
        {"inside Tavro: after 'Ta'", 12, 42},
        // Fault: the caret at the end was drawn at the right edge while a
        // key typed there went after "Tavro".
        {"the end: right after Tavro, where the next letter goes", 15, 60},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(caretX(row.offset), row.x);
    }
}

TEST_F(LineOrder, ALetterTypedAtTheCaretAppearsWhereTheCaretWasDrawn) {
    auto r = run(kMixed);
    layOut();
    const double before = 72 + caretX(15);
    p->insertString(15, QStringLiteral("X"));
    layOut();
    // 96 wide now, from 96: "TavroX" takes 96 … 132, its X ending where
    // the caret stood; the caret follows it.
    const QStringList texts = drawn("text");
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.first(), QStringLiteral("text TavroX 96 80 #000000"));
    EXPECT_EQ(before, 96 + 6 * 6);
    EXPECT_EQ(72 + caretX(16), before);
}

TEST_F(LineOrder, TheHighlightCoversTheSelectedCharactersAsDrawn) {
    run(kMixed);
    layOut();
    control->focus = true;
    const QString highlight = control->highlightColor().toQColor().name();
    struct Row {
        const char* name;
        std::int64_t from, to;
        QStringList boxes;
    };
    const Row rows[] = {
        // Fault: Home and four Shift+Right selected the Hebrew word and
        // highlighted "Tavr".
        {"the Hebrew word, its letters at the right", 0, 4, {"fillRect 168 72 24 10"}},
        {"the number alone", 5, 9, {"fillRect 138 72 24 10"}},
        // The last letter and the blank after it at the word's left end,
        // "20" at the number's: a box at each, a point over as boxes are.
        {"from the word's last letter into the number: two boxes apart", 3, 7,
         {"fillRect 138 72 13 10", "fillRect 162 72 13 10"}},
        {"all of it", 0, 15, {"fillRect 102 72 30 10", "fillRect 132 72 6 10", "fillRect 138 72 24 10",
                              "fillRect 162 72 30 10"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        doc->setSelectionRange(0, row.from, 0, row.to);
        QStringList boxes;
        for (const QString& call : drawn("fillRect"))
            if (call.endsWith(highlight))
                boxes << call.left(call.size() - highlight.size() - 1);
        std::sort(boxes.begin(), boxes.end());
        EXPECT_EQ(boxes, row.boxes);
    }
}

TEST_F(LineOrder, HomeThenFourCharactersSelectTheWordDrawnAtTheRight) {
    run(kMixed);
    layOut();
    doc->setInsertionPoint(p, 15, false);
    doc->moveInsertionPointToParagraphStart(false);
    for (int i = 0; i < 4; ++i)
        doc->addToSelection(1);
    fw::Ref<tv::FTInsertionOffset> start, end;
    doc->getSelectionRange(start, end);
    EXPECT_EQ(start->offset, 0);
    EXPECT_EQ(end->offset, 4);
    drawn("text");
    std::int64_t x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(p->getLine(0)->getSelectionDimensions(x, y, w, h));
    EXPECT_EQ(x, 168);
    EXPECT_EQ(w, 24);
}

TEST_F(LineOrder, AClickLandsOnTheCharacterUnderIt) {
    run(kMixed);
    layOut();
    struct Row {
        const char* name;
        double x;
        std::int64_t offset;
    };
    const Row rows[] = {
        {"right of the line: its start", 125, 0},
        {"the right half of its first letter: before it", 118, 0},
        {"the left half of its first letter: after it", 115, 1},
        {"the right half of 2027's 7: after the number", 88, 9},
        {"the left half of 2027's 2: before it", 67, 5},
        {"the left half of Tavro's T: before it", 31, 10},
        {"inside Tavro between 'Ta' and 'v'", 42, 12},
        {"left of the line: before Tavro, which is shown there", 10, 10},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(clickAt(row.x), row.offset);
    }
}

TEST_F(LineOrder, ABoldWordMovesWithItsPhrase) {
    // Three runs of one phrase, the middle one bold: Hebrew reads from the
    // right across all three, each run keeping its blanks where they stand.
    run(QStringLiteral("שלום "));
    run(QStringLiteral("עולם"))->bold = true;
    run(QStringLiteral(" יפה"));
    layOut();
    // 13 characters, 78 wide from 72 + 120 − 78 = 114.
    EXPECT_EQ(drawn("text"), QStringList({QStringLiteral("text  יפה 114 80 #000000 rtl"),
                                          QStringLiteral("text עולם 138 80 #000000 bold rtl"),
                                          QStringLiteral("text שלום  162 80 #000000 rtl")}));
    // The caret after the bold word stands at its left, before the blank of the run after it.
    EXPECT_EQ(caretX(9), 138 - 72);
}

TEST_F(LineOrder, ALeftToRightParagraphKeepsItsPlaceAndReordersOnlyItsHebrew) {
    setWrap(200);
    run(QStringLiteral("s = \"שלום 2027 Tavro\""));
    layOut();
    // Left to right from 72: 's = "', then the Hebrew word with the number
    // after it (the number at the word's left), then " Tavro\"".
    EXPECT_EQ(drawn("text"), QStringList({QStringLiteral("text s = \" 72 80 #000000"),
                                          QStringLiteral("text 2027 102 80 #000000"),
                                          QStringLiteral("text שלום  126 80 #000000 rtl"),
                                          QStringLiteral("text  Tavro\" 156 80 #000000")}));
}

TEST_F(LineOrder, ALatinParagraphIsDrawnAsItWasAndAnEmptyHebrewLineStandsAtTheRight) {
    run(QStringLiteral("plain text"));
    layOut();
    EXPECT_FALSE(p->getLine(0)->isReordered());
    EXPECT_EQ(drawn("text"), QStringList({QStringLiteral("text plain text 72 80 #000000")}));
    EXPECT_EQ(caretX(10), 60);
    // A right-to-left paragraph aligned right or centred keeps that alignment.
    p->clearItems(-1);
    run(kMixed);
    p->pa.edit().alignment = std::int64_t(Alignment::Center);
    layOut();
    EXPECT_EQ(drawn("text").first(), QStringLiteral("text Tavro 87 80 #000000"));
}

} // namespace
