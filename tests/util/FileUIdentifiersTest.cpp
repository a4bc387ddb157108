#include "util/FileU.h"

#include <QDir>

#include "framework/core/Date.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "support/DialogAnswers.h"
#include "util/GeneralU.h"
#include "FileUTestSupport.h"

namespace {

using namespace tv;
using tvtest::ProgramFolders;

class FileUIdentifiersTest : public ProgramFolders {
protected:
    void SetUp() override {
        ProgramFolders::SetUp();
        grids = mkdir(root, "Grids");
        base = write(grids, "all.tgrids", "collection");
        grid = write(grids, "Study 1/g7.tgrid", QByteArray(512, 'g'));
    }
    fw::FolderItem grids, base, grid;
};

TEST_F(FileUIdentifiersTest, IdentifierNamesTheFileThreeWays) {
    QString name, extension;
    const QString id = FileU::GetFID(grid, base, name, extension);
    EXPECT_TRUE(id.startsWith(grids.urlPath() + "/Study%201/g7.tgrid Study%201 512 ")) << id.toStdString();
    EXPECT_EQ(fw::countFields(id, " "), 5);
    EXPECT_EQ(fw::nthField(id, " ", 4), fw::format(grid.creationDate().totalSeconds(), "0"));
    EXPECT_EQ(name, QStringLiteral("g7"));
    EXPECT_EQ(extension, QStringLiteral("tgrid"));

    const fw::FolderItem beside = write(grids, "my%20x.grid.old.tgrid", "x");
    const QString besideId = FileU::GetFID(beside, base, name, extension);
    EXPECT_TRUE(besideId.contains(".tgrid  1 ")) << besideId.toStdString();  // field 2 empty
    EXPECT_EQ(name, QStringLiteral("my%20x.grid.old"));  // "%2520" decodes once
    EXPECT_EQ(extension, QStringLiteral("tgrid"));
    EXPECT_EQ(FileU::GetNameFromFID(besideId), QStringLiteral("my%2520x.grid.old"));
    EXPECT_EQ(fw::nthField(FileU::GetFID(grid, fw::FolderItem()), " ", 2), QString());
}

TEST_F(FileUIdentifiersTest, ResolvesWhereTheFileIsNow) {
    const QString stored = FileU::GetFID(grid, base);
    QString id = stored;
    EXPECT_EQ(FileU::GetFolderItemFromFID(id, base), grid);
    EXPECT_EQ(id, stored);  // nothing changed

    // The collection folder moved as a whole: found at the relative place.
    ASSERT_TRUE(QDir().rename(grids.nativePath(), root.nativePath() + "/Moved"));
    const fw::FolderItem movedBase = root.child("Moved").child("all.tgrids");
    id = stored;
    const fw::FolderItem found = FileU::GetFolderItemFromFID(id, movedBase);
    EXPECT_EQ(found, root.child("Moved").child("Study 1").child("g7.tgrid"));
    EXPECT_TRUE(id.startsWith(root.urlPath() + "/Moved/Study%201/g7.tgrid Study%201 512 ")) << id.toStdString();
}

TEST_F(FileUIdentifiersTest, FoundAfterARenameNotAfterALengthChange) {
    const QString stored = FileU::GetFID(grid, base);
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
    EXPECT_EQ(FileU::FindFile(root.child("t"), fw::FolderItem(), 5, created, 0, budget), deep);
    EXPECT_LT(budget, 10000);
    budget = 0;  // spent: plain files of the folder are still compared, no sub-folder entered
    EXPECT_TRUE(FileU::FindFile(root.child("t"), fw::FolderItem(), 5, created, 0, budget).isNull());
    budget = 0;
    EXPECT_EQ(FileU::FindFile(deep.parent(), fw::FolderItem(), 5, created, 0, budget), deep);
    EXPECT_TRUE(FileU::FindFile(root.child("t"), fw::FolderItem(), 6, created, 0, budget = 10000).isNull());
    // Climbing from a sibling folder finds it one level up.
    const fw::FolderItem start = write(root, "t/a/c/start.txt", "");
    EXPECT_EQ(FileU::FindFile(start, 5, created, 0, 10000), deep);
}

TEST_F(FileUIdentifiersTest, MissingGridsAreLookedForAndAskedFor) {
    const fw::FolderItem c = mkdir(root, "C");
    const fw::FolderItem coll = write(c, "all.tgrids", "");
    const fw::FolderItem a = write(c, "g/a.tgrid", "aaa");
    const fw::FolderItem b = write(c, "g/b.tgrid", "bbbb");
    const fw::FolderItem kept = write(c, "kept.tgrid", "k");
    const QStringList ids{FileU::GetFID(a, coll), FileU::GetFID(b, coll), FileU::GetFID(kept, coll),
                          root.urlPath() + "/C/gone/my.grid.old.tgrid gone 1 0 0"};
    mkdir(root, "Else/s1");
    mkdir(root, "Else/s2");
    ASSERT_TRUE(QFile::rename(a.nativePath(), root.nativePath() + "/Else/s1/a.tgrid"));
    ASSERT_TRUE(QFile::rename(b.nativePath(), root.nativePath() + "/Else/s2/b.tgrid"));
    ASSERT_TRUE(QDir(c.nativePath() + "/g").removeRecursively());

    fw::TestHooks::Scope hooks;
    QList<fw::FileDialogRequest> asked;
    fw::TestHooks::answerFileDialog([&](const fw::FileDialogRequest& r) {
        asked.append(r);
        return root.nativePath() + "/Else/s1/a.tgrid";
    });
    fw::TestHooks::answerFileDialog([&](const fw::FileDialogRequest& r) {
        asked.append(r);
        return QString();  // the second dialog is cancelled
    });
    bool changed = false;
    const QList<fw::FolderItem> files = FileU::GetFilesFromFIDs(ids, coll, changed);
    EXPECT_TRUE(changed);
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(files[0], root.child("Else").child("s1").child("a.tgrid"));
    EXPECT_EQ(files[1], root.child("Else").child("s2").child("b.tgrid"));  // no second dialog
    EXPECT_EQ(files[2], kept);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].title, QStringLiteral("Select Missing Grid"));
    EXPECT_EQ(asked[0].prompt, QStringLiteral("Select the grid file: a"));
    EXPECT_EQ(asked[0].folder, c.nativePath());
    EXPECT_EQ(asked[1].prompt, QStringLiteral("Select the grid file: my"));
    EXPECT_EQ(asked[1].folder, root.child("Else").nativePath());

    bool again = true;
    EXPECT_EQ(FileU::GetFilesFromFIDs({FileU::GetFID(kept, coll)}, coll, again).size(), 1);
    EXPECT_FALSE(again);
}

