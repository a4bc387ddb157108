// A net as a picture and as an HTML image map.
#include "NetKit.h"

#include "net/MapExport.h"
#include "text/OStream.h"

namespace {

using namespace tv;
using nettest::NetTest;

class NetExport : public NetTest {};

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
    const QImage all = MapExport::MakePicture(*net, true, 1.0);   // nothing selected: all
    EXPECT_EQ(all.size(), QSize(int(whole.width), int(whole.height)));
    b->sel = 1;
    const QImage one = MapExport::MakePicture(*net, true, 2.0);
    EXPECT_EQ(one.size(), QSize(int(b->width + 8) * 2, int(b->height + 8) * 2));
    // Nothing to draw: the surrounding rectangle alone; too much to hold: no picture.
    EXPECT_EQ(MapExport::MakePicture(*Map::New(), false, 1.0).size(), QSize(8, 8));
    EXPECT_EQ(MapExport::MakePicture(*Map::New(), false, 0.0).size(), QSize(8, 8)) << "no scale draws at 1";
    net->AddNode(0, 4000000, 4000000, 40, 20, QStringLiteral("far"), QString(), 0, false);
    EXPECT_TRUE(MapExport::MakePicture(*net, false, 1.0).isNull());
}

TEST_F(NetExport, PictureSizesAreTruncatedToWholePixels) {
    const auto net = boxNet();
    box(net, 0, 0, 93, 20);   // surrounded: 101 × 28
    EXPECT_EQ(MapExport::MakePicture(*net, false, 1.5).size(), QSize(151, 42));
    EXPECT_EQ(MapExport::MakePicture(*net, false, 2.0).size(), QSize(202, 56));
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
