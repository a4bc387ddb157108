/*
 * Passes a report to the installed listener as a stage and a share held within 0 to 1; a share
 * that is not finite becomes 0. Reports end in deliverAs, which drops them on a thread other than
 * the one that built the Listening. Listenings must end in reverse order, since each puts back
 * what it found.
 */
#include "util/WorkProgress.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QThread>

namespace tv {

WorkProgress::Listening::Listening(Listener listener)
    : before_(current_.load()), beforeThread_(thread_.load()), listener_(std::move(listener)) {
    thread_ = QThread::currentThread();
    current_ = listener_ ? &listener_ : nullptr;
}

WorkProgress::Listening::~Listening() {
    current_ = before_;
    thread_ = beforeThread_;
}

void WorkProgress::deliver(Stage stage, std::int64_t done, std::int64_t total) {
    // Steps count from 0, so step 127 of 128 gives exactly 1.
    deliverShare(stage, total > 0 ? double(done + 1) / double(total) : 1.0);
}

void WorkProgress::deliverShare(Stage stage, double share) {
    deliverAs(stage, std::isfinite(share) ? std::clamp(share, 0.0, 1.0) : 0.0);
}

void WorkProgress::deliverWorking(Stage stage) { deliverAs(stage, kShareUnknown); }

void WorkProgress::deliverAs(Stage stage, double share) {
    Listener* const current = current_.load();
    if (!current || thread_.load() != QThread::currentThread())
        return;
    // A copy: a listener may install another while it runs.
    const Listener listener = *current;
    listener(stage, share);
}

} // namespace tv
