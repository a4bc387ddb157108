#pragma once
// One page of the layout: the page slices (the lines of one paragraph that
// lie on it) in document order. In the page view page i of the document's
// pages has number i; in the other views one long page 0 has one slice per
// paragraph, the i-th of all the lines of the document's i-th paragraph,
// with a table of the heights of each block of 25 slices so that the first
// visible slice is found without summing every height above.
//
// The layout's pages list no slice: a page holds the range of the
// paragraphs that have a slice on it (the long page all of them), and
// reads each slice's lines, height and place from its paragraph. A
// paragraph wholly on one page makes its slice only when it is first asked
// for (FTParagraph::proxies), so that a long text holds slices for the
// paragraphs drawn or touched; those cut across pages are made at once.
// A page filled by hand (addProxy) lists its slices.
//
//   page->computePositions();            // 60 slices of 20 px: 1200, table (0, 500, 500)
//   page->findParagraphIndex(500);       // 24: a boundary belongs to the upper slice
//
// Drawing the page is the drawing's (FTDocument::drawPage and its kin).
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <QRect>

#include "richtext/FTBase.h"

class QImage;

namespace fw {
class Graphics;
} // namespace fw

namespace tv {

class FTDocument;
class FTObject;
class FTInsertionOffset;
class FTInsertionPoint;
class FTLine;
class FTParagraph;
class FTParagraphProxy;
class FTPicture;

class FTPage : public FTBase {
public:
    static constexpr std::int64_t kBlock = 25;

    FTPage() = default;
    ~FTPage() override;
    // A page bound to the control and its document.
    static fw::Ref<FTPage> make(const fw::Ref<FormattedTextInterface>& control);
    QString className() const override { return QStringLiteral("FTPage"); }

    std::int64_t getAbsolutePage() const { return absolutePage_; }
    void setAbsolutePage(std::int64_t page) { absolutePage_ = page; }
    std::int64_t getParagraphCount() const;
    // Nil out of range; a paragraph's whole slice is made first when it
    // is not yet.
    fw::Ref<FTParagraphProxy> getParagraph(std::int64_t index) const;
    // The slice at the index when it exists, without making one; nil otherwise.
    FTParagraphProxy* heldParagraph(std::int64_t index) const;
    // This very slice stands at the index.
    bool hasParagraphAt(std::int64_t index, const FTParagraphProxy& slice) const;
    // Some slice of the page holds that line of that paragraph.
    bool holdsLine(const FTParagraph& paragraph, std::int64_t line) const;
    // The slices of the paragraphs first … first + count − 1 on this page
    // (count −1: every paragraph of the document, the long page), as the
    // layout sets them; every change to the list below, a clear too, makes
    // the page one that lists its slices again.
    void holdParagraphs(std::int64_t first, std::int64_t count);
    void holdDocumentSlices() { holdParagraphs(0, -1); }
    bool holdsDocumentSlices() const { return ranged_ && count_ < 0; }
    // The y computePositions gives the slice at the index (the top margin
    // and the heights above it), by the block table.
    double sliceTop(std::int64_t index) const { return topOffset() + sliceOffset(index); }
    // The same for the paragraph's slice on this page; 0 when it has none.
    double sliceTopOf(std::int64_t paragraphIndex) const;
    // What the slice at the index is, made or not: its paragraph and
    // lines, and the slice itself when it exists (always on a page that
    // lists its slices). No paragraph out of range or once cleared.
    struct SliceAt {
        fw::Ref<FTParagraph> paragraph;
        FTParagraphProxy* held = nullptr;
        std::int64_t first = 0;
        std::int64_t last = -1;
    };
    SliceAt sliceAt(std::int64_t index) const;
    // A new slice of all the paragraph's lines on this page at the compose position.
    void addParagraph(const fw::Ref<FTParagraph>& paragraph, double composePosition);
    // Appends the slice and gives it this page's number.
    void addProxy(const fw::Ref<FTParagraphProxy>& slice);
    // The slice at the index cleared and taken off; OutOfBoundsException outside.
    void removeParagraph(std::int64_t index);
    // The first slice with that id leaves the page.
    void removeProxy(std::int64_t id);
    // The slices leave the page (they are not cleared).
    void clear();
    // Refilling the page in order: the slice becomes the index-th (the
    // list so far holds index slices), taken as it stands when it is there
    // already, and is given this page's number; then the first count are
    // kept and the rest leave, as a clear and adds one by one would leave it.
    void putProxy(std::size_t index, const fw::Ref<FTParagraphProxy>& slice);
    void keepProxies(std::size_t count);
    // Room for count slices in all, so that filling to that count moves none.
    void reserveProxies(std::size_t count);
    // Each slice's check, first to last.
    void audit() override;

