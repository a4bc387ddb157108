#include "framework/core/CallsAside.h"
#include "framework/core/Date.h"
#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "framework/core/FolderNames.h"
#include "framework/core/Folders.h"

#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

class FolderItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        root_ = fw::FolderItem::fromNativePath(tmp_.path());
    }
    // Makes a file with the given content directly, bypassing FolderItem.
    void makeFile(const QString& name, const QByteArray& content = "x") {
        QFile f(tmp_.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QTemporaryDir tmp_;
    fw::FolderItem root_;
};

TEST_F(FolderItemTest, ChildRefusesNamesThatLeaveTheFolder) {
    const struct {
        const char* name;
        QString child;
    } rows[] = {
        {"empty", QString()},
        {"dot", QStringLiteral(".")},
        {"dot dot", QStringLiteral("..")},
        {"slash", QStringLiteral("a/b")},
        {"leading slash", QStringLiteral("/etc")},
        {"NUL", QStringLiteral("a") + QChar(0) + QStringLiteral("b")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(root_.child(row.child).isNull());
    }
    EXPECT_FALSE(root_.child(QStringLiteral("...")).isNull());
    EXPECT_TRUE(fw::FolderItem().child(QStringLiteral("a")).isNull());
}

// The same on a thread whose calls go to a child (a worker that looks at a
// disk that may stop answering), whose looks that child makes.
TEST_F(FolderItemTest, ChildFallsBackToAUniqueMatchIgnoringCase) {
    makeFile(QStringLiteral("Report.TXT"));
    makeFile(QStringLiteral("a.txt"));
    makeFile(QStringLiteral("A.TXT"));
    for (const bool aside : {false, true}) {
        SCOPED_TRACE(aside ? "by a child" : "here");
        std::optional<fw::CallsAside> calls;
        if (aside) {
            calls.emplace();
            ASSERT_TRUE(fw::CallsAside::active());
        }
        const fw::FolderItem found = root_.child(QStringLiteral("report.txt"));
        EXPECT_TRUE(found.exists());
        EXPECT_EQ(found.name(), QStringLiteral("Report.TXT"));

        // The exact name wins, and two candidates leave only the exact name.
        EXPECT_EQ(root_.child(QStringLiteral("a.txt")).name(), QStringLiteral("a.txt"));
        const fw::FolderItem ambiguous = root_.child(QStringLiteral("A.txt"));
        EXPECT_EQ(ambiguous.name(), QStringLiteral("A.txt"));
        EXPECT_FALSE(ambiguous.exists());

        // A missing name is still an item, one that does not exist.
        const fw::FolderItem missing = root_.child(QStringLiteral("new.txt"));
        EXPECT_FALSE(missing.isNull());
        EXPECT_FALSE(missing.exists());
        EXPECT_EQ(missing.parent(), root_);
    }
}

// A large folder keeps an index of its names, which follows every change
// made to the folder from outside (files made, renamed, removed, a folder
// made, the whole folder put aside and another made in its place): each
// look-up finds what a listing would.
TEST_F(FolderItemTest, ALargeFoldersMatchIgnoringCaseFollowsEveryChange) {
    const QString folder = tmp_.filePath(QStringLiteral("Large"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const int savedFrom = fw::caseIndexFrom();
    fw::caseIndexFrom() = 1;
    const auto make = [&](const char* name) { QFile(folder + QLatin1Char('/') + QLatin1String(name)).open(QIODevice::WriteOnly); };
    const auto rename = [&](const char* from, const char* to) {
        QFile::rename(folder + QLatin1Char('/') + QLatin1String(from), folder + QLatin1Char('/') + QLatin1String(to));
    };
    const auto remove = [&](const char* name) { QFile::remove(folder + QLatin1Char('/') + QLatin1String(name)); };
    const struct {
        const char* change;
        std::function<void()> make;
        const char* asked;
        const char* found;   // "" when the exact name stands and does not exist
    } rows[] = {
        {"a file made", [&] { make("Report.TXT"); }, "report.txt", "Report.TXT"},
        {"renamed", [&] { rename("Report.TXT", "Summary.txt"); }, "report.txt", ""},
        {"renamed, by its new name", [] {}, "SUMMARY.TXT", "Summary.txt"},
        {"removed", [&] { remove("Summary.txt"); }, "summary.txt", ""},
        {"two that would do", [&] { make("a.txt"); make("A.TXT"); }, "A.txt", ""},
        {"one of them removed", [&] { remove("A.TXT"); }, "A.txt", "a.txt"},
        {"a folder made", [&] { QDir(folder).mkdir(QStringLiteral("Sub")); }, "SUB", "Sub"},
        {"the folder put aside and another made in its place",
         [&] {
             QDir().rename(folder, folder + QStringLiteral(" aside"));
             QDir().mkdir(folder);
             make("Other.txt");
         },
         "OTHER.txt", "Other.txt"},
        {"what the folder put aside held", [] {}, "A.TXT", ""},
    };
    const fw::FolderItem large = fw::FolderItem::fromNativePath(folder);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.change);
        row.make();
        const fw::FolderItem child = large.child(QString::fromUtf8(row.asked));
        if (*row.found) {
            EXPECT_TRUE(child.exists());
            EXPECT_EQ(child.name(), QString::fromUtf8(row.found));
        } else {
            EXPECT_FALSE(child.exists());
            EXPECT_EQ(child.name(), QString::fromUtf8(row.asked));
        }
    }
    fw::caseIndexFrom() = savedFrom;
}

TEST_F(FolderItemTest, ItemsAreInNameOrderIgnoringCaseFromOne) {
    for (const char* n : {"b.txt", "C.txt", "a.txt", ".hidden"})
        makeFile(QString::fromLatin1(n));
    ASSERT_TRUE(QDir(tmp_.path()).mkdir(QStringLiteral("B_folder")));
    ASSERT_EQ(root_.count(), 5);
    QStringList names;
    for (int i = 1; i <= root_.count(); ++i)
        names << root_.item(i).name();
    EXPECT_EQ(names, (QStringList{".hidden", "a.txt", "b.txt", "B_folder", "C.txt"}));
    EXPECT_TRUE(root_.item(0).isNull());
    EXPECT_TRUE(root_.item(6).isNull());
    EXPECT_TRUE(root_.item(4).isFolder());
    EXPECT_EQ(root_.child(QStringLiteral("a.txt")).count(), 0);
}

TEST_F(FolderItemTest, WriteAllReplacesAtomicallyAndLeavesNoTemporaryFile) {
    const fw::FolderItem f = root_.child(QStringLiteral("doc.txt"));
    f.writeAll("first version, longer");
    f.writeAll("second");
    EXPECT_EQ(f.readAll(), QByteArray("second"));
    EXPECT_EQ(f.length(), 6);
    EXPECT_EQ(root_.count(), 1);

    f.writeAll("text", true);
    EXPECT_EQ(f.readAll(), QByteArray("\xEF\xBB\xBFtext"));

    f.append("+more");
    EXPECT_EQ(f.readAll(), QByteArray("\xEF\xBB\xBFtext+more"));
    const fw::FolderItem fresh = root_.child(QStringLiteral("log.txt"));
    fresh.append("a");
    fresh.append("b");
    EXPECT_EQ(fresh.readAll(), QByteArray("ab"));
}

TEST_F(FolderItemTest, AWriteCutOffPartWayKeepsTheOldFile) {
    // Small writes wait in the file's buffer and fail only when it is written
    // out at the end, large ones fail at once; both as when the disk fills.
    const fw::FolderItem f = root_.child(QStringLiteral("doc.txt"));
    f.writeAll("old");
    for (const qsizetype size : {qsizetype(1000), qsizetype(100000)}) {
        SCOPED_TRACE(size);
        {
            const tvtest::FileSizeLimit full(16);
            EXPECT_THROW(f.writeAll(QByteArray(size, 'n'), true), fw::IOException);
        }
        EXPECT_EQ(f.readAll(), QByteArray("old"));
        EXPECT_EQ(root_.count(), 1);
    }
}

TEST_F(FolderItemTest, WritingWhereNoFileCanBeRaisesIOException) {
    const fw::FolderItem f = root_.child(QStringLiteral("doc.txt"));
    f.writeAll("saved");
    const fw::FolderItem inside = f.child(QStringLiteral("x.txt"));  // its "folder" is a file
    EXPECT_THROW(inside.writeAll("data"), fw::IOException);
    EXPECT_THROW(inside.append("data"), fw::IOException);
    EXPECT_THROW(root_.writeAll("data"), fw::IOException);  // a folder
    EXPECT_EQ(f.readAll(), QByteArray("saved"));
    EXPECT_EQ(root_.count(), 1);
}

TEST_F(FolderItemTest, UrlPathEncodesEachSegmentAsUtf8) {
    const fw::FolderItem sub = root_.child(QStringLiteral("my files"));
    const fw::FolderItem f = sub.child(QStringLiteral("café 100%.txt"));
    const QString base = root_.urlPath();
    EXPECT_TRUE(base.startsWith(QStringLiteral("file:///")));
    EXPECT_EQ(f.urlPath(), base + QStringLiteral("/my%20files/caf%C3%A9%20100%25.txt"));
    EXPECT_EQ(fw::FolderItem::fromNativePath(QStringLiteral("/")).urlPath(), QStringLiteral("file:///"));

    // And back, including the doubled "/" that relative paths can leave.
    EXPECT_EQ(fw::FolderItem::fromUrl(f.urlPath()), f);
    EXPECT_EQ(fw::FolderItem::fromUrl(base + QStringLiteral("/my%20files//caf%C3%A9%20100%25.txt")), f);
    EXPECT_EQ(fw::FolderItem::fromUrl(QStringLiteral("file://localhost/tmp")).nativePath(), QStringLiteral("/tmp"));
    EXPECT_TRUE(fw::FolderItem::fromUrl(QStringLiteral("http://example.org/a")).isNull());
    EXPECT_TRUE(fw::FolderItem::fromUrl(QStringLiteral("file://elsewhere/a")).isNull());
    EXPECT_TRUE(fw::FolderItem::fromUrl(QStringLiteral("file:///a%2Fb")).isNull());
}

TEST_F(FolderItemTest, ReadingAMissingFileRaisesIOExceptionInWords) {
    const fw::FolderItem missing = root_.child(QStringLiteral("absent.txt"));
    try {
        missing.readAll();
        FAIL() << "no exception";
    } catch (const fw::IOException& e) {
        EXPECT_TRUE(e.message().contains(missing.nativePath())) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("No such file"), Qt::CaseInsensitive))
            << e.message().toStdString();
    }
    EXPECT_THROW(root_.readAll(), fw::IOException);
    EXPECT_THROW(fw::FolderItem().readAll(), fw::NilObjectException);
    EXPECT_FALSE(fw::FolderItem().exists());
}

