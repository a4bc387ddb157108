#include "AppTestSupport.h"

#include <functional>
#include <optional>

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "document/ui/DocumentOpenProgress.h"
#include "support/OpenProgressKept.h"
#include "document/ui/FWindow.h"
#include "framework/core/Clock.h"
#include "framework/core/Timer.h"
#include "framework/gui/Application.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "script/FSWindow.h"
#include "support/ResidentMemory.h"
#include "text/ui/TextWindow.h"

namespace {

using namespace tv;
using tvtest::AppFixture;

// The box of a long open, in the application's own document windows.
class AppOpenProgressTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Openers::Register(OpenerKind::Doc, nullptr);
        Openers::Register(OpenerKind::Script, nullptr);
    }
    void TearDown() override {
        DocumentOpenProgress::onEventsForTests = nullptr;
        AppFixture::TearDown();
    }

    // A document of `count` one-line paragraphs: enough that its reading
    // and composition report many times.
    static QByteArray longDocument(int count) {
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><TavroDocument><version c=\"Tavro\"/>"
                         "<FTDocument pw=\"8.5\" ph=\"11\" lm=\"1\" rm=\"1\" tm=\"1\" bm=\"1\"/><Paragraphs>";
        for (int i = 0; i < count; ++i)
            xml += "<FTParagraph><FTStyleRun t=\"Entry " + QByteArray::number(i) + " of the list.\"/></FTParagraph>";
        return xml + "</Paragraphs></TavroDocument>";
    }

    // What the program left for the event loop (a closed window's deletion,
    // calls made for later) has run.
    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QTest::qWait(10);
        }
    }

    static QWidget* openBox() { return shownWindowNamed(QStringLiteral("DocumentOpenProgress")); }

    tvtest::OpenProgressKept kept_;
};