    // Each slice's y: the top margin plus the heights of the slices above
    // it (with their space before but for the first), at the display scale;
    // the block table refreshed; the sum.
    double computePositions();
    const std::vector<std::int64_t>& positions() const { return positions_; }
    // The block in which the slice at y (from the first slice's top) lies,
    // and the summed height of the blocks before it.
    std::int64_t findPositionSlot(std::int64_t y, double& slotTop) const;
    // The slice at y from the first slice's top (a boundary: the upper one).
    std::int64_t findParagraphIndex(std::int64_t y) const;
    // How far below the first slice's top the slice at the index starts;
    // OutOfBoundsException for an index whose block is not in the table.
    std::int64_t findParagraphPosition(std::int64_t index) const;
    // The slice under the point (y as the slices were placed), nil when none.
    fw::Ref<FTParagraphProxy> findParagraph(std::int64_t x, std::int64_t y, double scale, bool verticalOnly) const;
    bool isPointAfterParagraphs(std::int64_t y) const;
    bool isPointBeforeParagraphs(std::int64_t y) const;

    bool containsPicture(const FTPicture& picture) const;
    // The picture's place as its slice has it; false (0, 0) when not here.
    bool findPictureCoordinates(const FTPicture& picture, std::int64_t& x, std::int64_t& y) const;
    // The id of the page's first line; -1 when there is none.
    std::int64_t getFirstLineId() const;
    // The page's first slice begins with that line of that paragraph.
    bool startsWithLine(const FTParagraph& paragraph, std::int64_t line) const;
    std::int64_t getPageLineCount() const;
    // The document positions of the page's first character and of its end;
    // OutOfBoundsException on an empty page.
    fw::Ref<FTInsertionOffset> getBeginOffset() const;
    fw::Ref<FTInsertionOffset> getEndOffset() const;
    // The caret to the page's begin (true) or end (false).
    void setInsertionPointToEnd(bool toBegin);

    void markAllParagraphsDirty();
    // The paragraphs of the slices the latest drawing of the long page
    // covered (the range held to the slices there are).
    void markVisibleNormalModeParagraphsDirty();
    // The slices the latest drawing of the long page covered, first to last.
    std::int64_t startParagraphNormalMode = 0;
    std::int64_t endParagraphNormalMode = 0;

    // --- Layout: drawing (FTPageDraw.cpp) -------------------------------------------------
    // Paints the page as page view shows it: on screen the shadow (when the
    // display moved and pages have one), the page into the document's
    // clipping page and that copied to g at (x, y); when printing straight
    // onto g at the printing scale, without shadow, guides or copy. The page
    // events are raised after the background and after the slices.
    void drawPageViewMode(fw::Graphics& g, FTDocument& doc, std::int64_t x, std::int64_t y, FTInsertionPoint* caret,
                          bool printing, double scale);
    // The same on screen for the band of page rows top … bottom only (page
    // coordinates): the band is cleared and painted, the slices it meets
    // drawn clipped to it, those outside it that stand where they were last
    // drawn passed, and only the band copied onto the display (the display
    // rectangle returned; bottom is held to the page's foot; a band of no
    // rows draws the slices that do not stand, clipped away, and returns an
    // empty rectangle). Nothing when a
    // slice above the band does not stand where it was last drawn: what the
    // band left alone is then stale. At zoom 1 only.
    std::optional<QRect> drawPageViewBand(fw::Graphics& g, FTDocument& doc, std::int64_t x, std::int64_t y,
                                          FTInsertionPoint* caret, double top, double bottom);
    // Paints the visible window of the one long page of the other views:
    // the slices from the one at the top of the window to two past its
    // foot, at the display y (0 or negative when scrolled down), and
    // records them in startParagraphNormalMode … endParagraphNormalMode.
    void drawNormalViewMode(fw::Graphics& g, FTDocument& doc, std::int64_t x, std::int64_t y, FTInsertionPoint* caret);
    // Copies the painted clipping page onto the display, shrunk by a zoom
    // below 1; outside page view the display is filled with the page
    // background first and the copy goes to the top (y is not used).
    void drawPage(fw::Graphics& g, const QImage& picture, std::int64_t x, std::int64_t y, double zoom);

