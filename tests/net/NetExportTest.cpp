// A net as a picture and as an HTML image map.
#include "NetKit.h"

#include <algorithm>
#include <cstdlib>

#include <QPainter>
#include <QTemporaryDir>

#include "framework/core/FolderItem.h"
#include "framework/core/VectorPicture.h"
#include "net/MapExport.h"
#include "net/NetException.h"
#include "support/QtWarnings.h"
#include "util/OStream.h"

namespace {

using namespace tv;
using nettest::NetTest;

class NetExport : public NetTest {};

// A picture's size; none for no picture.
QSize sizeOf(const std::optional<fw::Picture>& picture) {
    return picture ? QSize(picture->width(), picture->height()) : QSize();
}

// A stream that keeps what is flushed.
class KeptStream : public OStream {
public:
    KeptStream() : OStream(QStringLiteral("-0"), 100) {}
    void Flush() override { kept += GetString(true); }
    QString kept;
};

TEST_F(NetExport, TheImageMapLinksOnlyPagesAndEscapesEveryText) {
    const auto net = boxNet();
    const struct {
        const char* name;
        QString note;
        QString area;   // "" when the node gets none
    } rows[] = {
        {"a web page", QStringLiteral("https://example.org/a?b=1&c=2"),
         QStringLiteral("href=\"https://example.org/a?b=1&amp;c=2\"")},
        {"mail", QStringLiteral("mailto:someone@example.org"), QStringLiteral("href=\"mailto:someone@example.org\"")},
        {"a quote that would end the attribute", QStringLiteral("http://x.org/\"onmouseover=\"alert(1)"),
         QStringLiteral("href=\"http://x.org/&quot;onmouseover=&quot;alert(1)\"")},
        {"a script link", QStringLiteral("javascript:alert(1)"), QString()},
        {"a relative address", QStringLiteral("notes/page one.html"), QStringLiteral("href=\"notes/page one.html\"")},
        {"no note", QString(), QString()},
    };
    for (const auto& r : rows)
        net->AddNode(0, 10, 10, 20, 10, QStringLiteral("n"), r.note, 0, false);
    KeptStream stream;
    MapExport::MakeWebMap(*net, stream, QStringLiteral("Plan <1>"), 2);
    const QString map = stream.kept;
    EXPECT_EQ(map.count(QStringLiteral("<area ")), 4);
    for (qsizetype i = 0; i < std::ssize(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        if (!rows[i].area.isEmpty()) {
            EXPECT_TRUE(map.contains(rows[i].area));
            EXPECT_TRUE(map.contains(QStringLiteral("target=\"Plan &lt;1&gt;.%1\"").arg(i)));
        }
    }
    EXPECT_FALSE(map.contains(QStringLiteral("javascript")));
    EXPECT_TRUE(map.contains(QStringLiteral("<map name=\"Plan &lt;1&gt;\">")));
    EXPECT_TRUE(map.contains(QStringLiteral("<img src=\"Plan &lt;1&gt;.png\" usemap=\"#Plan &lt;1&gt;\"")));
}

TEST_F(NetExport, APictureOfTheSelectionOrTheWholeNetAtItsScale) {
    const auto net = boxNet();
    net->AddNode(0, 0, 0, 40, 20, QStringLiteral("a"), QString(), 0, false);
    const auto b = net->AddNode(0, 100, 50, 40, 20, QStringLiteral("b"), QString(), 0, false);
    cRect whole;
    net->SurroundRect(&whole, false);
    const auto all = MapExport::MakePicture(*net, true, 1.0);   // nothing selected: all
    EXPECT_EQ(sizeOf(all), QSize(int(whole.width), int(whole.height)));
    b->sel = 1;
    const auto one = MapExport::MakePicture(*net, true, 2.0);
    EXPECT_EQ(sizeOf(one), QSize(int(b->width + 8) * 2, int(b->height + 8) * 2));
    // Nothing to draw: the surrounding rectangle alone; too much to hold: no picture.
    EXPECT_EQ(sizeOf(MapExport::MakePicture(*Map::New(), false, 1.0)), QSize(8, 8));
    EXPECT_EQ(sizeOf(MapExport::MakePicture(*Map::New(), false, 0.0)), QSize(8, 8)) << "no scale draws at 1";
    net->AddNode(0, 4000000, 4000000, 40, 20, QStringLiteral("far"), QString(), 0, false);
    EXPECT_FALSE(MapExport::MakePicture(*net, false, 1.0));
}

// The net's drawing, played over white, is the picture MakePicture paints,
// of the whole net or of its selection; a net too large for that picture
// has no drawing either.
TEST_F(NetExport, TheNetsDrawingMakesThePictureItPaints) {
    const auto net = boxNet();
    const auto a = net->AddNode(0, 0, 0, 60, 24, QStringLiteral("a label"), QString(), 0, false);
    const auto b = net->AddNode(1, 140, 70, 50, 30, QStringLiteral("b"), QString(), 0, false);
    net->AddLink(a, b, 0, -1, 0, QStringLiteral("link"));
    const auto played = [](const MapExport::Drawing& drawing) {
        QImage pixels(drawing.size, QImage::Format_ARGB32_Premultiplied);
        pixels.fill(Qt::white);
        QPainter painter(&pixels);
        painter.drawPicture(0, 0, drawing.commands);
        painter.end();
        return pixels;
    };
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "the selection" : "the whole net");
        b->sel = selected ? 1 : 0;
        const auto drawing = MapExport::MakeDrawing(*net, true);
        const auto picture = MapExport::MakePicture(*net, true, 1.0);
        ASSERT_TRUE(drawing && picture);
        EXPECT_EQ(drawing->size, QSize(picture->width(), picture->height()));
        // The same pixels, but for the shading of an edge that a recorded
        // position, rounded, moves by a fraction of a pixel.
        const QImage drawn = played(*drawing);
        const QImage painted = picture->image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        int most = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb p = drawn.pixel(x, y), q = painted.pixel(x, y);
                for (const int shift : {0, 8, 16, 24})
                    most = std::max(most, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
            }
        EXPECT_LE(most, 8);
    }
    net->AddNode(0, 4000000, 4000000, 40, 20, QStringLiteral("far"), QString(), 0, false);
    EXPECT_FALSE(MapExport::MakeDrawing(*net, false));
}

