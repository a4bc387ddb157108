// What a painted net looks like, pixel for pixel: a fixed net that uses every
// kind of node, mark, selection, link line, end and decoration is painted into
// an image offscreen and compared with the picture it has always given (a
// checksum of the pixels), so that work on the speed of painting cannot change
// a picture unnoticed, nor what a window onto part of a net shows. The sums
// belong to the Qt and the DejaVu fonts the build machine has: when either
// changes, paint the pictures again, look at them, and take their new sums.
#include <QCryptographicHash>
#include <QImage>

#include <gtest/gtest.h>

#include "framework/core/Graphics.h"
#include "net/Link.h"
#include "net/MapU.h"
#include "NetKit.h"

using namespace tv;

namespace {

class PicturesOfNets : public nettest::NetTest {
protected:
    PicturesOfNets() {
        MapU::Init();
        net = Map::New();
        net->AddDefaults();
        MapU::AddLogicStyles(*net);
        // Dashed, double and reversed lines with ends and decorations.
        const fw::Color red = fw::rgb(200, 0, 0), blue = fw::rgb(0, 0, 200);
        net->AddLinkStyle(QStringLiteral("Dashes"), 2, 5, 8, 11, 2, 14, red, blue, red, blue);
        net->AddLinkStyle(QStringLiteral("Dots"), 4, 0, 0, 17, 4 | 256, 20, blue, red, blue, red);
        net->AddLinkStyle(QStringLiteral("Back"), 95, 22, 3, 9, 6 | 512, 7, red, red, blue, blue);

        // One node of every type, in rows; some of two lines, some marked,
        // some selected, one behind the links.
        const qsizetype types = net->Styles.count();
        for (qsizetype k = 0; k < types; ++k) {
            const QString label = k % 3 == 0 ? QStringLiteral("Two\rlines %1").arg(k) : QStringLiteral("Node %1").arg(k);
            auto n = net->AddNode(k, 20 + (k % 6) * 95, 20 + (k / 6) * 70, label);
            n->mark = std::uint32_t(k % 4 == 1 ? ((k % 3) << 8) | (1u << (k % 8)) : 0);
            if (k % 5 == 2)
                n->mark |= 64 | 128 | 16;
            n->sel = k % 7 == 3 ? (k % 3) + 1 : 0;
        }
        net->Nodes[0]->back = true;
        // Point-like nodes of the three kinds.
        for (int kind = 1; kind <= 3; ++kind) {
            auto p = net->AddNode(0, 30 + 40 * kind, 300, QString());
            p->type = (kind << 10) | (kind << 8);
            p->sel = kind == 1 ? 1 : 0;
        }
        // Links of every type between nodes far apart, some doubled, some labelled.
        const qsizetype linkTypes = net->LinkStyles.count();
        for (qsizetype k = 0; k < linkTypes + 6; ++k) {
            const auto& a = net->Nodes[k % types];
            const auto& b = net->Nodes[(k * 7 + 5) % types];
            const std::int64_t second = k % 4 == 3 ? (k + 1) % linkTypes : -1;
            net->AddLink(a, b, k % linkTypes, second, k % 2 == 0 ? Link::SameWay : Link::LabelShown,
                         k % 3 == 0 ? QStringLiteral("label %1").arg(k) : QString());
        }
        net->setShowLinkLabels(false);
    }

    QImage paint(std::int64_t width, std::int64_t height, std::int64_t xOffset, std::int64_t yOffset,
                 std::int64_t mode = 0) const {
        QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        fw::Graphics g(&image);
        net->PaintMap(g, mode, width, height, xOffset, yOffset);
        return image;
    }

    static QString checksum(const QImage& image) {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (int y = 0; y < image.height(); ++y)
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)),
                                        qsizetype(image.width()) * 4));
        return QString::fromLatin1(hash.result().toHex().left(16));
    }

    fw::Ref<Map> net;
};

} // namespace

TEST_F(PicturesOfNets, TheFixedNetPaintsAsItAlwaysHas) {
    struct Row {
        const char* name;
        std::int64_t mode, width, height, xOffset, yOffset;
        const char* sum;
    };
    const Row rows[] = {
        {"on screen, with selection frames", 0, 620, 340, -10, -5, "2a96713d00a2ed9c"},
        {"for export, without them", 1, 620, 340, 0, 0, "cfce4b3251a2afad"},
        {"selected nodes only", 2, 620, 340, 0, 0, "90b5b3fdac2f0d2f"},
        // Windows onto the net: nodes and links cut by the edges, links that
        // cross the window with both ends outside, nothing at all.
        {"a window cutting through nodes and links", 0, 170, 97, 63, 41, "81b24bd7ae3689c7"},
        {"a strip across the middle", 0, 620, 30, 0, 150, "be1e3daaf1381cad"},
        {"a narrow column that links cross", 0, 17, 340, 301, 0, "32e553c306226591"},
        {"the bottom right corner", 0, 170, 90, 450, 250, "c656dc081852ae75"},
        {"far from every node", 0, 100, 100, 2000, 2000, "d1e8c9ad276e55db"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(checksum(paint(row.width, row.height, row.xOffset, row.yOffset, row.mode)),
                  QString::fromLatin1(row.sum));
    }
}
