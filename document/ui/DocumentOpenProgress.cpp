#include "document/ui/DocumentOpenProgress.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QApplication>
#include <QEventLoop>
#include <QWidget>
#include <QWindow>

#include "framework/core/NetworkOnly.h"
#include "framework/core/Clock.h"
#include "framework/gui/Application.h"
#include "framework/gui/DiskWaitBox.h"
#include "framework/gui/RunningBox.h"

namespace tv {

namespace {

int gOpenBoxAfterMs = 1000;

// When the open under way started (OpenStarted), or below 0 for none.
double gOpenStartedAt = -1;

// The events are looked at (the box drawn, Stop read, the server's clients
// answered) at each new stage and otherwise at most this often.
double gOpenBoxEventsMicroseconds = 40e3;

// The share of the bar that reading the paragraphs fills; composing them
// into lines, the longer part, fills the rest up to the window's building
// (a grid window's rows), which fills the last part.
constexpr double kOpenReadingShare = 0.25;
constexpr double kOpenBuildingShare = 0.2;

// What waits for the open under way to be over (files handed over by a
// second start), and how many gates hold.
QList<std::function<void()>> gAfterTheOpen;
int gGates = 0;

} // namespace

// Holds back, while the open runs (from its first look at the events, before
// its box shows, on), every timer and every input that is not
// the box's (fw::NetworkOnly): the timers of other windows and of the
// document being built (its caret, its updates, calls made for later) sleep
// until the open is over, and then fire as before. The web server's
// connections keep their timers (their deadlines) and their sockets'
// activity, so that it goes on answering its clients: it touches nothing
// being opened. So does the single-instance listener, so that a second start
// is answered at once (its files open once the open is over,
// whenTheOpenIsOver), and the signals' pipe, so that a signal ends the
// program whatever the open shows or asks. Other sockets wait too: what
// they would bring (an open inside the open) comes once the open is over.
class DocumentOpenProgress::Gate {
public:
    explicit Gate(QWidget* box)
        : box_(box),
          // A question the work asks while the box shows (a missing grid's
          // chooser) is the user's to answer, with its own timers.
          // So is a wait for a disk the work makes (a look whose disk does
          // not answer): its box shows and its Stop is heard.
          only_(std::make_unique<fw::NetworkOnly>([this](QObject* o) {
              return ofTheBox(o) || of(o, QApplication::activeModalWidget()) || fw::DiskWaitBox::holds(o);
          })) {
        ++gGates;
    }
    ~Gate() {
        only_.reset();
        if (--gGates > 0)
            return;
        // From the event loop, once the open's window stands or is gone;
        // not when the program ends.
        for (std::function<void()>& f : std::exchange(gAfterTheOpen, {}))
            if (!fw::Application::terminationSignalled())
                QMetaObject::invokeMethod(qApp, std::move(f), Qt::QueuedConnection);
    }
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;

private:
    bool ofTheBox(QObject* o) const { return box_ && of(o, box_); }

    static bool of(QObject* o, QWidget* window) {
        if (!window)
            return false;
        for (; o; o = o->parent()) {
            if (o == window)
                return true;
            if (o->isWidgetType())
                return static_cast<QWidget*>(o)->window() == window;
            if (o->isWindowType())
                return o == window->windowHandle();
        }
        return false;
    }

