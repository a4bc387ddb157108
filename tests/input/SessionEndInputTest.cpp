// The program's end without questions as the user meets it: the unsaved work
// of the windows typed into is kept as each kind's Save writes it, under a
// name the file system takes however long the window's title, and the next
// start tells the user once what was kept, where and where it came from.
#include <functional>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTreeView>
#include <QUrl>

#include "KindFiles.h"
#include "WindowKeys.h"
#include "analysis/GridVector.h"
#include "analysis/content/GridContent.h"
#include "app/KeptWorkNotice.h"
#include "collection/GridsFile.h"
#include "collection/ui/GridsWindow.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "framework/core/Digest.h"
#include "framework/gui/Application.h"
#include "framework/gui/Label.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextField.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Element.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/cMetavalue.h"
#include "net/Map.h"
#include "net/Node.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "script/FSPane.h"
#include "script/FSWindow.h"
#include "support/FileSizeLimit.h"
#include "support/FocusKeys.h"
#include "support/ResidentMemory.h"
#include "support/Soon.h"
#include "text/ui/EditPane.h"
#include "text/ui/KBase.h"
#include "text/ui/KClick.h"
#include "text/ui/TextWindow.h"
#include "util/ui/cListBox.h"
#include "util/FileU.h"
#include "util/KeptWork.h"
#include "util/StringU.h"

namespace {

using namespace tv;

class SessionEndInputTest : public tvtest::KindFilesFixture {
protected:
    void TearDown() override {
        FileU::gDesktopOpener = nullptr;
        KindFilesFixture::TearDown();
    }

