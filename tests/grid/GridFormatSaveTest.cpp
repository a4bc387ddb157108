// Saving a grid as a one-grid file and reading the file back.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "GridFormatFixtures.h"
#include "util/Settings.h"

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

// Scripts and web requests save by a name inside a program folder; nothing
// they name may land outside it.
TEST(GridFormatSave, SaveInFolderStaysInsideTheFolder) {
    QTemporaryDir dir;
    const auto root = fw::FolderItem::fromNativePath(dir.path());
    const auto docs = root.child(QStringLiteral("Tavro"));
    const auto pref = root.child(QStringLiteral("Tavrola"));
    docs.createAsFolder();
    pref.createAsFolder();
    auto& app = tv::AppSettings();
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
