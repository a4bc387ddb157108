/*
 * Checks the folder setup, the file opener and the error report of the shared App() object. The
 * folder tests work below a temporary directory and put the previous App() back afterwards, so
 * changed folders and callbacks do not reach other tests. The report tests prepare the answer to
 * the alert first, then pass an exception to Event_UnhandledException and compare what the dialog
 * showed, and in one case the clipboard.
 */
#include "app/App.h"

#include <QTemporaryDir>

#include "framework/core/Exceptions.h"
#include "support/TestSupport.h"

namespace {

using namespace tv;

class AppFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        // Copied before a test changes anything; TearDown assigns it back. That also drops the
        // opener set in OpenFileGoesToTheOpener, which refers to a local variable of that test.
        saved = App();
        root = fw::FolderItem::fromNativePath(tmp.path());
        roots.documents = root.child(QStringLiteral("Documents"));  // missing: made
        roots.preferences = root.child(QStringLiteral("config"));
        // Only a path at this point. InitFolders takes the resources root as given, and the first
        // test creates it later together with Manuals.
        roots.resources = root.child(QStringLiteral("share"));
    }
    void TearDown() override { App() = saved; }

    QTemporaryDir tmp;
    fw::FolderItem root;
    TavroApp::FolderRoots roots;
    TavroApp saved;
};

TEST_F(AppFoldersTest, MakesTheProgramFolders) {
    App().InitFolders(roots);
    EXPECT_EQ(App().FDoc, roots.documents.child(QStringLiteral("Tavrola")));
    EXPECT_EQ(App().FPref, roots.preferences.child(QStringLiteral("Tavrola")));
    EXPECT_TRUE(App().FDoc.isFolder());
    EXPECT_TRUE(App().FPref.isFolder());
    for (const QString& name : TavroApp::DocumentFolderNames()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(App().FDoc.child(name).isFolder());
    }
    EXPECT_EQ(App().FResources, roots.resources);
    // FManual stays null while the folder is missing; the second InitFolders call below finds it,
    // so the lookup is repeated on each call.
    EXPECT_TRUE(App().FManual.isNull());  // no Manuals folder

    QDir().mkpath(roots.resources.nativePath() + QStringLiteral("/Manuals"));
    App().InitFolders(roots);  // again: the existing folders are kept
    EXPECT_EQ(App().FManual, roots.resources.child(QStringLiteral("Manuals")));
}

// A file in the folder's place stops nothing: the folder is named with why,
// for the start to tell, and nothing inside it is tried.
TEST_F(AppFoldersTest, AFileInTheWayIsNamedAsAProblem) {
    // Only the parent is made, which leaves the name Tavrola free for the file that blocks it.
    QDir().mkpath(roots.documents.nativePath());
    QFile blocker(roots.documents.nativePath() + QStringLiteral("/Tavrola"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_NO_THROW(App().InitFolders(roots));
    const fw::FolderItem product = roots.documents.child(QStringLiteral("Tavrola"));
    EXPECT_EQ(App().FDoc, product);
    // Comparing the whole list shows there is exactly one problem: no entries for folders inside
    // the blocked one, and none for the preferences folder.
    EXPECT_EQ(App().FolderProblems,
              (QList<Settings::FolderProblem>{{product, QStringLiteral("a file of that name is in the way")}}));
}

TEST_F(AppFoldersTest, OpenFileGoesToTheOpener) {
    fw::FolderItem opened;
    App().fileOpener = [&opened](const fw::FolderItem& f) { opened = f; };
    App().OpenFile(root);
    EXPECT_EQ(opened, root);
}

} // namespace

#include <QClipboard>
#include <QGuiApplication>

#include "framework/core/MemoryBudget.h"
#include "support/DialogAnswers.h"
#include "util/GeneralU.h"

namespace {

TEST(AppErrorReportTest, LineOnTheClipboardAndInTheAlert) {
    tv::GeneralU::Init();
    fw::TestHooks::Scope hooks;
    tvtest::SeenDialog seen;
    // Has to come before the exception is reported, because the alert is shown and answered inside
    // that call. What it displayed is then read from seen.
    tvtest::answerMessage(0, &seen);
    const fw::OutOfBoundsException e(QStringLiteral("Index 7 is out of bounds (0 to 4)"), 12);
    EXPECT_TRUE(tv::App().Event_UnhandledException(e));
    // The line is built from the exception's number 12, its kind "Out of Bounds" and its message,
    // with two blanks after the colon.
    const QString line = QStringLiteral("Error 12:  Out of Bounds Index 7 is out of bounds (0 to 4)");
    EXPECT_EQ(seen.kind, QStringLiteral("Alert"));
    EXPECT_EQ(seen.heading, line);
    EXPECT_EQ(seen.description, QStringLiteral("Internal error. Save your work and restart the application."));
    const QString clip = QGuiApplication::clipboard()->text();
    // The clipboard text begins with the same line as the alert's heading, closed by the program's
    // own line ending.
    EXPECT_TRUE(clip.startsWith(line + tv::GeneralU::gEOL));
    EXPECT_GT(clip.size(), line.size() + 1);  // the call stack follows
}

// Memory that ran out is said as such, with what to do, not as a fault of
// the program to report.
TEST(AppErrorReportTest, MemoryThatRanOutIsNoInternalError) {
    tv::GeneralU::Init();
    fw::TestHooks::Scope hooks;
    tvtest::SeenDialog seen;
    tvtest::answerMessage(0, &seen);
    // Built without a number, and none is expected in the heading, which is a fixed text here
    // instead of the "Error 12:" form.
    const fw::OutOfMemoryException e(QStringLiteral("There was not enough memory for what was asked."));
    EXPECT_TRUE(tv::App().Event_UnhandledException(e));
    EXPECT_EQ(seen.kind, QStringLiteral("Alert"));
    EXPECT_EQ(seen.heading, QStringLiteral("Memory ran out"));
    // The exception's own message comes first and the advice follows. Only the beginning is
    // compared, so the rest of the advice can be reworded without breaking the test.
    EXPECT_TRUE(seen.description.startsWith(QStringLiteral("There was not enough memory for what was asked. What "
                                                           "was asked was not done")))
        << seen.description.toStdString();
    EXPECT_FALSE(seen.description.contains(QStringLiteral("Internal error")));
}

} // namespace
