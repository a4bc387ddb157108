#include "framework/core/Graphics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QTextLayout>

#include "framework/core/Exceptions.h"
#include "framework/core/PdfDocument.h"
#include "framework/core/PrintedText.h"
#include "framework/core/ShapedTexts.h"
#include "framework/core/Text.h"
#include "framework/core/VectorPicture.h"

namespace fw {

Graphics::Graphics(QPaintDevice* device) {
    if (!device)
        throw NilObjectException(QStringLiteral("Graphics needs a device to paint on."));
    image_ = dynamic_cast<QImage*>(device);
    ownPainter_ = std::make_unique<QPainter>(device);
    painter_ = ownPainter_.get();
    width_ = device->width();
    height_ = device->height();
    applyHints();
}

Graphics::Graphics(QPainter* painter, int width, int height)
    : painter_(painter), borrowed_(true), width_(width), height_(height) {
    if (!painter)
        throw NilObjectException(QStringLiteral("Graphics needs a painter."));
    painter_->save();
    applyHints();
}

Graphics::Graphics(PdfDocument& document)
    : pdf_(&document), painter_(&document.painter()), borrowed_(true),
      width_(int(std::lround(document.width()))), height_(int(std::lround(document.height()))) {
    painter_->save();
    applyHints();
}

Graphics::~Graphics() { detach(); }

void Graphics::attach(std::unique_ptr<QPainter> painter, int width, int height, bool paper) {
    ownPainter_ = std::move(painter);
    painter_ = ownPainter_.get();
    width_ = width;
    height_ = height;
    paper_ = paper;
    applyHints();
}

void Graphics::detach() {
    if (borrowed_ && painter_)
        painter_->restore();
    else if (ownPainter_ && ownPainter_->isActive())
        ownPainter_->end();
    borrowed_ = false;
    painter_ = nullptr;
}

void Graphics::setAntiAlias(bool on) {
    antiAlias_ = on;
    applyHints();
}

void Graphics::applyHints() {
    painter_->setRenderHint(QPainter::Antialiasing, antiAlias_);
    painter_->setRenderHint(QPainter::TextAntialiasing, antiAlias_);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, antiAlias_);
}

TextFont Graphics::textSettings() const {
    return TextFont{fontName_, textSize_, bold_, italic_, underline_, spacing_};
}

QFont Graphics::font() const {
    // Painting sets the font of every run it draws, most often one of the
    // last few: a kept Qt font is the same value as a new one (same family,
    // size and flags), and the painter finds its font engine again at once.
    struct Kept {
        TextFont settings;
        QFont font;
    };
    thread_local std::array<std::optional<Kept>, 16> kept;
    thread_local std::size_t next = 0;
    const TextFont settings = textSettings();
    for (const auto& k : kept)
        if (k && k->settings.size == settings.size && k->settings.bold == settings.bold &&
            k->settings.italic == settings.italic && k->settings.underline == settings.underline &&
            k->settings.spacing == settings.spacing && k->settings.name == settings.name)
            return k->font;
    auto& slot = kept[next];
    next = (next + 1) % kept.size();
    slot = Kept{settings, settings.toQFont()};
    return slot->font;
}

namespace {

// Qt widens a font's absolute letter spacing by the ratio of the device's
// resolution to the screen's, while a font sized in pixels keeps its size
// (a printer at 1200 dots to the inch, the painter scaled to points, spaced
// characters twelve times as far apart as the screen and the layout do). The
// factor it applies on a device, measured once per resolution: the spacing
// given is divided by it, so that text is spaced on every device as layout
// measured it (FormattedTextPrint.CharacterSpacingPrintsAsTheScreenShowsIt).
double letterSpacingGain(const QPaintDevice& device) {
    thread_local int keptDpi = 0;
    thread_local double kept = 1;
    const int dpi = device.logicalDpiY();
    if (dpi == keptDpi)
        return kept;
    QFont plain;
    plain.setPixelSize(12);
    QFont spaced = plain;
    constexpr double kProbe = 100;
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, kProbe);
    const QString probe = QStringLiteral("x");
    const double gain = (QFontMetricsF(spaced, &device).horizontalAdvance(probe) -
                         QFontMetricsF(plain, &device).horizontalAdvance(probe)) /
                        kProbe;
    keptDpi = dpi;
    kept = std::isfinite(gain) && gain > 0 ? gain : 1;
    return kept;
}

} // namespace

