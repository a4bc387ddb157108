// The analysis bar and the web button, pressed as the user presses them: the
// body of a button runs its analysis (those not built yet say so in the
// log), its right end opens its options dialog;
// Display, FOCUS, principal components and the crossplot open their nets
// (and the FOCUS report); the grid each analysis gets (the window's own or a
// copy with the classes), narrowed by "Select"; the refusals of FOCUS and
// principal components; the web page's choice and the hand-over.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include "analysis/GridDisplay.h"
#include "analysis/GridFOCUS.h"
#include "analysis/ui/AnalysisDialog.h"
#include "analysis/ui/GridStyleDia.h"
#include "document/ui/FWindow.h"
#include "framework/gui/PushButton.h"
#include "grid/Construct.h"
#include "grid/cClasses.h"
#include "net/Map.h"
#include "net/Node.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "util/ui/GeneralUPlacement.h"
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
#include "net/Map.h"
#include "net/Node.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "util/ui/GeneralUPlacement.h"
#include "support/DialogAnswers.h"
#include "analysis/ChartRecords.h"
#include "text/LogStream.h"
#include "text/ui/KClick.h"
#include "util/GeneralUAlerts.h"
#include "support/Soon.h"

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
    explicit BarWindow(const fw::Ref<tv::Grid>& grid)
        : ListPage(grid, &tv::GridWindow::LElements, 1), before_(fw::Window::windows()) {}
    // The analyses' windows go with the grid window.
    ~BarWindow() {
        for (fw::Window* x : opened())
            delete x;
    }
    // The windows opened since the grid window, in the order they opened.
    QList<fw::Window*> opened() const {
        QList<fw::Window*> out;
        for (fw::Window* x : fw::Window::windows())
            if (!before_.contains(x) && x != w->window())
                out << x;
        return out;
    }
    QList<fw::Window*> before_;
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
        bool dialog;   // an options dialog opened
    } rows[] = {
        {"Display, body", Display, false, "", false},
        {"Display, right end: its options dialog", Display, true, "", true},
        {"Synopsis, body", Synopsis, false, "", false},
        {"Match, right end: its options dialog", Match, true, "", true},
        {"Crossplot, body", Crossplot, false, "", false},
        {"Crossplot, right end: its options dialog", Crossplot, true, "", true},
        {"Focus Cluster, body", Focus, false, "", false},
        {"RidiRere Map, right end: its options dialog", RidiRere, true, "", true},
        // No second grid yet: the comparison asks for one in its options.
        {"Compare, body", Compare, false, "", true},
        {"Compare, right end", Compare, true, "", true},
        {"Style, body: the style dialog", Style, false, "", true},
        {"Style, right end: the same", Style, true, "", true},
    };
    BarWindow u(gridOf({"Ann", "Ben", "Cara"}, 3));
    const QString before = u.text();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(u.logged([&] { u.press(row.button, row.rightEnd); }), row.logged);
        // An options dialog opened over the window; Cancel closes it.
        fw::PushButton* cancel = nullptr;
        for (fw::Window* shown : fw::Window::windows()) {
            if (auto* d = dynamic_cast<tv::AnalysisDialog*>(shown); d && d->isVisible())
                cancel = d->CloseBut;
            if (auto* d = dynamic_cast<tv::GridStyleDia*>(shown); d && d->isVisible())
                cancel = d->CancelBut;
        }
        EXPECT_EQ(cancel != nullptr, row.dialog);
        if (cancel) {
            QTest::mouseClick(cancel->focusTarget(), Qt::LeftButton);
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
    tv::MapWindow::Install();   // as at start-up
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
        const QList<fw::Window*> before = fw::Window::windows();
        const QString log = u.logged([&] { u.press(row.button); });
        EXPECT_EQ(seen.heading, row.alert);
        // Both analyses are built: a grid they accept opens their windows.
        EXPECT_FALSE(log.contains(QStringLiteral("not available yet"))) << log.toStdString();
        const qsizetype opened = fw::Window::windows().size() - before.size();
        if (row.alert.isEmpty())
            EXPECT_GE(opened, 1);
        else
            EXPECT_EQ(opened, 0);
        for (fw::Window* w : fw::Window::windows())
            if (!before.contains(w))
                delete w;
    }
}

