/*
 * Keeps one process-wide listener with the thread that installed it; each installation saves the
 * pair it found, so nested ones must end in reverse order.
 */
#include "richtext/FTProgress.h"

#include <algorithm>
#include <utility>

#include <QThread>

namespace tv {

FTProgress::Listening::Listening(Listener listener)
    : before_(current_.load()), beforeThread_(thread_.load()), listener_(std::move(listener)) {
    thread_ = QThread::currentThread();
    current_ = listener_ ? &listener_ : nullptr;
}

FTProgress::Listening::~Listening() {
    current_ = before_;
    thread_ = beforeThread_;
}

void FTProgress::deliver(Stage stage, std::int64_t done, std::int64_t total) {
    Listener* const current = current_.load();
    if (!current || thread_.load() != QThread::currentThread())
        return;
    // Steps count from 0: step 64 of 130 gives 65 / 130 = 0.5; a total of 0 or less counts as
    // done.
    const double share = total > 0 ? std::clamp(double(done + 1) / double(total), 0.0, 1.0) : 1.0;
    // A copy: a listener may install another while it runs.
    const Listener listener = *current;
    listener(stage, share);
}

} // namespace tv
