#pragma once
// The running boxes (fw::RunningBox) among the top-level widgets, as tests
// of long work look for them.
#include <functional>

#include <QApplication>
#include <QTimer>

#include "framework/gui/RunningBox.h"

namespace tvtest {

// The first box shown, or null.
inline fw::RunningBox* shownBox() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* box = dynamic_cast<fw::RunningBox*>(top); box && box->isVisible())
            return box;
    return nullptr;
}
// The first box, shown or not (one left behind), or null.
inline fw::RunningBox* anyBox() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* box = dynamic_cast<fw::RunningBox*>(top))
            return box;
    return nullptr;
}

// Runs the work (which lets events through as it goes); `meanwhile` runs
// once from the event loop at the first turn where `ready` holds (a timer of
// the program's, which fires only when the work lets events through).
// Whether it ran.
inline bool meanwhileOnce(const std::function<void()>& work, const std::function<bool()>& ready,
                          const std::function<void()>& meanwhile) {
    QTimer timer;
    bool done = false;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (done || !ready())
            return;
        done = true;
        meanwhile();
    });
    timer.start(0);
    work();
    return done;
}

} // namespace tvtest
