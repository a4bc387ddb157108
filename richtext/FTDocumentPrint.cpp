// Printing: the document is laid out again for the printable area of the
// printer's paper at zoom 1, in pages whatever the view (outside page view
// the one long page would print as one sheet), and each page of the job's
// range is painted at the printer's resolution. Everything borrowed for
// that (page size, margins, zoom, the printer, the control's update flag,
// the paged layout) is given back by a guard, on every path: a PostPageDraw
// handler that throws leaves the document as it was before printing.
// Composing reports its paragraphs and printing its pages (WorkProgress),
// so that a listener may answer events between them or stop the print.
//
// The job's surface counts points; the pages are painted in printer dots
// (the Part's arithmetic at scale r / 72) on its painter scaled by 72 / r.
#include <cmath>
#include <cstdlib>
#include <optional>

#include "framework/core/Exceptions.h"
#include "framework/core/Graphics.h"
#include "richtext/FTDocument.h"
#include "richtext/FTPage.h"
#include "richtext/FTPrintRestore.h"
#include "richtext/FormattedTextInterface.h"
#include "util/WorkProgress.h"

namespace tv {

namespace {

// What printing borrows, given back in the order the layout needs it:
// page, margins, the paged layout, the update flag, the zoom (which marks
// every paragraph dirty for the next composition), the printer.
class PrintRestore {
public:
    PrintRestore(FTDocument& doc, FormattedTextInterface& control)
        : doc_(doc), control_(control), page_(doc.docMargins), margins_(doc.margins), zoom_(control.getScale()) {}
    ~PrintRestore() {
        step([&] { doc_.setPageSize(page_.pageWidth, page_.pageHeight); });
        step([&] { doc_.setMargins(margins_.left, margins_.right, margins_.top, margins_.bottom); });
        doc_.setPagedLayout(false);
        if (inhibited_)
            step([&] { control_.setInhibitUpdates(oldInhibit_); });
        step([&] { control_.setScale(zoom_, true); });
        doc_.setPrinterSetup(nullptr);
    }
    PrintRestore(const PrintRestore&) = delete;
    PrintRestore& operator=(const PrintRestore&) = delete;

    void inhibit() {
        oldInhibit_ = control_.setInhibitUpdates(true);
        inhibited_ = true;
    }

private:
    template <typename F>
    static void step(F&& f) noexcept {
        restoreAfterPrinting(QStringLiteral("the document"), std::forward<F>(f));
    }

    FTDocument& doc_;
    FormattedTextInterface& control_;
    const FTUtilities::DocumentMargins page_;
    const FTUtilities::DisplayMargins margins_;
    const double zoom_;
    bool oldInhibit_ = false;
    bool inhibited_ = false;
};

// The job's painter in printer dots for one page: scaled by 72 / r, and
// back to points afterwards, also when painting throws.
class DotsScope {
public:
    DotsScope(fw::Graphics& job, double resolution, int width, int height) : painter_(job.painter()) {
        painter_.save();
        painter_.scale(72 / resolution, 72 / resolution);
        dots_.emplace(&painter_, width, height);
    }
    ~DotsScope() {
        dots_.reset();
        painter_.restore();
    }
    DotsScope(const DotsScope&) = delete;
    DotsScope& operator=(const DotsScope&) = delete;
    fw::Graphics& graphics() { return *dots_; }

private:
    QPainter& painter_;
    std::optional<fw::Graphics> dots_;
};

} // namespace

void FTDocument::print(fw::Graphics& g, const fw::PrinterGeometry& p, std::int64_t, std::int64_t) {
    const auto c = parentControl();
    if (!c)
        throw fw::NilObjectException(QStringLiteral("The document has no control to print for"));
    const auto r = p.horizontalResolution;
    // Every length below is divided by the resolution.
    if (r <= 0)
        throw fw::InvalidArgumentException(
            QStringLiteral("The printer reports a resolution of %1 dots per inch, so nothing can be printed.").arg(r));
    if (p.width <= 0 || p.height <= 0 || p.pageWidth < p.width || p.pageHeight < p.height)
        throw fw::InvalidArgumentException(
            QStringLiteral("The printer's page setup is incomplete (printable area %1 × %2 of %3 × %4 dots), so "
                           "nothing can be printed.")
                .arg(p.width)
                .arg(p.height)
                .arg(p.pageWidth)
                .arg(p.pageHeight));
    const double dpi = double(r);
    PrintRestore restore(*this, *c);
    setPrinterSetup(&p);
    restore.inhibit();
    const auto m = margins;
    c->setScale(1.0, false);
    setPageSize(double(p.width) / dpi, double(p.height) / dpi);
    // The unprintable strips come off the margins, so the text keeps its
    // place on the paper.
    const double left = std::abs(double(p.pageLeft)), top = std::abs(double(p.pageTop));
    setMargins(m.left - left / dpi + printOffset.left,
               m.right - ((double(p.pageWidth) - double(p.width)) - left) / dpi + printOffset.right,
               m.top - top / dpi + printOffset.top,
               m.bottom - ((double(p.pageHeight) - double(p.height)) - top) / dpi + printOffset.bottom);
    const double s = dpi / 72;
    setPagedLayout(true);
    markAllParagraphsDirty();
    compose();
    const std::int64_t first = std::max<std::int64_t>(g.firstPage() - 1, 0);
    const std::int64_t last = std::min<std::int64_t>(g.lastPage() - 1, getNumberOfPages() - 1);
    // Once, whatever the copy count: copies are the printer's business.
    for (auto j = first; j <= last; ++j) {
        if (j != first)
            g.nextPage();
        {
            DotsScope dots(g, dpi, int(p.width), int(p.height));
            getPage(j)->drawPageViewMode(dots.graphics(), *this, p.pageLeft, p.pageTop, nullptr, true, s);
        }
        // A page is a long step: each says how far the print is.
        WorkProgress::reportShare(WorkProgress::Stage::Building, double(j - first + 1) / double(last - first + 1));
    }
}

} // namespace tv
