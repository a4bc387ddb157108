// Many files named on the command line as the user meets them: they open one
// after another under the box with Stop, the events answered between files
// (the windows drawn as they come, the web server and a signal answered);
// past a few hundred files the open asks first, saying what the windows
// would take; Cancel opens nothing, and Stop or a signal that ends the
// program ends the open with the windows opened so far kept.
#include <sys/resource.h>

#include <QProgressBar>
#include <QScopeGuard>

#include "InputFixture.h"
#include "RunningBoxes.h"
#include "app/App.h"
#include "framework/core/FileHandles.h"
#include "framework/gui/Application.h"
#include "framework/gui/RunningBox.h"
#include "text/ui/TextWindow.h"

namespace {

using namespace tv;
using tvtest::anyBox;
using tvtest::shownBox;

class OpenManyFilesInputTest : public tvtest::InputFixture {
protected:
    void TearDown() override {
        TavroApp::SetOpenDocumentsBoxAfterMs(1000);
        TavroApp::OpenDocumentsMemorySeen = nullptr;
        fw::Application::setTerminationSignalledForTests(false);
        InputFixture::TearDown();
    }

    // `count` small text files; their paths, in order.
    QStringList files(int count) {
        QStringList paths;
        for (int i = 0; i < count; ++i)
            paths << write(QStringLiteral("f%1.txt").arg(i), QByteArray("Notes ") + QByteArray::number(i)).nativePath();
        return paths;
    }
    static int textWindows() {
        int n = 0;
        for (fw::Window* w : fw::Window::windows())
            n += dynamic_cast<TextWindow*>(w) != nullptr && w->isVisible();
        return n;
    }
    // The two ways many files come: named at the start, or handed over by a
    // second start while the program runs.
    enum class Way { Named, HandedOver };
    static void openAll(const QStringList& paths, Way way = Way::Named) {
        if (way == Way::Named)
            App().OpenDocuments(paths);
        else
            App().OpenHandedOver(paths);
    }
    // The files opened; `meanwhile` runs once between files where `ready` holds.
    static bool openWhile(const QStringList& paths, const std::function<bool()>& ready,
                          const std::function<void()>& meanwhile, Way way = Way::Named) {
        return tvtest::meanwhileOnce([&paths, way] { openAll(paths, way); }, ready, meanwhile);
    }
};

// Before its delay the box is not shown, but the events are answered
// between files (each window drawn as it comes); a few files ask nothing,
// and every one opens, in order.
TEST_F(OpenManyFilesInputTest, AFewFilesOpenEachWithTheEventsAnsweredBetweenThem) {
    TavroApp::SetOpenDocumentsBoxAfterMs(60 * 60 * 1000);
    const QStringList paths = files(6);
    int openedThen = -1;
    bool boxThen = true;
    EXPECT_TRUE(openWhile(
        paths, [] { return textWindows() > 0; },
        [&] {
            openedThen = textWindows();
            boxThen = shownBox() != nullptr;
        }));
    EXPECT_GT(openedThen, 0);
    EXPECT_LT(openedThen, 6) << "the events came only after the open";
    EXPECT_FALSE(boxThen);
    EXPECT_EQ(textWindows(), 6);
    EXPECT_TRUE(shown.isEmpty()) << "an open of a few files asks nothing";
    EXPECT_EQ(anyBox(), nullptr);
}

// Past two hundred files the open asks once the first window is drawn,
// saying what the windows would take beside what the machine has free.
// Cancel closes the first window too; Open goes on under the box, with
// its bar, and Stop or a signal that ends the program seen at the next
// file ends it: the windows opened stay, no more open. Files a second
// start hands over are asked about and open under the box the same way
// (before, they opened one a turn with no question and no box); what a
// third start hands over while the box shows waits for the open's end.
TEST_F(OpenManyFilesInputTest, ManyFilesAskFirstAndOpenUnderTheBoxUntilStopped) {
    const QStringList paths = files(201);
    const QString later = write(QStringLiteral("later.txt"), "Later").nativePath();
    // Each window would take 2 MB, the machine has 1 MB.
    TavroApp::OpenDocumentsMemorySeen = [](std::optional<std::int64_t>& windowBytes,
                                          std::optional<std::int64_t>& freeBytes) {
        windowBytes = 2 << 20;
        freeBytes = 1 << 20;
    };
    enum class End { Cancel, Stop, Signal };
    const struct {
        const char* name;
        const char* button;
        End end;
        Way way;
    } rows[] = {
        {"Cancel", "cancelBtn", End::Cancel, Way::Named},
        {"Open, then Stop in the box", "okButton", End::Stop, Way::Named},
        {"Open, then a signal while the box shows", "okButton", End::Signal, Way::Named},
        {"handed over, Cancel", "cancelBtn", End::Cancel, Way::HandedOver},
        {"handed over, Open, then Stop in the box", "okButton", End::Stop, Way::HandedOver},
        {"handed over, Open, then a signal while the box shows", "okButton", End::Signal, Way::HandedOver},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        closeAll();
        shown.clear();
        TavroApp::SetOpenDocumentsBoxAfterMs(0);
        clickInDialog(QString::fromLatin1(row.button));
        int openedThen = -1, barThen = -1;
        const bool ended = openWhile(
            paths, [] { return shownBox() != nullptr; },
            [&] {
                openedThen = textWindows();
                fw::RunningBox* box = shownBox();
                if (auto* bar = box->findChild<QProgressBar*>())
                    barThen = bar->value();
                if (row.way == Way::HandedOver && row.end == End::Stop)
                    App().OpenHandedOver({later});
                if (row.end == End::Stop)
                    QTest::mouseClick(box->stopButton(), Qt::LeftButton);
                else
                    fw::Application::setTerminationSignalledForTests(true);
            },
            row.way);
        fw::Application::setTerminationSignalledForTests(false);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].kind, QStringLiteral("Confirm"));
        EXPECT_EQ(shown[0].heading, QStringLiteral("Open 201 files?"));
        EXPECT_EQ(shown[0].description,
                  QStringLiteral("Each file opens in a window of its own. One takes about 2.0 MB here and as much in "
                                 "the display server: the 201 would take about 804.0 MB, and the machine has 1.0 MB "
                                 "free. That is more than the machine has."));
        if (row.end == End::Cancel) {
            EXPECT_FALSE(ended) << "a box showed after Cancel";
            EXPECT_EQ(textWindows(), 0);
        } else {
            ASSERT_TRUE(ended) << "no box showed";
            EXPECT_GE(openedThen, 1);
            // How far the open is, by the files opened.
            EXPECT_EQ(barThen, openedThen * 100 / 201);
            EXPECT_EQ(textWindows(), openedThen) << "files opened after the open was ended";
        }
        EXPECT_EQ(anyBox(), nullptr);
        if (row.way == Way::HandedOver && row.end == End::Stop) {
            // Handed over under the box, it opens once the box is gone, alone.
            EXPECT_SOON_EQ(textWindows(), openedThen + 1);
            EXPECT_NE(App().WindowShowing(fw::FolderItem::fromNativePath(later)), nullptr);
            EXPECT_EQ(shown.size(), 1) << "the file handed over alone was asked about";
        }
    }
}

