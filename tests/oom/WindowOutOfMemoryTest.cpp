// Every kind of window the program makes, made with the N-th allocation of
// its making failing, for N across the allocations a whole making takes:
// the making ends in the words the program says for a failed allocation
// (its catch where Qt calls into its code), or whole; never in a crash, an
// abort, another exception, a window left behind, or a block kept once the
// windows are closed. The failure is one allocation of operator new, one of
// the C allocator's too (where Qt's own code takes its blocks), or every
// allocation from the N-th on (a shortage that lasts).
#include <chrono>
#include <thread>

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <tuple>
#include <typeinfo>
#include <utility>
#include <vector>

#include "FailingAllocator.h"
#include "app/AboutDlg.h"
#include "app/App.h"
#include "app/AppTestSupport.h"
#include "app/KeptWorkNotice.h"
#include "app/ManagerWindow.h"
#include "analysis/GridSynopsis.h"
#include "analysis/ui/CompareDia.h"
#include "analysis/ui/DisplayDia.h"
#include "analysis/ui/FocusDia.h"
#include "analysis/ui/GridStyleDia.h"
#include "analysis/ui/IDataWindow.h"
#include "analysis/ui/MatchDia.h"
#include "analysis/ui/SynopsisDia.h"
#include "collection/ui/ContExportDlg.h"
#include "collection/ui/ContSearchDlg.h"
#include "collection/ui/GridsWindow.h"
#include "document/ui/FWindow.h"
#include "framework/core/Unhandled.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/Control.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/TextField.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/ui/ClassDlg.h"
#include "grid/ui/ConstructDlg.h"
#include "grid/ui/ElementDlg.h"
#include "grid/ui/FieldDlg.h"
#include "grid/ui/GridWindow.h"
#include "net/MapWindowInterface.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapStylesDialog.h"
#include "net/ui/MapWindow.h"
#include "numeric/ui/WindowV.h"
#include "richtext/ui/FTCConverterWindow.h"
#include "script/FSWindow.h"
#include "support/TestSupport.h"
#include "text/LogStream.h"
#include "text/ui/MessageDialogs.h"
#include "text/ui/TextWindow.h"
#include "util/RecentAlike.h"
#include "util/cText.h"
#include "util/ui/SortDialog.h"

