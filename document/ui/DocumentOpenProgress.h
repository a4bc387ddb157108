#pragma once
// The progress of a file's open (a document's, a grid's, a collection's, a
// net's), with the way to stop it. While an object lives, the readers report to it
// (WorkProgress); an open that has lasted a second shows an
// application-modal box "Opening “name”…" with a bar and Stop
// (fw::RunningBox: Escape, closing the box and quitting the application stop
// too). From the open's start the events are looked at between its reports
// (the user's input waits for the end until the box shows). While the box
// shows, only its own input is handled: the other
// windows' input is refused as under any modal box, and every timer (the
// other windows', the half-built document's own, calls made for later) waits
// until the open is over, so nothing reaches what is half built; only the
// web server goes on answering its clients, a second start is answered (its
// files open once the open is over) and a signal ends the program, the open
// stopped, whatever it shows or asks. Stop, and a SIGTERM (box or
// not), makes the next report throw tv::WorkStopped, which the opener
// catches and answers by throwing what it built away. A question the work
// asks while the box shows (a missing grid's chooser) takes its input.
//
//   tv::DocumentOpenProgress progress(name);
//   try { pane->setXML(xml); ... } catch (const tv::WorkStopped&) { delete window; }
#include <functional>
#include <memory>

#include <QPointer>
#include <QString>

#include "util/WorkProgress.h"

class QWidget;

namespace fw {
class RunningBox;
}

namespace tv {

class DocumentOpenProgress {
public:
    explicit DocumentOpenProgress(const QString& name);
    ~DocumentOpenProgress();
    DocumentOpenProgress(const DocumentOpenProgress&) = delete;
    DocumentOpenProgress& operator=(const DocumentOpenProgress&) = delete;

    // Whether the box was shown (it is gone with the object).
    bool wasShown() const { return shown_; }

    // How long an open runs before the box shows (1000 ms; tests lower it),
    // counted from the open's start where one is marked (OpenStarted), so
    // that reading the file counts too, and otherwise from the object's making.
    static void setShowAfterMs(int ms);
    static int showAfterMs();
    // How often, at most, the box handles events between two stages (40 ms;
    // tests lower it).
    static void setEventsEveryMs(int ms);
    static int eventsEveryMs();
    // Called with the box and the stage each time the box is about to
    // handle its events, from its first showing on (tests press its Stop).
    static inline std::function<void(QWidget&, WorkProgress::Stage)> onEventsForTests;

    // While an open's box shows: f is kept, to run from the event loop once
    // the open is over (unless a signal ends the program meanwhile), and
    // true; otherwise false, and nothing done.
    static bool whenTheOpenIsOver(std::function<void()> f);

    // Marks the start of an open, before its file is read, for as long as
    // it lives; an open within it keeps the outer one's start.
    class OpenStarted {
    public:
        OpenStarted();
        ~OpenStarted();
        OpenStarted(const OpenStarted&) = delete;
        OpenStarted& operator=(const OpenStarted&) = delete;

    private:
        bool outer_;
    };

private:
    void step(WorkProgress::Stage stage, double share);
    void show();

    class Gate;
    QString name_;
    double started_;
    double lastEvents_ = 0;
    WorkProgress::Stage lastStage_ = WorkProgress::Stage::Reading;
    bool shown_ = false;
    bool stopped_ = false;
    // Steps under way: one reached from an event the box's pump handles
    // (a window's focus coming in lays it out) is inside Qt's handler.
    int depth_ = 0;
    QPointer<fw::RunningBox> box_;
    std::unique_ptr<Gate> gate_;
    WorkProgress::Listening listening_;
};

} // namespace tv
