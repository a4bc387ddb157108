/*
 * Draws numbers through distributions made anew in each call, so only the engine carries state
 * from one draw to the next.
 */
#include "framework/core/Random.h"

#include <utility>

namespace fw {

Random::Random() {
    std::random_device device;
    // Two 32-bit draws fill the seed's upper and lower halves.
    engine_.seed((std::uint64_t(device()) << 32) ^ device());
}

std::int64_t Random::inRange(std::int64_t a, std::int64_t b) {
    // The distribution is undefined for a > b.
    if (a > b)
        std::swap(a, b);
    return std::uniform_int_distribution<std::int64_t>(a, b)(engine_);
}

double Random::number() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

double Random::gaussian(double mean, double deviation) {
    return std::normal_distribution<double>(mean, deviation)(engine_);
}

} // namespace fw