namespace {

// The words the program's catch says for an allocation that failed.
const QString kOutOfMemoryWords = QStringLiteral("There was not enough memory for what was asked.");

// What lets a deferred deletion (a grid window's frame, a window's
// controls) happen, and what a window left for later run.
void settleDeletions() {
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QSet<QWidget*> topLevelWindows() {
    const QWidgetList list = QApplication::topLevelWidgets();
    return QSet<QWidget*>(list.begin(), list.end());
}

// The top-level widgets not there before, named by their kinds.
QStringList leftSince(const QSet<QWidget*>& before) {
    QStringList left;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!before.contains(w))
            left.append(QString::fromLatin1(w->metaObject()->className()) + u'(' + w->objectName() + u')' +
                        QString::fromUtf8(typeid(*w).name()));
    return left;
}

// Closes every window made since `before` as its user would end it: a grid
// window through its own Close, any other deleted.
void closeWindowsNotIn(const QSet<QWidget*>& before) {
    for (;;) {
        QPointer<fw::Window> left;
        for (fw::Window* w : fw::Window::windows())
            if (!before.contains(w))
                left = w;
        if (!left)
            break;
        if (tv::GridWindow* grid = tv::GridWindow::OfWindow(left))
            grid->Close();
        if (left)
            delete left.data();
        settleDeletions();
    }
    settleDeletions();
}

// How the allocations fail from the n-th on.
enum class Shortage {
    One,           // the n-th of operator new alone
    OneOfEither,   // the n-th of operator new or of the C allocator
    Onward,        // every one of operator new from the n-th on
};

// One making with the n-th allocation failing (0: none).
struct WindowMakeRun {
    bool failed = false;
    bool passedOver = false;
    std::int64_t allocations = 0;
    QStringList words;   // what the program's catch said
};

// Makes a window as a command of the program does: what leaves the making
// reaches the catch where Qt calls into the program's code, which says it.
WindowMakeRun makeWindowAt(const std::function<void()>& make, std::int64_t n, Shortage shortage = Shortage::One) {
    WindowMakeRun run;
    // Room for the words before the failures: in a lasting shortage the
    // note of them has no memory of its own.
    run.words.reserve(4);
    const fw::UnhandledExceptionHandler before = fw::setUnhandledExceptionHandler(
        [&run](const fw::RuntimeException& e) { run.words.append(e.message()); });
    oomtest::arm(n, shortage == Shortage::OneOfEither, shortage == Shortage::Onward);
    fw::runGuarded(make);
    run.failed = oomtest::failed();
    run.passedOver = oomtest::passedOver();
    run.allocations = oomtest::disarm();
    fw::setUnhandledExceptionHandler(before);
    return run;
}

// The first allocations one by one (where the window's base, its first
// controls and their tables are made), then a spread over the rest.
std::vector<std::int64_t> windowFailurePoints(std::int64_t allocations) {
    constexpr std::int64_t kFirst = 200, kSpread = 250;
    std::vector<std::int64_t> points;
    for (std::int64_t n = 1; n <= std::min(allocations, kFirst); ++n)
        points.push_back(n);
    const std::int64_t step = std::max<std::int64_t>(1, (allocations - kFirst) / kSpread);
    for (std::int64_t n = kFirst + step; n <= allocations; n += step)
        points.push_back(n);
    return points;
}

// A small grid of the tests' own, with elements, constructs and ratings.
fw::Ref<tv::Grid> ratedSampleGrid() {
    QFile file(tvtest::dataPath(QStringLiteral("grid-saved-selection.tgrid")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    tv::cText text(file.readAll());
    auto grid = tv::Grid::New();
    EXPECT_EQ(grid->DecodeOnScale(text), 0);
    return grid;
}

// What a window of the kind needs open first (a grid window for its
// dialogs), made once without failures; it answers the making of the kind.
using WindowMaker = std::function<void()>;
struct WindowKindCase {
    const char* name;
    std::function<WindowMaker()> setUp;
};

fw::Ref<tv::GridWindow> openSampleGridWindow() {
    fw::Ref<tv::GridWindow> window = tv::GridWindow::New(ratedSampleGrid());
    window->Show();
    return window;
}

template <class W>
std::function<WindowMaker()> madeByNew() {
    return [] { return WindowMaker([] { (void)new W; }); };
}

// A developer window as its command makes it.
std::function<WindowMaker()> madeByCommand(const char* name) {
    return [name] {
        return WindowMaker([name] {
            const fw::MenuItem item(QString::fromLatin1(name));
            fw::MenuBar::dispatch(item, nullptr);
        });
    };
}

// A dialog over a grid window: the window is made first, the dialog then.
std::function<WindowMaker()> madeOverGridWindow(std::function<void(const fw::Ref<tv::GridWindow>&)> make) {
    return [make] {
        const fw::Ref<tv::GridWindow> grid = openSampleGridWindow();
        return WindowMaker([grid, make] { make(grid); });
    };
}

const WindowKindCase kWindowKinds[] = {
    {"grid",
     [] {
         const fw::Ref<tv::Grid> grid = ratedSampleGrid();
         return WindowMaker([grid] { tv::GridWindow::New(grid)->Show(); });
     }},
    {"net", [] { return WindowMaker([] { (void)new tv::MapWindow; }); }},
    {"document", madeByNew<tv::FWindow>()},
    {"script", madeByNew<tv::FSWindow>()},
    {"text", madeByNew<tv::TextWindow>()},
    {"collection", [] { return WindowMaker([] { tv::GridsWindow::Construct()->showWindow(); }); }},
    {"manager", madeByNew<tv::ManagerWindow>()},
    {"about", madeByNew<tv::AboutDlg>()},
    {"alert",
     [] {
         return WindowMaker([] {
             (void)new tv::AlertDlg(QStringLiteral("The file could not be read."),
                                    QStringLiteral("It is not a grid."), nullptr);
         });
     }},
    {"confirm",
     [] {
         return WindowMaker([] {
             (void)new tv::ConfirmDlg(QStringLiteral("Delete the element?"), QStringLiteral("It cannot be undone."),
                                      nullptr);
         });
     }},
    {"save question",
     [] {
         return WindowMaker([] {
             (void)new tv::SaveDlg(QStringLiteral("Save changes?"), QStringLiteral("They are lost otherwise."),
                                   nullptr);
         });
     }},
    {"kept work notice", [] { return WindowMaker([] { (void)tv::KeptWorkNotice::Show({}, [] {}); }); }},
    {"data", madeByNew<tv::IDataWindow>()},
    {"voronoi", madeByNew<tv::WindowV>()},
    {"converter", madeByNew<tv::FTCConverterWindow>()},
    {"content search",
     [] {
         tv::GridsWindow* collection = tv::GridsWindow::Construct();
         collection->showWindow();
         return WindowMaker([collection] { (void)new tv::ContSearchDlg(*collection); });
     }},
    {"content export",
     [] {
         tv::GridsWindow* collection = tv::GridsWindow::Construct();
         collection->showWindow();
         return WindowMaker([collection] { (void)new tv::ContExportDlg(*collection, {}); });
     }},
    {"net styles",
     [] {
         auto* net = new tv::MapWindow;
         return WindowMaker([net] { (void)new tv::MapStylesDialog(&net->itsMapCanvas()); });
     }},
    {"element", madeOverGridWindow([](const auto& g) { (void)new tv::ElementDlg(g, QStringLiteral("Ann"), QString()); })},
    {"field",
     madeOverGridWindow([](const auto& g) {
         (void)new tv::FieldDlg(g, 0, QStringLiteral("Purpose"), QStringLiteral("A study"));
     })},
    {"construct",
     madeOverGridWindow([](const auto& g) {
         g->MenC = 0;
         (void)new tv::ConstructDlg(*g);
     })},
    {"class", madeOverGridWindow([](const auto& g) { (void)new tv::ClassDlg(*g, 0, false); })},
    {"sort",
     [] {
         const fw::Ref<tv::GridWindow> grid = openSampleGridWindow();
         // The names to sort are the caller's, made before the dialog.
         const QStringList names{QStringLiteral("a"), QStringLiteral("b")};
         return WindowMaker(
             [grid, names] { (void)new tv::SortDialog(names, QStringLiteral("Sort"), grid->window()); });
     }},
    {"style options", madeOverGridWindow([](const auto& g) { (void)new tv::GridStyleDia(g); })},
    {"compare options", madeOverGridWindow([](const auto& g) { (void)new tv::CompareDia(g, [] {}); })},
    {"display options", madeOverGridWindow([](const auto& g) { (void)new tv::DisplayDia(g, g->Document(), [] {}); })},
    {"focus options", madeOverGridWindow([](const auto& g) { (void)new tv::FocusDia(g, g->Document(), [] {}); })},
    {"match options", madeOverGridWindow([](const auto& g) { (void)new tv::MatchDia(g, g->Document(), [] {}); })},
    {"synopsis options", madeOverGridWindow([](const auto& g) { (void)new tv::SynopsisDia(g, g->Document(), [] {}); })},
    {"mail", madeByCommand("NewMail")},
    {"test", madeByCommand("NewTest")},
    {"atom", madeByCommand("NewAtom")},
    {"induct", madeByCommand("NewInduct")},
    {"reasoner", madeByCommand("NewReasoner")},
    {"experiment", madeByCommand("NewExpt")},
    {"debug", madeByCommand("NewDebug")},
    {"null", madeByCommand("NewNull")},
    {"movie", madeByCommand("NewMovie")},
    {"html", madeByCommand("NewHTML")},
    {"vector", madeByCommand("NewVector")},
    {"graphics", madeByCommand("NewGraphics")},
};

void PrintTo(const WindowKindCase& kind, std::ostream* os) { *os << kind.name; }

class WindowOutOfMemory : public tvtest::AppFixture,
                          public testing::WithParamInterface<std::tuple<WindowKindCase, Shortage>> {
protected:
    // Nobody is there to answer: what would ask goes to the log.
    fw::NothingAsked nobodyAsked_;
};

TEST_P(WindowOutOfMemory, AFailedAllocationWhileAWindowIsMadeIsSaidInWordsAndLeavesNoWindow) {
    const WindowKindCase& kind = std::get<0>(GetParam());
    const Shortage shortage = std::get<1>(GetParam());
    const QSet<QWidget*> untouched = topLevelWindows();
    const WindowMaker make = kind.setUp();
    settleDeletions();
    const QSet<QWidget*> before = topLevelWindows();

    // A whole making first: what it makes once for good (a font's engine,
    // a style's tables) is there before the runs are counted.
    const WindowMakeRun whole = makeWindowAt(make, 0);
    ASSERT_TRUE(whole.words.isEmpty()) << kind.name << ": " << whole.words.join(u' ').toStdString();
    ASSERT_GT(whole.allocations, 0);
    closeWindowsNotIn(before);

    for (const std::int64_t n : windowFailurePoints(whole.allocations)) {
        // What a failure here makes once for good (the names of the frames
        // an exception's stack notes, kept for the process's life) is made
        // by a first making failing at the same place, before the blocks of
        // the second are noted; two whole makings after let go of what the
        // second left in a cache of the latest (the rich text's last few
        // bindings of a control and its document). (One call for them all:
        // a stack is named once for each place it passes.)
        // A block a timer's work makes at a moment of its own (on a loaded
        // machine, within a making or not) is kept once; one the making
        // keeps is kept again: a point whose blocks stayed is run once more.
        WindowMakeRun run;
        std::vector<std::string> words;
        bool made = false;
        std::int64_t kept = 0;
        for (int attempt = 0; attempt < 2 && (attempt == 0 || kept != 0); ++attempt) {
            words.clear();
            made = false;
            for (int pass = 0; pass < 4; ++pass) {
                if (pass == 1)
                    oomtest::trackBlocks(true);
                WindowMakeRun making = makeWindowAt(make, pass >= 2 ? 0 : n, shortage);
                if (pass == 1) {
                    oomtest::watchBlocks();
                    // The words are held here, not by the program: a copy of
                    // them stays for the checks, and their blocks go now.
                    for (const QString& said : std::exchange(making.words, QStringList()))
                        words.push_back(said.toStdString());
                    run = making;
                    for (fw::Window* w : fw::Window::windows())
                        made = made || !before.contains(w);
                }
                closeWindowsNotIn(before);
                // The log keeps what was written into it.
                tv::GeneralU::CloseLog();
            }
            // The few blocks of the latest values each kind of record keeps
            // to share go too: what stays after is kept for good.
            tv::RecentAlikeKinds::forgetAll();
            // A worker that the failed making let go (its wait ran out of
            // memory) ends alone, freeing what it was given as it ends:
            // its frees are still seen, for a while.
            oomtest::watchBlocks();
            for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                 oomtest::keptBlocks() != 0 && std::chrono::steady_clock::now() < until;)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            oomtest::trackBlocks(false);
            kept = oomtest::keptBlocks();
        }
        const std::string at = std::string(kind.name) + ", allocation " + std::to_string(n) + " of " +
                               std::to_string(whole.allocations);
        // Whatever the program's catch heard is the failed allocation, said.
        for (const std::string& said : words)
            ASSERT_EQ(said, kOutOfMemoryWords.toStdString()) << at;
        if (!words.empty()) {
            ASSERT_TRUE(run.failed) << at;
            // A window left out of the making is no fault when what failed
            // was a part made after the window was whole (its Open's
            // fitting, a menu filled later); a half-made one never stays.
        } else if (run.failed && shortage != Shortage::Onward) {
            // The making did without what it could not have and ended whole.
            // (In a lasting shortage the words themselves have no memory:
            // the failure ends without them, and nothing stays.)
            ASSERT_TRUE(made) << at << ": the making ended without a window and said nothing";
        }
        // Nothing the making made stays once its windows are closed.
        ASSERT_TRUE(leftSince(before).isEmpty())
            << at << ": outlived the making: " << leftSince(before).join(u' ').toStdString();
        if (kept != 0)
            oomtest::printKept();
        ASSERT_EQ(kept, 0) << at << ": blocks made by the failed making outlived its windows";
    }

    // The windows the kind needed go too.
    closeWindowsNotIn(untouched);
}

// A window whose making failed is destroyed while memory is still short: its
// end needs none, here of the C allocator either (where Qt's lists take
// theirs), for a destructor cannot fail; what would only save memory later
// is done without.
TEST(WindowEndOutOfMemory, AWindowWithItsControlsEndsWithoutMemory) {
    QPointer<fw::Window> window = new fw::Window(fw::WindowKind::Document, 200, 100);
    auto* pad = new fw::Canvas(window->content(), QStringLiteral("Pad"));
    QPointer<fw::Canvas> inner = new fw::Canvas(pad, QStringLiteral("Inner"));
    (void)new fw::TextField(window->content(), QStringLiteral("Field"));
    oomtest::arm(1, true, true);
    delete window.data();
    oomtest::disarm();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(inner.isNull());
}

// A control's menu handler whose making runs out of memory: the control's
// table holds it whole or not at all, answers for it, and ends cleanly.
TEST(ControlMenuHandlerOutOfMemory, AHandlerThatCannotBeMadeLeavesTheTableWhole) {
    fw::Window window(fw::WindowKind::Modal, 100, 100);
    // More than a function holds in itself: each copy of it allocates.
    const std::array<std::int64_t, 8> held{};
    for (std::int64_t n = 1;; ++n) {
        auto* control = new fw::Canvas(window.content(), QStringLiteral("Pad"));
        oomtest::arm(n);
        try {
            control->addMenuHandler(QStringLiteral("EditUndo"), [held](int) { return held[0] == 0; });
        } catch (const std::bad_alloc&) {
        }
        const bool failed = oomtest::failed();
        oomtest::disarm();
        if (control->hasMenuHandler(QStringLiteral("EditUndo")))
            EXPECT_TRUE(control->handleMenu(fw::MenuItem(QStringLiteral("EditUndo")))) << "allocation " << n;
        else
            EXPECT_TRUE(failed) << "allocation " << n << ": the handler was lost without a failure";
        delete control;
        if (!failed)
            break;
    }
}

// Where the failure was met: a synopsis drawn into a new net window, whose
// making (the window and what the analysis holds it by) fails. The analysis
// ends in the words, and no net window stays.
class NetWindowOfAnAnalysis : public tvtest::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        windowMaker_ = tv::MapWindow::Construct;
        // As the program installs its net window at its start.
        tv::MapWindow::Install();
        installed_ = tv::MapWindowInterface::Construct;
    }
    void TearDown() override {
        tv::MapWindowInterface::Construct = installed_;
        tv::MapWindow::Construct = windowMaker_;
        AppFixture::TearDown();
    }
    std::function<tv::MapWindow*()> windowMaker_;
    std::function<fw::Ref<tv::MapWindowInterface>()> installed_;
    fw::NothingAsked nobodyAsked_;
};

