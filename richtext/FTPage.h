#pragma once
// One page of the layout with the page slices on it in document order; page
// i of the document's pages has page number i.
#include <cstdint>
#include <vector>

#include "richtext/FTBase.h"

namespace tv {

class FTParagraphProxy;

class FTPage : public FTBase {
public:
    QString className() const override { return QStringLiteral("FTPage"); }

    std::int64_t pageNumber = 0;
    std::vector<fw::Ref<FTParagraphProxy>> proxies;
};

} // namespace tv