    // --- Layout: lines moved on the display (FTPageMoves.cpp) -------------------------------
    // A line of the page as the last drawing left it.
    struct DrawnLine {
        fw::Ref<FTLine> line;
        std::int64_t top = 0;
        std::int64_t bottom = 0;
        bool beforeSpace = false;
    };
    // The lines of the slices after the one given, one below the other
    // from its foot as the last drawing put them; empty when one of them
    // does not stand where it is recorded.
    std::vector<DrawnLine> drawnLinesAfter(const FTParagraphProxy& slice) const;
    // The lines now after the slice, drawn from its top with the height
    // given, that are the lines drawn after it before, in order and each dy
    // lower, up to the first that is not (another line, flag or height; a
    // paragraph with a background, boxes or bars; an item its host draws):
    // their count and the rows they took (old top to old bottom).
    struct MovedLines {
        std::size_t count = 0;
        std::int64_t top = 0;
        std::int64_t bottom = 0;
    };
    MovedLines linesMovedAfter(const FTParagraphProxy& slice, double top, std::int64_t height,
                               const std::vector<DrawnLine>& before, std::int64_t dy) const;

    // A line of a slice as the last drawing left it, with all its pixels
    // came from: each piece's item, characters and marks, and the line's
    // type and measures at zoom 1.
    struct DrawnLook {
        struct Piece {
            fw::Ref<FTObject> item;
            QString text;
            bool plain = false;
            bool misspelled = false;
        };
        std::int64_t xPos = 0, yPos = 0, top = 0, bottom = 0;
        double y = 0;
        bool beforeSpace = false, endOfDoc = false, selectPilcrow = false;
        std::int64_t lineType = 0;
        double width = 0, ascent = 0;
        std::vector<Piece> pieces;
    };
    // The slice's lines as drawn, first to last (taken before a key changes them).
    static std::vector<DrawnLook> drawnLooks(const FTParagraphProxy& slice);
    // After the paragraph was composed again, its one slice drawn from the
    // top with the flag: each line that is drawn there exactly as the line
    // of its index was (same pieces, marks, type, measures and place; not a
    // line of a paragraph with a background, boxes or bars, nor with an item
    // its host draws, nor one of the indexes given) takes that line's drawn
    // record, so that a band redraw passes it as it passes a line that
    // stands. The rows the other lines took before and take now (page
    // coordinates, empty when there are none).
    static std::pair<double, double> adoptUnchangedLines(const FTParagraphProxy& slice, double top, bool beforeSpace,
                                                         const std::vector<DrawnLook>& before,
                                                         const std::vector<std::int64_t>& redrawn);

private:
    // The page's background, events, slices and guides onto t (the clipping
    // page, or the printer's surface); with a band, the slices outside it
    // that stand where they were last drawn are passed; false when a slice
    // that starts above the band does not stand where it was last drawn.
    bool paintSlices(fw::Graphics& t, FTDocument& doc, FTInsertionPoint* caret, bool printing, double scale,
                     std::optional<std::pair<double, double>> band);
    // A slice's height at the display scale, with its space before unless it is the page's first.
    double proxyHeight(std::size_t index, bool beforeSpaceForFirst) const;
    double displayScale() const;
    // The top margin at the display scale: the first slice's y.
    double topOffset() const;
    // The heights of the page's slices above the one at the index.
    double sliceOffset(std::int64_t index) const;
    // Its height as the slice answers it.
    static double heightOf(const SliceAt& slice, bool applyBeforeSpace, double scale);
    // The slice's hit tests; one not made stands at top, with its left at 0
    // (no drawing placed it).
    static bool isPointBefore(const SliceAt& slice, double top, std::int64_t y);
    bool isPointAfter(const SliceAt& slice, double top, bool applyBeforeSpace, std::int64_t y) const;
    static bool hits(const SliceAt& slice, double top, bool applyBeforeSpace, std::int64_t x, std::int64_t y,
                     bool verticalOnly, double scale);
    // The index of this very slice on the page; -1 when it is not there.
    std::int64_t indexOf(const FTParagraphProxy& slice) const;
    // The index of the paragraph's slice on the page; -1 outside the range.
    std::int64_t rangeIndex(const FTParagraph& paragraph) const;
    // A page that lists its slices from now on (a ranged page's list is empty).
    void listSlices() { ranged_ = false; }

    std::int64_t absolutePage_ = 0;
    std::vector<fw::Ref<FTParagraphProxy>> paragraphs_;
    std::vector<std::int64_t> positions_;
    // The paragraphs' range instead of the list (see holdParagraphs).
    bool ranged_ = false;
    std::int64_t first_ = 0;
    std::int64_t count_ = 0;
};

} // namespace tv
