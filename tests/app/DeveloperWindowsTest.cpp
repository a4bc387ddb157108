/*
 * Opens the developer windows by command name and checks what appears, then checks where those
 * commands are listed. TavroApp::DeveloperWindowCommands() is the reference: the tests compare it
 * with a table of expected window types, with the standard menu bar and with the installed
 * Developer menu. Commands go through fw::MenuBar::dispatch, and the result is read back from the
 * global list fw::Window::windows(). That list and the menu bar are shared state, so closeAll()
 * has to run before windows are counted, and a menu added to the bar is taken off again.
 */
#include "AppTestSupport.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/DeveloperMenu.h"
#include "app/MenuBarNormal.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/TextArea.h"
#include "numeric/ui/AtomWindow.h"
#include "tools/DeveloperWindow.h"
#include "tools/devtests/ui/DebugWindow.h"
#include "tools/devtests/ui/GraphicsTesting.h"
#include "tools/devtests/ui/HTMLWindow.h"
#include "tools/devtests/ui/MovieWindow.h"
#include "tools/devtests/ui/NullWindow.h"
#include "tools/devtests/ui/TestWindow.h"
#include "tools/induction/ui/InductWindow.h"
#include "tools/mail/ui/Experiment.h"
#include "tools/mail/ui/MailWindow.h"
#include "tools/ui/ReasonerClient.h"
#include "tools/vector/ui/O2DWindow.h"

namespace {

using namespace tv;
using tvtest::AppFixture;

using DeveloperWindowsTest = AppFixture;

// Every instance has the same signature, so the table below can hold them as plain function
// pointers. A null window gives false, and a class derived from W passes too.
template <class W>
bool is(fw::Window* w) {
    return dynamic_cast<W*>(w) != nullptr;
}

// Walks depth first, putting a parent ahead of its children and leaving out the name of the menu
// passed in. A bar with item A holding B and C, followed by D, gives A, B, C, D.
void collectNames(const fw::MenuItem& menu, QStringList& names) {
    for (const fw::MenuItem* m : menu.items()) {
        names << m->name();
        collectNames(*m, names);
    }
}

TEST_F(DeveloperWindowsTest, EachCommandOpensItsWindow) {
    const struct {
        const char* command;
        bool (*kind)(fw::Window*);
        bool placed;
    } rows[] = {
        {"NewMail", &is<MailWindow>, false},     {"NewTest", &is<TestWindow>, false},
        {"NewAtom", &is<AtomWindow>, true},      {"NewInduct", &is<InductWindow>, true},
        {"NewReasoner", &is<ReasonerClient>, false}, {"NewExpt", &is<Experiment>, false},
        {"NewDebug", &is<DebugWindow>, false},   {"NewNull", &is<NullWindow>, false},
        {"NewMovie", &is<MovieWindow>, false},   {"NewHTML", &is<HTMLWindow>, false},
        {"NewVector", &is<O2DWindow>, false},    {"NewGraphics", &is<GraphicsTesting>, false},
    };
    // Equal sizes, together with the contains() check on each distinct row, mean no command lacks
    // a row. A new command therefore needs a row here.
    ASSERT_EQ(std::size(rows), std::size_t(TavroApp::DeveloperWindowCommands().size()));
    for (const auto& r : rows) {
        SCOPED_TRACE(r.command);
        // Without this the window of the previous row would still be listed and the count of one
        // would fail.
        closeAll();
        const QString name = QString::fromLatin1(r.command);
        EXPECT_TRUE(TavroApp::DeveloperWindowCommands().contains(name));
        fw::MenuItem item(name);
        EXPECT_TRUE(fw::MenuBar::dispatch(item, nullptr));
        const QList<fw::Window*> windows = fw::Window::windows();
        // Asserted rather than expected, because first() must not be called on an empty list.
        ASSERT_EQ(windows.size(), 1);
        fw::Window* w = windows.first();
        EXPECT_TRUE(r.kind(w));
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(w->title().isEmpty());
        // Each says what it is: the Windows menu tells them apart.
        EXPECT_NE(w->title(), QStringLiteral("Untitled"));
        if (r.placed) {
            // Kept on the screen that holds it, whole.
            const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
            EXPECT_TRUE(area.contains(QRect(w->left(), w->top(), w->contentWidth(), w->contentHeight())));
        }
    }
}

TEST_F(DeveloperWindowsTest, TheMailWindowsCarryTheirControls) {
    auto* mail = new MailWindow;
    EXPECT_TRUE(mail->isVisible());
    EXPECT_EQ(mail->title(), QStringLiteral("Mailbox Reader"));
    for (const char* name : {"LogField", "Filename", "AnalyzeButton", "OpenButton"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(mail->findControl(QString::fromLatin1(name)), nullptr);
    }
    auto* experiment = new Experiment;
    EXPECT_TRUE(experiment->isVisible());
    EXPECT_EQ(experiment->title(), QStringLiteral("Mail Analysis"));
    // An exact count, so adding or removing a control on this window means changing the number.
    EXPECT_EQ(experiment->controls().size(), 52);
    for (const char* name : {"MailPanel", "MailLB", "DatabaseBut", "HTMLBut", "EditDataControl", "WebViewer", "Results"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(experiment->findControl(QString::fromLatin1(name)), nullptr);
    }
}

TEST_F(DeveloperWindowsTest, NoneIsOnTheStandardMenuBar) {
    QStringList names;
    collectNames(MenuBarNormal(), names);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(names.isEmpty());
    for (const QString& command : TavroApp::DeveloperWindowCommands()) {
        SCOPED_TRACE(command.toStdString());
        EXPECT_FALSE(names.contains(command, Qt::CaseInsensitive));
    }
}

TEST_F(DeveloperWindowsTest, TheDeveloperMenuListsEveryCommandBeforeHelp) {
    InstallDeveloperMenu();
    InstallDeveloperMenu();   // once only
    fw::MenuItem& bar = MenuBarNormal();
    fw::MenuItem* menu = bar.find(QStringLiteral("DeveloperMenu"));
    ASSERT_NE(menu, nullptr);
    // The position serves twice: the Help menu must sit at the next index, and the menu is removed
    // by this index at the end.
    const int at = int(bar.items().indexOf(menu));
    EXPECT_EQ(bar.item(at + 1), &HelpMenu());
    EXPECT_EQ(bar.items().count(menu), 1);
    EXPECT_EQ(menu->text(), QStringLiteral("Developer"));
    QStringList names;
    collectNames(*menu, names);
    // List equality covers order as well as content, so a separator, a submenu or a reordered item
    // in this menu would fail here.
    EXPECT_EQ(names, TavroApp::DeveloperWindowCommands());
    closeAll();
    EXPECT_TRUE(fw::MenuBar::dispatch(*menu->find(QStringLiteral("NewNull")), nullptr));
    ASSERT_EQ(fw::Window::windows().size(), 1);
    EXPECT_TRUE(is<NullWindow>(fw::Window::windows().first()));
    // The bar outlives this test. Left in place, the menu would put the developer commands among
    // the names that NoneIsOnTheStandardMenuBar collects if that test ran later.
    bar.remove(at);
    fw::MenuBar::changed();
}

} // namespace