    static QWidget* keysOf(fw::Window* w) { return tvtest::keysOf(w); }
    // Types a word at the end of the window's text, as the user types: a text
    // window is clicked in its edit's viewport.
    static void typeAtEnd(fw::Window* w, const QString& word) {
        typeInto(w, tvtest::clickedOf(w), keysOf(w), word);
    }
    // What each text window holds, its line ends as "\n".
    static QStringList openTexts() {
        QStringList texts;
        for (fw::Window* w : fw::Window::windows())
            if (auto* t = dynamic_cast<TextWindow*>(w))
                texts << StringU::ReplaceLineEnds(t->txt()->text(), QStringLiteral("\n"));
        return texts;
    }
    static KeptWorkNotice* notice() {
        for (fw::Window* w : fw::Window::windows())
            if (auto* n = dynamic_cast<KeptWorkNotice*>(w); n && n->isVisible())
                return n;
        return nullptr;
    }
    fw::FolderItem keptFolder() const { return App().KeptWorkFolder(); }
    QList<KeptWork> keptList() const {
        return KeptWork::FromListText(QString::fromUtf8(read(keptFolder().child(KeptWork::ListFileName()))));
    }
    // The grid of the file opened in its window, in front; null when it did not open.
    GridWindow* openGrid(const fw::FolderItem& file) {
        App().OpenFile(file);
        GridWindow* g = GridWindow::OpenWindows().isEmpty() ? nullptr : GridWindow::OpenWindows().last().get();
        if (g)
            activate(g->window());
        return g;
    }
    // The names of the grids of the collection's content analysis as it opens.
    QStringList contentGridsOf(const fw::FolderItem& file) {
        App().OpenFile(file);
        auto* w = dynamic_cast<GridsWindow*>(fw::Window::windows().value(0));
        QStringList names;
        if (w && w->itsContent)
            for (std::int64_t g = 0; g < w->itsContent->GetGrids()->Count(); ++g)
                names << w->itsContent->GetGrids()->GetGrid(g)->GetName(false);
        return names;
    }
};

// Each kind as its Save writes it. A text and a script keep their file's
// line ends and mark; a document is written with the page margins and the
// window's state.
struct FormRow {
    const char* name;
    const char* file;
    QByteArray bytes;
};

TEST_F(SessionEndInputTest, KeptTextsAndScriptsAreWhatTheirSaveWrites) {
    const FormRow rows[] = {
        // Kept with CR line ends and a mark before: cat and grep saw one line.
        {"text, LF, no mark", "lf.txt", "first\nsecond\n"},
        {"text, CR LF, no mark", "crlf.txt", "first\r\nsecond\r\n"},
        {"text, CR, no mark", "cr.txt", "first\rsecond\r"},
        {"text, LF, with a mark", "lf-mark.txt", "\xEF\xBB\xBF" "first\nsecond\n"},
        {"text, CR LF, with a mark", "crlf-mark.txt", "\xEF\xBB\xBF" "first\r\nsecond\r\n"},
        {"script, LF", "lf.tavroscript", "Dim n As Integer\nn = 1\n"},
        {"script, CR LF with a mark", "crlf-mark.tavroscript", "\xEF\xBB\xBF" "Dim n As Integer\r\nn = 1\r\n"},
        // Kept with the view's narrow display margins and without the
        // window's state, which Save writes.
        {"document", "letter.tavrodoc",
         "<TavroDocument><Paragraphs><FTParagraph><FTStyleRun t=\"Dear reader\"/></FTParagraph>"
         "</Paragraphs></TavroDocument>"},
    };
    for (const FormRow& row : rows) {
        SCOPED_TRACE(row.name);
        closeAll();
        const fw::FolderItem file = write(QString::fromLatin1(row.file), row.bytes);
        fw::Window* w = openInFront(file);
        ASSERT_NE(w, nullptr);
        typeAtEnd(w, QStringLiteral("third"));
        ASSERT_TRUE(w->hasUnsavedChanges());

        const QList<fw::FolderItem> kept = App().KeepUnsavedWork();
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(read(file), row.bytes) << "the window's own file is left as it was";
        // The window's own Save, by its key, writes what was kept.
        typeAtEnd(w, QString());
        QTest::keyClick(keysOf(w), Qt::Key_S, Qt::ControlModifier);
        ASSERT_FALSE(w->hasUnsavedChanges());
        const QByteArray saved = read(file);
        EXPECT_TRUE(saved.contains("third"));
        EXPECT_EQ(read(kept[0]), saved);
    }
}

// Names near and past the file system's 255 bytes, in letters of one to four
// bytes: the title is cut by whole letters until the kept file's name fits.
struct NameRow {
    const char* name;
    QString title;
};

TEST_F(SessionEndInputTest, KeptWorkOfWindowsWithLongNamesIsKeptUnderNamesThatFit) {
    const QString e = QString::fromUtf8("\xC3\xA9");          // é, 2 bytes
    const QString han = QString::fromUtf8("\xE6\x97\xA5");    // 日, 3 bytes
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");   // a face, 4 bytes (two UTF-16 units)
    const NameRow rows[] = {
        // 240 letters and the date and time passed 255 bytes: "File name too long".
        {"240 ASCII letters", QString(240, QLatin1Char('a'))},
        {"a short name", QStringLiteral("notes")},
        {"120 two-byte letters", e.repeated(120)},
        {"80 three-byte letters", han.repeated(80)},
        {"60 four-byte letters", face.repeated(60)},
        // The cut falls inside a letter unless it goes by whole letters.
        {"one ASCII letter then four-byte letters", QStringLiteral("b") + face.repeated(59)},
        {"near the limit with the stamp", QString(226, QLatin1Char('c'))},
    };
    const qsizetype stampBytes = QStringLiteral(" yyyy-MM-dd HH-mm-ss.txt").size();
    for (const NameRow& row : rows) {
        SCOPED_TRACE(row.name);
        closeAll();
        const fw::FolderItem file = write(row.title + QStringLiteral(".txt"), "words\n");
        fw::Window* w = openInFront(file);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->title(), row.title);
        typeAtEnd(w, QStringLiteral("unsaved"));
        const QList<fw::FolderItem> kept = App().KeepUnsavedWork();
        ASSERT_EQ(kept.size(), 1);
        const QString name = kept[0].name();
        const QByteArray bytes = QFile::encodeName(name);
        EXPECT_LE(bytes.size(), 255);
        EXPECT_EQ(QString::fromUtf8(bytes), name) << "a letter was cut in two";
        EXPECT_EQ(read(kept[0]), "words\nunsaved");
        // As much of the title as fits, the date and time whole.
        const QString start = name.left(name.size() - stampBytes);
        EXPECT_TRUE(row.title.startsWith(start)) << qPrintable(name);
        if (QFile::encodeName(row.title).size() + stampBytes <= 255)
            EXPECT_EQ(start, row.title);
        else
            EXPECT_GT(bytes.size(), 255 - 4) << "cut more than one letter too far";
    }
}

// Where even a name that fits cannot be written (a documents folder so deep
// that the whole path passes the system's limit), the work is kept under a
// short name.
TEST_F(SessionEndInputTest, WorkThatCannotBeKeptUnderItsNameIsKeptUnderAShortOne) {
    // 3950 bytes: "Tavrola/Unsaved Work" and a short name fit in the
    // system's 4096, a name of 255 bytes does not. Counted in bytes, as the
    // system counts them, however many a letter of the path takes (the
    // folder's own name has letters of two bytes and more).
    constexpr qsizetype kDeep = 3950;
    const auto bytes = [](const QString& path) { return QFile::encodeName(path).size(); };
    QString deep = root.nativePath() + QString::fromUtf8("/d\xC3\xB6\xE6\x97\xA5p");
    while (bytes(deep) + 201 <= kDeep - 2)
        deep += QLatin1Char('/') + QString(200, QLatin1Char('d'));
    deep += QLatin1Char('/') + QString(kDeep - bytes(deep) - 1, QLatin1Char('e'));
    ASSERT_EQ(bytes(deep), kDeep);
    ASSERT_TRUE(QDir().mkpath(deep));
    TavroApp::FolderRoots deepRoots = roots;
    deepRoots.documents = fw::FolderItem::fromNativePath(deep);
    App().InitFolders(deepRoots);
    const QString title(240, QLatin1Char('n'));
    fw::Window* w = openInFront(write(title + QStringLiteral(".txt"), "words\n"));
    ASSERT_NE(w, nullptr);
    typeAtEnd(w, QStringLiteral("unsaved"));
    const QList<fw::FolderItem> kept = App().KeepUnsavedWork();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(kept[0].name().startsWith(QStringLiteral("Unsaved "))) << qPrintable(kept[0].name());
    EXPECT_EQ(read(kept[0]), "words\nunsaved");
    // The list still says whose work it is.
    const QList<KeptWork> list =
        KeptWork::FromListText(QString::fromUtf8(read(keptFolder().child(KeptWork::ListFileName()))));
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].title, title);
}

