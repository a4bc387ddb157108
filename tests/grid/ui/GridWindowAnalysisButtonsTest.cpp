// The analysis bar and the web button, pressed as the user presses them: the
// body of a button runs its analysis (which says in the log that it is not
// built yet), its right end opens its options dialog; the grid each analysis
// gets (the window's own or a copy with the classes), narrowed by "Select";
// the refusals of FOCUS and principal components; the web page's choice and
// the hand-over.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "analysis/cClasses.h"
#include "analysis/ui/AnalysisDialog.h"
#include "document/FWindow.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/TestHooks.h"
#include "grid/Categories.h"
#include "grid/ConstructVector.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/ColourClasses.h"
#include "grid/ui/GridWindowKit.h"
#include "grid/ui/ListPageKit.h"
#include "support/DialogAnswers.h"
#include "text/LogStream.h"
#include "text/ui/KClick.h"
#include "util/GeneralUAlerts.h"

namespace {

enum Button { Compare, Match, Crossplot, RidiRere, Style, Synopsis, Display, Focus };

// Named elements and `constructs` rating constructs, read from the grid's own text.
fw::Ref<tv::Grid> gridOf(const QStringList& elements, int constructs) {
    tvtest::initHelpers();
    auto g = tv::Grid::New();
    for (const QString& name : elements)
        g->AddElement1(name, QString(), 1);
    for (int k = 0; k < constructs; ++k) {
        QList<fw::Variant> values;
        for (qsizetype i = 0; i < elements.size(); ++i)
            values << fw::Variant::fromInt64((i + k) % 5);
        tvtest::addRatings(g, QStringLiteral("left %1").arg(k), QStringLiteral("right %1").arg(k), QString(), values);
    }
    g->ResetSorts(true, true);
    return tvtest::readBack(g);
}

struct BarWindow : tvtest::ListPage {
    explicit BarWindow(const fw::Ref<tv::Grid>& grid) : ListPage(grid, &tv::GridWindow::LElements, 1) {}
    // A press on the body of the button, or within its right end.
    void press(Button b, bool rightEnd = false) {
        tv::KClick* button = w->AKC[b];
        const QPoint at = rightEnd ? QPoint(button->width() - 4, button->height() / 2) : button->rect().center();
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    // What the log received while `f` ran.
    template <typename F>
    QString logged(F f) {
        const qsizetype from = tv::GeneralU::Log().Text().size();
        f();
        return tv::GeneralU::Log().Text().mid(from).trimmed();
    }
    // The element order list of a grid.
    static QList<std::int64_t> elementOrder(tv::Grid& grid) {
        QList<std::int64_t> order;
        for (std::int64_t i = 0; i < grid.Getne(); ++i)
            order << grid.GetESort(i);
        return order;
    }
    void selectRows(const QList<int>& rows) {
        bool first = true;
        for (int r : rows) {
            click(r, 0, Qt::LeftButton, first ? Qt::KeyboardModifiers() : Qt::ControlModifier);
            first = false;
        }
    }
};

TEST(GridWindowAnalysisButtons, TheBarsLabelsAndTheirZones) {
    BarWindow u(gridOf({"Ann", "Ben"}, 2));
    const QStringList labels = {"Compare", "Match", "Crossplot", "RidiRere Map",
                                "Style", "Synopsis", "Display", "Focus Cluster"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(u.w->AKC[i]->GetLabel(), labels[i]);
        // Every button but "Style" has its options zone at the right end.
        EXPECT_EQ(u.w->AKC[i]->dec, i == Style ? 16 : 24) << i;
    }
    EXPECT_EQ(u.w->NBKC->GetLabel(), QStringLiteral("Nimbrel"));
    EXPECT_EQ(u.w->NBKC->dec, 20);
}

TEST(GridWindowAnalysisButtons, APressRunsTheAnalysisAndTheRightEndOpensItsOptions) {
    const struct Row {
        const char* name;
        Button button;
        bool rightEnd;
        QString logged;
    } rows[] = {
        {"Display, body", Display, false, R"(The analysis "Display" is not available yet.)"},
        {"Display, right end: its options dialog", Display, true, ""},
        {"Synopsis, body", Synopsis, false, R"(The analysis "Synopsis" is not available yet.)"},
        {"Match, right end: its options dialog", Match, true, ""},
        {"Crossplot, body", Crossplot, false, R"(The analysis "Crossplot" is not available yet.)"},
        {"Focus Cluster, body", Focus, false, R"(The analysis "Focus Cluster" is not available yet.)"},
        {"RidiRere Map, right end: its options dialog", RidiRere, true, ""},
        // No second grid yet: the comparison asks for its options.
        {"Compare, body", Compare, false, R"(The options of "Compare" are not available yet.)"},
        {"Style, body", Style, false, R"(The options of "Style" are not available yet.)"},
        {"Style, right end", Style, true, R"(The options of "Style" are not available yet.)"},
    };
    BarWindow u(gridOf({"Ann", "Ben", "Cara"}, 3));
    const QString before = u.text();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(u.logged([&] { u.press(row.button, row.rightEnd); }), row.logged);
        // An options dialog opened over the window; Cancel closes it.
        tv::AnalysisDialog* dialog = nullptr;
        for (fw::Window* shown : fw::Window::windows())
            if (auto* d = dynamic_cast<tv::AnalysisDialog*>(shown); d && d->isVisible())
                dialog = d;
        EXPECT_EQ(dialog != nullptr, row.logged.isEmpty());
        if (dialog) {
            QTest::mouseClick(dialog->CloseBut->focusTarget(), Qt::LeftButton);
            QApplication::processEvents();
        }
    }
    // "Matches" is "Match": the tables in a new result window.
    EXPECT_EQ(u.logged([&] { u.w->DoAnalysis(QStringLiteral("Matches"), false); }), QString());
    int results = 0;
    for (fw::Window* shown : fw::Window::windows())
        if (auto* f = dynamic_cast<tv::FWindow*>(shown); f && f->isVisible() && f->title().startsWith("Match ")) {
            ++results;
            f->close();
        }
    EXPECT_EQ(results, 1);
    EXPECT_EQ(u.logged([&] { u.w->DoAnalysis(QStringLiteral("Unknown"), false); }), QString());
    EXPECT_EQ(u.text(), before);
    EXPECT_TRUE(u.w->UndoData.isEmpty());
}

TEST(GridWindowAnalysisButtons, FocusAndPrincipalComponentsNeedTwoElementsAndTwoConstructs) {
    const struct Row {
        const char* name;
        QStringList elements;
        int constructs;
        QList<int> selectedRows;   // with "Select" ticked; none: not ticked
        Button button;
        QString alert;   // "" when it runs
    } rows[] = {
        {"FOCUS, one element selected", {"Ann", "Ben", "Cara"}, 2, {1}, Focus, "Too few items for Focus"},
        {"FOCUS, one construct", {"Ann", "Ben"}, 1, {}, Focus, "Too few items for Focus"},
        {"FOCUS, two selected", {"Ann", "Ben", "Cara"}, 2, {0, 2}, Focus, ""},
        {"principal components, two by two", {"Ann", "Ben"}, 2, {}, RidiRere, ""},
        {"principal components, one element", {"Ann"}, 2, {}, RidiRere, "Too few items for RidiRere"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BarWindow u(gridOf(row.elements, row.constructs));
        if (!row.selectedRows.isEmpty()) {
            u.set(u.w->SelE, true);
            u.selectRows(row.selectedRows);
        }
        fw::TestHooks::Scope hooks;
        tvtest::SeenDialog seen;
        if (!row.alert.isEmpty())
            tvtest::answerMessage(0, &seen);
        const QString log = u.logged([&] { u.press(row.button); });
        EXPECT_EQ(seen.heading, row.alert);
        EXPECT_EQ(log.contains(QStringLiteral("not available yet")), row.alert.isEmpty());
    }
}

// "Select" narrows the order lists to the selected items in grid order; the
// display resets the window grid's lists after its run, FOCUS leaves them.
TEST(GridWindowAnalysisButtons, TheSelectionReachesTheAnalysisInGridOrder) {
    BarWindow u(gridOf({"E", "D", "C", "B", "A"}, 2));
    u.clickHeader(1);   // by name: A (5) … E (1)
    ASSERT_EQ(u.column(0), QStringList({" 5", " 4", " 3", " 2", " 1"}));
    u.set(u.w->SelE, true);
    u.selectRows({0, 2, 4});   // numbers 5, 3 and 1
    u.press(Focus);
    EXPECT_EQ(BarWindow::elementOrder(*u.g), QList<std::int64_t>({0, 2, 4}));
    EXPECT_EQ(u.w->GetECStr(false), QStringLiteral(" 3 elements (from 5) and 2 constructs"));
    EXPECT_EQ(u.w->GetECStr(true), QStringLiteral(" 3 elements (from 5)"));
    u.press(Display);
    EXPECT_EQ(BarWindow::elementOrder(*u.g), QList<std::int64_t>({0, 1, 2, 3, 4}));
    u.set(u.w->SelE, false);
    u.press(Synopsis);
    EXPECT_EQ(u.w->GetECStr(false), QStringLiteral(" 5 elements and 2 constructs"));
    EXPECT_EQ(u.w->mAnalysisGrid.get(), u.g.get());   // the window's own grid
}

// "Include" hands the analyses a copy with the classes added; the window's
// grid, its lists and its undo steps stay as they were.
TEST(GridWindowAnalysisButtons, IncludedClassesJoinACopyOfTheGrid) {
    const struct Row {
        const char* name;
        bool rules, selectedOnly;
        std::int64_t elements, constructs;
    } rows[] = {
        {"every class as cases", false, false, 3 + 4, 1},
        {"the selected classes as cases", false, true, 3 + 3, 1},
        {"every class as rules", true, false, 3, 1 + 3},
        {"the selected classes as rules", true, true, 3, 1 + 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BarWindow u(tvtest::colourClasses());
        QTest::mouseClick(u.w->Pane[3], Qt::LeftButton, {}, u.w->Pane[3]->rect().center());
        u.w->Changed = false;
        u.set(u.w->IncludeX, true);
        EXPECT_TRUE(u.w->Changed);
        u.set(u.w->SelX, row.selectedOnly);
        if (row.rules)
            QTest::mouseClick(u.w->ClassCaseRule[1]->focusTarget(), Qt::LeftButton, {}, QPoint(5, 10));
        const QString before = u.text();
        u.press(Synopsis);
        const fw::Ref<tv::Grid> analysed = u.w->mAnalysisGrid;
        ASSERT_TRUE(analysed);
        EXPECT_NE(analysed.get(), u.g.get());
        EXPECT_EQ(analysed->Elements->Count(), row.elements);
        EXPECT_EQ(analysed->Constructs->Count(), row.constructs);
        EXPECT_EQ(analysed->Getne(), row.elements);
        EXPECT_EQ(analysed->Getnc(), row.constructs);
        EXPECT_EQ(u.text(), before);
        EXPECT_EQ(u.w->LElements->rowCount(), 3);
        EXPECT_TRUE(u.w->UndoData.isEmpty());
    }
}

// With "Include" the grid FOCUS counts is the one it analyses: the copy with
// the classes as constructs, narrowed by "Select" to the selected elements.
TEST(GridWindowAnalysisButtons, FocusCountsTheGridItAnalyses) {
    BarWindow u(tvtest::colourClasses());
    u.set(u.w->SelE, true);
    u.selectRows({0, 2});
    QTest::mouseClick(u.w->Pane[3], Qt::LeftButton, {}, u.w->Pane[3]->rect().center());
    u.set(u.w->IncludeX, true);
    QTest::mouseClick(u.w->ClassCaseRule[1]->focusTarget(), Qt::LeftButton, {}, QPoint(5, 10));
    fw::TestHooks::Scope hooks;
    EXPECT_TRUE(u.logged([&] { u.press(Focus); }).contains(QStringLiteral("not available yet")));
    EXPECT_EQ(u.w->mAnalysisGrid->Getne(), 2);
    EXPECT_EQ(u.w->mAnalysisGrid->Getnc(), 1 + 3);
    // The window's own grid is not narrowed.
    EXPECT_EQ(BarWindow::elementOrder(*u.g), QList<std::int64_t>({0, 1, 2}));
}

TEST(GridWindowAnalysisButtons, TheWebPageChosenIsKeptInTheGrid) {
    auto grid = gridOf({"Ann", "Ben"}, 2);
    grid->setData(QStringLiteral("Nimbrel"), QStringLiteral("Display"));
    BarWindow u(grid);
    EXPECT_EQ(u.w->NBKC->GetLabel(), QStringLiteral("Display"));
    fw::TestHooks::Scope hooks;
    for (int round = 0; round < 2; ++round) {
        u.w->Changed = false;
        fw::TestHooks::answerPopUp(QStringLiteral("Synopsis"));
        QTest::mouseClick(u.w->NBKC, Qt::LeftButton, {}, QPoint(4, u.w->NBKC->height() / 2));
        EXPECT_EQ(u.w->NBKC->GetLabel(), QStringLiteral("Synopsis"));
        EXPECT_EQ(u.g->Data(QStringLiteral("Nimbrel")).toString(), QStringLiteral("Synopsis"));
        // A new choice marks the window changed; the same one again does not.
        EXPECT_EQ(u.w->Changed, round == 0);
        EXPECT_TRUE(u.w->UndoData.isEmpty());
    }
}

// Weights need ratings on the web page: a grid of no construct kind allows
// them first, as an undo step; the server being off is said in words.
TEST(GridWindowAnalysisButtons, TheWebButtonHandsTheGridOver) {
    const struct Row {
        const char* name;
        bool weights;
        std::int64_t typesBefore, typesAfter;
        bool step;
    } rows[] = {
        {"weights, no kinds", true, 0, 1, true},
        {"no weights", false, 0, 0, false},
        {"weights, kinds chosen", true, 4, 4, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto grid = gridOf({"Ann", "Ben"}, 2);
        grid->setData(QStringLiteral("Types"), row.typesBefore);
        BarWindow u(grid);
        QTest::mouseClick(u.w->Pane[2], Qt::LeftButton, {}, u.w->Pane[2]->rect().center());
        u.set(u.w->WtC, row.weights);
        const QString before = u.text();
        fw::TestHooks::Scope hooks;
        tvtest::SeenDialog seen;
        tvtest::answerMessage(0, &seen);
        QTest::mouseClick(u.w->NBKC, Qt::LeftButton, {}, u.w->NBKC->rect().center());
        QApplication::processEvents();
        EXPECT_EQ(seen.heading, QStringLiteral("The web grid server is off"));
        EXPECT_EQ(u.g->Data(QStringLiteral("Types")).toInt64(), row.typesAfter);
        ASSERT_EQ(u.w->UndoData.size(), row.step ? 1 : 0);
        if (row.step) {
            EXPECT_EQ(u.w->UndoData.last()->name, QStringLiteral("Change Options Data"));
            EXPECT_TRUE(u.w->STypes[0]->value());
            u.pressUndo();
            EXPECT_EQ(u.text(), before);
        }
    }
}

} // namespace
