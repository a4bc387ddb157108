// What a holder noted of its file against the file as it is: a change is
// other bytes, never only other times; and a save made for somebody else
// notes nothing for the holder.
#include "util/FileU.h"

#include <functional>

#include <QDir>
#include <QStorageInfo>

#include "framework/core/CallsAside.h"

#include "FileUTestSupport.h"
#include "support/OutsideWrites.h"

namespace {

using namespace tv;
using tvtest::OutsideWrite;
using tvtest::ProgramFolders;

using FileUChangesTest = ProgramFolders;

TEST_F(FileUChangesTest, OnlyOtherBytesAreAChange) {
    for (const OutsideWrite w :
         {OutsideWrite::Touch, OutsideWrite::SameBytesCopiedOver, OutsideWrite::SameSizeTimePutBack}) {
        SCOPED_TRACE(tvtest::nameOf(w));
        const fw::FolderItem file = write(root, QStringLiteral("held.txt"), "");
        FileU::FileNote mine;
        ASSERT_TRUE(FileU::SaveData(QStringLiteral("the holder's words"), QStringLiteral("Tavro Text"), file, true,
                                    nullptr, &mine));
        EXPECT_FALSE(FileU::ChangedSince(mine, file));
        tvtest::doOutside(w, file.nativePath());
        EXPECT_EQ(FileU::ChangedSince(mine, file), tvtest::askedAbout(w));
    }
}

TEST_F(FileUChangesTest, WhatTheNoteIsOfDecidesWhetherTheFileChanged) {
    const fw::FolderItem file = write(root, QStringLiteral("held.txt"), "read at the open");
    const FileU::FileNote read = FileU::NoteBytes(file, "read at the open");
    const fw::FolderItem other = write(root, QStringLiteral("other.txt"), "something else entirely");
    const struct {
        const char* name;
        std::function<void()> since;
        FileU::FileNote note;
        bool changed;
    } rows[] = {
        {"nothing since", [] {}, read, false},
        {"a longer text", [&] { write(root, QStringLiteral("held.txt"), "read at the open, and more"); }, read, true},
        // The web server, a script or another window writes through the same
        // save as the holder, for itself.
        {"the program's own save for somebody else",
         [&] { FileU::SaveData(QStringLiteral("a visitor's grid"), QStringLiteral("Tavro Grid"), file, false); }, read,
         true},
        {"the file gone", [&] { QFile::remove(file.nativePath()); }, read, false},
        {"a note of another file", [] {}, FileU::NoteBytes(other, "read at the open"), false},
        {"no note", [] {}, FileU::FileNote(), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        write(root, QStringLiteral("held.txt"), "read at the open");
        row.since();
        EXPECT_EQ(FileU::ChangedSince(row.note, file), row.changed);
    }
}

// The byte-order mark written before the text is part of what was written.
TEST_F(FileUChangesTest, AMarkWrittenBeforeTheTextIsPartOfTheNote) {
    const fw::FolderItem file = write(root, QStringLiteral("held.txt"), "");
    FileU::FileNote withMark, without;
    ASSERT_TRUE(FileU::SaveData(QStringLiteral("words"), QStringLiteral("Tavro Text"), file, true, nullptr, &withMark));
    EXPECT_EQ(withMark, FileU::NoteBytes(file, "words", true));
    EXPECT_FALSE(FileU::ChangedSince(withMark, file));
    ASSERT_TRUE(FileU::SaveData(QStringLiteral("words"), QStringLiteral("Tavro Text"), file, false, nullptr, &without));
    EXPECT_TRUE(FileU::ChangedSince(withMark, file));
    EXPECT_FALSE(FileU::ChangedSince(without, file));
}

} // namespace

namespace {

// The file system of a folder in words names its kind, its device and where
// it is mounted, as the system's view of the folder's storage does, made
// here or by a child of the thread's own; a folder not there has none.
TEST_F(FileUChangesTest, AFoldersFileSystemIsNamedAsItsStorageIs) {
    for (const QString& folder : {QDir::tempPath(), QDir::homePath(), QStringLiteral("/"), QStringLiteral("/proc")}) {
        SCOPED_TRACE(folder.toStdString());
        const QStorageInfo storage(folder);
        ASSERT_TRUE(storage.isValid());
        const QString expected = QStringLiteral("%1 \"%2\" mounted at \"%3\"")
                                     .arg(QString::fromUtf8(storage.fileSystemType()),
                                          QString::fromUtf8(storage.device()), storage.rootPath());
        EXPECT_EQ(FileU::FileSystemOf(folder), expected);
        const fw::CallsAside aside;
        EXPECT_EQ(FileU::FileSystemOf(folder), expected);
    }
    EXPECT_EQ(FileU::FileSystemOf(QDir::tempPath() + QStringLiteral("/not there/at all")), QString());
}

} // namespace
