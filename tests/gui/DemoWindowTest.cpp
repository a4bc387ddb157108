// A small window written the way the system's windows are: controls created
// by name in the constructor, events bound to methods named control_event,
// menu handlers by item name, and a sheet answered through the test hooks.
#include <gtest/gtest.h>

#include <QTest>

#include "GuiTestSupport.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/CheckBox.h"
#include "framework/core/Graphics.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/TextField.h"
#include "framework/gui/Window.h"

namespace {

// The sheet that asks for a new construct's name; the opener does not wait.
class NameSheet : public fw::Window {
public:
    // The callback is moved into done_ and runs from OK_Action. The parent goes on to fw::Window,
    // and the test reads it back as opener().
    NameSheet(fw::Window* parent, std::function<void(QString)> done)
        : fw::Window(fw::WindowKind::Sheet, 260, 90, parent), done_(std::move(done)) {
        NameField = add<fw::TextField>(QStringLiteral("NameField"), 10, 10, 240, 22);
        OK = add<fw::PushButton>(QStringLiteral("OK"), 170, 55, 80, 24);
        OK->setDefault(true);
        // OK->push() in the test reaches OK_Action through this binding alone.
        bind(OK->Action, &NameSheet::OK_Action);
    }
    // The text is handed over before the sheet closes, while its field is certain to exist. No
    // check is made on it, so an empty field reaches the callback as it is.
    void OK_Action() {
        done_(NameField->text());
        closeWindow();
    }
    fw::TextField* NameField;
    fw::PushButton* OK;

private:
    // The function given by ConstructNew holds a bare pointer to the opener, so OK must not be
    // pushed once that window is deleted.
    std::function<void(QString)> done_;
};

class DemoWindow : public fw::Window {
public:
    // Order matters here: the tab panel comes first, then its pages, because each control below is
    // given its page as parent.
    DemoWindow() : fw::Window(fw::WindowKind::Document, 500, 340) {
        setTitle(QStringLiteral("Demo"));
        Pages = add<fw::TabPanel>(QStringLiteral("Pages"), 0, 0, 500, 340);
        Pages->setAnchors(fw::AnchorAll);
        QWidget* listPage = Pages->appendPage(QStringLiteral("Constructs"));
        QWidget* drawPage = Pages->appendPage(QStringLiteral("Drawing"));

        LConstructs = add<fw::ListBox>(listPage, QStringLiteral("LConstructs"), 10, 40, 480, 250);
        LConstructs->setAnchors(fw::AnchorAll);
        LConstructs->setColumnCount(2);
        // Set in the constructor, so the list is already hierarchical when Event_Open adds its
        // folder.
        LConstructs->setHierarchical(true);
        // The children come from this handler: without it, setExpanded(0, true) in the test would
        // leave the list at two rows.
        bind(LConstructs->ExpandRow, &DemoWindow::LConstructs_ExpandRow);
        bind(LConstructs->CellAction, &DemoWindow::LConstructs_CellAction);

        Weighted = add<fw::CheckBox>(listPage, QStringLiteral("Weighted"), 10, 300, 120, 20);
        bind(Weighted->Action, &DemoWindow::Weighted_Action);

        Board = add<fw::Canvas>(drawPage, QStringLiteral("Board"), 10, 40, 480, 290);
        bind(Board->MouseDown, &DemoWindow::Board_MouseDown);
        bind(Board->MouseDrag, &DemoWindow::Board_MouseDrag);
        bind(Board->MouseUp, &DemoWindow::Board_MouseUp);
        bind(Board->Paint, &DemoWindow::Board_Paint);

        // The string must equal the item name the test puts in the menu bar, as handlers are
        // matched by name.
        addMenuHandler(QStringLiteral("ConstructNew"), &DemoWindow::ConstructNew);
    }

    // Leaves the folder at row 0 and a plain row at row 1. The test's row numbers rest on this
    // order.
    void Event_Open() override {
        LConstructs->addFolder(QStringLiteral("Poles"));
        LConstructs->addRow(QStringLiteral("kind – cruel"));
    }
    void Event_EnableMenuItems() override {
        // The item is looked up in the menu bar model each time; with no such item there, find
        // gives null and nothing is enabled.
        if (fw::MenuItem* m = fw::MenuBar::model().find(QStringLiteral("ConstructNew")))
            m->setEnabled(true);
    }

    // Expanding row 0 puts "left" at row 1 and "right" at row 2, which moves "kind – cruel" from
    // row 1 to row 3.
    void LConstructs_ExpandRow(int row) {
        // Rows added here become the folder's children, directly below it.
        LConstructs->addRow(QStringList{QStringLiteral("left"), QStringLiteral("")});
        // The type is set after the row is added, as row + 1 belongs to another row until then.
        // The test reads this cell back as (1, 1).
        LConstructs->model().setCellType(row + 1, 1, fw::ListBoxModel::TypeCheckBox);
        LConstructs->addRow(QStringList{QStringLiteral("right"), QStringLiteral("")});
        LConstructs->model().setCellType(row + 2, 0, fw::ListBoxModel::TypeEditable);
    }
    void LConstructs_CellAction(int row, int column) { log << QStringLiteral("cell %1,%2").arg(row).arg(column); }
    void Weighted_Action() { log << QStringLiteral("weighted %1").arg(Weighted->value()); }