// A press on "RidiRere Map" or "Crossplot" draws the grid into a new net
// window; a principal-components report asked for opens in a document
// window first.
TEST(GridWindowAnalysisButtons, MapsOpenInNetWindows) {
    const struct Row {
        const char* name;
        Button button;
        const char* ridiRere;
        QStringList titles;
        const char* creator;
    } rows[] = {
        {"principal components", RidiRere, "", {"RidiRere Map G1"}, "RidiRere\t"},
        {"principal components with the report", RidiRere, "63,15,100,0,1,2,45,30,0,1.0,1.0,V,1.0,20 V",
         {"RidiRere Data: G1", "RidiRere Map G1"}, "RidiRere\t63,15,"},   // sorted
        {"crossplot", Crossplot, "", {"Crossplot G1"}, "Crossplot\t3,100,0,1,2,45,30,0,20"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto grid = gridOf({"Ann", "Ben", "Cara"}, 3);
        grid->setData(QStringLiteral("Name"), QStringLiteral("G1"));
        if (*row.ridiRere)
            grid->setData(QStringLiteral("RidiRere"), QLatin1String(row.ridiRere));
        BarWindow u(grid);
        tv::MapWindow::Install();   // as at start-up
        const QString before = u.text();
        const QList<fw::Window*> earlier = fw::Window::windows();
        u.press(row.button);
        QStringList titles;
        tv::MapWindow* map = nullptr;
        for (fw::Window* w : fw::Window::windows())
            if (!earlier.contains(w)) {
                titles << w->title();
                if (auto* m = dynamic_cast<tv::MapWindow*>(w))
                    map = m;
            }
        titles.sort();   // the windows in any order
        EXPECT_EQ(titles, row.titles);
        ASSERT_NE(map, nullptr);
        const tv::Map& net = *map->itsMapCanvas().itsMap;
        EXPECT_TRUE(net.Data(QStringLiteral("Creator")).startsWith(QLatin1String(row.creator)));
        QStringList labels;
        for (const auto& n : net.Nodes)
            labels << n->label;
        for (const char* element : {"Ann", "Ben", "Cara"})
            EXPECT_TRUE(labels.contains(QLatin1String(element))) << element;
        for (fw::Window* w : fw::Window::windows())
            if (!earlier.contains(w))
                delete w;
        // The grid and its window are as they were.
        EXPECT_EQ(u.text(), before);
        EXPECT_TRUE(u.w->UndoData.isEmpty());
    }
}

// A grid whose ratings never vary has no components: an alert says so and
// no window opens.
TEST(GridWindowAnalysisButtons, AGridWithoutVariationIsToldInAnAlert) {
    tvtest::initHelpers();
    auto g = tv::Grid::New();
    for (const char* name : {"Ann", "Ben"})
        g->AddElement1(QLatin1String(name), QString(), 1);
    for (int k = 0; k < 2; ++k)
        tvtest::addRatings(g, QStringLiteral("l"), QStringLiteral("r"), QString(), {2, 2});
    g->ResetSorts(true, true);
    BarWindow u(tvtest::readBack(g));
    tv::MapWindow::Install();
    fw::TestHooks::Scope hooks;
    tvtest::SeenDialog seen;
    tvtest::answerMessage(0, &seen);
    const qsizetype windows = fw::Window::windows().size();
    u.press(RidiRere);
    EXPECT_EQ(seen.heading, QStringLiteral("No RidiRere for this grid"));
    EXPECT_EQ(fw::Window::windows().size(), windows);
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

// The phrase after an options dialog's title ("Display ") counts what the
// analysis gets: 4 of 10 elements selected with "Select" on, 12 constructs.
TEST(GridWindowAnalysisButtons, TheOptionsTitleCountsWhatSelectNarrows) {
    QStringList names;
    for (int i = 0; i < 10; ++i)
        names << QStringLiteral("e%1").arg(i);
    BarWindow u(gridOf(names, 12));
    u.set(u.w->SelE, true);
    u.selectRows({1, 3, 5, 7});
    u.press(Display, true);
    EXPECT_EQ(QStringLiteral("Display ") + u.w->GetECStr(false),
              QStringLiteral("Display  4 elements (from 10) and 12 constructs"));
    EXPECT_EQ(u.w->GetECStr(true), QStringLiteral(" 4 elements (from 10)"));
}

// Fault: the phrase took the plural terms at every count ("2 elements and
// 1 constructs"). One alone takes the grid's singular term, its own where
// the grid names its elements and constructs.
TEST(GridWindowAnalysisButtons, TheOptionsTitleTakesTheSingularForOne) {
    const struct {
        const char* name;
        QStringList elements;
        int constructs;
        QStringList terms;   // E, Es, C, Cs; none: the defaults
        QList<int> selected;   // rows selected with "Select" on; none: Select off
        const char* phrase;
    } rows[] = {
        {"one construct", {"a", "b"}, 1, {}, {}, " 2 elements and 1 construct"},
        {"one element selected of five", {"a", "b", "c", "d", "e"}, 2, {}, {3}, " 1 element (from 5) and 2 constructs"},
        {"the grid's own terms", {"a"}, 1, {"person", "people", "topic", "topics"}, {}, " 1 person and 1 topic"},
        {"its own plurals", {"a", "b"}, 3, {"person", "people", "topic", "topics"}, {}, " 2 people and 3 topics"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto grid = gridOf(r.elements, r.constructs);
        const QStringList keys = {"E", "Es", "C", "Cs"};
        for (qsizetype i = 0; i < r.terms.size(); ++i)
            grid->setData(keys[i], r.terms[i]);
        BarWindow u(grid);
        if (!r.selected.isEmpty()) {
            u.set(u.w->SelE, true);
            u.selectRows(r.selected);
        }
        EXPECT_EQ(u.w->GetECStr(false), QString::fromLatin1(r.phrase));
    }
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
        // Cases are counted and the user asked first, as when they are
        // added to the grid itself.
        tvtest::SeenDialog seen;
        if (!row.rules)
            tvtest::answerMessage(1, &seen);
        u.press(Synopsis);
        if (!row.rules) {
            EXPECT_EQ(seen.heading, QStringLiteral("Add Classes as Elements"));
            EXPECT_EQ(seen.description, QStringLiteral("The classes add %1 elements to the copy of the grid that is "
                                                       "analysed.")
                                            .arg(row.elements - 3));
        }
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

// Three elements, six category constructs (five of ten categories, one of
// four) and three classes each over every category of all six: 400,000 cases
// a class, each within the grid's limit of a million elements, together
// beyond it.
fw::Ref<tv::Grid> largeClasses(int constructs) {
    tvtest::initHelpers();
    auto g = tv::Grid::New();
    for (const char* name : {"Ann", "Ben", "Cara"})
        g->AddElement1(QString::fromLatin1(name), QString(), 1);
    QStringList lines;
    for (int k = 0; k < constructs; ++k) {
        const int categories = k == 5 ? 4 : 10;
        QList<QString> labels{QStringLiteral("K%1").arg(k)};
        for (int j = 0; j < categories; ++j)
            labels << QStringLiteral("v%1").arg(j);
        auto c = fw::Ref<tv::Categories>::make();
        c->Constructor(g, 3, fw::Ref<fw::Array<QString>>::make(labels));
        for (int i = 0; i < 3; ++i)
            c->SetValStr(i, QStringLiteral("v%1").arg(i));
        g->Constructs->Push(c);
        QString term = QString::number(k);
        for (int j = 0; j < categories; ++j)
            term += QLatin1Char(' ') + QString::number(j);
        lines << term;
    }
    g->ResetSorts(true, true);
    for (int n = 0; n < 3; ++n)
        g->mClassRecords.append(QStringLiteral("%1\t0\t%2\t%3\tBig %1\t").arg(n).arg(constructs).arg(lines.join(QLatin1Char('\t'))));
    return tvtest::readBack(g);
}

TEST(GridWindowAnalysisButtons, IncludingLargeClassesAsksFirstAndStaysWithinTheLimit) {
    const struct Row {
        const char* name;
        int constructs;
        int answer;           // to the question, when one is asked
        const char* heading;  // of the one dialog shown
        const char* description;
        bool analysed;
    } rows[] = {
        {"three classes beyond the limit", 6, 0, "The classes were not included",
         "The classes spell out more cases than the grid can hold as elements.", false},
        {"within the limit, declined", 5, 0, "Add Classes as Elements",
         "The classes add 300000 elements to the copy of the grid that is analysed.", false},
        {"small, agreed", 1, 1, "Add Classes as Elements",
         "The classes add 30 elements to the copy of the grid that is analysed.", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BarWindow u(largeClasses(row.constructs));
        QTest::mouseClick(u.w->Pane[3], Qt::LeftButton, {}, u.w->Pane[3]->rect().center());
        u.set(u.w->IncludeX, true);
        ASSERT_FALSE(u.w->ClassesAsRules());
        tvtest::SeenDialog seen;
        tvtest::answerMessage(row.answer, &seen);
        u.press(Synopsis);
        EXPECT_EQ(seen.heading, QString::fromLatin1(row.heading));
        EXPECT_EQ(seen.description, QString::fromLatin1(row.description));
        if (row.analysed) {
            ASSERT_TRUE(u.w->mAnalysisGrid);
            EXPECT_EQ(u.w->mAnalysisGrid->Elements->Count(), 3 + 30);
        } else {
            EXPECT_FALSE(u.w->mAnalysisGrid) << "nothing analysed";
        }
        EXPECT_EQ(u.g->Elements->Count(), 3);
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
    EXPECT_EQ(u.logged([&] { u.press(Focus); }), QString());
    EXPECT_EQ(u.w->mAnalysisGrid->Getne(), 2);
    EXPECT_EQ(u.w->mAnalysisGrid->Getnc(), 1 + 3);
    // The window's own grid is not narrowed.
    EXPECT_EQ(BarWindow::elementOrder(*u.g), QList<std::int64_t>({0, 1, 2}));
}

// Display and FOCUS draw the analysed grid into nets of new net windows,
// FOCUS its report first when its string asks; the window's grid keeps the
// order and the poles it shows.
TEST(GridWindowAnalysisButtons, DisplayAndFocusOpenTheirNets) {
    // The net window as the application installs it at start-up.
    tv::MapWindow::Install();
    const struct Row {
        const char* name;
        Button button;
        const char* focus;
        QStringList titles;   // before the identifier
        const char* creator;
    } rows[] = {
        {"display", Display, "567,25,25,100,62,1.0", {"Display "}, "Display\t7"},
        {"FOCUS map", Focus, "567,25,25,100,62,1.0", {"Focus Cluster "}, "Focus\t567,25,25,100,62,1.0"},
        {"FOCUS report and map", Focus, "567,25,25,100,63,1.0", {"Focus Data: ", "Focus Cluster "},
         "Focus\t567,25,25,100,63,1.0"},
        {"synopsis", Synopsis, "567,25,25,100,62,1.0", {"Synopsis "}, "Synopsis\t1,3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto grid = gridOf({"Ann", "Ben", "Cara", "Dan"}, 3);
        grid->setData(QStringLiteral("Focus"), QLatin1String(row.focus));
        BarWindow u(grid);
        const QString before = u.text();
        u.press(row.button);
        QStringList titles, expected;
        tv::MapWindow* net = nullptr;
        for (fw::Window* x : u.opened()) {
            titles << x->title();
            if (auto* m = dynamic_cast<tv::MapWindow*>(x))
                net = m;
        }
        for (const QString& t : row.titles)
            expected << t + grid->GetShownIdentifier();
        titles.sort();
        expected.sort();
        EXPECT_EQ(titles, expected);
        ASSERT_TRUE(net);
        const fw::Ref<tv::Map> map = net->itsMapCanvas().itsMap;
        EXPECT_EQ(map->Data(QStringLiteral("Creator")), QLatin1String(row.creator));
        // The title node: the display's and FOCUS's after their one chart.
        ASSERT_TRUE(tvtest::titleNode(*map));
        if (row.button != Synopsis) {
            EXPECT_EQ(map->Nodes.count(), 2);
        }
        EXPECT_EQ(BarWindow::elementOrder(*u.g), QList<std::int64_t>({0, 1, 2, 3}));
        for (std::int64_t k = 0; k < 3; ++k) {
            EXPECT_EQ(u.g->GetCSort(k), k);
            EXPECT_FALSE((*u.g->Constructs)[k].toRef<tv::Construct>()->rev);
        }
        EXPECT_EQ(u.text(), before);
        EXPECT_TRUE(u.w->UndoData.isEmpty());
    }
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

// A display window follows its grid window: a rating typed in the element
// list, and its Undo, are drawn again in the same window, which keeps its
// place and scroll position. Once the user changed the display's net, it is
// a picture of its own and stays as it is.
TEST(GridWindowAnalysisButtons, TheDisplayFollowsTheGridsEdits) {
    tv::MapWindow::Install();
    const QList<fw::Window*> before = fw::Window::windows();
    tvtest::ElementsWindow u(gridOf({"Ann", "Ben", "Cara"}, 2));
    tv::KClick* button = u.w->AKC[Button::Display];
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QApplication::processEvents();
    QPointer<tv::MapWindow> display;
    for (fw::Window* x : fw::Window::windows())
        if (auto* m = dynamic_cast<tv::MapWindow*>(x); m && !before.contains(x))
            display = m;
    ASSERT_TRUE(display);
    tv::MapCanvas& canvas = display->itsMapCanvas();
    // A net's text without the time it was made at.
    const auto text = [](tv::Map& net) {
        QString t = net.Encode(false, false);
        for (const char* key : {"Date", "Time"})
            t.replace(net.Data(QLatin1String(key)), QString());
        return t;
    };
    // The picture the display of the grid as it stands gives, and the one shown.
    const auto drawn = [&] {
        tv::GridDisplay fresh(u.w->AnalysisGrid(), false, false);
        fresh.OutputMap(QString());
        return text(*fresh.itsMap);
    };
    const auto shown = [&] { return text(*canvas.itsMap); };
    const auto settle = [] {
        QTest::qWait(120);
        QApplication::processEvents();
    };
    const QString first = shown();
    EXPECT_EQ(first, drawn());
    canvas.setOrigin(7, 3);
    const QRect place(display->left(), display->top(), display->contentWidth(), display->contentHeight());

    u.edit(1, 4, QStringLiteral("5"));
    // The display follows the grid from the event loop.
    EXPECT_SOON(shown() != first);
    settle();
    EXPECT_EQ(shown(), drawn());
    EXPECT_EQ(QRect(display->left(), display->top(), display->contentWidth(), display->contentHeight()), place);
    EXPECT_EQ(canvas.oriX, 7);
    EXPECT_EQ(canvas.oriY, 3);

    u.pressUndo();
    EXPECT_SOON_EQ(shown(), first);

    canvas.itsMap->XChanged = true;   // the user moved a node
    const QString own = shown();
    u.edit(1, 4, QStringLiteral("2"));
    settle();
    EXPECT_EQ(shown(), own);
    delete display.data();
}

// A display whose picture is wider than the screen gets a window as wide as
// the available area and as high as the picture with its bar; one that fits
// gets exactly its picture with the bars, or the least size of a net window
// when the picture is smaller.
TEST(GridWindowAnalysisButtons, TheDisplayWindowIsItsPictureWithinTheScreen) {
    tv::MapWindow::Install();
    tv::GeneralU::gScreens = [] {
        return QList<tv::GeneralU::ScreenArea>{{QRect(0, 0, 900, 700), QRect(0, 24, 900, 676)}};
    };
    const struct Row {
        const char* name;
        int poleLength;
    } rows[] = {{"fits", 10}, {"a long construct name", 400}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tvtest::initHelpers();
        auto grid = tv::Grid::New();
        for (const char* name : {"Ann", "Ben", "Cara"})
            grid->AddElement1(QLatin1String(name), QString(), 1);
        tvtest::addRatings(grid, QString(row.poleLength, QLatin1Char('w')), QStringLiteral("cold"), QString(),
                           {fw::Variant::fromInt64(1), fw::Variant::fromInt64(2), fw::Variant::fromInt64(3)});
        grid->ResetSorts(true, true);
        BarWindow u(tvtest::readBack(grid));
        u.press(Button::Display);
        tv::MapWindow* display = nullptr;
        for (fw::Window* x : u.opened())
            if (auto* m = dynamic_cast<tv::MapWindow*>(x))
                display = m;
        ASSERT_TRUE(display);
        const tv::Map& net = *display->itsMapCanvas().itsMap;
        // Cut to the area's width, the window's frame included.
        const QMargins outer = display->outerMargins();
        const int width = int(std::min<std::int64_t>(net.width + 16, 900 - outer.left() - outer.right()));
        const QSize least = display->LeastSize();
        EXPECT_EQ(display->contentWidth(), std::max({width, 100, least.width()}));
        EXPECT_EQ(display->contentHeight(), std::max<std::int64_t>({net.height + 16, 100, least.height()}));
    }
    tv::GeneralU::gScreens = nullptr;
}