// A net typed into is kept as its Save writes it, and opens again as the net
// the user left. A net its Save refuses since it would not read back (a node
// grown past what a net file holds, a data value no file holds as a number:
// both put there past the window, as a script may) is kept whole as its text
// in a text file, never as a net file: opened, the text says why it is no
// net and shows, or reads as far as a net can.
struct KeptNetRow {
    const char* name;
    std::function<void(Map&)> change;
    const char* extension;
    bool opensAsNet;
};

TEST_F(SessionEndInputTest, AKeptNetOpensAgainAsANetOrAsItsText) {
    auto written = Map::New();
    written->AddDefaults();
    written->AddNode(1, 40, 40, 0, 0, QStringLiteral("Start"), QString(), 0, false);
    const fw::FolderItem file = root.child(QStringLiteral("plan.tnet"));
    ASSERT_TRUE(written->SaveTo(file, false));
    const QByteArray saved = read(file);
    const KeptNetRow rows[] = {
        {"a net that opens again", nullptr, ".tnet", true},
        {"a node grown past what a net file holds", [](Map& m) { m.Nodes[0]->width = Map::kMaxExtent + 1; }, ".txt",
         false},
        {"a data value that is no finite number",
         [](Map& m) { m.setData(QStringLiteral("Score"), fw::Variant(std::numeric_limits<double>::infinity())); },
         ".txt", true},
    };
    const auto lines = [](const QString& text) { return StringU::ReplaceLineEnds(text, QStringLiteral("\n")); };
    for (const KeptNetRow& row : rows) {
        SCOPED_TRACE(row.name);
        closeAll();
        auto* w = dynamic_cast<MapWindow*>(openInFront(file));
        ASSERT_NE(w, nullptr);
        // "Idea" and Return make a node, each key sent to the control with the focus.
        tvtest::typeWhereTheFocusIs(w, "Idea\r");
        Map& net = *w->itsMapCanvas().itsMap;
        ASSERT_EQ(net.CountNodes(), 2);
        ASSERT_TRUE(w->hasUnsavedChanges());
        if (row.change)
            row.change(net);

        const QList<fw::FolderItem> kept = App().KeepUnsavedWork();
        // The net as it was kept, with the window's records its Save writes.
        const QString work = net.Encode(false, false);
        EXPECT_TRUE(work.contains(QStringLiteral("\nWindow\t"))) << qPrintable(work);
        ASSERT_EQ(kept.size(), 1);
        EXPECT_TRUE(kept[0].name().endsWith(QLatin1String(row.extension))) << qPrintable(kept[0].name());
        EXPECT_EQ(read(file), saved) << "the net's own file is left as it was";
        EXPECT_EQ(FileU::GetFileData(kept[0]), work);
        net.XChanged = false;
        closeAll();

        // The kept file opens as the user opens it, with all of the work: a
        // net, or a text that says first why it is not read as a net.
        const bool asNet = row.opensAsNet;
        shown.clear();
        if (!asNet)
            clickInDialog(QStringLiteral("okBtn"));
        fw::Window* back = openInFront(kept[0]);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
        if (asNet) {
            auto* again = dynamic_cast<MapWindow*>(back);
            ASSERT_NE(again, nullptr);
            EXPECT_EQ(again->itsMapCanvas().itsMap->Encode(false, false), work);
            EXPECT_EQ(again->itsMapCanvas().itsMap->Nodes[1]->label, QStringLiteral("Idea"));
            EXPECT_TRUE(shown.isEmpty());
        } else {
            auto* text = dynamic_cast<TextWindow*>(back);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(lines(text->txt()->text()), lines(work));
            ASSERT_EQ(shown.size(), 1);
            EXPECT_TRUE(shown[0].heading.endsWith(QStringLiteral("could not be read as a net")))
                << qPrintable(shown[0].heading);
        }
    }
}

