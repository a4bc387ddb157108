// Program-wide settings and the trace test.
#include "util/VersionU.h"

namespace tv::VersionU {

bool Trace(std::int64_t bits) { return (vTrace & bits) > 0; }

void InitSettings() {
    gBackCol = 0x00E5DAA6;
    gForeCol = 0x000E5944;
    gNeutralCol = 0x00808080;
    gUndoMax = 50;
}

} // namespace tv::VersionU
