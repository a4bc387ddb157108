// The user's work across windows and files: a file another program rewrote
// while its window was open is not overwritten by Save without a question;
// Save As does not make a second window of a file another window shows;
// windows opened one after another never hide one another whole; and each
// window's Edit menu names its own steps, not another window's.
#include <functional>

#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include "InputFixture.h"
#include "SaveChooser.h"
#include "app/ManagerWindow.h"
#include "app/MenuBarNormal.h"
#include "collection/ui/GridsWindow.h"
#include "document/ui/FWindow.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/TextField.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/ui/GridWindow.h"
#include "richtext/ui/FormattedText.h"
#include "script/FSPane.h"
#include "script/FSWindow.h"
#include "support/OutsideWrites.h"
#include "support/Soon.h"
#include "text/ui/EditPane.h"
#include "text/ui/KBase.h"
#include "text/ui/KClick.h"
#include "text/ui/TextWindow.h"
#include "util/FileU.h"
#include "util/ui/cListBox.h"

namespace {

using namespace tv;
using tvtest::TypedInChooser;
using tvtest::typeInSaveChooser;

class WindowsAndTheirFilesInputTest : public tvtest::InputFixture {
protected:
    static QByteArray read(const fw::FolderItem& file) { return file.readAll(); }
    // Another program writes the file: other bytes and another time.
    static void rewriteOutside(const fw::FolderItem& file, const QByteArray& bytes) {
        tvtest::writeOutside(file.nativePath(), bytes);
    }
    // The captions of a window's Edit menu, opened with a click on its title.
    static QStringList editMenu(fw::Window* w) {
        activate(w);
        QMenuBar* bar = w->qtMenuBar();
        QAction* title = nullptr;
        for (QAction* a : bar->actions())
            if (captionOf(a) == QLatin1String("Edit"))
                title = a;
        if (!title)
            return {};
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        QStringList captions;
        for (QAction* a : title->menu()->actions())
            if (!a->isSeparator())
                captions << captionOf(a);
        QTest::keyClick(title->menu(), Qt::Key_Escape);
        QApplication::processEvents();
        return captions;
    }
};

const char kDocument[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><TavroDocument><version c=\"Tavro\"/>"
    "<Paragraphs><FTParagraph><FTStyleRun t=\"Dear\"/></FTParagraph></Paragraphs></TavroDocument>";

// For each kind: its file opened, the file rewritten from outside, a change
// typed in the window, Ctrl+S. The question comes; Cancel leaves the file as
// the other program left it and the window changed; Ctrl+S again and Replace
// writes the window's version, after which a save asks nothing.
TEST_F(WindowsAndTheirFilesInputTest, SaveAsksBeforeWritingOverAFileAnotherProgramChanged) {
    const struct Row {
        const char* name;
        const char* file;
        QByteArray bytes;
        QByteArray outside;
        // The widget that takes the typing in the window that opened.
        std::function<QWidget*(fw::Window*)> typed;
        std::function<bool(fw::Window*)> changed;
    } rows[] = {
        {"a grid", "study.tgrid", tvtest::smallGrid({"Ann", "Ben"})->Encode(QStringLiteral("TavroGrid")).toUtf8(),
         tvtest::smallGrid({"Ann", "Ben", "Cleo"})->Encode(QStringLiteral("TavroGrid")).toUtf8(),
         [](fw::Window*) { return GridWindow::OpenWindows().last()->SName->focusTarget(); },
         [](fw::Window*) { return GridWindow::OpenWindows().last()->XChanged(); }},
        {"a document", "letter.tavrodoc", kDocument, QByteArray(kDocument).replace("Dear", "Dear friends"),
         [](fw::Window* w) -> QWidget* { return dynamic_cast<FWindow*>(w)->ftc(); },
         [](fw::Window* w) { return dynamic_cast<FWindow*>(w)->ftc()->XChanged; }},
        {"a script", "count.tavroscript", "Print 1\n", "Print 1\nPrint 2\n",
         [](fw::Window* w) -> QWidget* { return dynamic_cast<FSWindow*>(w)->ftc(); },
         [](fw::Window* w) { return dynamic_cast<FSWindow*>(w)->ftc()->TextChanged(); }},
        {"a plain text", "notes.txt", "first words", "first words, and more from elsewhere",
         [](fw::Window* w) -> QWidget* { return dynamic_cast<TextWindow*>(w)->txt()->qt()->viewport(); },
         [](fw::Window* w) { return dynamic_cast<TextWindow*>(w)->txt()->XChanged; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fw::FolderItem file = write(QString::fromLatin1(row.file), row.bytes);
        App().OpenFile(file);
        fw::Window* w = fw::Window::windows().value(0);
        ASSERT_NE(w, nullptr);
        rewriteOutside(file, row.outside);
        typeInto(w, row.typed(w), QStringLiteral("Zed"));

        shown.clear();
        clickInDialog(QStringLiteral("CancelBtn"));
        const auto pressSave = [&] {
            activate(w);
            QTest::keyClick(row.typed(w), Qt::Key_S, Qt::ControlModifier);
        };
        pressSave();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].heading, QStringLiteral("Replace \"%1\"?").arg(file.name()));
        EXPECT_TRUE(shown[0].description.startsWith(
            QStringLiteral("\"%1\" was changed by another program since it was opened. Replace it?").arg(file.name())));
        EXPECT_EQ(read(file), row.outside);
        EXPECT_TRUE(row.changed(w));

        clickInDialog(QStringLiteral("SaveBtn"));
        pressSave();
        EXPECT_EQ(shown.size(), 2);
        EXPECT_TRUE(read(file).contains("Zed"));
        EXPECT_FALSE(row.changed(w));

        // What the program wrote itself is no outside change.
        typeInto(w, row.typed(w), QStringLiteral("Quill"));
        pressSave();
        EXPECT_EQ(shown.size(), 2);
        EXPECT_TRUE(read(file).contains("Quill"));
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
        while (!GridWindow::OpenWindows().isEmpty())
            GridWindow::OpenWindows().last()->Close();
        closeAll();
    }
}

// Save As... in the question keeps the other program's file and writes the
// window's version where the user chooses.
TEST_F(WindowsAndTheirFilesInputTest, SaveAsInTheQuestionKeepsTheOtherProgramsFile) {
    const fw::FolderItem file = write(QStringLiteral("notes.txt"), "mine");
    App().OpenFile(file);
    auto* w = dynamic_cast<TextWindow*>(fw::Window::windows().value(0));
    ASSERT_NE(w, nullptr);
    rewriteOutside(file, "theirs, longer");
    typeInto(w, w->txt()->qt()->viewport(), QStringLiteral(" and more"));
    clickInDialog(QStringLiteral("NoSaveBtn"));   // Save As...
    chooseFile(pathOf(QStringLiteral("mine.txt")));
    QTest::keyClick(w->txt()->qt()->viewport(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(read(file), QByteArray("theirs, longer"));
    EXPECT_EQ(read(fw::FolderItem::fromNativePath(pathOf(QStringLiteral("mine.txt")))), QByteArray("mine and more"));
    EXPECT_EQ(w->txt()->itsFile.name(), QStringLiteral("mine.txt"));
    EXPECT_FALSE(w->txt()->XChanged);
}

// A document opened from an RTF file, Save As with the RTF's own name typed:
// ".tavrodoc" is added, and the only question, if any, names that file; the
// chooser asks nothing about the RTF it will not write.
TEST_F(WindowsAndTheirFilesInputTest, SaveAsOfADocumentAsksOnlyAboutTheFileItWrites) {
    const QByteArray letter = "{\\rtf1\\ansi Dear friend\\par}";
    const struct Row {
        const char* name;
        bool documentThere;
        const char* answer;   // the button the question is answered with
        bool written;
    } rows[] = {
        {"no document of that name", false, nullptr, true},
        {"a document of that name, kept", true, "cancelBtn", false},
        {"a document of that name, replaced", true, "okButton", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        closeAll();
        shown.clear();
        const fw::FolderItem rtf = write(QStringLiteral("letter.rtf"), letter);
        const fw::FolderItem document = fw::FolderItem::fromNativePath(pathOf(QStringLiteral("letter.rtf.tavrodoc")));
        if (document.exists())
            document.remove();
        if (row.documentThere)
            write(document.name(), "kept as it was");
        App().OpenFile(rtf);
        auto* w = dynamic_cast<FWindow*>(fw::Window::windows().value(0));
        ASSERT_NE(w, nullptr);
        activate(w);
        if (row.answer)
            clickInDialog(QString::fromLatin1(row.answer));
        TypedInChooser seen;
        typeInSaveChooser(rtf.nativePath(), seen);
        ASSERT_TRUE(fw::MenuBar::choose(*fw::MenuBar::model().find(QStringLiteral("FileSaveAs")), w));
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.itsOwnQuestions, QStringList());
        if (row.documentThere) {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown[0].heading, QStringLiteral("Replace \"letter.rtf.tavrodoc\"?"));
        } else {
            EXPECT_TRUE(shown.isEmpty());
        }
        EXPECT_EQ(read(rtf), letter);
        EXPECT_EQ(read(document).contains("<Paragraphs>"), row.written);
        EXPECT_EQ(w->ftc()->itsFile == document, row.written);
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    }
}

// A document's Save As with a name typed without ".tavrodoc" onto the
// document another window shows: refused on the name that would be written,
// as with the name typed whole. That window's file keeps its text and the
// saving window its own title and no file.
TEST_F(WindowsAndTheirFilesInputTest, SaveAsWithoutTheExtensionOntoADocumentAnotherWindowShowsIsRefused) {
    const fw::FolderItem shownFile = write(QStringLiteral("letter.tavrodoc"), kDocument);
    App().OpenFile(shownFile);
    fw::Window* a = fw::Window::windows().value(0);
    const fw::FolderItem draft = write(QStringLiteral("draft.rtf"), "{\\rtf1\\ansi Draft\\par}");
    App().OpenFile(draft);
    auto* b = dynamic_cast<FWindow*>(fw::Window::windows().value(0));
    ASSERT_TRUE(a && b && a != b);
    for (const char* typed : {"letter", "letter.tavrodoc"}) {
        SCOPED_TRACE(typed);
        shown.clear();
        activate(b);
        clickInDialog(QStringLiteral("okBtn"));
        TypedInChooser seen;
        typeInSaveChooser(pathOf(QString::fromLatin1(typed)), seen);
        ASSERT_TRUE(fw::MenuBar::choose(*fw::MenuBar::model().find(QStringLiteral("FileSaveAs")), b));
        ASSERT_TRUE(seen.shown);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].kind, QStringLiteral("Alert"));
        EXPECT_EQ(shown[0].heading, QStringLiteral("\"letter.tavrodoc\" is open in another window"));
        EXPECT_EQ(read(shownFile), QByteArray(kDocument));
        EXPECT_EQ(b->title(), QStringLiteral("draft"));
        EXPECT_TRUE(b->ftc()->itsFile.isNull());
        EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("letter"))));
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    }
}

