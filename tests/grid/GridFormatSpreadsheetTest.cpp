// Spreadsheet tables of one or more rating grids.
#include <gtest/gtest.h>

#include <QList>

#include "GridFormatFixtures.h"
#include "grid/GridU.h"

using gridformat::readGrid;

namespace {

// No carriage return follows the last row, so a table that ends with a line break needs a closing
// empty string.
QString rows(const QStringList& lines) { return lines.join(QLatin1Char('\r')); }

QList<fw::Ref<tv::Grid>> readTable(const QString& text, bool& ok) {
    gridformat::initTexts();
    QList<fw::Ref<tv::Grid>> grids;
    // The answer and the list are separate: a table that fails on stray rows after a block still
    // hands back the grids read before them.
    ok = tv::GridU::DecodeSSGridData(text, grids);
    return grids;
}

// Element names, then each construct as "left|values|right", values as shown.
QString describe(const fw::Ref<tv::Grid>& g) {
    QStringList parts;
    for (std::int64_t i = 0; i < g->Elements->Count(); ++i)
        parts.append(g->Elements->GetElement(i)->name);
    for (std::int64_t k = 0; k < g->Constructs->Count(); ++k) {
        auto c = g->Constructs->GetConstruct(k);
        QStringList values;
        for (std::int64_t i = 0; i < g->Elements->Count(); ++i)
            values.append(c->GetValStr(i, true));
        parts.append(c->LHP() + QStringLiteral("|") + values.join(QLatin1Char(' ')) + QStringLiteral("|") + c->RHP());
    }
    return parts.join(QStringLiteral("; "));
}

TEST(GridFormatSpreadsheet, TwoBlocksShareElementsScaleAndPoles) {
    bool ok = false;
    // The second Grid row names no elements and its construct row has empty pole cells, so the
    // names come from the first block and the poles from the row at the same position there, warm
    // and cold. The TAB after Friend makes an empty cell, which adds no fourth element.
    auto grids = readTable(rows({"Name\tBefore", "Range\t1\t7", "Grid\tSelf\tMother\tFriend\t", "warm\t2\t5\t7\tcold",
                                 "calm\t1\t4\t?\ttense", "", "Grid", "\t3\t6\t6\t", ""}),
                           ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(grids.size(), 2);
    EXPECT_EQ(grids[0]->Data(QStringLiteral("Name")).toString(), QStringLiteral("Before"));
    EXPECT_EQ(grids[0]->Data(QStringLiteral("MaxR")).toInt64(), 7);
    EXPECT_EQ(describe(grids[0]), QStringLiteral("Self; Mother; Friend; warm|2 5 7|cold; calm|1 4 ?|tense"));
    // The name is not carried over: the second grid gets one made from its place in the table.
    EXPECT_EQ(grids[1]->Data(QStringLiteral("Name")).toString(), QStringLiteral("Grid-2"));
    EXPECT_EQ(describe(grids[1]), QStringLiteral("Self; Mother; Friend; warm|3 6 6|cold"));
    EXPECT_EQ(grids[1]->Getne(), 3);
    EXPECT_EQ(grids[1]->Getnc(), 1);
}

TEST(GridFormatSpreadsheet, TablesAndWhatTheyGive) {
    struct Row {
        const char* name;
        QString text;
        bool ok;
        QStringList grids;   // describe() of each grid
        QString firstName = {};
    };
    // The cells show whether a range was taken: with 1 to 2 ignored a 5 still reads as 5, and with
    // -100 to 5 ignored a 0 becomes ?. An empty cell gives ? on 1 to 5 but 0 on -3 to 3. Ratings
    // are rounded, 3.6 to 4, while range limits are cut, 2.9 to 2. The right pole is the cell just
    // after the last element's value, so with Anna alone the row p, 4, q, z ends at q.
    const Row table[] = {
        {"bare block ending with the text", rows({"Grid\tA\tB", "x\t1\t2\ty"}), true, {"A; B; x|1 2|y"}, "Grid-1"},
        {"bare block and one empty row", rows({"Grid\tA\tB", "x\t1\t2\ty", ""}), true, {"A; B; x|1 2|y"}},
        {"two empty rows after the block", rows({"Grid\tA\tB", "x\t1\t2\ty", "", "", ""}), true, {"A; B; x|1 2|y"}},
        {"trailing rows of TABs and blanks", rows({"Grid\tA\tB", "x\t1\t2\ty", "\t\t", " \t ", "\t", ""}), true,
         {"A; B; x|1 2|y"}},
        {"rows after the block without a Grid row", rows({"Grid\tA\tB", "x\t1\t2\ty", "", "", "stray\t1"}), false,
         {"A; B; x|1 2|y"}},
        {"no Grid row", rows({"Name\tx", "a\tb"}), false, {}},
        {"row name in lower case", rows({"name\tLower", "Grid\tA", "p\t3\tq"}), true, {"A; p|3|q"}, "Lower"},
        {"names stop at the first empty cell", rows({"Grid\tAnna\t\tBen", "p\t4\tq\tz"}), true, {"Anna; p|4|q"}},
        {"range 0 to 2 accepted", rows({"Range\t0\t2", "Grid\tA", "p\t0\tq"}), true, {"A; p|0|q"}},
        {"range 1 to 2 ignored", rows({"Range\t1\t2", "Grid\tA", "p\t5\tq"}), true, {"A; p|5|q"}},
        {"range -100 to 5 ignored", rows({"Range\t-100\t5", "Grid\tA", "p\t0\tq"}), true, {"A; p|?|q"}},
        {"range 2.9 to 7.9 truncated", rows({"Range\t2.9\t7.9", "Grid\tA\tB", "p\t2\t7\tq"}), true, {"A; B; p|2 7|q"}},
        {"empty and rounded cells on 1 to 5", rows({"Grid\tA\tB\tC", "p\t\t3.6\t?\tq"}), true, {"A; B; C; p|? 4 ?|q"}},
        {"empty cell on -3 to 3", rows({"Range\t-3\t3", "Grid\tA", "p\t\tq"}), true, {"A; p|0|q"}},
        {"Name row inside a block is a construct", rows({"Grid\tA", "p\t2\tq", "Name\t3\tz"}), true,
         {"A; p|2|q; Name|3|z"}, "Grid-1"},
        {"blocks without an empty row are one", rows({"Grid\tA", "p\t2\tq", "Grid\tB"}), true,
         {"A; p|2|q; Grid|?|"}},
        {"later row beyond earlier rows gets empty poles", rows({"Grid\tA", "p\t2\tq", "", "Grid", "\t1\t", "\t4\t"}),
         true, {"A; p|2|q", "A; p|1|q; |4|"}},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        // Starting from the opposite of the expected answer makes the check fail if the reader
        // leaves ok unset.
        bool ok = !row.ok;
        auto grids = readTable(row.text, ok);
        EXPECT_EQ(ok, row.ok);
        QStringList got;
        for (const auto& g : grids)
            got.append(describe(g));
        EXPECT_EQ(got, row.grids);
        // A failed EXPECT_EQ does not stop the test, so the list must be known to hold a grid
        // before its first one is used.
        if (!row.firstName.isEmpty() && !grids.isEmpty()) {
            EXPECT_EQ(grids[0]->Data(QStringLiteral("Name")).toString(), row.firstName);
        }
    }
}

TEST(GridFormatSpreadsheet, SettingsCarryFromBlockToBlock) {
    bool ok = false;
    // Note, Purpose and Range stand before the first Grid row and must hold for the second block
    // as well. Purpose arrives as the grid's Context.
    auto grids = readTable(rows({"Name\tOne", "Note\tshared note", "Purpose\tstudy", "Range\t1\t9", "Grid\tA", "p\t9\tq", "",
                                 "Grid", "p\t1\tq", ""}),
                           ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(grids.size(), 2);
    for (const auto& g : grids) {
        EXPECT_EQ(g->Data(QStringLiteral("Note")).toString(), QStringLiteral("shared note"));
        EXPECT_EQ(g->Data(QStringLiteral("Context")).toString(), QStringLiteral("study"));
        EXPECT_EQ(g->Data(QStringLiteral("MaxR")).toInt64(), 9);
    }
    EXPECT_EQ(grids[0]->Data(QStringLiteral("Name")).toString(), QStringLiteral("One"));
    EXPECT_EQ(grids[1]->Data(QStringLiteral("Name")).toString(), QStringLiteral("Grid-2"));
}

// Through the dispatch: the first grid of the table, as its native text gives it.
TEST(GridFormatSpreadsheet, DispatchReadsTheFirstGrid) {
    const QString table = rows({"Name\tFirst", "Grid\tA\tB", "p\t1\t2\tq", "", "Grid", "r\t3\t4\ts", "", "Grid", "t\t5\t5\tu"});
    bool ok = false;
    auto grids = readTable(table, ok);
    ASSERT_EQ(grids.size(), 3);
    std::int64_t code = -1;
    // The first of the three grids is written as native text and read again, which gives the
    // result the dispatch must match when it gets the table itself.
    auto direct = readGrid(grids[0]->Encode(QString()), code);
    ASSERT_EQ(code, 0);

    auto g = readGrid(table, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(describe(g), describe(direct));
    EXPECT_EQ(describe(g), QStringLiteral("A; B; p|1 2|q"));
    EXPECT_EQ(g->Data(QStringLiteral("Name")).toString(), QStringLiteral("First"));

    // Trailing blank rows end the table; rows after a block without a Grid row do not read.
    readGrid(rows({"Name\tx", "Grid\tA", "p\t1\tq", "", "", ""}), code);
    EXPECT_EQ(code, 0);
    readGrid(rows({"Name\tx", "Grid\tA", "p\t1\tq", "", "", "stray"}), code);
    EXPECT_EQ(code, 1);
}

// A "Grid" row names `names` elements, then `blocks` blocks of `rowsPerBlock` construct
// rows each of one cell; later blocks reuse the names.
QString reusingTable(int names, int blocks, int rowsPerBlock) {
    QStringList lines;
    QStringList head{QStringLiteral("Grid")};
    for (int i = 0; i < names; ++i)
        head.append(QStringLiteral("E%1").arg(i));
    for (int b = 0; b < blocks; ++b) {
        // Only the first Grid row carries names, so each later block adds few characters but makes
        // names times rowsPerBlock cells.
        lines.append(b == 0 ? head.join(QLatin1Char('\t')) : QStringLiteral("Grid"));
        for (int k = 0; k < rowsPerBlock; ++k)
            lines.append(QStringLiteral("x"));
        lines.append(QString());
    }
    return rows(lines);
}

// Names carried into block after block and rows of one cell make cells the
// table's bytes do not hold: beyond the free cells plus its length the
// table is refused whole, whatever was read before, with the reason.
TEST(GridFormatSpreadsheet, CellsBeyondTheTablesLengthAreRefused) {
    struct Row {
        const char* name;
        int names, blocks, rows;
        bool refused;
    };
    // Names times blocks times rows gives the cells: 1000 by 1000 by 1 is a million and 1100 by 1
    // by 1000 is 1.1 million, both refused. The last row makes 90,000 cells from a text of about
    // 2000 characters, so it passes through the free cells and not through its length.
    const Row table[] = {
        {"names reused by many blocks", 1000, 1000, 1, true},
        {"many rows of one cell", 1100, 1, 1000, true},
        {"names reused by a few blocks", 100, 10, 3, false},
        {"short rows within the free cells", 300, 1, 300, false},
    };
    const QString reason = QStringLiteral("The table's rows are too short for the cells its blocks make");
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        const QString text = reusingTable(row.names, row.blocks, row.rows);
        gridformat::initTexts();
        // One grid is in the list beforehand, so a refusal can be seen to leave the list's size
        // alone and a good read to add its blocks to what is there.
        QList<fw::Ref<tv::Grid>> grids{tv::Grid::New()};
        QString why;
        const bool ok = tv::GridU::DecodeSSGridData(text, grids, &why);
        EXPECT_EQ(ok, !row.refused);
        if (row.refused) {
            EXPECT_EQ(grids.size(), 1);   // the list as it was
            EXPECT_TRUE(why.startsWith(reason)) << why.toStdString();
        } else {
            ASSERT_EQ(grids.size(), 1 + row.blocks);
            EXPECT_TRUE(why.isEmpty());
            EXPECT_EQ(grids.last()->Getne(), row.names);
            EXPECT_EQ(grids.last()->Getnc(), row.rows);
        }

        // The same text through the dispatch must end the same way, with code 1 for a refusal and
        // the reason kept in the grid's mDecodeReason.
        std::int64_t code = -1;
        auto g = readGrid(text, code);
        EXPECT_EQ(code, row.refused ? 1 : 0);
        EXPECT_EQ(g->mDecodeReason.startsWith(reason), row.refused) << g->mDecodeReason.toStdString();
    }
}

} // namespace