TEST_F(NetExport, PictureSizesAreTruncatedToWholePixels) {
    const auto net = boxNet();
    box(net, 0, 0, 93, 20);   // surrounded: 101 × 28
    EXPECT_EQ(sizeOf(MapExport::MakePicture(*net, false, 1.5)), QSize(151, 42));
    EXPECT_EQ(sizeOf(MapExport::MakePicture(*net, false, 2.0)), QSize(202, 56));
    const QByteArray png = MapExport::MakeImageStr(*net, QStringLiteral("png"), 1e300, false);
    ASSERT_TRUE(png.startsWith("\x89PNG"));
    // The size from the PNG header: width and height, big-endian, at 16 and 20.
    const auto word = [&png](int at) {
        return std::int64_t(quint8(png[at])) << 24 | std::int64_t(quint8(png[at + 1])) << 16 |
               std::int64_t(quint8(png[at + 2])) << 8 | std::int64_t(quint8(png[at + 3]));
    };
    EXPECT_LE(word(16) * word(20), MapExport::kMaxPicturePixels);
    EXPECT_GT(word(16) * word(20), MapExport::kMaxPicturePixels / 2);
}

TEST_F(NetExport, OtherScalesScaleTheNetsGroupAndANegativeOneKeepsItsShapes) {
    const auto net = boxNet();
    box(net, 20, 10, 93, 20);   // surrounded: 16, 6, 101 × 28
    const auto frame = [](const fw::Object2D& picture) {
        return std::dynamic_pointer_cast<fw::RectShape>(dynamic_cast<const fw::Group2D&>(picture).items.at(0));
    };
    const auto plain = frame(*net->O2D());
    ASSERT_TRUE(plain);

    const auto shapes = MapExport::O2DPicture(*net, false, -2);
    ASSERT_TRUE(shapes);
    EXPECT_EQ(shapes->depth(), 0);
    EXPECT_EQ(QSize(shapes->width(), shapes->height()), QSize(202, 56));
    ASSERT_TRUE(shapes->objects());
    const auto scaled = frame(*shapes->objects());
    ASSERT_TRUE(scaled);
    // Scaled about the net's origin and moved so the surrounding box starts at 0, 0.
    EXPECT_EQ(QList<double>({scaled->x, scaled->y, scaled->scale, scaled->width}),
              QList<double>({(plain->x - 16) * 2, (plain->y - 6) * 2, 2, plain->width}));

    const auto pixels = MapExport::O2DPicture(*net, false, 2);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->depth(), 32);
    EXPECT_EQ(pixels->image().size(), QSize(202, 56));
    // As the unscaled picture looks through a painter scaled by 2.
    QImage expected(202, 56, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(2, 2);
        painter.translate(-16, -6);
        fw::renderObject(painter, *net->O2D());
    }
    int differing = 0;
    for (int y = 0; y < 56; ++y)
        for (int x = 0; x < 202; ++x) {
            const QRgb a = pixels->image().pixel(x, y), b = expected.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 6)
                ++differing;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_NE(pixels->image().pixel(2 * (20 - 16), 2 * (10 - 6) + 20), qRgb(255, 255, 255)) << "the frame is drawn";

    for (const double none : {0.0, std::nan("")})
        EXPECT_FALSE(MapExport::O2DPicture(*net, false, none)) << none;
    // A picture at a scale below 0 is the vector picture.
    const auto made = MapExport::MakePicture(*net, false, -2);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->depth(), 0);
    EXPECT_EQ(sizeOf(made), QSize(202, 56));
    // A picture file holds pixels: there a scale below 0 draws at 1.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("net.png"));
    ASSERT_TRUE(net->SaveImage(fw::FolderItem::fromNativePath(path), false, QStringLiteral("net"), -2,
                               QStringLiteral("PNG")));
    EXPECT_EQ(QImage(path).size(), QSize(101, 28));
}

