// Every kind of window that takes typing, driven with real clicks and keys:
// it keeps track of its changes, saves them, and asks before they are lost.
#include <QListView>
#include <QMenuBar>
#include <QTreeView>

#include "InputFixture.h"
#include "app/ManagerWindow.h"
#include "collection/ui/GridsWindow.h"
#include "document/ui/FWindow.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/TextField.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"
#include "net/ui/MapWindow.h"
#include "script/FSWindow.h"
#include "text/LogStream.h"
#include "text/ui/TWindowStream.h"
#include "text/ui/TextWindow.h"
#include "util/ui/cListBox.h"

namespace {

using namespace tv;

// The helpers are static because they work on state the whole program shares: one menu bar model
// and one list of windows. They all act on whatever window is in front, so a test must bring the
// right one forward first.
class DocumentWindowsInputTest : public tvtest::InputFixture {
protected:
    void SetUp() override {
        // The base set-up runs first; a start window is then made for each test and reached
        // through App().mManager.
        InputFixture::SetUp();
        App().mManager = new ManagerWindow;
    }
    static bool choose(const char* item) {
        // The item must exist, since the result of find is used directly. The command goes to the
        // front window, not to one the caller names.
        return fw::MenuBar::choose(*fw::MenuBar::model().find(QString::fromLatin1(item)), fw::Window::frontWindow());
    }
    template <class W>
    static W* front() {
        // The front window stands first in the list. Null means either that no window is open or
        // that the front one is of another kind than W.
        return dynamic_cast<W*>(fw::Window::windows().value(0));
    }
    // A new window of a kind through its File › New item, in front.
    template <class W>
    static W* made(const char* item) {
        // This is EXPECT rather than ASSERT because a googletest ASSERT can't stand in a function
        // that returns a value. Callers check the pointer themselves before they use it.
        EXPECT_TRUE(choose(item));
        W* w = front<W>();
        if (w)
            activate(w);
        return w;
    }
    // A click in a text control's viewport, then typing into what took the focus.
    static void clickAndType(QTextEdit* edit, const QString& text) {
        // A text edit gets its mouse events through its viewport, while the focus and the keys
        // belong to the edit itself.
        QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        // A failed ASSERT here leaves only this helper, not the test that called it.
        ASSERT_EQ(QApplication::focusWidget(), edit);
        // Ctrl+End puts the caret behind any text already there, so the typing is appended
        // wherever the click landed.
        QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    }
    // The formatted-text pane draws itself: the click goes to the pane.
    static void clickAndType(FormattedText* pane, const QString& text) {
        QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_EQ(QApplication::focusWidget(), pane);
        QTest::keyClick(pane, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(pane, text);
    }
    static QByteArray gridText(const QString& name) {
        // The program's own encoder makes the file, so the tests hold no second copy of the grid
        // format.
        auto g = Grid::New();
        g->setData(QStringLiteral("Name"), name);
        return g->Encode(QString()).toUtf8();
    }
    static bool enabled(const char* item) {
        // The tests call updateEnabling for their window before they ask this, so that the answer
        // reflects its latest change.
        return fw::MenuBar::model().find(QString::fromLatin1(item))->enabled();
    }
};

TEST_F(DocumentWindowsInputTest, ADocumentWindowUndoesSavesAndAsksBeforeClosing) {
    auto* w = made<FWindow>("NewDocument");
    ASSERT_NE(w, nullptr);
    FPane* edit = w->ftc();
    clickAndType(edit, QStringLiteral("Dear reader"));
    EXPECT_TRUE(w->ftc()->XChanged);
    fw::MenuBar::updateEnabling(w);
    EXPECT_TRUE(enabled("FileSave"));
    EXPECT_TRUE(enabled("FileSaveAs"));
    EXPECT_TRUE(enabled("EditUndo"));
    EXPECT_FALSE(enabled("EditRedo"));
    // One Undo takes back all eleven typed characters, so a run of typing counts as a single step.
    ASSERT_TRUE(choose("EditUndo"));
    EXPECT_EQ(edit->itsText(), QString());
    fw::MenuBar::updateEnabling(w);
    EXPECT_TRUE(enabled("EditRedo"));
    ASSERT_TRUE(choose("EditRedo"));
    EXPECT_EQ(edit->itsText(), QStringLiteral("Dear reader"));

    // Cancel keeps the window; Save asks for a file and closes it once written.
    clickInDialog(QStringLiteral("CancelBtn"));
    // The answer is set up before the call that raises the question, because closeWindow gives its
    // result only once the question is answered.
    EXPECT_FALSE(w->closeWindow());
    EXPECT_TRUE(w->isVisible());
    clickInDialog(QStringLiteral("SaveBtn"));
    chooseFile(pathOf(QStringLiteral("letter.tavrodoc")));
    // Two answers are used here: Save for the question, then the path, since this window has never
    // had a file.
    EXPECT_TRUE(w->closeWindow());
    // One question came from the cancelled close and one from the saved close. Requests for a file
    // are counted apart, in fileRequests.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].heading, QStringLiteral("The text has changed"));
    EXPECT_EQ(shown[0].description, QStringLiteral("Do you want to save \"Untitled\"?"));
    ASSERT_EQ(fileRequests.size(), 1);
    EXPECT_EQ(fileRequests[0].suggestedName, QStringLiteral("Untitled.tavrodoc"));
    EXPECT_EQ(fileRequests[0].typeNames, QStringList{QStringLiteral("Tavro Document (.tavrodoc is added to other names)")});
    closeAll();

    // The saved document opens again with its text, unchanged.
    App().OpenFile(fw::FolderItem::fromNativePath(pathOf(QStringLiteral("letter.tavrodoc"))));
    auto* again = front<FWindow>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->title(), QStringLiteral("letter"));
    EXPECT_EQ(again->ftc()->itsText(), QStringLiteral("Dear reader"));
    // Loading text must not count as a change, or the close below would ask.
    EXPECT_FALSE(again->ftc()->XChanged);
    EXPECT_TRUE(again->closeWindow());   // no question
    EXPECT_EQ(shown.size(), 2);
}

TEST_F(DocumentWindowsInputTest, AScriptWindowSavesByItsShortcutAndAsksOnlyWhenChanged) {
    auto* w = made<FSWindow>("NewScript");
    ASSERT_NE(w, nullptr);
    FSPane* edit = w->ftc();
    clickAndType(edit, QStringLiteral("Print 1"));
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, QStringLiteral("Print 2"));
    fw::MenuBar::updateEnabling(w);
    EXPECT_TRUE(enabled("FileSave"));
    EXPECT_TRUE(enabled("EditUndo"));