TEST_F(FolderItemTest, FoldersRenameAndRemove) {
    const fw::FolderItem folder = root_.child(QStringLiteral("sub"));
    folder.createAsFolder();
    folder.createAsFolder();  // already there: nothing happens
    EXPECT_TRUE(folder.isFolder());
    EXPECT_THROW(folder.child(QStringLiteral("x")).child(QStringLiteral("y")).createAsFolder(), fw::IOException);

    fw::FolderItem f = folder.child(QStringLiteral("a.txt"));
    f.writeAll("abc");
    folder.child(QStringLiteral("b.txt")).writeAll("b");
    EXPECT_THROW(f.rename(QStringLiteral("b.txt")), fw::IOException);
    EXPECT_THROW(f.rename(QStringLiteral("..")), fw::InvalidArgumentException);
    f.rename(QStringLiteral("c.txt"));
    EXPECT_EQ(f.name(), QStringLiteral("c.txt"));
    EXPECT_EQ(f.readAll(), QByteArray("abc"));
    EXPECT_FALSE(folder.child(QStringLiteral("a.txt")).exists());
    EXPECT_EQ(folder.child(QStringLiteral("b.txt")).readAll(), QByteArray("b"));

    EXPECT_THROW(folder.remove(), fw::IOException);  // not empty
    f.remove();
    folder.child(QStringLiteral("b.txt")).remove();
    folder.remove();
    EXPECT_FALSE(folder.exists());
    EXPECT_THROW(folder.remove(), fw::IOException);
}