// Window B's Save As onto the file window A shows is refused in words: the
// file keeps A's content and B keeps its own title and file.
TEST_F(WindowsAndTheirFilesInputTest, SaveAsOntoAFileAnotherWindowShowsIsRefused) {
    const fw::FolderItem shownFile = write(QStringLiteral("a.txt"), "A's text");
    App().OpenFile(shownFile);
    fw::Window* a = fw::Window::windows().value(0);
    const fw::FolderItem bFile = write(QStringLiteral("b.txt"), "B's text");
    App().OpenFile(bFile);
    auto* b = dynamic_cast<TextWindow*>(fw::Window::windows().value(0));
    ASSERT_TRUE(a && b && a != b);
    typeInto(b, b->txt()->qt()->viewport(), QStringLiteral(" changed"));

    clickInDialog(QStringLiteral("okBtn"));
    chooseFile(shownFile.nativePath());
    b->txt()->DoSaveAs();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].heading, QStringLiteral("\"a.txt\" is open in another window"));
    EXPECT_TRUE(shown[0].description.contains(QStringLiteral("\"a\"")));
    EXPECT_EQ(read(shownFile), QByteArray("A's text"));
    EXPECT_EQ(b->title(), QStringLiteral("b"));
    EXPECT_EQ(b->txt()->itsFile, bFile);
    EXPECT_TRUE(b->txt()->XChanged);

    // A Save As onto the window's own file is no other window's.
    chooseFile(bFile.nativePath());
    b->txt()->DoSaveAs();
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(read(bFile), QByteArray("B's text changed"));
}

