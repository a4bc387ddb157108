// The boxes that show long work on the main thread with Stop (a script run
// from its window, the open of a long document), in the application's own
// event loop: closed by the window manager (the title bar's × or Alt+F4)
// the work stops as Stop stops it, and the Quit that follows ends the
// program; a Quit while a box shows asks about the unsaved work first, then
// stops the work and ends the program. Nothing runs on behind the last
// window.
#include <functional>

#include <QCloseEvent>
#include <QTimer>
#include <QWindow>

#include "InputFixture.h"
#include "app/ManagerWindow.h"
#include "document/ui/DocumentOpenProgress.h"
#include "support/OpenProgressKept.h"
#include "support/QtWarnings.h"
#include "document/ui/FWindow.h"
#include "framework/gui/RunningBox.h"
#include "script/FSWindow.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"

namespace {

using namespace tv;

// How the user ends the box.
enum class Ending {
    Frame,   // the window manager's close, then Ctrl+Q once the work ended
    Quit,    // the application's Quit while the box shows
    CtrlQ,   // Ctrl+Q pressed in the box, a window's work unsaved
};

class RunningBoxInputTest : public tvtest::InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        GeneralU::CloseLog();
    }
    void TearDown() override {
        DocumentOpenProgress::onEventsForTests = nullptr;
        GeneralU::CloseLog();
        InputFixture::TearDown();
    }

    // What the window manager sends when the user closes a window by its
    // frame: the close event to the box's window.
    static void closeByFrame(QWidget& box) {
        ASSERT_NE(box.windowHandle(), nullptr);
        QCloseEvent close;
        QCoreApplication::sendEvent(box.windowHandle(), &close);
    }
    static void end(QWidget& box, Ending ending) {
        if (ending == Ending::Frame)
            closeByFrame(box);
        else if (ending == Ending::CtrlQ)
            // To the control that has the focus in the box (Stop), where
            // the keys go while the box is in front.
            QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, Qt::Key_Q, Qt::ControlModifier);
        else
            QCoreApplication::quit();
    }
    // A new script window (File › New Script, beside the manager) holding a
    // script that runs until it is stopped, unsaved; null when none opened.
    static FSWindow* endlessScript() {
        App().mManager = new ManagerWindow;
        if (!fw::MenuBar::choose(*fw::MenuBar::model().find(QStringLiteral("NewScript")), nullptr))
            return nullptr;
        auto* w = dynamic_cast<FSWindow*>(fw::Window::windows().value(0));
        if (w)
            w->ftc()->setText(QStringLiteral("Dim n As Integer\nWhile n >= 0\nn = n + 1\nWend"));
        return w;
    }
    static fw::RunningBox* visibleBox() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = dynamic_cast<fw::RunningBox*>(w); box && box->isVisible())
                return box;
        return nullptr;
    }

    // Runs the application's event loop with `start` as its first event, as
    // the program runs; true when the loop ended by itself (the program
    // ended). A loop still going after the ceiling is ended by a press on
    // the box's Stop, if there is one, and by leaving the loop.
    static bool programEnds(const std::function<void()>& start) {
        bool timedOut = false;
        QTimer::singleShot(0, start);
        QTimer ceiling;
        ceiling.setSingleShot(true);
        QObject::connect(&ceiling, &QTimer::timeout, [&] {
            timedOut = true;
            QStringList shown;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    shown << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->windowTitle();
            ADD_FAILURE() << "still running, with " << qPrintable(shown.join(QStringLiteral(", ")));
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = dynamic_cast<fw::RunningBox*>(w))
                    box->stopButton()->click();
            QCoreApplication::exit(1);
        });
        ceiling.start(20000);
        const int code = QCoreApplication::exec();
        return code == 0 && !timedOut;
    }

    tvtest::OpenProgressKept kept_;
};

