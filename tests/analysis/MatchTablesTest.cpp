// The match tables' items, thirds, paragraph style and shortening, and the
// two styled layouts, written into a recording stream with set widths.
#include <gtest/gtest.h>

#include "MatchTablesKit.h"
#include "framework/core/Exceptions.h"
#include "grid/ConstructVector.h"
#include "grid/ElementVector.h"
#include "grid/OrderFlags.h"
#include "util/GeneralUFonts.h"
#include "util/StringU.h"

namespace {

using tvtest::Match;
using tvtest::MatchRun;

// The measuring font of a styled table: 12 points, plain.
void measureAt(int size) { tv::StringU::StringWidthSetup(QStringLiteral("Geneva"), size, false, false, false); }

// Copies the values in their given order, duplicates included, into the array type that the run's
// methods take and return. An empty list gives an empty array.
fw::Array<std::int64_t> longs(const QList<int>& values) {
    fw::Array<std::int64_t> out;
    for (int v : values)
        out.append(v);
    return out;
}

// Sends the same table through either layout, so one test body can loop over both and demand the
// same outcome from each. Which one runs depends on the argument alone, not on the run's own sep
// field.
void writeElementTable(tv::GridMatches& run, bool separate, const tv::Int16MatrixT& table) {
    if (separate)
        run.TMSeparate(table, true, QStringLiteral("Element"));
    else
        run.TMTogether(table, true, QStringLiteral("Element"));
}

TEST(MatchTables, ThirdsOfAnAscendingList) {
    const struct Row {
        const char* name;
        QList<int> values;
        QString marks;
        int lo, hi;
    } rows[] = {
        {"empty", {}, "", -1, -1},
        {"one value", {5}, "H", -1, 0},
        {"two different", {1, 2}, "LH", 0, 1},
        {"two equal", {5, 5}, "HH", -1, 0},
        {"three different", {1, 2, 3}, "LIH", 0, 2},
        {"seven different", {1, 2, 3, 4, 5, 6, 7}, "LLLIHHH", 2, 4},
        {"ties at both cuts", {10, 20, 20, 20, 30, 40}, "LLLLHH", 3, 4},
        {"all equal", {50, 50, 50, 50}, "HHHH", -1, 0},
    };
    MatchRun m(tvtest::namedGrid({"A"}));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both start at 99, a value no row expects, so a bound that SetupTriage left unwritten
        // would show up, even for the empty list, which must give -1 and -1.
        std::int64_t lo = 99, hi = 99;
        m.run->SetupTriage(longs(row.values), lo, hi);
        EXPECT_EQ(lo, row.lo);
        EXPECT_EQ(hi, row.hi);
        // The string has one mark per value, built from the bounds just returned. It shows that
        // the two methods agree on whether lo and hi themselves belong to their thirds.
        QString marks;
        for (qsizetype k = 0; k < row.values.size(); ++k)
            marks += m.run->MakeMarker(k, lo, hi);
        EXPECT_EQ(marks, row.marks);
    }
}

