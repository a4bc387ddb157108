// Least form of the page geometry that drawing and printing read: the page
// height in pixels, the page at a display position, the shadow colours
// from the default background, the clipping page sized for the view, the
// margin setters and a page's slice positions summed from its first slice.
// The page geometry and the pages' block-height table replace it.
#include <cmath>

#include "framework/core/Exceptions.h"
#include "framework/core/Picture.h"
#include "richtext/FTDocument.h"
#include "richtext/FTPage.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/FormattedTextInterface.h"

namespace tv {

std::int64_t FTDocument::getPageHeightLength() const {
    const auto c = parentControl();
    const double inches = !c || c->isPageViewMode() ? docMargins.pageHeight : normalViewPageHeight;
    return std::int64_t(std::trunc(inches * double(MonitorPixelsPerInch)));
}

std::int64_t FTDocument::findVisiblePage(std::int64_t y) const {
    const auto c = parentControl();
    if (!c || !c->isPageViewMode())
        return 0;
    const auto unit = std::int64_t(std::trunc(c->getScale() * double(getPageHeightLength()) + double(pageSpace)));
    return unit != 0 ? y / unit : y;
}

fw::Color FTDocument::getPageBorderColor(std::int64_t index) const {
    if (index < 0 || index > 6)
        throw fw::OutOfBoundsException(QStringLiteral("No page border colour %1").arg(index));
    // From the control's default background A0ADCD, lightened by 39.
    const int r = 0xA0 + 39, g = 0xAD + 39, b = 0xCD + 39;
    const double f = double(index + 1) * 0.125;
    return fw::rgb(int(r * f), int(g * f), int(b * f), 172);
}

fw::Picture* FTDocument::getClippingPage() {
    const auto c = parentControl();
    if (!c)
        return nullptr;
    std::int64_t w = 0, h = 0;
    if (c->isPageViewMode()) {
        const double s = std::max(1.0, c->getScale());
        w = std::int64_t(std::floor(getPageWidthLength() * s));
        h = std::int64_t(std::floor(double(getPageHeightLength()) * s));
    } else {
        const double s = c->getScale() < 1 ? c->getScale() : 1;
        w = std::int64_t(double(c->getDisplayWidth()) / s);
        h = std::int64_t(double(c->getDisplayHeight()) / s);
    }
    w = std::clamp<std::int64_t>(w, 1, 20000);
    h = std::clamp<std::int64_t>(h, 1, 20000);
    if (!clippingPage_ || clippingPage_->width() != w || clippingPage_->height() != h)
        clippingPage_ = std::make_unique<fw::Picture>(int(w), int(h), 32);
    return clippingPage_.get();
}

bool FTDocument::showMarginGuides() const {
    const auto c = parentControl();
    return c && c->ShowMarginGuides();
}

void FTDocument::setPageSize(double width, double height) {
    setDocumentMargins({width, height});
}

void FTDocument::setMargins(double left, double right, double top, double bottom) {
    FTUtilities::DisplayMargins m;
    m.left = left;
    m.right = right;
    m.top = top;
    m.bottom = bottom;
    setMargins(m);
}

std::int64_t FTPage::findParagraphIndex(std::int64_t y) const {
    const auto c = parentControl();
    const double s = c ? c->getDisplayScale() : 1;
    double top = 0;
    for (std::size_t i = 0; i < proxies.size(); ++i) {
        top += proxies[i]->getHeight(i > 0, s);
        if (double(y) < top)
            return std::int64_t(i);
    }
    return proxies.empty() ? 0 : std::int64_t(proxies.size()) - 1;
}

std::int64_t FTPage::findParagraphPosition(std::int64_t index) const {
    const auto c = parentControl();
    const double s = c ? c->getDisplayScale() : 1;
    double top = 0;
    for (std::int64_t i = 0; i < index && i < std::int64_t(proxies.size()); ++i)
        top += proxies[std::size_t(i)]->getHeight(i > 0, s);
    return std::int64_t(top);
}

} // namespace tv
