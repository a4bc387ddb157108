// What a console host asks of the pane: the document position under a point.
#include "document/ui/FPane.h"

#include "richtext/FTInsertionOffset.h"

namespace tv {

fw::Ref<FTInsertionOffset> FPane::getClickIO(int x, int y) const {
    const auto d = getDoc();
    return d ? d->findCharacterOffset(x, y) : fw::Ref<FTInsertionOffset>();
}

} // namespace tv
