// The least form of the net window's script command, until it is built.
#include "net/ui/MapWindow.h"

namespace tv {

void MapWindow::ScriptRunx() {}

} // namespace tv