// Rows and columns come from each item's own selection, never the order lists.
TEST(MatchTables, RowAndColumnItemsOfEachChoice) {
    auto grid = tvtest::namedGrid({"A", "B", "C", "D"}, {"warm/cold", "big/small", "old/new"});
    grid->GetElements()->GetElement(1)->setSelected(true);
    grid->GetElements()->GetElement(3)->setSelected(true);
    grid->Constructs->GetConstruct(2)->setSelected(true);
    grid->SetSelectedSorts(false, false);
    // The type packs two choices as 3 × row choice + column choice, with 0 for all, 1 for selected
    // and 2 for unselected. So 5 = 3 × 1 + 2 sets the selected against the unselected, and 6 = 3 ×
    // 2 + 0 the unselected against all. 9 = 3 × 3 + 0 has a row choice of 3, which does not exist,
    // while its column choice is still all.
    const struct Row {
        const char* name;
        std::int64_t typ;
        bool elements;
        QList<int> rows, cols;
    } rows[] = {
        {"all with all", 0, true, {0, 1, 2, 3}, {0, 1, 2, 3}},
        {"selected with selected", 4, true, {1, 3}, {1, 3}},
        {"selected with unselected", 5, true, {1, 3}, {0, 2}},
        {"unselected constructs with all", 6, false, {0, 1}, {0, 1, 2}},
        {"a row choice beyond the table keeps the list", 9, true, {7}, {0, 1, 2, 3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MatchRun m(grid);
        m.run->typ = row.typ;
        // The row list starts with a stray 7. A valid row choice must replace it, not append to
        // it; the invalid one, type 9, must hand it back untouched.
        fw::Array<std::int64_t> r = longs({7}), c;
        // The second argument is the highest index, not the count: 3 for the four elements and 2
        // for the three constructs.
        m.run->SetupComparison(row.elements, row.elements ? 3 : 2, r, c);
        EXPECT_EQ(r, longs(row.rows));
        EXPECT_EQ(c, longs(row.cols));
    }
    // With nothing selected, selected against selected yields two empty lists; it does not fall
    // back to all items.
    tv::GridMatches noneSelected(tvtest::namedGrid({"A", "B"}), 0);
    noneSelected.typ = 4;
    fw::Array<std::int64_t> r, c;
    noneSelected.SetupComparison(true, 1, r, c);
    EXPECT_TRUE(r.isEmpty() && c.isEmpty());
}

// A reversed index exchanges the poles in the labels only: the construct
// keeps the state it had, and its number is its own.
TEST(MatchTables, LabelsOfElementsAndConstructs) {
    auto grid = tvtest::namedGrid({"Ben", "Cara", "Anna"}, {"warm/cold", "a/b", "c/d", "near/far"});
    grid->GetElements()->GetElement(2)->note = QStringLiteral("sister");
    grid->Constructs->GetConstruct(0)->note = QStringLiteral("family");
    MatchRun m(grid);
    // Index 2 is shown as 3, because the numbers in labels count from one. The two switches take
    // away the number and the bracketed note independently of the order list.
    EXPECT_EQ(m.run->GetE(2, true, true), "3 Anna (sister)");
    EXPECT_EQ(m.run->GetE(2, false, false), "Anna");

    // The index carries the reversal as an added flag. GetC returns the left pole, with the number
    // in front, and hands the right pole back through its last argument, with the note behind it.
    // Number and note stay on their sides when the poles change places: index 3 reversed gives "4
    // far" and "near".
    const struct Row {
        const char* name;
        std::int64_t index;
        bool number, note;
        QString left, right;
    } rows[] = {
        {"plain", 0, true, true, "1 warm", "cold (family)"},
        {"reversed", 0 + tv::kReversedFlag, true, true, "1 cold", "warm (family)"},
        {"reversed keeps its number", 3 + tv::kReversedFlag, true, false, "4 far", "near"},
        {"without number or note", 0, false, false, "warm", "cold"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The flag has to come off before the index can address the construct list, since index
        // plus flag is no position in it.
        const auto c = grid->Constructs->data->at(tv::plainIndex(row.index)).toRef<tv::Construct>();
        // Each row runs with the construct's own rev both off and on and expects the same text.
        // The poles therefore follow the flag in the index alone, and GetC must leave rev as it
        // found it.
        for (const bool shown : {false, true}) {
            c->rev = shown;
            QString right;
            EXPECT_EQ(m.run->GetC(row.index, row.number, row.note, right), row.left);
            EXPECT_EQ(right, row.right);
            EXPECT_EQ(c->rev, shown);
        }
        c->rev = false;
    }
}

// 12 points (g = 4), a page of 468, the match column 38 and the dash 16.
TEST(MatchTables, ParagraphStyleCentresAndNarrowsTheTable) {
    // Worked through for "elements": the label column is 4 + 120 + 4 = 128 and the match column 4
    // + 38 + 4 = 46, together 174, so the table starts at (468 - 174) / 2 = 147. The centre tab is
    // at 147 + 64 = 211, the rule at 275 and the right edge at 321. For elements x2 plays no part
    // in the width, as the 7 shows. Constructs add the dash and the second column: 8 + 100 + 16 +
    // 110 + 46 = 280, which starts at 94.
    const tvtest::SetWidths widths({{"100.0%", 38}, {"100.0% H9.9", 60}, {QStringLiteral("\u2014 "), 16}});
    const fw::ScopedTextMetrics use(widths);
    measureAt(12);
    // When the table is too wide, scaling is the page as a percentage of the width needed, and the
    // labels give up the excess. With x1 = 500 the need is 554: 468 / 554 = 84.48 %, and 468 - 54
    // = 414 is left for x1. Two construct columns of 398 need 866, giving 54.04 %, and share the
    // remaining 398 as 199 each. A width equal to the page is not narrowed.
    const struct Row {
        const char* name;
        bool elements, withIndex;
        double page, x1, x2;
        QString tabs;
        bool narrowed;
        double scaling, newX1, newX2;
    } rows[] = {
        {"elements", true, false, 468, 120, 7,
         "B:147:bl, B:147:rl, C:211, B:275::Rule, B:275:rr:Rule, L:280, B:321:br:Element Box", false, -1, 120, 7},
        {"constructs", false, false, 468, 100, 110,
         "B:94:bl, B:94:rl, R:198, C:206, L:214, B:328::Rule, B:328:rr:Rule, L:333, B:374:br:Construct Box", false, -1,
         100, 110},
        {"the index widens the match column", true, true, 468, 120, 0,
         "B:136:bl, B:136:rl, C:200, B:264::Rule, B:264:rr:Rule, L:269, B:332:br:Element Box", false, -1, 120, 0},
        {"too wide", true, false, 468, 500, 7,
         "B:0:bl, B:0:rl, C:211, B:422::Rule, B:422:rr:Rule, L:427, B:468:br:Element Box", true, 84.48, 414, 7},
        {"exactly the page", true, false, 468, 414, 0,
         "B:0:bl, B:0:rl, C:211, B:422::Rule, B:422:rr:Rule, L:427, B:468:br:Element Box", false, -1, 414, 0},
        {"both construct columns give way alike", false, false, 468, 398, 398,
         "B:0:bl, B:0:rl, R:203, C:211, L:219, B:422::Rule, B:422:rr:Rule, L:427, B:468:br:Construct Box", true, 54.04,
         199, 199},
        {"no label width on a page narrower than the rest", true, false, 40, 0, 0,
         "B:0:bl, B:0:rl, C:4, B:8::Rule, B:8:rr:Rule, L:13, B:54:br:Element Box", false, -1, 0, 0},
        {"a stream without a page", true, false, 0, 120, 0,
         "B:0:bl, B:0:rl, C:64, B:128::Rule, B:128:rr:Rule, L:133, B:174:br:Element Box", false, -1, 120, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // SetupStyling rewrites x1, x2 and scaling on the run, so each row needs a run of its own.
        MatchRun m(tvtest::namedGrid({"A"}), row.page);
        m.run->x1 = row.x1;
        m.run->x2 = row.x2;
        // -1 stands for "not narrowed". The rows that fit expect it back, so scaling may be
        // written only when the columns are really cut.
        m.run->scaling = -1;
        EXPECT_EQ(m.run->SetupStyling(row.elements, row.withIndex), row.narrowed);
        EXPECT_EQ(m.out->record(), QStringLiteral("pstyle ") +
                                       (row.elements ? "Element Matches" : "Construct Matches") +
                                       ": Font=Geneva Size=12 Before=4 After=4 TabStops=" + row.tabs);
        EXPECT_DOUBLE_EQ(m.run->scaling, row.scaling);
        EXPECT_DOUBLE_EQ(m.run->x1, row.newX1);
        EXPECT_DOUBLE_EQ(m.run->x2, row.newX2);
    }
    MatchRun noOutput(tvtest::namedGrid({"A"}));
    // Without an output stream the style cannot be written, and the call must end in the
    // framework's nil exception instead of returning a result.
    noOutput.run->OS = nullptr;
    EXPECT_THROW(noOutput.run->SetupStyling(true, false), fw::NilObjectException);
}

// 10 points: every character 6 wide, the ellipsis too.
TEST(MatchTables, ShorteningToAColumn) {
    // At 6 per character "Anna" is 24 wide and fits a column of exactly 24. At 23 the cut text
    // must leave room for the ellipsis: "An…" takes 18, while "Ann…" would take 24. In the same
    // way "Alexa…" takes 36 of 40, and one more letter would make 42. If not even the ellipsis
    // fits, it is still returned by itself, but an empty label stays empty.
    const fw::FixedTextMetrics fixed;
    const fw::ScopedTextMetrics use(fixed);
    measureAt(10);
    MatchRun m(tvtest::namedGrid({"A"}));
    m.run->ellipsisWidth = 6;
    const struct Row {
        const char* name;
        QString label;
        double width;
        bool bold;
        QString result;
    } rows[] = {
        {"exactly as wide", "Anna", 24, false, "Anna"},
        {"wider column", "Anna", 30, false, "Anna"},
        {"just too narrow", "Anna", 23, false, QStringLiteral("An\u2026")},
        {"in bold", "Anna", 23, true, QStringLiteral("An\u2026")},
        {"a longer label", "Alexandra", 40, false, QStringLiteral("Alexa\u2026")},
        {"narrower than the ellipsis", "Anna", 5, false, QStringLiteral("\u2026")},
        {"a negative width", "Anna", -10, true, QStringLiteral("\u2026")},
        {"nothing to shorten", "", 0, false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(m.run->Truncate(row.label, row.width, row.bold), row.result);
        // Measuring in bold changes the shared font. Truncate must set it back to plain, or later
        // widths would be measured in the wrong face.
        EXPECT_FALSE(tv::GeneralU::GraphicsW().bold);
    }
}

// The worked example: thr 75 %, the index on; A-B 90, C-D and A-C 80, B-D 70.
TEST(MatchTables, TogetherLayoutListsEveryPairOnceBestFirst) {
    // With labels 20 wide the table takes 28 + 46 = 74, so it starts at (468 - 74) / 2 = 197. The
    // index does not widen the match column here, because this layout writes it beside the pair's
    // second label, below the percentage.
    const tvtest::SetWidths widths({{"100.0%", 38}, {"A", 20}, {"B", 20}, {"C", 20}, {"D", 20}});
    const fw::ScopedTextMetrics use(widths);
    measureAt(12);
    MatchRun m(tvtest::namedGrid({"A", "B", "C", "D"}));
    m.run->idx = true;
    m.run->thr = 7500;
    // Matches are hundredths of a percent, so 9000 is 90.0 % and the threshold 7500 drops B-D at
    // 70 %. The two pairs at 80 % hold ranks 2 and 3 and share 2.5; the later pair, C-D, comes
    // first, and A-C follows with its value and index left blank. Their H fits the thirds of all
    // six pairs, 10, 20, 70, 80, 80, 90; among the three listed ones 80 would be in the low third.
    m.run->TMTogether(
        tvtest::matchTable(4, {{0, 1, 9000}, {0, 2, 8000}, {2, 3, 8000}, {1, 3, 7000}, {0, 3, 1000}, {1, 2, 2000}}),
        true, QStringLiteral("Element"));
    EXPECT_EQ(m.out->record(),
              "pstyle Element Matches: Font=Geneva Size=12 Before=4 After=4 TabStops=B:197:bl, B:197:rl, C:211, "
              "B:225::Rule, B:225:rr:Rule, L:230, B:271:br:Element Box\n"
              R"(para "Element Matches" ""
write "\tA" "Element" ""
write "\t90.0%\v" "Value" ""
write "\tB" "Element" ""
write "\tH 1" "Value" ""
para "Element Matches" ""
write "\tC" "Element" ""
write "\t80.0%\v" "Value" ""
write "\tD" "Element" ""
write "\tH 2.5" "Value" ""
write "\v" "Element" ""
write " \v" "Rule" ""
write "\tA" "Element" ""
write "\t\v" "Value" ""
write "\tC" "Element" ""
write "\t" "Value" ""
para "" "")");
    EXPECT_DOUBLE_EQ(m.run->x2, 0);
}

// Constructs: a reversed match lists the construct with its poles exchanged
// and the magnitude of the match; three pairs tied at the best share rank 2.
TEST(MatchTables, TogetherLayoutOfConstructs) {
    const fw::FixedTextMetrics fixed;
    const fw::ScopedTextMetrics use(fixed);
    measureAt(12);
    MatchRun m(tvtest::namedGrid({"A", "B"}, {"warm/cold", "big/small", "old/new"}));
    m.run->idx = true;
    m.run->thr = 8000;
    // The pair 0, 1 holds -9000. Its size, 9000, is what is compared with the threshold and
    // ranked, while the sign turns only the second construct round: "warm — cold" stands over
    // "small — big". Ranks 1, 2 and 3 average to 2. Tied pairs appear last pair first: 1-2, then
    // 0-2, then 0-1.
    m.run->TMTogether(tvtest::matchTable(3, {{0, 1, -9000}, {0, 2, 9000}, {1, 2, 9000}}), false,
                      QStringLiteral("Construct"));
    EXPECT_EQ(m.out->linesStarting("write"), QString::fromUtf8(R"(write "\tbig\t—\tsmall" "Construct" ""
write "\t90.0%\v" "Value" ""
write "\told\t—\tnew" "Construct" ""
write "\tH 2" "Value" ""
write "\v" "Construct" ""
write " \v" "Rule" ""
write "\twarm\t—\tcold" "Construct" ""
write "\t\v" "Value" ""
write "\told\t—\tnew" "Construct" ""
write "\t" "Value" ""
write "\v" "Construct" ""
write " \v" "Rule" ""
write "\twarm\t—\tcold" "Construct" ""
write "\t\v" "Value" ""
write "\tsmall\t—\tbig" "Construct" ""
write "\t" "Value" "")"));
}

// The block of A: B and C at 80 %, D at 65 %; thirds and ranks per block.
TEST(MatchTables, SeparateLayoutGivesEachRowItemABlock) {
    // Here the index stands in the same cell as the percentage, so the wider sample text, 60
    // instead of 38, sets the match column. The table then takes 28 + 68 = 96 and starts at 186
    // instead of 197.
    const tvtest::SetWidths widths({{"100.0%", 38}, {"100.0% H9.9", 60}, {"A", 20}, {"B", 20}, {"C", 20}, {"D", 20}});
    const fw::ScopedTextMetrics use(widths);
    measureAt(12);
    // The expected texts are raw strings, so \t is a backslash and a letter, the way the recording
    // stream spells a tab.
    const struct Row {
        const char* name;
        bool idx;
        QString tabs, best, next;
    } rows[] = {
        {"plain", false, "B:197:bl, B:197:rl, C:211, B:225::Rule, B:225:rr:Rule, L:230, B:271:br:Element Box",
         R"(\t 80.0%)", R"(\t 65.0%)"},
        {"with the index", true, "B:186:bl, B:186:rl, C:200, B:214::Rule, B:214:rr:Rule, L:219, B:282:br:Element Box",
         R"(\t 80.0% H 1.5)", R"(\t 65.0% L 3)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto grid = tvtest::namedGrid({"A", "B", "C", "D"});
        grid->GetElements()->GetElement(0)->setSelected(true);
        MatchRun m(grid);
        m.run->idx = row.idx;
        m.run->thr = 6000;
        m.run->typ = 3; // the selected items with all
        // Only A is selected, so there is one block and the B-C match of 10 % has no place in it.
        // B and C share ranks 1 and 2 as 1.5, and C is written without a value of its own because
        // it repeats B's. D is third at 65 %.
        m.run->TMSeparate(tvtest::matchTable(4, {{0, 1, 8000}, {0, 2, 8000}, {0, 3, 6500}, {1, 2, 1000}}), true,
                          QStringLiteral("Element"));
        EXPECT_EQ(m.out->record(), "pstyle Element Matches: Font=Geneva Size=12 Before=4 After=4 TabStops=" + row.tabs +
                                       "\n" +
                                       R"(para "Element Matches" ""
write "\tA" "Element" "B"
write "\v \v" "Rule" ""
write "\tB" "Element" ""
write ")" + row.best + R"(" "Value" ""
write "\v" "Element" ""
write "\tC" "Element" ""
write "\v \v" "Rule" ""
write "\tD" "Element" ""
write ")" + row.next + R"(" "Value" ""
para "" "")");
    }
}

// Columns wider than the page: labels shortened, the note after the table.
TEST(MatchTables, ANarrowedTableShortensItsLabelsAndSaysSo) {
    // The table needs 8 + 16 + 46 = 70 on a page of 62. That leaves 62 - 54 = 8 for the labels and
    // a scaling of 62 / 70 = 88.57 %. With an ellipsis of 4, "An" at 4 just fits into 8, but "Ann"
    // at 6 does not.
    const tvtest::SetWidths widths({{"100.0%", 38}, {"Anna", 16}, {"Bert", 16}, {"A", 2}, {"An", 4}, {"Ann", 6}});
    const fw::ScopedTextMetrics use(widths);
    measureAt(12);
    for (const bool separate : {false, true}) {
        SCOPED_TRACE(separate ? "separate" : "together");
        MatchRun m(tvtest::namedGrid({"Anna", "Bert"}), 62);
        m.run->thr = 8000;
        m.run->ellipsisWidth = 4;
        const auto table = tvtest::matchTable(2, {{0, 1, 9000}});
        writeElementTable(*m.run, separate, table);
        EXPECT_DOUBLE_EQ(m.run->x1, 8);
        EXPECT_DOUBLE_EQ(m.run->scaling, 88.57);
        const QString lines = m.out->linesStarting("write");
        EXPECT_TRUE(lines.contains(QString::fromUtf8(R"(write "\tAn…")"))) << lines.toStdString();
        // The note must be the last text written, and its percentage is the scaling checked above,
        // so SetupStyling's result has to reach the end of either layout.
        EXPECT_TRUE(lines.endsWith(R"(write "\n(Truncated to 88.57%)\n" "" "C")")) << lines.toStdString();
    }
}

// Nothing at the threshold: the closing paragraph only.
TEST(MatchTables, NothingReachesTheThreshold) {
    const fw::FixedTextMetrics fixed;
    const fw::ScopedTextMetrics use(fixed);
    measureAt(12);
    for (const bool separate : {false, true}) {
        SCOPED_TRACE(separate ? "separate" : "together");
        MatchRun m(tvtest::namedGrid({"A", "B"}));
        // One hundredth of a percent above the single match. A match equal to the threshold would
        // be listed, as the 80 % pairs are in the plain tables at a threshold of 8000.
        m.run->thr = 9001;
        const auto table = tvtest::matchTable(2, {{0, 1, 9000}});
        writeElementTable(*m.run, separate, table);
        EXPECT_EQ(m.out->linesStarting("para"), R"(para "" "")");
        EXPECT_EQ(m.out->linesStarting("write"), "");
    }
}

} // namespace

namespace {

// The plain writer behind the dispatcher's other branch: A-B 90, A-C and
// B-C 80, threshold 80; pairs with the index, or the block of C.
TEST(MatchTables, PlainTabSeparatedTables) {
    // The records contain a closing bracket followed by a quote, as in "(at least 80%)", which
    // would end an ordinary raw string; hence the x in the delimiters. Unlike the styled layout,
    // the pair list repeats value and index for tied pairs. In the ascending order 80, 80, 90 the
    // low third takes in both 80s, so they are L with the shared rank 2.5. In the block of C the
    // tied B has only a tab where A has the value.
    const struct Row {
        const char* name;
        bool separate, idx;
        QString record;
    } rows[] = {
        {"pairs with the index", false, true, R"x(para "Subtitle" ""
write "Matches between elements (at least 80%)" "Element" ""
para "Match" ""
write "H 1\t90.0%" "Value" ""
write "\tA" "Element" ""
para "Match+" ""
write "\t" "Element" ""
write "\tB" "Element" ""
para "Match" ""
write "L 2.5\t80.0%" "Value" ""
write "\tB" "Element" ""
para "Match+" ""
write "\t" "Element" ""
write "\tC" "Element" ""
para "Match" ""
write "L 2.5\t80.0%" "Value" ""
write "\tA" "Element" ""
para "Match+" ""
write "\t" "Element" ""
write "\tC" "Element" ""
para "" "")x"},
        {"the block of C", true, false, R"x(para "Subtitle" ""
write "Matches between elements (at least 80%)" "Element" ""
para "Match" ""
write "\tC" "Element" "B"
para "Match+" ""
write " 80.0%\t" "Value" ""
write "A" "Element" ""
para "Match+" ""
write "\t" "Element" ""
write "B" "Element" ""
para "" "")x"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto grid = tvtest::namedGrid({"A", "B", "C"});
        grid->GetElements()->GetElement(2)->setSelected(true);
        MatchRun m(grid);
        m.run->sep = row.separate;
        m.run->idx = row.idx;
        // Type 0 pairs all with all, so the selection of C has no effect on the pair list. Type 3
        // takes the selected items as rows, which leaves the single block of C.
        m.run->typ = row.separate ? 3 : 0;
        m.run->thr = 8000;
        m.run->TextMatches(tvtest::matchTable(3, {{0, 1, 9000}, {0, 2, 8000}, {1, 2, 8000}}), true, false);
        EXPECT_EQ(m.out->record(), row.record);
    }
}

} // namespace
