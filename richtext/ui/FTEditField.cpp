/*
 * Applies the edit preset, then lets the base raise Open.
 */
#include "richtext/ui/FTEditField.h"

namespace tv {

void FTEditField::Event_Opened() {
    setEditViewMode(kMargin);
    ShowPilcrows = false;
    FormattedText::Event_Opened();
}

} // namespace tv