TEST_F(SessionEndInputTest, TheNextStartTellsOnceWhatWasKeptWhereAndWhereItCameFrom) {
    // Two files of one name in two folders, and a new text without a file.
    QDir().mkpath(pathOf(QStringLiteral("d1")));
    QDir().mkpath(pathOf(QStringLiteral("d2")));
    const fw::FolderItem first = write(QStringLiteral("d1/same.txt"), "one\n");
    const fw::FolderItem second = write(QStringLiteral("d2/same.txt"), "two\n");
    typeAtEnd(openInFront(first), QStringLiteral("first unsaved"));
    typeAtEnd(openInFront(second), QStringLiteral("second unsaved"));
    ASSERT_EQ(App().KeepUnsavedWork().size(), 2);
    closeAll();

    // The next start: the notice, once the start is over.
    App().InitApp(roots);
    KeptWorkNotice* n = nullptr;
    ASSERT_SOON((n = notice()) != nullptr);
    const QString lines = n->ListLbl->text();
    EXPECT_TRUE(lines.contains(first.nativePath())) << qPrintable(lines);
    EXPECT_TRUE(lines.contains(second.nativePath())) << qPrintable(lines);
    EXPECT_TRUE(n->HeadingLbl->text().contains(keptFolder().nativePath())) << qPrintable(n->HeadingLbl->text());
    // Open the Files: each kept file in a window of its own, holding what was typed.
    QTest::mouseClick(n->FilesBtn->qt(), Qt::LeftButton);
    EXPECT_SOON_EQ(notice(), nullptr);
    QStringList texts = openTexts();
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("one\nfirst unsaved"), QStringLiteral("two\nsecond unsaved")}));
    closeAll();

    // Told once: the start after that has nothing to tell.
    App().InitApp(roots);
    EXPECT_EQ(App().TellKeptWork(), nullptr);
    closeAll();

    // Work kept at a later end is told of at the start after it, alone, and
    // Open Folder hands the folder to the desktop, the notice left to OK.
    fw::MenuBar::choose(*fw::MenuBar::model().find(QStringLiteral("NewText")), nullptr);
    fw::Window* fresh = fw::Window::windows().value(0);
    ASSERT_NE(fresh, nullptr);
    activate(fresh);
    typeAtEnd(fresh, QStringLiteral("new words"));
    ASSERT_EQ(App().KeepUnsavedWork().size(), 1);
    closeAll();
    QList<QUrl> handed;
    FileU::gDesktopOpener = [&](const QUrl& url) {
        handed << url;
        return true;
    };
    App().InitApp(roots);
    ASSERT_SOON((n = notice()) != nullptr);
    EXPECT_FALSE(n->ListLbl->text().contains(first.nativePath())) << qPrintable(n->ListLbl->text());
    EXPECT_TRUE(n->ListLbl->text().contains(QStringLiteral("no file"))) << qPrintable(n->ListLbl->text());
    QTest::mouseClick(n->FolderBtn->qt(), Qt::LeftButton);
    EXPECT_EQ(handed, QList<QUrl>{QUrl::fromLocalFile(keptFolder().nativePath())});
    EXPECT_EQ(notice(), n);
    QTest::mouseClick(n->OkBtn->qt(), Qt::LeftButton);
    EXPECT_SOON_EQ(notice(), nullptr);
}

