// What a save keeps of the file it writes over: its other names, owner,
// group, mode, extended attributes and access list; a file the user may
// write where the folder takes no new file; a name as long as the system
// allows; and the old bytes whole, with the reason in words, when it fails.
#include "framework/core/CallsAside.h"
#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "framework/core/PdfDocument.h"
#include "framework/core/PrivateFile.h"
#include "framework/core/UnfinishedWrite.h"

#include "support/FileSizeLimit.h"
#include "support/KilledWrite.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

#include <grp.h>
#include <sched.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;
constexpr char kAcl[] = "system.posix_acl_access";
constexpr char kDefaultAcl[] = "system.posix_acl_default";

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

QMap<QByteArray, QByteArray> attributesOf(const QString& path) {
    QMap<QByteArray, QByteArray> all;
    QByteArray names(4096, '\0');
    const ssize_t size = ::listxattr(encoded(path).constData(), names.data(), size_t(names.size()));
    if (size <= 0)
        return all;
    names.truncate(size);
    for (const QByteArray& name : names.split('\0')) {
        if (name.isEmpty())
            continue;
        QByteArray value(4096, '\0');
        const ssize_t n = ::getxattr(encoded(path).constData(), name.constData(), value.data(), size_t(value.size()));
        all.insert(name, n < 0 ? QByteArray("unreadable") : value.left(n));
    }
    return all;
}

struct FileState {
    ino_t inode = 0;
    nlink_t links = 0;
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    QMap<QByteArray, QByteArray> attributes;
};

FileState stateOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(encoded(path).constData(), &st), 0) << path.toStdString();
    return {st.st_ino, st.st_nlink, st.st_uid, st.st_gid, mode_t(st.st_mode & 07777), attributesOf(path)};
}

// An access list of mode 0640 that lets one more user read, in the form the
// system keeps it (a version, then tag, rights and id of each entry).
QByteArray aclLettingRead(uid_t reader) {
    QByteArray acl;
    const auto put = [&acl](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            acl.append(char((value >> (8 * i)) & 0xFF));
    };
    put(2, 4);
    const struct {
        quint16 tag, rights;
        quint32 id;
    } entries[] = {{0x01, 6, quint32(-1)}, {0x02, 4, reader}, {0x04, 4, quint32(-1)},
                   {0x10, 4, quint32(-1)}, {0x20, 0, quint32(-1)}};
    for (const auto& e : entries) {
        put(e.tag, 2);
        put(e.rights, 2);
        put(e.id, 4);
    }
    return acl;
}

// Whether `ls -l` marks the file as one with an access list ("+" after
// its mode), as the user sees it; nullopt where ls cannot be run.
std::optional<bool> lsShowsAccessList(const QString& path) {
    QProcess ls;
    ls.start(QStringLiteral("ls"), {QStringLiteral("-ld"), QStringLiteral("--"), path});
    if (!ls.waitForFinished(30000) || ls.exitCode() != 0)
        return std::nullopt;
    const QByteArray mode = ls.readAllStandardOutput().split(' ').value(0);
    return mode.size() > 10 && mode[10] == '+';
}

// A group the process is in besides its own, or (as root) any other one.
std::optional<gid_t> otherGroup() {
    gid_t groups[256];
    const int n = ::getgroups(256, groups);
    for (int i = 0; i < n; ++i)
        if (groups[i] != ::getegid())
            return groups[i];
    if (::geteuid() == 0)
        return gid_t(kNobody);
    return std::nullopt;
}

// Whether a user other than the owner may pass through every folder down
// to `path` (each one searchable by others).
bool othersReach(const QString& path) {
    for (QString at = QFileInfo(path).absoluteFilePath();; at = QFileInfo(at).path()) {
        struct stat st {};
        if (::stat(encoded(at).constData(), &st) != 0 || (st.st_mode & S_IXOTH) == 0)
            return false;
        if (at == QLatin1String("/"))
            return true;
    }
}

class FileReplaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        // Another user is to reach the folders inside.
        ASSERT_EQ(::chmod(encoded(tmp_.path()).constData(), 0755), 0);
    }
    QString make(const QString& name, const QByteArray& bytes) { return tvtest::writeFile(tmp_.path(), name, bytes); }
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unread");
    }
    static QStringList entries(const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    QTemporaryDir tmp_;
};

