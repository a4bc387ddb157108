#pragma once
// An entry of the Windows menu made at run time: it starts with the settings
// of the menu's separator (name "WindowsName", caption "-", not auto-enabled)
// and appends itself to the Windows menu as a further member of the
// "WindowsName" set, whose index is its position in the menu.
#include "framework/gui/MenuItem.h"

namespace tv {

class WindowsNameItem : public fw::MenuItem {
public:
    WindowsNameItem();
};

} // namespace tv
