#pragma once
// The lines of one paragraph that lie on one page: its page number, first
// and last line and compose position. The paragraph and the page hold it;
// it points back to its paragraph weakly.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "richtext/FTBase.h"
#include "richtext/FTUtilities.h"

namespace fw {
class Graphics;
}

namespace tv {

class FTInsertionPoint;
class FTPage;
class FTParagraph;
class FTPicture;

class FTParagraphProxy : public FTBase {
public:
    FTParagraphProxy() = default;
    // A slice of the paragraph's lines first … last (inclusive) on the page
    // (a negative page counts as 0), placed at the compose position (points
    // from the top of the page's text area); it gets a fresh id.
    static fw::Ref<FTParagraphProxy> make(const fw::Ref<FormattedTextInterface>& control,
                                          const fw::Ref<FTParagraph>& paragraph, std::int64_t page,
                                          std::int64_t lineStart, std::int64_t lineEnd, double composePosition);

    QString className() const override { return QStringLiteral("FTParagraphProxy"); }

    // Nil once cleared.
    fw::Ref<FTParagraph> getParent() const { return paragraph_.lock(); }
    void setParagraph(const fw::Ref<FTParagraph>& p) { paragraph_ = p; }
    // The parent's id; 0 once cleared.
    std::int64_t getParentId() const;
    std::int64_t getProxyId() const { return id_; }
    void setProxyId(std::int64_t id) { id_ = held(id); }
    std::int64_t getLineStart() const { return firstLine_; }
    std::int64_t getLineEnd() const { return lastLine_; }
    std::int64_t getLineCount() const { return lastLine_ - firstLine_ + 1; }
    void getStartAndEndLines(std::int64_t& first, std::int64_t& last) const {
        first = firstLine_;
        last = lastLine_;
    }
    void setLines(std::int64_t first, std::int64_t last) {
        firstLine_ = held(first);
        lastLine_ = held(last);
    }
    double getComposePosition() const { return composePosition_; }
    std::int64_t getAbsolutePage() const { return pageNumber; }
    std::int64_t getPage() const { return pageNumber; }
    void setPage(const FTPage& page);
    double getYPosition() const { return yPos_; }
    std::int64_t getParagraphStart() const { return std::int64_t(yPos_); }
    void setYPosition(double y) { yPos_ = y; }
    // Where the last drawing put the slice's left: 0 before any.
    double getXPosition() const { return drawn_ ? drawn_->xPos : 0; }
    void setXPosition(double x) { drawn().xPos = x; }

    // Leaves its paragraph's list and its page's; the parent is dropped.
    void clear();
    // A cleared slice taken back by its paragraph at a new page and compose
    // position, its lines and id kept; where it was last drawn is
    // forgotten, so no partial redraw takes it for standing there.
    void place(const fw::Ref<FTParagraph>& paragraph, std::int64_t page, double composePosition);
    // The same for a slice its paragraph still holds: only its page number
    // and compose position change (the page lists are the caller's).
    void moveTo(std::int64_t page, double composePosition);
    bool containsPicture(const FTPicture& picture) const;
    // This very slice is the first (last) of its page; false on an empty
    // page or a page number the document has no page for.
    bool isFirstParagraphOnPage() const;
    bool isLastParagraphOnPage() const;

    // The slice's height, rounded down.
    double getHeight(bool applyBeforeSpace, double scale) const;
    // That height for the paragraph's lines first … last, whether a slice
    // of them is made or not.
    static double linesHeight(const FTParagraph& p, bool applyBeforeSpace, std::int64_t first, std::int64_t last,
                              double scale);

