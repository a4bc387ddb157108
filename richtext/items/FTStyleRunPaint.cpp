// A text run's painting: background, text with sub- and superscript,
// transparency and link colour, the decorations, the misspelling line and
// the text shadow, crisp or blurred.
#include <algorithm>
#include <cmath>

#include <QPainter>

#include "framework/core/Graphics.h"
#include "framework/core/Numbers.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/FTUtilities.h"

namespace tv {

namespace {
using FTUtilities::Int;
using FTUtilities::characterSpacingPixels;
} // namespace

void FTStyleRun::Event_PaintBackground(fw::Graphics& g, std::int64_t x, std::int64_t, std::int64_t,
                                       std::int64_t i4, double r1, double r2, bool printing, double scale) {
    // The run's own background needs at least one character. The selection is asked for even on an
    // empty run, and comes second so that it lies over the background.
    if (length_ > 0)
        drawObjectBackground(g, x, i4, r1, r2, printing, scale);
    drawSelectedBackground(g, x, i4, r1, r2, printing);
}

void FTStyleRun::Event_PaintForeground(fw::Graphics& g, std::int64_t x, std::int64_t y, std::int64_t i3,
                                       std::int64_t i4, double r1, double r2, bool printing, double scale) {
    DoForeground(g, x, y, double(i3), double(i4), r1, r2, printing, scale);
}

QString FTStyleRun::paintedText() const {
    // The paint range counts from 1 and includes both ends, so a range of 3 to 5 becomes mid(2,
    // 3).
    const QStringView shown = !hasPaintRange() ? QStringView(text_)
                              // The view's mid() holds the range to the text as the string's does.
                              : QStringView(text_).mid(qsizetype(paintFrom() - 1), qsizetype(paintTo() - paintFrom() + 1));
    if (paintJoinsBefore() || paintJoinsAfter()) {
        // Joiners ask the shaper for the forms the letters take beside
        // their neighbours in the runs around.
        QString joined;
        if (paintJoinsBefore())
            joined += QChar(0x200D);
        joined += shown;
        if (paintJoinsAfter())
            joined += QChar(0x200D);
        return joined;
    }
    if (!hasPaintRange())
        return text_;
    // This string borrows the characters of text_ without copying them. It is valid only while
    // text_ lives unchanged, so a caller uses it at once and does not keep it.
    return QString::fromRawData(shown.data(), shown.size());
}

void FTStyleRun::drawMispelledIndicator(fw::Graphics& g, std::int64_t x, std::int64_t y, bool printing, double) {
    if (!misspelled || printing || length_ < 1)
        return;
    const auto c = control();
    g.setPenSize(c->IsHiDPT() ? 8 : 2);
    g.setDrawingColor(fw::rgb(255, 127, 127).toQColor());
    // The line is as wide as the piece being painted, not the whole run. It can use the control's
    // display scale because printing has already returned above.
    const double L = std::round(paintedWidth(c->getDisplayScale()));
    g.drawLine(double(x), double(y + 1), double(x) + L, double(y + 1));
}

// Returns a picture of the same size, so whatever spreads past the edges is cut off; drawShadow
// leaves a margin for it. A whole radius of 3 gives three rounds of four diagonal overlays, at
// distances 3, 2 and 1.
QImage FTStyleRun::Blur(const QImage& picture, double radius) {
    if (radius == 0 || picture.isNull())
        return picture;
    QImage R(picture.size(), QImage::Format_ARGB32_Premultiplied);
    R.fill(Qt::transparent);
    {
        // The inner block ends this painter before the loop opens another one on R, as Qt allows
        // one active painter on an image.
        QPainter p(&R);
        p.drawImage(0, 0, picture);
    }
    // Each overlay lays a copy over the picture at 128 of 255, as a mask of
    // grey 7F would.
    for (std::int64_t n = Int(std::fabs(radius)); n >= 1; --n) {
        const int d = int(n);
        const int offsets[4][2] = {{-d, -d}, {-d, d}, {d, d}, {d, -d}};
        for (const auto& o : offsets) {
            // A fresh copy for each overlay means that it spreads the result of the earlier ones
            // too, and that R is never drawn onto itself.
            const QImage K = R.copy();
            QPainter p(&R);
            p.setOpacity(128.0 / 255.0);
            p.drawImage(o[0], o[1], K);
        }
    }
    return R;
}

// The order here is the stacking order: mark and misspelling line, shadow, text, then the
// decorations. The font must be set on g before drawShadow, which reads the text ascent from it.
void FTStyleRun::DoForeground(fw::Graphics& g, std::int64_t x, std::int64_t y, double, double, double, double,
                              bool printing, double scale) {
    const double s = printing ? scale : control()->getDisplayScale();
    // y is the baseline. With an original ascent of 20 a superscript at 100 moves up to 94, and
    // with an original descent of 10 a subscript moves down to 107. Both are measured at the size
    // before the reduction.
    if (scriptLevel() > 0)
        y = Int(double(y) - 0.3 * getOriginalAscent(s));
    else if (scriptLevel() < 0)
        y = Int(double(y) + 0.7 * getOriginalDescent(s));
    const FTObjectExtras& rare = extras();
    const bool linked = !rare.hyperLink.isEmpty();
    // Measuring the width costs time, so it is done only when something below needs it.
    const double W = (underline || marked || strikeThrough || linked || rare.hasShadow) ? paintedWidth(s) : 0;
    const std::int64_t Wi = Int(W);
    drawMark(g, Wi, x, y, printing, s);
    drawMispelledIndicator(g, x, y, printing, s);
    g.setAntiAlias(true);
    g.setTextFont(font());
    g.setBold(bold);
    g.setItalic(italic);
    g.setCharacterSpacing(characterSpacingPixels(characterSpacing(), s));
    const fw::Color T = getTextColor();
    fw::Color color;
    // Opacity is a percentage, 40 giving an alpha of about 102. Zero does not mean invisible: it
    // means no opacity is set, and the colour is used as it comes.
    if (rare.colorOpacity > 0) {
        const fw::Color base = linked ? rare.hyperLinkColor : T;
        color = fw::rgb(base.red(), base.green(), base.blue(), int(Int(2.55 * rare.colorOpacity)));
    } else {
        color = linked ? getHyperLinkColor(Normal) : T;
    }
    g.setDrawingColor(color.toQColor());
    g.setTextSize(float(std::round(double(fontSize()) * s)));
    // A blurred shadow picture has a filled ground that would cover the selection, so it is left
    // out while the run is selected. A crisp one has a transparent ground and stays.
    if (rare.hasShadow && W > 0 && (rare.shadowBlur == 0 || !isSelected()))
        drawShadow(g, x, y, W, s);
    {
        const fw::Graphics::ShapedTextsLent shaped(g, paintCaches().shapes);
        g.setTextDirection(paintDirection());
        g.drawText(paintedText(), double(x), double(y));
        g.setTextDirection(Qt::LayoutDirectionAuto);
    }
    drawUnderline(g.textSize(), g, Wi, x, y, printing, s);
    drawStrikethrough(g.textSize(), g, Wi, x, y, printing, s);
    drawHyperLink(g.textSize(), g, Wi, x, y, printing, s);
}

FTStyleRun::PaintCaches& FTStyleRun::paintCaches() {
    if (PaintCaches* c = keptPaintCaches())
        return *c;
    // The state is made at the first paint that needs it. The cast holds because the object
    // returned is the one just handed over.
    return static_cast<PaintCaches&>(keepPaintState(std::make_unique<PaintCaches>()));
}

int FTStyleRun::shadowPicturesMade() const {
    const PaintCaches* c = keptPaintCaches();
    return c ? c->shadowPicturesMade : 0;
}

void FTStyleRun::drawShadow(fw::Graphics& g, std::int64_t x, std::int64_t y, double W, double s) {
    // Blur and size come from the file: held to bounds, so a damaged value
    // cannot ask for a picture of any size or thousands of overlays.
    const FTObjectExtras& rare = extras();
    const double B = std::clamp(std::isfinite(rare.shadowBlur) ? rare.shadowBlur : 0.0, 0.0, kMaxShadowBlur);
    const double size =
        std::clamp(std::isfinite(rare.shadowSize) ? rare.shadowSize : 0.0, kMinShadowSize, kMaxShadowSize);
    const double P = double(Int(std::round(double(fontSize()) * s)));
    const double k = 1 + 0.01 * size;
    // Half the difference between the text's width and the shadow's, negative for a larger shadow:
    // width 100 and k 1.1 give -5. Adding it to the left edge centres the shadow on the text.
    const double C = 0.5 * W * (1 - k);
    const double M = 0.2 * P + B;
    double dy = 0;
    const double dx = getShadowXY(dy);
    const double H = getHeight(s);
    // W - 2C is the scaled text width, so 100 at k 1.1 with a margin of 7 makes about 124. The
    // limit is applied in 64 bits, before the narrowing to int.
    const int w = int(std::min<std::int64_t>(Int(W + 2 * (M - C)), 1 << 15));
    const int h = int(std::min<std::int64_t>(Int(H + 2 * B), 1 << 15));
    const double A = g.textAscent();
    if (w <= 0 || h <= 0 || !std::isfinite(dx) || !std::isfinite(dy))
        return;
    fw::Color fill = fw::Color::fromValue(0xFFFFFFFF);
    // Blur works on a solid ground, taken from the run, else the paragraph, else the page, else
    // white.
    if (B > 0) {
        const auto p = paragraph();
        const auto d = control()->getDoc();
        if (useBackgroundColor())
            fill = getBackgroundColor();
        else if (p && !p->getBackgroundColor().isTransparent())
            fill = p->getBackgroundColor();
        else if (d)
            fill = d->getPageBackgroundColor();
    }
    const fw::Color sc = getShadowColor();
    const fw::Color shadow =
        fw::rgb(sc.red(), sc.green(), sc.blue(), int(Int(std::round(2.55 * rare.shadowTransparency))));
    // A shadow picture is kept for each piece of the run a line paints,
    // until the run's text, formatting or scale change, all of which the key
    // holds: painting it again costs one draw.
    const QString shown = paintedText();
    // The position and the shadow's offset are not in the key, since they only decide where the
    // picture is drawn. Joining copies the characters, so the key outlives the borrowed text.
    const QString key = QStringList{shown, QString::number(int(paintDirection())), font(), fw::str(P * k), fw::str(B), fw::str(double(characterSpacing())),
                                    QString::number(bold), QString::number(italic), QString::number(shadow.value()),
                                    QString::number(fill.value()), QString::number(w), QString::number(h),
                                    fw::str(A)}
                            .join(QChar(0x1F));
    PaintCaches& caches = paintCaches();
    auto& shadows = caches.shadows;
    auto kept = std::find_if(shadows.begin(), shadows.end(), [&](const ShadowPicture& s) { return s.key == key; });
    if (kept == shadows.end()) {
        QImage S(w, h, QImage::Format_ARGB32_Premultiplied);
        S.fill(B > 0 ? fill.toQColor() : QColor(Qt::transparent));
        {
            fw::Graphics sg(&S);
            sg.setTextFont(font());
            sg.setTextSize(float(P * k));
            sg.setBold(bold);
            sg.setItalic(italic);
            sg.setCharacterSpacing(characterSpacingPixels(characterSpacing(), s * k));
            sg.setDrawingColor(shadow.toQColor());
            sg.setTextDirection(paintDirection());
            sg.drawText(shown, M, A + B);
        }
        if (B > 0)
            S = Blur(S, B / 1.7);
        // A full store is emptied as a whole before the new picture goes in, which keeps it within
        // its limit.
        if (shadows.size() >= kMaxShadowPictures)
            shadows.clear();
        shadows.push_back({key, S});
        // Taken after push_back, because clearing or growing the store may invalidate earlier
        // iterators.
        kept = shadows.end() - 1;
        ++caches.shadowPicturesMade;
    }
    // Undoes the margins inside the picture, where the text starts at M and its baseline is at A +
    // B. A positive dy moves the shadow up.
    g.drawPicture(kept->picture, double(x) + dx - M + C, double(y) - A - dy - B);
}

} // namespace tv
