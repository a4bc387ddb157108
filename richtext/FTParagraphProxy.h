#pragma once
// The lines of one paragraph that lie on one page: its page number, first
// and last line and compose position. The paragraph and the page hold it;
// it points back to its paragraph weakly.
#include <cstdint>

#include "richtext/FTBase.h"
#include "richtext/FTUtilities.h"

namespace fw {
class Graphics;
}

namespace tv {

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

    FTUtilities::DoubleCache heightCache;

    // Nil once cleared.
    fw::Ref<FTParagraph> getParent() const { return paragraph_.lock(); }
    void setParagraph(const fw::Ref<FTParagraph>& p) { paragraph_ = p; }
    // The parent's id; 0 once cleared.
    std::int64_t getParentId() const;
    std::int64_t getProxyId() const { return id_; }
    void setProxyId(std::int64_t id) { id_ = id; }
    std::int64_t getLineStart() const { return firstLine_; }
    std::int64_t getLineEnd() const { return lastLine_; }
    std::int64_t getLineCount() const { return lastLine_ - firstLine_ + 1; }
    void getStartAndEndLines(std::int64_t& first, std::int64_t& last) const {
        first = firstLine_;
        last = lastLine_;
    }
    void setLines(std::int64_t first, std::int64_t last) {
        firstLine_ = first;
        lastLine_ = last;
    }
    double getComposePosition() const { return composePosition_; }
    std::int64_t getAbsolutePage() const { return pageNumber; }
    std::int64_t getPage() const { return pageNumber; }
    void setPage(const FTPage& page);
    double getYPosition() const { return yPos_; }
    std::int64_t getParagraphStart() const { return std::int64_t(yPos_); }
    void setYPosition(double y) { yPos_ = y; }
    double getXPosition() const { return xPos_; }
    void setXPosition(double x) { xPos_ = x; }
    // Drawn with the paragraph's space before it; set by each drawing.
    bool drawBeforeSpace = false;
    std::int64_t pageNumber = 0;

    // Leaves its paragraph's list and its page's; the parent is dropped.
    void clear();
    bool containsPicture(const FTPicture& picture) const;
    // This very slice is the first (last) of its page; false on an empty
    // page or a page number the document has no page for.
    bool isFirstParagraphOnPage() const;
    bool isLastParagraphOnPage() const;

    // The slice's height, cached at scale 1; rounded down.
    double getHeight(bool flag, double scale);
    double findLineHeightToOffset(std::int64_t offset, bool aboveOnly, double scale) const;
    void drawBackground(fw::Graphics& g);
    void drawLines(fw::Graphics& g);

private:
    fw::WeakRef<FTParagraph> paragraph_;
    std::int64_t id_ = 0;
    std::int64_t firstLine_ = 0;
    std::int64_t lastLine_ = -1;
    double composePosition_ = 0;
    double xPos_ = 0;
    double yPos_ = 0;
};

} // namespace tv
