#pragma once
// Drawing as the system's code expects it, over a QPainter on any paint
// device (a widget, a QImage, a PDF page, a printer: PrinterGraphics in the
// window library). Coordinates are whole points, one
// point a pixel on screen and 1/72 inch on paper. Outlines lie inside the
// rectangle they are given: DrawRect(0, 0, 10, 10) with pen size 2 covers
// pixels 0–9 and leaves 2–7 free. Text sizes are points at 72 per inch, kept
// as pixel sizes so metrics do not change with the screen. Text is drawn on a
// baseline. Transparency is 0 (opaque) to 100 (invisible).
#include <memory>
#include <optional>
#include <utility>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include "framework/core/Fonts.h"
#include "framework/core/TextMetrics.h"

namespace fw {

class BandIndexes;
class Object2D;
class PdfDocument;
class ShapedTexts;

class Graphics {
    // A store lent to the drawing while it lives: what was lent before is
    // lent again after.
    template <class Store>
    class Lent {
    public:
        Lent(Store*& slot, Store& store) : slot_(slot), previous_(slot) { slot = &store; }
        ~Lent() { slot_ = previous_; }
        Lent(const Lent&) = delete;
        Lent& operator=(const Lent&) = delete;

    private:
        Store*& slot_;
        Store* previous_;
    };

public:
    // Paints on the device until the Graphics goes.
    explicit Graphics(QPaintDevice* device);
    // Paints through someone else's painter (a cell of a list, a canvas paint
    // event) on an area width × height; its state is restored at the end.
    Graphics(QPainter* painter, int width, int height);
    // Paints on the pages of a PDF document (points, 0, 0 the page's top
    // left); nextPage adds a page. The document must outlive the Graphics.
    explicit Graphics(PdfDocument& document);
    virtual ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    QPainter& painter() { return *painter_; }

    // --- state -----------------------------------------------------------------
    QColor foreColor() const { return color_; }
    void setForeColor(const QColor& c) { color_ = c; }
    QColor drawingColor() const { return color_; }
    void setDrawingColor(const QColor& c) { color_ = c; }
    int penWidth() const { return penWidth_; }
    void setPenWidth(int w) { penWidth_ = std::max(0, w); fractionalPen_ = 0; }
    int penHeight() const { return penHeight_; }
    void setPenHeight(int h) { penHeight_ = std::max(0, h); fractionalPen_ = 0; }
    void setPenSize(int s) { setPenWidth(s); setPenHeight(s); }
    // A pen of a fraction of a pixel for lines, as Qt's pens take (1.5
    // strokes one and a half pixels, shared between the pixels it covers);
    // penWidth and penHeight give the whole pixels it reaches, for what
    // counts a pen's pixels. A whole-pixel setter gives a whole pen again.
    void setPenWidthF(double w);
    // The pen's width as lines are stroked: the fraction given, else the
    // whole width.
    double penWidthF() const { return fractionalPen_ > 0 ? fractionalPen_ : double(penWidth_); }
    QString textFont() const { return fontName_; }
    void setTextFont(const QString& name) { fontName_ = name; }
    double textSize() const { return textSize_; }
    void setTextSize(double points) { textSize_ = std::max(0.0, points); }
    bool bold() const { return bold_; }
    void setBold(bool on) { bold_ = on; }
    bool italic() const { return italic_; }
    void setItalic(bool on) { italic_ = on; }
    bool underline() const { return underline_; }
    void setUnderline(bool on) { underline_ = on; }
    // Extra points between characters.
    double characterSpacing() const { return spacing_; }
    void setCharacterSpacing(double points) { spacing_ = points; }
    // Text drawn from here on is one stretch of a single direction (what a
    // line of mixed directions is cut into): its blanks and brackets placed
    // and mirrored as in writing of that direction; it still starts at the x
    // it is drawn at. LayoutDirectionAuto (the default): the text's own (fw::textDirection).
    Qt::LayoutDirection textDirection() const { return textDirection_; }
    void setTextDirection(Qt::LayoutDirection d) { textDirection_ = d; }
    double transparency() const { return transparency_; }
    void setTransparency(double t) { transparency_ = std::clamp(t, 0.0, 100.0); }
    bool antiAlias() const { return antiAlias_; }
    void setAntiAlias(bool on);

