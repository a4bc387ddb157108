// A text run's widths: the width cache and the search for the last
// character that fits on a line.
#include <algorithm>
#include <cmath>

#include "framework/core/TextUnit.h"
#include "richtext/FTUtilities.h"
#include "richtext/items/FTStyleRun.h"

namespace tv {

namespace {
// The scale the layout measures at: the one whose single width the run
// keeps in itself.
constexpr double kLayoutScale = 1.0;
} // namespace

FTStyleRun::~FTStyleRun() {
    dropWidthBlock();
}

void FTStyleRun::dropWidthBlock() {
    if (!widthsHeld_)
        return;
    delete[] widths_.block;
    widths_.one = {0, 0};
    widthsHeld_ = false;
}

double FTStyleRun::lookupWidth(std::int64_t start, std::int64_t end, double scale) {
    // Widths measured at one scale are not answers at another: the layout
    // measures at 1 and the painting at the display scale. A block made for
    // one width at another scale goes when the layout's comes back.
    const double keptScale = widthsHeld_ ? widths_.block[0].width : kLayoutScale;
    if (scale != keptScale) {
        widthCount_ = 0;
        if (widthsHeld_ && widths_.block[0].key == 1 && scale == kLayoutScale)
            dropWidthBlock();
        else if (widthsHeld_)
            widths_.block[0].width = scale;
    }
    const quint64 key = (quint64(start) << 32) + quint64(end);
    const KeptWidth* kept = widthsHeld_ ? widths_.block + 1 : &widths_.one;
    for (int i = 0; i < widthCount_; ++i)
        if (kept[i].key == key)
            return kept[i].width;
    double w = 0.0;
    if (end >= start && end >= 1 && start <= text_.size()) {
        // The run's own characters, not a copy: the measurer keeps no text
        // it is handed (a width it keeps, it keeps with a copy of its own).
        const qsizetype from = qsizetype(std::max<std::int64_t>(start, 1) - 1);
        const qsizetype length = std::min(qsizetype(end) - from, text_.size() - from);
        w = FTUtilities::getStringWidth(*this, QString::fromRawData(text_.constData() + from, length), scale);
    }
    keepWidth(key, w, scale);
    return w;
}

void FTStyleRun::keepWidth(quint64 key, double width, double scale) {
    // Called at the scale the widths kept were measured at (lookupWidth
    // dropped them otherwise): held in the run only at the layout's.
    if (!widthsHeld_) {
        if (widthCount_ == 0 && scale == kLayoutScale) {
            widths_.one = {key, width};
            widthCount_ = 1;
            return;
        }
        const int capacity = widthCount_ == 0 ? 1 : kWidthCacheSize;
        auto* block = new KeptWidth[std::size_t(capacity) + 1];
        block[0] = {quint64(capacity), scale};
        if (widthCount_ == 1)
            block[1] = widths_.one;
        widths_.block = block;
        widthsHeld_ = true;
    } else if (widthCount_ == widths_.block[0].key && widthCount_ < kWidthCacheSize) {
        auto* block = new KeptWidth[std::size_t(kWidthCacheSize) + 1];
        std::copy_n(widths_.block, widthCount_ + 1, block);
        block[0].key = kWidthCacheSize;
        delete[] widths_.block;
        widths_.block = block;
    }
    if (widthCount_ < widths_.block[0].key) {
        widths_.block[widthCount_ + 1] = {key, width};
        ++widthCount_;
    }
}

double FTStyleRun::Event_Width(double scale, double) {
    return lookupWidth(1, length_, scale);
}

double FTStyleRun::Event_PartialWidth(std::int64_t start, std::int64_t end, double scale, double) {
    return lookupWidth(start, end, scale);
}

std::int64_t FTStyleRun::seekEndPosition(std::int64_t first, std::int64_t width) {
    if (width <= 0)
        return first;
    const std::int64_t L = length_;
    // Only the first guess is estimated; the steps below find the exact
    // place. The measurer's character advances give it without shaping
    // anything; without them a long rest is estimated from the whole run's
    // width (measured once for the run) instead of shaping it again for
    // every line it gives.
    std::int64_t i = 0;
    std::int64_t g = 0;
    const auto fit = first >= 1 && first <= std::int64_t(text_.size())
                         ? FTUtilities::estimateStringFit(*this, QStringView(text_).mid(qsizetype(first - 1)),
                                                          double(width), 1.0)
                         : std::nullopt;
    if (fit) {
        g = first + std::int64_t(*fit) - 1;
    } else {
        const std::int64_t rest = L - first + 1;
        const double total = first > 1 && rest > 64 ? getWidth(1, L, 1.0, 0) * double(rest) / double(L)
                                                    : getWidth(first, L, 1.0, 0);
        if (total <= 0) {
            // Nothing of width is left: everything fits.
            g = -1;
            i = L;
        } else {
            g = std::llround(double(width) / total * double(L - first)) + first;
        }
    }
    if (g >= 0) {
        const double M = getWidth(first, g, 1.0, 0);
        if (M == double(width)) {
            i = g;
        } else if (double(width) > M) {
            for (i = g + 1; i <= L; ++i) {
                if (getWidth(first, i, 1.0, 0) >= double(width)) {
                    --i;
                    break;
                }
            }
        } else {
            for (i = g - 1; i >= first; --i)
                if (getWidth(first, i, 1.0, 0) <= double(width))
                    break;
        }
    }
    while (i + 1 <= text_.size() && i + 1 >= 1 && text_.at(qsizetype(i)) == QLatin1Char(' '))
        ++i;
    i = std::max(i, first);
    // The line ends where a character ends: a word wider than the line is
    // cut between characters, never inside one (an emoji, a letter and its
    // mark), and a line holds at least one.
    if (i < std::int64_t(text_.size()) && !fw::isCharacterBoundary(text_, qsizetype(i))) {
        const auto before = std::int64_t(fw::previousCharacterBoundary(text_, qsizetype(i)));
        i = before >= first ? before : std::int64_t(fw::nextCharacterBoundary(text_, qsizetype(first - 1)));
    }
    return i;
}

} // namespace tv
