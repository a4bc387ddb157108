// The grid window's construct list: each row shows its construct, the value
// column follows the chosen element (also after the list is sorted), the show
// boxes hide columns, and the row selection and the constructs' Selected flags
// follow each other.
#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QStyleHints>
#include <QTest>
#include <QTreeView>

#include "framework/core/Text.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/PopupMenu.h"
#include "grid/Floats.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/ManyConstructsGrid.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/GridWindowKit.h"
#include "text/ui/KBase.h"
#include "util/GeneralUConstants.h"

namespace {

// On the Constructs page.
struct ConstructsWindow : tvtest::ShownGridWindow {
    // Every test using this fixture starts on the Constructs page with the value column shown. The
    // box is clicked only when it is off, because a click on a checked box would hide column 8,
    // which the tests read.
    explicit ConstructsWindow(const fw::Ref<tv::Grid>& grid) : ShownGridWindow(grid), g(grid) {
        QTest::mouseClick(w->Pane[2], Qt::LeftButton, {}, w->Pane[2]->rect().center());
        if (!w->ShowValC->value())
            clickBox(w->ShowValC);
        QApplication::processEvents();
    }
    fw::ListBox& list() { return *w->LConstructs; }
    QWidget* viewport() { return list().view()->viewport(); }
    // A click on cell (row, 0), apart from the click before so that none makes a double click.
    void clickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
        // cellRect is given in the list's coordinates, while the click goes to the view's
        // viewport, so the point has to be mapped first.
        const QPoint p = viewport()->mapFrom(&list(), list().cellRect(row, 0).center());
        QTest::mouseClick(viewport(), Qt::LeftButton, modifiers, p,
                          QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
    }
    void clickHeader(int column) {
        // sectionViewportPosition takes horizontal scrolling into account. The click lands 5
        // pixels inside the section, which keeps it on the wanted column however wide that column
        // is. Repeated clicks on one header turn the sort order round.
        const QHeaderView* header = list().view()->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, 5));
    }
    // The click goes to the box's focus target, near its left edge, and toggles the value. Callers
    // that need a definite state must look at value() first.
    void clickBox(fw::CheckBox* box) {
        QTest::mouseClick(box->focusTarget(), Qt::LeftButton, {}, QPoint(5, 10));
    }
    // The user picks an element in the menu with the keyboard.
    void chooseElement(int index) { tvtest::chooseWithKeys(*w->MEConstructs, index); }
    // Cells come in the order the rows stand now, so after a sort the result shows the sorted
    // order. Empty cells are kept, which makes the length equal to the row count.
    QStringList column(int c) {
        QStringList cells;
        for (int r = 0; r < list().rowCount(); ++r)
            cells << list().cell(r, c);
        return cells;
    }

    fw::Ref<tv::Grid> g;
};

// Construct 1 gets a distinct value for each field so that a swapped column would show up, while
// constructs 0 and 2 keep their defaults as a contrast. These changes come before the window
// opens, since the test covers the first filling of the list.
TEST(GridWindowConstructRows, EachRowShowsItsConstructAsStored) {
    auto g = tvtest::smallGrid({"Ann", "Ben"});
    auto c = g->Constructs->GetConstruct(1);
    c->SetNameStr(QStringLiteral("Mood"));
    c->note = QStringLiteral("asked twice");
    c->Weight = 0.5;
    c->setPriority(30);
    c->setOutput(true);
    c->setSelected(true);
    // A construct left reversed shows its poles and values as stored, and
    // the value column clears the reversed state.
    g->Constructs->GetConstruct(2 | tv::kReversedFlag);
    ConstructsWindow u(g);

    // Joins the text of columns 0 to 8 for one row. Column 7 is a check box, so its place is left
    // blank here and its state is tested through cellCheck below.
    const auto cells = [&u](int row) {
        QStringList out;
        for (int c = 0; c < 9; ++c)
            out << (c == 7 ? QString() : u.list().cell(row, c));
        return out;
    };
    // The row reads below need three rows, so a wrong count ends the test here.
    ASSERT_EQ(u.list().rowCount(), 3);
    // Ben (the last element, chosen) holds stored offsets 1, 2, 3.
    EXPECT_EQ(cells(0), (QStringList{" 1", "kind", "cruel", "", "", "1", "0", "", "2"}));
    // The value is the stored offset plus the scale's minimum of 1: offset 2 for this construct is
    // shown as 3.
    EXPECT_EQ(cells(1), (QStringList{" 2", "calm", "tense", "Mood", "asked twice", "0.5", "30", "", "3"}));
    EXPECT_EQ(cells(2), (QStringList{" 3", "slow", "quick", "", "", "1", "0", "", "4"}));
    // The construct is read straight from the array, because GetConstruct is the call that set the
    // reversed state above and could disturb what is tested.
    EXPECT_FALSE((*g->Constructs)[2].toRef<tv::Construct>()->rev);
    EXPECT_TRUE(u.list().model().cellCheck(1, 7));
    EXPECT_FALSE(u.list().model().cellCheck(0, 7));
    // The flag set before the window opened has become the row selection.
    EXPECT_TRUE(u.list().selected(1));
    EXPECT_FALSE(u.list().selected(0));
    EXPECT_EQ(u.list().heading(3), QStringLiteral("Name"));
    EXPECT_EQ(u.list().heading(7), QStringLiteral("O"));
    EXPECT_EQ(u.list().model().columnType(7), fw::ListBoxModel::TypeCheckBox);
}

