#pragma once
// The folders the system starts from. Each is a FolderItem that may not exist
// yet (the application object makes its own folders inside them).
#include "framework/core/FolderItem.h"

namespace fw::Folders {

// The user's Documents folder.
FolderItem documents();
// The user's Desktop folder.
FolderItem desktop();
// Where the user's settings belong (QStandardPaths' config location, e.g.
// ~/.config), without any folder of the application's own.
FolderItem preferences();
FolderItem temporary();
// The application's shared files, first found of:
//   1. the folder that the environment variable TAVRO_RESOURCES names (tests
//      and unusual installs);
//   2. <prefix>/share/tavro, where <prefix> is the folder above the one that
//      holds the executable (an installed program in <prefix>/bin);
//   3. the source tree's "resources" folder, when it exists (a program run from
//      its build folder).
// When none exists, the item of step 2 (which does not exist).
FolderItem resources();
// Steps 2 and 3 for the program file given: the same rule serves the
// installed program and the one in its build folder.
FolderItem resourcesBeside(const FolderItem& executable);
// The running program's file.
FolderItem applicationExecutable();

} // namespace fw::Folders
