// The page geometry of a document: page size and margins in inches, the
// lengths and display positions the layout, the drawing and the scroll bar
// work with, a change of zoom, the clipping page and the page shadows.
//
// The setters, and the readers, hold the page to 1 … 50 inches each way and
// leave at least half an inch of text area (clampPageSetup): a size read
// from a file could otherwise ask for a picture of millions of pixels, or
// leave no text height, so that every paragraph went onto a page of its own.
#include <algorithm>
#include <cmath>

#include "framework/core/Exceptions.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/FTUtilities.h"

namespace tv {

namespace {

using FTUtilities::Int;

// What a size or margin that is no finite number counts: 0, as a text
// that is no number reads.
double finiteOrZero(double v) {
    return std::isfinite(v) ? v : 0;
}

double pageSide(double inches) {
    return std::clamp(finiteOrZero(inches), FTDocument::kMinPageInches, FTDocument::kMaxPageInches);
}

double marginValue(double inches) {
    return std::max(finiteOrZero(inches), 0.0);
}

// Rounding can leave the text area (the side less the first margin less the
// second, as the document computes it) a few units in the last place short
// of the minimum: the yielding margin gives them up, then the other.
void keepTextArea(double side, double& first, double& second, bool secondYields) {
    const double unit = side - std::nextafter(side, 0.0);
    for (double* m : {secondYields ? &second : &first, secondYields ? &first : &second})
        for (int i = 0; i < 8 && side - first - second < FTDocument::kMinTextAreaInches && *m > 0; ++i)
            *m = std::max(*m - unit, 0.0);
}

// Two opposite margins shrunk in proportion until the side keeps its text room.
void fitMargins(double& a, double& b, double side) {
    a = marginValue(a), b = marginValue(b);
    const double room = side - FTDocument::kMinTextAreaInches;
    if (a + b > room) {
        const double f = room / (a + b);
        a *= f, b *= f;
        keepTextArea(side, a, b, true);
    }
}

// One margin held so that the side keeps its text room beside the other
// (first: the margin the text area is computed from first, left or top).
double fitMargin(double inches, double other, double side, bool first) {
    double m = std::clamp(marginValue(inches), 0.0,
                          std::max(side - FTDocument::kMinTextAreaInches - marginValue(other), 0.0));
    if (first)
        keepTextArea(side, m, other, false);
    else
        keepTextArea(side, other, m, true);
    return m;
}

double pixelsPerInch(const FormattedTextInterface& c) {
    return c.IsHiDPT() ? 144 : 72;
}

} // namespace

// --- stored values ---------------------------------------------------------------------------

void FTDocument::clampPageSetup(FTUtilities::DocumentMargins& page, FTUtilities::DisplayMargins& m) {
    page.pageWidth = pageSide(page.pageWidth);
    page.pageHeight = pageSide(page.pageHeight);
    fitMargins(m.left, m.right, page.pageWidth);
    fitMargins(m.top, m.bottom, page.pageHeight);
}

void FTDocument::setTopMargin(double inches) {
    margins.top = fitMargin(inches, margins.bottom, docMargins.pageHeight, true);
}

void FTDocument::setBottomMargin(double inches) {
    margins.bottom = fitMargin(inches, margins.top, docMargins.pageHeight, false);
}

void FTDocument::setLeftMargin(double inches) {
    margins.left = fitMargin(inches, margins.right, docMargins.pageWidth, true);
}

void FTDocument::setRightMargin(double inches) {
    margins.right = fitMargin(inches, margins.left, docMargins.pageWidth, false);
}

void FTDocument::setMargins(double left, double right, double top, double bottom) {
    // All four at once: one at a time would hold each to the old others.
    margins.left = left, margins.right = right, margins.top = top, margins.bottom = bottom;
    clampPageSetup(docMargins, margins);
    markAllParagraphsDirty();
}

void FTDocument::setMargins(const FTUtilities::DisplayMargins& m) {
    setMargins(m.left, m.right, m.top, m.bottom);
}

void FTDocument::setDisplayMargins(const FTUtilities::DisplayMargins& m) {
    margins = m;
    clampPageSetup(docMargins, margins);
}

void FTDocument::setPageWidth(double inches) {
    docMargins.pageWidth = inches;
    clampPageSetup(docMargins, margins);
}

void FTDocument::setPageHeight(double inches) {
    docMargins.pageHeight = inches;
    clampPageSetup(docMargins, margins);
}

void FTDocument::setPageSize(double width, double height) {
    docMargins.pageWidth = width;
    docMargins.pageHeight = height;
    clampPageSetup(docMargins, margins);
    adjustClippingPage();
}

void FTDocument::setDocumentMargins(const FTUtilities::DocumentMargins& m) {
    setPageSize(m.pageWidth, m.pageHeight);
}

fw::Color FTDocument::getPageBorderColor(std::int64_t index) const {
    if (index < 0 || index >= std::int64_t(borderColors_.size()))
        throw fw::OutOfBoundsException(QStringLiteral("No page border colour %1").arg(index));
    return borderColors_[size_t(index)];
}

void FTDocument::computeBorderColors(fw::Color base) {
    // Components beyond 255 (a base above 216) are held to 255 by the colour.
    const fw::Color light(base.red() + 39, base.green() + 39, base.blue() + 39, 0);
    borderColors_.resize(7);
    for (int i = 0; i < 7; ++i) {
        const double f = (i + 1) * 0.125;
        borderColors_[size_t(i)] = fw::Color(int(Int(light.red() * f)), int(Int(light.green() * f)),
                                             int(Int(light.blue() * f)), 172);
    }
}

fw::Color FTDocument::getMarginGuideColor() const {
    return requireControl()->MarginGuideColor();
}

bool FTDocument::showMarginGuides() const {
    return requireControl()->ShowMarginGuides();
}

// --- derived lengths -------------------------------------------------------------------------

double FTDocument::getMonitorPixelsPerInch() const {
    const auto c = parentControl();
    return c ? pixelsPerInch(*c) : double(MonitorPixelsPerInch);
}

std::int64_t FTDocument::getDocumentWidth() const {
    return Int(getMarginWidth());
}

double FTDocument::getPageWidthLength() const {
    return docMargins.pageWidth * pixelsPerInch(*requireControl());
}

std::int64_t FTDocument::getPageHeightLength() const {
    const auto control = requireControl();
    const auto& c = *control;
    const double inches = c.isPageViewMode() ? docMargins.pageHeight : normalViewPageHeight;
    return Int(inches * pixelsPerInch(c));
}

std::int64_t FTDocument::getPageTop(std::int64_t page, double scale) const {
    return Int(double(page) * (double(getPageHeightLength()) * scale + double(pageSpace)));
}

std::int64_t FTDocument::getStartOfPageDistance(std::int64_t page) const {
    const double scale = requireControl()->getScale();
    return Int((scale * double(getPageHeightLength()) + double(pageSpace)) * double(page));
}

double FTDocument::getTotalPageLength() const {
    const auto control = requireControl();
    const auto& c = *control;
    const double scale = c.getScale();
    const double length = double(getPageHeightLength());
    if (c.isPageViewMode())
        return (scale * length + double(pageSpace)) * double(getNumberOfPages());
    return std::min(scale, 1.0) * length + (margins.top + margins.bottom) * 72 * scale;
}

// --- zoom --------------------------------------------------------------------------------------

void FTDocument::scale() {
    markAllParagraphsDirty();
    notifyChangeScale();
}

void FTDocument::notifyChangeScale() {
    for (const auto& p : paragraphs_)
        p->notifyChangeScale();
}

// --- the clipping page -------------------------------------------------------------------------

void FTDocument::adjustClippingPage() {
    const auto c = parentControl();
    if (!c)
        return;
    const double zoom = c->getScale();
    double w = 0, h = 0;
    if (c->isPageViewMode()) {
        const double s = std::max(zoom, 1.0);
        w = std::floor(getPageWidthLength() * s);
        h = std::floor(double(getPageHeightLength()) * s);
    } else {
        const double s = zoom < 1 ? zoom : 1;
        w = std::trunc(double(c->getDisplayWidth()) / s);
        h = std::trunc(double(c->getDisplayHeight()) / s);
    }
    w = std::isfinite(w) ? std::max(w, 1.0) : 1;
    h = std::isfinite(h) ? std::max(h, 1.0) : 1;
    // A huge zoom or display is held to the cap, the proportions kept.
    if (w * h > double(kMaxClippingPixels)) {
        const double f = std::sqrt(double(kMaxClippingPixels) / (w * h));
        w = std::max(std::floor(w * f), 1.0);
        h = std::max(std::floor(h * f), 1.0);
    }
    // Logical pixels; on a high-density screen the picture has the screen's
    // pixel ratio, so the painter draws at device resolution (the doubled
    // sizes of a display scale of 2 come from the painter, not the layout).
    double ratio = c->devicePixelRatio();
    if (!std::isfinite(ratio) || ratio < 1)
        ratio = 1;
    if (w * h * ratio * ratio > double(kMaxClippingPixels))
        ratio = std::max(1.0, std::sqrt(double(kMaxClippingPixels) / (w * h)));
    clippingSize_ = ClippingSize{QSize(int(std::ceil(w * ratio)), int(std::ceil(h * ratio))), ratio};
}

QImage* FTDocument::getClippingPage() {
    if (!clippingSize_)
        return nullptr;
    const auto& [size, ratio] = *clippingSize_;
    if (!clippingPage_ || clippingPage_->size() != size || clippingPage_->devicePixelRatio() != ratio) {
        clippingPage_.emplace(size, QImage::Format_ARGB32_Premultiplied);
        clippingPage_->setDevicePixelRatio(ratio);
    }
    return &*clippingPage_;
}

} // namespace tv
