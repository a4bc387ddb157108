// The commands below the class list: the classes added to the grid as
// elements or constructs (one undo step, undone to the grid's exact text),
// the classification report and the export of the descriptions, whose kind
// the export button's menu chooses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "document/ui/FWindowStream.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/TestHooks.h"
#include "grid/Categories.h"
#include "grid/Element.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/cClasses.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/ColourClasses.h"
#include "grid/ui/GridWindowKit.h"
#include "grid/ui/ListPageKit.h"
#include "net/Map.h"
#include "net/Node.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "support/DialogAnswers.h"
#include "text/ui/KBase.h"
#include "text/ui/KClick.h"

namespace {

// Opens the grid window on page 3 with the class list as the list under test, and adds what the
// commands below that list need: the case or rule switch, the names of the elements and the text
// of the report.
struct CommandsWindow : tvtest::ListPage {
    explicit CommandsWindow(const fw::Ref<tv::Grid>& grid) : ListPage(grid, &tv::GridWindow::LClasses, 3) {}
    // The report windows go with the test, so that none stays active.
    ~CommandsWindow() {
        for (fw::Window* window : fw::Window::windows())
            if (dynamic_cast<tv::FWindow*>(window))
                delete window;
        // Deletions that were put off are carried out now; otherwise they would wait for an event
        // loop and the windows could reach into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Index 1 of the pair is "Rule" and index 0 is "Case". The assertion leaves just this helper
    // when it fails; the calling test goes on with the failure recorded.
    void rules(bool on) {
        QTest::mouseClick(w->ClassCaseRule[on ? 1 : 0]->focusTarget(), Qt::LeftButton, {}, QPoint(5, 10));
        ASSERT_EQ(w->ClassesAsRules(), on);
    }
    QStringList elementNames() const {
        QStringList out;
        for (std::int64_t i = 0; i < g->Elements->Count(); ++i)
            out << g->Elements->GetElement(i)->name;
        return out;
    }
    // The text of the classes' report window.
    QString report() {
        // The stream is empty until a report has been written, and then the text is empty too, so
        // a check for a heading fails instead of following a null pointer.
        auto stream = w->ClassesWS().cast<tv::FWindowStream>();
        return stream ? stream->window()->ftc()->itsText() : QString();
    }
};

TEST(GridWindowClassCommands, ClassesAddedAsElements) {
    // The class Any gives two elements, one for each colour, so the two selected classes make
    // three elements and all three classes make four. The values stand in the same order as the
    // added names.
    const struct Row {
        const char* name;
        bool selectedOnly;
        QStringList added;
        QStringList values;   // on Colour, as shown
    } rows[] = {
        // In dependency order: classes that refer to none last to first.
        {"the selected classes", true, {"Any [1]", "Any [2]", "Red"}, {"red", "blue", "red"}},
        {"every class", false, {"NotRed", "Any [1]", "Any [2]", "Red"}, {"blue", "red", "blue", "red"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CommandsWindow u(tvtest::colourClasses());
        tvtest::ListDriver::set(u.w->SelX, row.selectedOnly);
        const QString before = u.text();
        // The count is stated and asked about first.
        fw::TestHooks::Scope hooks;
        tvtest::SeenDialog seen;
        // The answer must be in place before the click, since the question comes up while the
        // click is handled. Answer 1 accepts; the test after this one gives 0 to decline.
        tvtest::answerMessage(1, &seen);
        u.clickButton(u.w->XAddToGrid);
        EXPECT_EQ(seen.description, QStringLiteral("The classes add %1 elements to the grid.").arg(row.added.size()));
        // The new elements come after the three that were there, so the indexes of the old ones do
        // not move.
        EXPECT_EQ(u.elementNames(), QStringList({"Ann", "Ben", "Cara"}) + row.added);
        const auto colour = u.g->Constructs->GetConstruct(0);
        // The grid had three elements, so the added one number i is element 3 + i: in the first
        // row "Any [2]" is i = 1, element 4, with the value blue.
        for (qsizetype i = 0; i < row.added.size(); ++i) {
            EXPECT_EQ(colour->GetValStr(3 + i, true), row.values[i]);
            EXPECT_TRUE(u.g->Elements->GetElement(3 + i)->Selected());
        }
        // The element list shows them.
        EXPECT_EQ(u.w->LElements->rowCount(), 3 + row.added.size());
        // All the added elements share one step, so a single undo takes them out together.
        ASSERT_EQ(u.w->UndoData.size(), 1);
        EXPECT_EQ(u.w->UndoData.last()->name, QStringLiteral("Add Classes as Elements"));
        u.pressUndo();
        EXPECT_EQ(u.text(), before);
    }
}

TEST(GridWindowClassCommands, DecliningTheCountAddsNothing) {
    CommandsWindow u(tvtest::colourClasses());
    const QString before = u.text();
    fw::TestHooks::Scope hooks;
    tvtest::answerMessage(0);
    u.clickButton(u.w->XAddToGrid);
    // The grid's whole text is compared, so a change to anything it holds would show, not just an
    // added element.
    EXPECT_EQ(u.text(), before);
    EXPECT_TRUE(u.w->UndoData.isEmpty());
}

TEST(GridWindowClassCommands, ClassesAddedAsConstructs) {
    CommandsWindow u(tvtest::colourClasses());
    // The same button adds elements while the classes are cases and constructs while they are
    // rules, so the switch comes before the click.
    u.rules(true);
    const QString before = u.text();
    u.clickButton(u.w->XAddToGrid);
    // The grid's own construct Colour stays first and the three classes follow it, which is why
    // the loop below reads construct 1 + k.
    ASSERT_EQ(u.g->Constructs->Count(), 4);
    // A 1 means that the class covers the element: Red has 1, 0, 1 for Ann, Ben and Cara, as Ann
    // and Cara are red. NotRed is the reverse and Any covers all three.
    const struct Row {
        const char* name;
        QStringList values;   // Ann, Ben, Cara
    } rows[] = {{"NotRed", {"0", "1", "0"}}, {"Any", {"1", "1", "1"}}, {"Red", {"1", "0", "1"}}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(rows[k].name);
        const auto c = u.g->Constructs->GetConstruct(1 + k);
        EXPECT_EQ(c->GetNameStr(), QString::fromLatin1(rows[k].name));
        // The labels are counted from 1 but the values from 0, so the value 0 goes with the first
        // label and 1 with the second.
        EXPECT_EQ(c->GetCatLabel(1), QStringLiteral("∉"));
        EXPECT_EQ(c->GetCatLabel(2), QStringLiteral("∈"));
        EXPECT_TRUE(c->Selected());
        QStringList values;
        for (std::int64_t i = 0; i < 3; ++i)
            values << c->Value(i).toString();
        EXPECT_EQ(values, rows[k].values);
    }
    EXPECT_EQ(u.w->LConstructs->rowCount(), 4);
    EXPECT_EQ(u.w->UndoData.last()->name, QStringLiteral("Add Classes as Constructs"));
    u.pressUndo();
    EXPECT_EQ(u.text(), before);
}

TEST(GridWindowClassCommands, AddingBeyondTheGridsLimitIsRefused) {
    auto grid = tvtest::colourClasses();
    // Room for two more elements beside Ann, Ben and Cara. Adding is all or nothing: the two that
    // would still fit are not added either.
    grid->SetLimitE(5);
    CommandsWindow u(grid);
    const QString before = u.text();
    fw::TestHooks::Scope hooks;
    tvtest::SeenDialog seen;
    // The alert has to be answered even though there is nothing to choose, and its heading is kept
    // to tell the refusal from the question about the count.
    tvtest::answerMessage(0, &seen);
    u.clickButton(u.w->XAddToGrid);   // four new elements: seven
    EXPECT_EQ(seen.heading, QStringLiteral("The classes were not added"));
    EXPECT_EQ(u.text(), before);
    EXPECT_TRUE(u.w->UndoData.isEmpty());
}

TEST(GridWindowClassCommands, TheExportButtonKeepsTheKindChosen) {
    CommandsWindow u(tvtest::colourClasses());
    // The kind exported before any choice is the list, and the button's label names the kind in
    // force.
    EXPECT_EQ(u.w->ClassList->GetLabel(), QStringLiteral("Export List"));
    u.clickButton(u.w->ClassList);
    EXPECT_TRUE(u.report().contains(QStringLiteral("Descriptions of Classes as Cases")));
    // A class with no class term starts from the grid's frame.
    EXPECT_TRUE(u.report().contains(QStringLiteral(" 1: Red means element and red Colour")));

    {
        // The block limits the prepared menu answer to the right click; the left clicks below must
        // use the kind chosen without any menu.
        fw::TestHooks::Scope hooks;
        fw::TestHooks::answerPopUp(QStringLiteral("Export Logic"));
        u.clickButton(u.w->ClassList, Qt::RightButton);
    }
    EXPECT_EQ(u.w->ClassList->GetLabel(), QStringLiteral("Export Logic"));
    u.rules(true);
    // Exports are added to the same report, so the heading is found once after the first click and
    // twice after the second. That also shows that a plain click keeps the kind.
    for (int click = 0; click < 2; ++click) {
        u.clickButton(u.w->ClassList);
        EXPECT_EQ(u.report().count(QStringLiteral("Logical Representation of Classes as Rules")), click + 1);
    }
    EXPECT_TRUE(u.report().contains(QStringLiteral("NotRed ≡ element ⊓ ¬red_Colour")));
    // Exporting reads the grid without changing it, so there is nothing to undo.
    EXPECT_TRUE(u.w->UndoData.isEmpty());
}

TEST(GridWindowClassCommands, Classification) {
    // The three flags are the boxes by class, by construct and by element. With none ticked the
    // report falls back to the classes, so the first two rows expect the same section.
    const struct Row {
        const char* name;
        bool byClass, byConstruct, byElement;
        QStringList sections;
    } rows[] = {
        {"by classes", true, false, false, {"Classification by Classes"}},
        {"no box ticked", false, false, false, {"Classification by Classes"}},
        {"all three", true, true, true,
         {"Classification by Classes", "Classification by Constructs", "Classification by Elements"}},
    };
    const QStringList all = {"Classification by Classes", "Classification by Constructs", "Classification by Elements"};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CommandsWindow u(tvtest::colourClasses());
        tvtest::ListDriver::set(u.w->ClassX, row.byClass);
        tvtest::ListDriver::set(u.w->ConX, row.byConstruct);
        tvtest::ListDriver::set(u.w->EleX, row.byElement);
        u.clickButton(u.w->ClassClassify);
        const QString text = u.report();
        // Each heading is checked both ways: present when the row lists it and absent when it does
        // not, so an extra section fails as well as a missing one.
        for (const QString& section : all)
            EXPECT_EQ(text.contains(section), row.sections.contains(section)) << section.toStdString();
        // The members of a class are listed whichever boxes are ticked; Red is class 1 and covers
        // Ann and Cara.
        EXPECT_TRUE(text.contains(QStringLiteral("  1: Red: Ann, Cara")));
    }
    // Without classes the construct section stands in for the class section.
    tvtest::initHelpers();
    CommandsWindow none(tvtest::readBack(tvtest::smallGrid({"Ann"})));
    none.clickButton(none.w->ClassClassify);
    EXPECT_TRUE(none.report().contains(QStringLiteral("Classification by Constructs")));
    EXPECT_FALSE(none.report().contains(QStringLiteral("Classification by Classes")));
}

TEST(GridWindowClassCommands, AQuerySelectsTheElementsItCovers) {
    CommandsWindow u(tvtest::colourClasses());
    u.w->XDoSelect(QStringLiteral("k\t\t0"), QStringLiteral("*"));   // Red
    // The query must reach both the list's rows and the grid's own flags, so the checks read some
    // from the one and some from the other.
    EXPECT_TRUE(u.w->LElements->selected(0));
    EXPECT_FALSE(u.w->LElements->selected(1));
    EXPECT_TRUE(u.g->Elements->GetElement(2)->Selected());
    u.w->XDoSelect(QStringLiteral("k\t\t2"), QStringLiteral("*"));   // NotRed: Ben
    EXPECT_EQ(u.g->Elements->GetElement(1)->Selected(), true);
    // A second query replaces the selection of the first instead of adding to it: Ann was chosen
    // by Red and is not covered by NotRed.
    EXPECT_FALSE(u.w->LElements->selected(0));
}

// "Export Net" draws the classes in a new net window named after the grid;
// when no net window can be made, an alert says so.
TEST(GridWindowClassCommands, ExportNetOpensTheClassNetInANewNetWindow) {
    auto grid = tvtest::colourClasses();
    // The name is set before the grid is written and read back, so the window's grid has it and
    // the net's title can begin with "G1".
    grid->setData(QStringLiteral("Name"), QStringLiteral("G1"));
    CommandsWindow u(tvtest::readBack(grid));
    tv::MapWindow::Install();   // as at start-up
    fw::TestHooks::Scope hooks;
    fw::TestHooks::answerPopUp(QStringLiteral("Export Net"));
    u.clickButton(u.w->ClassList, Qt::RightButton);
    ASSERT_EQ(u.w->ClassList->GetLabel(), QStringLiteral("Export Net"));
    // The windows open before the export are noted, so the new one can be found as the one not
    // among them.
    const QList<fw::Window*> before = fw::Window::windows();
    u.clickButton(u.w->ClassList);
    tv::MapWindow* made = nullptr;
    for (fw::Window* window : fw::Window::windows())
        if (!before.contains(window))
            made = dynamic_cast<tv::MapWindow*>(window);
    // Stops here if no new window came or it was not a net window, since the lines below follow
    // the pointer.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->title(), QStringLiteral("G1 Net Representing Classes as Cases"));
    const tv::Map& net = *made->itsMapCanvas().itsMap;
    QStringList labels;
    for (const auto& n : net.Nodes)
        labels << n->label;
    EXPECT_TRUE(labels.contains(QStringLiteral("Red")));
    EXPECT_TRUE(labels.contains(QStringLiteral("NotRed")));
    // The net records what it was made from. The second part is "Cases" because the switch was not
    // set to rules.
    EXPECT_EQ(net.Data(QStringLiteral("Creator")), QStringLiteral("Classes\tCases"));
    // The first net window is gone before the next click, which must end with an alert and no
    // window.
    delete made;
    EXPECT_TRUE(u.w->UndoData.isEmpty());

    // Construct is shared by the whole program, so it is saved and put back right after the click,
    // before the check; later tests would otherwise find no way to make a net window.
    const auto construct = tv::MapWindow::Construct;
    tv::MapWindow::Construct = nullptr;
    tvtest::SeenDialog seen;
    tvtest::answerMessage(0, &seen);
    // A plain click is enough, as the button still holds the kind "Export Net" chosen above.
    u.clickButton(u.w->ClassList);
    tv::MapWindow::Construct = construct;
    EXPECT_EQ(seen.heading, QStringLiteral("The classes cannot be drawn as a net"));
}

} // namespace