// A grid past what 14 bits number: every row shows its own construct, as
// it stands after the window's sort and reversals, before and after the
// user sorts the list by its left poles.
TEST(GridWindowConstructRows, AGridOf20000ConstructsShowsEachInItsOwnRow) {
    constexpr std::int64_t n = 20000;
    auto g = gridformat::manyConstructsGrid(n);
    gridformat::sortAndReverse(g);
    ConstructsWindow u(g);
    ASSERT_EQ(u.list().rowCount(), n);
    // 16383 is the largest number 14 bits hold and 16384 the first that needs a fifteenth, so the
    // rows on both sides of that limit are sampled along with the first and the last.
    for (const int row : {0, 16383, 16384, 16385, 19999}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(u.list().cell(row, 1), gridformat::shownLeftPole(row, n, false));
    }
    u.clickHeader(1);
    ASSERT_EQ(u.list().rowCount(), n);
    // Counts sampled rows whose construct index is above 16383. Without it the checks after the
    // sort could pass while looking only at low indexes.
    int pastFourteenBits = 0;
    for (const int row : {0, 1, 5000, 10000, 16384, 19998, 19999}) {
        SCOPED_TRACE(row);
        // After the sort a row no longer equals its construct's index, so the index is taken from
        // the number column. That column is padded and counts from one: " 1" gives index 0.
        const std::int64_t stored = u.list().cell(row, 0).trimmed().toLongLong() - 1;
        pastFourteenBits += stored > 16383;
        EXPECT_EQ(u.list().cell(row, 1), gridformat::shownLeftPole(stored, n, false));
    }
    EXPECT_GT(pastFourteenBits, 0);
    // Only neighbours at the two ends are compared. Equal poles are allowed, hence at most zero.
    EXPECT_LE(fw::compareText(u.list().cell(0, 1), u.list().cell(1, 1)), 0);
    EXPECT_LE(fw::compareText(u.list().cell(19998, 1), u.list().cell(19999, 1)), 0);
    // Row 0 no longer shows construct 0's pole, which proves that the header click really
    // reordered the list.
    EXPECT_NE(u.list().cell(0, 1), gridformat::shownLeftPole(0, n, false));
}

