#pragma once
// The program's clocks: a monotonic clock for elapsed times and the wall clock
// for dates. Both can be replaced for tests with Clock::Override.
#include <cstdint>
#include <functional>

#include <QDateTime>

namespace fw {

class Clock {
public:
    // Microseconds since the computer started, from a monotonic clock: never goes
    // back, unaffected by changes of the wall clock.
    static double microseconds();
    // The same clock in sixtieths of a second.
    static std::int64_t ticks();
    // The wall clock: the current instant (convert with toLocalTime() as needed).
    static QDateTime now();

    // What an override supplies; an empty function leaves that clock as it was
    // (real, or as an enclosing override set it).
    struct Source {
        std::function<double()> microseconds;
        std::function<QDateTime()> now;
    };

    // Replaces the clocks for as long as it lives and restores the previous ones
    // on destruction (overrides nest). Meant for tests: install it while no other
    // thread reads the clock.
    class Override {
    public:
        explicit Override(Source source);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        Source source_;
        const Source* previous_;
    };
};

} // namespace fw