    // --- drawing (FTParagraphDraw.cpp) -------------------------------------------------------
    // Background, lines by alignment (None as Left), bars and rules, then
    // the caret; the height the lines took. Page view also records y.
    std::int64_t drawPageView(fw::Graphics& g, bool applyBeforeSpace, double y, FTInsertionPoint* caret,
                              bool printing, double scale);
    // Where the last screen drawing in page view put the slice (its top
    // and the height its lines took; -1 before any): a redraw of a part of
    // the page passes a slice that stands there still without drawing it.
    double getDrawnTop() const { return drawn_ ? drawn_->top : 0; }
    std::int64_t getDrawnHeight() const { return drawn_ ? drawn_->height : -1; }
    // The record of the slice its paragraph had before it was composed
    // again, taken when the lines it drew still stand: a band redraw then
    // treats the slice as one that stands there.
    void adoptDrawnPlace(double top, std::int64_t height, bool beforeSpace) {
        Drawn& d = drawn();
        d.top = top;
        d.height = held(height);
        d.beforeSpace = beforeSpace;
    }
    // Drawn with the paragraph's space before it; set by each drawing
    // (false before any).
    bool drawsBeforeSpace() const { return drawn_ && drawn_->beforeSpace; }
    void setDrawBeforeSpace(bool on) {
        if (on || drawn_)
            drawn().beforeSpace = on;
    }
    // What drawPageView at zoom 1 would answer, without drawing; the
    // before-space flag as the drawing would settle it.
    std::int64_t heightAsDrawn(bool& applyBeforeSpace) const;
    std::int64_t drawNormalView(fw::Graphics& g, bool applyBeforeSpace, double y, FTInsertionPoint* caret);
    std::int64_t drawLines(fw::Graphics& g, double y, bool printing, double scale, FTInsertionPoint* caret);
    void drawBackground(fw::Graphics& g, std::int64_t x, std::int64_t y, bool printing, double scale);
    // The caret when it stands on this slice, the control focused, nothing
    // selected; its place goes to the control for the text-input client.
    void drawInsertionPoint(fw::Graphics& g, double x, double y, double rightLimit, FTInsertionPoint* caret);

    // --- hit-testing (FTParagraphProxy.cpp) -------------------------------------------------
    // Points are drawing units as last drawn.
    bool isPointBeforeParagraph(std::int64_t y) const;
    bool isPointAfterParagraph(bool applyBeforeSpace, std::int64_t y) const;
    bool isPointInParagraph(bool applyBeforeSpace, std::int64_t x, std::int64_t y, bool verticalOnly,
                            double scale) const;
    // The last two for the paragraph's lines first … last standing at top
    // (and left), made into a slice or not; the height at that scale.
    static bool isPointAfterLines(const FTParagraph& p, std::int64_t first, std::int64_t last, double top,
                                  bool applyBeforeSpace, std::int64_t y, double scale);
    static bool isPointInLines(const FTParagraph& p, std::int64_t first, std::int64_t last, double top, double left,
                               bool applyBeforeSpace, std::int64_t x, std::int64_t y, bool verticalOnly, double scale);
    // The paragraph offset nearest the point, in lines start … end (-1:
    // the paragraph's last); bias when the point lies before the line.
    std::int64_t findOffset(std::int64_t x, std::int64_t y, std::int64_t startLine, std::int64_t endLine,
                            bool& bias) const;
    // The height of the slice's lines above (or through) the offset's line.
    double findLineHeightToOffset(std::int64_t offset, bool excludeLine, double scale) const;
    fw::Ref<FTPicture> isPointInPicture(std::int64_t x, std::int64_t y, double scale) const;
    bool findPictureCoordinates(const FTPicture& picture, std::int64_t& x, std::int64_t& y) const;
    // The invariants; a broken one is logged, nothing changes.
    void audit() override;

private:
    // What a drawing records, which hit tests and partial redraws read:
    // only the slices drawn have one (a long text holds a slice for every
    // paragraph, and a few are on screen). A height on one page, in
    // drawing units, is well within 32 bits (one beyond them is kept as
    // the bound, and only draws again).
    struct Drawn {
        double xPos = 0;
        double top = 0;
        std::int32_t height = -1;
        bool beforeSpace = false;
    };
    // The record, made at the first drawing.
    Drawn& drawn() {
        if (!drawn_)
            drawn_ = std::make_unique<Drawn>();
        return *drawn_;
    }
    // Ids, line indexes and heights as the slice keeps them: ids stay
    // within 32 bits, and so do a paragraph's lines.
    static std::int32_t held(std::int64_t v) { return FTUtilities::held32(v); }

    fw::WeakRef<FTParagraph> paragraph_;
    double composePosition_ = 0;
    double yPos_ = 0;
    std::unique_ptr<Drawn> drawn_;
    std::int32_t id_ = 0;
    std::int32_t firstLine_ = 0;
    std::int32_t lastLine_ = -1;

public:
    // A page index (a document's pages are far fewer than 2^31), beside
    // the numbers above.
    std::int32_t pageNumber = 0;
};

} // namespace tv