class OpenUrlTest : public FileUIdentifiersTest {
protected:
    void SetUp() override {
        FileUIdentifiersTest::SetUp();
        FileU::gDesktopOpener = [this](const QUrl& u) {
            opened.append(u.toString());
            return true;
        };
        App().fileOpener = [this](const fw::FolderItem& f) { inProgram.append(f); };
    }
    void TearDown() override {
        FileU::gDesktopOpener = nullptr;
        FileUIdentifiersTest::TearDown();
    }
    // Answers the next `times` confirmations with `agree` and counts them.
    void confirm(bool agree, int times) {
        for (int i = 0; i < times; ++i)
            fw::TestHooks::answerModal([this, agree](fw::Window& w) {
                auto* c = dynamic_cast<ConfirmDlg*>(&w);
                ASSERT_NE(c, nullptr);
                ++confirmations;
                (agree ? c->okButton : c->cancelBtn)->push();
            });
    }
    fw::TestHooks::Scope hooks;
    QStringList opened;
    QList<fw::FolderItem> inProgram;
    int confirmations = 0;
};

TEST_F(OpenUrlTest, WebAndMailGoStraightToTheDesktop) {
    for (QString link : {QStringLiteral("https://example.org/a?b=1"), QStringLiteral("HTTP://example.org"),
                         QStringLiteral("mailto:ann@example.org")}) {
        SCOPED_TRACE(link.toStdString());
        EXPECT_TRUE(FileU::OpenURL(link, base));
    }
    EXPECT_EQ(opened.size(), 3);
    EXPECT_EQ(confirmations, 0);
}

TEST_F(OpenUrlTest, OtherSchemesAskFirst) {
    {
        confirm(false, 4);
        for (QString link : {QStringLiteral("javascript:alert(1)"), QStringLiteral("data:text/html,x"),
                             QStringLiteral("smb://host/share"), QStringLiteral("/usr/bin/xterm")}) {
            SCOPED_TRACE(link.toStdString());
            EXPECT_TRUE(FileU::OpenURL(link, base));
        }
        EXPECT_EQ(confirmations, 4);
        EXPECT_TRUE(opened.isEmpty());
    }
    confirm(true, 1);
    QString link = QStringLiteral("smb://host/share");
    EXPECT_TRUE(FileU::OpenURL(link, base));
    EXPECT_EQ(opened, QStringList{"smb://host/share"});
}

TEST_F(OpenUrlTest, FileLinksOpenByKind) {
    confirm(false, 1);
    QString gridLink = FileU::GetFID(grid, base);
    EXPECT_TRUE(FileU::OpenURL(gridLink, base));
    EXPECT_EQ(inProgram, QList<fw::FolderItem>{grid});

    const fw::FolderItem doc = write(grids, "notes.tavrodoc", "<doc/>");
    QString docLink = FileU::GetFID(doc, base);
    EXPECT_TRUE(FileU::OpenURL(docLink, base));
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(confirmations, 0);

    const fw::FolderItem tool = write(grids, "run.sh", "#!/bin/sh");
    QString toolLink = FileU::GetFID(tool, base);
    EXPECT_TRUE(FileU::OpenURL(toolLink, base));
    EXPECT_EQ(confirmations, 1);
    EXPECT_EQ(opened.size(), 1);  // refused

    QString missing = root.urlPath() + "/none/x.tgrid  9 0 0";
    const QString before = missing;
    EXPECT_FALSE(FileU::OpenURL(missing, fw::FolderItem()));
    EXPECT_EQ(missing, before);
}

} // namespace