QFont Graphics::deviceFont() const {
    QFont f = font();
    const QPaintDevice* device = painter_ ? painter_->device() : nullptr;
    if (spacing_ == 0 || !device)
        return f;
    const double gain = letterSpacingGain(*device);
    if (gain != 1)
        f.setLetterSpacing(QFont::AbsoluteSpacing, spacing_ / gain);
    return f;
}

QColor Graphics::paintColor() const {
    // Opaque drawing keeps the colour as it is: scaling its alpha by one
    // gives back the same value.
    if (transparency_ == 0)
        return color_;
    QColor c = color_;
    c.setAlphaF(float(c.alphaF() * (100.0 - transparency_) / 100.0));
    return c;
}

const QPen& Graphics::pen() const {
    // A net draws thousands of lines in a few colours: a new pen for each
    // would be a new allocation, and the painter compares it in full with
    // the one it has. The last pen made is handed out again while its
    // colour and width are the same (the painter then sees the same pen),
    // by reference: a copy would count its users up and down again with
    // locked instructions, each waiting for the pixels just drawn to be
    // written out.
    struct Kept {
        QColor colour;
        qreal width = -1;
        QPen pen;
    };
    thread_local Kept kept;
    const QColor c = paintColor();
    const qreal width = fractionalPen_ > 0 ? qreal(fractionalPen_) : qreal(std::max(1, std::max(penWidth_, penHeight_)));
    if (kept.width != width || kept.colour != c) {
        QPen p(c);
        p.setWidthF(width);
        p.setCapStyle(Qt::SquareCap);
        p.setJoinStyle(Qt::MiterJoin);
        kept = Kept{c, width, p};
    }
    return kept.pen;
}

const QPen& Graphics::textPen() const {
    // Each text a document draws set a pen of its colour, two allocations
    // for the pen and its brush, to find the painter holding that pen.
    struct Kept {
        QColor colour;
        QPen pen;
        bool made = false;
    };
    thread_local Kept kept;
    const QColor c = paintColor();
    if (!kept.made || kept.colour != c) {
        kept.colour = c;
        kept.pen = QPen(c.isValid() ? c : QColor(Qt::black));
        kept.made = true;
    }
    return kept.pen;
}

void Graphics::setPenWidthF(double w) {
    const double width = std::isfinite(w) ? std::clamp(w, 0.0, 1e4) : 0;
    penWidth_ = penHeight_ = int(std::ceil(width));
    fractionalPen_ = width;
}

void Graphics::drawLine(double x1, double y1, double x2, double y2) {
    if (penWidth_ == 0 && penHeight_ == 0)
        return;
    painter_->setPen(pen());
    // Pixel centres, so a one-point line covers exactly the pixels it names.
    painter_->drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
}

bool Graphics::linesDrawnApart() const {
    // The raster engine strokes lines of a one-pixel pen without a scaling
    // transform one by one even when it gets many; any other pen or engine
    // may join them into one outline, which blends where lines overlap.
    return std::max(penWidth_, penHeight_) <= 1 && painter_->paintEngine() &&
           painter_->paintEngine()->type() == QPaintEngine::Raster &&
           painter_->combinedTransform().type() <= QTransform::TxTranslate;
}

