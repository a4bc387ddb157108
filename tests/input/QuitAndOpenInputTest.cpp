// Quitting with windows of every kind open and changed, and files that do not
// open as what they seem: each tells the user in words and loses nothing.
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>

#include "InputFixture.h"
#include "app/ManagerWindow.h"
#include "collection/ui/GridsWindow.h"
#include "document/ui/FWindow.h"
#include "framework/gui/FileChooser.h"
#include "framework/gui/Application.h"
#include "framework/gui/ListBox.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"
#include "net/Map.h"
#include "net/ui/MapWindow.h"
#include "script/FSWindow.h"
#include "text/LogStream.h"
#include "util/SharedDialogs.h"
#include "text/ui/TWindowStream.h"
#include "text/ui/TextWindow.h"
#include "util/FileU.h"

namespace {

using namespace tv;

class QuitAndOpenInputTest : public tvtest::InputFixture {
protected:
    static fw::Window* newWindow(const char* item) {
        fw::MenuBar::choose(*fw::MenuBar::model().find(QString::fromLatin1(item)), nullptr);
        return fw::Window::windows().value(0);
    }
    static void type(fw::Window* w, QPlainTextEdit* edit, const QString& text) {
        activate(w);
        QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClicks(edit, text);
    }
    // The formatted-text pane draws itself: the click goes to the pane.
    static void type(fw::Window* w, FormattedText* pane, const QString& text) {
        activate(w);
        QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClicks(pane, text);
    }
    static int visibleWindows() {
        int n = 0;
        for (fw::Window* w : fw::Window::windows())
            n += w->isVisible();
        return n;
    }
};

TEST_F(QuitAndOpenInputTest, QuitAsksOncePerChangedWindowAndCancelKeepsEverything) {
    App().mManager = new ManagerWindow;
    auto* text = dynamic_cast<TextWindow*>(newWindow("NewText"));
    auto* doc = dynamic_cast<FWindow*>(newWindow("NewDocument"));
    auto* script = dynamic_cast<FSWindow*>(newWindow("NewScript"));
    ASSERT_TRUE(text && doc && script);
    type(text, text->txt()->qt(), QStringLiteral("plain"));
    type(doc, doc->ftc(), QStringLiteral("formatted"));
    type(script, script->ftc(), QStringLiteral("Print 1"));
    newWindow("NewMap");
    QDir().mkpath(pathOf(QStringLiteral("empty")));
    App().OpenFile(fw::FolderItem::fromNativePath(pathOf(QStringLiteral("empty"))));   // a changed collection
    App().OpenFile(write(QStringLiteral("table.txt"), "Name\tT\rRange\t1\t7\rGrid\tA\tB\t\rwarm\t2\t5\tcold\r"));
    ASSERT_EQ(GridWindow::OpenWindows().size(), 1);   // a grid from a table: changed
    const int open = visibleWindows();
    ASSERT_EQ(open, 7);

    // Cancel at the first question: nothing closes.
    clickInDialog(QStringLiteral("CancelBtn"));
    EXPECT_FALSE(fw::Application::quit());
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(visibleWindows(), open);
    EXPECT_TRUE(text->txt()->XChanged && doc->ftc()->XChanged && script->ftc()->TextChanged());

    // Don't Save everywhere: one question per changed window, then all close.
    shown.clear();
    for (int i = 0; i < 5; ++i)
        clickInDialog(QStringLiteral("NoSaveBtn"));
    EXPECT_TRUE(fw::Application::quit());
    EXPECT_EQ(shown.size(), 5);
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fw::Window::windows().isEmpty());
    EXPECT_TRUE(GridWindow::OpenWindows().isEmpty());
}