// Each picture file of a net: PNG and JPEG at 1 and 2 are written without a
// word from Qt (the painter's saved states balanced); a kind the net is not
// saved as asks for no file, writes none and says why.
TEST_F(NetExport, SaveImageWritesItsKindsQuietlyAndRefusesAnyOther) {
    const auto net = boxNet();
    box(net, 10, 10, 80, 30)->label = QStringLiteral("A");
    net->SurroundRectNormal();
    QTemporaryDir dir;
    const struct {
        const char* kind;
        double scale;
        const char* format;
    } rows[] = {{"PNG", 1, "PNG"}, {"PNG", 2, "PNG"}, {"JPEG", 1, "JPEG"}, {"jpeg", 3, "JPEG"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.kind) + " x" + std::to_string(int(r.scale)));
        const QString path = dir.filePath(QStringLiteral("net-%1-%2").arg(QLatin1String(r.kind)).arg(r.scale));
        QString refusal = QStringLiteral("left over");
        const tvtest::QtWarnings warnings;
        ASSERT_TRUE(net->SaveImage(fw::FolderItem::fromNativePath(path), false, QStringLiteral("net"), r.scale,
                                   QString::fromLatin1(r.kind), &refusal));
        EXPECT_EQ(warnings.messages, QStringList());
        EXPECT_EQ(refusal, QString());
        const QImage written(path, r.format);
        EXPECT_EQ(written.width(), int(net->width * r.scale));
    }
    for (const char* kind : {"GIF", "", "svg"}) {
        SCOPED_TRACE(kind);
        const QString path = dir.filePath(QStringLiteral("other"));
        QString refusal;
        EXPECT_FALSE(net->SaveImage(fw::FolderItem::fromNativePath(path), false, QStringLiteral("net"), 1,
                                    QString::fromLatin1(kind), &refusal));
        EXPECT_EQ(refusal, QStringLiteral("A net is saved as a PNG or JPEG picture, not as \"%1\".")
                               .arg(QString::fromLatin1(kind)));
        EXPECT_FALSE(QFile::exists(path));
    }
}

// The ink of a straight run of pixels across a line: its width in pixels,
// however the painter shared it between neighbouring pixels.
double inkAlong(const QImage& picture, QPoint from, QPoint step, int count) {
    double ink = 0;
    for (int i = 0; i < count; ++i, from += step)
        if (picture.rect().contains(from))
            ink += (255.0 - qGray(picture.pixel(from))) / 255.0;
    return ink;
}