    // The text settings as one value: what font() makes and what the
    // measurers take.
    TextFont textSettings() const;
    // The font the text settings make.
    QFont font() const;

    // --- drawing (virtual, so that tests can record what is drawn) ------------
    virtual void drawLine(double x1, double y1, double x2, double y2);
    // Lines given in groups of four numbers (x1, y1, x2, y2), each drawn as
    // drawLine draws it; many short lines (dashes) cost far less this way.
    virtual void drawLines(const QList<double>& lines);
    // Where drawLines can leave a mark of a one-point line on a raster
    // device moved by whole or partial points only: the device (within the
    // clip) in the drawing's own points, with room for the square cap and
    // the antialiased edge. drawLines leaves out the lines wholly outside it,
    // so a caller making many lines (the dashes of a long link) may leave
    // them out before. Empty where it cannot tell (another engine, a turn or
    // scale, or a drawLines of a subclass that keeps every line).
    virtual QRectF lineArea() const;
    virtual void drawRect(double x, double y, double w, double h);
    virtual void fillRect(double x, double y, double w, double h);
    virtual void drawRoundRect(double x, double y, double w, double h, double ovalWidth, double ovalHeight);
    virtual void fillRoundRect(double x, double y, double w, double h, double ovalWidth, double ovalHeight);
    virtual void drawOval(double x, double y, double w, double h);
    virtual void fillOval(double x, double y, double w, double h);
    virtual void fillPath(const QPainterPath& path);
    // The part (sx, sy, sw, sh) of the picture into (x, y, w, h); negative
    // sizes mean the picture's own.
    virtual void drawPicture(const QImage& picture, double x, double y, double w = -1, double h = -1,
                     double sx = 0, double sy = 0, double sw = -1, double sh = -1);
    // A vector picture with its coordinates moved by (x, y).
    void drawObject(const Object2D& picture, double x, double y);
    // Text on the baseline y; a wrap width above 0 breaks lines at words,
    // line ends always break. Each further line is TextHeight lower. On a PDF
    // or a printer, a colour font's characters come from another font or as
    // pictures (fw::drawTextLine, PrintedText.h).
    virtual void drawText(const QString& text, double x, double baseline, double wrapWidth = 0);
    // While a store of shaped texts is lent (ShapedTextsLent), the one-line
    // text drawText draws on a picture or a window is shaped once into the store and drawn
    // from its glyphs after: the same pixels without shaping it again.
    class ShapedTextsLent : Lent<ShapedTexts> {
    public:
        ShapedTextsLent(Graphics& g, ShapedTexts& store) : Lent(g.shapes_, store) {}
    };
    // What the drawing takes, measured by the Qt measurer (fw::qtTextMetrics)
    // whichever measurer system code uses.
    double stringWidth(const QString& text) const;
    double textWidth(const QString& text) const { return stringWidth(text); }
    double textHeight() const;
    double textAscent() const;
    // Back to the background: transparent on pictures with alpha, else the
    // painter's background (white on pictures and paper).
    void clearRect(double x, double y, double w, double h);

    int width() const { return width_; }
    int height() const { return height_; }
    // A picture drawn a band of rows at a time says which of the device's
    // rows the band is (from, to), so that what lies wholly above or below
    // it can be left out. showsRows is false only then, for rows top to
    // bottom (in the drawing's own points) wholly outside the band; it is
    // true under any transform but a move.
    void setShownRows(double from, double to) { shownRows_ = {from, to}; }
    bool showsRows(double top, double bottom) const;
    // The band's rows in the drawing's own points, what showsRows holds
    // rows against; false when it shows every row.
    bool shownRowsSpan(double& from, double& to) const;
    // While a picture drawn in bands lends a store of band indexes
    // (BandIndexesLent), a group of many items files them there once, by
    // their rows, and draws in each band only those that reach it.
    class BandIndexesLent : Lent<BandIndexes> {
    public:
        BandIndexesLent(Graphics& g, BandIndexes& store) : Lent(g.bands_, store) {}
    };
    BandIndexes* bandIndexes() const { return bands_; }