// The desktop session's end asks as Quit asks, when the session manager
// lets the program ask: the answer in the Save question decides whether the
// session's end goes on; nothing closes and nothing is kept meanwhile.
TEST_F(SessionEndInputTest, TheSessionsEndAsksAsQuitAsksAndItsCancelCancelsTheEnd) {
    struct Manager : fw::Application::SessionQuestion {
        bool allows = true;
        int released = 0;
        int cancelled = 0;
        bool allowsInteraction() override { return allows; }
        void release() override { ++released; }
        void cancel() override { ++cancelled; }
    };
    const struct {
        const char* name;
        bool allows;
        const char* button;   // nullptr: no question
        int cancelled;
    } rows[] = {
        {"Cancel in the question cancels the session's end", true, "CancelBtn", 1},
        {"Don't Save lets the session's end go on", true, "NoSaveBtn", 0},
        {"without leave to ask nothing is asked", false, nullptr, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        closeAll();
        shown.clear();
        fw::MenuBar::choose(*fw::MenuBar::model().find(QStringLiteral("NewText")), nullptr);
        fw::Window* w = fw::Window::windows().value(0);
        ASSERT_NE(w, nullptr);
        activate(w);
        typeAtEnd(w, QStringLiteral("unsaved"));
        if (row.button)
            clickInDialog(QString::fromLatin1(row.button));
        Manager manager;
        manager.allows = row.allows;
        fw::Application::answerCommitData(manager);
        EXPECT_EQ(shown.size(), row.button ? 1 : 0);
        if (row.button) {
            EXPECT_EQ(shown[0].kind, QStringLiteral("Save"));
        }
        EXPECT_EQ(manager.cancelled, row.cancelled);
        EXPECT_EQ(manager.released, row.allows ? 1 : 0);
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
        // Asking closes nothing: the session manager ends the program later.
        EXPECT_TRUE(fw::Window::windows().contains(w));
        EXPECT_TRUE(w->hasUnsavedChanges());
    }
}

// A collection whose content analysis lost one of its grids from the Grids
// tab: the end asks nothing (a question would wait for nobody) and keeps the
// collection as the user left it, the grid removed staying out; the content
// analysis, which cannot be written without it, is left out, and the error
// output says so, naming the grid.
TEST_F(SessionEndInputTest, ACollectionWhoseContentLostAGridIsKeptAsTheUserLeftItWithoutAQuestion) {
    const fw::FolderItem file = teamCollection();
    ASSERT_EQ(contentGridsOf(file), (QStringList{"Alpha", "Beta"}));
    auto* w = dynamic_cast<GridsWindow*>(fw::Window::windows().value(0));
    ASSERT_NE(w, nullptr);
    activate(w);
    ASSERT_EQ(w->LFiles->rowCount(), 2);
    // Beta clicked on the Grids tab, Delete, OK.
    QWidget* rows = w->LFiles->view()->viewport();
    QTest::mouseClick(rows, Qt::LeftButton, {},
                      w->LFiles->view()->visualRect(w->LFiles->model().index(1, 1)).center());
    clickInDialog(QStringLiteral("okButton"));
    QTest::keyClick(w->LFiles->focusTarget(), Qt::Key_Delete);
    ASSERT_EQ(w->LFiles->rowCount(), 1);
    ASSERT_TRUE(w->hasUnsavedChanges());
    shown.clear();

    testing::internal::CaptureStderr();
    const QList<fw::FolderItem> kept = App().KeepUnsavedWork();
    const QString told = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(w->LFiles->rowCount(), 1) << "the keep changes nothing in the window";
    EXPECT_TRUE(told.contains(QStringLiteral("the grid \"Beta\", removed from its grid list"))) << qPrintable(told);
    const GridsFile body = GridsFile::parse(FileU::GetFileData(kept[0]));
    ASSERT_EQ(body.identifiers.size(), 1);
    EXPECT_TRUE(body.identifiers[0].contains(QStringLiteral("alpha"))) << qPrintable(body.identifiers[0]);
    EXPECT_TRUE(body.content.isEmpty());
    const QList<KeptWork> list = keptList();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].file, kept[0].name());
    EXPECT_TRUE(list[0].why.isEmpty());
    w->XChanged = false;
    closeAll();
    // Opened, it is the collection of Alpha alone, as the user left it.
    App().OpenFile(kept[0]);
    auto* back = dynamic_cast<GridsWindow*>(fw::Window::windows().value(0));
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->LFiles->rowCount(), 1);
    EXPECT_EQ(back->GetGrid(0)->GetName(false), QStringLiteral("Alpha"));
}

// Work that could not be kept (here a disk that fills) is never told of as
// kept: the next start names it as not kept, with why, beside the work that was.
TEST_F(SessionEndInputTest, WorkThatCouldNotBeKeptIsNamedAsNotKeptWithWhy) {
    const fw::FolderItem small = write(QStringLiteral("small.txt"), "a\n");
    const fw::FolderItem large = write(QStringLiteral("large.txt"), QByteArray(20000, 'x') + "\n");
    typeAtEnd(openInFront(small), QStringLiteral("b"));
    typeAtEnd(openInFront(large), QStringLiteral("y"));
    QList<fw::FolderItem> kept;
    {
        keptFolder().createAsFolder();
        const tvtest::FileSizeLimit full(4000);
        kept = App().KeepUnsavedWork();
    }
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(read(kept[0]), "a\nb");
    const QList<KeptWork> list = keptList();
    ASSERT_EQ(list.size(), 2);
    const KeptWork& lost = list[0].why.isEmpty() ? list[1] : list[0];
    EXPECT_EQ(lost.original, large.nativePath());
    EXPECT_TRUE(lost.file.isEmpty());
    EXPECT_FALSE(lost.why.isEmpty());
    closeAll();

    App().InitApp(roots);
    KeptWorkNotice* n = nullptr;
    ASSERT_SOON((n = notice()) != nullptr);
    const QString lines = n->ListLbl->text();
    EXPECT_TRUE(lines.contains(QStringLiteral("Not kept: %1: %2").arg(large.nativePath(), lost.why)))
        << qPrintable(lines);
    EXPECT_TRUE(lines.contains(kept[0].name() + QStringLiteral("  \u2190  ") + small.nativePath())) << qPrintable(lines);
    EXPECT_TRUE(n->HeadingLbl->text().contains(QStringLiteral("of one window could not be kept anywhere")))
        << qPrintable(n->HeadingLbl->text());
    // Open the File opens the kept one alone.
    QTest::mouseClick(n->FilesBtn->qt(), Qt::LeftButton);
    EXPECT_SOON_EQ(notice(), nullptr);
    QStringList texts = openTexts();
    EXPECT_EQ(texts, QStringList{QStringLiteral("a\nb")});
    closeAll();
    // Told once.
    App().InitApp(roots);
    EXPECT_EQ(App().TellKeptWork(), nullptr);
}

