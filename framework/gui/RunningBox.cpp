#include "framework/gui/RunningBox.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

#include "framework/core/Clock.h"
#include "framework/core/Timer.h"
#include "framework/gui/Application.h"
#include "framework/gui/Blocking.h"

namespace fw {

namespace {

// The boxes that live, and what runs once the last has gone.
QList<RunningBox*>& liveBoxes() {
    static QList<RunningBox*> boxes;
    return boxes;
}
std::function<void()>& afterTheLast() {
    static std::function<void()> then;
    return then;
}

} // namespace

RunningBox::RunningBox(const QString& text, std::function<void()> stop, Bar bar)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      onStop_(std::move(stop)) {
    setWindowTitle(QStringLiteral("Tavro"));
    // A reader says a dialog's labels of three words or more as it shows,
    // and its description where none is: the text is said either way, once.
    setAccessibleDescription(text);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    label_ = new QLabel(text, this);
    layout->addWidget(label_);
    if (bar == Bar::Shown) {
        bar_ = new QProgressBar(this);
        bar_->setRange(0, 100);
        bar_->setValue(0);
        bar_->setMinimumWidth(280);
        bar_->setAccessibleName(QStringLiteral("Progress"));
        layout->addWidget(bar_);
    }
    stop_ = new QPushButton(QStringLiteral("Stop"), this);
    stop_->setObjectName(QStringLiteral("Stop"));
    stop_->setDefault(true);
    QObject::connect(stop_, &QPushButton::clicked, this, [this] { askStop(); });
    layout->addWidget(stop_, 0, Qt::AlignRight);
    // A child of the box, so that a NetworkOnly that lets the box through
    // lets its showing through too. A coarse timer may come up to a
    // twentieth of its interval early, with nothing to show the box after.
    due_ = new QTimer(this);
    due_->setSingleShot(true);
    due_->setTimerType(Qt::PreciseTimer);
    QObject::connect(due_, &QTimer::timeout, this, [this] {
        // Early: armed again for the rest, in whole milliseconds rounded up.
        if (showIfDue())
            fw::startTimer(*due_, int(std::ceil((dueAt_ - Clock::microseconds()) / 1e3)));
    });
    // The Quit event reaches the application object whoever asks for it
    // (the Quit command, the last window's closing, the session's end).
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
    liveBoxes().append(this);
    Blocking::begin();
}

RunningBox::~RunningBox() {
    liveBoxes().removeOne(this);
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    app->removeEventFilter(this);
    // The program's end waited for the work: it goes on now, from the event
    // loop.
    if (liveBoxes().isEmpty() && afterTheLast())
        QMetaObject::invokeMethod(app, std::exchange(afterTheLast(), nullptr), Qt::QueuedConnection);
}

QString RunningBox::text() const { return label_->text(); }

bool RunningBox::anyStopAsked() {
    for (const RunningBox* box : liveBoxes())
        if (box->stopAsked_)
            return true;
    return false;
}

void RunningBox::setProgress(int percent) {
    if (bar_)
        bar_->setValue(percent);
}

void RunningBox::showBox() {
    Blocking::begin();
    show();
    raise();
    activateWindow();
    stop_->setFocus();
}

void RunningBox::raiseShown() {
    for (RunningBox* box : liveBoxes())
        if (box->isVisible())
            box->raise();
}

void RunningBox::showAfter(int ms, ShowAt at) {
    dueAt_ = Clock::microseconds() + std::max(ms, 0) * 1e3;
    if (at == ShowAt::Time)
        fw::startTimer(*due_, std::max(ms, 0));
    else
        due_->stop();
}

bool RunningBox::showIfDue() {
    if (dueAt_ < 0 || isVisible() || stopAsked_)
        return false;
    if (Clock::microseconds() < dueAt_)
        return true;
    due_->stop();
    showBox();
    return false;
}

void RunningBox::poll(QEventLoop::ProcessEventsFlags flags) {
    // A box on its timer shows from the events, at its time.
    if (!due_->isActive())
        showIfDue();
    answerEvents(flags | (isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents));
}

void RunningBox::answerEvents(QEventLoop::ProcessEventsFlags flags) {
    QCoreApplication::processEvents(flags);
    if (Application::terminationSignalled()) {
        Application::noteEndSeen();
        askStop();
    }
}

bool RunningBox::anyLive() { return !liveBoxes().isEmpty(); }

bool RunningBox::stopAllThen(std::function<void()> then) {
    if (liveBoxes().isEmpty())
        return false;
    afterTheLast() = std::move(then);
    for (RunningBox* box : QList<RunningBox*>(liveBoxes()))
        box->askStop();
    return true;
}

void RunningBox::quitAfterAsking() {
    // A Quit that comes while the question is up is that same Quit.
    static bool asking = false;
    if (asking)
        return;
    bool agreed = false;
    {
        QScopedValueRollback<bool> guard(asking, true);
        // The application's own Quit asked already.
        agreed = Application::isQuitting() || Application::windowsAgreeToQuit();
    }
    // The end that waits already (a SIGTERM's) stays.
    if (!agreed || afterTheLast())
        return;
    // The application quits from the event loop once the work has
    // stopped (a plain Quit stops at the first window that only hides
    // when closed), and asks no window again: a Don't Save was the answer.
    stopAllThen([] { Application::quitAgreed(); });
}

void RunningBox::askStop() {
    if (stopAsked_)
        return;
    stopAsked_ = true;
    if (onStop_)
        onStop_();
}

void RunningBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        askStop();
        return;
    }
    // The box holds the input of every window, so no window's Quit can be
    // reached while it shows: its Ctrl+Q is that Quit.
    if (event->matches(QKeySequence::Quit) ||
        (event->key() == Qt::Key_Q && event->modifiers() == Qt::ControlModifier)) {
        quitAfterAsking();
        return;
    }
    QDialog::keyPressEvent(event);
}

void RunningBox::closeEvent(QCloseEvent* event) {
    // The box goes as the user asked; the work it showed goes with it.
    askStop();
    event->accept();
}

bool RunningBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Quit || watched != QCoreApplication::instance())
        return false;
    // The work stops first and the application quits once it has: quitting
    // now would leave the loop that runs the work going on without windows,
    // and work that holds back the other windows' events keeps them from
    // closing.
    quitAfterAsking();
    return true;
}

} // namespace fw