// A window that goes while its Save As chooser is open saves nothing and
// leaves nothing of it touched: the chooser's answer comes to no window.
TEST_F(WindowsAndTheirFilesInputTest, AWindowThatGoesWhileItsSaveAsChooserIsOpenSavesNothing) {
    const struct Row {
        const char* name;
        const char* file;
        QByteArray bytes;
        std::function<QWidget*(fw::Window*)> typed;
    } rows[] = {
        {"a document", "letter.tavrodoc", kDocument,
         [](fw::Window* w) -> QWidget* { return dynamic_cast<FWindow*>(w)->ftc(); }},
        {"a script", "count.tavroscript", "Print 1\n",
         [](fw::Window* w) -> QWidget* { return dynamic_cast<FSWindow*>(w)->ftc(); }},
        {"a plain text", "notes.txt", "first words",
         [](fw::Window* w) -> QWidget* { return dynamic_cast<TextWindow*>(w)->txt()->qt()->viewport(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fw::FolderItem file = write(QString::fromLatin1(row.file), row.bytes);
        App().OpenFile(file);
        fw::Window* w = fw::Window::windows().value(0);
        ASSERT_NE(w, nullptr);
        typeInto(w, row.typed(w), QStringLiteral("Zed"));
        const QPointer<fw::Window> window(w);
        const QString target = pathOf(QStringLiteral("elsewhere ") + QString::fromLatin1(row.file));
        fw::TestHooks::answerFileDialog([&window, &target](const fw::FileDialogRequest&) {
            delete window.data();
            return target;
        });
        fw::MenuItem* saveAs = fw::MenuBar::model().find(QStringLiteral("FileSaveAs"));
        ASSERT_NE(saveAs, nullptr);
        activate(w);
        // Whether the window's handler says it took the item is no matter
        // here (the text window's lets it go on); the chooser's answer is.
        fw::MenuBar::choose(*saveAs, w);
        QApplication::processEvents();
        EXPECT_TRUE(window.isNull());
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
        EXPECT_FALSE(QFile::exists(target));
        EXPECT_EQ(read(file), row.bytes);
        closeAll();
    }
}

// Empty files of the program's kinds each open as a text window titled
// "empty", one after another, each saying first that it is empty: none of
// them lies exactly over another.
TEST_F(WindowsAndTheirFilesInputTest, WindowsOpenedOneAfterAnotherDoNotHideEachOther) {
    App().mManager = new ManagerWindow;
    activate(App().mManager);
    QList<fw::Window*> opened;
    for (const char* name : {"empty.tgrid", "empty.tnet", "empty.tgrids"}) {
        clickInDialog(QStringLiteral("okBtn"));
        App().OpenFile(write(QString::fromLatin1(name), ""));
        // The alert gave the focus back to the start window.
        activate(App().mManager);
        opened << fw::Window::windows().value(1);
    }
    ASSERT_EQ(shown.size(), 3);
    for (fw::Window* w : opened)
        ASSERT_EQ(w->title(), QStringLiteral("empty"));
    for (fw::Window* w : opened)
        for (fw::Window* other : opened) {
            if (w != other) {
                EXPECT_FALSE(w->frameGeometry().contains(other->frameGeometry()))
                    << w->frameGeometry().x() << "," << w->frameGeometry().y() << " over "
                    << other->frameGeometry().x() << "," << other->frameGeometry().y();
            }
        }
}

// Two new grids by Ctrl+N: the second stands a step off the first, which
// stood where it would go, and each title bar reads as the window's entry in
// the Windows menu ("Untitled", "Untitled (2)"), the title the program reads
// staying "Untitled"; once the first closes, the second reads "Untitled".
TEST_F(WindowsAndTheirFilesInputTest, ASecondNewGridStandsOffTheFirstAndItsTitleBarReadsAsTheWindowsMenu) {
    App().mManager = new ManagerWindow;
    activate(App().mManager);
    const auto newGrid = [](fw::Window* from) {
        const qsizetype before = GridWindow::OpenWindows().size();
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused && focused->window() == from ? focused : from, Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(GridWindow::OpenWindows().size(), before + 1);
        fw::Window* w = GridWindow::OpenWindows().isEmpty() ? nullptr : GridWindow::OpenWindows().last()->window();
        if (w)
            activate(w);
        return w;
    };
    fw::Window* first = newGrid(App().mManager);
    ASSERT_NE(first, nullptr);
    fw::Window* second = newGrid(first);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_NE(second->geometry().topLeft(), first->geometry().topLeft());
    EXPECT_FALSE(second->frameGeometry().contains(first->frameGeometry()));

    // The title bar's words, as the platform shows them, and the menu's entry.
    const auto titleBar = [](fw::Window* w) { return w->windowHandle() ? w->windowHandle()->title() : QString(); };
    const auto entryOf = [](fw::Window* w) {
        App().SetupWindowsMenu();
        const int at = int(fw::Window::windows().indexOf(w));
        fw::MenuItem* entry = WindowsMenu().item(at + 2);
        return entry ? fw::MenuBar::withoutMnemonic(entry->text()) : QString();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return titleBar(second) == QStringLiteral("Untitled (2)"); })) << titleBar(second).toStdString();
    EXPECT_EQ(titleBar(second), entryOf(second));
    EXPECT_EQ(titleBar(first), QStringLiteral("Untitled"));
    EXPECT_EQ(titleBar(first), entryOf(first));
    EXPECT_EQ(second->title(), QStringLiteral("Untitled"));

    activate(first);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : first, Qt::Key_W, Qt::ControlModifier);
    ASSERT_EQ(GridWindow::OpenWindows().size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return titleBar(second) == QStringLiteral("Untitled"); })) << titleBar(second).toStdString();
    EXPECT_EQ(titleBar(second), entryOf(second));
}

