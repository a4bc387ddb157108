#pragma once
// An entry of the Open Recent submenu: the file's name as caption and the
// file's native path as tag. Entries are members of the "MenuRecent" set, whose
// index is the entry's position in the submenu; the application object's
// handler of that name reopens the file. Always enabled.
#include "framework/core/FolderItem.h"
#include "framework/gui/MenuItem.h"

namespace tv {

class MenuRecent : public fw::MenuItem {
public:
    explicit MenuRecent(const fw::FolderItem& file);

    // The file the entry stands for.
    fw::FolderItem File() const;
};

} // namespace tv
