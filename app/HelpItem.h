#pragma once
// An entry of the Help menu made at run time: it starts with the settings of
// the menu's template (name "HelpItem", caption "Dynamic", auto-enabled) and
// appends itself to the Help menu as a further member of the "HelpItem" set,
// whose index is its position in the menu.
#include "framework/gui/MenuItem.h"

namespace tv {

class HelpItem : public fw::MenuItem {
public:
    HelpItem();
};

} // namespace tv
