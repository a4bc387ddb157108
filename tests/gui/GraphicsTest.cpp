/*
 * Draws into small images and PDF files and then reads back pixels, page counts and file contents,
 * so the checks rest on what was really painted. Drawing tests start from a white canvas, let a
 * fw::Graphics paint on it, and either probe single pixels within a tolerance or compare whole
 * images with a reference painted another way. Vector picture tests compare computed bounds with
 * numbers worked out by hand and check that shapes are painted where those bounds lie. Printing
 * tests share a fixture that owns a temporary folder and clears the static dialog hooks after each
 * test. Several blocks exist to end a graphics before its image, store or file is examined.
 */
#include "framework/core/Graphics.h"
#include "framework/gui/MaskedPicture.h"
#include "framework/gui/Printing.h"
#include "framework/gui/TestHooks.h"
#include "framework/core/VectorPicture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "framework/core/PdfDocument.h"
#include "framework/core/ShapedTexts.h"
#include "framework/core/TextMetrics.h"
#include "support/TestSupport.h"

namespace {

// The canvas is opaque white with an alpha channel, so untouched pixels compare as white and a
// clear to transparent can be told from white paint. The default size gives columns 0 to 59 and
// rows 0 to 39, which the line tests rely on for their edges.
QImage canvas(int w = 60, int h = 40) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::white);
    return img;
}

