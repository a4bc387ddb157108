// The pane's default paragraph style and default text colour.
#include "document/ui/FPane.h"

#include "richtext/FTParagraphStyle.h"

namespace tv {

fw::Ref<FTParagraphStyle> FPane::GetDefaultStyle() const { return FDocumentReport::defaultParagraphStyle(link()); }

fw::Ref<FTParagraphStyle> FPane::Event_DefaultParagraphStyle() { return GetDefaultStyle(); }

// The document asks while it is being made; a host that binds the control's
// event itself is not asked.
fw::Ref<FTParagraphStyle> FPane::callDefaultParagraphStyle() { return Event_DefaultParagraphStyle(); }

void FPane::setDefaultTextColor(fw::Color color) {
    DefaultTextColor = color;
    if (const auto d = getDoc())
        d->getParagraphStyle(0)->setTextColor(color);
    callTextChanged();
    updateStylesEditor(2);
    updateDisplay(true, true);
}

} // namespace tv
