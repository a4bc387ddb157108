// What the keep of unsaved work costs, as the user meets it: a round takes
// only the work of windows changed since their last copy, and for every
// kind an edit by the keys is such a change; a grid is copied a part at a
// time, the user's input taken between parts, and a copy the user changed
// meanwhile is not written; the end keeps the smallest work first and does
// not write again a copy that holds the work as it stands.
#include <functional>
#include <memory>

#include <sys/stat.h>

#include <QFile>

#include "InputFixture.h"
#include "WindowKeys.h"
#include "app/PeriodicKeep.h"
#include "collection/ui/GridsWindow.h"
#include "framework/gui/TextField.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/ui/GridWindow.h"
#include "net/Map.h"
#include "support/FocusKeys.h"
#include "support/Soon.h"
#include "util/FileU.h"
#include "util/KeptWork.h"

namespace {

using namespace tv;

class KeptWorkRoundsInputTest : public tvtest::InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        write(roots.preferences, QStringLiteral("Tavrola/keepunsaved"), QByteArray("3600"));
        App().InitApp(roots);
    }
    void TearDown() override {
        PeriodicKeep::Instance().Stop();
        InputFixture::TearDown();
    }
    // Rounds run here only, each window's work taken as the program takes
    // it, counted; `parts` wraps a grid's copy in parts.
    void keepCounting(std::function<std::shared_ptr<PeriodicKeep::Copying>(std::shared_ptr<PeriodicKeep::Copying>)>
                          parts = nullptr) {
        PeriodicKeep::Instance().Start(
            App().FDoc, 3600,
            [this, parts](fw::Window* w) {
                ++taken;
                std::optional<PeriodicKeep::Taken> work = TavroApp::WorkOf(w);
                if (work && work->copying && parts)
                    work->copying = parts(work->copying);
                return work;
            },
            &TavroApp::WorkStampOf);
    }
    static void round() {
        PeriodicKeep::Instance().KeepNow();
        PeriodicKeep::Instance().WaitWritten();
    }
    // The file's inode: an atomic write puts a new file in its place.
    static ino_t inodeOf(const fw::FolderItem& file) {
        struct stat st{};
        return ::stat(QFile::encodeName(file.nativePath()).constData(), &st) == 0 ? st.st_ino : 0;
    }
    QList<KeptWork> keptList() const {
        return KeptWork::FromListText(
            QString::fromUtf8(read(App().KeptWorkFolder().child(KeptWork::ListFileName()))));
    }
    fw::FolderItem studyGrid(int elements = 2) const {
        QStringList names;
        for (int i = 0; i < elements; ++i)
            names << QStringLiteral("E%1").arg(i);
        return write(QStringLiteral("study.tgrid"), tvtest::smallGrid(names)->Encode(QStringLiteral("TavroGrid")).toUtf8());
    }
    static void typeInGridNote(fw::Window* w, const QString& word) {
        GridWindow* g = GridWindow::OfWindow(w);
        typeInto(w, g->SNote->qt(), word);
        QTest::keyClick(g->SNote->qt(), Qt::Key_Tab);
    }
    // A word typed at the end of a text's, a script's or a document's text.
    static void typeInText(fw::Window* w, const QString& word) {
        typeInto(w, tvtest::clickedOf(w), tvtest::keysOf(w), word);
    }

    int taken = 0;
};

