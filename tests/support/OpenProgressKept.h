#pragma once
// The long-open box's settings as a test found them, given back when the
// test ends: how long an open runs before the box shows, how often the box
// answers events, and the hook through which a test presses its buttons.
//
//   class SomeTest : public AppFixture { tvtest::OpenProgressKept kept_; };
#include "document/ui/DocumentOpenProgress.h"

namespace tvtest {

class OpenProgressKept {
public:
    OpenProgressKept()
        : showAfter_(tv::DocumentOpenProgress::showAfterMs()), eventsEvery_(tv::DocumentOpenProgress::eventsEveryMs()) {}
    ~OpenProgressKept() {
        tv::DocumentOpenProgress::setShowAfterMs(showAfter_);
        tv::DocumentOpenProgress::setEventsEveryMs(eventsEvery_);
        tv::DocumentOpenProgress::onEventsForTests = nullptr;
    }
    OpenProgressKept(const OpenProgressKept&) = delete;
    OpenProgressKept& operator=(const OpenProgressKept&) = delete;

private:
    int showAfter_;
    int eventsEvery_;
};

} // namespace tvtest