// Two files of one name from two folders: each title bar carries the folder
// its Windows menu entry adds, and reads as that entry; once one closes, the
// other's title bar is the file's name alone.
TEST_F(WindowsAndTheirFilesInputTest, TwoFilesOfOneNameCarryTheirFoldersInTheTitleBarAsInTheWindowsMenu) {
    const QByteArray bytes = tvtest::smallGrid({"Ann", "Ben"})->Encode(QStringLiteral("TavroGrid")).toUtf8();
    App().OpenFile(write(QStringLiteral("spring/study.tgrid"), bytes));
    App().OpenFile(write(QStringLiteral("autumn/study.tgrid"), bytes));
    ASSERT_EQ(GridWindow::OpenWindows().size(), 2);
    fw::Window* a = GridWindow::OpenWindows().first()->window();
    fw::Window* b = GridWindow::OpenWindows().last()->window();
    const auto titleBar = [](fw::Window* w) { return w->windowHandle() ? w->windowHandle()->title() : QString(); };
    const auto entryOf = [](fw::Window* w) {
        App().SetupWindowsMenu();
        fw::MenuItem* entry = WindowsMenu().item(int(fw::Window::windows().indexOf(w)) + 2);
        return entry ? fw::MenuBar::withoutMnemonic(entry->text()) : QString();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return titleBar(a).contains(QStringLiteral("spring")); }))
        << titleBar(a).toStdString();
    EXPECT_TRUE(titleBar(b).contains(QStringLiteral("autumn"))) << titleBar(b).toStdString();
    EXPECT_TRUE(titleBar(a).startsWith(QStringLiteral("study")));
    EXPECT_EQ(titleBar(a), entryOf(a));
    EXPECT_EQ(titleBar(b), entryOf(b));
    EXPECT_EQ(a->title(), QStringLiteral("study"));
    EXPECT_TRUE(b->closeWindow());
    EXPECT_TRUE(QTest::qWaitFor([&] { return titleBar(a) == QStringLiteral("study"); })) << titleBar(a).toStdString();
}

