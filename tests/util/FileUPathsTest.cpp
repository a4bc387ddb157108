/*
 * Checks FileU's path helpers in two ways: as plain text work on file URLs and script names, and
 * as walks over real folders. The text tests run tables of TextRow through one call each, so a new
 * case is a new row. The folder tests build small trees under the temporary root that
 * ProgramFolders makes for the test. The lists passed to the folder helpers are added to, not
 * replaced, so several calls can share one list before it is compared.
 */
#include "util/FileU.h"

#include "FileUTestSupport.h"

namespace {

using namespace tv;
using tvtest::ProgramFolders;

// The fields a and b are the first two arguments in the tested call's own order: file and base URL
// for RelativePath, relative text and base URL for RelativePathURL, written name and current
// script for GetAbsRelPath.
struct TextRow {
    const char* name;
    const char* a;
    const char* b;
    const char* result;
};

// The result is the folder of a seen from the folder of b, without a file name. From /d/g to /d/S
// is one step up and one down, so the row gives ../S.
TEST(FileUPathsTest, RelativeFolderBetweenUrls) {
    const TextRow rows[] = {
        {"same folder", "file:///d/g/x.tgrid", "file:///d/g/all.tgrids", ""},
        {"sub-folders", "file:///d/g/A/B/x.tgrid", "file:///d/g/all.tgrids", "A/B"},
        {"sibling folder", "file:///d/S/x.tgrid", "file:///d/g/all.tgrids", "../S"},
        {"parent folder", "file:///d/x.tgrid", "file:///d/g/all.tgrids", ".."},
        {"two levels up", "file:///x.tgrid", "file:///d/g/all.tgrids", "../.."},
        {"letter case ignored", "file:///D/G/a/x.tgrid", "file:///d/g/all.tgrids", "a"},
        {"other volume", "file:///Volumes/A/x/f.tgrid", "file:///Volumes/B/y/all.tgrids", "../../A/x"},
        {"same name as the base", "file:///d/g/all.tgrids/x", "file:///d/g/all.tgrids", "all.tgrids"},
    };
    for (const TextRow& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(FileU::RelativePath(QString::fromUtf8(r.a), QString::fromUtf8(r.b)), QString::fromUtf8(r.result));
    }
}

// The climb starts at the base's file name, not at its folder, so the first .. only takes off
// all.tgrids. With ../../S/g.tgrid the second .. takes off F, which leaves /d/S/g.tgrid. Three ups
// reach the root, and a fourth has nothing to take off and gives an empty text.
TEST(FileUPathsTest, ApplyingRelativeTexts) {
    const TextRow rows[] = {
        {"sub-folder of the base's folder", "../S/g.tgrid", "file:///d/F/all.tgrids", "file:///d/F/S/g.tgrid"},
        {"empty relative folder", "..//g.tgrid", "file:///d/F/all.tgrids", "file:///d/F//g.tgrid"},
        {"sibling", "../../S/g.tgrid", "file:///d/F/all.tgrids", "file:///d/S/g.tgrid"},
        {"up to the root", "../../../g.tgrid", "file:///d/F/all.tgrids", "file:///g.tgrid"},
        {"above the root names nothing", "../../../../g.tgrid", "file:///d/F/all.tgrids", ""},
        {"no leading ups", "x", "file:///d/F/all.tgrids", "file:///d/F/all.tgrids/x"},
    };
    for (const TextRow& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(FileU::RelativePathURL(QString::fromUtf8(r.a), QString::fromUtf8(r.b)), QString::fromUtf8(r.result));
    }
}

TEST(FileUPathsTest, ScriptRelativeNames) {
    const TextRow rows[] = {
        {"beside the current script", "sub/x", "lib/main.tavroscript", "lib/sub/x.tavroscript"},
        {"from the roots", "/x", "lib/main.tavroscript", "x.tavroscript"},
        {"extension in capitals kept", "x.TAVROSCRIPT", "lib/main.tavroscript", "lib/x.TAVROSCRIPT"},
        {"current at a root", "x", "main.tavroscript", "x.tavroscript"},
        {"dots kept as they stand", "../x", "lib/main.tavroscript", "lib/../x.tavroscript"},
    };
    for (const TextRow& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(FileU::GetAbsRelPath(QString::fromUtf8(r.a), QString::fromUtf8(r.b), ".tavroscript"),
                  QString::fromUtf8(r.result));
    }
    // With an empty extension nothing is appended, while lib/m still supplies its folder.
    EXPECT_EQ(FileU::GetAbsRelPath("x", "lib/m", ""), QStringLiteral("lib/x"));
}

using FileUTreesTest = ProgramFolders;

TEST_F(FileUTreesTest, SubPathsSkipAndMerge) {
    const fw::FolderItem r1 = mkdir(root, "r1/Grid");
    const fw::FolderItem r2 = mkdir(root, "r2/Grid");
    mkdir(r1, "a/b");
    mkdir(r1, "_old/c");
    write(r1, "file.txt", "");
    mkdir(r2, "a/z");
    mkdir(r2, "d");
    QFile::link(r2.nativePath(), r2.nativePath() + "/loop");  // a link back to the listed folder
    QFile::link(root.nativePath(), r2.nativePath() + "/out");  // a link out of the root
    QStringList paths;
    FileU::GetSubPaths(paths, r1, "_", "");
    // The second tree is merged into the first one's list: a is not doubled, and a/z lands between
    // a/b and d.
    FileU::GetSubPaths(paths, r2, "_", "");
    EXPECT_EQ(paths, QStringList({"a", "a/b", "a/z", "d"}));
    FileU::GetSubPaths(paths, root.child("none"), "_", "");
    EXPECT_EQ(paths.size(), 4);

    QStringList all;
    // An empty skip text leaves nothing out, so _old is listed here, and p/ is put before each
    // path found.
    FileU::GetSubFolders(all, root, "r1/Grid", "p/");
    EXPECT_EQ(all, QStringList({"p/_old", "p/_old/c", "p/a", "p/a/b"}));
    QStringList second;
    FileU::GetSubFolders(second, r2, "", "");
    EXPECT_EQ(second, QStringList({"a", "a/z", "d"}));
    QStringList none;
    // A path that climbs out of the given folder and a path that names a file both add nothing.
    FileU::GetSubFolders(none, r1, "../../r2", "");
    FileU::GetSubFolders(none, r1, "file.txt", "");
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(FileUTreesTest, ParallelDirectories) {
    const fw::FolderItem s1 = mkdir(root, "p/s1");
    mkdir(root, "p/s2");
    write(root, "p/f.txt", "");
    QList<fw::FolderItem> folders;
    FileU::GetParallelDirectories(s1, folders);
    ASSERT_EQ(folders.size(), 2);
    // The folder asked about is itself part of the result, while the file f.txt beside it is not.
    EXPECT_EQ(folders[0], s1);
    EXPECT_EQ(folders[1].name(), QStringLiteral("s2"));
    // The file system's root and a plain file both leave the list as it was, so the size is still
    // 2.
    FileU::GetParallelDirectories(fw::FolderItem::fromNativePath("/"), folders);
    FileU::GetParallelDirectories(root.child("p").child("f.txt"), folders);
    EXPECT_EQ(folders.size(), 2);
}

} // namespace
