// Where the selection and the pictures stand: the drags of selected content
// and of a picture take their outline from findSelectionRectangle, the
// mouse and the resize mode find a picture's page and corner with
// findPictureCoordinates. Lines and items remember where they were last
// drawn (page coordinates, y at the bottom), so both answer from the last
// drawing; every double becomes a whole number by truncation toward zero.
#include <algorithm>
#include <cstdint>

#include "framework/core/Exceptions.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTLine.h"
#include "richtext/FTPage.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/FTUtilities.h"
#include "richtext/items/FTPicture.h"
#include "richtext/ui/FormattedText.h"

namespace tv {

namespace {

using FTUtilities::Int;

// The drawn extent of the selected parts of the selection's lines, in page
// coordinates, and the pages it spans.
struct SelectedLines {
    bool any = false;
    std::int64_t top = 0, bottom = 0;
    std::int64_t left = INT32_MAX, right = -INT32_MAX;
    std::int64_t firstPage = INT32_MAX, lastPage = 0;
};

SelectedLines collectSelectedLines(const FTDocument& doc) {
    SelectedLines s;
    for (const auto& paragraph : doc.getSelectedParagraphs()) {
        for (std::int64_t k = 0; k < paragraph->getProxyItemCount(); ++k) {
            // Read as it stands: a selection makes no slice.
            const auto proxy = paragraph->getProxySpan(k);
            const auto page = proxy.page;
            for (auto j = proxy.first; j <= proxy.last; ++j) {
                const auto line = paragraph->getLine(j);
                std::int64_t x = 0, y = 0, width = 0, height = 0;
                if (!line || !line->getSelectionDimensions(x, y, width, height))
                    continue;
                if (!s.any)
                    s.top = y;
                s.any = true;
                s.bottom = y + height;
                s.left = std::min(s.left, x);
                s.right = std::max(s.right, x + width);
                s.firstPage = std::min(s.firstPage, page);
                s.lastPage = std::max(s.lastPage, page);
            }
        }
    }
    return s;
}

} // namespace

void FormattedText::findSelectionRectangle(std::int64_t& outLeft, std::int64_t& outTop, std::int64_t& outWidth,
                                           std::int64_t& outHeight) {
    if (!doc)
        throw fw::NilObjectException(QStringLiteral("The control has no document"));
    const std::int64_t L = left(), T = top();
    const auto bounds = [&] { outLeft = L, outTop = T, outWidth = width(), outHeight = height(); };
    if (!doc->isSelected())
        return bounds();
    const double zoom = scale;

    if (doc->isInResizeMode()) {
        const auto picture = doc->getResizePicture();
        if (!picture)
            throw fw::NilObjectException(QStringLiteral("The picture being resized is gone"));
        std::int64_t page = 0, x = 0, y = 0;
        picture->getLastDrawnCoordinates(page, x, y);
        if (isPageViewMode()) {
            const auto proxy = doc->getInsertionPoint()->getCurrentProxyParagraph();
            if (!proxy)
                throw fw::NilObjectException(QStringLiteral("The caret lies on no page"));
            convertPageToDisplayCoordinates(proxy->getAbsolutePage(), x, y, x, y);
        }
        if (zoom < 1) {
            x = Int(double(x) * zoom);
            y = Int(double(y) * zoom);
        }
        x += L;
        y += T;
        std::int64_t w = Int(picture->getWidth(zoom, 0));
        std::int64_t h = Int(picture->getHeight(zoom));
        // The stored point is the picture's bottom.
        y -= h;
        x += xDisplayAlignmentOffset;
        constrainToDisplay(x, y, w, h);
        outLeft = x, outTop = y, outWidth = w, outHeight = h;
        return;
    }

    const SelectedLines s = collectSelectedLines(*doc);
    // A selection none of whose lines has been drawn has no place yet.
    if (!s.any)
        return bounds();
    std::int64_t unused = 0, top = 0, bottom = 0;
    convertPageToDisplayCoordinates(s.firstPage, 0, s.top, unused, top);
    convertPageToDisplayCoordinates(s.lastPage, 0, s.bottom, unused, bottom);
    std::int64_t x = s.left, y = top, w = 0, h = 0;
    if (isPageViewMode()) {
        if (zoom < 1) {
            const double offset = double(doc->getPageSpace() * s.firstPage);
            x = Int(double(x) * zoom);
            y = Int((double(y) - offset) * zoom + offset);
        }
        x = L + x + hScrollValue;
        y = T + y;
        w = s.right - s.left;
        h = Int(double(bottom - top) * getDisplayScale());
        if (zoom < 1) {
            const double span = double(doc->getPageSpace() * (s.lastPage - s.firstPage));
            w = Int(double(w) * zoom);
            h = Int((double(h) - span) * zoom + span);
        }
    } else {
        if (zoom < 1) {
            x = Int(double(x) * zoom);
            y = Int(double(y) * zoom);
        }
        x = L + x;
        y = T - vScrollValue + y;
        w = s.right - s.left;
        h = bottom - top;
        if (zoom < 1) {
            w = Int(double(w) * zoom);
            h = Int(double(h) * zoom);
        }
    }
    x += xDisplayAlignmentOffset;
    if (IsHiDPT) {
        x = (L + x) / 2;
        y = (T + y) / 2;
        w /= 2;
        h /= 2;
    }
    outLeft = x, outTop = y, outWidth = w, outHeight = h;
}

bool FormattedText::findPictureCoordinates(const FTPicture& picture, std::int64_t& page, std::int64_t& x,
                                           std::int64_t& y) const {
    if (!doc)
        throw fw::NilObjectException(QStringLiteral("The control has no document"));
    const auto holder = doc->findPageContainingPicture(&picture);
    if (!holder) {
        page = -1, x = 0, y = 0;
        return false;
    }
    page = holder->getAbsolutePage();
    holder->findPictureCoordinates(picture, x, y);
    // The height is measured (and cached) on the picture itself.
    auto& measured = const_cast<FTPicture&>(picture);
    y -= Int(measured.getHeight(displayScale) * getDisplayScale());
    return true;
}

} // namespace tv