// The rows: each kind of box, ended either way.
struct Row {
    const char* name;
    bool script;   // the script box; otherwise a document's open
    Ending ending;
};
const Row kRows[] = {
    {"script run, its box closed by the frame, then Quit", true, Ending::Frame},
    {"script run, Quit while its box shows", true, Ending::Quit},
    {"document open, its box closed by the frame, then Quit", false, Ending::Frame},
    {"document open, Quit while its box shows", false, Ending::Quit},
    // The box took every window's input and handled Escape alone: Ctrl+Q did
    // nothing and the work ran on.
    {"script run, Ctrl+Q in its box", true, Ending::CtrlQ},
    {"document open, Ctrl+Q in its box", false, Ending::CtrlQ},
};

TEST_F(RunningBoxInputTest, ClosingTheBoxOrQuittingStopsTheWorkAndTheProgramEnds) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        closeAll();
        GeneralU::CloseLog();
        shown.clear();
        bool sawBox = false;
        bool workEnded = false;
        bool boxGoneAtEnd = false;
        std::function<void()> start;
        if (row.script) {
            FSWindow* w = endlessScript();
            ASSERT_NE(w, nullptr);
            FSPane* pane = w->ftc();
            // Unsaved for Ctrl+Q: the Quit that follows asks about it.
            if (row.ending != Ending::CtrlQ)
                pane->HoldText();
            activate(w);
            auto* watcher = new QTimer(w);
            watcher->setInterval(20);
            QObject::connect(watcher, &QTimer::timeout, [&, watcher, ending = row.ending] {
                fw::RunningBox* box = visibleBox();
                if (!box || box->objectName() != QLatin1String("ScriptRunningBox"))
                    return;
                watcher->stop();
                sawBox = true;
                end(*box, ending);
            });
            start = [&, w, pane, watcher, ending = row.ending] {
                watcher->start();
                QTest::keyClick(pane, Qt::Key_E, Qt::ControlModifier);
                workEnded = true;
                boxGoneAtEnd = visibleBox() == nullptr;
                if (ending == Ending::Frame) {
                    activate(w);
                    QTest::keyClick(pane, Qt::Key_Q, Qt::ControlModifier);
                }
            };
        } else {
            // The user's other window, where Ctrl+Q is pressed.
            App().OpenFile(write(QStringLiteral("other note.tavrodoc"),
                                 "<TavroDocument><Paragraphs><FTParagraph><FTStyleRun t=\"Kept\"/></FTParagraph>"
                                 "</Paragraphs></TavroDocument>"));
            auto* other = dynamic_cast<FWindow*>(fw::Window::windows().value(0));
            ASSERT_NE(other, nullptr);
            if (row.ending == Ending::CtrlQ) {
                activate(other);
                QTest::mouseClick(other->ftc(), Qt::LeftButton, {}, QPoint(5, 5));
                QTest::keyClicks(other->ftc(), QStringLiteral("unsaved "));
                ASSERT_TRUE(other->ftc()->XChanged);
            }
            QByteArray xml = "<TavroDocument><Paragraphs>";
            for (int i = 0; i < 3000; ++i)
                xml += "<FTParagraph><FTStyleRun t=\"Entry " + QByteArray::number(i) + " of the list.\"/></FTParagraph>";
            const fw::FolderItem file = write(QStringLiteral("long list.tavrodoc"), xml + "</Paragraphs></TavroDocument>");
            DocumentOpenProgress::setShowAfterMs(0);
            // The open holds back every timer but its box's: the user acts
            // when the box handles its events.
            DocumentOpenProgress::onEventsForTests = [&, ending = row.ending](QWidget& box, WorkProgress::Stage) {
                if (sawBox)
                    return;
                sawBox = true;
                end(box, ending);
            };
            start = [&, other, file, ending = row.ending] {
                App().OpenFile(file);
                workEnded = true;
                boxGoneAtEnd = visibleBox() == nullptr;
                if (ending == Ending::Frame) {
                    activate(other);
                    QTest::keyClick(other->ftc(), Qt::Key_Q, Qt::ControlModifier);
                }
            };
        }
        if (row.ending == Ending::CtrlQ)
            clickInDialog(QStringLiteral("NoSaveBtn"));
        {
            // The stop reached from inside an event the box's pump handled
            // (the opening window's focus) was reported as an internal error.
            tvtest::QtWarnings warnings;
            EXPECT_TRUE(programEnds(start));
            for (const QString& m : warnings.messages)
                EXPECT_FALSE(m.contains(QStringLiteral("Unhandled"))) << qPrintable(m);
        }
        DocumentOpenProgress::onEventsForTests = nullptr;
        if (row.ending == Ending::CtrlQ) {
            // Quit's own question about the unsaved window, once.
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown[0].kind, QStringLiteral("Save"));
        }
        EXPECT_TRUE(sawBox);
        EXPECT_TRUE(workEnded);
        EXPECT_TRUE(boxGoneAtEnd);
        if (row.script)
            EXPECT_TRUE(GeneralU::Log().Text().contains(QStringLiteral("Script stopped: Untitled")))
                << qPrintable(GeneralU::Log().Text());
        else
            EXPECT_TRUE(App().LastDocumentOpenWasStopped());
        // Every window went with the program.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(fw::Window::windows().isEmpty());
        EXPECT_EQ(visibleBox(), nullptr);
    }
}


