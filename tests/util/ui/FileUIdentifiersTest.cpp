// Identifiers that need the user: a missing grid asked for, and links opened
// after a confirmation; answered through the framework's test hooks.
#include "util/FileU.h"

#include <QDir>
#include <QFile>

#include "app/App.h"
#include "framework/gui/TestHooks.h"
#include "support/DialogAnswers.h"
#include "util/FileUIdentifiersKit.h"
#include "util/GeneralU.h"

namespace {

using namespace tv;
using tvtest::FileUIdentifiersTest;

// Two grids are moved away after their identifiers were taken, one stays, and one never existed.
// The user points to the first, the second must then be found from that choice, and the last is
// asked for and refused.
TEST_F(FileUIdentifiersTest, MissingGridsAreLookedForAndAskedFor) {
    const fw::FolderItem c = mkdir(root, "C");
    const fw::FolderItem coll = write(c, "all.tgrids", "");
    const fw::FolderItem a = write(c, "g/a.tgrid", "aaa");
    const fw::FolderItem b = write(c, "g/b.tgrid", "bbbb");
    const fw::FolderItem kept = write(c, "kept.tgrid", "k");
    // The identifiers are taken while the files are still in place; the renames below then make
    // the first two out of date.
    const QStringList ids{FileU::GetFID(a, coll), FileU::GetFID(b, coll), FileU::GetFID(kept, coll),
                          root.urlPath() + "/C/gone/my.grid.old.tgrid gone 1 0 0"};
    // The grids go to sibling folders, so finding b means looking beyond s1, the folder of the
    // grid the user picked.
    mkdir(root, "Else/s1");
    mkdir(root, "Else/s2");
    ASSERT_TRUE(QFile::rename(a.nativePath(), root.nativePath() + "/Else/s1/a.tgrid"));
    ASSERT_TRUE(QFile::rename(b.nativePath(), root.nativePath() + "/Else/s2/b.tgrid"));
    ASSERT_TRUE(QDir(c.nativePath() + "/g").removeRecursively());

    fw::TestHooks::Scope hooks;
    QList<fw::FileDialogRequest> asked;
    // The two answers are used in order. If b were asked for as well, it would take the cancelling
    // answer meant for the last grid, and the checks on files[1] and on the prompts would fail.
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
    // The result has one entry for each identifier, in the same order, so a caller can match them
    // by index but has to expect null entries.
    ASSERT_EQ(files.size(), 4);
    EXPECT_EQ(files[0], root.child("Else").child("s1").child("a.tgrid"));
    EXPECT_EQ(files[1], root.child("Else").child("s2").child("b.tgrid"));  // no second dialog
    EXPECT_EQ(files[2], kept);
    EXPECT_TRUE(files[3].isNull());   // cancelled, but keeps its place
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].title, QStringLiteral("Select Missing Grid"));
    EXPECT_EQ(asked[0].prompt, QStringLiteral("Select the grid file: a"));
    // The first dialog starts in the collection's folder. The second starts in Else, the parent of
    // the folder picked before.
    EXPECT_EQ(asked[0].folder, c.nativePath());
    EXPECT_EQ(asked[1].prompt, QStringLiteral("Select the grid file: my"));
    EXPECT_EQ(asked[1].folder, root.child("Else").nativePath());

    // Starts as true, so the false below must come from the call itself.
    bool again = true;
    EXPECT_EQ(FileU::GetFilesFromFIDs({FileU::GetFID(kept, coll)}, coll, again).size(), 1);
    EXPECT_FALSE(again);
}

// Replaces both ways out of OpenURL with recorders: links given to the desktop land in opened and
// files opened by the program in inProgram, so no test starts a real application.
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
        // The function set in SetUp captures this fixture, so it must not stay in the global once
        // the fixture is gone.
        FileU::gDesktopOpener = nullptr;
        FileUIdentifiersTest::TearDown();
    }
    // Answers the next `times` confirmations with `agree` and counts them.
    void confirm(bool agree, int times) {
        for (int i = 0; i < times; ++i)
            fw::TestHooks::answerModal([this, agree](fw::Window& w) {
                // The cast gives null for another kind of window. The assertion then leaves just
                // this lambda, not the test.
                auto* c = dynamic_cast<ConfirmDlg*>(&w);
                ASSERT_NE(c, nullptr);
                // Counted when a dialog really appears and not when its answer is queued, so
                // answers left over do not show in the number.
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
    // The schemes are matched without regard to case, as the second link shows.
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
            // The result is true although the user refused and nothing was opened: it says that
            // the link was dealt with, not that it was followed.
            EXPECT_TRUE(FileU::OpenURL(link, base));
        }
        EXPECT_EQ(confirmations, 4);
        EXPECT_TRUE(opened.isEmpty());
    }
    confirm(true, 1);
    QString link = QStringLiteral("smb://host/share");
    EXPECT_TRUE(FileU::OpenURL(link, base));
    // Once agreed to, the link reaches the desktop unchanged.
    EXPECT_EQ(opened, QStringList{"smb://host/share"});
}

TEST_F(OpenUrlTest, FileLinksOpenByKind) {
    // This one refusal is queued at the start and must still be unused after the grid, which the
    // program opens, and the document, which goes to the desktop. The script is the first to bring
    // up the question.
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
    // A link whose file cannot be found gives false, and its text is left as the caller had it.
    EXPECT_EQ(missing, before);
}

} // namespace