// A grid its Save refuses, since it would not open again as it is (put
// there by a script after the user's edit), is kept whole as its text in a
// text file, listed like any kept work.
TEST_F(SessionEndInputTest, AGridItsSaveRefusesIsKeptWholeAsItsText) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        std::function<void(Grid&)> spoil;
        const char* why;
    } rows[] = {
        {"a keyed value no finite number", [inf](Grid& g) { g.setData(QStringLiteral("Score"), fw::Variant(inf)); },
         "the keyed value \"Score\" is not a finite number"},
        {"a key with a TAB", [](Grid& g) { g.setData(QStringLiteral("a\tb"), QStringLiteral("x")); },
         "holds a line end or a TAB"},
        {"an element's weight no finite number", [inf](Grid& g) { g.Elements->GetElement(0)->Weight = inf; },
         "the weight of element 1 (\"Ann\") is not a finite number"},
    };
    const fw::FolderItem file = studyGrid();
    const QByteArray saved = read(file);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        closeAll();
        GridWindow* g = openGrid(file);
        ASSERT_NE(g, nullptr);
        typeInto(g->window(), g->SNote->qt(), QStringLiteral("the user's note"));
        row.spoil(*g->Document());

        const QList<fw::FolderItem> kept = App().KeepUnsavedWork();
        ASSERT_EQ(kept.size(), 1);
        EXPECT_TRUE(kept[0].name().endsWith(QLatin1String(".txt"))) << qPrintable(kept[0].name());
        const QString text = FileU::GetFileData(kept[0]);
        EXPECT_EQ(text, g->Document()->Encode(QStringLiteral("TavroGrid")));
        EXPECT_TRUE(text.contains(QStringLiteral("the user's note")));
        EXPECT_TRUE(g->Document()->WhyNotSaved().contains(QLatin1String(row.why)))
            << qPrintable(g->Document()->WhyNotSaved());
        EXPECT_EQ(read(file), saved);
        const QList<KeptWork> list = keptList();
        ASSERT_FALSE(list.isEmpty());
        EXPECT_EQ(list.last().file, kept[0].name());
        EXPECT_EQ(list.last().original, file.nativePath());
        g->Changed = false;
    }
}

