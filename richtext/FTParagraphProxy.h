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

class FTParagraph;

class FTParagraphProxy : public FTBase {
public:
    QString className() const override { return QStringLiteral("FTParagraphProxy"); }

    FTUtilities::DoubleCache heightCache;

    fw::Ref<FTParagraph> getParent() const { return paragraph_.lock(); }
    void setParagraph(const fw::Ref<FTParagraph>& p) { paragraph_ = p; }
    std::int64_t getProxyId() const { return id_; }
    void setProxyId(std::int64_t id) { id_ = id; }
    std::int64_t getLineStart() const { return firstLine_; }
    void getStartAndEndLines(std::int64_t& first, std::int64_t& last) const {
        first = firstLine_;
        last = lastLine_;
    }
    void setLines(std::int64_t first, std::int64_t last) {
        firstLine_ = first;
        lastLine_ = last;
    }
    std::int64_t pageNumber = 0;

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
};

} // namespace tv
