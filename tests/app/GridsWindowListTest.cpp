/*
 * Drives the collection window through its own methods, without showing it, and checks what they
 * return. A test usually fills the list with three grids, sets a selection as text and reads it
 * back as row numbers, grids or tab-separated lines. Row numbers count from 0 while the labels in
 * the list count from 1, so most expected values depend on knowing which of the two is meant. The
 * window is rebuilt for each test, so selections, flags and settings start from their initial
 * values.
 */
#include "AppTestSupport.h"

#include "collection/ui/GridsWindow.h"
#include "framework/core/Dictionary.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/TextField.h"
#include "grid/Grid.h"
#include "util/ui/cListBox.h"

// The grid list's queries and selection, the settings line and the
// identifier flags.
namespace {

using namespace tv;
using tvtest::AppFixture;

// Holds a window whose lifetime lies inside that of the application fixture: built after the base
// is set up, and destroyed before the base is torn down.
class GridsWindowListTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        window = std::make_unique<GridsWindow>();
    }
    void TearDown() override {
        window.reset();
        AppFixture::TearDown();
    }
    // Rows labelled 1, 2, 3 with grids named Ann, Anna and Bo, files in a folder.
    void fill() {
        int i = 0;
        for (const char* name : {"Ann", "Anna", "Bo"}) {
            auto g = Grid::New();
            g->setData(QStringLiteral("Name"), QString::fromUtf8(name));
            g->setitsFile(write(root, QString::fromUtf8(name) + QStringLiteral(".tgrid"), "x"));
            // The position -1 appends, so rows keep the order of the names: Ann is row 0 with
            // label 1, Bo is row 2 with label 3.
            window->AddGrid(g, -1, QString::number(++i));
        }
    }
    std::unique_ptr<GridsWindow> window;
};

TEST_F(GridsWindowListTest, AnEmptyList) {
    // Bound is the index of the last row, not a count, hence -1 for no rows.
    EXPECT_EQ(window->Bound(), -1);
    EXPECT_TRUE(window->GetGrids(true).isEmpty());
    EXPECT_EQ(window->GetSelectedStr(), QString());
    EXPECT_EQ(window->GetGridData(), QString());
    // On a filled list an empty prefix matches row 0; here there is no row to match.
    EXPECT_EQ(window->FindGrid(QStringLiteral("Name"), QString(), true), -1);
    EXPECT_TRUE(window->GetIDs().isEmpty());
}