TEST_F(FileReplaceTest, ASaveKeepsTheFilesNamesOwnerGroupModeAndAttributes) {
    // Each row makes the file what a careful editor keeps, and says whether
    // the save must write it where it stands (its inode kept) to keep it so.
    const struct {
        const char* name;
        std::function<QString(const QString& file)> prepare;  // why the row cannot be, or ""
        bool inPlace;
    } rows[] = {
        {"an unusual mode", [](const QString& f) { return ::chmod(encoded(f).constData(), 0604) == 0 ? QString() : QStringLiteral("no chmod"); },
         false},
        {"a second name",
         [](const QString& f) { return ::link(encoded(f).constData(), encoded(f + QStringLiteral(".other")).constData()) == 0 ? QString() : QStringLiteral("no hard links here"); },
         true},
        {"a group of the user's",
         [](const QString& f) {
             const auto group = otherGroup();
             if (!group)
                 return QStringLiteral("the user is in no group but its own");
             return ::chmod(encoded(f).constData(), 0640) == 0 && ::chown(encoded(f).constData(), uid_t(-1), *group) == 0
                 ? QString() : QStringLiteral("the group cannot be given");
         },
         false},
        {"another user's file",
         [](const QString& f) {
             return ::geteuid() == 0 && ::chown(encoded(f).constData(), kNobody, kNobody) == 0
                 ? QString() : QStringLiteral("only root gives a file to another user");
         },
         false},
        {"a user attribute",
         [](const QString& f) {
             return ::setxattr(encoded(f).constData(), "user.tavro.note", "kept", 4, 0) == 0
                 ? QString() : QStringLiteral("the file system keeps no user attributes");
         },
         false},
        {"an access list",
         [](const QString& f) {
             const QByteArray acl = aclLettingRead(kNobody);
             return ::chmod(encoded(f).constData(), 0640) == 0
                     && ::setxattr(encoded(f).constData(), kAcl, acl.constData(), size_t(acl.size()), 0) == 0
                 ? QString() : QStringLiteral("the file system keeps no access lists");
         },
         false},
        // A new file made there would be given the folder's list: the file
        // had none, and has none after.
        {"no access list, in a folder whose default one lets another user read",
         [](const QString& f) {
             const QByteArray acl = aclLettingRead(kNobody);
             const QByteArray folder = encoded(QFileInfo(f).absolutePath());
             return ::chmod(encoded(f).constData(), 0640) == 0
                     && ::setxattr(folder.constData(), kDefaultAcl, acl.constData(), size_t(acl.size()), 0) == 0
                 ? QString() : QStringLiteral("the file system keeps no access lists");
         },
         false},
        {"another user's file in a sticky folder",
         [](const QString& f) {
             const QByteArray folder = encoded(QFileInfo(f).absolutePath());
             return ::geteuid() == 0 && ::chmod(folder.constData(), 01777) == 0
                     && ::chown(encoded(f).constData(), kNobody, kNobody) == 0 && ::chmod(encoded(f).constData(), 0666) == 0
                 ? QString() : QStringLiteral("only root gives a file to another user");
         },
         true},
    };
    int ran = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString folder = tmp_.path() + QLatin1Char('/') + QString::fromLatin1(row.name);
        const QString file = tvtest::writeFile(folder, QStringLiteral("grid.tgrid"), "old content, longer than the new");
        if (const QString cannot = row.prepare(file); !cannot.isEmpty()) {
            std::fprintf(stderr, "passed over \"%s\": %s\n", row.name, qPrintable(cannot));
            continue;
        }
        ++ran;
        const FileState before = stateOf(file);
        const QStringList there = entries(folder);
        QString why;
        ASSERT_TRUE(fw::writeFileAtomically(file, "new content", false, why)) << why.toStdString();
        EXPECT_EQ(read(file), QByteArray("new content"));
        const FileState after = stateOf(file);
        EXPECT_EQ(after.inode == before.inode, row.inPlace);
        EXPECT_EQ(after.links, before.links);
        EXPECT_EQ(after.owner, before.owner);
        EXPECT_EQ(after.group, before.group);
        EXPECT_EQ(after.mode, before.mode);
        EXPECT_EQ(after.attributes, before.attributes);
        if (const std::optional<bool> plus = lsShowsAccessList(file)) {
            EXPECT_EQ(*plus, before.attributes.contains(kAcl));
        }
        for (const QString& name : there)
            if (name != QLatin1String("grid.tgrid")) {
                EXPECT_EQ(read(folder + QLatin1Char('/') + name), QByteArray("new content")) << name.toStdString();
            }
        EXPECT_EQ(entries(folder), there);   // nothing left beside it
    }
    if (ran == 0)
        GTEST_SKIP() << "this process can make none of the cases";
}