    // --- printing -------------------------------------------------------------------
    // Starts a new sheet on a printer or a page of a PDF document; nothing elsewhere.
    virtual void nextPage();
    // The pages chosen to print: all of them (1 to the largest page number
    // there can be) but on a printer with a range.
    virtual int firstPage() const { return 1; }
    virtual int lastPage() const { return 32000; }
    virtual int copies() const { return 1; }

protected:
    // For a device that needs setting up before painting: the subclass makes
    // its painter, hands it over with attach, and calls detach in its own
    // destructor while the device still exists.
    Graphics() = default;
    // paper: clearRect paints white.
    void attach(std::unique_ptr<QPainter> painter, int width, int height, bool paper);
    void detach();

private:
    QColor paintColor() const;
    // The pen of the colour and width, kept by the thread until the next call.
    const QPen& pen() const;
    // The pen text is drawn with: the painter's pen of the colour alone, as
    // QPainter::setPen(QColor) makes it, kept by the thread until the next call.
    const QPen& textPen() const;
    void applyHints();
    // Fills a rectangle in the colour, as painter_->fillRect would.
    void fill(const QRectF& r, const QColor& c);
    // True when lines handed to the painter at once come out as the same
    // pixels as one by one.
    bool linesDrawnApart() const;
    // Where lines drawn apart can leave a mark (lineArea's answer then).
    QRectF linesMarkedWithin() const;
    // lineArea's answer as this drawing finds it, whatever a subclass says.
    QRectF keptLineArea() const;
    // drawText from the lent store; false (nothing drawn) where its glyphs
    // would not come out as drawText's: neither a picture nor a window drawn
    // by the raster engine, turned, underlined by the font, or text shapes
    // cannot carry (ShapedTexts::shapeable, or shapeableInOneDirection while
    // a text direction is set); false too for a text the store keeps only from its
    // second drawing, the first time it is drawn.
    // `fontSet` comes back true when the painter was given the text's font
    // (a text not drawn here is then drawn with the font as it stands).
    bool drawShaped(const QString& text, double x, double baseline, bool& fontSet);
    // font() as the painter's device must be given it to space characters
    // as font() measures them (see letterSpacingGain).
    QFont deviceFont() const;
    // Whether nothing of one line of text on the baseline can show: the
    // painter clips, and the rows its glyphs can reach (marks and tall
    // glyphs reach past the font's ascent and descent, so three of its sizes
    // above the baseline and two below) lie wholly outside the clip. Such a
    // text is neither shaped nor drawn: a page drawn whole for a display
    // that shows a part of it draws only that part's text.
    bool textClippedAway(double baseline) const;

    PdfDocument* pdf_ = nullptr;
    bool paper_ = false;
    std::unique_ptr<QPainter> ownPainter_;
    QPainter* painter_ = nullptr;
    bool borrowed_ = false;
    QImage* image_ = nullptr;
    ShapedTexts* shapes_ = nullptr;
    BandIndexes* bands_ = nullptr;
    int width_ = 0, height_ = 0;

    QColor color_ = Qt::black;
    int penWidth_ = 1, penHeight_ = 1;
    double fractionalPen_ = 0;
    std::optional<std::pair<double, double>> shownRows_;
    QString fontName_ = QStringLiteral("System");
    double textSize_ = 0;
    bool bold_ = false, italic_ = false, underline_ = false;
    Qt::LayoutDirection textDirection_ = Qt::LayoutDirectionAuto;
    double spacing_ = 0;
    double transparency_ = 0;
    bool antiAlias_ = true;

    // The last area lines could mark, with what it was found from.
    struct LineArea {
        const QPaintEngine* engine = nullptr;
        const QPaintDevice* device = nullptr;
        QTransform transform;
        QRectF area;
    };
    mutable LineArea lineArea_;
};

} // namespace fw
