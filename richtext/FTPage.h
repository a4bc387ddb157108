#pragma once
// One page of the layout with the page slices on it in document order; page
// i of the document's pages has page number i.
#include <cstdint>
#include <vector>

#include "richtext/FTBase.h"

namespace fw {
class Graphics;
class Picture;
} // namespace fw

namespace tv {

class FTDocument;
class FTInsertionPoint;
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

    // --- Layout: drawing (FTPageDraw.cpp) -------------------------------------------------
    // The slices the latest normal-view drawing covered (indexes into proxies).
    std::int64_t startParagraphNormalMode = 0;
    std::int64_t endParagraphNormalMode = 0;
    // Paints the page as page view shows it: on screen the shadow (when the
    // display moved and pages have one), the page into the document's
    // clipping page and that copied to g at (x, y); when printing straight
    // onto g at the printing scale, without shadow, guides or copy. The page
    // events are raised after the background and after the slices.
    void drawPageViewMode(fw::Graphics& g, FTDocument& doc, std::int64_t x, std::int64_t y, FTInsertionPoint* caret,
                          bool printing, double scale);
    // Paints the visible window of the one long page of the other views:
    // the slices from the one at the top of the window to two past its
    // foot, at the display y (0 or negative when scrolled down).
    void drawNormalViewMode(fw::Graphics& g, FTDocument& doc, std::int64_t x, std::int64_t y, FTInsertionPoint* caret);
    // Copies the painted clipping page onto the display, shrunk by a zoom
    // below 1; outside page view the display is filled with the page
    // background first and the copy goes to the top (y is not used).
    void drawPage(fw::Graphics& g, const fw::Picture& picture, std::int64_t x, std::int64_t y, double zoom);

    // Least form (FTDocumentDrawGeometry.cpp) until the pages keep their
    // block-height table: positions count display pixels from the top of
    // the first slice. The slice holding y (0 above the first, the last
    // below the last); the position of a slice's top.
    std::int64_t findParagraphIndex(std::int64_t y) const;
    std::int64_t findParagraphPosition(std::int64_t index) const;
};

} // namespace tv
