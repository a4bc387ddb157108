#include "numeric/ui/AtomWindow.h"

namespace tv {

AtomWindow::AtomWindow() : DeveloperWindow(QStringLiteral("Automaton"), 600, 460) { showWindow(); }

} // namespace tv
