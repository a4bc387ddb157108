// The style editor's definition boxes and its New, Update and Delete buttons.
#include "document/ui/ccStyles.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/PushButton.h"

namespace tv {

void ccStyles::defBox_Action() {
    if (!bUpdating)
        ShowStyle(false);
}

void ccStyles::bindEditorHandlers() {
    for (fw::CheckBox* box : characterDefines())
        box->Action.bind([this] { defBox_Action(); });
    for (fw::CheckBox* box : paragraphDefines())
        box->Action.bind([this] { defBox_Action(); });
    NewPB->Action.bind([this] { DoNew(); });
    UpdatePB->Action.bind([this] { DoUpdate(); });
    DeletePB->Action.bind([this] { DoDelete(); });
}

} // namespace tv
