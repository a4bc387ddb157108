// Saving a grid as a one-grid file and reading the file back.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "GridFormatFixtures.h"
#include "app/App.h"
#include "framework/gui/TestHooks.h"
#include "grid/ui/GridWindow.h"

using gridformat::smallGrid;

namespace {

struct RecentFiles {
    QStringList paths;
    RecentFiles() {
        tv::Grid::RecentUpdate = [this](const fw::FolderItem& f) { paths.append(f.nativePath()); };
    }
    ~RecentFiles() { tv::Grid::RecentUpdate = nullptr; }
};

TEST(GridFormatSave, FileRoundTrip) {
    QTemporaryDir dir;
    RecentFiles recent;
    auto g = smallGrid();
    const auto file = fw::FolderItem::fromNativePath(dir.path()).child(QStringLiteral("family.tgrid"));
    ASSERT_TRUE(g->Save(file));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith(QByteArray("\xEF\xBB\xBF\tGrid\t9#")));
    EXPECT_NE(bytes.indexOf("\tTavroGrid\n"), -1);
    EXPECT_EQ(recent.paths, QStringList{file.nativePath()});
    EXPECT_TRUE(g->itsFile().isNull());   // saving to an item does not make it the grid's file

    auto source = fw::Ref<tv::cText>::make(file);
    auto back = tv::Grid::New();
    ASSERT_EQ(back->Decode(source), 0);
    EXPECT_EQ(back->Encode(QString()), g->Encode(QString()));

    // Nothing is written to a null item or over a folder.
    EXPECT_FALSE(g->Save(fw::FolderItem()));
    EXPECT_FALSE(g->Save(fw::FolderItem::fromNativePath(dir.path())));
    EXPECT_EQ(recent.paths.size(), 1);
}

TEST(GridFormatSave, SaveAsFromAWindow) {
    QTemporaryDir dir;
    fw::TestHooks::Scope hooks;
    auto g = smallGrid();
    auto window = tv::GridWindow::New(g);
    window->setTitle(QStringLiteral("Family"));

    fw::TestHooks::answerFileDialog(QString());   // cancelled
    EXPECT_FALSE(g->SaveAs(window));
    EXPECT_TRUE(g->itsFile().isNull());
    EXPECT_EQ(window->Title(), QStringLiteral("Family"));

    const QString path = dir.filePath(QStringLiteral("a.b.tgrid"));
    fw::TestHooks::answerFileDialog(path);
    EXPECT_TRUE(g->Save(window));   // no file yet: asks
    EXPECT_EQ(g->itsFile().nativePath(), path);
    EXPECT_EQ(window->Title(), QStringLiteral("a"));
    EXPECT_TRUE(fw::FolderItem::fromNativePath(path).exists());

    // With a file, Save writes it without asking.
    g->setData(QStringLiteral("Note"), QStringLiteral("changed"));
    EXPECT_TRUE(g->Save(window));
    EXPECT_NE(fw::FolderItem::fromNativePath(path).readAll().indexOf("_Note\tchanged"), -1);
    window->Close();
}

// The window's changed flag follows the file: cleared only when the text was
// written. A Save As that writes nothing keeps the old file and title.
TEST(GridFormatSave, ChangedFlagFollowsWhatWasWritten) {
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("family.tgrid"));
    const QString noFolder = dir.filePath(QStringLiteral("missing/other.tgrid"));
    const QString firstFile = dir.filePath(QStringLiteral("first.tgrid"));
    struct Row {
        const char* name;
        QString ownFile;   // "" none
        bool saveAs;
        QString answer;    // the dialog's answer; "" cancels
        bool saved;
        QString fileAfter, titleAfter;
    };
    const Row rows[] = {
        {"save as written", {}, true, good, true, good, "family"},
        {"save as cancelled", {}, true, {}, false, {}, "Family"},
        {"save as into a missing folder", {}, true, noFolder, false, {}, "Family"},
        {"save as failing keeps the old file", firstFile, true, noFolder, false, firstFile, "Family"},
        {"save without a file asks", {}, false, good, true, good, "family"},
        {"save without a file, cancelled", {}, false, {}, false, {}, "Family"},
        {"save to its own file", firstFile, false, {}, true, firstFile, "Family"},
        {"save to a file in a missing folder", noFolder, false, {}, false, noFolder, "Family"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fw::TestHooks::Scope hooks;
        auto g = smallGrid();
        if (!row.ownFile.isEmpty())
            g->setitsFile(fw::FolderItem::fromNativePath(row.ownFile));
        auto window = tv::GridWindow::New(g);
        window->setTitle(QStringLiteral("Family"));
        window->Changed = true;
        const bool asks = row.saveAs || row.ownFile.isEmpty();
        if (asks)
            fw::TestHooks::answerFileDialog(row.answer);
        EXPECT_EQ(row.saveAs ? g->SaveAs(window) : g->Save(window), row.saved);
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
        EXPECT_EQ(window->Changed, !row.saved);
        EXPECT_EQ(g->itsFile().isNull() ? QString() : g->itsFile().nativePath(), row.fileAfter);
        EXPECT_EQ(window->Title(), row.titleAfter);
        window->Close();
    }
    // Without a window there is nothing to ask from: no dialog, no file.
    fw::TestHooks::Scope hooks;
    auto g = smallGrid();
    EXPECT_FALSE(g->Save(fw::Ref<tv::GridWindow>()));
    EXPECT_TRUE(g->itsFile().isNull());
}

// Scripts and web requests save by a name inside a program folder; nothing
// they name may land outside it.
TEST(GridFormatSave, SaveInFolderStaysInsideTheFolder) {
    QTemporaryDir dir;
    const auto root = fw::FolderItem::fromNativePath(dir.path());
    const auto docs = root.child(QStringLiteral("Tavro"));
    const auto pref = root.child(QStringLiteral("Tavrola"));
    docs.createAsFolder();
    pref.createAsFolder();
    auto& app = tv::App();
    const auto oldDoc = app.FDoc;
    const auto oldPref = app.FPref;
    app.FDoc = docs;
    app.FPref = pref;
    RecentFiles recent;
    auto g = smallGrid();
    const struct {
        const char* name;
        const char* folder;
        const char* written;   // relative to the temporary folder; "" for nothing
    } rows[] = {
        {"a.tgrid", "", "Tavro/a.tgrid"},
        {"study/one/b.tgrid", "Documents", "Tavro/study/one/b.tgrid"},
        {"c.tgrid", "pref", "Tavrola/c.tgrid"},
        {"../escaped.tgrid", "", ""},
        {"study/../../escaped.tgrid", "", ""},
        {"study", "", ""},   // an existing folder
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const bool saved = g->SaveInFolder(QString::fromLatin1(row.name), QString::fromLatin1(row.folder));
        EXPECT_EQ(saved, *row.written != 0);
        if (*row.written) {
            EXPECT_TRUE(QFileInfo(dir.filePath(QString::fromLatin1(row.written))).isFile());
        }
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("escaped.tgrid"))));
    EXPECT_EQ(recent.paths.size(), 3);
    EXPECT_TRUE(g->itsFile().isNull());
    app.FDoc = oldDoc;
    app.FPref = oldPref;
}

} // namespace
