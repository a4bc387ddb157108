/*
 * Checks the identifier that FileU makes for a file, and how it leads back to the file after that
 * was moved or renamed. It is one line of five fields parted by spaces, among them the file's URL,
 * its folder relative to a base file, its length and its creation time. GetFID makes it, and
 * GetFolderItemFromFID goes from it to a file and rewrites the caller's string when the file turns
 * up elsewhere. The last test runs the searches by length and creation time on their own.
 */
#include "util/FileU.h"

#include <QDir>

#include "FileUIdentifiersKit.h"
#include "framework/core/CallsAside.h"
#include "framework/core/Date.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "util/GeneralU.h"

namespace {

using namespace tv;
using tvtest::FileUIdentifiersTest;

// Since spaces part the fields, those in names have to be encoded: "Study 1" is written Study%201,
// and the count stays at 5. The name and extension handed back are decoded.
TEST_F(FileUIdentifiersTest, IdentifierNamesTheFileThreeWays) {
    QString name, extension;
    const QString id = FileU::GetFID(grid, base, name, extension);
    EXPECT_TRUE(id.startsWith(grids.urlPath() + "/Study%201/g7.tgrid Study%201 512 ")) << id.toStdString();
    EXPECT_EQ(fw::countFields(id, " "), 5);
    EXPECT_EQ(fw::nthField(id, " ", 4), fw::format(grid.creationDate().totalSeconds(), "0"));
    EXPECT_EQ(name, QStringLiteral("g7"));
    EXPECT_EQ(extension, QStringLiteral("tgrid"));

    // The name on disk really holds the characters "%20", which must not turn into a space. The
    // extension is what follows the last dot, so ".grid.old" stays in the name.
    const fw::FolderItem beside = write(grids, "my%20x.grid.old.tgrid", "x");
    const QString besideId = FileU::GetFID(beside, base, name, extension);
    EXPECT_TRUE(besideId.contains(".tgrid  1 ")) << besideId.toStdString();  // field 2 empty
    EXPECT_EQ(name, QStringLiteral("my%20x.grid.old"));  // "%2520" decodes once
    EXPECT_EQ(extension, QStringLiteral("tgrid"));
    // Unlike the name GetFID hands back, this one stays encoded as it stands in the URL.
    EXPECT_EQ(FileU::GetNameFromFID(besideId), QStringLiteral("my%2520x.grid.old"));
    EXPECT_EQ(fw::nthField(FileU::GetFID(grid, fw::FolderItem()), " ", 2), QString());
}

// The identifier made by looks through fw::sys (a worker's, by its child)
// is the one made here; nothing is there, none.
TEST_F(FileUIdentifiersTest, AnIdentifierMadeByLooksIsTheSame) {
    for (const fw::FolderItem& from : {base, fw::FolderItem()}) {
        EXPECT_EQ(FileU::GetFIDLooked(grid, from), FileU::GetFID(grid, from));
        // The same comparison is made again with this object in force; it ends with the turn, so
        // the first comparison of the next one runs without it.
        const fw::CallsAside aside;
        EXPECT_EQ(FileU::GetFIDLooked(grid, from), FileU::GetFID(grid, from));
    }
    EXPECT_EQ(FileU::GetFIDLooked(grids.child(QStringLiteral("gone.tgrid")), base), QString());
}

TEST_F(FileUIdentifiersTest, ResolvesWhereTheFileIsNow) {
    const QString stored = FileU::GetFID(grid, base);
    // The lookup may change the string it is given, so it gets a copy and the stored one is kept
    // to compare with.
    QString id = stored;
    EXPECT_EQ(FileU::GetFolderItemFromFID(id, base), grid);
    EXPECT_EQ(id, stored);  // nothing changed

    // The collection folder moved as a whole: found at the relative place.
    ASSERT_TRUE(QDir().rename(grids.nativePath(), root.nativePath() + "/Moved"));
    const fw::FolderItem movedBase = root.child("Moved").child("all.tgrids");
    id = stored;
    const fw::FolderItem found = FileU::GetFolderItemFromFID(id, movedBase);
    EXPECT_EQ(found, root.child("Moved").child("Study 1").child("g7.tgrid"));
    // The string now holds the new URL, while the relative folder and the length are as before.
    EXPECT_TRUE(id.startsWith(root.urlPath() + "/Moved/Study%201/g7.tgrid Study%201 512 ")) << id.toStdString();
}

TEST_F(FileUIdentifiersTest, FoundAfterARenameNotAfterALengthChange) {
    const QString stored = FileU::GetFID(grid, base);
    // A rename leaves the length, 512, and the creation time as they were, and by these the file
    // is known again though its URL no longer fits.
    fw::FolderItem renamed = grid;
    renamed.rename("g8.tgrid");
    QString id = stored;
    EXPECT_EQ(FileU::GetFolderItemFromFID(id, base), renamed);
    EXPECT_TRUE(id.contains("/g8.tgrid "));

    // Field 5 takes no part in the match.
    id = fw::nthField(stored, " ", 1) + " " + fw::nthField(stored, " ", 2) + " " + fw::nthField(stored, " ", 3)
        + " " + fw::nthField(stored, " ", 4) + " 12345";
    EXPECT_EQ(FileU::GetFolderItemFromFID(id, base), renamed);

    QFile f(renamed.nativePath());
    // Four bytes more make 516 instead of 512. The file is closed before the lookup so that the
    // new length is on disk.
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("more");
    f.close();
    id = stored;
    EXPECT_TRUE(FileU::GetFolderItemFromFID(id, base).isNull());
    EXPECT_EQ(id, stored);  // left as it was
}

TEST_F(FileUIdentifiersTest, OnlyFileUrlsResolve) {
    const QString stored = FileU::GetFID(grid, base);
    struct Row {
        const char* name;
        QString id;
        bool found;
    };
    const Row rows[] = {
        {"scheme in capitals", "FILE://" + stored.mid(7), true},
        {"plain path", grid.nativePath(), false},
        {"drive letter", "C:\\Grids\\g7.tgrid", false},
        {"web address", "https://example.org/g7.tgrid", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QString id = r.id;
        EXPECT_EQ(!FileU::GetFolderItemFromFID(id, base).isNull(), r.found);
    }
    // A bare URL whose file is gone resolves to the file of that name beside the base.
    const fw::FolderItem beside = write(grids, "b.tgrid", "b");
    QString bare = root.urlPath() + "/Elsewhere/b.tgrid";
    EXPECT_EQ(FileU::GetFolderItemFromFID(bare, base), beside);
}

TEST_F(FileUIdentifiersTest, TreeAndClimbingSearches) {
    const fw::FolderItem deep = write(root, "t/a/b/x.bin", "12345");
    const double created = deep.creationDate().totalSeconds();
    std::int64_t budget = 10000;
    // The budget is passed by reference and counted down by the search, so it is set again before
    // each call that depends on it.
    EXPECT_EQ(FileU::FindFile(root.child("t"), fw::FolderItem(), 5, created, 0, budget), deep);
    EXPECT_LT(budget, 10000);
    budget = 0;  // spent: plain files of the folder are still compared, no sub-folder entered
    EXPECT_TRUE(FileU::FindFile(root.child("t"), fw::FolderItem(), 5, created, 0, budget).isNull());
    budget = 0;
    EXPECT_EQ(FileU::FindFile(deep.parent(), fw::FolderItem(), 5, created, 0, budget), deep);
    EXPECT_TRUE(FileU::FindFile(root.child("t"), fw::FolderItem(), 6, created, 0, budget = 10000).isNull());
    // Climbing from a sibling folder finds it one level up.
    const fw::FolderItem start = write(root, "t/a/c/start.txt", "");
    // This form takes its starting item and a budget by value: from t/a/c it goes up to t/a and
    // from there down into "b".
    EXPECT_EQ(FileU::FindFile(start, 5, created, 0, 10000), deep);
}

} // namespace