TEST(GridWindowConstructRows, NumbersPadToTwoAndReadBack) {
    auto g = tv::Grid::New();
    tvtest::initHelpers();
    g->AddElement1(QStringLiteral("Ann"), QString(), 1);
    // A hundred constructs give numbers of one, two and three digits.
    for (int k = 0; k < 100; ++k)
        tvtest::addRatings(g, QStringLiteral("l%1").arg(k), QStringLiteral("r%1").arg(k), QString(), {});
    ConstructsWindow u(g);

    struct Row {
        const char* name;
        int row;
        QString number;
    };
    // Two is a minimum width: row 8 shows " 9" with a leading space, row 9 shows "10", and row 99
    // shows "100" uncut.
    const Row rows[] = {{"first", 0, " 1"}, {"ninth", 8, " 9"}, {"tenth", 9, "10"}, {"hundredth", 99, "100"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(u.list().cell(row.row, 0), row.number);
        // CGetNum returns the index counted from zero, so the row numbered "100" gives 99. The
        // list is unsorted here, which is why the index equals the row.
        EXPECT_EQ(u.w->CGetNum(row.row), row.row);
    }
}

// The heading of column 8 depends on what the constructs have in common: the same scale gives its
// range, different scales of one kind give the kind's general name, and different kinds or an
// empty list give "Value".
TEST(GridWindowConstructRows, ValueHeadingIsTheSharedType) {
    struct Case {
        const char* name;
        std::function<void(const fw::Ref<tv::Grid>&)> build;
        // A null string means that the expected heading is taken from the first construct's
        // GetTypeGenStr instead of being spelled out.
        QString heading;
    };
    // Returns a builder that appends one ratings construct running from 1 to the given maximum, so
    // a case can call it twice with equal or different scales.
    const auto ratings = [](int maximum) {
        return [maximum](const fw::Ref<tv::Grid>& g) {
            auto c = fw::Ref<tv::Ratings>::make();
            c->Constructor(g, g->Elements->Count(), 1, maximum, "a", "b", QString(), QString());
            g->Constructs->Push(c);
        };
    };
    const auto floats = [](const fw::Ref<tv::Grid>& g) {
        auto c = fw::Ref<tv::Floats>::make();
        c->Constructor(g, g->Elements->Count(), 1, 10.0, 20.0, QStringLiteral("length"), QString());
        g->Constructs->Push(c);
    };
    const Case cases[] = {
        {"one scale", [&](auto& g) { ratings(5)(g), ratings(5)(g); }, QStringLiteral("1 to 5")},
        {"two scales", [&](auto& g) { ratings(5)(g), ratings(7)(g); }, QString()},
        {"two kinds", [&](auto& g) { ratings(5)(g), floats(g); }, QStringLiteral("Value")},
        {"no constructs", [](auto&) {}, QStringLiteral("Value")},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        tvtest::initHelpers();
        auto g = tv::Grid::New();
        // The element must be added before the builders run, because they pass the current element
        // count to each construct.
        g->AddElement1(QStringLiteral("Ann"), QString(), 1);
        row.build(g);
        ConstructsWindow u(g);
        const QString expected =
            row.heading.isNull() ? g->Constructs->GetConstruct(0)->GetTypeGenStr() : row.heading;
        // Guards the fallback: if the general name were empty, a blank heading would pass the
        // comparison below.
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(u.list().heading(8), expected);
    }
}

TEST(GridWindowConstructRows, TheValueColumnFollowsTheChosenElementThroughSorting) {
    auto g = tvtest::smallGrid({"Ann", "Ben", "Cara"});
    // Unchanged, the offset is the element index plus the construct index, so Ann shows 1, 2, 3.
    // The two changes give Ben a "?" for construct 0 and Cara a stored 0, shown as 1, for
    // construct 2, which breaks the regular pattern.
    g->Constructs->GetConstruct(0)->SetValue(1, fw::Variant(QStringLiteral("?")));
    g->Constructs->GetConstruct(2)->SetValue(2, fw::Variant::fromInt64(0));
    ConstructsWindow u(g);
    // The last element is chosen when the list is built.
    EXPECT_EQ(u.w->MEConstructs->listIndex(), 2);
    EXPECT_EQ(u.column(8), (QStringList{"3", "4", "1"}));

    u.chooseElement(1);
    // The stored "?" is shown through MapFromMeta, so the expected cell is built the same way.
    EXPECT_EQ(u.column(8), (QStringList{g->MapFromMeta(QStringLiteral("?")), "3", "4"}));

    // Sorted by the right pole: rows no longer stand in construct order, and
    // each row still shows its own construct's value.
    u.clickHeader(2);
    EXPECT_EQ(u.column(2), (QStringList{"cruel", "quick", "tense"}));
    u.chooseElement(0);
    // Cruel, quick and tense belong to constructs 1, 3 and 2. Choosing Ann must leave this order
    // alone, because the sort column is not the value column.
    EXPECT_EQ(u.column(0), (QStringList{" 1", " 3", " 2"}));
    EXPECT_EQ(u.column(8), (QStringList{"1", "3", "2"}));

    // Sorted by the values: a new element sorts the list again at once.
    u.clickHeader(8);
    EXPECT_EQ(u.column(0), (QStringList{" 1", " 2", " 3"}));
    u.chooseElement(2);
    // Cara's values for constructs 1, 2 and 3 are 3, 4 and 1, so ascending order puts construct 3
    // first, then 1, then 2.
    EXPECT_EQ(u.column(0), (QStringList{" 3", " 1", " 2"}));
    EXPECT_EQ(u.column(8), (QStringList{"1", "3", "4"}));
    u.clickHeader(8);   // descending
    u.chooseElement(0);
    EXPECT_EQ(u.column(8), (QStringList{"3", "2", "1"}));
    EXPECT_EQ(u.column(0), (QStringList{" 3", " 2", " 1"}));
}

TEST(GridWindowConstructRows, WithoutElementsTheValuesAreEmpty) {
    tvtest::initHelpers();
    auto g = tv::Grid::New();
    tvtest::addRatings(g, QStringLiteral("warm"), QStringLiteral("cold"), QString(), {});
    ConstructsWindow u(g);
    EXPECT_EQ(u.w->MEConstructs->listIndex(), -1);
    // One row with an empty cell is expected, which differs from an empty list.
    EXPECT_EQ(u.column(8), QStringList{QString()});
    // The heading comes from the construct's scale and so needs no element.
    EXPECT_EQ(u.list().heading(8), QStringLiteral("1 to 5"));
}

TEST(GridWindowConstructRows, SelectionAndCopiedTextFollowTheRowsAndShowBoxes) {
    auto g = tvtest::smallGrid({"Ann"});
    for (std::int64_t k = 0; k < 3; ++k) {
        auto c = g->Constructs->GetConstruct(k);
        c->SetNameStr(QStringLiteral("n%1").arg(k));
        c->note = QStringLiteral("note %1").arg(k);
    }
    ConstructsWindow u(g);
    EXPECT_EQ(u.w->CGetData(), QString());

    u.clickHeader(1);   // rows by left pole: calm (2), kind (1), slow (3)
    u.clickRow(0);
    u.clickRow(2, Qt::ControlModifier);
    // The flags must land on the constructs behind the sorted rows: rows 0 and 2 hold indexes 1
    // and 2, while index 0 stands in the unclicked row 1.
    EXPECT_TRUE(g->Constructs->GetConstruct(1)->Selected());
    EXPECT_TRUE(g->Constructs->GetConstruct(2)->Selected());
    EXPECT_FALSE(g->Constructs->GetConstruct(0)->Selected());

    const QString eol = tv::GeneralU::gEOL;
    // Clicks only when the state differs, so it works from either starting state. A failed
    // assertion leaves just this lambda, not the test.
    const auto set = [&u](fw::CheckBox* box, bool on) {
        if (box->value() != on)
            u.clickBox(box);
        ASSERT_EQ(box->value(), on);
    };
    set(u.w->ShowNamC, true);
    set(u.w->ShowNtC, true);
    // Selected rows are copied in list order, with tabs between cells and a line end after each
    // row, the last included. The number and the value are left out, although the value column is
    // shown.
    EXPECT_EQ(u.w->CGetData(), "calm\ttense\tn1\tnote 1" + eol + "slow\tquick\tn2\tnote 2" + eol);
    EXPECT_EQ(u.list().model().columnWidth(4).text(), QStringLiteral("0.6*"));

    // Cleared first so that the check below proves the show box itself marks the window as
    // changed.
    u.w->Changed = false;
    set(u.w->ShowNtC, false);
    EXPECT_EQ(u.list().model().columnWidth(4).text(), QStringLiteral("0"));
    // A hidden column also drops out of the copied text, together with its tab.
    EXPECT_EQ(u.w->CGetData(), "calm\ttense\tn1" + eol + "slow\tquick\tn2" + eol);
    EXPECT_TRUE(u.w->Changed);
    set(u.w->ShowNtC, true);
    EXPECT_EQ(u.list().model().columnWidth(4).text(), QStringLiteral("0.6*"));

    // Refilling a row takes the selection from its construct.
    g->Constructs->GetConstruct(1)->setSelected(false);
    // Row 0 is refilled from construct index 1, whose flag was just cleared. Row 2 must keep its
    // selection, so the refill may touch only its own row.
    u.w->CInitRow(0, 1);
    EXPECT_FALSE(u.list().selected(0));
    EXPECT_TRUE(u.list().selected(2));
}

TEST(GridWindowConstructRows, TheValueBoxShowsTheElementMenuWithItsColumn) {
    ConstructsWindow u(tvtest::smallGrid());
    const auto click = [&u] { u.clickBox(u.w->ShowValC); };
    if (!u.w->ShowValC->value())
        click();
    EXPECT_TRUE(u.w->MEConstructs->isVisible());
    EXPECT_TRUE(u.w->NamEConstructs->isVisible());
    // The exact width does not matter here, only that it is not "0", the width that hides a
    // column.
    EXPECT_NE(u.list().model().columnWidth(8).text(), QStringLiteral("0"));
    click();
    EXPECT_FALSE(u.w->MEConstructs->isVisible());
    EXPECT_FALSE(u.w->NamEConstructs->isVisible());
    EXPECT_EQ(u.list().model().columnWidth(8).text(), QStringLiteral("0"));
}

} // namespace
