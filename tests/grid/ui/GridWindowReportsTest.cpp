// The grid window's developer commands, chosen by menu item name: the
// complexity report, the table exports on the clipboard, the grid's texts,
// the Gower and distance reports, the log dumps, and the expansions by
// category and by weight (one undo step each, none when nothing changes).
#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>

#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/Window.h"
#include "grid/Categories.h"
#include "grid/Construct.h"
#include "grid/Element.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/cClasses.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/GridWindowKit.h"
#include "grid/ui/ListPageKit.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"

namespace {

// Elements e1, e2, ... rated on 1..5 constructs, one list of ratings each.
fw::Ref<tv::Grid> rated(const QList<QList<int>>& constructs, int elements) {
    QStringList names;
    for (int e = 0; e < elements; ++e)
        names << QStringLiteral("e%1").arg(e + 1);
    auto g = tvtest::smallGrid(names);
    // The fixture's own constructs go first, so that the constructs added below are numbered from
    // 1 in the reports, in the order the test lists them.
    while (g->Constructs->Count() > 0)
        g->Constructs->Remove(0);
    for (const QList<int>& ratings : constructs) {
        QList<fw::Variant> values;
        // A rating is written here as the user sees it, from 1, and handed on counted from 0: a 5
        // goes in as 4.
        for (int r : ratings)
            values << fw::Variant::fromInt64(r - 1);
        tvtest::addRatings(g, QStringLiteral("low"), QStringLiteral("high"), QString(), values);
    }
    g->ResetSorts(true, true);
    // The caller gets the grid that readBack gives, not g itself, so a test changes and shows the
    // one returned here.
    return tvtest::readBack(g);
}

// Runs a command by its menu item name and reads the result window it opens. Result windows are
// found by title among all windows of the program, so each test row must clear away its own before
// the next one looks.
struct ReportsWindow : tvtest::ShownGridWindow {
    using ShownGridWindow::ShownGridWindow;
    // Asked of the window at every call: the document it holds at that moment, whatever grid the
    // test was started with.
    fw::Ref<tv::Grid> g() const { return w->Document(); }
    ~ReportsWindow() {
        for (fw::Window* window : fw::Window::windows())
            if (dynamic_cast<tv::FWindow*>(window))
                delete window;
        // Deletions put off with deleteLater wait for the event loop; they are carried out here,
        // so that no window of this row is still listed when the next row searches by title.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The command as a menu item of that name runs it.
    void choose(const char* name) {
        EXPECT_TRUE(w->window()->handleMenu(fw::MenuItem(QString::fromLatin1(name))));
        QApplication::processEvents();
    }
    // The lines of the newest result window whose title starts so.
    static QStringList report(const QString& title) {
        // The first match in the order of windows() is read, so with two open windows of like
        // title that order decides.
        for (fw::Window* window : fw::Window::windows())
            if (auto* f = dynamic_cast<tv::FWindow*>(window); f && f->title().startsWith(title))
                return f->ftc()->itsText().split(QRegularExpression(QStringLiteral("\r\n|\r|\n|\u2029")));
        // With no such window the list is empty; a caller has to check that before it asks for the
        // first line.
        return {};
    }
};

// Everything after the ternary matrix, line by line.
QStringList afterMatrix(const QStringList& lines) {
    const qsizetype at = lines.indexOf(QStringLiteral("Construct usage"));
    // Begins one line early to keep the blank line above the heading. When the heading is missing
    // (-1) or is the very first line, all lines come back, and a failing comparison then shows the
    // whole report.
    return at < 1 ? lines : lines.mid(at - 1);
}

TEST(GridWindowReports, TheComplexityReport) {
    const struct Row {
        const char* name;
        fw::Ref<tv::Grid> grid;
        // The named pairs are the failures, the fractions count the rest. In the first grid, seen
        // from the middle rating 3, the elements stand low/high, middle/high and high/low.
        // Elements 1 and 2 share a side and are never opposed: not differentiated, which leaves
        // 2/3. Pairs 1 3 and 2 3 share no side: not integrated, which leaves 1/3. In the usage
        // lines a middle rating counts on neither side, so 1, 3, 5 gives 1 and 1.
        QStringList lines;
    } rows[] = {
        {"three elements on two constructs",
         rated({{1, 3, 5}, {5, 4, 1}}, 3),
         {"", "Construct usage", " 1:  1  1", " 2:  1  2", "", "Construct pair usage", " 1:-", "   2:     1  1   ", "",
          "Element pair integration/differentiation", "  1 2 not differentiated", "  1 3 not integrated",
          "  2 3 not integrated", "Integration 1/3  33.33", "Differentiation 2/3  66.67", "",
          "Element triple integration/differentiation", "  1 2 3", "  2 1 3", "1/3  33.33", ""}},
        // Nothing to compare: 0 out of 0 is 0 per cent.
        {"one element",
         rated({{2}}, 1),
         {"", "Construct usage", " 1:  1   ", "", "Construct pair usage", "", "Element pair integration/differentiation",
          "Integration 0/0    .00", "Differentiation 0/0    .00", "", "Element triple integration/differentiation",
          "0/0    .00", ""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ReportsWindow u(row.grid);
        const QString before = u.text();
        u.choose("GridComplexity");
        const QStringList lines = ReportsWindow::report(QStringLiteral("Complexity "));
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.first(), QStringLiteral("Ternary Matrix"));
        QStringList tail = afterMatrix(lines);
        // Surplus blank lines at the end are dropped, but only down to the expected length, so a
        // missing line still fails.
        while (tail.size() > row.lines.size() && tail.last().isEmpty())
            tail.removeLast();
        EXPECT_EQ(tail, row.lines);
        // A report only reads: the grid's text, the changed mark and the undo list stay as they
        // were.
        EXPECT_EQ(u.text(), before);
        EXPECT_FALSE(u.w->Changed);
        EXPECT_TRUE(u.w->UndoData.isEmpty());
    }
}

// With the constructs' Select box on, the element distances narrow the
// order lists; the complexity report then covers the construct shown only.
TEST(GridWindowReports, ReportsWalkTheShownConstructs) {
    auto g = rated({{1, 3, 5}, {5, 4, 1}}, 3);
    // Counted from 0, this is the second construct, the one rated 5, 4, 1.
    g->Constructs->GetConstruct(1)->setSelected(true);
    ReportsWindow u(g);
    QTest::mouseClick(u.w->Pane[2], Qt::LeftButton, {}, u.w->Pane[2]->rect().center());
    tvtest::ListDriver::set(u.w->SelC, true);
    // This command has to come before the other two: the check below that one construct is left
    // rests on it, and so do the shorter report and export after it.
    u.choose("DebugA");
    EXPECT_EQ(u.g()->Getnc(), 1);
    const QStringList distances = ReportsWindow::report(QStringLiteral("Element Distances"));
    // Looks for a whole line equal to the title, not for a part of one.
    for (const char* title : {"Distances Power = 1", "Gower Power = 1", "Distances Power = 2", "Gower Power = 2"})
        EXPECT_TRUE(distances.contains(QString::fromLatin1(title))) << title;
    u.choose("GridComplexity");
    const QStringList tail = afterMatrix(ReportsWindow::report(QStringLiteral("Complexity ")));
    ASSERT_GE(tail.size(), 4);
    // The second construct's counts, 1 and 2, now stand under number 1: the report numbers the
    // shown constructs, not their places in the grid.
    EXPECT_EQ(tail.mid(1, 3), (QStringList{"Construct usage", " 1:  1  2", ""}));
    u.choose("GridExcel");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1\n0.5\n-1\n"));
}

TEST(GridWindowReports, TheTableExports) {
    const struct Row {
        const char* command;
        // The first form has one brace for each construct, with the ratings as typed. The second
        // has one line for each element and a TAB between constructs, the scale 1 to 5 drawn onto
        // -1 to 1: 1 gives -1, 2 gives -0.5, 3 gives 0.
        QString text;
    } rows[] = {
        {"GridMathematica", "{{1,2,3},{5,4,3}}"},
        {"GridExcel", "-1\t1\n-0.5\t0.5\n0\t0\n"},
    };
    ReportsWindow u(rated({{1, 2, 3}, {5, 4, 3}}, 3));
    const QString before = u.text();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        // Another text is put there first, so that a command which copies nothing cannot pass on
        // what was left from before.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        u.choose(row.command);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), row.text);
    }
    EXPECT_EQ(u.text(), before);
    EXPECT_FALSE(u.w->Changed);
}

TEST(GridWindowReports, TheGridsTextsAndAnalysesInResultWindows) {
    ReportsWindow u(rated({{1, 2, 3}, {5, 4, 3}, {2, 2, 5}}, 3));
    const QString before = u.text();
    u.choose("GridDump");
    // Joined into one text because the checks below look for parts of lines, while a list would
    // only match whole ones.
    const QString dump = ReportsWindow::report(QStringLiteral("Grid Data")).join(QLatin1Char('\n'));
    EXPECT_TRUE(dump.contains(QStringLiteral("\tDump"))) << qPrintable(dump);
    EXPECT_TRUE(dump.contains(QStringLiteral("Nimbrel"))) << qPrintable(dump);
    u.choose("GridGower1");
    const QStringList gower = ReportsWindow::report(QStringLiteral("Gower Distance Analysis"));
    EXPECT_EQ(gower.mid(0, 5), (QStringList{"Gower Distance Analysis for Elements", "", "Raw Data", "",
                                            "Element Distances"}));
    EXPECT_TRUE(gower.contains(QStringLiteral("Gower Distance Analysis for Constructs")));
    // Both analyses, of the elements and of the constructs, share one window, so the heading is
    // expected twice.
    EXPECT_EQ(gower.count(QStringLiteral("Eigenvectors")), 2);
    EXPECT_EQ(u.text(), before);
}

TEST(GridWindowReports, TheGridAndItsClassesInTheLog) {
    auto g = rated({{1, 2, 3}}, 3);
    g->mClassRecords.append(QStringLiteral("0\t1\t0\tAll\tevery one"));
    ReportsWindow u(tvtest::readBack(g));
    const auto logged = [](const std::function<void()>& run) {
        // The log is shared and keeps growing, so its length is noted before the run and only what
        // was added is returned. The startsWith check below depends on that cut.
        const qsizetype from = tv::GeneralU::Log().Text().size();
        run();
        return tv::GeneralU::Log().Text().mid(from);
    };
    const QString grid = logged([&] { u.choose("DebugB"); });
    EXPECT_TRUE(grid.contains(QStringLiteral("TavroGrid"))) << qPrintable(grid);
    const QString classes = logged([&] { u.choose("DebugC"); });
    EXPECT_EQ(classes.split(QLatin1Char('\n')).first(), QStringLiteral("  1: 0\t1\t0\tAll\tevery one"));
    const QString scripts = logged([&] { u.choose("GridScriptM"); });
    EXPECT_TRUE(scripts.startsWith(QStringLiteral("Script Data:-   State: "))) << qPrintable(scripts);
}

// Ann "*" on a construct of three categories; Ben a plain blue.
fw::Ref<tv::Grid> anyColour(double weight) {
    tvtest::initHelpers();
    auto g = tv::Grid::New();
    for (const char* name : {"Ann", "Ben"})
        g->AddElement1(QString::fromLatin1(name), QString(), 1);
    auto c = fw::Ref<tv::Categories>::make();
    c->Constructor(g, 2, fw::Ref<fw::Array<QString>>::make(QList<QString>{"Colour", "red", "blue", "green"}));
    // The "*" goes in by the raw setter, the plain category name by the ordinary one. Element 0 is
    // Ann, element 1 is Ben.
    c->SetRawValStr(0, QStringLiteral("*"));
    c->SetValStr(1, QStringLiteral("blue"));
    c->Weight = weight;
    g->Constructs->Push(c);
    g->ResetSorts(true, true);
    return tvtest::readBack(g);
}

TEST(GridWindowReports, ExpansionsAreOneUndoStep) {
    const struct Row {
        const char* name;
        fw::Ref<tv::Grid> grid;
        const char* command;
        QString caption;   // "" when nothing changes
        // Counts after the command. A weight expands by its whole part: 2.9 turns one construct
        // into two, while 1.5 leaves one and records no step.
        int elements, constructs;
    } rows[] = {
        {"by category", anyColour(1), "GridExpand", "Expand Categories", 3, 1},
        {"by weight", anyColour(2.9), "GridExpandWeight", "Expand Weights", 2, 2},
        {"a weight below 2", anyColour(1.5), "GridExpandWeight", "", 2, 1},
        {"nothing to expand", rated({{1, 2}}, 2), "GridExpand", "", 2, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ReportsWindow u(row.grid);
        const QString before = u.text();
        u.choose(row.command);
        EXPECT_EQ(u.g()->Elements->Count(), row.elements);
        EXPECT_EQ(u.g()->Constructs->Count(), row.constructs);
        // The lists on the pages must show the new counts as well, not just the grid behind them.
        EXPECT_EQ(u.w->LElements->rowCount(), row.elements);
        EXPECT_EQ(u.w->LConstructs->rowCount(), row.constructs);
        const bool changed = !row.caption.isEmpty();
        EXPECT_EQ(u.steps(), changed ? QStringList{row.caption} : QStringList{});
        EXPECT_EQ(u.w->Changed, changed);
        if (changed) {
            // Undo is tried only where a step was recorded; that single step has to bring back the
            // entire text.
            EXPECT_TRUE(u.w->Undo());
            EXPECT_EQ(u.text(), before);
        }
    }
}

} // namespace