namespace {

// Whether the line meets the rectangle: the part of its parameter range
// between each pair of sides, narrowed pair by pair, is left non-empty.
bool lineMeets(const QLineF& line, const QRectF& area) {
    // Most lines drawn lie within it, and the narrowing below keeps the
    // whole range for them: no divisions.
    const auto inside = [&area](double x, double y) {
        return x >= area.left() && x <= area.right() && y >= area.top() && y <= area.bottom();
    };
    if (inside(line.x1(), line.y1()) && inside(line.x2(), line.y2()))
        return true;
    double from = 0, to = 1;
    const auto within = [&](double start, double delta, double low, double high) {
        if (delta == 0)
            return start >= low && start <= high;
        double a = (low - start) / delta, b = (high - start) / delta;
        if (a > b)
            std::swap(a, b);
        from = std::max(from, a);
        to = std::min(to, b);
        return from <= to;
    };
    return within(line.x1(), line.dx(), area.left(), area.right()) &&
           within(line.y1(), line.dy(), area.top(), area.bottom());
}

} // namespace

QRectF Graphics::lineArea() const { return keptLineArea(); }

QRectF Graphics::keptLineArea() const {
    if (std::max(penWidth_, penHeight_) > 1)
        return {};
    // A net asks for every link, head and decoration it draws and for each
    // batch of lines, and the answer stands while the engine, the device and
    // the transform do (without a clip, which may change unseen): it is kept
    // with them. A device keeps its size while a painter is on it.
    const QPaintDevice* device = painter_->device();
    if (!device || painter_->hasClipping())
        return linesDrawnApart() ? linesMarkedWithin() : QRectF();
    const QPaintEngine* engine = painter_->paintEngine();
    const QTransform& transform = painter_->deviceTransform();
    if (lineArea_.engine != engine || lineArea_.device != device || lineArea_.transform != transform)
        lineArea_ = LineArea{engine, device, transform, linesDrawnApart() ? linesMarkedWithin() : QRectF()};
    return lineArea_.area;
}

QRectF Graphics::linesMarkedWithin() const {
    // The raster engine keeps nothing drawn outside its device (or the
    // clip), so a line wholly outside both is left out before it is set up:
    // the dashes of a long link seen through a window are mostly there, and
    // long lines pass by its corners. The margin takes in the square cap and
    // the antialiased edge.
    QRectF area;
    if (const QPaintDevice* device = painter_->device())
        area = QRectF(0, 0, device->width(), device->height())
                   .translated(-painter_->combinedTransform().dx(), -painter_->combinedTransform().dy());
    if (painter_->hasClipping())
        area = area.intersected(painter_->clipBoundingRect());
    return area.adjusted(-2, -2, 2, 2);
}

void Graphics::drawLines(const QList<double>& lines) {
    if (penWidth_ == 0 && penHeight_ == 0)
        return;
    // Empty exactly where the lines are not drawn apart.
    const QRectF area = keptLineArea();
    if (area.isEmpty()) {
        for (qsizetype i = 0; i + 3 < lines.size(); i += 4)
            drawLine(lines[i], lines[i + 1], lines[i + 2], lines[i + 3]);
        return;
    }
    // Emptied for every call and kept, with its room, by the thread.
    thread_local std::vector<QLineF> batch;
    batch.clear();
    for (qsizetype i = 0; i + 3 < lines.size(); i += 4) {
        const QLineF line(lines[i] + 0.5, lines[i + 1] + 0.5, lines[i + 2] + 0.5, lines[i + 3] + 0.5);
        if (!lineMeets(line, area))
            continue;
        batch.push_back(line);
    }
    if (batch.empty())
        return;
    painter_->setPen(pen());
    painter_->drawLines(batch.data(), int(batch.size()));
}

namespace {

bool whole(double v) { return v == std::floor(v); }

} // namespace

void Graphics::drawRect(double x, double y, double w, double h) {
    if (w <= 0 || h <= 0)
        return;
    const double pw = std::min<double>(penWidth_, w / 2), ph = std::min<double>(penHeight_, h / 2);
    const QColor c = paintColor();
    fill(QRectF(x, y, w, ph), c);
    fill(QRectF(x, y + h - ph, w, ph), c);
    fill(QRectF(x, y + ph, pw, h - 2 * ph), c);
    fill(QRectF(x + w - pw, y + ph, pw, h - 2 * ph), c);
}

