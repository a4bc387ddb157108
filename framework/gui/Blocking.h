#pragma once
// Every call that waits for the user — a modal window, a pop-up menu, a file,
// colour or print dialog — counts itself here before it asks anyone. Code
// that hands control to a handler can compare two readings to learn whether
// a blocking call ran in between: such a call takes the mouse release and the
// keys that were meant for the control.
#include <cstdint>

namespace fw {

class Blocking {
public:
    static std::uint64_t calls();
    static void begin();
};

} // namespace fw
