// The pane's default paragraph style and default text colour.
#include "document/ui/FPane.h"

#include "richtext/FTParagraphStyle.h"

namespace tv {

fw::Ref<FTParagraphStyle> FPane::GetDefaultStyle() const { return FDocumentReport::defaultParagraphStyle(link()); }

fw::Ref<FTParagraphStyle> FPane::Event_DefaultParagraphStyle() { return FormattedText::callDefaultParagraphStyle(); }

fw::Ref<FTParagraphStyle> FPane::callDefaultParagraphStyle() { return Event_DefaultParagraphStyle(); }

void FPane::setDefaultTextColor(fw::Color color) { DefaultTextColor = color; }

} // namespace tv
