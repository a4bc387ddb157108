#include "richtext/FTParagraphProxy.h"

#include "richtext/FTLine.h"
#include "richtext/FTParagraph.h"

namespace tv {

double FTParagraphProxy::findLineHeightToOffset(std::int64_t offset, bool aboveOnly, double scale) const {
    const auto paragraph = getParent();
    if (!paragraph)
        return 0;
    double height = 0;
    double lastHeight = 0;
    std::int64_t count = 0;
    for (auto i = firstLine_; i <= lastLine_; ++i) {
        const auto line = paragraph->getLine(i);
        if (!line)
            break;
        const double h = line->height * scale;
        const auto length = line->getLength();
        if (offset >= count && offset <= count + length)
            return aboveOnly ? height : height + h;
        count += length;
        height += h;
        lastHeight = h;
    }
    return aboveOnly ? height - lastHeight : height;
}

} // namespace tv