// A kept grid, net or collection is what its window's Save writes, the
// window's own records in it (its place, its lists): the Save that follows
// writes the same bytes.
TEST_F(SessionEndInputTest, KeptGridsNetsAndCollectionsAreWhatTheirSaveWrites) {
    const fw::FolderItem netFile = planNet();
    const fw::FolderItem gridFile = studyGrid();
    const fw::FolderItem collection = teamCollection();
    const struct {
        const char* name;
        fw::FolderItem file;
        std::function<void(fw::Window*)> edit;
        QStringList records;   // lines the kept file holds
    } rows[] = {
        {"a grid", gridFile,
         [](fw::Window* w) {
             GridWindow* g = GridWindow::OfWindow(w);
             typeInto(w, g->SNote->qt(), QStringLiteral("noted"));
             QTest::keyClick(g->SNote->qt(), Qt::Key_Tab);
         },
         {"_Window\t", "_EList\t", "_CList\t"}},
        {"a net", netFile, [](fw::Window* w) { tvtest::typeWhereTheFocusIs(w, "Idea\r"); }, {"Window\t"}},
        {"a collection", collection,
         [](fw::Window* w) {
             auto* c = dynamic_cast<GridsWindow*>(w);
             typeInto(w, c->DataTitle->qt(), QStringLiteral(" again"));
             QTest::keyClick(c->DataTitle->qt(), Qt::Key_Tab);
         },
         {"Window\t", "GList\t"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        closeAll();
        fw::Window* w = openInFront(row.file);
        ASSERT_NE(w, nullptr);
        row.edit(w);
        ASSERT_TRUE(w->hasUnsavedChanges());
        const QList<fw::FolderItem> kept = App().KeepUnsavedWork();
        ASSERT_EQ(kept.size(), 1);
        const QString text = FileU::GetFileData(kept[0]);
        for (const QString& record : row.records)
            EXPECT_TRUE(text.contains(QLatin1Char('\n') + record)) << qPrintable(record) << "\n" << qPrintable(text);
        activate(w);
        QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
        ASSERT_FALSE(w->hasUnsavedChanges());
        EXPECT_EQ(read(kept[0]), read(row.file));
    }
}

// Holds the address space of the program to `room` bytes above what it
// takes now, as `prlimit --as` does, for as long as it lives (the soft
// limit only, so that it can be lifted again).
class AddressLimit {
public:
    explicit AddressLimit(std::size_t room) {
        ::getrlimit(RLIMIT_AS, &before_);
        rlimit limit = before_;
        limit.rlim_cur = rlim_t(taken() + room);
        ::setrlimit(RLIMIT_AS, &limit);
    }
    ~AddressLimit() { ::setrlimit(RLIMIT_AS, &before_); }
    AddressLimit(const AddressLimit&) = delete;
    AddressLimit& operator=(const AddressLimit&) = delete;

private:
    // The address space the program takes: the first field of statm, in pages.
    static std::size_t taken() {
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            return 0;
        return std::size_t(statm.readLine().split(' ').value(0).toULongLong()) * std::size_t(::sysconf(_SC_PAGESIZE));
    }
    rlimit before_{};
};

// Under an address space limit 40 MB above what the program takes, a grid
// and a net whose texts are some 64 MB each (more than twice the room) are
// kept whole, each written a record at a time as its Save writes it:
// before, their text was made whole first and the keep said "not kept:
// std::bad_alloc".
TEST_F(SessionEndInputTest, ALargeGridAndNetAreKeptInPiecesUnderAnAddressLimit) {
    if (!tvtest::kFreedMemoryCanShow)
        GTEST_SKIP() << "the sanitizer's allocator keeps what is freed and needs more address space than the limit";
    // Run in a program of its own: in one that ran other tests first, the
    // room their freed memory holds would be room beside the limit's.
    constexpr const char* kChild = "TAVRO_TEST_KEEP_UNDER_ADDRESS_LIMIT";
    if (qEnvironmentVariableIsEmpty(kChild)) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChild), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=SessionEndInputTest.") +
                     QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())});
        const bool ended = child.waitForFinished(240000);
        if (!ended)
            child.kill();
        EXPECT_TRUE(ended) << "the child hung";
        EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
        return;
    }
    // One note of 32000 characters shared by 2000 elements and 2000 nodes:
    // the documents are small, their texts large.
    const QString note(32000, QLatin1Char('n'));
    QStringList names;
    for (int i = 0; i < 2000; ++i)
        names << QStringLiteral("E%1").arg(i);
    auto grid = tvtest::smallGrid(names);
    for (std::int64_t i = 0; i < grid->Elements->Count(); ++i)
        grid->Elements->GetElement(i)->note = note;
    const fw::Ref<GridWindow> g = GridWindow::New(grid);
    g->Show();
    activate(g->window());
    typeInto(g->window(), g->SNote->qt(), QStringLiteral("noted"));
    QTest::keyClick(g->SNote->qt(), Qt::Key_Tab);
    ASSERT_TRUE(g->window()->hasUnsavedChanges());

    auto* w = dynamic_cast<MapWindow*>(openInFront(planNet()));
    ASSERT_NE(w, nullptr);
    tvtest::typeWhereTheFocusIs(w, "Idea\r");
    Map& net = *w->itsMapCanvas().itsMap;
    for (int i = 0; i < 2000; ++i)
        net.AddNode(0, (i % 50) * 60, 100 + (i / 50) * 40, 40, 20, QStringLiteral("n"), note, 0, false);
    ASSERT_TRUE(w->hasUnsavedChanges());

    QList<fw::FolderItem> kept;
    bool limited = false;
    {
        const AddressLimit limit(std::size_t(40) << 20);
        // The limit holds: room for either text whole is not there.
        try {
            std::vector<char> whole(std::size_t(64) << 20, 'x');
        } catch (const std::bad_alloc&) {
            limited = true;
        }
        kept = App().KeepUnsavedWork();
    }
    EXPECT_TRUE(limited);
    for (const KeptWork& k : keptList())
        EXPECT_TRUE(k.why.isEmpty()) << qPrintable(k.title) << ": " << qPrintable(k.why);
    ASSERT_EQ(kept.size(), 2);
    const auto written = [](const QString& text) {
        const QByteArray bytes = text.toUtf8();
        return fw::digestOf({"\xEF\xBB\xBF", bytes});
    };
    for (const fw::FolderItem& file : kept) {
        SCOPED_TRACE(file.name().toStdString());
        const bool isGrid = file.name().endsWith(QLatin1String(".tgrid"));
        ASSERT_TRUE(isGrid || file.name().endsWith(QLatin1String(".tnet")));
        const QString text = isGrid ? grid->Encode(QStringLiteral("TavroGrid")) : net.Encode(false, false);
        EXPECT_GT(text.size(), 60'000'000);
        const qint64 size = QFileInfo(file.nativePath()).size();
        EXPECT_EQ(fw::digestOfFile(file.nativePath(), size), written(text)) << "what its Save writes";
    }
    g->Changed = false;
    net.XChanged = false;
}