// At the process's limit of open files, a file handed over that a window
// shows already is no open: its window stays the one, nothing is refused,
// and what is handed over after it is still answered (refused in words).
TEST_F(OpenManyFilesInputTest, AFileHandedOverAtTheLimitThatAWindowShowsHoldsUpNoOther) {
    const QStringList paths = files(2);
    App().OpenFile(fw::FolderItem::fromNativePath(paths[0]));
    ASSERT_EQ(textWindows(), 1);
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
    const auto restore = qScopeGuard([&before] { ::setrlimit(RLIMIT_NOFILE, &before); });
    struct rlimit near = before;
    near.rlim_cur = rlim_t(fw::FileHandles::inUse() + fw::FileHandles::kReserve + 4);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &near), 0);
    App().OpenHandedOver({paths[0]});
    QCoreApplication::processEvents();
    EXPECT_EQ(textWindows(), 1);
    EXPECT_TRUE(shown.isEmpty()) << qPrintable(shown.value(0).heading);
    clickInDialog(QStringLiteral("okBtn"));
    App().OpenHandedOver({paths[1]});
    QCoreApplication::processEvents();
    EXPECT_EQ(textWindows(), 1);
    ASSERT_EQ(shown.size(), 1) << "the hand-over after the shown file was never answered";
    EXPECT_EQ(shown[0].heading, QStringLiteral("\"f1.txt\" cannot be opened"));
}

} // namespace
