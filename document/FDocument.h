#pragma once
// The document of a formatted-text window. So far it is the rich-text
// document itself (page, margins, named styles); the document window's own
// state joins it when that window is built in full.
#include "richtext/ui/FormattedTextPage.h"

namespace tv {

using FDocument = FormattedTextPage;

} // namespace tv
