// The window state a formatted document keeps in its tag ("dt").
#include "document/ui/FWindow.h"

namespace tv {

void FWindow::SetPreferences() {}

int FWindow::TabRuleGetPref() const { return 0; }

void FWindow::DoXML() {}

qint64 FWindow::maxDocumentFileBytes() { return 3LL * 32 * 1024 * 1024; }

} // namespace tv
