#pragma once
// ComboBox lives with the pop-up menu it extends.
#include "framework/gui/PopupMenu.h"
