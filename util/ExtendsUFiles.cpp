// Extensions of file items.
#include "util/ExtendsU.h"

namespace tv::ExtendsU {

QString Path(const fw::FolderItem& f) { return f.isNull() ? QString() : f.nativePath(); }

} // namespace tv::ExtendsU
