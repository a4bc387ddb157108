// The process's limit of open files met: an open is refused in words
// before any window is made (a reserve kept for the display), the files of
// a start or handed over all in one alert; with room again the file opens.
// The start raises the soft limit to the hard one.
#include <sys/resource.h>

#include <QLocale>
#include <QScopeGuard>

#include "AppTestSupport.h"
#include "framework/core/FileHandles.h"

namespace {

using namespace tv;
using tvtest::AppFixture;
using tvtest::DialogKind;

class OpenFilesLimitTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        recordEveryKind();
        ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before_), 0);
    }
    void TearDown() override {
        ::setrlimit(RLIMIT_NOFILE, &before_);
        AppFixture::TearDown();
    }
    // The soft limit set so that the reserve and `more` are all that is left.
    void meetTheLimit(long more = 0) {
        struct rlimit r = before_;
        r.rlim_cur = rlim_t(fw::FileHandles::inUse() + fw::FileHandles::kReserve + more);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &r), 0);
        ASSERT_EQ(fw::FileHandles::roomForAWindow(), more > 0);
    }

    struct rlimit before_ {};
};

TEST_F(OpenFilesLimitTest, AnOpenAtTheLimitIsRefusedInWordsAndOpensOnceThereIsRoom) {
    const fw::FolderItem file = write(root, QStringLiteral("notes.txt"), "Buy milk");
    meetTheLimit();
    App().OpenFile(file);
    EXPECT_TRUE(opened.isEmpty()) << "no window is made";
    // Told at the next turn of the event loop, with any other refused so.
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].kind, DialogKind::Alert);
    EXPECT_EQ(dialogs[0].message, QStringLiteral("\"notes.txt\" cannot be opened"));
    EXPECT_EQ(dialogs[0].explanation, fw::FileHandles::refusal());
    EXPECT_TRUE(dialogs[0].explanation.contains(QLocale().toString(qlonglong(fw::FileHandles::limit()))))
        << qPrintable(dialogs[0].explanation);
    EXPECT_TRUE(dialogs[0].explanation.contains(QStringLiteral("Close some windows"))) << qPrintable(dialogs[0].explanation);

    ::setrlimit(RLIMIT_NOFILE, &before_);
    dialogs.clear();
    App().OpenFile(file);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(dialogs.isEmpty());
}

// Many files handed over at a start (or by a later one) near the limit:
// one alert names the first and counts the rest, and nothing opens; none
// of them is refused alone first, though a single open would still fit.
TEST_F(OpenFilesLimitTest, TheFilesHandedOverAtTheLimitAreRefusedInOneAlert) {
    QStringList paths;
    for (int i = 0; i < 8; ++i)
        paths << write(root, QStringLiteral("grid%1.txt").arg(i), "Buy milk").nativePath();
    meetTheLimit(4);
    App().OpenHandedOver(paths);
    QCoreApplication::processEvents();
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].message, QStringLiteral("8 files cannot be opened"));
    EXPECT_TRUE(dialogs[0].explanation.startsWith(fw::FileHandles::refusal())) << qPrintable(dialogs[0].explanation);
    EXPECT_TRUE(dialogs[0].explanation.endsWith(
        QStringLiteral(" Not opened: \u201Cgrid0.txt\u201D, \u201Cgrid1.txt\u201D, \u201Cgrid2.txt\u201D, "
                       "\u201Cgrid3.txt\u201D, \u201Cgrid4.txt\u201D and 3 more.")))
        << qPrintable(dialogs[0].explanation);

    // With room again, what is handed over next opens.
    ::setrlimit(RLIMIT_NOFILE, &before_);
    dialogs.clear();
    App().OpenHandedOver({paths[0]});
    QCoreApplication::processEvents();
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(dialogs.isEmpty());
}

// The files of a start open one after another in one turn of the event
// loop: those refused at the limit are told in one alert.
TEST_F(OpenFilesLimitTest, TheStartsFilesRefusedAtTheLimitAreToldInOneAlert) {
    meetTheLimit();
    for (int i = 0; i < 3; ++i)
        App().Event_OpenDocument(write(root, QStringLiteral("start%1.txt").arg(i), "Buy milk"));
    EXPECT_TRUE(dialogs.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].message, QStringLiteral("3 files cannot be opened"));
    EXPECT_TRUE(dialogs[0].explanation.endsWith(
        QStringLiteral(" Not opened: \u201Cstart0.txt\u201D, \u201Cstart1.txt\u201D, \u201Cstart2.txt\u201D.")))
        << qPrintable(dialogs[0].explanation);
}

// The files of the command line open under the box, whose polls answer
// the events between files: those refused at the limit are still told in
// one alert, once the open is over, and no later file is tried.
TEST_F(OpenFilesLimitTest, TheFilesOpenedUnderTheBoxAreRefusedInOneAlertAtTheLimit) {
    TavroApp::SetOpenDocumentsBoxAfterMs(0);
    const auto delay = qScopeGuard([] { TavroApp::SetOpenDocumentsBoxAfterMs(1000); });
    QStringList paths;
    for (int i = 0; i < 6; ++i)
        paths << write(root, QStringLiteral("many%1.txt").arg(i), "Buy milk").nativePath();
    meetTheLimit(4);
    App().OpenDocuments(paths);
    QCoreApplication::processEvents();
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].message, QStringLiteral("6 files cannot be opened"));
}

TEST_F(OpenFilesLimitTest, TheStartRaisesTheSoftLimitToTheHardOne) {
    if (before_.rlim_max == RLIM_INFINITY || before_.rlim_max < 64)
        GTEST_SKIP() << "no hard limit to raise to";
    struct rlimit lower = before_;
    lower.rlim_cur = before_.rlim_max / 2;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lower), 0);
    EXPECT_EQ(fw::FileHandles::limit(), long(lower.rlim_cur));
    fw::FileHandles::raiseLimit();
    struct rlimit now {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &now), 0);
    EXPECT_EQ(now.rlim_cur, before_.rlim_max);
    EXPECT_GE(fw::FileHandles::inUse(), 3) << "the standard three at least";
}

} // namespace