// Ctrl+Q or a Quit while a script's box shows asks about the unsaved work
// first, the run waiting meanwhile: Cancel leaves the script running and
// every window open; Don't Save at the next Ctrl+Q stops the run and ends
// the program without a second question. The run was stopped before the
// question, so a Cancel had lost it.
TEST_F(RunningBoxInputTest, QuitWhileAScriptRunsAsksFirstAndCancelKeepsTheRun) {
    for (const Ending first : {Ending::CtrlQ, Ending::Quit}) {
        SCOPED_TRACE(first == Ending::CtrlQ ? "Ctrl+Q, Cancel" : "Quit, Cancel");
        closeAll();
        GeneralU::CloseLog();
        shown.clear();
        FSWindow* w = endlessScript();
        ASSERT_NE(w, nullptr);
        FSPane* pane = w->ftc();
        activate(w);
        // The stages, each at a tick of the box's pump while the run polls.
        enum class Stage { WaitingForBox, Cancelled, Ended } stage = Stage::WaitingForBox;
        bool keptRunning = false;
        qsizetype windowsBefore = 0;
        auto* watcher = new QTimer(w);
        watcher->setInterval(20);
        QObject::connect(watcher, &QTimer::timeout, [&, watcher] {
            fw::RunningBox* box = visibleBox();
            if (!box || box->objectName() != QLatin1String("ScriptRunningBox"))
                return;
            if (stage == Stage::WaitingForBox) {
                stage = Stage::Cancelled;
                clickInDialog(QStringLiteral("CancelBtn"));
                end(*box, first);
                // The answer came back to the box: nothing stopped, nothing closed.
                EXPECT_FALSE(box->stopAsked());
                EXPECT_TRUE(box->isVisible());
                EXPECT_TRUE(w->isVisible());
                EXPECT_EQ(fw::Window::windows().size(), windowsBefore);
                return;
            }
            if (stage == Stage::Cancelled) {
                // A later tick of the same run: the script went on.
                keptRunning = !box->stopAsked();
                stage = Stage::Ended;
                watcher->stop();
                clickInDialog(QStringLiteral("NoSaveBtn"));
                end(*box, Ending::CtrlQ);
            }
        });
        bool runEnded = false;
        const auto start = [&, watcher] {
            windowsBefore = fw::Window::windows().size();
            watcher->start();
            QTest::keyClick(pane, Qt::Key_E, Qt::ControlModifier);
            runEnded = true;
        };
        EXPECT_TRUE(programEnds(start));
        EXPECT_TRUE(keptRunning);
        EXPECT_TRUE(runEnded);
        // One question for each Quit, each about the unsaved script.
        ASSERT_EQ(shown.size(), 2);
        EXPECT_EQ(shown[0].kind, QStringLiteral("Save"));
        EXPECT_EQ(shown[1].kind, QStringLiteral("Save"));
        EXPECT_TRUE(GeneralU::Log().Text().contains(QStringLiteral("Script stopped: Untitled")))
            << qPrintable(GeneralU::Log().Text());
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(fw::Window::windows().isEmpty());
        EXPECT_EQ(visibleBox(), nullptr);
    }
}

} // namespace