void Graphics::fillRect(double x, double y, double w, double h) {
    if (w > 0 && h > 0)
        fill(QRectF(x, y, w, h), paintColor());
}

// A rectangle on whole pixels, moved by whole pixels, covers them exactly
// with or without antialiasing. Without it the raster engine fills an
// opaque rectangle's pixels directly; otherwise it blends the rectangle row
// by row, and hands the rows of a rectangle taller than about a hundred of
// them to a thread pool, whose threads a busy machine keeps the painting
// waiting for (a page's shadow edges alone are fourteen such rectangles). So
// a tall rectangle is blended in bands of fewer rows, cut on whole rows,
// where each row is covered as it would be in one fill.
void Graphics::fill(const QRectF& r, const QColor& c) {
    const QTransform& t = painter_->transform();
    const bool moved = t.type() <= QTransform::TxTranslate && whole(t.dx()) && whole(t.dy());
    const bool direct = antiAlias_ && moved && whole(r.x()) && whole(r.y()) && whole(r.width()) && whole(r.height());
    if (direct)
        painter_->setRenderHint(QPainter::Antialiasing, false);
    constexpr double kBand = 64;
    if (!moved || r.height() <= kBand || (direct && c.alpha() == 255)) {
        painter_->fillRect(r, c);
    } else {
        // Only the rows a raster device has are cut into bands: a rectangle
        // from a damaged file may be taller than there is time to band, or
        // so tall that a band's cut no longer moves in a double.
        QRectF band = r;
        if (const QPaintDevice* d = painter_->device();
            d && (d->devType() == QInternal::Image || d->devType() == QInternal::Pixmap ||
                  d->devType() == QInternal::Widget))
            band = r.intersected(QRectF(-t.dx(), -t.dy(), d->width(), d->height()));
        double top = band.top();
        while (top < band.bottom()) {
            double cut = std::min(band.bottom(), std::floor(top) + kBand);
            if (cut <= top)
                cut = band.bottom();
            painter_->fillRect(QRectF(band.left(), top, band.width(), cut - top), c);
            top = cut;
        }
    }
    if (direct)
        painter_->setRenderHint(QPainter::Antialiasing, true);
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ow, double oh) {
    const double p = std::max(1, std::max(penWidth_, penHeight_));
    painter_->setPen(pen());
    painter_->setBrush(Qt::NoBrush);
    painter_->drawRoundedRect(QRectF(x + p / 2, y + p / 2, w - p, h - p), ow / 2, oh / 2);
}

void Graphics::fillRoundRect(double x, double y, double w, double h, double ow, double oh) {
    painter_->setPen(Qt::NoPen);
    painter_->setBrush(paintColor());
    painter_->drawRoundedRect(QRectF(x, y, w, h), ow / 2, oh / 2);
}

void Graphics::drawOval(double x, double y, double w, double h) {
    const double p = std::max(1, std::max(penWidth_, penHeight_));
    painter_->setPen(pen());
    painter_->setBrush(Qt::NoBrush);
    painter_->drawEllipse(QRectF(x + p / 2, y + p / 2, w - p, h - p));
}

void Graphics::fillOval(double x, double y, double w, double h) {
    painter_->setPen(Qt::NoPen);
    painter_->setBrush(paintColor());
    painter_->drawEllipse(QRectF(x, y, w, h));
}

void Graphics::fillPath(const QPainterPath& path) {
    painter_->fillPath(path, paintColor());
}