// The save as another user (nobody), where the test runs as root: a file
// that user may write whose folder takes no new file from it, another's
// file in a sticky folder, and the refusals that name the folder.
TEST_F(FileReplaceTest, AsAnotherUserAWritableFileIsSavedWhereItStands) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can be another user for a while";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The user must reach the folders: where a folder above the temporary
    // one keeps others out (a private TMPDIR, umask 077), the folders are
    // made under the system's own temporary folder instead.
    QTemporaryDir shared(QStringLiteral("/tmp/tavro-another-user-XXXXXX"));
    QString base = tmp_.path();
    if (!othersReach(base)) {
        if (!shared.isValid() || ::chmod(encoded(shared.path()).constData(), 0755) != 0 || !othersReach(shared.path()))
            GTEST_SKIP() << "no folder here is reachable by another user";
        base = shared.path();
    }
    const QString cache = base + QStringLiteral("/cache");
    ASSERT_TRUE(QDir().mkpath(cache));
    ASSERT_EQ(::chown(encoded(cache).constData(), kNobody, kNobody), 0);
    const struct {
        const char* name;
        mode_t folderMode;
        mode_t fileMode;  // 0: no file there
        bool saved;
    } rows[] = {
        {"a writable file in a folder the user may not write", 0755, 0666, true},
        {"another user's file in a sticky folder", 01777, 0666, true},
        {"a new file in a folder the user may not write", 0755, 0, false},
        {"a file and folder the user may not write", 0755, 0644, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString folder = base + QLatin1Char('/') + QString::fromLatin1(row.name);
        const QString file = folder + QStringLiteral("/notes.txt");
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(::chmod(encoded(folder).constData(), row.folderMode), 0);
        if (row.fileMode != 0) {
            tvtest::writeFile(folder, QStringLiteral("notes.txt"), "old notes");
            ASSERT_EQ(::chmod(encoded(file).constData(), row.fileMode), 0);
        }
        EXPECT_EXIT(
            {
                ::setenv("XDG_CACHE_HOME", encoded(cache).constData(), 1);
                if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0
                    || ::setresuid(kNobody, kNobody, kNobody) != 0)
                    std::exit(3);
                const ino_t inode = QFileInfo(file).exists() ? stateOf(file).inode : 0;
                QString why;
                const bool saved = fw::writeFileAtomically(file, "new notes", false, why);
                std::fprintf(stderr, "%s\n", qPrintable(why));
                if (saved != row.saved)
                    std::exit(1);
                const bool folderNamed = why.contains(QStringLiteral("folder \"%1\"").arg(folder))
                    && why.contains(fw::systemReason(EACCES));
                const QByteArray now = read(file);
                if (saved && (now != "new notes" || stateOf(file).inode != inode || stateOf(file).owner != 0))
                    std::exit(2);
                if (!saved && (!folderNamed || (row.fileMode != 0 && now != "old notes")))
                    std::exit(4);
                std::exit(entries(folder) == QStringList{QStringLiteral("notes.txt")} || row.fileMode == 0 ? 0 : 5);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST_F(FileReplaceTest, AFileMountedOnItsOwnIsSavedWhereItStands) {
    // A file mounted over another (as a container is given one) cannot be
    // renamed over: the bytes written beside it go into it. In a child of
    // its own mount namespace, so that nothing stays mounted.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root mounts a file";
    const QString source = make(QStringLiteral("source.txt"), "old, the mounted file");
    const QString seen = make(QStringLiteral("seen.txt"), "hidden under the mount");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount(encoded(source).constData(), encoded(seen).constData(), nullptr, MS_BIND, nullptr) != 0)
            ::_exit(7);
        QString why;
        if (!fw::writeFileAtomically(seen, "new", false, why)) {
            std::fprintf(stderr, "%s\n", qPrintable(why));
            ::_exit(1);
        }
        ::_exit(read(seen) == "new" && read(source) == "new" ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 7)
        GTEST_SKIP() << "no mount namespace can be made here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(read(source), QByteArray("new"));
    EXPECT_EQ(read(seen), QByteArray("hidden under the mount"));
    EXPECT_EQ(entries(tmp_.path()), (QStringList{QStringLiteral("seen.txt"), QStringLiteral("source.txt")}));
}

TEST_F(FileReplaceTest, ANameAsLongAsTheSystemAllowsIsSaved) {
    // 255 bytes is the longest name ext4 and tmpfs take; the save's own file
    // has a short name whatever the file's.
    for (const int length : {240, 248, 249, 250, 254, 255}) {
        for (const bool wide : {false, true}) {
            SCOPED_TRACE(length);
            SCOPED_TRACE(wide);
            const QString ending = QStringLiteral(".tgrid");
            QString name;
            while (encoded(name + ending).size() < length)
                name += wide && encoded(name + ending).size() + 2 <= length ? QStringLiteral("é") : QStringLiteral("n");
            name += ending;
            ASSERT_EQ(encoded(name).size(), length);
            const QString file = tmp_.path() + QLatin1Char('/') + name;
            for (const QByteArray& bytes : {QByteArray("first"), QByteArray("second, over the first")}) {
                QString why;
                EXPECT_TRUE(fw::writeFileAtomically(file, bytes, false, why)) << why.toStdString();
                EXPECT_EQ(read(file), bytes);
            }
            EXPECT_EQ(entries(tmp_.path()), QStringList{name});
            QFile::remove(file);
        }
    }
    // One byte more is no name at all, and the save says so in words.
    QString why;
    EXPECT_FALSE(fw::writeFileAtomically(tmp_.path() + QLatin1Char('/') + QString(256, QLatin1Char('n')), "x", false, why));
    EXPECT_EQ(why, fw::systemReason(ENAMETOOLONG));
    EXPECT_TRUE(entries(tmp_.path()).isEmpty());
}

TEST_F(FileReplaceTest, AFailedSaveKeepsTheOldBytesAndSaysWhyInWords) {
    // Over a file of one name (a new file takes its place) and of two (it
    // is written where it stands): a disk full part-way, a size limit, a
    // failure of the pieces, and no room even for a copy of the old bytes.
    const QByteArray old(1000, 'o');
    const QByteArray fresh(100000, 'n');
    const struct {
        const char* name;
        std::function<std::shared_ptr<void>(const fw::FolderItem& folder)> breakIt;
        QString reason;
        bool throws;
    } rows[] = {
        {"a disk full part-way",
         [](const fw::FolderItem& f) { return std::make_shared<fw::WriteRefusal>(ENOSPC, f, 5000); },
         fw::systemReason(ENOSPC), false},
        {"a file size limit", [](const fw::FolderItem&) { return std::make_shared<tvtest::FileSizeLimit>(4096); },
         fw::systemReason(EFBIG), false},
        {"a failure of the pieces", [](const fw::FolderItem&) { return std::shared_ptr<void>(); },
         QStringLiteral("the pieces failed"), true},
        {"no room anywhere, even for a copy",
         [](const fw::FolderItem&) { return std::make_shared<fw::WriteRefusal>(ENOSPC); },
         fw::systemReason(ENOSPC), false},
        {"a read-only file system", [](const fw::FolderItem&) { return std::make_shared<fw::WriteRefusal>(EROFS); },
         fw::systemReason(EROFS), false},
    };
    fw::refuseWritesPastFileSizeLimit();
    for (const auto& row : rows) {
        for (const bool linked : {false, true}) {
            SCOPED_TRACE(row.name);
            SCOPED_TRACE(linked ? "two names" : "one name");
            const QString folder = tmp_.path() + QStringLiteral("/") + QString::fromLatin1(row.name)
                + (linked ? QStringLiteral(" linked") : QString());
            const QString file = tvtest::writeFile(folder, QStringLiteral("doc.txt"), old);
            if (linked) {
                ASSERT_EQ(::link(encoded(file).constData(), encoded(folder + QStringLiteral("/other.txt")).constData()), 0);
            }
            const QStringList there = entries(folder);
            const ino_t inode = stateOf(file).inode;
            QString why;
            bool saved = true;
            try {
                const std::shared_ptr<void> broken = row.breakIt(fw::FolderItem::fromNativePath(folder));
                saved = fw::writeFileAtomicallyInPieces(
                    file,
                    [&](const auto& put) {
                        put(QByteArrayView(fresh).first(2000));
                        if (row.throws)
                            throw std::runtime_error("the pieces failed");
                        put(fresh);
                    },
                    false, why);
            } catch (const std::runtime_error& e) {
                EXPECT_TRUE(row.throws);
                why = QString::fromLatin1(e.what());
                saved = false;
            }
            EXPECT_FALSE(saved);
            EXPECT_TRUE(why.contains(row.reason)) << why.toStdString();
            EXPECT_FALSE(why.contains(QStringLiteral("Unknown error"))) << why.toStdString();
            for (const QString& name : there)
                EXPECT_TRUE(read(folder + QLatin1Char('/') + name) == old) << name.toStdString();
            EXPECT_EQ(stateOf(file).inode, inode);
            EXPECT_EQ(entries(folder), there);
        }
    }
}

TEST_F(FileReplaceTest, AWriteInPlaceOnAWorkerWithAChildIsMadeByTheChild) {
    // Each way a save comes to write the file where it stands, made on this
    // thread and on one whose calls go to a child (as a save's worker makes
    // them): through the child the file is opened and written by the child,
    // so that a disk that stops answering holds the child alone; the file
    // ends the same either way.
    const bool root = ::geteuid() == 0;
    const struct {
        const char* name;
        const char* file;
        std::function<QString(const QString& file)> prepare;   // why the row cannot be, or ""
    } rows[] = {
        {"a second name", "grid.tgrid",
         [](const QString& f) {
             return ::link(encoded(f).constData(), encoded(f + QStringLiteral(".other")).constData()) == 0
                 ? QString() : QStringLiteral("no hard links here");
         }},
        {"a name that refuses to be replaced", "grid#.tgrid", [](const QString&) { return QString(); }},
        {"another user's file in a sticky folder", "grid.tgrid",
         [root](const QString& f) {
             const QByteArray folder = encoded(QFileInfo(f).absolutePath());
             return root && ::chmod(folder.constData(), 01777) == 0 && ::chown(encoded(f).constData(), kNobody, kNobody) == 0
                     && ::chmod(encoded(f).constData(), 0666) == 0
                 ? QString() : QStringLiteral("only root gives a file to another user");
         }},
        {"a folder that takes no new file", "grid.tgrid",
         [root](const QString& f) {
             return !root && ::chmod(encoded(QFileInfo(f).absolutePath()).constData(), 0555) == 0
                 ? QString() : QStringLiteral("the superuser makes files in any folder");
         }},
    };
    const QByteArray fresh = QByteArray("new content, over more than one piece\n").repeated(60000);
    const fw::NameRefusal busy(QStringLiteral("#"), EBUSY);
    for (const auto& row : rows) {
        for (const bool throughAChild : {false, true}) {
            SCOPED_TRACE(row.name);
            SCOPED_TRACE(throughAChild ? "through a child" : "here");
            const QString folder = tmp_.path() + QLatin1Char('/') + QString::fromLatin1(row.name)
                + (throughAChild ? QStringLiteral(" aside") : QString());
            const QString file = tvtest::writeFile(folder, QString::fromLatin1(row.file), "old content");
            if (const QString cannot = row.prepare(file); !cannot.isEmpty()) {
                std::cout << "[ SKIPPED  ] " << row.name << ": " << qPrintable(cannot) << "\n";
                break;
            }
            const ino_t inode = stateOf(file).inode;
            const QStringList there = entries(folder);
            // Whether the child held the file open while the new bytes went.
            bool childWrote = false;
            const QString target = QFileInfo(file).canonicalFilePath();
            fw::UnfinishedWrite::setTestHook([&](fw::UnfinishedWrite::Point point, qint64) {
                const pid_t child = fw::CallsAside::childOfThisThread();
                if (point != fw::UnfinishedWrite::Point::PieceWritten || child == 0 || childWrote)
                    return;
                const QString fds = QStringLiteral("/proc/%1/fd").arg(child);
                for (const QString& fd : QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
                    childWrote = childWrote || QFileInfo(fds + QLatin1Char('/') + fd).symLinkTarget() == target;
            });
            QString why;
            bool saved = false;
            bool hadAChild = true;
            std::thread([&] {
                std::optional<fw::CallsAside> aside;
                if (throughAChild) {
                    aside.emplace();
                    hadAChild = fw::CallsAside::childOfThisThread() != 0;
                }
                saved = fw::writeFileAtomically(file, fresh, false, why);
            }).join();
            fw::UnfinishedWrite::setTestHook({});
            ::chmod(encoded(folder).constData(), 0755);
            if (!hadAChild)
                GTEST_SKIP() << "no child process can be had here";
            ASSERT_TRUE(saved) << why.toStdString();
            EXPECT_TRUE(read(file) == fresh);
            EXPECT_EQ(stateOf(file).inode, inode);
            EXPECT_EQ(entries(folder), there);   // no copy, no new file left
            EXPECT_EQ(childWrote, throughAChild);
        }
    }
}

TEST_F(FileReplaceTest, WhereEvenTheOldBytesCannotBePutBackTheirCopyIsNamed) {
    // The copy is refused beside the file (it is larger than the disk takes
    // there) and goes to the cache; the new bytes and the old fail alike.
    const QByteArray old(3000, 'o');
    const QString file = make(QStringLiteral("doc.txt"), old);
    ASSERT_EQ(::link(encoded(file).constData(), encoded(tmp_.filePath(QStringLiteral("other.txt"))).constData()), 0);
    QString why;
    {
        const fw::WriteRefusal full(ENOSPC, fw::FolderItem::fromNativePath(tmp_.path()), 2000);
        EXPECT_FALSE(fw::writeFileAtomically(file, QByteArray(100000, 'n'), false, why));
    }
    EXPECT_TRUE(why.startsWith(fw::systemReason(ENOSPC))) << why.toStdString();
    const qsizetype at = why.indexOf(QStringLiteral("its old content is kept in \""));
    ASSERT_GE(at, 0) << why.toStdString();
    const QString copy = why.mid(at + 28).chopped(1);
    EXPECT_TRUE(read(copy) == old);
    EXPECT_TRUE(QFileInfo(copy).fileName().startsWith(QStringLiteral(".tavro-old-")));
    QFile::remove(copy);
}

TEST_F(FileReplaceTest, NoSaveFailsWithAnUnknownError) {
    // Every way the program saves a user's file, against every cause of a
    // failure the tests can make: each says why in words.
    const struct {
        const char* name;
        std::function<bool(const QString& path, QString& why)> save;
    } savers[] = {
        {"bytes", [](const QString& path, QString& why) { return fw::writeFileAtomically(path, QByteArray(5000, 'b'), true, why); }},
        {"a file item",
         [](const QString& path, QString& why) {
             try {
                 fw::FolderItem::fromNativePath(path).writeAll(QByteArray(5000, 'i'));
                 return true;
             } catch (const fw::IOException& e) {
                 why = e.message();
                 return false;
             }
         }},
        {"a PDF",
         [](const QString& path, QString& why) {
             try {
                 fw::PdfDocument pdf(100, 100);
                 pdf.save(path);
                 return true;
             } catch (const fw::IOException& e) {
                 why = e.message();
                 return false;
             }
         }},
    };
    const QString over = make(QStringLiteral("over.txt"), "old");
    const QString linked = make(QStringLiteral("linked.txt"), "old");
    ASSERT_EQ(::link(encoded(linked).constData(), encoded(tmp_.filePath(QStringLiteral("link.txt"))).constData()), 0);
    const struct {
        const char* name;
        QString path;
        std::function<std::shared_ptr<void>()> breakIt;
    } causes[] = {
        {"no such folder", tmp_.filePath(QStringLiteral("none/x.txt")), [] { return std::shared_ptr<void>(); }},
        {"a folder in the way", tmp_.path(), [] { return std::shared_ptr<void>(); }},
        {"a name too long", tmp_.filePath(QString(256, QLatin1Char('n'))), [] { return std::shared_ptr<void>(); }},
        {"a full disk", over, [] { return std::make_shared<fw::WriteRefusal>(ENOSPC); }},
        {"a full disk, in place", linked, [] { return std::make_shared<fw::WriteRefusal>(ENOSPC); }},
        {"a size limit", over, [] { return std::make_shared<tvtest::FileSizeLimit>(16); }},
        {"a size limit, in place", linked, [] { return std::make_shared<tvtest::FileSizeLimit>(16); }},
    };
    fw::refuseWritesPastFileSizeLimit();
    for (const auto& saver : savers) {
        for (const auto& cause : causes) {
            SCOPED_TRACE(saver.name);
            SCOPED_TRACE(cause.name);
            QString why;
            bool saved = true;
            {
                const std::shared_ptr<void> broken = cause.breakIt();
                saved = saver.save(cause.path, why);
            }
            EXPECT_FALSE(saved);
            EXPECT_FALSE(why.trimmed().isEmpty());
            EXPECT_FALSE(why.contains(QStringLiteral("Unknown error"), Qt::CaseInsensitive)) << why.toStdString();
        }
    }
    EXPECT_EQ(read(over), QByteArray("old"));
    EXPECT_EQ(read(linked), QByteArray("old"));
}

TEST_F(FileReplaceTest, WhatASaveCutShortLeftIsSweptAtTheNextSaveOrOpen) {
    // The new file of a save killed before it took the file's place, and
    // one left by another writer without a lock, go when a file of their
    // folder is next saved or opened (by this thread's calls, or by the
    // child that makes them for an open's worker, which lists the folder
    // and looks at each name by its path); a new file a program still holds,
    // a name of another form (a database's journal), a link, a folder under
    // such a name and (as root) another user's file stay.
    enum class When { Save, Open, OpenThroughAChild };
    const struct {
        const char* name;
        When when;
        const char* folder;
    } ways[] = {
        {"at the next save", When::Save, "saved"},
        {"at the next open", When::Open, "opened"},
        {"at the next open, through a child", When::OpenThroughAChild, "opened through a child"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        const bool atOpen = way.when != When::Save;
        const QString folder = tmp_.filePath(QString::fromLatin1(way.folder));
        const QString file = tvtest::writeFile(folder, QStringLiteral("grid.tgrid"), "old");
        QString why;
        ASSERT_TRUE(tvtest::killWriteAt(file, QByteArray(1 << 20, 'n'), {}, why)) << why.toStdString();
        ASSERT_EQ(entries(folder).filter(QLatin1String(fw::PrivateFile::kNewNamePrefix)).size(), 1);
        tvtest::writeFile(folder, QStringLiteral(".tavro-new-Ab3dE9"), "left without a lock");
        const QString held = tvtest::writeFile(folder, QStringLiteral(".tavro-new-Held00"), "still written");
        const int holder = ::open(encoded(held).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(holder, 0);
        ASSERT_EQ(::flock(holder, LOCK_EX), 0);
        tvtest::writeFile(folder, QStringLiteral(".tavro-new-Ab3dE9-journal"), "a database's journal");
        ASSERT_EQ(::symlink(encoded(file).constData(), encoded(folder + QStringLiteral("/.tavro-new-Link00")).constData()), 0);
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/.tavro-new-Fold00")));
        QStringList stay{QStringLiteral(".tavro-new-Ab3dE9-journal"), QStringLiteral(".tavro-new-Held00"),
                         QStringLiteral(".tavro-new-Link00"), QStringLiteral(".tavro-new-Fold00"),
                         QStringLiteral("grid.tgrid")};
        if (::geteuid() == 0) {
            const QString others = tvtest::writeFile(folder, QStringLiteral(".tavro-new-Other0"), "another user's");
            ASSERT_EQ(::chown(encoded(others).constData(), kNobody, kNobody), 0);
            stay << QStringLiteral(".tavro-new-Other0");
        }
        if (way.when == When::OpenThroughAChild) {
            const fw::CallsAside aside;
            if (fw::CallsAside::childOfThisThread() == 0)
                GTEST_SKIP() << "no child process can be had here";
            fw::PrivateFile::removeLeftoversBeside(file);
        } else if (atOpen) {
            fw::PrivateFile::removeLeftoversBeside(file);
        } else {
            ASSERT_TRUE(fw::writeFileAtomically(file, "new", false, why)) << why.toStdString();
        }
        QStringList now = entries(folder);
        now.sort();
        stay.sort();
        EXPECT_EQ(now, stay);
        EXPECT_EQ(read(file), atOpen ? QByteArray("old") : QByteArray("new"));
        ::close(holder);
    }
}

} // namespace