TEST_F(GridsWindowListTest, SelectingRowsByNumbers) {
    fill();
    struct Row {
        const char* text;
        const char* selected;
    };
    // The result comes in row order without duplicates, whatever the order asked for. 1.9 is cut
    // to 1, a row past the end selects nothing, and text that is no number reads as 0, so "x"
    // selects row 0.
    const Row rows[] = {{"2\t0", "0\t2"}, {"1.9", "1"}, {"7", ""}, {"x\t2", "0\t2"}, {"2\t2", "2"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        window->SetSelected(QString::fromUtf8(row.text));
        EXPECT_EQ(window->GetSelectedStr(), QString::fromUtf8(row.selected));
    }
    window->SetSelected(QStringLiteral("0\t2"));
    const auto chosen = window->GetGrids(false);
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(chosen[1]->Data(QStringLiteral("Name")).toString(), QStringLiteral("Bo"));
    EXPECT_EQ(window->GetGridData(), window->GetGridStr(0) + QStringLiteral("\n") + window->GetGridStr(2));
    // The line opens with the label, the file's name without its extension and the grid's Name.
    EXPECT_TRUE(window->GetGridStr(2).startsWith(QStringLiteral("3\tBo\tBo\t")));
    EXPECT_EQ(window->GetIDs().size(), 2);
}

TEST_F(GridsWindowListTest, SelectingTheRowsOfAGridSetByTheirFiles) {
    fill();
    window->SelectClear(false);
    window->SetSelected(QStringLiteral("1"));
    const auto set = window->GridSet(false);
    // Everything is selected in between, so restoring the set has to narrow the selection back to
    // Anna's row.
    window->DoSelectAll();
    window->SetSelected(set);
    EXPECT_EQ(window->GetSelectedStr(), QStringLiteral("1"));
}

// Case is ignored in both modes. The last argument allows a match on the start of the value, and
// the first matching row wins: "ANN" fits Ann and Anna and gives 0, while "anna" as a whole value
// gives 1.
TEST_F(GridsWindowListTest, FindingAGridByAKeyedValue) {
    fill();
    EXPECT_EQ(window->FindGrid(QStringLiteral("Name"), QStringLiteral("ann"), false), 0);
    EXPECT_EQ(window->FindGrid(QStringLiteral("Name"), QStringLiteral("anna"), false), 1);
    EXPECT_EQ(window->FindGrid(QStringLiteral("Name"), QStringLiteral("ANN"), true), 0);
    EXPECT_EQ(window->FindGrid(QStringLiteral("Name"), QStringLiteral("b"), true), 2);
    EXPECT_EQ(window->FindGrid(QStringLiteral("Name"), QString(), true), 0);
    EXPECT_EQ(window->FindGrid(QStringLiteral("Name"), QStringLiteral("Cy"), false), -1);
}

TEST_F(GridsWindowListTest, TheTopTwoSelectedLabels) {
    fill();
    int first = -1, second = -1;
    window->SelectClear(false);
    window->GetTopTwoSelected(first, second);
    // Missing choices are filled from the top of the list: none selected gives 0 and 1, row 1
    // alone gives 1 and then 0.
    EXPECT_EQ(std::pair(first, second), std::pair(0, 1));
    window->SetSelected(QStringLiteral("1"));
    window->GetTopTwoSelected(first, second);
    EXPECT_EQ(std::pair(first, second), std::pair(1, 0));
    window->SetSelected(QStringLiteral("0\t2"));
    window->GetTopTwoSelected(first, second);
    EXPECT_EQ(std::pair(first, second), std::pair(0, 2));
}

TEST_F(GridsWindowListTest, TheSettingsLine) {
    window->Same[2]->setValue(true);
    window->ngrids = 3;
    window->mCommonE = 10;
    window->mCommonC = 12;
    window->PowerTxt->setText(QStringLiteral("1.0"));
    window->PowerChanged();
    window->setIDFlags(2);
    window->DPA->setText(QStringLiteral("1"));
    // The power typed as 1.0 is written as 1, so the line carries the number and not the typed
    // text.
    EXPECT_EQ(window->GetSettings(), QStringLiteral("X\t3\t10\t12\t1\t2\t1"));
    for (fw::RadioButton* r : window->Same)
        r->setValue(false);
    EXPECT_TRUE(window->GetSettings().startsWith(QLatin1Char('\t')));
}

TEST_F(GridsWindowListTest, IdentifierFlagsReadBackTheirBoxes) {
    EXPECT_EQ(window->IDFlags(), 2);
    struct Row {
        std::int64_t written, read;
    };
    // 787 is 512 + 256 + 16 + 2 + 1, and each of those bits comes back. 32 and 64 have no box to
    // hold them, so they read back as 0.
    for (const Row row : {Row{787, 787}, Row{32, 0}, Row{64, 0}, Row{2 + 4 + 8, 14}}) {
        SCOPED_TRACE(row.written);
        window->setIDFlags(row.written);
        EXPECT_EQ(window->IDFlags(), row.read);
    }
    window->setIDFlags(787);
    EXPECT_FALSE(window->IDNote->value());
    EXPECT_FALSE(window->IDDate->value());
    EXPECT_TRUE(window->IDItemNt->value() && window->IDItemN->value() && window->IDTime->value() && window->IDName->value() &&
                window->IDID->value());
}

TEST_F(GridsWindowListTest, TheGridMapRefusesSharedFilesAndGridsWithoutOne) {
    fill();
    const fw::Ref<fw::Dictionary> map = window->GetGridMap();
    ASSERT_FALSE(map.isNil());
    EXPECT_EQ(map->count(), 3);
    EXPECT_EQ(map->value(root.child(QStringLiteral("Bo.tgrid")).nativePath()).toInt64(), 2);
    window->AddGrid(Grid::New(), -1, QStringLiteral("4"));   // no file
    // The map is keyed by file path, so a row without a file has no key; the whole map is then
    // refused, not returned with a row short.
    EXPECT_TRUE(window->GetGridMap().isNil());
    ASSERT_FALSE(dialogs.isEmpty());
    EXPECT_EQ(dialogs.last().message, QStringLiteral("Existing grid list has problems"));
}

TEST_F(GridsWindowListTest, ARowRememberedFromAnEarlierClickMayBeGone) {
    fill();
    window->mClickRow = 2;
    window->SetSelected(QStringLiteral("2"));
    answer.code = 1;   // the question before removing: OK
    window->DoDelete();
    ASSERT_EQ(window->Bound(), 1);
    // Three rows less the last leave 1 as the highest index, so the remembered row 2 now points
    // past the end and must be met with a nil grid.
    EXPECT_TRUE(window->GetGrid(2).isNil());
    EXPECT_NO_THROW(window->LBDoubleClick());
    EXPECT_EQ(window->RowIdentifier(5), QString());
}

} // namespace