::testing::AssertionResult near(const QImage& img, int x, int y, QColor want, int tolerance = 12) {
    // Alpha is compared like the colour channels, so a cleared pixel does not pass for an opaque
    // black one. The default tolerance of 12 per channel leaves room for smoothing and rounding; a
    // failure names the pixel and both colours.
    const QColor got = img.pixelColor(x, y);
    if (std::abs(got.red() - want.red()) <= tolerance && std::abs(got.green() - want.green()) <= tolerance
        && std::abs(got.blue() - want.blue()) <= tolerance && std::abs(got.alpha() - want.alpha()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is " << got.name(QColor::HexArgb).toStdString()
                                         << ", expected " << want.name(QColor::HexArgb).toStdString();
}

struct Probe {
    int x, y;
    QColor color;
};

// One row of the shapes table: draw paints on a fresh canvas, and the probes are read after its
// graphics is gone. The probes come in pairs of a kind, some inside the shape and some just
// outside it, so a shape one pixel too large fails as well as one that is missing.
struct DrawCase {
    const char* name;
    std::function<void(fw::Graphics&)> draw;
    std::vector<Probe> probes;
};

TEST(Graphics, ShapesProbedByPixel) {
    const QColor red(255, 0, 0), white(Qt::white), blue(0, 0, 255);
    const DrawCase cases[] = {
        {"outline inside the rectangle", [&](fw::Graphics& g) {
             // The 2 pixel pen must lie wholly inside the box, which spans columns 10 to 29 and
             // rows 10 to 19. So (11,11) is still pen, (12,12) is already the empty inside, and
             // (9,10) and (30,10) are the first columns beyond the box.
             g.setForeColor(red); g.setPenSize(2); g.setAntiAlias(false); g.drawRect(10, 10, 20, 10); },
         {{10, 10, red}, {11, 11, red}, {29, 19, red}, {12, 12, white}, {30, 10, white}, {9, 10, white}}},
        {"filled rectangle", [&](fw::Graphics& g) { g.setForeColor(blue); g.fillRect(5, 5, 10, 10); },
         {{5, 5, blue}, {14, 14, blue}, {15, 15, white}}},
        {"half transparent fill", [&](fw::Graphics& g) {
             // Transparency is in percent: half of black over white gives about 127 in each
             // channel.
             g.setForeColor(Qt::black); g.setTransparency(50); g.fillRect(0, 0, 10, 10); },
         {{5, 5, QColor(127, 127, 127)}}},
        {"line with pen width", [&](fw::Graphics& g) {
             // Pen width and height are set apart, so both are given for an even stroke. Row 24
             // lies beyond a 3 pixel stroke on row 20 whichever side of the line it grows to.
             g.setForeColor(red); g.setAntiAlias(false); g.setPenWidth(3); g.setPenHeight(3); g.drawLine(5, 20, 50, 20); },
         {{20, 20, red}, {20, 21, red}, {20, 24, white}}},
        {"oval fills its box but not the corners", [&](fw::Graphics& g) {
             // The circle has radius 20 about (20,20). Pixel (1,1) is some 26 away from the centre
             // and stays white, while (20,1) is less than 20 away and is filled.
             g.setForeColor(blue); g.fillOval(0, 0, 40, 40); },
         {{20, 20, blue}, {1, 1, white}, {20, 1, blue}}},
        {"round rectangle keeps its corners free", [&](fw::Graphics& g) {
             // (20,0) lies on the straight part of the top edge, so it is filled although the
             // corner pixel in the same row is not.
             g.setForeColor(blue); g.fillRoundRect(0, 0, 40, 30, 20, 20); },
         {{0, 0, white}, {20, 15, blue}, {20, 0, blue}}},
        {"picture part scaled into a rectangle", [&](fw::Graphics& g) {
             // The left half of the picture is red and the right half blue. The part drawn starts
             // at column 2, so the scaled result must be blue throughout; red in it would mean
             // that the source offset was ignored.
             QImage pic(4, 2, QImage::Format_ARGB32);
             pic.fill(red);
             for (int y = 0; y < 2; ++y) { pic.setPixelColor(2, y, blue); pic.setPixelColor(3, y, blue); }
             // Without smoothing the edges of the enlarged part stay sharp, so the probes near the
             // border of the 20 by 20 target see pure blue or pure white.
             g.setAntiAlias(false);
             g.drawPicture(pic, 10, 10, 20, 20, 2, 0, 2, 2); },
         {{12, 12, blue}, {28, 28, blue}, {9, 9, white}, {31, 31, white}}},
        {"clear to transparent", [&](fw::Graphics& g) { g.clearRect(0, 0, 10, 10); },
         {{5, 5, QColor(0, 0, 0, 0)}, {15, 5, white}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage img = canvas();
        {
            // The graphics ends with this block, so the probes look at the image when nothing
            // paints on it any more.
            fw::Graphics g(&img);
            c.draw(g);
        }
        for (const auto& p : c.probes)
            EXPECT_TRUE(near(img, p.x, p.y, p.color));
    }
}

// On the 60 by 40 canvas x = 60 and y = 40 are the first positions outside, and 61 and 41 the
// next, so a skipping rule that is off by one pixel shows up as a difference between the two ways
// of drawing.
TEST(Graphics, LinesLeftOutsideTheImageOrTheClipChangeNoPixel) {
    // Lines at and just beyond every edge, through a corner, across, and far
    // away: drawn together they leave the pixels one by one leaves.
    const QList<double> lines = {-1, 5, 30, 5,  5, -1, 5, 30,  -2, -2, -2, 30,  60, 0, 60, 39,  61, 0, 61, 39,
                                 0, 40, 59, 40,  0, 41, 59, 41,  -30, 20, 20, -30,  -100, 20, 200, 20,
                                 -50, -50, 120, 90,  200, 200, 300, 300,  -80, -5, -3, -5};
    // A null clip stands for no clip at all. The offset and the clip vary apart and together
    // because whether a line can touch a pixel depends on both.
    const struct {
        const char* name;
        double dx, dy;
        QRect clip;
    } cases[] = {
        {"whole image", 0, 0, QRect()},
        {"moved", -15, 7, QRect()},
        {"clipped", 0, 0, QRect(10, 8, 20, 15)},
        {"moved and clipped", 12, -6, QRect(-5, 4, 30, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto draw = [&](bool together) {
            QImage img = canvas();
            fw::Graphics g(&img);
            g.setForeColor(QColor(200, 0, 0));
            // The move comes before the clip, so the clip is given in moved coordinates: the last
            // case's rectangle at (-5, 4) lands at (7, -2) on the image and reaches over its top
            // edge.
            g.painter().translate(c.dx, c.dy);
            if (!c.clip.isNull())
                g.painter().setClipRect(c.clip);
            // drawLines takes a flat list with four numbers to a line, x and y of the start and
            // then of the end; the loop below cuts the same list into the same groups.
            if (together)
                g.drawLines(lines);
            else
                for (qsizetype i = 0; i + 3 < lines.size(); i += 4)
                    g.drawLine(lines[i], lines[i + 1], lines[i + 2], lines[i + 3]);
            return img;
        };
        // Image equality is exact, with no tolerance: a line left out wrongly, or painted with
        // different smoothing at an edge, fails the case.
        EXPECT_EQ(draw(true), draw(false));
    }
}

TEST(Graphics, EachLineTakesThePenOfItsOwnColourTransparencyAndSize) {
    // Lines one after another whose colour, transparency or pen size change
    // between them, and back: each is drawn as a pen made for it alone
    // would draw it (a square cap, the line through the pixels' centres).
    struct Step {
        // The colour may carry an alpha of its own, which is then combined with the transparency
        // below.
        QColor colour;
        // In percent, 0 for opaque.
        double transparency;
        int pen;
    };
    // The settings change one at a time and return to earlier values, and one step repeats its
    // predecessor. A pen kept from an earlier line and not renewed, or renewed with one setting
    // missing, gives a different picture.
    const Step steps[] = {
        {QColor(200, 0, 0), 0, 1},   {QColor(0, 0, 200), 0, 1},   {QColor(200, 0, 0), 0, 1},
        {QColor(200, 0, 0), 40, 1},  {QColor(200, 0, 0), 0, 1},   {QColor(200, 0, 0), 0, 3},
        {QColor(200, 0, 0), 0, 1},   {QColor(0, 150, 0, 128), 0, 1}, {QColor(0, 150, 0), 75, 2},
        {QColor(0, 150, 0), 75, 2},  {Qt::black, 0, 1},
    };
    // Both images start as the same blank canvas; QImage copies on write, so painting on one
    // leaves the other alone.
    QImage drawn = canvas(80, 80), plain = drawn;
    {
        fw::Graphics g(&drawn);
        int i = 0;
        for (const Step& s : steps) {
            g.setForeColor(s.colour);
            g.setTransparency(s.transparency);
            g.setPenSize(s.pen);
            // Steps are 6 rows apart but the slanted line falls by 9, so it runs into the rows of
            // the next step. Translucent lines thus blend over earlier ones and the order of
            // drawing counts too. The last step starts at row 64 and ends at 73, inside the 80
            // rows.
            const double y = 4 + 6 * i++;
            g.drawLines({2, y, 70, y + 9, 5, y + 3, 60, y + 3});
        }
    }
    {
        QPainter p(&plain);
        p.setRenderHint(QPainter::Antialiasing);
        int i = 0;
        for (const Step& s : steps) {
            QColor c = s.colour;
            // The expected alpha is the colour's own alpha times the opaque share: 40 percent
            // transparency on an opaque colour leaves 0.6, and 75 percent leaves 0.25.
            c.setAlphaF(float(c.alphaF() * (100.0 - s.transparency) / 100.0));
            QPen pen(c);
            pen.setWidthF(s.pen);
            pen.setCapStyle(Qt::SquareCap);
            pen.setJoinStyle(Qt::MiterJoin);
            p.setPen(pen);
            const double y = 4 + 6 * i++;
            // Whole coordinates name pixels in the graphics under test but corners between pixels
            // in QPainter, hence the half added to each: (2, y) becomes (2.5, y + 0.5).
            p.drawLine(QPointF(2.5, y + 0.5), QPointF(70.5, y + 9.5));
            p.drawLine(QPointF(5.5, y + 3.5), QPointF(60.5, y + 3.5));
        }
    }
    EXPECT_EQ(drawn, plain);
}

TEST(Graphics, TextMetricsFollowPointsAndBaseline) {
    QImage img = canvas(200, 60);
    fw::Graphics g(&img);
    g.setTextFont("Helvetica");
    g.setTextSize(20);
    // Kept as the yardstick for the width at half the size further down.
    const double w20 = g.stringWidth("Repertory");
    EXPECT_GT(g.textAscent(), 12);
    EXPECT_LT(g.textAscent(), 24);
    EXPECT_GE(g.textHeight(), 20);
    g.setTextSize(10);
    // Half the text size must give about half the width; the tenth allowed covers glyph widths
    // that do not scale exactly.
    EXPECT_NEAR(g.stringWidth("Repertory") * 2, w20, w20 * 0.1);
    g.setCharacterSpacing(2);
    EXPECT_NEAR(g.stringWidth("abc"), g.stringWidth("abc"), 0.01);
    g.setCharacterSpacing(0);
    // Measured without spacing first, as the base for the next check: 2 pixels after each of the
    // three letters, the last one included, make 6.
    const double plain = g.stringWidth("abc");
    g.setCharacterSpacing(2);
    EXPECT_NEAR(g.stringWidth("abc"), plain + 6, 1);
    // The spacing is put back to zero so that it takes no part in the ink check below.
    g.setCharacterSpacing(0);
    // Ink above the baseline, none below the descent.
    g.setTextSize(20);
    g.setForeColor(Qt::black);
    g.drawText("HHH", 10, 40);
    // The start values lie just outside the image, one past the last row and one before the first,
    // so the first dark pixel sets both ends.
    int inkTop = 60, inkBottom = -1;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            if (img.pixelColor(x, y).lightness() < 128) {
                inkTop = std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y);
            }
    // The letter H does not reach below its baseline, so row 40 is the lowest that may hold ink.
    // At the top one row is allowed beyond the ascent for rounding.
    EXPECT_LE(inkBottom, 40);
    EXPECT_GE(inkTop, 40 - int(g.textAscent()) - 1);
}

// What a graphics draws and measures are the same font, whatever measurer
// system code is using.
TEST(Graphics, MeasuresWithTheQtMeasurerAlways) {
    // The fixed measurer is installed for this scope. It is declared before the guard that refers
    // to it and so outlives it.
    const fw::FixedTextMetrics fixed;
    const fw::ScopedTextMetrics use(fixed);
    QImage img = canvas(20, 20);
    fw::Graphics g(&img);
    g.setTextFont("Times");
    g.setTextSize(15);
    g.setBold(true);
    g.setCharacterSpacing(1.5);
    // The settings are read back from the graphics, so the Qt measurer is asked about just the
    // font, size, weight and spacing that the graphics was given.
    const fw::TextFont f = g.textSettings();
    EXPECT_EQ(f.toQFont(), g.font());
    const fw::TextMetrics& qt = fw::qtTextMetrics();
    EXPECT_EQ(g.stringWidth("Repertory"), qt.width(f, "Repertory"));
    EXPECT_EQ(g.textAscent(), qt.ascent(f));
    EXPECT_EQ(g.textHeight(), qt.height(f));
    // Shows that the two measurers disagree on this text; if they agreed, the equalities above
    // would hold with either and prove nothing.
    EXPECT_NE(g.stringWidth("Repertory"), fixed.width(f, "Repertory"));
}

// The graphics hands out a font that may be kept between calls, so the font is asked for after
// each single change: a setter that did not renew it would return the font from before.
TEST(Graphics, KeptFontFollowsEveryChangeOfTheTextSettings) {
    QImage image = canvas();
    fw::Graphics g(&image);
    g.setTextFont(QStringLiteral("Helvetica"));
    g.setTextSize(12);
    // A copy, not a reference, so the later changes do not touch it and it can serve for the
    // comparison at the end.
    const QFont first = g.font();
    EXPECT_EQ(first, fw::TextFont({QStringLiteral("Helvetica"), 12}).toQFont());
    g.setTextSize(14);
    // The text size ends up as the font's pixel size, so it does not depend on the resolution of
    // the image.
    EXPECT_EQ(g.font().pixelSize(), 14);
    g.setBold(true);
    EXPECT_TRUE(g.font().bold());
    g.setItalic(true);
    EXPECT_TRUE(g.font().italic());
    g.setUnderline(true);
    EXPECT_TRUE(g.font().underline());
    g.setCharacterSpacing(2);
    EXPECT_EQ(g.font().letterSpacing(), 2);
    g.setTextFont(QStringLiteral("Times"));
    // Compares all settings at once, in the order family, size, bold, italic, underline, spacing,
    // after changing the family alone: the others must survive that change.
    EXPECT_EQ(g.font(), fw::TextFont({QStringLiteral("Times"), 14, true, true, true, 2}).toQFont());
    // Back to the first settings: the same font as a fresh one.
    g.setTextFont(QStringLiteral("Helvetica"));
    g.setTextSize(12);
    g.setBold(false);
    g.setItalic(false);
    g.setUnderline(false);
    g.setCharacterSpacing(0);
    EXPECT_EQ(g.font(), first);
}

TEST(Graphics, OneLineOfTextDrawsAsTheLineOfAWrappedText) {
    // A line without a wrap is drawn as it stands; the same line drawn by
    // the wrapping path (wide enough for one line) gives the same pixels.
    QImage a = canvas(200, 40), b = canvas(200, 40);
    for (auto* image : {&a, &b}) {
        fw::Graphics g(image);
        g.setTextFont(QStringLiteral("Helvetica"));
        g.setTextSize(14);
        g.setDrawingColor(Qt::black);
        // The last argument is the width to wrap at: 0 means no wrapping, and 1000 sends the text
        // through the wrapping path without ever breaking it.
        g.drawText(QStringLiteral("Tavro text"), 5, 25, image == &b ? 1000 : 0);
    }
    EXPECT_EQ(a, b);
}

TEST(Graphics, ARightToLeftStretchStartsWhereItIsDrawnWithItsBlankAtTheLeftAndItsBracketsMirrored) {
    // Texts of no strong direction, as a line of mixed directions hands
    // them over: drawn at x = 10, right to left the blank of "- " stands at
    // the left and "(" is drawn as ")"; the painter keeps its direction.
    const auto draw = [](const QString& text, bool rightToLeft, int* left = nullptr) {
        // Draws one text on a new canvas in the direction given and, where asked, reports the
        // leftmost column with dark ink. It also checks on each call that the painter's layout
        // direction is the same after the drawing as before it.
        QImage image = canvas(120, 40);
        fw::Graphics g(&image);
        g.setTextFont(QStringLiteral("DejaVu Sans"));
        g.setTextSize(20);
        g.setDrawingColor(Qt::black);
        const auto before = g.painter().layoutDirection();
        g.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        g.drawText(text, 10, 28);
        EXPECT_EQ(g.painter().layoutDirection(), before);
        // The search starts at the image's width, so a drawing without ink would report 120, a
        // column that does not exist.
        if (left) {
            *left = image.width();
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qGray(image.pixel(x, y)) < 128)
                        *left = std::min(*left, x);
        }
        return image;
    };
    // Left to right the hyphen comes first and its ink starts near x = 10; right to left the blank
    // comes first and pushes the hyphen along by its own width. The difference of the two leftmost
    // columns is therefore the width of a blank.
    int ltr = 0, rtl = 0;
    draw(QStringLiteral("- "), false, &ltr);
    draw(QStringLiteral("- "), true, &rtl);
    QImage scratch = canvas();
    // A graphics used for measuring alone, with the same font and size as the drawings, since the
    // ones inside the lambda are gone by now.
    fw::Graphics g(&scratch);
    g.setTextFont(QStringLiteral("DejaVu Sans"));
    g.setTextSize(20);
    EXPECT_NEAR(rtl - ltr, g.stringWidth(QStringLiteral(" ")), 1.5);
    EXPECT_EQ(draw(QStringLiteral("("), true), draw(QStringLiteral(")"), false));
    // Left to right the two brackets must differ, or the equality above would say nothing about
    // mirroring.
    EXPECT_NE(draw(QStringLiteral("("), false), draw(QStringLiteral(")"), false));
}

TEST(Graphics, WrappedTextBreaksIntoLinesOfTextHeight) {
    QImage img = canvas(200, 200);
    fw::Graphics g(&img);
    g.setTextSize(12);
    // The first baseline is at row 20 and the lines may be 60 pixels wide, far less than the whole
    // text needs.
    g.drawText("one two three four five six seven", 0, 20, 60);
    // Lines are counted by rows: one starts where a row with ink follows a row without, so the
    // count needs a blank row between the lines.
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < 200; ++y) {
        bool ink = false;
        for (int x = 0; x < 200 && !ink; ++x)
            ink = img.pixelColor(x, y).lightness() < 128;
        if (ink && !inLine)
            ++lines;
        inLine = ink;
        // The first two columns past the width are left unchecked to allow for smoothing. Beyond
        // them even faint ink counts, as the lightness must stay above 200.
        for (int x = 62; x < 200; ++x)
            ASSERT_GT(img.pixelColor(x, y).lightness(), 200) << "ink past the wrap width at " << x << "," << y;
    }
    EXPECT_GE(lines, 3);
}

struct BoundsCase {
    const char* name;
    // Builds the shape when its row is run, so no two rows share one.
    std::function<std::shared_ptr<fw::Object2D>()> make;
    QRectF edges;   // left, top, right, bottom
};

// Makes a rectangle anchored at (100, 100), which is its centre and not a corner: 40 wide without
// a border, it spans 80 to 120. The rotation is in radians and turns about that centre.
std::shared_ptr<fw::RectShape> rect(double w, double h, double border, double rotation = 0, double scale = 1) {
    auto r = std::make_shared<fw::RectShape>();
    r->x = r->y = 100;
    r->width = w;
    r->height = h;
    r->borderWidth = border;
    r->rotation = rotation;
    r->scale = scale;
    return r;
}

TEST(VectorPicture, BoundsTable) {
    // Half the diagonal of a square with side 40, which is how far its corners reach from the
    // centre once it is turned by an eighth. The bordered rectangle adds half its border on each
    // side, 100 - 20 - 1.5 = 78.5; scaled by 2 with a border of 2, it is 100 - 40 - 2 = 58.
    const double d = 20 * std::sqrt(2.0);
    const BoundsCase cases[] = {
        {"rectangle with border", [] { return rect(40, 20, 3); }, QRectF(QPointF(78.5, 88.5), QPointF(121.5, 111.5))},
        {"turned upright", [] { return rect(40, 20, 0, M_PI / 2); }, QRectF(QPointF(90, 80), QPointF(110, 120))},
        {"square turned an eighth", [] { return rect(40, 40, 0, M_PI / 4); },
         QRectF(QPointF(100 - d, 100 - d), QPointF(100 + d, 100 + d))},
        {"scaled with its border", [] { return rect(40, 20, 2, 0, 2); }, QRectF(QPointF(58, 78), QPointF(142, 122))},
        // Its points stand as they are; its Scale widens its stroke, as drawn.
        {"line ignores rotation, its stroke scaled", [] {
             // The start point keeps its default of (0, 0). The stroke is 3 × 3 = 9 wide after
             // scaling, so the bounds grow by 4.5 on each side while the end points stay where
             // they are.
             auto c = std::make_shared<fw::CurveShape>();
             c->x2 = 150; c->y2 = 40; c->borderWidth = 3; c->rotation = 1; c->scale = 3;
             return std::shared_ptr<fw::Object2D>(c); }, QRectF(QPointF(-4.5, -4.5), QPointF(154.5, 44.5))},
        {"first control point only at order 1", [] {
             // The bounds take in the control point itself, not just the curve, which does not
             // reach as far as x = 20. The second control point is set far off at 99 to show that
             // order 1 leaves it out.
             auto c = std::make_shared<fw::CurveShape>();
             c->x2 = 10; c->y2 = 10; c->borderWidth = 0; c->order = 1;
             c->controlX[0] = 20; c->controlY[0] = -5; c->controlX[1] = 99; c->controlY[1] = 99;
             return std::shared_ptr<fw::Object2D>(c); }, QRectF(QPointF(0, -5), QPointF(20, 10))},
        {"group with an empty item and a figure", [] {
             // The control points (40, 20) and (10, -10) set the extent of the figure, and half of
             // its border of 2 is added around them. The empty item must neither crash the walk
             // nor pull the bounds anywhere.
             auto g = std::make_shared<fw::Group2D>();
             g->append(nullptr);
             auto f = std::make_shared<fw::FigureShape>();
             f->borderWidth = 2;
             f->addLine(0, 0, 30, 0);
             f->addCubic(30, 0, 0, 0, 40, 20, 10, -10);
             g->append(f);
             g->x = 500;   // a group's own anchor takes no part
             return std::shared_ptr<fw::Object2D>(g); }, QRectF(QPointF(-1, -11), QPointF(41, 21))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The shape made here lives until the end of this statement, long enough for the bounds to
        // be computed from it and returned by value.
        const QRectF b = fw::objectBounds(*c.make());
        EXPECT_NEAR(b.left(), c.edges.left(), 1e-9);
        EXPECT_NEAR(b.top(), c.edges.top(), 1e-9);
        EXPECT_NEAR(b.right(), c.edges.right(), 1e-9);
        EXPECT_NEAR(b.bottom(), c.edges.bottom(), 1e-9);
    }
    // A group with nothing in it has null bounds rather than a point at its anchor.
    EXPECT_TRUE(fw::objectBounds(fw::Group2D()).isNull());
}

// Every kind answers shapeCast for each class as a cast does: a class that
// forgot its bit would be walked as its base.
TEST(VectorPicture, KindsAnswerAsCastsDo) {
    // Each shape is held as the common base class, so what it is can be learnt only by asking it.
    // A plain base object is in the list too, for which each of the casts below has to fail.
    const std::vector<std::pair<const char*, std::shared_ptr<fw::Object2D>>> shapes = {
        {"rect", std::make_shared<fw::RectShape>()},         {"round rect", std::make_shared<fw::RoundRectShape>()},
        {"pixmap", std::make_shared<fw::PixmapShape>()},     {"oval", std::make_shared<fw::OvalShape>()},
        {"arc", std::make_shared<fw::ArcShape>()},           {"string", std::make_shared<fw::StringShape>()},
        {"curve", std::make_shared<fw::CurveShape>()},       {"figure", std::make_shared<fw::FigureShape>()},
        {"group", std::make_shared<fw::Group2D>()},          {"plain", std::make_shared<fw::Object2D>()},
    };
    for (const auto& [name, shape] : shapes) {
        SCOPED_TRACE(name);
        // dynamic_cast is the reference here. Each class is asked of each shape, so a wrong yes is
        // caught as well as a wrong no. A new shape class needs a row above and a line below to be
        // covered.
        const fw::Object2D* p = shape.get();
        EXPECT_EQ(fw::shapeCast<fw::RectShape>(p) != nullptr, dynamic_cast<const fw::RectShape*>(p) != nullptr);
        EXPECT_EQ(fw::shapeCast<fw::RoundRectShape>(p) != nullptr, dynamic_cast<const fw::RoundRectShape*>(p) != nullptr);
        EXPECT_EQ(fw::shapeCast<fw::PixmapShape>(p) != nullptr, dynamic_cast<const fw::PixmapShape*>(p) != nullptr);
        EXPECT_EQ(fw::shapeCast<fw::OvalShape>(p) != nullptr, dynamic_cast<const fw::OvalShape*>(p) != nullptr);
        EXPECT_EQ(fw::shapeCast<fw::ArcShape>(p) != nullptr, dynamic_cast<const fw::ArcShape*>(p) != nullptr);
        EXPECT_EQ(fw::shapeCast<fw::StringShape>(p) != nullptr, dynamic_cast<const fw::StringShape*>(p) != nullptr);
        EXPECT_EQ(fw::shapeCast<fw::CurveShape>(p) != nullptr, dynamic_cast<const fw::CurveShape*>(p) != nullptr);
        EXPECT_EQ(fw::shapeCast<fw::FigureShape>(p) != nullptr, dynamic_cast<const fw::FigureShape*>(p) != nullptr);
        EXPECT_EQ(fw::shapeCast<fw::Group2D>(p) != nullptr, dynamic_cast<const fw::Group2D*>(p) != nullptr);
    }
    // A null pointer goes in and comes out, with no read through it.
    EXPECT_EQ(fw::shapeCast<fw::Group2D>(static_cast<const fw::Object2D*>(nullptr)), nullptr);
}

TEST(VectorPicture, TextBoundsSitOnTheBaselineAndRendersWhereBounded) {
    auto s = std::make_shared<fw::StringShape>();
    s->text = "Construct";
    s->textSize = 18;
    s->x = 80;
    s->y = 40;
    s->borderWidth = 0;
    // The anchor of a text is the middle of its width and lies on its baseline: the bounds are
    // centred on x = 80 and reach both above and below y = 40.
    const QRectF b = fw::objectBounds(*s);
    EXPECT_NEAR(b.center().x(), 80, 1e-9);
    EXPECT_LT(b.top(), 40);
    EXPECT_GT(b.bottom(), 40);

    auto g = std::make_shared<fw::Group2D>();
    auto r = rect(20, 10, 0);
    r->fillColor = Qt::red;
    auto o = std::make_shared<fw::OvalShape>();
    o->x = 40; o->y = 40; o->width = 20; o->height = 20; o->fillColor = Qt::blue; o->border = 0;
    g->append(r);
    g->append(o);
    QImage img = canvas(160, 160);
    {
        fw::Graphics gr(&img);
        // The offset is added to each item's own place, so the rectangle's centre goes from (100,
        // 100) to (110, 105) and the oval's from (40, 40) to (50, 45), which are the two points
        // probed.
        gr.drawObject(*g, 10, 5);
    }
    EXPECT_TRUE(near(img, 110, 105, Qt::red));
    EXPECT_TRUE(near(img, 50, 45, Qt::blue));
    EXPECT_TRUE(near(img, 41, 36, Qt::white));   // outside the oval, inside its box corner
    // The rectangle now covers rows 100 to 109, so this point above it is still blank.
    EXPECT_TRUE(near(img, 100, 90, Qt::white));
}

TEST(VectorPicture, RotationTurnsAboutTheAnchor) {
    QImage img = canvas(100, 100);
    {
        fw::Graphics g(&img);
        // A flat bar, 40 by 6, turned by a quarter about (50, 50) stands in columns 47 to 52 and
        // rows 30 to 69. The first point probed is black only if it was turned, and the second is
        // white only then.
        auto r = rect(40, 6, 0, M_PI / 2);
        r->x = r->y = 50;
        r->fillColor = Qt::black;
        g.drawObject(*r, 0, 0);
    }
    EXPECT_TRUE(near(img, 50, 32, Qt::black));
    EXPECT_TRUE(near(img, 32, 50, Qt::white));
}

// Fixture for the tests that write files or open print dialogs: a temporary folder for each test,
// a page counter for PDF files, and a clean-up of the hooks.
class PrintingTest : public ::testing::Test {
protected:
    // The hooks are static and outlive a test, so one left in place would answer the dialogs of
    // whichever test runs next. It runs after a failed assertion as well.
    void TearDown() override {
        fw::PrintDialogHooks::print = nullptr;
        fw::PrintDialogHooks::pageSetup = nullptr;
    }
    // Counts the page objects in a PDF's raw bytes, or gives -1 if it cannot be opened. The
    // pattern wants a character other than "s" after "/Page", so that the page tree's "/Type
    // /Pages" is not counted. Latin-1 maps each byte to one character, so binary parts do no harm.
    static int pdfPages(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray data = f.readAll();
        return int(QString::fromLatin1(data).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
    }
    QTemporaryDir dir;
};

TEST_F(PrintingTest, SetupTextRoundTrip) {
    fw::PrinterSetup a;
    a.setPageSize(QSizeF(612, 792));
    a.setLandscape(true);
    // The order is left, top, right, bottom, and the four values differ so that a mix-up would
    // show.
    a.setMargins(QMarginsF(36, 18, 24, 30));
    a.setResolution(300);
    const QString text = a.setupString();
    EXPECT_TRUE(text.contains("<!DOCTYPE plist"));
    fw::PrinterSetup b;
    b.setSetupString(text);
    EXPECT_TRUE(b.landscape());
    // Landscape swaps the sides of the page, 612 by 792 turning into 792 by 612, while the margins
    // keep their sides.
    EXPECT_EQ(b.pageWidth(), 792);
    EXPECT_EQ(b.pageHeight(), 612);
    EXPECT_EQ(b.width(), 792 - 36 - 24);
    EXPECT_EQ(b.height(), 612 - 18 - 30);
    // The origin is the corner of the printable area, so the paper's own corner lies at minus the
    // margins.
    EXPECT_EQ(b.left(), -36);
    EXPECT_EQ(b.top(), -18);
    EXPECT_EQ(b.horizontalResolution(), 300);
    EXPECT_EQ(b.setupString(), text);

    // The text is compared again at the end, after two refused texts and an empty one. This shows
    // that a refused text changes nothing either, not just that the empty one is passed over.
    const QString before = b.setupString();
    EXPECT_THROW(b.setSetupString("<html><body>no</body>"), fw::XMLException);
    EXPECT_THROW(b.setSetupString("<plist><dict>"), fw::XMLException);
    b.setSetupString("");
    EXPECT_EQ(b.setupString(), before);
}

TEST_F(PrintingTest, ThePageInPrinterDots) {
    struct Row {
        const char* name;
        bool landscape;
        int dpi;
        // In order: the resolution, width and height of the printable area, width and height of
        // the paper, and the paper's corner seen from the printable origin.
        fw::PrinterGeometry dots;
    };
    // A point is 1/72 inch, so at 300 dpi 612 points are 612 × 300 / 72 = 2550 dots and a margin
    // of 18 points is 75. The printable width is then 2550 - 2 × 75 = 2400.
    const Row rows[] = {
        {"Letter at 300 dpi, quarter-inch margins", false, 300, {300, 2400, 3150, 2550, 3300, -75, -75}},
        {"the same at 72 dpi: points", false, 72, {72, 576, 756, 612, 792, -18, -18}},
        {"landscape: the sides turned, the corner too", true, 300, {300, 3150, 2400, 3300, 2550, -75, -75}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fw::PrinterSetup setup;
        setup.setPageSize(QSizeF(612, 792));
        setup.setLandscape(row.landscape);
        setup.setMargins(QMarginsF(18, 18, 18, 18));
        setup.setResolution(row.dpi);
        EXPECT_EQ(setup.geometry(), row.dots);
        // The same numbers must come out of the QPrinter the setup makes, since drawing goes by
        // the printer and layout by the setup.
        EXPECT_EQ(fw::printerGeometry(setup.printer()), row.dots);
    }
}

TEST_F(PrintingTest, PrintsPagesToPdfAndCancelGivesNothing) {
    fw::PrinterSetup setup;
    setup.setPageSize(QSizeF(595, 842));
    setup.setMargins(QMarginsF(20, 20, 20, 20));
    const QString path = dir.filePath("out.pdf");
    setup.setOutputFileName(path);

    // The hook stands in for the dialog, and false is its Cancel: no graphics is returned and no
    // file appears at the path.
    fw::PrintDialogHooks::print = [](QPrinter&) { return false; };
    EXPECT_EQ(fw::openPrinterDialog(setup), nullptr);
    EXPECT_FALSE(QFile::exists(path));

    // Answers as a user who picks pages 2 to 3 and confirms.
    fw::PrintDialogHooks::print = [](QPrinter& p) {
        p.setPrintRange(QPrinter::PageRange);
        p.setFromTo(2, 3);
        return true;
    };
    {
        // The graphics owns the job, so the block has to end before the pages are counted: the PDF
        // is complete once it is destroyed.
        auto g = fw::openPrinterDialog(setup);
        ASSERT_NE(g, nullptr);
        // The chosen range is reported to the caller and filters nothing by itself: three pages
        // are drawn below and all three are in the file.
        EXPECT_EQ(g->firstPage(), 2);
        EXPECT_EQ(g->lastPage(), 3);
        // The paper less its margins of 20 on both sides: 595 - 40 and 842 - 40.
        EXPECT_EQ(g->width(), 555);
        EXPECT_EQ(g->height(), 802);
        g->drawText("page one", 10, 20);
        g->nextPage();
        g->fillRect(0, 0, 100, 100);
        g->nextPage();
        g->drawRect(0, 0, g->width(), g->height());
    }
    EXPECT_EQ(pdfPages(path), 3);
}

// A whole job into a PDF writes it only at its finish: until then the pages
// go into a new file beside it, and a job that goes unfinished (stopped,
// failed) leaves the PDF as it was, or none where there was none.
TEST_F(PrintingTest, AWholePdfIsWrittenAtTheJobsFinishOrNotAtAll) {
    const struct {
        const char* name;
        bool before, finished;
    } rows[] = {
        {"finished over an old PDF", true, true},
        {"finished where there was none", false, true},
        {"unfinished over an old PDF", true, false},
        {"unfinished where there was none", false, false},
    };
    const QString path = dir.filePath("whole.pdf");
    // The working file's name begins with a dot, so the listing finds it only when hidden files
    // are asked for.
    const auto leftovers = [this] {
        return QDir(dir.path()).entryList({QStringLiteral(".tavro-new-*")}, QDir::Files | QDir::Hidden);
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from a clean place; the PDF of the row before would otherwise count as
        // one that was there.
        QFile::remove(path);
        if (row.before)
            fw::FolderItem::fromNativePath(path).writeAll("the PDF before");
        fw::PrinterSetup setup;
        setup.setOutputFileName(path);
        {
            auto g = fw::openPrinter(setup, fw::PrinterGraphics::File::Whole);
            g->drawText("page one", 10, 20);
            g->nextPage();
            g->drawText("page two", 10, 20);
            EXPECT_EQ(leftovers().size(), 1) << "the pages go into no file of their own";
            if (row.before) {
                EXPECT_EQ(fw::FolderItem::fromNativePath(path).readAll(), QByteArray("the PDF before"));
            }
            // finish is called through a cast to a reference, which would throw if the printer
            // were some other kind of graphics. In the other rows the graphics is simply
            // destroyed, as happens when a job is broken off.
            if (row.finished)
                dynamic_cast<fw::PrinterGraphics&>(*g).finish();
        }
        // The working file has to be gone in both outcomes, whether it became the PDF or was
        // thrown away.
        EXPECT_EQ(leftovers(), QStringList());
        if (row.finished)
            EXPECT_EQ(pdfPages(path), 2);
        else if (row.before)
            EXPECT_EQ(fw::FolderItem::fromNativePath(path).readAll(), QByteArray("the PDF before"));
        else
            EXPECT_FALSE(QFile::exists(path));
    }
}

// A folder that takes no new file, whose PDF may still be written over: the
// pages wait in the temporary folder, and the PDF is written in place.
TEST_F(PrintingTest, AWholePdfInAFolderThatTakesNoNewFileIsWrittenOverInPlace) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into any folder";
    const QString folder = dir.filePath("closed");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/whole.pdf");
    fw::FolderItem::fromNativePath(path).writeAll("the PDF before");
    // Without the write permission no name can be added to the folder or taken from it, but the
    // PDF already in it can still be opened and written, since that depends on the file's own
    // permissions.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    fw::PrinterSetup setup;
    setup.setOutputFileName(path);
    {
        auto g = fw::openPrinter(setup, fw::PrinterGraphics::File::Whole);
        g->drawText("page one", 10, 20);
        dynamic_cast<fw::PrinterGraphics&>(*g).finish();
    }
    // The permission is given back before the checks, as the temporary folder could not be removed
    // with its contents otherwise.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(pdfPages(path), 1);
    // The folder holds the PDF and nothing else, hidden files included.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("whole.pdf")});
}

TEST_F(PrintingTest, PageSetupDialogThroughTheHook) {
    fw::PrinterSetup setup;
    // The hook works on the printer it is handed, and the setup must take over what was changed
    // there: the orientation is read back from the setup.
    fw::PrintDialogHooks::pageSetup = [](QPrinter& p) {
        p.setPageOrientation(QPageLayout::Landscape);
        return true;
    };
    EXPECT_TRUE(setup.pageSetupDialog());
    EXPECT_TRUE(setup.landscape());
    fw::PrintDialogHooks::pageSetup = nullptr;
    // With the hook cleared, the answers queued in the test hooks are used instead. One refusal is
    // queued, so the first call returns false and the second finds the queue empty.
    fw::TestHooks::Scope hooks;
    fw::TestHooks::answerPrint(false);
    EXPECT_FALSE(setup.pageSetupDialog());
    EXPECT_THROW(setup.pageSetupDialog(), fw::RuntimeException);   // no answer queued: no wait
}

TEST_F(PrintingTest, SavesPngAndJpeg) {
    QImage img(8, 8, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    // The picture is wholly transparent, which the two formats must treat differently: PNG keeps
    // the alpha, while JPEG has none to keep.
    for (const char* fmt : {"PNG", "JPEG"}) {
        SCOPED_TRACE(fmt);
        const QString path = dir.filePath(QStringLiteral("p.") + QLatin1String(fmt));
        fw::saveImageFile(img, path, fmt, 90);
        QImageReader r(path);
        EXPECT_EQ(r.format().toUpper(), QByteArray(fmt) == "JPEG" ? QByteArray("JPEG") : QByteArray("PNG"));
        const QImage back = r.read();
        ASSERT_FALSE(back.isNull());
        if (QByteArray(fmt) == "JPEG")
            EXPECT_TRUE(near(back, 4, 4, Qt::white));   // see-through lands on white
        else
            EXPECT_EQ(back.pixelColor(4, 4).alpha(), 0);
    }
    try {
        // The folder "none" was never made. The exception's message has to carry the system's own
        // reason for that, not just say that saving failed.
        fw::saveImageFile(img, dir.filePath("none/x.png"), "PNG");
        ADD_FAILURE() << "saved where no folder is";
    } catch (const fw::IOException& e) {
        EXPECT_TRUE(e.message().contains(fw::systemReason(ENOENT))) << e.message().toStdString();
    }
}

TEST_F(PrintingTest, PicturesAndVectorPicturesBecomeOnePagePdfFiles) {
    QImage img(200, 100, QImage::Format_ARGB32);
    img.fill(Qt::red);
    const QString picturePath = dir.filePath("picture.pdf");
    fw::savePicturePDF(img, picturePath);
    auto r = rect(40, 6, 0, 0);
    r->x = r->y = 50;
    r->fillColor = Qt::black;
    const QString objectPath = dir.filePath("object.pdf");
    // The height is given as 150.4 and the page comes out 150 points high, in whole points as the
    // table below expects.
    fw::saveObjectPDF(*r, 300, 150.4, objectPath);
    struct Case {
        const char* name;
        QString path;
        const char* mediaBox;
    };
    // A picture's page has one point for each pixel, so 200 by 100 pixels give a page of 200 by
    // 100 points. The box is matched as literal text, down to the six decimals.
    const Case cases[] = {
        {"picture at its own size", picturePath, "/MediaBox [0 0 200.000000 100.000000]"},
        {"vector picture on the page asked for", objectPath, "/MediaBox [0 0 300.000000 150.000000]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile f(c.path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray data = f.readAll();
        EXPECT_TRUE(data.startsWith("%PDF"));
        EXPECT_TRUE(data.contains(c.mediaBox));
        EXPECT_EQ(pdfPages(c.path), 1);
    }
    // An unwritable place raises and leaves an existing file as it was.
    EXPECT_THROW(fw::savePicturePDF(img, dir.filePath("none/p.pdf")), fw::IOException);
    // An empty picture is refused before the file is touched: the path given is that of the good
    // PDF from above, which still has its one page.
    EXPECT_THROW(fw::savePicturePDF(QImage(), picturePath), fw::NilObjectException);
    EXPECT_EQ(pdfPages(picturePath), 1);
}

TEST_F(PrintingTest, AGraphicsOnAPdfDocumentDrawsInPointsAndAddsPages) {
    // The size is in points, and the document has its first page from the start: one nextPage
    // makes two pages.
    fw::PdfDocument doc(200, 100);
    {
        fw::Graphics g(doc);
        EXPECT_EQ(g.width(), 200);
        EXPECT_EQ(g.height(), 100);
        g.fillRect(0, 0, 200, 100);
        g.nextPage();
        g.drawText("second", 10, 20);
    }
    // The graphics has ended by now, so the document is counted and saved with the second page
    // complete.
    EXPECT_EQ(doc.pageCount(), 2);
    const QString path = dir.filePath("doc.pdf");
    doc.save(path);
    EXPECT_EQ(pdfPages(path), 2);
}

TEST(MaskedPicture, TheMaskGreyIsTheTransparencyOfWhatIsDrawnOver) {
    struct Case {
        const char* name;
        int grey;
    };
    const Case cases[] = {
        {"black: opaque", 0},
        {"7F7F7F: about half", 0x7F},
        {"grey 100: 100 of 255 transparent", 100},
        {"white: see-through", 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The mask has the picture's size and is painted through a graphics of its own, like any
        // other image.
        fw::MaskedPicture k(20, 10);
        k.picture().fill(QColor(255, 0, 0));
        {
            fw::Graphics g(&k.mask());
            g.setForeColor(QColor(c.grey, c.grey, c.grey));
            g.fillRect(0, 0, 20, 10);
        }
        QImage under = canvas(20, 10);
        under.fill(QColor(0, 0, 255));
        {
            fw::Graphics g(&under);
            g.drawPicture(k.toImage(), 0, 0);
        }
        // Each channel: (grey × under + (255 − grey) × picture) ÷ 255.
        const int red = (255 - c.grey) * 255 / 255, blue = c.grey * 255 / 255;
        // Grey 100 over blue gives red 155 and blue 100. Green stays 0, as neither image has any,
        // and the narrower tolerance of 3 leaves room just for rounding.
        EXPECT_TRUE(near(under, 10, 5, QColor(red, 0, blue), 3));
    }
    fw::MaskedPicture fresh(4, 4);
    EXPECT_EQ(fresh.toImage().pixelColor(1, 1), QColor(Qt::white));   // starts opaque white
    // The picture is 4 wide and the mask 3: sizes that do not match are refused rather than
    // stretched or cut.
    EXPECT_THROW(fw::applyGreyMask(QImage(4, 4, QImage::Format_RGB32), QImage(3, 4, QImage::Format_RGB32)),
                 fw::InvalidArgumentException);
    EXPECT_THROW(fw::MaskedPicture(0, 4), fw::InvalidArgumentException);
}

} // namespace

// Fills and unscaled pictures on whole pixels are drawn without smoothing
// and tall blended fills in bands: every pixel as the antialiased painter
// draws the same rectangle or picture in one go, moved or not.
TEST(Graphics, FillsAndUnscaledPicturesArePaintedAsTheSmoothPainterPaintsThem) {
    // Colour and alpha vary along both axes, so a shift by one pixel or a mirrored picture changes
    // the result. The alpha runs from 40 to 98, so each pixel blends with what lies under it.
    QImage picture(37, 23, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, QColor(x * 7 % 256, y * 11 % 256, (x * y) % 256, 40 + (x + y) % 200));
    struct Row {
        const char* name;
        QRectF rect;
        QColor color;
        // A move already set on the painter. By half a pixel it turns whole coordinates into
        // fractional ones, so the way of painting has to be chosen by where the edges end up and
        // not by the numbers passed in.
        QPointF moved;
    };
    const Row rows[] = {
        {"opaque, whole pixels", {3, 4, 50, 150}, QColor(20, 40, 200), {}},
        {"half transparent, tall", {2, 1, 40, 190}, QColor(200, 10, 10, 128), {}},
        {"thin and tall edge", {10, 0, 1, 199}, QColor(0, 0, 0, 60), {}},
        {"fractional edges, tall", {2.5, 3.25, 30.5, 170.75}, QColor(10, 120, 10, 200), {}},
        {"moved by whole pixels", {1, 2, 20, 120}, QColor(90, 90, 0, 100), {5, 7}},
        {"moved by half a pixel", {1, 2, 20, 120}, QColor(90, 90, 0, 100), {0.5, 0.5}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QImage ours = canvas(64, 200), smooth = canvas(64, 200);
        {
            QPainter p(&ours);
            // The move is made on the painter before the graphics is put on it, so the graphics
            // meets a transform it did not set itself.
            p.translate(r.moved);
            fw::Graphics g(&p, ours.width(), ours.height());
            g.setForeColor(r.color);
            g.fillRect(r.rect.x(), r.rect.y(), r.rect.width(), r.rect.height());
            // The -1 values stand for the picture's own size, both for the target and for the part
            // taken, which makes this the unscaled case. It is laid over the fill, so an error in
            // either shows.
            g.drawPicture(picture, 20, 30, -1, -1, 0, 0, -1, -1);
        }
        {
            QPainter p(&smooth);
            p.translate(r.moved);
            // The reference is painted with both smoothing hints on, in single calls.
            p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            p.fillRect(r.rect, r.color);
            p.drawImage(QRectF(20, 30, picture.width(), picture.height()), picture,
                        QRectF(0, 0, picture.width(), picture.height()));
        }
        EXPECT_EQ(ours, smooth);
    }
}

// A line of text under a clip is left out, unshaped, only when none of the
// rows its glyphs can reach lies in the clip; one just outside it still
// paints the part that reaches in (the clip here is rows 40 to 60, the text
// 20 pixels: three sizes above the baseline and two below are reachable).
TEST(Graphics, TextWhollyOutsideTheClipIsNeitherShapedNorDrawn) {
    struct Row {
        const char* name;
        double baseline;
        bool shaped, inkInClip;
    };
    // With a size of 20 the reach runs from 60 above the baseline to 40 below it. Baseline 110
    // reaches up to row 50, inside the clip, so the text is shaped though it leaves no ink there.
    // Baseline 121 reaches up to 61 and baseline -1 down to 39, both just missing rows 40 to 59.
    const Row rows[] = {
        {"inside", 55, true, true},
        {"below, its tops reaching in", 72, true, true},
        {"above, its descenders reaching in", 38, true, true},
        {"below within reach, nothing in the clip", 110, true, false},
        {"three sizes and more below", 121, false, false},
        {"two sizes and more above", -1, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QImage img = canvas(200, 200);
        // The store keeps the texts that get shaped, so its size afterwards tells whether the text
        // was shaped or left out before that.
        fw::ShapedTexts store;
        {
            fw::Graphics g(&img);
            // Lends the store to the graphics for this block. It is declared after the graphics
            // and so ends before it, while the store outlives both.
            const fw::Graphics::ShapedTextsLent lent(g, store);
            g.setTextFont(QStringLiteral("Helvetica"));
            g.setTextSize(20);
            g.setDrawingColor(Qt::black);
            g.painter().setClipRect(QRectF(0, 40, 200, 20));
            g.drawText(QStringLiteral("Hgjpqy"), 5, row.baseline);
        }
        EXPECT_EQ(store.size(), row.shaped ? 1u : 0u);
        // Counts the rows of the clip alone, since these are the rows that the expectation is
        // about.
        int ink = 0;
        for (int y = 40; y < 60; ++y)
            for (int x = 0; x < 200; ++x)
                ink += img.pixelColor(x, y).lightness() < 128;
        EXPECT_EQ(ink > 0, row.inkInClip) << ink;
    }
}

// A store that keeps from the second drawing draws a text the first time as
// Qt draws it and keeps nothing; the second drawing keeps it, the third
// draws from what was kept: the same pixels each time. The first drawings
// it notes are its own: the same text drawn from another store is new to it.
TEST(Graphics, AStoreKeepingFromTheSecondDrawingKeepsATextDrawnTwice) {
    using Keeping = fw::ShapedTexts::Keeping;
    struct Row {
        const char* name;
        Keeping keeping;
        bool drawnBeforeFromAnotherStore;
        // The store's size after the first, second and third drawing of the same text.
        std::size_t keptAfter[3];
    };
    const Row rows[] = {
        {"from the first drawing", Keeping::FromFirstDrawing, false, {1, 1, 1}},
        {"from the second drawing", Keeping::FromSecondDrawing, false, {0, 1, 1}},
        {"from the second, the text drawn from another store before", Keeping::FromSecondDrawing, true, {0, 1, 1}},
    };
    // The text holds accented letters and a ligature character besides plain ones, so the glyphs
    // kept are not just those of ASCII.
    const QString text = QStringLiteral("Kept glyphs: naïve café ﬁne");
    const auto draw = [&](fw::ShapedTexts* store) {
        QImage img = canvas(300, 40);
        {
            fw::Graphics g(&img);
            // The loan must last until the text is drawn but exist only where a store was given;
            // the optional allows both, and being declared after the graphics it ends before it.
            std::optional<fw::Graphics::ShapedTextsLent> lent;
            if (store)
                lent.emplace(g, *store);
            g.setTextFont(QStringLiteral("Helvetica"));
            g.setTextSize(18);
            g.setDrawingColor(Qt::black);
            g.drawText(text, 4, 28);
        }
        return img;
    };
    // Drawn with no store lent, this is the reference for each drawing in each row.
    const QImage asQtDrawsIt = draw(nullptr);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Made in each row but drawn from in just one of them, before the store under test exists:
        // whatever was noted there must not count as a first drawing for the other.
        fw::ShapedTexts other(fw::ShapedTexts::kDefaultTexts, row.keeping);
        if (row.drawnBeforeFromAnotherStore)
            draw(&other);
        fw::ShapedTexts store(fw::ShapedTexts::kDefaultTexts, row.keeping);
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k + 1);
            // The pixels are compared at each step, so neither the change from Qt's drawing to the
            // kept glyphs nor the reuse of these may move or recolour anything.
            EXPECT_EQ(draw(&store), asQtDrawsIt);
            EXPECT_EQ(store.size(), row.keptAfter[k]);
        }
        // A copy of a store takes over its way of keeping.
        EXPECT_EQ(fw::ShapedTexts(store).keeping(), row.keeping);
    }
}
