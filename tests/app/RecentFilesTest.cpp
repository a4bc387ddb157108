/*
 * Checks the recent files list through three views of it: the RecentFiles array, the File menu's
 * submenu and the saved preference file. RecentUpdate appends, so the array and the saved lines
 * run oldest first, while the menu shows them in reverse. Restoring reads the saved lines back
 * into the array, and choosing a menu entry either opens the file or takes it off the list.
 */
#include "AppTestSupport.h"

#include "app/MenuRecent.h"

namespace {

using namespace tv;
using tvtest::AppFixture;
using tvtest::DialogKind;

class RecentFilesTest : public AppFixture {
protected:
    // Writes a real one-byte file, since restoring drops lines whose file does not exist. The
    // number is padded to two digits: 2 gives "f02.txt".
    fw::FolderItem file(int n) {
        return write(root, QStringLiteral("f%1.txt").arg(n, 2, 10, QLatin1Char('0')), QByteArrayLiteral("x"));
    }
    fw::FolderItem prefFile() const { return App().FPref.child(QStringLiteral("recentmenu")); }
    // Names in array order, oldest first, so the first name here belongs to the last menu entry.
    QStringList names() const {
        QStringList list;
        for (const fw::FolderItem& f : App().RecentFiles)
            list << f.name();
        return list;
    }
};

TEST_F(RecentFilesTest, NewestFirstAtMostTwentyAndSavedWithAMark) {
    EXPECT_EQ(FileOpenRecent().count(), 0);
    QList<fw::FolderItem> files;
    for (int n = 1; n <= 21; ++n)
        files << file(n);
    for (const fw::FolderItem& f : files)
        App().RecentUpdate(f);
    ASSERT_EQ(App().RecentFiles.size(), 20);
    EXPECT_EQ(App().RecentFiles.first(), files[1]);  // the first one opened is gone
    EXPECT_EQ(FileOpenRecent().count(), 20);
    EXPECT_EQ(FileOpenRecent().item(0)->text(), QStringLiteral("f21.txt"));
    EXPECT_EQ(FileOpenRecent().item(19)->text(), QStringLiteral("f02.txt"));

    QStringList urls;
    // Starts at 1 because files[0], f01, was pushed out by the 21st update.
    for (qsizetype i = 1; i < files.size(); ++i)
        urls << files[i].urlPath();
    // The saved text begins with the UTF-8 byte order mark and has no line end after the last
    // path.
    EXPECT_EQ(read(prefFile()), QByteArray("\xEF\xBB\xBF") + urls.join(GeneralU::gEOL).toUtf8());

    // Opening one again moves it to the top without a second entry.
    App().RecentUpdate(files[5]);
    EXPECT_EQ(App().RecentFiles.size(), 20);
    EXPECT_EQ(App().RecentFiles.count(files[5]), 1);
    EXPECT_EQ(FileOpenRecent().item(0)->text(), QStringLiteral("f06.txt"));
}

// Neither file is written to disk: an update takes an entry whose file does not exist.
TEST_F(RecentFilesTest, UrlPathsThatDifferInCaseAreOneFile) {
    const fw::FolderItem lower = root.child(QStringLiteral("plan.txt"));
    const fw::FolderItem upper = root.child(QStringLiteral("PLAN.txt"));
    App().RecentUpdate(lower);
    App().RecentUpdate(upper);
    ASSERT_EQ(App().RecentFiles.size(), 1);
    EXPECT_EQ(App().RecentFiles[0], upper);
}

TEST_F(RecentFilesTest, RestoreKeepsEveryExistingLineAndDropsTheRest) {
    QStringList lines;
    for (int n = 1; n <= 25; ++n)
        lines << file(n).urlPath();
    lines.insert(3, root.child(QStringLiteral("deleted.txt")).urlPath());
    // Index 7 counts the line already inserted at 3, so this one lands between f06 and f07.
    lines.insert(7, QStringLiteral("not a url"));
    // Any line ends, with or without the mark.
    write(App().FPref, QStringLiteral("recentmenu"), lines.join(QStringLiteral("\r\n")).toUtf8());
    App().RecentMenuRestore();
    ASSERT_EQ(App().RecentFiles.size(), 25);  // more than 20: restore applies no bound
    EXPECT_EQ(names().first(), QStringLiteral("f01.txt"));
    EXPECT_EQ(names().last(), QStringLiteral("f25.txt"));
    // Rewritten at once without the dropped lines.
    lines.removeAt(7);
    // The higher index had to go first: with 3 removed before it, index 7 would have been f07.
    lines.removeAt(3);
    EXPECT_EQ(read(prefFile()), QByteArray("\xEF\xBB\xBF") + lines.join(GeneralU::gEOL).toUtf8());
    // The next update adds one and removes only the oldest.
    App().RecentUpdate(file(26));
    // 25 + 1 - 1: an update over the bound drops one entry and does not trim the list back to 20.
    EXPECT_EQ(App().RecentFiles.size(), 25);
    EXPECT_EQ(names().first(), QStringLiteral("f02.txt"));
}

TEST_F(RecentFilesTest, MissingFileNeitherFailsNorWrites) {
    App().RecentMenuRestore();
    EXPECT_TRUE(App().RecentFiles.isEmpty());
    EXPECT_EQ(FileOpenRecent().count(), 0);
    EXPECT_FALSE(prefFile().exists());
}

TEST_F(RecentFilesTest, ChoosingAnEntryReopensOrDropsIt) {
    const fw::FolderItem kept = file(1);
    const fw::FolderItem deleted = file(2);
    App().RecentUpdate(kept);
    App().RecentUpdate(deleted);
    // Removed only after the update, so the list still holds an entry for a missing file.
    QFile::remove(deleted.nativePath());

    // The entry at the top stands for the deleted file.
    EXPECT_TRUE(App()._MenuRecent_Action(0));
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].message, QStringLiteral("File no longer available"));
    EXPECT_EQ(dialogs[0].explanation,
              QStringLiteral("\"f02.txt\" could not be found. It may have been deleted or moved."));
    EXPECT_EQ(names(), QStringList({"f01.txt"}));
    EXPECT_EQ(FileOpenRecent().count(), 1);
    EXPECT_EQ(read(prefFile()), QByteArray("\xEF\xBB\xBF") + kept.urlPath().toUtf8());
    EXPECT_TRUE(opened.isEmpty());

    // An existing file opens through the normal path.
    EXPECT_TRUE(App()._MenuRecent_Action(0));
    // The same index 0 now means f01, because dropping f02 moved it to the top of the menu.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].file, kept);
    EXPECT_TRUE(FileOpenRecent().item(0)->autoEnabled());
}

} // namespace