TEST_F(QuitAndOpenInputTest, ADamagedGridSaysWhyAndOpensAsText) {
    GeneralU::SetLogDestination(GeneralU::LogDestination::Window);
    clickInDialog(QStringLiteral("okBtn"));
    // A native grid whose head promises five elements and holds none.
    App().OpenFile(write(QStringLiteral("broken.tgrid"), "\tGrid\t9#\t0\t5\r"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].heading, QStringLiteral("\"broken.tgrid\" could not be read as a grid"));
    EXPECT_EQ(shown[0].description,
              QStringLiteral("It does not hold a whole grid in the Tavro grid layout. It opens as plain text."));
    auto* text = dynamic_cast<TextWindow*>(fw::Window::windows().value(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->title(), QStringLiteral("broken"));
    // The log, which tells the reader's account too, is not left behind everything.
    ASSERT_TRUE(GeneralU::Log().openWindow());
    EXPECT_EQ(fw::Window::windows().value(1), GeneralU::Log().window().cast<TWindowStream>()->window());
    GeneralU::CloseLog();
    GeneralU::SetLogDestination(GeneralU::LogDestination::Automatic);
}

TEST_F(QuitAndOpenInputTest, MissingBinaryAndAlreadyOpenFiles) {
    // Named on the command line but not there.
    clickInDialog(QStringLiteral("okBtn"));
    App().Event_OpenDocument(fw::FolderItem::fromNativePath(pathOf(QStringLiteral("nowhere.tgrid"))));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].heading, QStringLiteral("The file \"nowhere.tgrid\" cannot be found"));
    EXPECT_TRUE(fw::Window::windows().isEmpty());

    // A picture is refused, not shown as a page of garbage.
    clickInDialog(QStringLiteral("okBtn"));
    App().OpenFile(write(QStringLiteral("photo.png"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].heading, QStringLiteral("\"photo.png\" cannot be opened"));
    EXPECT_TRUE(fw::Window::windows().isEmpty());

    // The same file again: its window comes to the front, no second copy.
    const fw::FolderItem notes = write(QStringLiteral("notes.txt"), "first");
    App().OpenFile(notes);
    fw::Window* first = fw::Window::windows().value(0);
    App().OpenFile(write(QStringLiteral("other.txt"), "second"));
    ASSERT_NE(fw::Window::windows().value(0), first);
    App().OpenFile(notes);
    EXPECT_EQ(fw::Window::windows().size(), 2);
    EXPECT_EQ(fw::Window::windows().value(0), first);
    EXPECT_EQ(shown.size(), 2);
}

TEST_F(QuitAndOpenInputTest, AFileOpenedAgainComesForwardWhateverItsKind) {
    auto net = Map::New();
    net->AddDefaults();
    const fw::FolderItem netFile = root.child(QStringLiteral("plan.tnet"));
    ASSERT_TRUE(net->SaveTo(netFile, false));
    const struct {
        const char* name;
        fw::FolderItem file;
    } rows[] = {
        {"plain text", write(QStringLiteral("notes.txt"), "first")},
        {"net", netFile},
        {"document", write(QStringLiteral("letter.tavrodoc"),
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?><TavroDocument><version c=\"Tavro\"/>"
                           "<Paragraphs><FTParagraph><FTStyleRun t=\"Dear\"/></FTParagraph></Paragraphs>"
                           "</TavroDocument>")},
        {"script", write(QStringLiteral("run.tavroscript"), "Print 1")},
        {"grid", write(QStringLiteral("trial.tgrid"), Grid::New()->Encode(QString()).toUtf8())},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        App().OpenFile(row.file);
        ASSERT_EQ(fw::Window::windows().size(), 1);
        fw::Window* first = fw::Window::windows().value(0);
        App().OpenFile(write(QStringLiteral("other.txt"), "second"));
        ASSERT_NE(fw::Window::windows().value(0), first);
        App().OpenFile(row.file);
        EXPECT_EQ(fw::Window::windows().size(), 2);
        EXPECT_EQ(fw::Window::windows().value(0), first);
        while (!GridWindow::OpenWindows().isEmpty())
            GridWindow::OpenWindows().last()->Close();
        closeAll();
    }
    EXPECT_TRUE(shown.isEmpty());
}

// A file dropped on the start window is opened as a chosen one is: a picture
// is refused, and a file shown already comes forward.
TEST_F(QuitAndOpenInputTest, DroppedFilesAreCheckedAsChosenOnes) {
    auto* manager = new ManagerWindow;
    // What a file manager sends: a drag entering, then the drop, carrying the
    // file's address and its path as text.
    const auto drop = [manager](const fw::FolderItem& file) {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(file.nativePath())});
        mime.setText(file.nativePath());
        const QPoint at = manager->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(manager, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent event(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(manager, &event);
    };
    clickInDialog(QStringLiteral("okBtn"));
    drop(write(QStringLiteral("photo.png"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].heading, QStringLiteral("\"photo.png\" cannot be opened"));
    EXPECT_EQ(fw::Window::windows(), QList<fw::Window*>{manager});

    const fw::FolderItem notes = write(QStringLiteral("notes.txt"), "first");
    App().OpenFile(notes);
    fw::Window* first = fw::Window::windows().value(0);
    ASSERT_NE(first, manager);
    manager->showWindow();
    drop(notes);
    EXPECT_EQ(fw::Window::windows().size(), 2);
    EXPECT_EQ(fw::Window::windows().value(0), first);
    EXPECT_EQ(shown.size(), 1);
}

// In File › Open, a folder's path typed and Return goes into the folder, as
// in every file dialog; it opens nothing (a folder of grids becomes a
// collection through the collection's own command).
TEST_F(QuitAndOpenInputTest, FileOpenGoesIntoATypedFolderAndOpensNothing) {
    App().InstallDialogFolders();
    const QString study = pathOf(QStringLiteral("Study"));
    QDir().mkpath(study + QStringLiteral("/inner"));
    write(QStringLiteral("Study/a.tgrid"), "\tG\t1\n");
    const int before = int(fw::Window::windows().size());
    struct {
        bool found = false;
        QString startedIn;
        bool stillOpen = false;
        QString nowIn;
        QString typed;
    } seen;
    fw::TestHooks::letFileDialogOpen();
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<fw::FileChooser*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen.found = true;
        seen.startedIn = dialog->directory();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name) {
            // The path as typed in one go (keys one by one open the
            // completion list at every folder), then a real Return.
            name->setFocus();
            name->setText(study);
            seen.typed = name->text();
            QTest::keyClick(name, Qt::Key_Return);
            QApplication::processEvents();
        }
        seen.stillOpen = dialog->isVisible();
        seen.nowIn = dialog->directory();
        dialog->reject();
    });
    ASSERT_TRUE(fw::MenuBar::choose(*fw::MenuBar::model().find(QStringLiteral("FileOpen")), nullptr));
    ASSERT_TRUE(seen.found);
    // With no document in front and nothing chosen yet: the documents folder.
    EXPECT_EQ(seen.startedIn, QDir(App().FDoc.nativePath()).absolutePath());
    EXPECT_EQ(seen.typed, study);
    EXPECT_TRUE(seen.stillOpen);
    EXPECT_EQ(seen.nowIn, QDir(study).absolutePath());
    EXPECT_EQ(int(fw::Window::windows().size()), before);
    for (fw::Window* w : fw::Window::windows())
        EXPECT_EQ(dynamic_cast<GridsWindow*>(w), nullptr);
}

