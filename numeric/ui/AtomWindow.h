#pragma once
// The automaton test window of the numeric helpers. Making one opens it. So
// far its least form: a titled window; the automaton modelling completes it.
#include "tools/DeveloperWindow.h"

namespace tv {

class AtomWindow : public DeveloperWindow {
public:
    AtomWindow();
};

} // namespace tv