    QPointer<QWidget> box_;
    std::unique_ptr<fw::NetworkOnly> only_;
};

bool DocumentOpenProgress::whenTheOpenIsOver(std::function<void()> f) {
    if (gGates == 0)
        return false;
    gAfterTheOpen.append(std::move(f));
    return true;
}

DocumentOpenProgress::OpenStarted::OpenStarted() : outer_(gOpenStartedAt < 0) {
    if (outer_)
        gOpenStartedAt = fw::Clock::microseconds();
}

DocumentOpenProgress::OpenStarted::~OpenStarted() {
    if (outer_)
        gOpenStartedAt = -1;
}

DocumentOpenProgress::DocumentOpenProgress(const QString& name)
    : name_(name), started_(gOpenStartedAt >= 0 ? gOpenStartedAt : fw::Clock::microseconds()),
      listening_([this](WorkProgress::Stage stage, double share) { step(stage, share); }) {}

DocumentOpenProgress::~DocumentOpenProgress() {
    gate_.reset();
    delete box_.data();
}

void DocumentOpenProgress::setShowAfterMs(int ms) { gOpenBoxAfterMs = std::max(ms, 0); }

int DocumentOpenProgress::showAfterMs() { return gOpenBoxAfterMs; }

void DocumentOpenProgress::setEventsEveryMs(int ms) { gOpenBoxEventsMicroseconds = std::max(ms, 0) * 1e3; }

int DocumentOpenProgress::eventsEveryMs() { return int(std::lround(gOpenBoxEventsMicroseconds / 1e3)); }

void DocumentOpenProgress::step(WorkProgress::Stage stage, double share) {
    // A SIGTERM ends the program: the open ends at its next report, box or
    // not (a question the work asked was closed by the end).
    if (fw::Application::terminationSignalled())
        stopped_ = true;
    if (stopped_) {
        // Only the outermost step unwinds the open (see the end of this one).
        if (depth_ == 0)
            throw WorkStopped{};
        return;
    }
    const double now = fw::Clock::microseconds();
    if (!shown_) {
        // Without a running application there is nothing to show a box in.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return;
        if (now - started_ >= gOpenBoxAfterMs * 1e3) {
            show();
        } else {
            // Before the box, the open still lets the events through that
            // touch nothing it builds (the web server's clients, a second
            // start, a signal's pipe), behind the gate the box keeps later;
            // the user's input waits for the open's end.
            if (now - std::max(started_, lastEvents_) < gOpenBoxEventsMicroseconds)
                return;
            if (!gate_)
                gate_ = std::make_unique<Gate>(nullptr);
        }
    } else if (stage == lastStage_ && now - lastEvents_ < gOpenBoxEventsMicroseconds) {
        return;
    }
    lastStage_ = stage;
    if (box_ && share >= 0) {
        constexpr double composed = 1 - kOpenBuildingShare;
        const double whole = stage == WorkProgress::Stage::Reading     ? share * kOpenReadingShare
                             : stage == WorkProgress::Stage::Composing ? kOpenReadingShare + share * (composed - kOpenReadingShare)
                                                                       : composed + share * kOpenBuildingShare;
        box_->setProgress(int(std::lround(100 * std::clamp(whole, 0.0, 1.0))));
    }
    if (onEventsForTests && box_)
        onEventsForTests(*box_, stage);
    ++depth_;
    // The sockets too: the web server answers while a file opens.
    if (box_)
        box_->answerEvents();
    else
        QCoreApplication::processEvents(shown_ ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    --depth_;
    lastEvents_ = fw::Clock::microseconds();
    if (fw::Application::terminationSignalled())
        stopped_ = true;
    // The stop unwinds the open from the outermost step only: thrown from a
    // step inside an event handler, it would end in the event loop's
    // backstop as an error instead of stopping the open.
    if (stopped_ && depth_ == 0)
        throw WorkStopped{};
}

void DocumentOpenProgress::show() {
    shown_ = true;
    auto* box = new fw::RunningBox(name_.isEmpty() ? QStringLiteral("Opening the document\u2026")
                                                   : QStringLiteral("Opening \u201C%1\u201D\u2026").arg(name_),
                                   [this] { stopped_ = true; }, fw::RunningBox::Bar::Shown);
    box->setObjectName(QStringLiteral("DocumentOpenProgress"));
    box_ = box;
    // From here on the gate lets the box's own input through too (the
    // timers the first stretch's gate held go back to sleep under this one
    // as they come due).
    gate_ = std::make_unique<Gate>(box);
    box->showBox();
}

} // namespace tv
