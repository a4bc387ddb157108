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

    // Least form: the page's slice list; positions and drawing come with
    // the document's pagination.
    std::int64_t getAbsolutePage() const { return pageNumber; }
    std::int64_t getParagraphCount() const { return std::int64_t(proxies.size()); }
    // Nil out of range.
    fw::Ref<FTParagraphProxy> getParagraph(std::int64_t index) const;
    // Appends the slice and gives it this page's number.
    void addProxy(const fw::Ref<FTParagraphProxy>& slice);
    // The first slice with that id leaves the page.
    void removeProxy(std::int64_t id);
    // Each slice's y: the top margin plus the heights of the slices above
    // it (with their space before but for the first), at the display scale;
    // the sum.
    double computePositions();
    // Least form: the page's slices leave it (the document repaginates whole).
    void clearProxies() { proxies.clear(); }
};

} // namespace tv