// Fault: scaled pixel pictures went through the vector picture, which
// stroked links and other curves one pixel wide at every scale while boxes
// and texts grew: each picture file and picture text at 2 and 3, brought
// back to the size at 1, draws every line as wide as the picture at 1.
TEST_F(NetExport, EveryPictureKindScalesItsLinesWithTheNet) {
    const auto net = boxNet();
    net->Styles[0]->pensize = 2;
    const auto a = box(net, 0, 0, 40, 20), b = box(net, 200, 0, 40, 20);
    net->AddLink(a, b, 0, -1, 0, QString());
    net->SurroundRectNormal();
    cRect around;
    net->SurroundRect(&around, false);
    QTemporaryDir dir;
    const auto picture = [&](const char* kind, double scale) {
        const QString k = QString::fromLatin1(kind);
        if (k == QLatin1String("png") || k == QLatin1String("jpg"))
            return QImage::fromData(MapExport::MakeImageStr(*net, k, scale, false));
        const QString path = dir.filePath(QStringLiteral("net-%1-%2").arg(k).arg(scale));
        if (!net->SaveImage(fw::FolderItem::fromNativePath(path), false, QStringLiteral("net"), scale, k))
            return QImage();
        return QImage(path, kind);
    };
    // Across the link half-way between the nodes, and across the first
    // node's left frame at its middle: the ink per net unit.
    const auto widths = [&](const QImage& shot, double scale) {
        const int s = int(scale);
        const QPoint link((120 - int(around.left)) * s, 0), frame(0, (10 - int(around.top)) * s);
        return std::pair{inkAlong(shot, link, {0, 1}, shot.height()) / scale,
                         inkAlong(shot, frame, {1, 0}, (10 - int(around.left)) * s) / scale};
    };
    for (const char* kind : {"PNG", "JPEG", "png", "jpg"}) {
        const QImage one = picture(kind, 1);
        ASSERT_FALSE(one.isNull()) << kind;
        const auto [link, frame] = widths(one, 1);
        EXPECT_GT(link, 0.7) << kind << ": the link is drawn";
        EXPECT_GT(frame, 1.5) << kind << ": the frame's two rings are drawn";
        for (const double scale : {2.0, 3.0}) {
            SCOPED_TRACE(std::string(kind) + " x" + std::to_string(int(scale)));
            const QImage shot = picture(kind, scale);
            ASSERT_EQ(shot.size(), one.size() * int(scale));
            const auto [scaledLink, scaledFrame] = widths(shot, scale);
            EXPECT_NEAR(scaledLink, link, 0.3);
            EXPECT_NEAR(scaledFrame, frame, 0.3);
        }
    }
}

TEST_F(NetExport, ANetTooLargeForAnyPictureIsRefusedInWords) {
    // Each net would make hundreds of thousands of pen rings, one pixel
    // apart, that no picture could show apart.
    struct Case {
        const char* what;
        std::int64_t form, pen, side, nodes;
    };
    for (const Case& c : {Case{"a pen of 630000 sizing its node to 1.26 million", 0, 630000, 1260000, 1},
                          Case{"an oval's pen of 70000", 2, 70000, 140014, 1},
                          Case{"nodes on top of each other within a picture's size", 0, 4000, 8000, 260}}) {
        const auto net = boxNet();
        net->Styles[size_t(c.form)]->pensize = c.pen;
        for (std::int64_t i = 0; i < c.nodes; ++i)
            box(net, 0, 0, c.side, c.side, c.form);
        net->SurroundRectNormal();
        try {
            (void)net->O2D();
            ADD_FAILURE() << c.what << ": drawn";
        } catch (const NetException& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("too large to draw"))) << c.what;
        }
        EXPECT_FALSE(MapExport::MakePicture(*net, false, 0.001)) << c.what;
        EXPECT_TRUE(MapExport::MakeImageStr(*net, QStringLiteral("png"), 0.5, false).isEmpty()) << c.what;
    }
    // A large net that is a drawing keeps all its rings.
    const auto net = boxNet();
    net->Styles[0]->pensize = 40;
    for (int i = 0; i < 100; ++i)
        box(net, i * 200, i * 100, 100, 100);
    net->SurroundRectNormal();
    EXPECT_EQ(net->O2D()->count(), 100 * 40 + (net->Background() ? 1 : 0));
}

TEST_F(NetExport, TheImageMapHasItsLinesAndRelativeLinks) {
    const auto net = boxNet();
    for (int i = 0; i < 3; ++i)
        box(net, 0, 0, 5, 5);
    net->AddNode(0, 10, 20, 100, 30, QStringLiteral("n"), QStringLiteral("page.html"), 0, false);
    net->AddNode(0, 10, 20, 100, 30, QStringLiteral("n"), QStringLiteral("javascript:alert(1)"), 0, false);
    net->width = 120;
    net->height = 60;
    KeptStream stream;
    MapExport::MakeWebMap(*net, stream, QStringLiteral("Net"), 2);
    const QStringList lines = stream.kept.split(QLatin1Char('\n'));
    const QStringList expected = {
        QStringLiteral("<!-- This is the client side image map -->"),
        QStringLiteral("<map name=\"Net\">"),
        QStringLiteral("<area shape=\"rect\" coords=\"10,20,110,50\" href=\"page.html\" target=\"Net.3\">"),
        QStringLiteral("</MAP>"),
        QString(),
        QStringLiteral("<!-- This is the image -->"),
        QStringLiteral("<img src=\"Net.png\" usemap=\"#Net\" width=\"120\" height=\"60\">"),
        QString(),
        QString(),
    };
    EXPECT_EQ(lines, expected);
}

} // namespace
