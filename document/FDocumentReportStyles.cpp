// Report styles from attribute pairs, and the basic and default styles.
#include "document/FDocumentReport.h"

#include "document/FDocument.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FormattedTextInterface.h"

namespace tv {

void FDocumentReport::addStyleCharData(FTCharacterStyle&, const QList<Pair>&) {}

void FDocumentReport::addStyleParaData(FTParagraphStyle&, const QList<Pair>&) {}

void FDocumentReport::addBasicStyles() {}

fw::Ref<FTParagraphStyle> FDocumentReport::defaultParagraphStyle(const fw::Ref<FormattedTextInterface>&) { return {}; }

} // namespace tv
