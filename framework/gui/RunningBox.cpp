#include "framework/gui/RunningBox.h"

#include <utility>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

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
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      onStop_(std::move(stop)) {
    setWindowTitle(QStringLiteral("Tavro"));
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
        layout->addWidget(bar_);
    }
    stop_ = new QPushButton(QStringLiteral("Stop"), this);
    stop_->setObjectName(QStringLiteral("Stop"));
    stop_->setDefault(true);
    QObject::connect(stop_, &QPushButton::clicked, this, [this] { askStop(); });
    layout->addWidget(stop_, 0, Qt::AlignRight);
    // The Quit event reaches the application object whoever asks for it
    // (the Quit command, the last window's closing, the session's end).
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
    liveBoxes().append(this);
}

RunningBox::~RunningBox() {
    liveBoxes().removeOne(this);
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    app->removeEventFilter(this);
    // The program's end waited for the work: it goes on now, from the event
    // loop.
    if (liveBoxes().isEmpty() && afterTheLast()) {
        QMetaObject::invokeMethod(app, std::exchange(afterTheLast(), nullptr), Qt::QueuedConnection);
        return;
    }
    // The work has ended: the Quit held back goes on now, from the event
    // loop, as the application's own Quit, which asks every window again
    // and closes them all (a plain Quit stops at the first window that
    // only hides when closed).
    if (quitAsked_)
        QMetaObject::invokeMethod(app, [] { Application::quit(); }, Qt::QueuedConnection);
}

QString RunningBox::text() const { return label_->text(); }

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

void RunningBox::answerEvents(QEventLoop::ProcessEventsFlags flags) {
    QCoreApplication::processEvents(flags);
    if (Application::terminationSignalled())
        askStop();
}

bool RunningBox::stopAllThen(std::function<void()> then) {
    if (liveBoxes().isEmpty())
        return false;
    afterTheLast() = std::move(then);
    for (RunningBox* box : QList<RunningBox*>(liveBoxes()))
        box->askStop();
    return true;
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
    // reached while it shows: its Ctrl+Q is that Quit, which goes on as the
    // application's own (asking about unsaved work) once the work has stopped.
    if (event->matches(QKeySequence::Quit) ||
        (event->key() == Qt::Key_Q && event->modifiers() == Qt::ControlModifier)) {
        quitAsked_ = true;
        askStop();
        return;
    }
    QWidget::keyPressEvent(event);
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
    quitAsked_ = true;
    askStop();
    return true;
}

} // namespace fw
