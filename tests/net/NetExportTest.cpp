// A net as a picture and as an HTML image map.
#include "NetKit.h"

#include "net/MapExport.h"

namespace {

using namespace tv;
using nettest::NetTest;

class NetExport : public NetTest {};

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
        {"plain words", QStringLiteral("just a note"), QString()},
        {"no note", QString(), QString()},
    };
    for (const auto& r : rows)
        net->AddNode(0, 10, 10, 20, 10, QStringLiteral("n"), r.note, 0, false);
    const QString map = MapExport::MakeWebMap(*net, QStringLiteral("Plan <1>"), 2);
    EXPECT_EQ(map.count(QStringLiteral("<area ")), 3);
    for (qsizetype i = 0; i < std::size(rows); ++i) {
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
    // Nothing to draw, or too much to hold: no picture.
    EXPECT_TRUE(MapExport::MakePicture(*Map::New(), false, 1.0).isNull());
    net->AddNode(0, 4000000, 4000000, 40, 20, QStringLiteral("far"), QString(), 0, false);
    EXPECT_TRUE(MapExport::MakePicture(*net, false, 1.0).isNull());
}

} // namespace
