// The program under an address-space limit, as `prlimit --as` or a
// container sets one: a large open that runs out of memory is refused and
// gives back what it took, a stopped one too, the same file opened again is
// refused again (no half-built window answers it), and a window keeps
// painting and a background work says so when no thread can be had.
//
// The test runs itself again as a child process under the limit (2 GiB of
// address space), where the scenario runs; the parent sees it end.
#include "GridAppFixture.h"

#include <functional>
#include <vector>

#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <sys/mman.h>
#include <sys/resource.h>

#include "document/ui/DocumentOpenProgress.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "framework/core/MemoryBudget.h"
#include "framework/core/ObjectRoom.h"
#include "framework/core/Thread.h"
#include "grid/GridFormatFixtures.h"
#include "net/NetKit.h"
#include "net/ui/MapWindow.h"
#include "support/OpenProgressKept.h"
#include "support/ResidentMemory.h"
#include "support/Soon.h"
#include "util/GeneralUAlerts.h"

namespace {

using namespace tv;

constexpr rlim_t kAddressLimit = rlim_t(2) << 30;
constexpr const char* kChildVariable = "TAVRO_TEST_UNDER_ADDRESS_LIMIT";

// Holds the address space the process may still take, but for `left` bytes,
// for as long as it lives: a thread's stack (8 MiB) cannot be had then,
// small blocks can.
class AddressSpaceTaken {
public:
    explicit AddressSpaceTaken(std::size_t left) {
        for (std::size_t size = std::size_t(1) << 30; size >= (std::size_t(64) << 10);) {
            void* p = ::mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
            if (p == MAP_FAILED) {
                size /= 2;
                continue;
            }
            taken_.push_back({p, size});
        }
        // The smallest go back first, as long as no more than `left` is free.
        for (std::size_t freed = 0; !taken_.empty() && freed + taken_.back().second <= left; taken_.pop_back()) {
            ::munmap(taken_.back().first, taken_.back().second);
            freed += taken_.back().second;
        }
    }
    ~AddressSpaceTaken() {
        for (const auto& [p, size] : taken_)
            ::munmap(p, size);
    }
    AddressSpaceTaken(const AddressSpaceTaken&) = delete;
    AddressSpaceTaken& operator=(const AddressSpaceTaken&) = delete;

private:
    std::vector<std::pair<void*, std::size_t>> taken_;
};

class AddressLimitTest : public tvtest::GridAppFixture {
protected:
    void SetUp() override {
        GridAppFixture::SetUp();
        Openers::Register(OpenerKind::Doc, nullptr);
        if (!MapWindow::Construct)
            MapWindow::Install();
    }
    void TearDown() override {
        DocumentOpenProgress::onEventsForTests = nullptr;
        GridAppFixture::TearDown();
    }

    // A document at the reader's cap of one-line paragraphs: its read takes
    // more than the limit leaves.
    static QByteArray documentAtTheCap() {
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><TavroDocument><version c=\"Tavro\"/>"
                         "<FTDocument pw=\"8.5\" ph=\"11\" lm=\"1\" rm=\"1\" tm=\"1\" bm=\"1\"/><Paragraphs>";
        const QByteArray tail = "</Paragraphs></TavroDocument>";
        const qint64 room = FWindow::maxDocumentFileBytes() - tail.size() - 200;
        xml.reserve(qsizetype(FWindow::maxDocumentFileBytes()));
        for (int i = 0; xml.size() < room; ++i)
            xml += "<FTParagraph><FTStyleRun t=\"Entry " + QByteArray::number(i) + " of the list.\"/></FTParagraph>";
        return xml + tail;
    }

    // Stops the next open at its box once it has taken `mb` megabytes
    // more than `before`.
    static void stopOnceItTook(double before, double mb) {
        DocumentOpenProgress::setShowAfterMs(0);
        DocumentOpenProgress::onEventsForTests = [before, mb](QWidget& box, WorkProgress::Stage) {
            if (tvtest::residentMB() - before < mb)
                return;
            auto* stop = box.findChild<QPushButton*>(QStringLiteral("Stop"));
            ASSERT_NE(stop, nullptr);
            QTest::mouseClick(stop, Qt::LeftButton);
        };
    }