    chooseFile(pathOf(QStringLiteral("count.tavroscript")));
    // The shortcut goes to the pane that has the focus, not through choose, so this covers the way
    // from key to command.
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(fileRequests.size(), 1);
    EXPECT_EQ(fileRequests[0].suggestedName, QStringLiteral("Untitled.tavroscript"));
    // The file holds just what was typed: Return became one newline, and none is added at the end.
    EXPECT_EQ(read(fw::FolderItem::fromNativePath(pathOf(QStringLiteral("count.tavroscript")))),
              QByteArray("Print 1\nPrint 2"));
    EXPECT_EQ(w->title(), QStringLiteral("count"));
    EXPECT_TRUE(w->closeWindow());   // saved: no question
    EXPECT_TRUE(shown.isEmpty());

    // Don't Save closes a changed script and writes nothing.
    auto* other = made<FSWindow>("NewScript");
    ASSERT_NE(other, nullptr);
    clickAndType(other->ftc(), QStringLiteral("x"));
    clickInDialog(QStringLiteral("NoSaveBtn"));
    EXPECT_TRUE(other->closeWindow());
    // The first script closed unasked, so this is the only question of the whole test.
    ASSERT_EQ(shown.size(), 1);
    // The one request is still that of the first script's Ctrl+S.
    EXPECT_EQ(fileRequests.size(), 1);
}

