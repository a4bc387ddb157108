#include "framework/core/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace fw {

namespace {

std::atomic<const Clock::Source*> gOverride{nullptr};

} // namespace

double Clock::microseconds() {
    if (const Source* o = gOverride.load(); o && o->microseconds)
        return o->microseconds();
    // On Linux the steady clock counts from the computer's start, which elapsed
    // times without a recorded origin rely on.
    const auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::micro>(sinceBoot).count();
}

std::int64_t Clock::ticks() {
    return static_cast<std::int64_t>(std::floor(microseconds() * 60.0 / 1e6));
}

QDateTime Clock::now() {
    if (const Source* o = gOverride.load(); o && o->now)
        return o->now();
    return QDateTime::currentDateTime();
}

Clock::Override::Override(Source source)
    : source_(std::move(source)), previous_(gOverride.load()) {
    // A clock this override leaves alone stays as the enclosing override set it.
    if (previous_ && !source_.microseconds)
        source_.microseconds = previous_->microseconds;
    if (previous_ && !source_.now)
        source_.now = previous_->now;
    gOverride.store(&source_);
}

Clock::Override::~Override() {
    gOverride.store(previous_);
}

} // namespace fw