    tvtest::OpenProgressKept kept_;
};

TEST_F(AddressLimitTest, WhatARefusedOrStoppedOpenTookGoesBackAndNothingWaitsForAThread) {
    if (!tvtest::kFreedMemoryCanShow)
        GTEST_SKIP() << "the sanitizer's allocator keeps what is freed and needs more address space than the limit";
    if (qEnvironmentVariableIsEmpty(kChildVariable)) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
        // The C library keeps the stacks of ended threads for new ones:
        // without that a new thread needs fresh address space, as it does
        // once those stacks have gone to other threads. Its allocator also
        // gives a thread that meets another in the main arena an arena of
        // its own, 64 MB of address space held and pages kept as it
        // pleases, as often as a loaded machine makes threads meet: one
        // arena, so that what the run holds does not hang on the load.
        env.insert(QStringLiteral("GLIBC_TUNABLES"),
                   QStringLiteral("glibc.pthread.stack_cache_size=0:glibc.malloc.arena_max=1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.setChildProcessModifier([] {
            const rlimit address{kAddressLimit, kAddressLimit};
            ::setrlimit(RLIMIT_AS, &address);
            // A thread's stack as most systems set it, whatever this one says.
            const rlimit stack{rlim_t(8) << 20, rlim_t(8) << 20};
            ::setrlimit(RLIMIT_STACK, &stack);
        });
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=AddressLimitTest.") +
                     QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())});
        // A child that hangs (a painter waiting on a thread that never
        // started) is ended and named.
        const bool ended = child.waitForFinished(600000);
        if (!ended)
            child.kill();
        EXPECT_TRUE(ended) << "the child hung";
        EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
        return;
    }

    // A first open and close: fonts, the readers and a window's first
    // making take memory the program keeps.
    App().OpenFile(write(root, QStringLiteral("small.tavrodoc"), "<?xml version=\"1.0\"?><TavroDocument/>"));
    closeAll();
    const fw::FolderItem document = write(root, QStringLiteral("At the cap.tavrodoc"), documentAtTheCap());
    // A grid whose open takes well past the 150 MB at which it is stopped
    // (some 200 MB with its window).
    auto grid = Grid::New();
    gridformat::addElement(grid, QStringLiteral("Self"));
    for (int k = 0; k < 260000; ++k)
        gridformat::addRatings(grid, QStringLiteral("warm %1").arg(k), QStringLiteral("cold %1").arg(k),
                               {QString::number(k % 5 + 1)});
    const fw::FolderItem gridFile = root.child(QStringLiteral("Many constructs.tgrid"));
    ASSERT_TRUE(grid->Save(gridFile));
    grid = nullptr;
    auto net = nettest::chainNet(300000);
    const fw::FolderItem netFile = root.child(QStringLiteral("Large.tnet"));
    ASSERT_TRUE(net->SaveTo(netFile, false));
    net = nullptr;
    fw::giveBackFreedMemory();

    const struct {
        const char* name;
        std::function<void(double before)> open;
    } rows[] = {
        // Before, the half-read document stayed in a hidden window: 800 MB
        // held, and the next open of the file showed it, marked changed.
        {"a document too large for the memory left, refused", [&](double) {
             dialogs.clear();
             App().OpenFile(document);
             ASSERT_EQ(dialogs.size(), 1);
             EXPECT_EQ(dialogs[0].explanation, GeneralU::OutOfMemoryReason());
             EXPECT_TRUE(windowsOf<FWindow>().isEmpty());
         }},
        {"the same document again, refused again", [&](double) {
             dialogs.clear();
             App().OpenFile(document);
             ASSERT_EQ(dialogs.size(), 1);
             EXPECT_EQ(dialogs[0].explanation, GeneralU::OutOfMemoryReason());
             EXPECT_TRUE(windowsOf<FWindow>().isEmpty());
         }},
        // Before, a stopped grid or net kept what it had read until some
        // document window closed.
        {"a grid stopped part-way", [&](double before) {
             stopOnceItTook(before, 150);
             App().OpenFile(gridFile);
             EXPECT_TRUE(GridWindow::OpenWindows().isEmpty());
         }},
        {"a net stopped part-way", [&](double before) {
             stopOnceItTook(before, 150);
             App().OpenFile(netFile);
             EXPECT_TRUE(windowsOf<MapWindow>().isEmpty());
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const double before = tvtest::residentMB();
        row.open(before);
        DocumentOpenProgress::onEventsForTests = nullptr;
        // Once the event loop has done what was left for it.
        EXPECT_SOON(tvtest::residentMB() - before < 48) << ", before " << before << " MB, now "
                                                       << tvtest::residentMB() << " MB";
    }

    // A document that fits opens whole and is not marked changed.
    App().OpenFile(write(root, QStringLiteral("letter.tavrodoc"), "<?xml version=\"1.0\"?><TavroDocument/>"));
    ASSERT_EQ(windowsOf<FWindow>().size(), 1);
    FWindow* window = windowsOf<FWindow>()[0];
    FPane* pane = window->ftc();
    EXPECT_FALSE(pane->XChanged);
    pane->setItsText(QString(QStringLiteral("A line of the letter.\n")).repeated(400));
    pane->setFocus();
    {
        // No thread can be had now: the window paints all the same (Qt
        // paints large areas on its pool's threads and waits for them),
        // and a background work says why it cannot run.
        const AddressSpaceTaken taken(std::size_t(4) << 20);
        QTest::keyClick(pane, Qt::Key_End, Qt::ControlModifier);
        window->repaint();
        QTest::keyClick(pane, Qt::Key_Home, Qt::ControlModifier);
        window->repaint();
        fw::Thread work;
        bool ran = false;
        work.setRun([&](fw::Thread&) { ran = true; });
        EXPECT_THROW(work.start(), fw::OutOfMemoryException);
        EXPECT_EQ(work.state(), fw::Thread::State::NotRunning);
        EXPECT_FALSE(ran);
    }
    EXPECT_TRUE(window->isVisible());
}

} // namespace
