// The order of lines of mixed directions, as ICU's bidirectional algorithm
// gives it: a text's first strong direction, which texts can leave their
// own order in a left-to-right paragraph, and a line's runs of one
// direction from the left, the paragraph resolved whole before its lines
// are cut from it. A run is written "start+length", "<" when right to left.
#include <gtest/gtest.h>

#include <QStringList>

#include "framework/core/Bidi.h"

namespace {

using fw::BidiParagraph;
using fw::TextDirection;

QString runsOf(const BidiParagraph& paragraph, qsizetype start, qsizetype length) {
    std::vector<BidiParagraph::Run> runs;
    paragraph.lineRuns(start, length, runs);
    QStringList out;
    for (const auto& run : runs)
        out << QStringLiteral("%1+%2%3").arg(run.start).arg(run.length).arg(run.rightToLeft ? QStringLiteral("<") : QString());
    return out.join(QLatin1Char(' '));
}

TEST(Bidi, TheFirstStrongCharacterGivesTheDirection) {
    struct Row {
        const char* text;
        TextDirection direction;
    };
    const Row rows[] = {
        {"Tavro", TextDirection::LeftToRight},
        {"שלום 2027 Tavro", TextDirection::RightToLeft},
        {"2027 (שלום)", TextDirection::RightToLeft},
        {"مرحبا", TextDirection::RightToLeft},
        {"12, 34 ...", TextDirection::Neutral},
        {"", TextDirection::Neutral},
    };
    for (const auto& row : rows)
        EXPECT_EQ(fw::firstStrongDirection(QString::fromUtf8(row.text)), row.direction) << row.text;
}

TEST(Bidi, OnlyRightToLeftCharactersAndMarksCanReorderALeftToRightLine) {
    struct Row {
        const char* text;
        bool reorders;
    };
    const Row rows[] = {
        {"plain words 2027", false},
        {"na\u00efve caf\u00e9 \u65e5\u672c \U0001F600 \U00020BB7", false},
        {"a \u05e9\u05dc\u05d5\u05dd word", true},
        {"\u0627\u0644\u0639\u0631\u0628\u064a\u0629", true},
        {"Arabic-Indic digits \u0661\u0662", true},
        {"a \u200fright-to-left mark", true},
        {"an \u202aembedding\u202c", true},
    };
    for (const auto& row : rows)
        EXPECT_EQ(fw::mayReorder(QString::fromUtf8(row.text)), row.reorders) << row.text;
}

TEST(Bidi, ALinesRunsStandFromTheLeft) {
    struct Row {
        const char* name;
        const char* text;
        TextDirection base;
        qsizetype start, length;
        const char* runs;
    };
    const Row rows[] = {
        {"Hebrew first: the number and the Latin word at the left", "שלום 2027 Tavro", TextDirection::Neutral, 0, 15,
         "10+5 9+1< 5+4 0+5<"},
        {"a Hebrew phrase in a left-to-right line, its number before it", "s = \"שלום 2027 Tavro\"",
         TextDirection::Neutral, 0, 21, "0+5 10+4 5+5< 14+7"},
        {"the same text asked left to right", "שלום 2027 Tavro", TextDirection::LeftToRight, 0, 15,
         "5+4 0+5< 9+6"},
        {"blanks at a right-to-left line's end stand at its left", "שלום abc  ", TextDirection::Neutral, 0, 10,
         "8+2< 5+3 0+5<"},
        // The blank and dash between two Hebrew words on two lines belong
        // to the words' run; resolved alone, the line would start left to right.
        {"a second line: its opening dash follows the Hebrew of the line before", "abc שלום - עולם def",
         TextDirection::Neutral, 9, 10, "0+6< 6+4"},
        {"that line resolved alone", "- עולם def", TextDirection::LeftToRight, 0, 10, "0+2 2+4< 6+4"},
        {"nothing", "שלום", TextDirection::Neutral, 2, 0, ""},
        {"a line past the text: one run in its own order", "שלום", TextDirection::Neutral, 2, 9, "0+9"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const BidiParagraph paragraph(QString::fromUtf8(row.text), row.base);
        EXPECT_EQ(runsOf(paragraph, row.start, row.length), QString::fromUtf8(row.runs));
    }
}

TEST(Bidi, TheBaseDirectionIsTheFirstStrongCharactersUnlessGiven) {
    EXPECT_TRUE(BidiParagraph(QStringLiteral("2027 שלום"), TextDirection::Neutral).rightToLeft());
    EXPECT_FALSE(BidiParagraph(QStringLiteral("2027 שלום"), TextDirection::LeftToRight).rightToLeft());
    EXPECT_FALSE(BidiParagraph(QStringLiteral("2027"), TextDirection::Neutral).rightToLeft());
    EXPECT_TRUE(BidiParagraph(QStringLiteral("Tavro"), TextDirection::RightToLeft).rightToLeft());
}

} // namespace