TEST_F(FolderItemTest, DatesOfAFile) {
    const fw::FolderItem f = root_.child(QStringLiteral("d.txt"));
    f.writeAll("x");
    const double now = fw::Date().totalSeconds();
    EXPECT_NEAR(f.modificationDate().totalSeconds(), now, 60);
    EXPECT_LE(f.creationDate().totalSeconds(), f.modificationDate().totalSeconds() + 1);
    EXPECT_THROW(root_.child(QStringLiteral("none")).creationDate(), fw::IOException);
}

TEST(Folders, ResourcesFollowTheEnvironment) {
    const QByteArray saved = qgetenv("TAVRO_RESOURCES");
    QTemporaryDir dir;
    qputenv("TAVRO_RESOURCES", dir.path().toUtf8());
    EXPECT_EQ(fw::Folders::resources().nativePath(), QDir::cleanPath(dir.path()));
    if (saved.isNull())
        qunsetenv("TAVRO_RESOURCES");
    else
        qputenv("TAVRO_RESOURCES", saved);
    EXPECT_TRUE(fw::Folders::applicationExecutable().exists());
    EXPECT_FALSE(fw::Folders::temporary().isNull());
}

// One rule for both: an installed program (<prefix>/bin/tavro) finds
// <prefix>/share/tavro; a program in a build folder, with no such folder
// above it, finds the source tree's resources, which hold the program's icon.
TEST(Folders, SharedFilesOfAnInstalledProgramAndOfABuildFolder) {
    QTemporaryDir dir;
    const QString prefix = dir.path() + QStringLiteral("/usr/local");
    QDir().mkpath(prefix + QStringLiteral("/bin"));
    QDir().mkpath(prefix + QStringLiteral("/share/tavro"));
    const QString build = dir.path() + QStringLiteral("/checkout/build");
    QDir().mkpath(build);
    // Folders the installation did not write: its names are looked up as
    // they stand, not in another letter case.
    const QString other = dir.path() + QStringLiteral("/opt");
    QDir().mkpath(other + QStringLiteral("/bin"));
    QDir().mkpath(other + QStringLiteral("/Share/Tavro"));
    struct Row {
        const char* name;
        QString executable;
        QString expected;
    } rows[] = {
        {"installed", prefix + QStringLiteral("/bin/tavro"), prefix + QStringLiteral("/share/tavro")},
        {"build folder", build + QStringLiteral("/tavro"), QStringLiteral(TAVRO_TEST_DATA "/../../resources")},
        {"names in another case", other + QStringLiteral("/bin/tavro"), QStringLiteral(TAVRO_TEST_DATA "/../../resources")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fw::FolderItem found = fw::Folders::resourcesBeside(fw::FolderItem::fromNativePath(row.executable));
        EXPECT_EQ(found.nativePath(), QDir::cleanPath(row.expected));
        EXPECT_TRUE(found.isFolder());
    }
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral(TAVRO_TEST_DATA "/../../resources/icons/tavro.svg")));
}

} // namespace

