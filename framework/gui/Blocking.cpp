/*
 * Keeps one program-wide count that begin() raises and nothing ever lowers.
 */
#include "framework/gui/Blocking.h"

namespace fw {

namespace {
std::uint64_t blockingCalls = 0;
}

std::uint64_t Blocking::calls() { return blockingCalls; }

void Blocking::begin() { ++blockingCalls; }

} // namespace fw
