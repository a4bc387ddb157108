#include "framework/core/Date.h"
#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Folders.h"

#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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

TEST_F(FolderItemTest, ChildFallsBackToAUniqueMatchIgnoringCase) {
    makeFile(QStringLiteral("Report.TXT"));
    const fw::FolderItem found = root_.child(QStringLiteral("report.txt"));
    EXPECT_TRUE(found.exists());
    EXPECT_EQ(found.name(), QStringLiteral("Report.TXT"));

    // The exact name wins, and two candidates leave only the exact name.
    makeFile(QStringLiteral("a.txt"));
    makeFile(QStringLiteral("A.TXT"));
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