namespace {

// What is not a regular file, or is larger than the reader takes, made in a
// folder: a named pipe without a writer, a link to an endless device, a
// folder, and a sparse file past the cap (no disk is spent on it).
struct HostileFile {
    const char* name;
    const char* why;  // the words the refusal holds
};

const HostileFile kHostileFiles[] = {
    {"pipe", "named pipe"},
    {"zero", "device"},
    {"folder", "folder"},
    {"oversize", "more than 1 MiB"},
};

QString makeHostile(const QString& folder, const QString& name) {
    const QString path = folder + QLatin1Char('/') + name;
    if (name == QLatin1String("pipe"))
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (name == QLatin1String("zero"))
        EXPECT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
    else if (name == QLatin1String("folder"))
        EXPECT_TRUE(QDir(folder).mkdir(name));
    else {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.resize((qint64(1) << 20) + 1));
    }
    return path;
}

TEST_F(FolderItemTest, OnlyRegularFilesAreReadAndNeverPastTheCap) {
    for (const HostileFile& row : kHostileFiles) {
        SCOPED_TRACE(row.name);
        const QString path = makeHostile(tmp_.path(), QString::fromLatin1(row.name));
        const fw::FolderItem item = fw::FolderItem::fromNativePath(path);
        try {
            item.readAll(qint64(1) << 20);
            ADD_FAILURE() << "read";
        } catch (const fw::IOException& e) {
            EXPECT_TRUE(e.message().contains(item.nativePath())) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(row.why))) << e.message().toStdString();
        }
        QByteArray bytes("left over");
        QString why;
        EXPECT_FALSE(fw::readRegularFile(path, qint64(1) << 20, bytes, why));
        EXPECT_TRUE(bytes.isEmpty());
        EXPECT_TRUE(why.contains(QString::fromLatin1(row.why))) << why.toStdString();
        // Opening alone refuses what is no file; a large file opens.
        QFile f;
        const bool isFile = QFileInfo(path).isFile();
        EXPECT_EQ(fw::openRegularFile(f, path, why), isFile);
        EXPECT_EQ(f.isOpen(), isFile);
        // Nor is what is no file written over: the new file would take a
        // pipe's place, or be made beside the device a link leads to.
        if (!isFile) {
            EXPECT_THROW(item.writeAll("x"), fw::IOException);
            EXPECT_FALSE(QFileInfo(path).isFile());
        }
    }
    // The default cap refuses a sparse file past it by its size, unread.
    QFile huge(tmp_.filePath(QStringLiteral("huge")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(fw::FolderItem::kReadLimit + 1));
    huge.close();
    EXPECT_THROW(root_.child(QStringLiteral("huge")).readAll(), fw::IOException);
}

