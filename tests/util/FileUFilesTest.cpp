/*
 * Runs FileU's file work on real files and links below the folders of the ProgramFolders fixture,
 * which the code reaches through AppSettings(). The lookups come first: folder codes, names walked
 * below a folder, and where links lead. Making, reading, saving, appending, renaming, deleting and
 * listing follow, and last the helpers for names and paths. Many tests loop over a table of rows
 * and name the row with SCOPED_TRACE, so a failure tells which input broke. Refused saves are
 * checked by their return value and by what is left on disk, so one that fails but still changes
 * something is caught.
 */
#include "util/FileU.h"

#include <QFileInfo>

#include <cerrno>
#include <functional>
#include <new>
#include <utility>

#include "FileUTestSupport.h"
#include "support/FileSizeLimit.h"
#include "support/PlantedLink.h"
#include "framework/core/Clock.h"
#include "framework/core/Date.h"
#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "util/GeneralU.h"

namespace {

using namespace tv;
using tvtest::ProgramFolders;

using FileUFilesTest = ProgramFolders;

// Codes match without regard to letter case. One that is not known, the empty one included, gives
// FDoc and not a null folder, so a caller cannot tell a mistyped code by the result.
TEST_F(FileUFilesTest, FolderCodes) {
    struct Row {
        const char* code;
        // A pointer to member: the table names the field, and its value is read from the settings
        // only when the row is compared.
        fw::FolderItem Settings::*folder;
    };
    const Row rows[] = {
        {"Pref", &Settings::FPref},   {"pREF", &Settings::FPref},  {"App", &Settings::FResources},
        {"tavro", &Settings::FDoc},   {"", &Settings::FDoc},       {"Elsewhere", &Settings::FDoc},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        EXPECT_EQ(FileU::GetFolder(QString::fromUtf8(r.code)), AppSettings().*r.folder);
    }
}

// A path is refused for its form as well as for where it ends: "a/../a/b.txt" would land on a file
// that exists inside the folder, yet gives a null item, and so do empty steps and a leading or
// trailing slash.
TEST_F(FileUFilesTest, GetFileWalksNamesInsideTheFolder) {
    const fw::FolderItem doc = AppSettings().FDoc;
    write(doc, "a/b.txt", "x");
    // This file has to exist: the rows that reach for it through a link then come back empty
    // because it lies outside the folder, not because nothing is there.
    write(root, "outside.txt", "secret");
    QFile::link(root.nativePath(), doc.nativePath() + "/up");                          // leads out
    QFile::link(doc.nativePath() + "/a", doc.nativePath() + "/inner");                 // stays in
    QFile::link(root.nativePath() + "/outside.txt", doc.nativePath() + "/out.txt");    // leads out
    struct Row {
        const char* name;
        const char* path;
        bool allowFolder;
        const char* found;  // relative to FDoc, "" for nothing
    };
    const Row rows[] = {
        {"file", "a/b.txt", false, "a/b.txt"},
        {"letter case ignored", "A/B.TXT", false, "a/b.txt"},
        {"folder refused", "a", false, ""},
        {"folder allowed", "a", true, "a"},
        {"missing", "a/c.txt", false, ""},
        {"doubled slash", "a//b.txt", false, ""},
        {"leading slash", "/a/b.txt", false, ""},
        {"trailing slash", "a/", true, ""},
        {"empty path", "", true, ""},
        {"dot", "./a/b.txt", false, ""},
        {"dot dot", "a/../a/b.txt", false, ""},
        {"climbing out", "../outside.txt", false, ""},
        {"link leading out", "up/outside.txt", false, ""},
        {"link to a file outside", "out.txt", false, ""},
        {"link staying inside", "inner/b.txt", false, "inner/b.txt"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const fw::FolderItem f = FileU::GetFile(QString::fromUtf8(r.path), doc, r.allowFolder);
        if (*r.found == 0) {
            EXPECT_TRUE(f.isNull()) << f.nativePath().toStdString();
        } else {
            ASSERT_FALSE(f.isNull());
            // absoluteFilePath does not follow links, so the last row expects the path as it was
            // walked, inner/b.txt, and not the a/b.txt it leads to. For "A/B.TXT" the result must
            // carry the spelling on disk, a/b.txt.
            EXPECT_EQ(QFileInfo(f.nativePath()).absoluteFilePath(),
                      QFileInfo(doc.nativePath() + "/" + QString::fromUtf8(r.found)).absoluteFilePath());
        }
    }
    EXPECT_TRUE(FileU::FolderItemExists("a", doc, true));
    EXPECT_FALSE(FileU::FolderItemExists("a", doc, false));
    // Given as text, the folder is a code as in GetFolder, here the one for FDoc. A null item
    // instead of a folder or file is answered with false or a null item, without an exception.
    EXPECT_TRUE(FileU::FolderItemExists("a/b.txt", QString("Tavro"), false));
    EXPECT_FALSE(FileU::FolderItemExists(fw::FolderItem(), false));
    EXPECT_TRUE(FileU::GetFile("a/b.txt", fw::FolderItem(), false).isNull());
}

// Destination differs from GetFile in that nothing has to be there and a link leading out is
// followed, not refused. It names the place where a write would land, and IsInside then decides
// whether that place is acceptable. Paths with "..", or with an empty step, and a null folder name
// no place at all.
TEST_F(FileUFilesTest, TheDestinationOfAPathIsWhereEveryLinkOnItsWayLeads) {
    const fw::FolderItem doc = AppSettings().FDoc;
    write(doc, "box/a.txt", "x");
    write(doc, "mine.txt", "mine");
    write(root, "outside/far.txt", "far");
    QFile::link(doc.nativePath() + "/mine.txt", doc.nativePath() + "/box/to-mine.txt");
    QFile::link(root.nativePath() + "/outside", doc.nativePath() + "/box/far");
    QFile::link(doc.nativePath() + "/box/a.txt", doc.nativePath() + "/box/to-a.txt");
    // The target is never made. The link itself lies in "box" and its target does not, so the
    // row's "not inside" shows that a link is followed even when it leads to nothing yet.
    QFile::link(doc.nativePath() + "/gone.txt", doc.nativePath() + "/box/dangling.txt");
    const fw::FolderItem box = doc.child("box");
    struct Row {
        const char* name;
        const char* path;
        bool named;    // the walk names a place
        bool inside;   // that place lies inside "box"
    };
    const Row rows[] = {
        {"a file", "box/a.txt", true, true},
        {"a file to be made, folders on the way missing", "box/new/deeper/b.txt", true, true},
        {"a link staying inside", "box/to-a.txt", true, true},
        {"a file link to the documents folder", "box/to-mine.txt", true, false},
        {"a folder link out of the documents folder", "box/far/far.txt", true, false},
        {"a file to be made through a folder link", "box/far/new/b.txt", true, false},
        {"a dangling link", "box/dangling.txt", true, false},
        {"dot dot", "box/../mine.txt", false, false},
        {"an empty step", "box//a.txt", false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const fw::FolderItem place = FileU::Destination(QString::fromUtf8(r.path), doc);
        EXPECT_EQ(!place.isNull(), r.named);
        // For the last two rows the place is null, and IsInside has to answer false for it: a path
        // that names nothing must not pass as one that stays inside.
        EXPECT_EQ(FileU::IsInside(place, box), r.inside);
    }
    // Nothing was made on the way.
    EXPECT_FALSE(box.child("new").exists());
    EXPECT_FALSE(root.child("outside").child("new").exists());
    EXPECT_TRUE(FileU::Destination("a.txt", fw::FolderItem()).isNull());
}

// A link in a folder every user may write resolves to what it leads to
// when it is the user's own, and stays the link when another user made it:
// what is opened or saved through it then meets the link's refusal.
TEST_F(FileUFilesTest, ResolveFollowsNoOtherUsersLinkInASharedFolder) {
    // The second row needs a link owned by another user, which not every environment lets a test
    // make, so the test is skipped there and does not fail.
    if (!tvtest::canPlantLinks())
        GTEST_SKIP() << tvtest::kWhyNoPlantedLinks;
    const fw::FolderItem mine = write(root, "private/mine.txt", "mine");
    const QString shared = root.nativePath() + "/shared";
    tvtest::sharedFolder(shared);
    const struct {
        const char* name;
        // The effective user is the one that files made by this process belong to.
        uid_t owner;
        bool followed;
    } rows[] = {
        {"the user's own link", ::geteuid(), true},
        {"another user's link", tvtest::linkPlanterUid(), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const fw::FolderItem link = fw::FolderItem::fromNativePath(shared).child(QString::fromLatin1(row.name));
        tvtest::plantLink(link.nativePath(), mine.nativePath(), row.owner);
        // A link that is followed gives the canonical path, in which links further up, such as one
        // on the way to the temporary folder, are resolved too. One that is not followed comes
        // back as the unchanged link and not as a null item.
        EXPECT_EQ(FileU::Resolve(link).nativePath(),
                  row.followed ? QFileInfo(mine.nativePath()).canonicalFilePath() : link.nativePath());
    }
}

// Only the folders before the last name are made. The last name comes back as an item that does
// not exist yet, for the caller to write. With true as the last argument a folder that is already
// there is accepted as the result; with false it is refused.
TEST_F(FileUFilesTest, MakeFolderItemMakesTheFoldersOnTheWay) {
    const fw::FolderItem doc = AppSettings().FDoc;
    const fw::FolderItem c = FileU::MakeFolderItem("a/b/c.txt", doc, false);
    ASSERT_FALSE(c.isNull());
    EXPECT_FALSE(c.exists());
    EXPECT_TRUE(doc.child("a").child("b").isFolder());
    EXPECT_EQ(c, doc.child("a").child("b").child("c.txt"));

    EXPECT_TRUE(FileU::MakeFolderItem("a/b", doc, false).isNull());   // an existing folder
    EXPECT_FALSE(FileU::MakeFolderItem("a/b", doc, true).isNull());
    write(doc, "file", "x");
    EXPECT_TRUE(FileU::MakeFolderItem("file/x.txt", doc, false).isNull());  // a file in the way
    EXPECT_TRUE(FileU::MakeFolderItem("../x.txt", doc, false).isNull());
    EXPECT_TRUE(FileU::MakeFolderItem("a//x.txt", doc, false).isNull());

    QFile::link(root.nativePath(), doc.nativePath() + "/up");
    // The check on where a link leads has to come before a folder is made: "up" leads to root, so
    // making folders first and refusing afterwards would leave root/made behind.
    EXPECT_TRUE(FileU::MakeFolderItem("up/made/x.txt", doc, false).isNull());
    EXPECT_FALSE(root.child("made").exists());  // nothing made outside
    EXPECT_TRUE(FileU::MakeFolderItem("x.txt", fw::FolderItem(), false).isNull());
}

// A mark is dropped only at the very start and only once; a second one is text and stays as
// U+FEFF. Line ends come back as they are in the file, "\r\n" included. Bytes that are not valid
// UTF-8 are read in another way instead of being replaced: the single byte 8E comes out as "é".
TEST_F(FileUFilesTest, ReadingDropsOneByteOrderMark) {
    const fw::FolderItem doc = AppSettings().FDoc;
    struct Row {
        const char* name;
        QByteArray bytes;
        QString text;
    };
    const Row rows[] = {
        {"plain", "abc\r\ndef", "abc\r\ndef"},
        {"one mark dropped", "\xEF\xBB\xBFx", "x"},
        {"second mark stays", "\xEF\xBB\xBF\xEF\xBB\xBFx", QString(QChar(0xFEFF)) + "x"},
        {"empty file", "", ""},
        {"not UTF-8 never gives U+FFFD", "caf\x8E", QString::fromUtf8("café")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        write(doc, "f.txt", r.bytes);
        EXPECT_EQ(FileU::GetFileData("f.txt", QString("Tavro")), r.text);
    }
    // A null item, a folder and a missing file are read as no text, without an exception. A null
    // QString equals an empty one, so these checks, like the row of the empty file, do not tell
    // the two apart.
    EXPECT_EQ(FileU::GetFileData(fw::FolderItem()), QString());
    EXPECT_EQ(FileU::GetFileData(doc), QString());
    EXPECT_EQ(FileU::GetFileData("missing.txt", doc), QString());
}

// The second text is shorter than the first, so bytes of the first would show at the end if the
// file were overwritten in place without being cut. The last argument asks for a byte order mark:
// "é" is then saved as EF BB BF C3 A9.
TEST_F(FileUFilesTest, SaveDataWritesWholeFilesAtomically) {
    const fw::FolderItem pref = AppSettings().FPref;
    ASSERT_TRUE(FileU::SaveData("first, longer text", "Tavro Text", "s/x.txt", QString("Pref"), false));
    ASSERT_TRUE(FileU::SaveData(QString::fromUtf8("é"), "Tavro Text", "s/x.txt", QString("Pref"), true));
    EXPECT_EQ(read(pref.child("s").child("x.txt")), QByteArray("\xEF\xBB\xBF\xC3\xA9"));
    EXPECT_FALSE(FileU::SaveData("x", "Tavro Text", pref.child("s"), false));  // a folder
    EXPECT_FALSE(FileU::SaveData("x", "Tavro Text", fw::FolderItem(), false));
    // Given as an item, the file needs a folder that exists: "none" is not made. The form with a
    // path and a folder code, used for "s/x.txt" above, does make the folders on the way.
    EXPECT_FALSE(FileU::SaveData("x", "Tavro Text", pref.child("none").child("x.txt"), false));
    EXPECT_FALSE(FileU::SaveData("x", "Tavro Text", "../escape.txt", pref, false));
    EXPECT_FALSE(root.child("escape.txt").exists());
    // No temporary files are left beside the saved one.
    EXPECT_EQ(pref.child("s").count(), 1);
}

TEST_F(FileUFilesTest, ASaveThatFailsOnTheWayIsAFailedSaveAndKeepsTheOldFile) {
    const fw::FolderItem pref = AppSettings().FPref;
    ASSERT_TRUE(FileU::SaveData("old", "Tavro Text", "x.txt", QString("Pref"), false));
    {
        // The text with its mark is 1003 bytes against a limit of 16, so the write breaks off
        // after the save has begun. The block ends the limit before the file is read back.
        const tvtest::FileSizeLimit full(16);   // the disk fills during the write
        EXPECT_FALSE(FileU::SaveData(QString(1000, QLatin1Char('n')), "Tavro Text", "x.txt", QString("Pref"), true));
    }
    EXPECT_EQ(read(pref.child("x.txt")), QByteArray("old"));
    EXPECT_EQ(pref.count(), 1);   // nothing half-written left beside it
}

// The reason comes back through the optional last argument. Where the write itself fails it is the
// system's text for the error; where the target cannot be a file at all it is FileU's own words.
TEST_F(FileUFilesTest, AFailedSaveSaysWhyInTheSystemsWords) {
    const fw::FolderItem pref = AppSettings().FPref;
    ASSERT_TRUE(FileU::SaveData("old", "Tavro Text", "x.txt", QString("Pref"), false));
    const fw::FolderItem file = pref.child("x.txt");
    // The system's words, in the language the tests run in.
    for (const int error : {ENOSPC, EROFS, EACCES}) {
        SCOPED_TRACE(error);
        // The error is imposed for as long as this object lives, so no full or read-only disk is
        // needed. It is made anew in each turn and ends with it.
        const fw::WriteRefusal refused(error);
        QString why;
        EXPECT_FALSE(FileU::SaveData("new", "Tavro Text", file, false, &why));
        EXPECT_EQ(why, fw::systemReason(error));
    }
    // One string serves the three saves below. Each expects a reason other than the one before, so
    // text left over from an earlier call cannot pass for a new one.
    QString why;
    {
        const tvtest::FileSizeLimit limit(16);
        EXPECT_FALSE(FileU::SaveData(QString(1000, QLatin1Char('n')), "Tavro Text", file, false, &why));
    }
    // A limit on the size of a file is reported as EFBIG, not as the ENOSPC of a full disk.
    EXPECT_EQ(why, fw::systemReason(EFBIG));
    EXPECT_FALSE(FileU::SaveData("new", "Tavro Text", pref, false, &why));
    EXPECT_EQ(why, QStringLiteral("it is a folder"));
    EXPECT_FALSE(FileU::SaveData("new", "Tavro Text", pref.child("gone").child("x.txt"), false, &why));
    EXPECT_EQ(why, QStringLiteral("its folder does not exist"));
    EXPECT_EQ(read(file), QByteArray("old"));
    EXPECT_EQ(pref.count(), 1);
}

// A text handed over in pieces is written as the pieces' UTF-8 one after
// the other; a write that fails on the way, a piece that cannot be made
// (out of memory) and a file that cannot be written leave the old file as
// it was, with nothing beside it, and say why.
TEST_F(FileUFilesTest, ATextSavedInPiecesIsWholeOrTheOldFileStays) {
    const fw::FolderItem pref = AppSettings().FPref;
    const fw::FolderItem file = pref.child("x.txt");
    // Turns a list into the function SaveDataInPieces asks for, which is given "put" and calls it
    // once for each piece. The list is captured by value because the returned function outlives
    // the call that made it.
    const auto pieces = [](const QStringList& list) {
        return [list](const std::function<void(QStringView)>& put) {
            for (const QString& piece : list)
                put(piece);
        };
    };
    // The mark is written once, before the first piece, and not with each one. The empty string
    // among the pieces must add nothing and must not end the text early.
    ASSERT_TRUE(FileU::SaveDataInPieces(pieces({QString::fromUtf8("caf\u00E9 "), QStringLiteral("and "), QString(),
                                                QString::fromUtf8("\U0001F600 end")}),
                                        file, true));
    // The literal is split after the mark because a hexadecimal escape takes every hex digit that
    // follows: "\xBFcaf" would be read as one number. The "b" in the next comparison stands apart
    // for the same reason.
    EXPECT_EQ(read(file), QByteArray("\xEF\xBB\xBF" "caf\xC3\xA9 and \xF0\x9F\x98\x80 end"));
    // A pair whose halves fall in two pieces is one character.
    const QString emoji = QString::fromUtf8("\U0001F600");
    // U+1F600 is the pair D83D DE00 in UTF-16. The first piece ends with D83D and the second
    // begins with DE00, so encoding each piece by itself would meet two lone halves; the first has
    // to be held until the next piece arrives, to give F0 9F 98 80.
    ASSERT_TRUE(FileU::SaveDataInPieces(pieces({QStringLiteral("a") + emoji.at(0), emoji.at(1) + QStringLiteral("b")}),
                                        file, false));
    EXPECT_EQ(read(file), QByteArray("a\xF0\x9F\x98\x80" "b"));
    // Sets the file back to a known content, which each failing row below must leave as it is.
    ASSERT_TRUE(FileU::SaveData("old", "Tavro Text", file, false));
    const struct {
        const char* name;
        // Each row makes its own call, since some need a limit, a refusal or a source of pieces
        // that throws, alive just as long as the save.
        std::function<bool(QString&)> save;
        QString why;
    } rows[] = {
        {"the disk fills during the write",
         [&](QString& why) {
             // The first piece, 10 bytes, fits within 16 and the second, 1000 bytes, does not, so
             // the failure falls between pieces. The limit ends with the lambda, before the loop
             // reads the file.
             const tvtest::FileSizeLimit full(16);
             return FileU::SaveDataInPieces(pieces({QString(10, 'a'), QString(1000, 'n'), QString(10, 'z')}), file,
                                            false, &why);
         },
         fw::systemReason(EFBIG)},
        {"no room for the next piece",
         [&](QString& why) {
             // Should the exception come out of the save, the catch turns it into the same false
             // and reason that the loop checks in the other rows. What matters is that the piece
             // already handed over does not reach the old file.
             try {
                 return FileU::SaveDataInPieces(
                     [](const std::function<void(QStringView)>& put) {
                         put(QStringLiteral("first piece"));
                         throw std::bad_alloc();
                     },
                     file, false, &why);
             } catch (const std::bad_alloc&) {
                 why = QStringLiteral("out of memory");
                 return false;
             }
         },
         QStringLiteral("out of memory")},
        {"half of a character, which UTF-8 has no bytes for",
         [&](QString& why) {
             // DE00 is the second half of a pair and follows an "x", so it belongs to nothing. The
             // good piece before it does not save the text: the whole is refused, and no
             // substitute character is written.
             return FileU::SaveDataInPieces(pieces({QStringLiteral("first "), QStringLiteral("x") + QChar(0xDE00)}),
                                            file, false, &why);
         },
         QStringLiteral("the text holds half of a character (a lone UTF-16 surrogate), which UTF-8 cannot hold; "
                        "nothing was written")},
        {"half of a character in a text saved whole",
         [&](QString& why) {
             // Here D83D, a first half, is followed by "y" where its second half should be. A text
             // saved whole is refused with the same words as one saved in pieces.
             return FileU::SaveData(QStringLiteral("x") + QChar(0xD83D) + QStringLiteral("y"), QStringLiteral("Tavro Text"),
                                    file, false, &why);
         },
         QStringLiteral("the text holds half of a character (a lone UTF-16 surrogate), which UTF-8 cannot hold; "
                        "nothing was written")},
        {"a folder", [&](QString& why) { return FileU::SaveDataInPieces(pieces({"new"}), pref, false, &why); },
         QStringLiteral("it is a folder")},
        {"a read-only disk",
         [&](QString& why) {
             const fw::WriteRefusal refused(EROFS);
             return FileU::SaveDataInPieces(pieces({"new"}), file, false, &why);
         },
         fw::systemReason(EROFS)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QString why;
        EXPECT_FALSE(row.save(why));
        EXPECT_EQ(why, row.why);
        EXPECT_EQ(read(file), QByteArray("old"));
        EXPECT_EQ(pref.count(), 1);
    }
}

// The steps build on one file and on what the step before left, so their order matters. The first
// append makes the folder "log" and the file; the second adds to its end.
TEST_F(FileUFilesTest, AppendRenameDelete) {
    const fw::FolderItem doc = AppSettings().FDoc;
    ASSERT_TRUE(FileU::AppendText("a", "log/l.txt", QString("Tavro")));
    ASSERT_TRUE(FileU::AppendText("b", "log/l.txt", QString("Tavro")));
    EXPECT_EQ(read(doc.child("log").child("l.txt")), QByteArray("ab"));
    EXPECT_FALSE(FileU::AppendText("x", "../l.txt", QString("Tavro")));
    // Half of a character has no bytes: nothing is appended, never a "?".
    EXPECT_FALSE(FileU::AppendText(QString(QChar(0xDE00)), "log/l.txt", QString("Tavro")));
    EXPECT_EQ(read(doc.child("log").child("l.txt")), QByteArray("ab"));

    // The new name is a bare name: the file stays in its folder, and log/l.txt becomes log/m.txt.
    FileU::RenameFile("log/l.txt", QString("Tavro"), "m.txt");
    EXPECT_TRUE(doc.child("log").child("m.txt").exists());
    FileU::RenameFile("log/none.txt", QString("Tavro"), "n.txt");  // not found: nothing
    FileU::DeleteFile("log", QString("Tavro"));                    // a folder: never this way
    EXPECT_TRUE(doc.child("log").isFolder());
    FileU::DeleteFile("log/m.txt", doc);
    EXPECT_FALSE(doc.child("log").child("m.txt").exists());
    // A null item is passed over; the call only has to return without throwing.
    FileU::DeleteFile(fw::FolderItem());
}

// The limit is an age in seconds and the result the number of items removed: 0 for a folder with
// nothing to remove, -1 for a file or a null item in place of a folder. An empty folder counts as
// an item and goes; one with content stays, and so do the files in it.
TEST_F(FileUFilesTest, DeleteOldFilesKeepsFoldersWithContent) {
    const fw::FolderItem box = mkdir(AppSettings().FDoc, "box");
    EXPECT_EQ(FileU::DeleteOldFiles(box, 0), 0);
    write(box, "a.txt", "a");
    write(box, "b.txt", "b");
    mkdir(box, "empty");
    write(box, "full/keep.txt", "k");
    const double created = box.child("a.txt").creationDate().totalSeconds();
    const double bCreated = box.child("b.txt").creationDate().totalSeconds();
    // Counting from the later of the two creation times makes both files at least 100 s old,
    // however long it took to write them.
    const fw::Date later = fw::Date::fromTotalSeconds(std::max(created, bCreated) + 100);
    // Ages are taken from this clock, so the test does not have to wait. The override lasts as
    // long as the object, which is to the end of the test.
    fw::Clock::Override fixed({{}, [later] { return later.toQDateTime(); }});
    // Created 100 s ago (and a little more, the clock being read to the
    // millisecond): a limit of 100.5 s keeps everything.
    EXPECT_EQ(FileU::DeleteOldFiles(box, 100.5), 0);
    EXPECT_EQ(FileU::DeleteOldFiles(box, 10), 3);  // a.txt, b.txt, empty
    EXPECT_TRUE(box.child("full").child("keep.txt").exists());
    EXPECT_EQ(box.count(), 1);
    EXPECT_EQ(FileU::DeleteOldFiles(box.child("full").child("keep.txt"), 0), -1);
    EXPECT_EQ(FileU::DeleteOldFiles(fw::FolderItem(), 0), -1);
}

// The ending is matched without regard to letter case and cut from the names. Hidden files are
// left out, and so are folders, even one with the right ending. The order ignores case too: "b"
// comes before "Run", although "R" has the lower character code.
TEST_F(FileUFilesTest, GetFileNamesOfScripts) {
    const fw::FolderItem doc = AppSettings().FDoc;
    write(doc, "GridScripts/Run.TAVROSCRIPT", "");
    write(doc, "GridScripts/b.tavroscript", "");
    write(doc, "GridScripts/.hidden.tavroscript", "");
    write(doc, "GridScripts/notes.txt", "");
    mkdir(doc, "GridScripts/dir.tavroscript");
    QStringList names;
    // Carries the names already listed from one call to the next. The second call therefore adds
    // nothing and returns false, while the list keeps its two names and is not cleared.
    auto seen = fw::Dictionary::create();
    EXPECT_TRUE(FileU::GetFileNames(doc, "GridScripts", ".tavroscript", names, seen));
    EXPECT_EQ(names, QStringList({"b", "Run"}));
    EXPECT_FALSE(FileU::GetFileNames(doc, "GridScripts", ".tavroscript", names, seen));  // all seen
    EXPECT_EQ(names.size(), 2);
    QStringList all;
    // An empty path means the folder itself, and with an empty ending the names keep theirs. A
    // null dictionary turns off the skipping of names seen before.
    EXPECT_TRUE(FileU::GetFileNames(doc.child("GridScripts"), "", "", all, nullptr));
    EXPECT_EQ(all, QStringList({"b.tavroscript", "notes.txt", "Run.TAVROSCRIPT"}));
    EXPECT_FALSE(FileU::GetFileNames(doc, "missing", "", all, nullptr));
    EXPECT_FALSE(FileU::GetFileNames(doc, "..", "", all, nullptr));
}

// StripExtension cuts at the first dot and Extension takes what follows the last: "a.b.c" gives
// "a" and "c", and "b" is in neither. The two results therefore cannot always be joined into the
// name again.
TEST_F(FileUFilesTest, NamesAndExtensions) {
    struct Row {
        const char* name;
        const char* stripped;
        const char* extension;
    };
    const Row rows[] = {
        {"a.b.c", "a", "c"}, {"abc", "abc", ""}, {".profile", "", "profile"}, {"end.", "end", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(FileU::StripExtension(QString::fromUtf8(r.name)), QString::fromUtf8(r.stripped));
        // No such file is made in this test: the answer comes from the name alone.
        EXPECT_EQ(FileU::Extension(root.child(QString::fromUtf8(r.name))), QString::fromUtf8(r.extension));
    }
    EXPECT_THROW(FileU::Extension(fw::FolderItem()), fw::NilObjectException);
}

TEST_F(FileUFilesTest, PathsWithTheirCorrections) {
    const fw::FolderItem drive = mkdir(root, "C:\\");
    const fw::FolderItem f = drive.child("x.txt");
    const QString url = FileU::GetPath(f, true);
    EXPECT_EQ(url, root.urlPath() + "/x.txt");
    // The escapes stand for two backslashes in the name; the path comes back with one.
    const fw::FolderItem twice = root.child("a\\\\b");
    EXPECT_EQ(FileU::GetPath(twice, false), root.nativePath() + "/a\\b");
    EXPECT_EQ(FileU::GetFolderFromURL(FileU::GetPath(root.child("x y.txt"), true)), root.child("x y.txt"));
    EXPECT_THROW(FileU::GetPath(fw::FolderItem(), true), fw::NilObjectException);
}

} // namespace