// A grid window with a step to redo leaves its name in the Edit menu's
// model; the start window's own Edit menu reads plain Undo and Redo.
TEST_F(WindowsAndTheirFilesInputTest, EachWindowsEditMenuNamesItsOwnSteps) {
    App().mManager = new ManagerWindow;
    const fw::FolderItem file = write(QStringLiteral("study.tgrid"),
                                      tvtest::smallGrid({"Ann", "Ben"})->Encode(QStringLiteral("TavroGrid")).toUtf8());
    App().OpenFile(file);
    const fw::Ref<GridWindow> gw = GridWindow::OpenWindows().last();
    typeInto(gw->window(), gw->SName->focusTarget(), QStringLiteral("Zed"));
    // Taken as a step when the field is left.
    QTest::keyClick(gw->SName->focusTarget(), Qt::Key_Tab);
    ASSERT_FALSE(gw->UndoData.isEmpty());
    QTest::keyClick(gw->window(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_FALSE(gw->RedoData.isEmpty());
    const QStringList grid = editMenu(gw->window());
    const QString redo = QStringLiteral("Redo ") + gw->RedoData.last()->name;
    EXPECT_TRUE(grid.contains(redo)) << grid.join(QLatin1Char('|')).toStdString();

    const QStringList manager = editMenu(App().mManager);
    EXPECT_TRUE(manager.contains(QStringLiteral("Undo"))) << manager.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(manager.contains(QStringLiteral("Redo")));
    EXPECT_FALSE(manager.contains(redo));
    // Back in the grid window, its own step shows again.
    EXPECT_TRUE(editMenu(gw->window()).contains(redo));
}

// Classes › Classify, the report closed, Classify again, then the new report
// closed with Ctrl+W or File › Close: each time the report closes and the
// grid window stays, and each report made again holds only its own
// classification, not the closed one's text before it.
TEST_F(WindowsAndTheirFilesInputTest, AClassesReportMadeAgainIsWhatCloseCloses) {
    const fw::FolderItem file = write(QStringLiteral("study.tgrid"),
                                      tvtest::smallGrid({"Ann", "Ben"})->Encode(QStringLiteral("TavroGrid")).toUtf8());
    App().OpenFile(file);
    const fw::Ref<GridWindow> gw = GridWindow::OpenWindows().last();
    fw::Window* grid = gw->window();
    activate(grid);
    QTest::mouseClick(gw->Pane[3], Qt::LeftButton, {}, gw->Pane[3]->rect().center());
    const auto classify = [&]() -> FWindow* {
        activate(grid);
        QTest::mouseClick(gw->ClassClassify, Qt::LeftButton, {},
                          QPoint(gw->ClassClassify->width() / 2, gw->ClassClassify->height() / 2));
        QApplication::processEvents();
        const QList<FWindow*> reports = windowsOf<FWindow>();
        return reports.size() == 1 ? reports[0] : nullptr;
    };
    QString first;
    for (const char* close : {"Ctrl+W", "Ctrl+W", "File › Close", "Ctrl+W"}) {
        SCOPED_TRACE(close);
        FWindow* report = classify();
        ASSERT_NE(report, nullptr);
        const QString text = report->ftc()->itsText();
        ASSERT_TRUE(text.contains(QStringLiteral("Classification by")));
        if (first.isEmpty())
            first = text;
        EXPECT_EQ(text, first);
        activate(report);
        if (QLatin1String(close) == QLatin1String("Ctrl+W"))
            QTest::keyClick(report->ftc(), Qt::Key_W, Qt::ControlModifier);
        else
            clickMenuEntry(report, QStringLiteral("File"), QStringLiteral("Close"));
        QApplication::processEvents();
        EXPECT_TRUE(windowsOf<FWindow>().isEmpty());
        ASSERT_TRUE(fw::Window::windows().contains(grid));
        EXPECT_EQ(GridWindow::OpenWindows().size(), 1);
    }
}

// A window the user minimized comes back into view when its file is opened
// again (File › Open, or a second start handing the file over) or it is
// chosen in the Windows menu of another window.
TEST_F(WindowsAndTheirFilesInputTest, AMinimizedWindowIsShownAgainWhenItIsAskedFor) {
    const fw::FolderItem notes = write(QStringLiteral("notes.txt"), "mine");
    App().OpenFile(notes);
    fw::Window* w = fw::Window::windows().value(0);
    App().OpenFile(write(QStringLiteral("other.txt"), "other"));
    fw::Window* other = fw::Window::windows().value(0);
    ASSERT_TRUE(w && other && w != other);
    const struct Row {
        const char* name;
        std::function<void()> askFor;
    } rows[] = {
        {"File › Open", [&] {
             chooseFile(notes.nativePath());
             clickMenuEntry(other, QStringLiteral("File"), QStringLiteral("Open..."));
         }},
        {"a second start", [&] { App().OpenHandedOver({notes.nativePath()}); }},
        {"the Windows menu", [&] { clickMenuEntry(other, QStringLiteral("Windows"), QStringLiteral("notes")); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        activate(w);
        w->showMinimized();
        ASSERT_SOON(w->isMinimized());
        activate(other);
        row.askFor();
        EXPECT_SOON(!w->isMinimized());
        EXPECT_TRUE(w->isVisible());
        EXPECT_SOON(w->isActiveWindow());
        EXPECT_EQ(fw::Window::windows().size(), 2);
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    }
}

// Two notes.txt from two folders and two new texts, one of them typed into:
// the Windows menu tells each window apart (the folder, the changed mark and
// a number for the second Untitled), and Open Recent each file by its folder.
TEST_F(WindowsAndTheirFilesInputTest, WindowsAndRecentFilesThatReadAlikeAreToldApart) {
    const fw::FolderItem first = write(QStringLiteral("a/notes.txt"), "first");
    const fw::FolderItem second = write(QStringLiteral("b/notes.txt"), "second");
    App().OpenFile(first);
    App().OpenFile(second);
    ASSERT_TRUE(fw::MenuBar::choose(*fw::MenuBar::model().find(QStringLiteral("NewText")), nullptr));
    ASSERT_TRUE(fw::MenuBar::choose(*fw::MenuBar::model().find(QStringLiteral("NewText")), nullptr));
    auto* typed = dynamic_cast<TextWindow*>(fw::Window::windows().value(0));
    ASSERT_NE(typed, nullptr);
    typeInto(typed, typed->txt()->qt()->viewport(), QStringLiteral("draft"));
    ASSERT_SOON(typed->isWindowModified());
    const QString dash = QStringLiteral(" \u2014 ");
    // The entries of the Windows menu, or of File › Open Recent, of the
    // window in front, opened with a click on the menu's title.
    const auto menuOf = [](const QString& title) {
        fw::Window* w = fw::Window::windows().value(0);
        activate(w);
        QMenuBar* bar = w->qtMenuBar();
        QStringList captions;
        for (QAction* a : bar->actions()) {
            if (captionOf(a) != title)
                continue;
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(a).center());
            QMenu* menu = a->menu();
            for (QAction* entry : a->menu()->actions())
                if (title == QLatin1String("File") && captionOf(entry) == QLatin1String("Open Recent"))
                    menu = entry->menu();
            for (QAction* entry : menu->actions())
                if (!entry->isSeparator())
                    captions << captionOf(entry);
            QTest::keyClick(a->menu(), Qt::Key_Escape);
        }
        return captions;
    };
    EXPECT_EQ(menuOf(QStringLiteral("Windows")),
              QStringList({QStringLiteral("Close Windows"), QStringLiteral("Untitled* (2)"), QStringLiteral("Untitled"),
                           QStringLiteral("notes") + dash + TavroApp::FolderAsShown(second),
                           QStringLiteral("notes") + dash + TavroApp::FolderAsShown(first)}));
    EXPECT_NE(TavroApp::FolderAsShown(first), TavroApp::FolderAsShown(second));
    EXPECT_EQ(menuOf(QStringLiteral("File")),
              QStringList({QStringLiteral("notes.txt") + dash + TavroApp::FolderAsShown(second),
                           QStringLiteral("notes.txt") + dash + TavroApp::FolderAsShown(first)}));
    // A folder in the home folder is named from "~".
    EXPECT_EQ(TavroApp::FolderAsShown(fw::FolderItem::fromNativePath(QDir::homePath() + QStringLiteral("/a/notes.txt"))),
              QStringLiteral("~/a"));
    // Alone, a window and a file read as they stand.
    typed->txt()->XChanged = false;
    closeAll();
    App().RecentRemove(first);
    App().RecentMenuSetup(false);
    App().OpenFile(second);
    EXPECT_EQ(menuOf(QStringLiteral("Windows")), QStringList({QStringLiteral("Close Windows"), QStringLiteral("notes")}));
    EXPECT_EQ(menuOf(QStringLiteral("File")), QStringList({QStringLiteral("notes.txt")}));
}

// A collection none of whose grids is found opens as it was: each stays as a
// missing row with its identifier, so nothing is to be saved, Close asks
// nothing and the program's end keeps nothing of it. Before, it opened
// marked changed.
TEST_F(WindowsAndTheirFilesInputTest, ACollectionWhoseGridsAreAllMissingClosesWithoutAQuestion) {
    QString body = QStringLiteral("\tS\t0\tGone\t2\t1.0\t\nD\t0\nG\t3\n");
    for (int i = 0; i < 3; ++i)
        body += root.urlPath() + QStringLiteral("/gone/Missing%1.tgrid gone 1 0 0\n").arg(i);
    const fw::FolderItem file = write(QStringLiteral("Gone.tgrids"), body.toUtf8());
    // The user cancels the first chooser, then skips the rest, then reads
    // that the grids were not found; a question at Close would be cancelled.
    chooseFile(QString());
    clickInDialog(QStringLiteral("cancelBtn"));
    clickInDialog(QStringLiteral("okBtn"));
    clickInDialog(QStringLiteral("CancelBtn"));
    fw::Window* w = openInFront(file);
    auto* grids = dynamic_cast<GridsWindow*>(w);
    ASSERT_NE(grids, nullptr);
    ASSERT_EQ(grids->LFiles->rowCount(), 3);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].heading, QStringLiteral("Another grid is missing: Missing1"));
    EXPECT_EQ(shown[1].heading, QStringLiteral("Grids not found"));
    EXPECT_FALSE(w->hasUnsavedChanges());
    const QPointer<fw::Window> window(w);
    QTest::keyClick(grids->LFiles->view(), Qt::Key_W, Qt::ControlModifier);   // File › Close
    ASSERT_SOON(window.isNull());
    EXPECT_EQ(shown.size(), 2);   // Close asked nothing
    EXPECT_EQ(file.readAll(), body.toUtf8());
}

} // namespace
