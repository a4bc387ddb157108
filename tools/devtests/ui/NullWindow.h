#pragma once
// An empty window: no controls, not resizable. Making one opens it.
#include "tools/DeveloperWindow.h"

namespace tv {

class NullWindow : public DeveloperWindow {
public:
    NullWindow();
};

} // namespace tv