TEST_F(NetWindowOfAnAnalysis, ASynopsisWhoseNetWindowCannotBeMadeEndsInWordsAndLeavesNoWindow) {
    const fw::Ref<tv::Grid> grid = ratedSampleGrid();
    // The n-th allocation of the window's own making fails (0: none); the
    // synopsis around it has its memory.
    std::int64_t failAt = 0, allocations = 0;
    tv::MapWindowInterface::Construct = [this, &failAt, &allocations] {
        oomtest::arm(failAt);
        const auto counted = qScopeGuard([&allocations] { allocations = oomtest::disarm(); });
        return installed_();
    };
    const auto synopsis = [&grid] {
        tv::GridSynopsis analysis(grid, false, false);
        analysis.OutputMap(QStringLiteral("Synopsis"));
    };
    const QSet<QWidget*> before = topLevelWindows();
    const WindowMakeRun whole = makeWindowAt(synopsis, 0);
    ASSERT_TRUE(whole.words.isEmpty()) << whole.words.join(u' ').toStdString();
    const std::int64_t windowAllocations = allocations;
    ASSERT_GT(windowAllocations, 0);
    closeWindowsNotIn(before);

    int saidInWords = 0;
    for (const std::int64_t n : windowFailurePoints(windowAllocations)) {
        failAt = n;
        const WindowMakeRun run = makeWindowAt(synopsis, 0);
        const std::string at = "allocation " + std::to_string(n) + " of " + std::to_string(windowAllocations);
        const bool failed = allocations < windowAllocations || oomtest::failed();
        const QList<fw::Window*> open = fw::Window::windows();
        const bool windowStayed = std::any_of(open.begin(), open.end(), [&](fw::Window* w) {
            return !before.contains(w);
        });
        closeWindowsNotIn(before);
        ASSERT_TRUE(leftSince(before).isEmpty()) << at << ": " << leftSince(before).join(u' ').toStdString();
        if (!run.words.isEmpty()) {
            ASSERT_TRUE(failed) << at;
            ASSERT_EQ(run.words, QStringList{kOutOfMemoryWords}) << at;
            ASSERT_FALSE(windowStayed) << at << ": the net window that failed stayed";
            ++saidInWords;
        } else if (failed) {
            // The window did without what it could not have, and showed whole.
            ASSERT_TRUE(windowStayed) << at << ": the synopsis ended without its window and said nothing";
        }
    }
    EXPECT_GT(saidInWords, 0);
}

std::vector<std::tuple<WindowKindCase, Shortage>> windowShortages() {
    std::vector<std::tuple<WindowKindCase, Shortage>> runs;
    for (const WindowKindCase& kind : kWindowKinds) {
        runs.emplace_back(kind, Shortage::One);
        runs.emplace_back(kind, Shortage::Onward);
        runs.emplace_back(kind, Shortage::OneOfEither);
    }
    return runs;
}

INSTANTIATE_TEST_SUITE_P(Kinds, WindowOutOfMemory, testing::ValuesIn(windowShortages()),
                         [](const testing::TestParamInfo<std::tuple<WindowKindCase, Shortage>>& info) {
                             std::string name = std::get<0>(info.param).name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             switch (std::get<1>(info.param)) {
                             case Shortage::One: return name + "_One";
                             case Shortage::OneOfEither: return name + "_OneOfEitherAllocator";
                             case Shortage::Onward: return name + "_EveryOneOnward";
                             }
                             return name;
                         });

} // namespace
