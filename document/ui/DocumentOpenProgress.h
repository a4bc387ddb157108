#pragma once
// The progress of a document's open, with the way to stop it. While an
// object lives, the engine's reading and composition report to it; an open
// that has lasted a second shows an application-modal box "Opening
// “name”…" with a bar and Stop (Escape and the box's close button stop
// too). While the box shows, only its own input is handled: the other
// windows' input is refused as under any modal box, and every timer (the
// other windows', the half-built document's own, calls made for later)
// waits until the open is over, so nothing reaches the half-built document. Stop makes the next report throw
// tv::WorkStopped, which the opener catches and answers by throwing the
// document away.
//
//   tv::DocumentOpenProgress progress(name);
//   try { pane->setXML(xml); ... } catch (const tv::WorkStopped&) { delete window; }
#include <functional>
#include <memory>

#include <QPointer>
#include <QString>

#include "util/WorkProgress.h"

class QProgressBar;
class QWidget;

namespace tv {

class DocumentOpenProgress {
public:
    explicit DocumentOpenProgress(const QString& name);
    ~DocumentOpenProgress();
    DocumentOpenProgress(const DocumentOpenProgress&) = delete;
    DocumentOpenProgress& operator=(const DocumentOpenProgress&) = delete;

    // Whether the box was shown (it is gone with the object).
    bool wasShown() const { return shown_; }

    // How long an open runs before the box shows (1000 ms; tests lower it).
    static void setShowAfterMs(int ms);
    static int showAfterMs();
    // Called with the box and the stage each time the box is about to
    // handle its events, from its first showing on (tests press its Stop).
    static inline std::function<void(QWidget&, WorkProgress::Stage)> onEventsForTests;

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
    QPointer<QWidget> box_;
    QPointer<QProgressBar> bar_;
    std::unique_ptr<Gate> gate_;
    WorkProgress::Listening listening_;
};

} // namespace tv