// Where a file dialog starts: the front document's folder, else the folder
// of the last choice, else the documents folder; TavroGrids › Open shows
// collection files first; a picture export offers its own kind.
TEST_F(QuitAndOpenInputTest, FileDialogsStartInTheDocumentsFolderThenTheLastThenTheDocumentsOwn) {
    App().InstallDialogFolders();
    const QString documents = App().FDoc.nativePath();
    QDir().mkpath(pathOf(QStringLiteral("elsewhere")));
    QDir().mkpath(pathOf(QStringLiteral("notes")));
    const fw::FolderItem chosenFile = write(QStringLiteral("elsewhere/first.txt"), "one");
    const fw::FolderItem noteFile = write(QStringLiteral("notes/note.txt"), "two");
    const auto open = [&](const QString& answer) {
        chooseFile(answer);
        ASSERT_TRUE(fw::MenuBar::choose(*fw::MenuBar::model().find(QStringLiteral("FileOpen")), nullptr));
    };
    // Nothing chosen yet, no document in front.
    open(chosenFile.nativePath());
    // The last folder chosen, with the start window in front.
    App().mManager = new ManagerWindow;
    activate(App().mManager);
    open(QString());
    // The folder of the document in front.
    App().OpenFile(noteFile);
    activate(fw::Window::windows().value(0));
    open(QString());
    ASSERT_EQ(fileRequests.size(), 3);
    EXPECT_EQ(QDir(fileRequests[0].folder), QDir(documents));
    EXPECT_EQ(QDir(fileRequests[1].folder), QDir(pathOf(QStringLiteral("elsewhere"))));
    EXPECT_EQ(QDir(fileRequests[2].folder), QDir(pathOf(QStringLiteral("notes"))));

    // TavroGrids › Open: collection files first, any file still.
    fileRequests.clear();
    chooseFile(QString());
    App().mManager->DoGrids(1);
    ASSERT_EQ(fileRequests.size(), 1);
    EXPECT_EQ(fileRequests[0].filters, QStringList({"Tavro Grids (*.tgrids)", "All Files (*)"}));

    // A picture export offers the kind it writes.
    fileRequests.clear();
    chooseFile(QString());
    EXPECT_EQ(ChooseSaveFile(QStringLiteral("Tavro png Image"), QStringLiteral("Net.png")), QString());
    ASSERT_EQ(fileRequests.size(), 1);
    EXPECT_EQ(fileRequests[0].filters, QStringList({"Tavro png Image (*.png)"}));
}

TEST_F(QuitAndOpenInputTest, QuestionsCarryNoMinimiseOrMaximiseBox) {
    for (const char* button : {"okBtn", "okButton", "SaveBtn"}) {
        SCOPED_TRACE(button);
        fw::TestHooks::answerModal([button](fw::Window& w) {
            EXPECT_FALSE(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
            QTest::mouseClick(dynamic_cast<fw::PushButton*>(w.findControl(QString::fromLatin1(button)))->qt(),
                              Qt::LeftButton);
        });
    }
    GeneralU::ShowAlert(QStringLiteral("Alert"), QString(), nullptr);
    GeneralU::ShowConfirm(QStringLiteral("Confirm"), QString(), nullptr);
    FileU::ShowSave(QStringLiteral("text"), QStringLiteral("Untitled"), nullptr);
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
}

} // namespace
