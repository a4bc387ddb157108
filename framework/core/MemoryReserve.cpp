#include "framework/core/MemoryReserve.h"

#include <cstdlib>
#include <mutex>

#include "framework/core/ObjectRoom.h"

namespace fw {

namespace {

std::mutex gLock;
void* gReserve = nullptr;
std::function<void()>& keeper() {
    static std::function<void()> keep;
    return keep;
}

} // namespace

void holdMemoryReserve(std::size_t bytes) {
    const std::lock_guard<std::mutex> held(gLock);
    if (gReserve)
        return;
    // Address space is what an address-space limit counts: a block of it
    // is held whether its pages were touched or not.
    gReserve = std::malloc(bytes);
}

bool memoryReserveHeld() {
    const std::lock_guard<std::mutex> held(gLock);
    return gReserve != nullptr;
}

void setOutOfMemoryKeeper(std::function<void()> keep) { keeper() = std::move(keep); }

void outOfMemory() noexcept {
    {
        const std::lock_guard<std::mutex> held(gLock);
        std::free(gReserve);
        gReserve = nullptr;
    }
    try {
        // What was freed as the failed work unwound goes back to the system
        // too, before the work is taken.
        giveBackFreedMemory();
        if (const std::function<void()>& keep = keeper())
            keep();
    } catch (...) {
    }
}

} // namespace fw
