#include "richtext/FTProgress.h"

#include <algorithm>
#include <utility>

namespace tv {

FTProgress::Listening::Listening(Listener listener) : before_(current_), listener_(std::move(listener)) {
    current_ = listener_ ? &listener_ : nullptr;
}

FTProgress::Listening::~Listening() { current_ = before_; }

void FTProgress::deliver(Stage stage, std::int64_t done, std::int64_t total) {
    const double share = total > 0 ? std::clamp(double(done + 1) / double(total), 0.0, 1.0) : 1.0;
    // A copy: a listener may install another while it runs.
    const Listener listener = *current_;
    listener(stage, share);
}

} // namespace tv
