// The grid window's script context, as far as its console asks it.
#include "script/GridScripts.h"

#include "document/FPane.h"
#include "util/ui/GeneralUCursors.h"

namespace tv {

GridScripts::GridScripts(FPane* console) : console_(console) {}
GridScripts::~GridScripts() = default;

bool GridScripts::DoClick(int x, int y) {
    (void)x;
    (void)y;
    if (console_)
        console_->qt()->setFocus(Qt::MouseFocusReason);
    return false;
}

bool GridScripts::DoCommand(const QString& command) {
    if (command == QLatin1String("deleteBackward:"))
        return !console_ || !console_->isDeleteOK();
    return true;
}

bool GridScripts::DoLocForbidden(int x, int y) {
    return console_ && console_->getClickIO(x, y).has_value();
}

void GridScripts::DoSetCursor(int x, int y) {
    (void)x;
    (void)y;
    if (console_)
        GeneralU::CursorSet(console_, 0);
}

} // namespace tv