// Words still being typed, the field never left (the title shows "*" from
// the first key), are kept as Save and Quit take them: the grid's Options fields, the
// name of a new element after Add, the collection's title, a net's label.
TEST_F(SessionEndInputTest, WordsStillBeingTypedAreKept) {
    const fw::FolderItem gridFile = studyGrid();
    const fw::FolderItem netFile = planNet();
    const fw::FolderItem collection = teamCollection();
    const auto inGrid = [](fw::TextField* GridWindow::*field) {
        return [field](fw::Window* w) {
            GridWindow* g = GridWindow::OfWindow(w);
            typeInto(w, (g->*field)->qt(), QStringLiteral("words typed"));
        };
    };
    const struct {
        const char* name;
        fw::FolderItem file;
        std::function<void(fw::Window*)> type;
        std::function<bool(fw::Window*)> kept;
    } rows[] = {
        {"a grid's note", gridFile, inGrid(&GridWindow::SNote),
         [](fw::Window* w) {
             return GridWindow::OfWindow(w)->Document()->Data(QStringLiteral("Note")).toString() ==
                    QStringLiteral("words typed");
         }},
        {"a grid's purpose", gridFile, inGrid(&GridWindow::SContext),
         [](fw::Window* w) {
             return GridWindow::OfWindow(w)->Document()->Data(QStringLiteral("Context")).toString().endsWith(
                 QStringLiteral("words typed"));
         }},
        {"a grid's annotation", gridFile,
         [](fw::Window* w) {
             fw::TextArea* annotation = GridWindow::OfWindow(w)->SAnnotation;
             typeInto(w, annotation->qt()->viewport(), annotation->qt(), QStringLiteral("words typed"));
         },
         [](fw::Window* w) {
             return GridWindow::OfWindow(w)->Document()->Data(QStringLiteral("Annotation")).toString().endsWith(
                 QStringLiteral("words typed"));
         }},
        {"a new element's name", gridFile,
         [](fw::Window* w) { typeNewElement(w, QStringLiteral("Dee")); },
         [](fw::Window* w) {
             const Grid& g = *GridWindow::OfWindow(w)->Document();
             return g.Elements->Count() == 3 && g.Elements->GetElement(2)->name == QStringLiteral("Dee");
         }},
        {"a collection's title", collection,
         [](fw::Window* w) { typeAtTitleEnd(w, QStringLiteral(" words typed")); },
         [](fw::Window* w) {
             const QString title = dynamic_cast<GridsWindow*>(w)->DataTitle->text();
             EXPECT_EQ(title, QStringLiteral("Team words typed"));
             return title.endsWith(QStringLiteral("words typed"));
         }},
        {"a net's label", netFile, [](fw::Window* w) { tvtest::typeWhereTheFocusIs(w, "Idea"); },
         [](fw::Window* w) {
             const Map& m = *dynamic_cast<MapWindow*>(w)->itsMapCanvas().itsMap;
             return m.CountNodes() == 2 && m.Nodes[1]->label == QStringLiteral("Idea");
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        closeAll();
        fw::Window* w = openInFront(row.file);
        ASSERT_NE(w, nullptr);
        row.type(w);
        ASSERT_TRUE(w->hasUnsavedChanges());

        const QList<fw::FolderItem> kept = App().KeepUnsavedWork();
        ASSERT_EQ(kept.size(), 1);
        EXPECT_TRUE(row.kept(w));
        const QString text = FileU::GetFileData(kept[0]);
        EXPECT_TRUE(text.contains(QStringLiteral("words typed")) || text.contains(QStringLiteral("Dee")) ||
                    text.contains(QStringLiteral("Idea")))
            << qPrintable(text);
        EXPECT_FALSE(text.contains(QStringLiteral("Enter name")));
        if (GridWindow* g = GridWindow::OfWindow(w))
            g->Changed = false;
        else if (auto* c = dynamic_cast<GridsWindow*>(w))
            c->XChanged = false;
        else if (auto* m = dynamic_cast<MapWindow*>(w))
            m->itsMapCanvas().itsMap->XChanged = false;
    }
}

// A value refused as it is taken in (a symbol that could begin a number)
// says so in an alert when the user leaves the field; at the end nobody is
// there to read it: nothing shows, and the rest of the window's work is kept.
TEST_F(SessionEndInputTest, AnAlertOnTheWayIsNotShownAndTheWorkIsKept) {
    GridWindow* g = openGrid(studyGrid());
    ASSERT_NE(g, nullptr);
    typeInto(g->window(), g->SNote->qt(), QStringLiteral("noted"));
    QWidget* symbol = g->SMOpen->symtxt()->qt();
    QTest::mouseClick(symbol, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(symbol, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(symbol, QStringLiteral("1"));
    ASSERT_EQ(g->SMOpen->symtxt()->text(), QStringLiteral("1"));
    shown.clear();

    const tvtest::QtWarnings warnings;   // an alert tried without a user says so here
    const QList<fw::FolderItem> kept = App().KeepUnsavedWork();
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(warnings.messages.isEmpty()) << qPrintable(warnings.messages.join(QLatin1Char('\n')));
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(FileU::GetFileData(kept[0]).contains(QStringLiteral("noted")));
    EXPECT_NE(g->Document()->MapFromMeta(QStringLiteral("?")), QStringLiteral("1"));
    g->Changed = false;
}

} // namespace
