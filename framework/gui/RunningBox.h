#pragma once
// The box that shows while long work runs on the main thread and lets
// events through between its steps (a script run from a window, the open of
// a long document): a line of text, a bar when the work knows how far it
// is, and Stop. However the box goes, the work is asked to stop, once,
// through the one function given: Stop, Escape, the title bar's close
// button or the window manager's close (Alt+F4) all stop, and so does the
// application's Quit, whoever asks for it (Ctrl+Q in the box too, as no
// window's menu can be reached while it shows), since a run that polls events
// would otherwise go on behind the last window. That Quit asks every window
// about its unsaved work first, the work waiting meanwhile: a Cancel leaves
// the work running; agreed, the work stops and the program ends once the box
// is deleted, without asking again. The work ends at its next poll and its
// owner deletes the box. A SIGTERM (any signal that ends the program) stops
// the work too, a question the work asked meanwhile ending as cancelled, and
// the program ends once the last box is gone. A box counts as a blocking call
// (fw::Blocking) from its making: the work it stands for holds the user's
// input until the box shows (refused under a NetworkOnly, waiting
// otherwise), and the box holds it then, so the release and the keys meant
// for the control whose press started the work are never that control's.
//
//   fw::RunningBox box(QStringLiteral("Running \u201Cs1\u201D\u2026"), [&] { engine->requestStop(); });
//   box.showBox();   // application-modal, Stop focused
//   ... box.answerEvents(); at each poll of the work
//
// A box made at once and shown only once the work has lasted a while:
//
//   box.showAfter(1000, fw::RunningBox::ShowAt::Polls);
//   ... box.poll(); at each poll of the work
#include <functional>

#include <QDialog>
#include <QEventLoop>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace fw {

// A dialog to a screen reader, as to the window manager: named by its
// title, its line of text read with it, its bar a progress bar with its
// value, Stop focused as it shows.
class RunningBox : public QDialog {
public:
    enum class Bar { None, Shown };
    RunningBox(const QString& text, std::function<void()> stop, Bar bar = Bar::None);
    ~RunningBox() override;

    QString text() const;
    // 0 to 100; nothing without a bar.
    void setProgress(int percent);
    // Shows the box application-modal, in front, with Stop focused.
    void showBox();
    // Every box that shows is raised over the windows in front: called
    // when a window the work opens has shown unactivated in front of it
    // (under an ActivationHold), which a window manager puts on top.
    static void raiseShown();
    // The box shows once `ms` have passed from now: at the first poll
    // (poll, showIfDue) past that time, and with ShowAt::Time at that time
    // too, for work that waits in the events between its polls: by the
    // box's own timer, a precise one armed again for what is left when it
    // comes early, so the box shows at its delay, never before it, and
    // never for work asked to stop. Work that may ask a question between
    // its polls takes ShowAt::Polls, so that the box never comes over it.
    enum class ShowAt { Polls, Time };
    void showAfter(int ms, ShowAt at);
    // Shows the box if the delay given to showAfter has passed; true when
    // that is still to come.
    bool showIfDue();
    // The poll of work whose box shows after its delay: the box shown once
    // due (by its timer, among the events, where it has one), then the
    // events answered (with `flags` added): until it shows all but the
    // user's input, which waits (a second press would start the work
    // twice); once it shows, the box holds that input itself.
    void poll(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
    // Whether the work was asked to stop (by any of the ways above).
    bool stopAsked() const { return stopAsked_; }
    // Whether any live box was asked to stop: work that waits under
    // another's box (a print's file written under the print's) stops with it.
    static bool anyStopAsked();
    // The work's poll: the events waiting are handled, and a SIGTERM that
    // came (whose own handler may wait, as socket notifiers can) asks the
    // work to stop.
    void answerEvents(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
    // When boxes show, each asks its work to stop and `then` runs once the
    // last one is gone; false, and nothing done, when none shows.
    static bool stopAllThen(std::function<void()> then);
    // Whether work under a box runs (shown or still to show).
    static bool anyLive();
    QPushButton* stopButton() const { return stop_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void askStop();
    // Quit as the application's Quit asks it: every window is asked first,
    // while the work waits at its poll; a Cancel leaves the work running.
    // Agreed, every box's work stops and the program ends once the last box
    // is gone, without asking again.
    static void quitAfterAsking();

    std::function<void()> onStop_;
    bool stopAsked_ = false;
    // When showAfter's delay has passed, in fw::Clock microseconds; no
    // delay given, never.
    double dueAt_ = -1;
    QTimer* due_ = nullptr;
    QLabel* label_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* stop_ = nullptr;
};

} // namespace fw