TEST_F(DocumentWindowsInputTest, ACollectionWindowTakesClicksAndTypingAndSavesItsList) {
    write(QStringLiteral("study/ann.tgrid"), gridText(QStringLiteral("Ann")));
    write(QStringLiteral("study/later/ben.tgrid"), gridText(QStringLiteral("Ben")));
    App().OpenFile(fw::FolderItem::fromNativePath(pathOf(QStringLiteral("study"))));
    auto* w = front<GridsWindow>();
    ASSERT_NE(w, nullptr);
    activate(w);
    EXPECT_TRUE(w->XChanged);   // made from a folder
    // Ben's grid lies one folder deeper, so two rows show that the open reads subfolders too.
    ASSERT_EQ(w->LFiles->rowCount(), 2);

    QLineEdit* title = w->DataTitle->qt();
    QTest::mouseClick(title, Qt::LeftButton);
    // The click lands in the middle of the field; without End the year could be typed inside the
    // word.
    QTest::keyClick(title, Qt::Key_End);
    QTest::keyClicks(title, QStringLiteral(" 2024"));
    EXPECT_EQ(w->DataTitle->text(), QStringLiteral("study 2024"));
    QTest::mouseClick(w->LFiles->view()->viewport(), Qt::LeftButton, {}, QPoint(20, 5));

    clickInDialog(QStringLiteral("SaveBtn"));
    chooseFile(pathOf(QStringLiteral("study.tgrids")));
    EXPECT_TRUE(w->closeWindow());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].heading, QStringLiteral("The TavroGrids data has changed"));
    // The suggestion follows the typed title, although the file is then saved under another name.
    EXPECT_EQ(fileRequests[0].suggestedName, QStringLiteral("study 2024.tgrids"));
    const QByteArray saved = read(fw::FolderItem::fromNativePath(pathOf(QStringLiteral("study.tgrids"))));
    // The list starts with the UTF-8 byte order mark, followed by a line of fields set apart by
    // tabs. Only this beginning is compared.
    EXPECT_TRUE(saved.startsWith("\xEF\xBB\xBF\tS\t0\tstudy 2024\t2\t1.0\t\n"));
    closeAll();

    // The file opens again as the collection it was.
    App().OpenFile(fw::FolderItem::fromNativePath(pathOf(QStringLiteral("study.tgrids"))));
    auto* again = front<GridsWindow>();
    ASSERT_NE(again, nullptr);
    // The window is named after its file, study.tgrids, while the title field below comes from
    // what the file holds. The two differ on purpose, so a mix-up would show.
    EXPECT_EQ(again->title(), QStringLiteral("study"));
    EXPECT_EQ(again->DataTitle->text(), QStringLiteral("study 2024"));
    EXPECT_EQ(again->LFiles->rowCount(), 2);
}

} // namespace

namespace {

using namespace tv;

// Takes over the set-up and helpers unchanged and only gives these tests a suite name of their
// own.
class OtherWindowsInputTest : public DocumentWindowsInputTest {};

// Three grids from one table, each in a window marked changed.
const char* const kTable = "Name\tBefore\rRange\t1\t7\rGrid\tSelf\tMother\tFriend\t\rwarm\t2\t5\t7\tcold\r\r"
                           "Grid\r\t3\t6\t6\t\r\rGrid\r\t1\t1\t2\t\r";

TEST_F(OtherWindowsInputTest, GridWindowsTakeClicksAndKeysAndAskWhenChanged) {
    App().OpenFile(write(QStringLiteral("table.txt"), kTable));
    const QList<fw::Ref<GridWindow>> grids = GridWindow::OpenWindows();
    // The table has three lines that begin with Grid, and each gives a window.
    ASSERT_EQ(grids.size(), 3);
    fw::Window* w = grids.last()->window();
    activate(w);
    // Nothing is checked about what these clicks and keys do; the window has to take them and
    // still be able to save and close.
    QTest::mouseClick(w->content(), Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseDClick(w->content(), Qt::LeftButton, {}, QPoint(60, 60));
    QTest::mouseClick(w->content(), Qt::RightButton, {}, QPoint(60, 60));
    QTest::keyClicks(w, QStringLiteral("abc"));
    fw::MenuBar::updateEnabling(w);
    EXPECT_TRUE(enabled("FileSave"));

    // Don't Save closes it and lets the grid window go; Save writes a grid file.
    clickInDialog(QStringLiteral("NoSaveBtn"));
    EXPECT_TRUE(w->closeWindow());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].heading, QStringLiteral("The TavroGrid data has changed"));
    // The list is asked for again because grids is a copy taken earlier and keeps its three
    // entries.
    EXPECT_EQ(GridWindow::OpenWindows().size(), 2);
    // With the third window gone, the last one is now the second grid, hence the suggested name
    // Grid-2 below.
    fw::Window* next = GridWindow::OpenWindows().last()->window();
    clickInDialog(QStringLiteral("SaveBtn"));
    chooseFile(pathOf(QStringLiteral("grid2.tgrid")));
    EXPECT_TRUE(next->closeWindow());
    EXPECT_TRUE(read(fw::FolderItem::fromNativePath(pathOf(QStringLiteral("grid2.tgrid")))).startsWith("\xEF\xBB\xBF"));
    // Don't Save asked for no file, so the first request already belongs to the second window.
    EXPECT_EQ(fileRequests[0].suggestedName, QStringLiteral("Grid-2.tgrid"));
    EXPECT_EQ(GridWindow::OpenWindows().size(), 1);
}

