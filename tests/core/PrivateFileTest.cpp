// A new file given a name that must be free takes it only where it is, on
// every disk: with the system's own calls, and on a disk of few calls (a
// FAT or exFAT stick through FUSE, played by failing calls: no second
// name, no rename that keeps a name, no mode), where the name is first
// taken by an empty file of its own. What stands under the name (a file, a
// link to nothing, a folder) is never replaced, written through or
// removed; where the disk refuses every new name, the place fails in the
// system's words. Either way nothing of the made file is left once its
// writer lets it go.
#include "framework/core/FolderItem.h"
#include "framework/core/PrivateFile.h"

#include "support/FewCallsDisk.h"
#include "support/TestSupport.h"

#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>

namespace {

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unread");
}

bool writeNew(fw::PrivateFile& file, const QByteArray& bytes, QString& why) {
    return file.write([&](const auto& put) { put(bytes); }, false, why);
}

TEST(PrivateFilePlace, AFreshNameIsTakenOnlyWhereItIsFreeOnEveryDisk) {
    enum class There { Nothing, File, LinkToNothing, Folder };
    const struct {
        const char* name;
        There there;
    } rows[] = {
        {"a free name", There::Nothing},
        {"a file's name", There::File},
        {"the name of a link to nothing", There::LinkToNothing},
        {"a folder's name", There::Folder},
    };
    for (const bool fewCalls : {false, true}) {
        SCOPED_TRACE(fewCalls ? "a disk of few calls" : "the system's own calls");
        std::optional<tvtest::FewCallsDisk> fat;
        if (fewCalls)
            fat.emplace();
        for (const auto& row : rows) {
            SCOPED_TRACE(row.name);
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            const QString named = dir.filePath(QStringLiteral("kept notes.txt"));
            const QString nowhere = dir.filePath(QStringLiteral("nowhere"));
            if (row.there == There::File)
                tvtest::writeFile(dir.path(), QStringLiteral("kept notes.txt"), "their words");
            else if (row.there == There::LinkToNothing) {
                ASSERT_TRUE(QFile::link(nowhere, named));
            }
            else if (row.there == There::Folder) {
                ASSERT_TRUE(QDir().mkpath(named));
            }
            const QStringList before = entriesOf(dir.path());
            {
                fw::PrivateFile file(dir.path());
                QString why;
                ASSERT_TRUE(writeNew(file, "new words", why)) << why.toStdString();
                const bool placed = file.place(named, true, why);
                EXPECT_EQ(placed, row.there == There::Nothing) << why.toStdString();
                if (!placed) {
                    EXPECT_EQ(why, fw::systemReason(EEXIST));
                }
            }
            switch (row.there) {
            case There::Nothing: EXPECT_EQ(bytesOf(named), QByteArray("new words")); break;
            case There::File: EXPECT_EQ(bytesOf(named), QByteArray("their words")); break;
            case There::LinkToNothing:
                EXPECT_EQ(QFileInfo(named).symLinkTarget(), nowhere);
                EXPECT_FALSE(QFileInfo::exists(nowhere)) << "written through the link";
                break;
            case There::Folder: EXPECT_TRUE(QFileInfo(named).isDir()); break;
            }
            EXPECT_EQ(entriesOf(dir.path()), row.there == There::Nothing ? QStringList{QStringLiteral("kept notes.txt")}
                                                                        : before);
        }
    }
}

TEST(PrivateFilePlace, WhereTheDiskRefusesEveryNewNameThePlaceSaysWhyAndLeavesNothing) {
    for (const int error : {EACCES, EROFS, ENOSPC}) {
        SCOPED_TRACE(fw::systemReason(error).toStdString());
        const tvtest::FewCallsDisk refusing(error);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        {
            fw::PrivateFile file(dir.path());
            QString why;
            ASSERT_TRUE(writeNew(file, "new words", why)) << why.toStdString();
            EXPECT_FALSE(file.place(dir.filePath(QStringLiteral("kept notes.txt")), true, why));
            EXPECT_EQ(why, fw::systemReason(error));
        }
        EXPECT_EQ(entriesOf(dir.path()), QStringList());
    }
}

} // namespace
