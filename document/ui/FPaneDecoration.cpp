// The page decoration: the window's title above the top margin, the save
// time and the page number below the bottom margin, drawn after each page
// in page view, on screen and on paper alike. The document window's style
// panel switches each line on; a pane in any other window has no switches
// and draws none.
#include <cmath>

#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "framework/core/Date.h"
#include "framework/core/Fonts.h"
#include "framework/core/Graphics.h"
#include "richtext/FTDocument.h"
#include "richtext/FTPage.h"

namespace tv {

void FPane::callPostPageDraw(fw::Graphics& g, FTPage& page, bool printing, double scale) {
    FormattedText::callPostPageDraw(g, page, printing, scale);
    Event_PostPageDraw(g, page, printing, scale);
}

FPane::PageDecoration FPane::pageDecoration(std::int64_t pageIndex, bool title, bool time, bool page) const {
    const auto* w = ItsWindow();
    const auto d = getDoc();
    return decorationTexts(w ? w->title() : QString(), itsFile, pageIndex, d ? d->getNumberOfPages() : 0, title,
                           time, page);
}

FPane::PageDecoration FPane::decorationTexts(const QString& windowTitle, const fw::FolderItem& file,
                                             std::int64_t pageIndex, std::int64_t pages, bool title, bool time,
                                             bool page) {
    PageDecoration out;
    if (title)
        out.title = windowTitle;
    if (time)
        out.saved = !file.isNull() && file.exists() ? QStringLiteral("Saved ") + file.modificationDate().sqlDateTime()
                                                    : QStringLiteral("Not saved");
    if (page)
        out.page = QStringLiteral("Page %1 of %2").arg(pageIndex + 1).arg(pages);
    return out;
}

void FPane::drawDecoration(fw::Graphics& g, const PageDecoration& texts, double top, double left, double bottom,
                           double right) {
    if (!texts.title.isEmpty()) {
        const auto x = std::trunc(right + left - g.textWidth(texts.title));
        g.drawText(texts.title, std::trunc(x / 2), top - g.textAscent() - 4);
    }
    const double below = bottom + g.textHeight() + 4;
    if (!texts.saved.isEmpty())
        g.drawText(texts.saved, left, below);
    if (!texts.page.isEmpty())
        g.drawText(texts.page, right - g.textWidth(texts.page), below);
}

bool FPane::decorationSwitches(bool& title, bool& time, bool& page) const {
    title = time = page = false;
    const auto* w = ItsWindow();
    if (!w)
        return false;
    w->decorationSwitches(title, time, page);
    return true;
}

void FPane::Event_PostPageDraw(fw::Graphics& g, FTPage& page, bool printing, double scale) {
    const auto d = getDoc();
    bool title = false, time = false, number = false;
    if (!d || !isPageViewMode() || !decorationSwitches(title, time, number))
        return;
    const PageDecoration texts = pageDecoration(page.getAbsolutePage(), title, time, number);
    g.setDrawingColor(DefaultTextColor.toQColor());
    g.setTextFont(fw::fontFamily(QStringLiteral("Arial")));
    // Twelve points on paper: the printer's graphics counts its own pixels,
    // as many to the point as the printing scale says (the body's runs are
    // drawn at their size times that scale too).
    g.setTextSize(printing ? 12 * scale : IsHiDPT ? 24 : 12);
    g.setBold(false);
    g.setItalic(false);
    g.setUnderline(false);
    g.setCharacterSpacing(0);
    // Pixels per inch of the page as it is drawn: the display's scale on
    // screen, the printing scale on paper (which the zoom does not change).
    const double s = 72 * (printing ? scale : getDisplayScale());
    const double top = d->getTopMargin() * s;
    const double left = d->getLeftMargin() * s;
    const double bottom = (d->getPageHeight() - d->getBottomMargin()) * s;
    const double right = (d->getPageWidth() - d->getRightMargin()) * s;
    drawDecoration(g, texts, top, left, bottom, right);
}

} // namespace tv