// For every kind an edit by the keys makes the next round take the window's
// work and write it; a round that finds the work as it was kept takes
// nothing and leaves its copy as it was.
TEST_F(KeptWorkRoundsInputTest, ARoundTakesOnlyWorkChangedSinceItsCopy) {
    const auto net = [this] {
        auto map = Map::New();
        map->AddDefaults();
        map->AddNode(1, 40, 40, 0, 0, QStringLiteral("Start"), QString(), 0, false);
        const fw::FolderItem file = root.child(QStringLiteral("plan.tnet"));
        EXPECT_TRUE(map->SaveTo(file, false));
        return file;
    };
    const struct {
        const char* name;
        fw::FolderItem file;
        std::function<void(fw::Window*, const QString&)> edit;
    } rows[] = {
        {"a text", write(QStringLiteral("notes.txt"), "first\n"), typeInText},
        {"a script", write(QStringLiteral("run.tavroscript"), "Dim n As Integer\n"), typeInText},
        {"a document", write(QStringLiteral("letter.tavrodoc"),
                             "<TavroDocument><Paragraphs><FTParagraph><FTStyleRun t=\"Dear\"/></FTParagraph>"
                             "</Paragraphs></TavroDocument>"),
         typeInText},
        {"a grid", studyGrid(), typeInGridNote},
        {"a net", net(),
         [](fw::Window* w, const QString& word) {
             activate(w);
             tvtest::typeWhereTheFocusIs(w, (word + QStringLiteral("\r")).toLatin1().constData());
         }},
        {"a collection", write(QStringLiteral("Team.tgrids"), "\xEF\xBB\xBF\tS\t0\tTeam\t2\t1.0\t\nG\t0\n"),
         [](fw::Window* w, const QString& word) {
             auto* c = dynamic_cast<GridsWindow*>(w);
             typeInto(w, c->DataTitle->qt(), word);
             QTest::keyClick(c->DataTitle->qt(), Qt::Key_Tab);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        closeAll();
        keepCounting();
        taken = 0;
        fw::Window* w = openInFront(row.file);
        ASSERT_NE(w, nullptr);
        row.edit(w, QStringLiteral("Alpha"));
        ASSERT_TRUE(w->hasUnsavedChanges());
        round();
        EXPECT_EQ(taken, 1);
        const fw::FolderItem kept = PeriodicKeep::Instance().FileOf(w);
        ASSERT_FALSE(kept.isNull());
        const QByteArray first = read(kept);
        EXPECT_TRUE(first.contains("Alpha"));
        const ino_t inode = inodeOf(kept);

        round();
        round();
        EXPECT_EQ(taken, 1) << "the work as it was kept is not taken again";
        EXPECT_EQ(inodeOf(kept), inode);

        row.edit(w, QStringLiteral("Omega"));
        round();
        EXPECT_EQ(taken, 2);
        const QByteArray second = read(PeriodicKeep::Instance().FileOf(w));
        EXPECT_TRUE(second.contains("Omega"));
        // Byte for byte what the window's own Save, by its key, writes.
        activate(w);
        QTest::keyClick(tvtest::keysOf(w), Qt::Key_S, Qt::ControlModifier);
        ASSERT_FALSE(w->hasUnsavedChanges());
        EXPECT_EQ(second, read(row.file));
        PeriodicKeep::Instance().Stop();
        closeAll();
    }
}

// A grid's work is copied a part at a time, the user's keys taken between
// parts; a copy the user changed before it was whole is never written, and
// the next round keeps the grid with the change.
TEST_F(KeptWorkRoundsInputTest, AGridChangedWhileItIsCopiedInPartsIsKeptWithTheChange) {
    // Each part copies one construct or element, none while held: the copy
    // takes as many turns of the loop as the test says.
    struct OneAtATime : PeriodicKeep::Copying {
        std::shared_ptr<PeriodicKeep::Copying> inner;
        int* parts;
        bool* held;
        bool copySome(double) override {
            ++*parts;
            return !*held && inner->copySome(0);
        }
        void make(KeptWorkStore::Work& work, QString& note) override { inner->make(work, note); }
        void drop() override { inner->drop(); }
    };
    int parts = 0;
    bool held = true;
    keepCounting([&parts, &held](std::shared_ptr<PeriodicKeep::Copying> inner) {
        auto wrapped = std::make_shared<OneAtATime>();
        wrapped->inner = std::move(inner);
        wrapped->parts = &parts;
        wrapped->held = &held;
        return wrapped;
    });
    fw::Window* w = openInFront(studyGrid(40));
    ASSERT_NE(w, nullptr);
    typeInGridNote(w, QStringLiteral("Before"));
    PeriodicKeep::Instance().KeepNow();
    // The round has returned with the copy begun: the loop goes on.
    ASSERT_SOON(parts >= 3);
    typeInGridNote(w, QStringLiteral("During"));
    held = false;
    PeriodicKeep::Instance().WaitWritten();
    EXPECT_TRUE(PeriodicKeep::Instance().FileOf(w).isNull()) << "a copy changed before it was whole is not kept";
    EXPECT_TRUE(keptList().isEmpty());

    round();
    EXPECT_EQ(taken, 2);
    const fw::FolderItem kept = PeriodicKeep::Instance().FileOf(w);
    ASSERT_FALSE(kept.isNull());
    EXPECT_TRUE(read(kept).contains("During"));
    // Byte for byte what the grid's Save writes.
    activate(w);
    QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(w->hasUnsavedChanges());
    EXPECT_EQ(read(kept), read(GridWindow::OfWindow(w)->Document()->itsFile()));
}

// The end keeps the smallest work first, each listed as it is written, the
// grid in front last; a window whose copy of the last round holds its work
// as it stands is not written again.
TEST_F(KeptWorkRoundsInputTest, TheEndKeepsTheSmallestFirstAndLeavesCurrentCopies) {
    keepCounting();
    fw::Window* script = openInFront(write(QStringLiteral("run.tavroscript"), "Dim n As Integer\n"));
    fw::Window* text = openInFront(write(QStringLiteral("notes.txt"), "first\n"));
    fw::Window* grid = openInFront(studyGrid(300));
    ASSERT_TRUE(script && text && grid);
    typeInText(script, QStringLiteral("Kept by the round"));
    round();
    const fw::FolderItem scriptCopy = PeriodicKeep::Instance().FileOf(script);
    ASSERT_FALSE(scriptCopy.isNull());
    const ino_t scriptInode = inodeOf(scriptCopy);
    typeInText(text, QStringLiteral("Small"));
    typeInGridNote(grid, QStringLiteral("Large"));
    activate(grid);
    ASSERT_EQ(fw::Window::windows().value(0), grid);

    const QList<fw::FolderItem> kept = App().KeepUnsavedWork();
    ASSERT_EQ(kept.size(), 3);
    // The text, shorter than the script, then the script, then the grid.
    EXPECT_TRUE(read(kept[0]).contains("Small"));
    EXPECT_EQ(kept[1], scriptCopy);
    EXPECT_EQ(inodeOf(scriptCopy), scriptInode) << "the round's copy is the work as it stands";
    EXPECT_TRUE(read(kept[2]).contains("Large"));
    // Listed as written: the script by the round, then the text, the grid.
    const QList<KeptWork> list = keptList();
    ASSERT_EQ(list.size(), 3);
    EXPECT_TRUE(list[1].original.endsWith(QStringLiteral("notes.txt"))) << qPrintable(list[1].original);
    EXPECT_TRUE(list[2].original.endsWith(QStringLiteral("study.tgrid"))) << qPrintable(list[2].original);
}

} // namespace