TEST_F(AppOpenProgressTest, StopLeavesNothingAndTouchesNoOtherWindow) {
    const struct {
        const char* name;
        WorkProgress::Stage stage;   // when the user stops
        bool escape;               // Escape on the box; otherwise a click on Stop
    } rows[] = {
        {"Stop clicked while the paragraphs are read", WorkProgress::Stage::Reading, false},
        {"Escape pressed while the paragraphs are read", WorkProgress::Stage::Reading, true},
        {"Stop clicked while the lines are composed", WorkProgress::Stage::Composing, false},
        {"Escape pressed while the lines are composed", WorkProgress::Stage::Composing, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        closeAll();
        opened.clear();
        dialogs.clear();
        // The user's other window: a small document, open and shown.
        App().OpenFile(write(root, QStringLiteral("other note.tavrodoc"),
                             "<TavroDocument><Paragraphs><FTParagraph><FTStyleRun t=\"Kept\"/></FTParagraph>"
                             "</Paragraphs></TavroDocument>"));
        ASSERT_EQ(windowsOf<FWindow>().size(), 1);
        FWindow* other = windowsOf<FWindow>()[0];
        const QString otherText = other->ftc()->itsText();
        const fw::FolderItem file = write(root, QStringLiteral("long list.tavrodoc"), longDocument(3000));
        DocumentOpenProgress::setShowAfterMs(0);
        bool shown = false, laterRan = false;
        // The other window's timer that comes back at every turn.
        auto* ticking = new QTimer(other);
        int ticks = 0;
        QObject::connect(ticking, &QTimer::timeout, [&ticks] { ++ticks; });
        DocumentOpenProgress::onEventsForTests = [&](QWidget& box, WorkProgress::Stage stage) {
            shown = true;
            if (stage != r.stage || ticking->isActive())
                return;
            // While the box shows, a key typed into the other window, a
            // call made for later and a timer wait: nothing runs beside the
            // open.
            QTest::keyClick(other->ftc(), Qt::Key_X);
            fw::callLater(0, [&laterRan] { laterRan = true; });
            ticking->start(0);
            if (r.escape) {
                QTest::keyClick(&box, Qt::Key_Escape);
            } else {
                auto* stop = box.findChild<QPushButton*>(QStringLiteral("Stop"));
                ASSERT_NE(stop, nullptr);
                QTest::mouseClick(stop, Qt::LeftButton);
            }
        };
        App().OpenFile(file);
        DocumentOpenProgress::onEventsForTests = nullptr;
        EXPECT_TRUE(shown);
        EXPECT_FALSE(laterRan);
        // No half-built window, no box, no plain text in its place, no alert.
        EXPECT_EQ(windowsOf<FWindow>(), QList<FWindow*>{other});
        EXPECT_EQ(openBox(), nullptr);
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_TRUE(dialogs.isEmpty());
        EXPECT_TRUE(App().LastDocumentOpenWasStopped());
        EXPECT_EQ(other->ftc()->itsText(), otherText);
        EXPECT_FALSE(other->ftc()->XChanged);
        EXPECT_EQ(ticks, 0);
        // Once the open is over, what waited runs, and the timer keeps its
        // period.
        QTRY_VERIFY_WITH_TIMEOUT(laterRan, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 3, 10000);
        ticking->stop();
    }
}

TEST_F(AppOpenProgressTest, AnOpenNotStoppedIsWholeAndItsBoxGone) {
    const fw::FolderItem file = write(root, QStringLiteral("long list.tavrodoc"), longDocument(2000));
    DocumentOpenProgress::setShowAfterMs(0);
    bool read = false, composed = false;
    DocumentOpenProgress::onEventsForTests = [&](QWidget& box, WorkProgress::Stage stage) {
        EXPECT_TRUE(box.isVisible());
        (stage == WorkProgress::Stage::Reading ? read : composed) = true;
    };
    App().OpenFile(file);
    EXPECT_TRUE(read);
    EXPECT_TRUE(composed);
    EXPECT_EQ(openBox(), nullptr);
    const QList<FWindow*> docs = windowsOf<FWindow>();
    ASSERT_EQ(docs.size(), 1);
    EXPECT_EQ(docs[0]->ftc()->getDoc()->getParagraphCount(), 2000);
    EXPECT_FALSE(docs[0]->ftc()->XChanged);
    EXPECT_FALSE(App().LastDocumentOpenWasStopped());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(AppOpenProgressTest, AShortOpenShowsNoBox) {
    const fw::FolderItem file = write(root, QStringLiteral("short.tavrodoc"), longDocument(200));
    bool shown = false;
    DocumentOpenProgress::onEventsForTests = [&](QWidget&, WorkProgress::Stage) { shown = true; };
    App().OpenFile(file);
    EXPECT_FALSE(shown);
    EXPECT_EQ(openBox(), nullptr);
    ASSERT_EQ(windowsOf<FWindow>().size(), 1);
    EXPECT_EQ(windowsOf<FWindow>()[0]->ftc()->getDoc()->getParagraphCount(), 200);
}

// The memory of a large document goes back to the system once the user is
// done with it: when its window is closed and when its open is stopped, a
// document file's or an RTF file's. What stays resident afterwards is
// compared with what was before.
TEST_F(AppOpenProgressTest, WhatALargeDocumentTookGoesBackWhenItIsClosedOrItsOpenStopped) {
    if (!tvtest::kFreedMemoryCanShow)
        GTEST_SKIP() << "the sanitizer's allocator keeps what is freed";
    // Paragraphs enough that the open is still going when it has taken the
    // 200 MB at which Stop is clicked below, with room to spare as the
    // layout's objects grow leaner.
    const fw::FolderItem large = write(root, QStringLiteral("large.tavrodoc"), longDocument(200000));
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 ";
    for (int i = 0; i < 60000; ++i)
        rtf += "Entry " + QByteArray::number(i) + " of the list, {\\b bold} and plain again.\\par ";
    const fw::FolderItem largeRtf = write(root, QStringLiteral("large.rtf"), rtf + "}");
    // The most resident memory seen while the row ran.
    double peak = 0;
    double before = 0;
    // Stop clicked once the open has taken 200 MB.
    const auto stopPartWay = [&](const fw::FolderItem& file) {
        DocumentOpenProgress::setShowAfterMs(0);
        DocumentOpenProgress::onEventsForTests = [&](QWidget& box, WorkProgress::Stage) {
            peak = std::max(peak, tvtest::residentMB());
            if (peak - before < 200)
                return;
            auto* stop = box.findChild<QPushButton*>(QStringLiteral("Stop"));
            ASSERT_NE(stop, nullptr);
            QTest::mouseClick(stop, Qt::LeftButton);
        };
        App().OpenFile(file);
        DocumentOpenProgress::onEventsForTests = nullptr;
        EXPECT_TRUE(App().LastDocumentOpenWasStopped());
        EXPECT_TRUE(windowsOf<FWindow>().isEmpty());
    };
    const struct {
        const char* name;
        std::function<void()> run;
    } rows[] = {
        // The document, its lines and its undo steps were freed but kept by
        // the allocator: closed or stopped, a large document stayed at the
        // hundreds of MB it took.
        {"a large document opened and its window closed",
         [&] {
             App().OpenFile(large);
             ASSERT_EQ(windowsOf<FWindow>().size(), 1);
             peak = tvtest::residentMB();
             windowsOf<FWindow>()[0]->closeWindow();
         }},
        {"a large document's open stopped part-way", [&] { stopPartWay(large); }},
        // RTF is read aside into a document of its own, thrown away with
        // the window.
        {"a large RTF file's open stopped part-way", [&] { stopPartWay(largeRtf); }},
    };
    // Once before: fonts, the readers and a window's first making take
    // memory the program keeps.
    App().OpenFile(write(root, QStringLiteral("small.tavrodoc"), longDocument(50)));
    closeAll();
    settle();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        peak = 0;
        before = tvtest::residentMB();
        r.run();
        settle();
        const double after = tvtest::residentMB();
        EXPECT_GE(peak - before, 200) << "the row took too little to tell";
        EXPECT_LT(after - before, 32) << "before " << before << " MB, at most " << peak << " MB";
    }
}

// A long script opens as a long document does: its lines' colouring and
// their layout under the box with Stop, a text of one long line too (its
// lines are the work of one paragraph); stopped, nothing is left. Opened
// whole, the window takes its view settings before the text goes in, so
// nothing lays the text out again once it shows.
TEST_F(AppOpenProgressTest, ALongScriptOpensUnderTheBoxAndIsNotLaidOutAgainOnceShown) {
    QByteArray manyLines;
    for (int i = 0; i < 3000; ++i)
        manyLines += "Dim n" + QByteArray::number(i) + " As Integer\n";
    const QByteArray oneLine = QByteArray("x = 1 ").repeated(40000);
    const struct {
        const char* name;
        QByteArray text;
        WorkProgress::Stage stage;   // when the user stops
        bool stop;                   // Stop clicked then; otherwise the open runs to its end
    } rows[] = {
        {"many lines, stopped while they are coloured", manyLines, WorkProgress::Stage::Reading, true},
        {"many lines, stopped while they are laid out", manyLines, WorkProgress::Stage::Composing, true},
        {"one long line, stopped while it is laid out", oneLine, WorkProgress::Stage::Composing, true},
        {"many lines, opened whole", manyLines, WorkProgress::Stage::Composing, false},
        {"one long line, opened whole", oneLine, WorkProgress::Stage::Composing, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        closeAll();
        opened.clear();
        dialogs.clear();
        const fw::FolderItem file = write(root, QStringLiteral("long.tavroscript"), r.text);
        DocumentOpenProgress::setShowAfterMs(0);
        DocumentOpenProgress::setEventsEveryMs(0);
        int turns[2] = {0, 0};   // the box's event turns while lines are coloured, laid out
        bool reached = false;
        DocumentOpenProgress::onEventsForTests = [&](QWidget& box, WorkProgress::Stage stage) {
            EXPECT_TRUE(box.isVisible());
            ++turns[stage == WorkProgress::Stage::Reading ? 0 : 1];
            if (stage != r.stage || reached)
                return;
            reached = true;
            if (r.stop) {
                auto* stop = box.findChild<QPushButton*>(QStringLiteral("Stop"));
                ASSERT_NE(stop, nullptr);
                QTest::mouseClick(stop, Qt::LeftButton);
            }
        };
        App().OpenFile(file);
        DocumentOpenProgress::onEventsForTests = nullptr;
        EXPECT_TRUE(reached);
        EXPECT_EQ(openBox(), nullptr);
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_TRUE(dialogs.isEmpty());
        if (r.stop) {
            EXPECT_TRUE(windowsOf<FSWindow>().isEmpty());
            continue;
        }
        // Colouring and layout each let the box answer many times, the
        // lines of one paragraph too.
        EXPECT_GE(turns[0], 2);
        EXPECT_GE(turns[1], 2);
        const QList<FSWindow*> scripts = windowsOf<FSWindow>();
        ASSERT_EQ(scripts.size(), 1);
        FSWindow* w = scripts[0];
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(w->ftc()->TextChanged());
        const auto doc = w->ftc()->getDoc();
        const auto first = doc->getParagraph(0);
        ASSERT_TRUE(first);
        const std::uint64_t changes = first->dirtyCount();
        // Past the editor's deferred view settings (a second after a
        // window is made).
        QTest::qWait(1500);
        EXPECT_EQ(first->dirtyCount(), changes);
        EXPECT_EQ(doc->getParagraphCount(), r.text.count('\n') + 1);
    }
}

// A long script's box answers while its lines are still being made into
// paragraphs, ahead of their colouring and of the first walk over them (before,
// its first turn came only once every line stood, seconds into a long open
// with the web server unanswered), and Stop there leaves nothing.
TEST_F(AppOpenProgressTest, ALongScriptsBoxAnswersWhileItsLinesAreMade) {
    QByteArray lines;
    for (int i = 0; i < 3000; ++i)
        lines += "Dim n" + QByteArray::number(i) + " As Integer\n";
    const fw::FolderItem file = write(root, QStringLiteral("long.tavroscript"), lines);
    DocumentOpenProgress::setShowAfterMs(0);
    DocumentOpenProgress::setEventsEveryMs(0);
    std::optional<std::int64_t> paragraphsAtFirstTurn;
    DocumentOpenProgress::onEventsForTests = [&](QWidget& box, WorkProgress::Stage) {
        if (paragraphsAtFirstTurn)
            return;
        // The window is made, hidden, before its text goes in.
        const QList<FSWindow*> scripts = windowsOf<FSWindow>();
        ASSERT_EQ(scripts.size(), 1);
        EXPECT_FALSE(scripts[0]->isVisible());
        paragraphsAtFirstTurn = scripts[0]->ftc()->getDoc()->getParagraphCount();
        auto* stop = box.findChild<QPushButton*>(QStringLiteral("Stop"));
        ASSERT_NE(stop, nullptr);
        QTest::mouseClick(stop, Qt::LeftButton);
    };
    App().OpenFile(file);
    DocumentOpenProgress::onEventsForTests = nullptr;
    ASSERT_TRUE(paragraphsAtFirstTurn.has_value());
    EXPECT_LT(*paragraphsAtFirstTurn, 3000);
    EXPECT_TRUE(windowsOf<FSWindow>().isEmpty());
    EXPECT_EQ(openBox(), nullptr);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(dialogs.isEmpty());
}

// The box's delay counts from the open's start, which File › Open marks
// before it reads the file: a read that took the delay shows the box at the
// open's first report. Before, the delay counted from after the read.
TEST_F(AppOpenProgressTest, TheBoxsDelayCountsFromTheOpensStart) {
    double now = 5e6;
    const fw::Clock::Override clock({[&] { return now; }, {}});
    DocumentOpenProgress::setShowAfterMs(1000);
    const struct {
        const char* name;
        bool marked;   // the open's start marked before the read
        bool shown;
    } rows[] = {
        {"the start marked before a read of 1.5 s", true, true},
        {"nothing marked: the delay counts from the box's making", false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::optional<DocumentOpenProgress::OpenStarted> started;
        if (row.marked)
            started.emplace();
        now += 1.5e6;   // the file's read
        const DocumentOpenProgress progress(QStringLiteral("large.tgrid"));
        WorkProgress::report(WorkProgress::Stage::Reading, 0, 100);
        EXPECT_EQ(progress.wasShown(), row.shown);
    }
    EXPECT_EQ(shownWindowNamed(QStringLiteral("DocumentOpenProgress")), nullptr);
}

// A long RTF file is read and its paragraphs placed under the box: the box
// answers all through both, its bar moving while the text is read, and a
// Stop in either stops the open there, nothing left. Before, the RTF's
// reading and the placing of its paragraphs said nothing, and the box first
// answered once the lines were being laid out, seconds after its delay at
// the file's cap. A text of one long paragraph (its runs past the
// paragraph bound, say) is placed and freed in steps as well: before, its
// items were copied and freed in one step.
TEST_F(AppOpenProgressTest, ALongRtfFileIsReadAndPlacedUnderTheBoxAndStopsThere) {
    const auto longFile = [&](const QString& name, const QByteArray& entryEnd) {
        QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 ";
        for (int i = 0; i < 6000; ++i)
            rtf += "Entry " + QByteArray::number(i) + " of the list, {\\b bold} and plain again." + entryEnd;
        return write(root, name, rtf + "}");
    };
    const fw::FolderItem paragraphs = longFile(QStringLiteral("long.rtf"), "\\par ");
    const fw::FolderItem oneParagraph = longFile(QStringLiteral("one.rtf"), " ");
    enum class When { WhileRead, WhilePlaced, Never };
    const struct {
        const char* name;
        const fw::FolderItem& file;
        When stop;
        std::int64_t paragraphs;
    } rows[] = {
        {"stopped while its text is read", paragraphs, When::WhileRead, 0},
        {"stopped while its paragraphs are placed", paragraphs, When::WhilePlaced, 0},
        {"opened whole", paragraphs, When::Never, 6001},
        {"one long paragraph stopped while it is placed", oneParagraph, When::WhilePlaced, 0},
        {"one long paragraph opened whole", oneParagraph, When::Never, 1},
    };
    // The reading fills the bar's first quarter; the placing moves it no more.
    constexpr int kRead = 25;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        closeAll();
        DocumentOpenProgress::setShowAfterMs(0);
        DocumentOpenProgress::setEventsEveryMs(0);
        int readTurns = 0, placeTurns = 0, afterStop = 0, lastBar = -1;
        bool moved = false, stopped = false;
        DocumentOpenProgress::onEventsForTests = [&](QWidget& box, WorkProgress::Stage stage) {
            auto* bar = box.findChild<QProgressBar*>();
            ASSERT_NE(bar, nullptr);
            afterStop += stopped;
            if (stage != WorkProgress::Stage::Reading)
                return;
            moved = moved || (lastBar >= 0 && bar->value() > lastBar);
            lastBar = bar->value();
            const bool placing = bar->value() >= kRead;
            ++(placing ? placeTurns : readTurns);
            const bool now = (row.stop == When::WhileRead && !placing && readTurns == 2) ||
                             (row.stop == When::WhilePlaced && placing && placeTurns == 2);
            if (!now)
                return;
            QTest::mouseClick(box.findChild<QPushButton*>(QStringLiteral("Stop")), Qt::LeftButton);
            stopped = true;
        };
        App().OpenFile(row.file);
        DocumentOpenProgress::onEventsForTests = nullptr;
        EXPECT_EQ(openBox(), nullptr);
        if (row.stop != When::Never) {
            EXPECT_TRUE(stopped);
            EXPECT_EQ(afterStop, 0) << "the open went on after Stop";
            EXPECT_TRUE(App().LastDocumentOpenWasStopped());
            EXPECT_TRUE(windowsOf<FWindow>().isEmpty());
            continue;
        }
        EXPECT_TRUE(moved) << "the bar stood still while the text was read";
        EXPECT_GE(readTurns, 2);
        EXPECT_GE(placeTurns, 2);
        ASSERT_EQ(windowsOf<FWindow>().size(), 1);
        EXPECT_EQ(windowsOf<FWindow>()[0]->ftc()->getDoc()->getParagraphCount(), row.paragraphs);
    }
}

// A long plain text goes into its window under the box of a long open, at
// the box's own delay (on a clock that moves on a tenth of a second at each
// look): the box shows while the text is still going in, its bar moving;
// Stop or a signal there leaves no window and says nothing, and the open let
// run shows the text whole, unchanged. Before, the text went in in one step that held
// the program for seconds, with no box.
TEST_F(AppOpenProgressTest, ALongTextOpensUnderTheBoxAtItsDelayAndStopsThere) {
    Openers::Register(OpenerKind::Text, [](cText& t, std::int64_t) -> fw::Window* { return TextWindow::Show(t); });
    QByteArray bytes;
    for (int i = 0; i < 100000; ++i)
        bytes += "A line of the notes that a careful user keeps, number " + QByteArray::number(i) + "\n";
    const fw::FolderItem file = write(root, QStringLiteral("notes.txt"), bytes);
    DocumentOpenProgress::setShowAfterMs(1000);
    enum class End { Stop, Signal, None };
    for (const End end : {End::Stop, End::Signal, End::None}) {
        SCOPED_TRACE(end == End::Stop ? "stopped while the text goes in" : end == End::Signal ? "a signal meanwhile" : "let run");
        const bool stop = end != End::None;
        closeAll();
        opened.clear();
        dialogs.clear();
        double now = 5e6;
        const fw::Clock::Override clock({[&] { return now += 1e5; }, {}});
        const double started = now;
        double shownAt = 0;
        int turns = 0, lastBar = -1;
        bool moved = false, partWay = false;
        DocumentOpenProgress::onEventsForTests = [&](QWidget& box, WorkProgress::Stage stage) {
            EXPECT_TRUE(box.isVisible());
            EXPECT_EQ(stage, WorkProgress::Stage::Building);
            if (turns++ == 0) {
                shownAt = now;
                const QList<TextWindow*> texts = windowsOf<TextWindow>();
                ASSERT_EQ(texts.size(), 1);
                partWay = texts[0]->txt()->textLength() < bytes.size();
            }
            const int bar = box.findChild<QProgressBar*>()->value();
            moved = moved || (lastBar >= 0 && bar > lastBar);
            lastBar = bar;
            if (turns != 2)
                return;
            if (end == End::Stop)
                QTest::mouseClick(box.findChild<QPushButton*>(QStringLiteral("Stop")), Qt::LeftButton);
            else if (end == End::Signal)
                fw::Application::setTerminationSignalledForTests(true);
        };
        App().OpenFile(file);
        DocumentOpenProgress::onEventsForTests = nullptr;
        fw::Application::setTerminationSignalledForTests(false);
        EXPECT_GE(shownAt - started, 1e6) << "the box showed before its delay";
        EXPECT_TRUE(partWay) << "the box showed only once the text was in";
        EXPECT_EQ(openBox(), nullptr);
        EXPECT_TRUE(dialogs.isEmpty());
        settle();
        const QList<TextWindow*> texts = windowsOf<TextWindow>();
        if (stop) {
            EXPECT_EQ(turns, 2) << "the open went on after Stop";
            EXPECT_TRUE(texts.isEmpty());
            continue;
        }
        EXPECT_TRUE(moved) << "the bar stood still while the text went in";
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts[0]->isVisible());
        EXPECT_EQ(texts[0]->txt()->fileText().toUtf8(), bytes);
        EXPECT_FALSE(texts[0]->txt()->XChanged);
    }
}

} // namespace