void Graphics::drawPicture(const QImage& picture, double x, double y, double w, double h, double sx,
                           double sy, double sw, double sh) {
    if (picture.isNull())
        return;
    if (sw < 0)
        sw = picture.width() - sx;
    if (sh < 0)
        sh = picture.height() - sy;
    if (w < 0)
        w = sw;
    if (h < 0)
        h = sh;
    painter_->save();
    painter_->setOpacity((100.0 - transparency_) / 100.0);
    // Unscaled on whole pixels, smoothing changes no pixel, and without it
    // the raster engine copies the rows at once instead of blending them as
    // spans over its thread pool.
    const QTransform& t = painter_->transform();
    if (w == sw && h == sh && t.type() <= QTransform::TxTranslate && whole(t.dx()) && whole(t.dy()) && whole(x) &&
        whole(y) && whole(sx) && whole(sy) && whole(w) && whole(h))
        painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_->drawImage(QRectF(x, y, w, h), picture, QRectF(sx, sy, sw, sh));
    painter_->restore();
}

void Graphics::drawObject(const Object2D& picture, double x, double y) {
    painter_->save();
    painter_->translate(x, y);
    if (transparency_ > 0)
        painter_->setOpacity((100.0 - transparency_) / 100.0);
    renderObject(*painter_, picture);
    painter_->restore();
}

bool Graphics::drawShaped(const QString& text, double x, double baseline, bool& fontSet) {
    // Pictures and windows drawn by the raster engine: a window's painter
    // draws into the raster picture behind it the same way, a glyph run as
    // the text it was shaped from.
    const QPaintDevice* device = painter_->device();
    const QPaintEngine* engine = painter_->paintEngine();
    if (!device || !engine || engine->type() != QPaintEngine::Raster ||
        (device->devType() != QInternal::Image && device->devType() != QInternal::Widget) ||
        painter_->deviceTransform().type() > QTransform::TxScale)
        return false;
    const TextFont settings = textSettings();
    // A stretch of one direction is placed by that direction alone.
    const bool directed = textDirection_ != Qt::LayoutDirectionAuto;
    if (settings.underline || !(directed ? ShapedTexts::shapeableInOneDirection(text) : ShapedTexts::shapeable(text)))
        return false;
    // The font as drawText gives it to the painter, which fits it to the
    // device and fills what it leaves open from the device's own font.
    painter_->setFont(deviceFont());
    fontSet = true;
    const ShapedTexts::Context context{device->logicalDpiX(), device->logicalDpiY(), painter_->layoutDirection(),
                                       painter_->font()};
    QList<QGlyphRun> glyphs;
    if (!shapes_->find(settings, text, context, glyphs)) {
        // Not yet: drawn as Qt draws it, from the font just set.
        if (!shapes_->keepsNow(text))
            return false;
        glyphs = ShapedTexts::shape(text, painter_->font(), context.direction);
        shapes_->keep(settings, text, context, glyphs);
    }
    painter_->setPen(textPen());
    const QPointF at(x, baseline);
    // Read only: a loop over the list as it stands would copy every run.
    for (const QGlyphRun& run : std::as_const(glyphs))
        painter_->drawGlyphRun(at, run);
    return true;
}

bool Graphics::textClippedAway(double baseline) const {
    // On paper and in a PDF a clipped text is still the document's text.
    if (pdf_ || paper_ || !painter_->hasClipping())
        return false;
    const double size = textSettings().pixelSize();
    const QRectF clip = painter_->clipBoundingRect();
    return baseline + 2 * size < clip.top() || baseline - 3 * size > clip.bottom();
}

namespace {

// A text drawn in its own direction (fw::textDirection), not in the
// painter's (a window's): the painter's layout direction is the paragraph
// direction Qt puts the text's parts in order by, so that a Hebrew name
// with a number or a Latin word in it would read in another order in a
// list than in the field it was typed into. Where the two agree, which is
// so for every text without right-to-left letters in a window laid out
// left to right, nothing is changed.
class InOwnDirection {
public:
    InOwnDirection(QPainter& painter, Qt::LayoutDirection own) : painter_(painter), was_(painter.layoutDirection()) {
        if (own != was_)
            painter_.setLayoutDirection(own);
    }
    ~InOwnDirection() {
        if (painter_.layoutDirection() != was_)
            painter_.setLayoutDirection(was_);
    }
    InOwnDirection(const InOwnDirection&) = delete;
    InOwnDirection& operator=(const InOwnDirection&) = delete;

private:
    QPainter& painter_;
    const Qt::LayoutDirection was_;
};

} // namespace