    // Only the press sets the start point, so the line keeps its first end through the drag and
    // the release.
    bool Board_MouseDown(int x, int y) {
        from = QPoint(x, y);
        return true;
    }
    void Board_MouseDrag(int x, int y) { to = QPoint(x, y); }
    void Board_MouseUp(int x, int y) {
        // Set again here, so that the line ends at the release even if no drag came before it.
        to = QPoint(x, y);
        log << QStringLiteral("line %1,%2-%3,%4").arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y());
        Board->refreshNow();
    }
    // The region is ignored and the whole line drawn each time. Before the first press both points
    // are (0, 0), as QPoint starts at zero.
    void Board_Paint(fw::Graphics& g, const QRegion&) {
        g.setForeColor(Qt::blue);
        g.drawLine(from.x(), from.y(), to.x(), to.y());
        ++paints;
    }

    // Returns true while the sheet is still open; the row is added later, when OK runs the lambda.
    bool ConstructNew() {
        auto* sheet = new NameSheet(this, [this](const QString& name) { LConstructs->addRow(name); });
        sheet->showWindow();
        return true;
    }

    fw::TabPanel* Pages;
    fw::ListBox* LConstructs;
    fw::CheckBox* Weighted;
    fw::Canvas* Board;
    QPoint from, to;
    QStringList log;
    int paints = 0;
};

TEST(DemoWindowTest, ListCanvasPagesMenusAndASheetWorkTogether) {
    fw::TestHooks::Scope hooks;
    fw::MenuItem& bar = fw::MenuBar::model();
    // The model is shared beyond this test, so it is emptied before and after. The item is added
    // before the window shows, for Event_EnableMenuItems to find.
    bar.removeAll();
    bar.append(QStringLiteral("ConstructMenu"), QStringLiteral("Construct"))->append(QStringLiteral("ConstructNew"), QStringLiteral("New…"), QStringLiteral("Cmd+N"));
    auto* w = new DemoWindow;
    w->showWindow();

    // The list: a folder expanded from code gets its children at once.
    ASSERT_EQ(w->LConstructs->rowCount(), 2);
    w->LConstructs->setExpanded(0, true);
    ASSERT_EQ(w->LConstructs->rowCount(), 4);
    EXPECT_EQ(w->LConstructs->cell(1, 0), QStringLiteral("left"));
    EXPECT_EQ(w->LConstructs->cell(3, 0), QStringLiteral("kind – cruel"));
    EXPECT_EQ(w->LConstructs->model().effectiveCellType(1, 1), fw::ListBoxModel::TypeCheckBox);

    // The check box acts on a change from code.
    w->Weighted->setValue(true);
    EXPECT_EQ(w->log.last(), QStringLiteral("weighted 1"));

    // The canvas on the second page: press, drag, release.
    w->Pages->setValue(1);
    // Pages count from 0, so value 1 is "Drawing". The mouse events below need the board showing,
    // and their points are in its own coordinates.
    ASSERT_TRUE(w->Board->isVisible());
    QTest::mousePress(w->Board, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(w->Board, QPoint(60, 40));
    QTest::mouseRelease(w->Board, Qt::LeftButton, {}, QPoint(60, 40));
    EXPECT_EQ(w->log.last(), QStringLiteral("line 10,10-60,40"));
    const QImage shot = w->Board->grab().toImage();
    // Only some painting is asked for, as the number of paints depends on when the window system
    // wants them.
    EXPECT_GT(w->paints, 0);
    // (35, 25) is the midpoint of the line from (10, 10) to (60, 40). It falls there only when the
    // grabbed picture has one pixel to a unit. Limits instead of exact blue leave room for
    // blending at the line's edge.
    const QColor onLine(shot.pixel(35, 25));
    EXPECT_GT(onLine.blue(), 200);
    EXPECT_LT(onLine.red(), 100);

    // The menu item opens the sheet; the test plays the user in it.
    fw::MenuItem* item = bar.find(QStringLiteral("ConstructNew"));
    ASSERT_TRUE(fw::MenuBar::choose(*item, w));
    NameSheet* sheet = nullptr;
    // Each failed cast writes null to sheet, so a search that finds nothing ends with null and the
    // assertion below stops the test.
    for (fw::Window* win : fw::Window::windows())
        if ((sheet = dynamic_cast<NameSheet*>(win)))
            break;
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->opener(), w);
    sheet->NameField->setText(QStringLiteral("warm – cold"));
    sheet->OK->push();
    // The sheet is read after it has closed, so closeWindow may hide it at once but must not
    // delete it within the push.
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(w->LConstructs->cell(w->LConstructs->lastIndex(), 0), QStringLiteral("warm – cold"));

    delete w;
    bar.removeAll();
}

} // namespace
