// Rough edges a new user meets: a long report opens at its top, the
// document's Edit menu names Undo with its letter, an analysis window opens
// scrolled to its top left, the start window's port field shows a five-digit
// port whole, and a window's title shows unsaved changes.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionFrame>

#include "InputFixture.h"
#include "app/ManagerWindow.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "document/ui/FWindowStream.h"
#include "framework/gui/ScrollBar.h"
#include "framework/gui/TextField.h"
#include "grid/ui/GridWindow.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "net/ui/MapWindowLayout.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "script/FSWindow.h"
#include "text/ui/KClick.h"
#include "text/ui/TextWindow.h"

namespace {

using namespace tv;

class RoughEdgesInputTest : public tvtest::InputFixture {
protected:
    // The entries of a window's menu as Qt shows them, after the menu opened.
    static QStringList openedMenu(fw::Window* w, int index) {
        QMenu* menu = w->qtMenuBar()->actions().value(index)->menu();
        if (!menu)
            return {};
        menu->popup(QPoint(0, 0));
        QApplication::processEvents();
        QStringList texts;
        for (const QAction* a : menu->actions())
            texts << a->text();
        menu->close();
        return texts;
    }
    // Whether the whole text of a field shows inside its frame.
    static bool showsWhole(const fw::TextField& field) {
        QStyleOptionFrame frame;
        frame.initFrom(field.qt());
        const QRect inside = field.qt()->style()->subElementRect(QStyle::SE_LineEditContents, &frame, field.qt());
        // The line edit keeps two pixels each side inside that area.
        return field.qt()->fontMetrics().horizontalAdvance(field.text()) + 4 <= inside.width();
    }
};

// A report of many lines opens with its first line in view and the caret on it.
TEST_F(RoughEdgesInputTest, AReportOpensAtItsTop) {
    const fw::Ref<FWindowStream> report = FWindowStream::create(QStringLiteral("Data"), QStringLiteral("-0"), 1000);
    for (int i = 1; i <= 600; ++i)
        report->Writeln(QStringLiteral("line %1").arg(i));
    report->Finalize();
    FWindow* w = report->window();
    ASSERT_NE(w, nullptr);
    activate(w);
    QTest::qWait(50);
    FPane* pane = w->ftc();
    ASSERT_GT(pane->getDoc()->getParagraphCount(), 500);
    const auto caret = pane->getDoc()->getInsertionOffset();
    ASSERT_TRUE(bool(caret));
    EXPECT_TRUE(caret->isBeginning());
    EXPECT_EQ(pane->getYDisplayPosition(), 0);
    // Down from there moves into the report, as from any top.
    QTest::keyClick(pane, Qt::Key_Down);
    EXPECT_EQ(pane->getDoc()->getInsertionOffset()->getParagraph()->getAbsoluteIndex(), 1);
}

// Typed text, then the Edit menu opened: its Undo entry carries the letter U
// as its mnemonic, as the menu bar's titles do, with no "&" shown.
TEST_F(RoughEdgesInputTest, TheDocumentsEditMenuShowsUndoWithItsLetter) {
    auto* w = new FWindow;
    activate(w);
    QTest::mouseClick(w->ftc(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::keyClicks(w->ftc(), QStringLiteral("Hello"));
    ASSERT_NE(w->qtMenuBar(), nullptr);
    int edit = -1;
    QStringList names;
    const QList<QAction*> titles = w->qtMenuBar()->actions();
    for (int i = 0; i < titles.size(); ++i) {
        names << titles[i]->text();
        if (titles[i]->text().trimmed() == QLatin1String("&Edit"))
            edit = i;
    }
    ASSERT_GE(edit, 0) << names.join(" | ").toStdString();
    const QStringList entries = openedMenu(w, edit);
    EXPECT_TRUE(entries.contains(QStringLiteral("&Undo Typing"))) << entries.join(" | ").toStdString();
    EXPECT_TRUE(entries.contains(QStringLiteral("&Redo"))) << entries.join(" | ").toStdString();
    for (const QString& e : entries)
        EXPECT_FALSE(e.contains(QStringLiteral("&&U")) || e.contains(QStringLiteral("&&R"))) << e.toStdString();
}

// An analysis net opens from the top left of its net: after the window is
// made larger than the net (a window manager's resize, the user's drag),
// its scroll bars stand at their start.
TEST_F(RoughEdgesInputTest, AnAnalysisWindowOpensScrolledToItsTopLeft) {
    MapWindow::Install();
    App().OpenFile(write(QStringLiteral("small.txt"),
                         "Name\tSmall\rRange\t1\t7\rGrid\tSelf\tIdeal\t\rwarm\t2\t5\tcold\r\r"));
    ASSERT_EQ(GridWindow::OpenWindows().size(), 1);
    const fw::Ref<GridWindow> grid = GridWindow::OpenWindows().last();
    activate(grid->window());
    KClick* display = nullptr;
    for (KClick* b : grid->AKC)
        if (b && b->GetLabel() == QLatin1String("Display"))
            display = b;
    ASSERT_NE(display, nullptr);
    const QList<fw::Window*> before = fw::Window::windows();
    QTest::mouseClick(display, Qt::LeftButton, {}, QPoint(6, display->height() / 2));
    MapWindow* net = nullptr;
    for (fw::Window* w : fw::Window::windows())
        if (!before.contains(w))
            net = dynamic_cast<MapWindow*>(w);
    ASSERT_NE(net, nullptr);
    net->setContentSize(net->contentWidth() + 200, net->contentHeight() + 150);
    QTest::qWait(300);   // the window's own resize handling
    for (const fw::ScrollBar* bar : {net->ScrollBarX(), net->ScrollBarY()}) {
        EXPECT_EQ(bar->value(), bar->minimum());
        EXPECT_EQ(bar->value(), MapWindowLayout::kScrollBias);
    }
    EXPECT_EQ(net->itsMapCanvas().oriX, 0);
    EXPECT_EQ(net->itsMapCanvas().oriY, 0);
}

// The port typed in the start window shows whole, five digits too.
TEST_F(RoughEdgesInputTest, ThePortFieldShowsAFiveDigitPortWhole) {
    auto* manager = new ManagerWindow;
    App().mManager = manager;
    activate(manager);
    fw::TextField* port = manager->server().HTTPPort;
    port->qt()->setFocus();
    port->qt()->selectAll();
    QTest::keyClicks(port->qt(), QStringLiteral("18777"));
    QTest::keyClick(port->qt(), Qt::Key_Return);
    EXPECT_EQ(port->text(), QStringLiteral("18777"));
    port->setText(QStringLiteral("65535"));
    EXPECT_TRUE(showsWhole(*port));
}

// Typing marks the window's title as holding unsaved changes ("Untitled*"),
// and the title the program reads stays the document's name.
TEST_F(RoughEdgesInputTest, AWindowsTitleShowsUnsavedChanges) {
    auto* doc = new FWindow;
    auto* text = new TextWindow;
    auto* script = new FSWindow;
    const struct {
        const char* name;
        fw::Window* window;
        QWidget* typedInto;
    } rows[] = {
        {"document", doc, doc->ftc()},
        {"text", text, text->txt()->qt()->viewport()},
        {"script", script, script->ftc()},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        activate(r.window);
        EXPECT_FALSE(r.window->isWindowModified());
        QTest::mouseClick(r.typedInto, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("words"));
        // The window looks at its document a few times a second.
        for (int i = 0; i < 40 && !r.window->isWindowModified(); ++i)
            QTest::qWait(50);
        EXPECT_TRUE(r.window->isWindowModified());
        EXPECT_TRUE(r.window->windowTitle().endsWith(QStringLiteral("[*]")));
        EXPECT_EQ(r.window->title(), QStringLiteral("Untitled"));
    }
}

} // namespace
