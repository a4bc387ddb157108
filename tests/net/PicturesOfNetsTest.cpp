// What a painted net draws, call by call: a fixed net that uses every kind
// of node, mark, selection, link line, end and decoration is painted on a
// surface that records each drawing call with its coordinates, pen and colour,
// and the calls are compared with those it has always made (one file a
// picture in tests/data/net-pictures), so that work on the speed of painting
// cannot change a picture unnoticed, nor what a window onto part of a net
// shows. Text is measured by the tests' own fixed measures and recorded as
// calls, not glyphs, so the pictures are the same on every machine, whatever
// its Qt or its fonts. After a change of the drawing that is meant, paint the
// pictures again with TAVRO_WRITE_NET_PICTURES=1 in the environment, and look
// at what changed before committing the files.
#include <QFile>

#include <gtest/gtest.h>

#include "framework/core/Graphics.h"
#include "net/Link.h"
#include "net/MapU.h"
#include "NetKit.h"
#include "support/PaintKit.h"
#include "support/TestSupport.h"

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

    QStringList paint(std::int64_t width, std::int64_t height, std::int64_t xOffset, std::int64_t yOffset,
                      std::int64_t mode = 0) const {
        tvtest::RecordingGraphics g;
        net->PaintMap(g, mode, width, height, xOffset, yOffset);
        return g.calls;
    }

    fw::Ref<Map> net;
};

TEST_F(PicturesOfNets, TheFixedNetPaintsAsItAlwaysHas) {
    struct Row {
        const char* name;
        std::int64_t mode, width, height, xOffset, yOffset;
        const char* file;
    };
    const Row rows[] = {
        {"on screen, with selection frames", 0, 620, 340, -10, -5, "screen"},
        {"for export, without them", 1, 620, 340, 0, 0, "export"},
        {"selected nodes only", 2, 620, 340, 0, 0, "selected"},
        // Windows onto the net: nodes and links cut by the edges, links that
        // cross the window with both ends outside, nothing at all.
        {"a window cutting through nodes and links", 0, 170, 97, 63, 41, "window"},
        {"a strip across the middle", 0, 620, 30, 0, 150, "strip"},
        {"a narrow column that links cross", 0, 17, 340, 301, 0, "column"},
        {"the bottom right corner", 0, 170, 90, 450, 250, "corner"},
        {"far from every node", 0, 100, 100, 2000, 2000, "far"},
    };
    const bool write = qEnvironmentVariableIsSet("TAVRO_WRITE_NET_PICTURES");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QStringList calls = paint(row.width, row.height, row.xOffset, row.yOffset, row.mode);
        const QString path = tvtest::dataPath(QStringLiteral("net-pictures/%1.txt").arg(QLatin1String(row.file)));
        QFile file(path);
        if (write) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write((calls.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
            continue;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
        const QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The first call that differs, with its neighbours' index, tells what changed.
        const qsizetype n = std::min(calls.size(), expected.size());
        qsizetype at = 0;
        while (at < n && calls[at] == expected[at])
            ++at;
        if (at < n)
            ADD_FAILURE() << "call " << at << " is \"" << qPrintable(calls[at]) << "\", was \""
                          << qPrintable(expected[at]) << "\"";
        EXPECT_EQ(calls.size(), expected.size());
        // Every picture draws something but the one far from every node: the
        // background at least.
        EXPECT_FALSE(calls.isEmpty());
    }
}

// The recording catches a changed drawing: one node moved by a unit changes
// its calls, and only the calls that draw it or its links.
TEST_F(PicturesOfNets, AMovedNodeChangesThePicture) {
    const QStringList before = paint(620, 340, 0, 0, 1);
    net->Nodes[4]->left += 1;
    const QStringList after = paint(620, 340, 0, 0, 1);
    EXPECT_EQ(after.size(), before.size());
    EXPECT_NE(after, before);
}

} // namespace
