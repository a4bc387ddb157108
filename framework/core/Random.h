#pragma once
// A random-number generator. A new generator is seeded from the system's
// entropy source; tests seed it explicitly to get a repeatable sequence.
#include <cstdint>
#include <random>

namespace fw {

class Random {
public:
    Random();
    explicit Random(std::uint64_t seed) : engine_(seed) {}

    void setSeed(std::uint64_t seed) { engine_.seed(seed); }
    // A whole number from a to b, both included (a > b swaps them).
    std::int64_t inRange(std::int64_t a, std::int64_t b);
    // A real number from 0 (included) to 1 (excluded).
    double number();
    // A normally distributed number with the given mean and deviation.
    double gaussian(double mean = 0.0, double deviation = 1.0);

private:
    std::mt19937_64 engine_;
};

} // namespace fw
