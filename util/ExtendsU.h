#pragma once
// Helpers that extend the framework's types.
#include <QString>

#include "framework/core/FolderItem.h"

namespace tv::ExtendsU {

// ===== File items (util/ExtendsUFiles.cpp) =====================================
// The native path of a file item; "" for a null item.
QString Path(const fw::FolderItem& f);

} // namespace tv::ExtendsU