TEST_F(FolderItemTest, AFileThatSaysItIsEmptyIsStillReadNoFurtherThanTheCap) {
    // A file of /proc reports size 0 and holds more: what is read holds the cap.
    const fw::FolderItem status = fw::FolderItem::fromNativePath(QStringLiteral("/proc/self/status"));
    ASSERT_EQ(QFileInfo(status.nativePath()).size(), 0);
    EXPECT_GT(status.readAll().size(), 64);
    try {
        status.readAll(16);
        FAIL() << "read past the cap";
    } catch (const fw::IOException& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("more than 16 bytes"))) << e.message().toStdString();
    }
    // A file exactly at the cap is read.
    makeFile(QStringLiteral("sixteen"), QByteArray(16, 'x'));
    EXPECT_EQ(root_.child(QStringLiteral("sixteen")).readAll(16).size(), 16);
}

TEST_F(FolderItemTest, RefusedWritesNameTheSystemsReason) {
    const fw::FolderItem f = root_.child(QStringLiteral("doc.txt"));
    f.writeAll("old");
    // The reasons are the system's words in the language the tests run in.
    const struct {
        const char* name;
        int error;
    } rows[] = {
        {"full disk", ENOSPC},
        {"read-only file system", EROFS},
        {"no permission", EACCES},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const fw::WriteRefusal refused(row.error);
        for (const bool appending : {false, true}) {
            try {
                appending ? f.append("more") : f.writeAll(QByteArray(100000, 'n'), true);
                ADD_FAILURE() << "written";
            } catch (const fw::IOException& e) {
                EXPECT_TRUE(e.message().contains(fw::systemReason(row.error))) << e.message().toStdString();
            }
        }
        EXPECT_EQ(f.readAll(), QByteArray("old"));
        EXPECT_EQ(root_.count(), 1);
    }
    f.writeAll("new");
    EXPECT_EQ(f.readAll(), QByteArray("new"));
}

TEST_F(FolderItemTest, UnderAFileSizeLimitAWriteFailsAndTheProgramGoesOn) {
    // In a child process of its own: a write past the limit would end it with
    // SIGXFSZ unless the start-up's call turned that into a failed write.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fw::FolderItem f = root_.child(QStringLiteral("grid.tgrid"));
    EXPECT_EXIT(
        {
            fw::refuseWritesPastFileSizeLimit();
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 1024;
            setrlimit(RLIMIT_FSIZE, &limit);
            try {
                f.writeAll(QByteArray(100000, 'g'));
            } catch (const fw::IOException& e) {
                std::fprintf(stderr, "%s\n", qPrintable(e.message()));
                std::exit(f.exists() ? 2 : 0);
            }
            std::exit(1);
        },
        ::testing::ExitedWithCode(0), fw::systemReason(EFBIG).toStdString());
}

} // namespace