void Graphics::drawText(const QString& text, double x, double baseline, double wrapWidth) {
    const auto oneLine = [&] {
        return wrapWidth <= 0 && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
    };
    // The clip asked first: most drawing has none, and then the text is not looked at here.
    if (textClippedAway(baseline) && oneLine())
        return;
    // A stretch the caller cut to one direction (a line of mixed directions
    // in runs) is laid out in that direction; any other text in its own.
    const InOwnDirection direction(*painter_, textDirection_ != Qt::LayoutDirectionAuto ? textDirection_
                                                                                        : fw::textDirection(text));
    bool fontSet = false;
    if (shapes_ && wrapWidth <= 0 && ShapedTexts::enabled() && drawShaped(text, x, baseline, fontSet))
        return;
    const QFont f = deviceFont();
    // Set again, the painter would make and resolve its font anew, and find
    // its font engine again, for a text it is about to draw with the same.
    if (!fontSet)
        painter_->setFont(f);
    painter_->setPen(textPen());
    // One line without a wrap, what runs draw: drawn as it stands.
    if (oneLine()) {
        drawTextLine(*painter_, QPointF(x, baseline), text);
        return;
    }
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    double y = baseline;
    const double step = textHeight();
    for (const QString& para : t.split(QLatin1Char('\n'))) {
        // Each paragraph in its own direction, its every line in the same.
        const InOwnDirection paragraphDirection(
            *painter_, textDirection_ != Qt::LayoutDirectionAuto ? textDirection_ : fw::textDirection(para));
        if (wrapWidth <= 0 || para.isEmpty()) {
            drawTextLine(*painter_, QPointF(x, y), para);
            y += step;
            continue;
        }
        // Broken where the spacing layout measures falls, not the device's.
        QTextLayout layout(para, font());
        QTextOption opt;
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opt);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(wrapWidth);
            drawTextLine(*painter_, QPointF(x, y), para.mid(line.textStart(), line.textLength()).trimmed());
            y += step;
        }
        layout.endLayout();
    }
}

double Graphics::stringWidth(const QString& text) const {
    return qtTextMetrics().width(textSettings(), text);
}

bool Graphics::showsRows(double top, double bottom) const {
    if (!shownRows_ || !painter_)
        return true;
    const QTransform& t = painter_->deviceTransform();
    if (t.type() > QTransform::TxTranslate)
        return true;
    return bottom + t.dy() >= shownRows_->first && top + t.dy() <= shownRows_->second;
}

bool Graphics::shownRowsSpan(double& from, double& to) const {
    if (!shownRows_ || !painter_)
        return false;
    const QTransform& t = painter_->deviceTransform();
    if (t.type() > QTransform::TxTranslate)
        return false;
    from = shownRows_->first - t.dy();
    to = shownRows_->second - t.dy();
    return true;
}

double Graphics::textHeight() const { return qtTextMetrics().height(textSettings()); }

double Graphics::textAscent() const { return qtTextMetrics().ascent(textSettings()); }

void Graphics::clearRect(double x, double y, double w, double h) {
    const QRectF r(x, y, w, h);
    if (image_ && image_->hasAlphaChannel()) {
        painter_->save();
        painter_->setCompositionMode(QPainter::CompositionMode_Clear);
        fill(r, Qt::transparent);
        painter_->restore();
    } else if (image_ || paper_) {
        fill(r, Qt::white);
    } else {
        painter_->eraseRect(r);
    }
}

void Graphics::nextPage() {
    if (pdf_)
        pdf_->addPage();
}

} // namespace fw