TEST_F(OtherWindowsInputTest, TheNetWindowAndTheStartWindowTakeClicksAndKeys) {
    auto* net = made<MapWindow>("NewMap");
    ASSERT_NE(net, nullptr);
    // The canvas is looked up by its control name; the cast gives null if the name is missing or
    // belongs to another kind of control.
    auto* canvas = dynamic_cast<fw::Canvas*>(net->findControl(QStringLiteral("itsMapCanvas")));
    ASSERT_NE(canvas, nullptr);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(40, 40));
    // A drag is sent as press, move and release, here 50 to the right and 40 down.
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(40, 40));
    QTest::mouseMove(canvas, QPoint(90, 80));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(90, 80));
    QTest::mouseDClick(canvas, Qt::LeftButton, {}, QPoint(90, 80));
    QTest::keyClicks(canvas, QStringLiteral("node"));
    EXPECT_TRUE(net->closeWindow());   // nothing to lose: no question
    EXPECT_TRUE(shown.isEmpty());

    ManagerWindow* start = App().mManager;
    activate(start);
    QTest::mouseClick(start->content(), Qt::LeftButton, {}, QPoint(30, 30));
    QTest::keyClick(start, Qt::Key_F10);
    // The open menu is the active popup, and keys meant for it must be sent to it rather than to
    // the window.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("&File"));
    // Closes the menu again, since an open popup would go on taking the input of whatever runs
    // next.
    QTest::keyClick(menu, Qt::Key_Escape);
}

TEST_F(OtherWindowsInputTest, TheLogWindowReadsEasilyAndComesToTheFrontForTheUser) {
    // The destination holds for the whole program, so the test sets it back at its end.
    GeneralU::SetLogDestination(GeneralU::LogDestination::Window);
    // Ends any log already open, so that the next call of Log starts with the destination just
    // set.
    GeneralU::CloseLog();
    LogStream& log = GeneralU::Log();
    log.Flushln(QStringLiteral("a line for the user"), true);
    TextWindow* w = log.window().cast<TWindowStream>()->window();
    ASSERT_NE(w, nullptr);
    // The caret is moved into the written line first, so that the size read next is that of the
    // logged text.
    w->txt()->setSelStart(1);
    EXPECT_EQ(w->txt()->selTextSize(), 12);
    auto* other = new TextWindow;
    activate(other);
    // Without this the check after ShowWindow would prove nothing, as the log window could have
    // been in front all along.
    ASSERT_NE(fw::Window::windows().first(), w);
    log.ShowWindow();
    EXPECT_EQ(fw::Window::windows().first(), w);
    // Lines the program writes to its log don't count as the user's changes.
    EXPECT_FALSE(w->txt()->XChanged);
    GeneralU::CloseLog();
    GeneralU::SetLogDestination(GeneralU::LogDestination::Automatic);
}

} // namespace
