// A node's size comes from the widths of the lines its label breaks into.
// The Qt measurer adds short Latin lines up from their characters where the
// font gives exactly that; nets built and read with it must size every node,
// in every node type's font, as a measurer that shapes every line afresh.
#include "NetKit.h"

#include <map>

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include "framework/core/TextMetrics.h"
#include "net/Map.h"
#include "net/MapU.h"
#include "net/Node.h"
#include "support/GeneratedLabels.h"
#include "support/TestSupport.h"

using namespace tv;
using nettest::geometry;

namespace {

// Every width shaped by Qt, nothing kept or added up.
class ShapingMetrics final : public fw::TextMetrics {
public:
    double width(const fw::TextFont& font, const QString& text) const override {
        return of(font).horizontalAdvance(text);
    }
    double ascent(const fw::TextFont& font) const override { return of(font).ascent(); }
    double descent(const fw::TextFont& font) const override { return of(font).descent(); }
    double height(const fw::TextFont& font) const override { return of(font).height(); }
    double lineHeight(const fw::TextFont& font) const override { return of(font).lineSpacing(); }

private:
    const QFontMetricsF& of(const fw::TextFont& font) const {
        const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6")
                                .arg(font.name)
                                .arg(font.size)
                                .arg(font.bold)
                                .arg(font.italic)
                                .arg(font.underline)
                                .arg(font.spacing);
        auto it = fonts_.find(key);
        if (it == fonts_.end())
            it = fonts_.emplace(key, QFontMetricsF(font.toQFont())).first;
        return it->second;
    }
    mutable std::map<QString, QFontMetricsF> fonts_;
};

// Nodes of every type with the benchmark's labels and labels that mix
// kerned pairs, ligatures, digits, punctuation, accents, line ends, runs of
// spaces and other scripts.
fw::Ref<Map> makeNet() {
    auto net = Map::New();
    net->AddDefaults();
    MapU::AddLogicStyles(*net);
    const QStringList words{
        QStringLiteral("Node"), QStringLiteral("of"), QStringLiteral("the"), QStringLiteral("net"),
        QStringLiteral("AVATAR"), QStringLiteral("Te"), QStringLiteral("To"), QStringLiteral("Wave"),
        QStringLiteral("office"), QStringLiteral("waffle"), QStringLiteral("fi"), QStringLiteral("17"),
        QStringLiteral("1,000.50"), QStringLiteral("(a)"), QStringLiteral("\"net\""), QStringLiteral("L'Yeux"),
        QStringLiteral("F."), QStringLiteral("-"), QStringLiteral("ÉTÉ"), QStringLiteral("façade"),
        QStringLiteral("Yo!"), QStringLiteral("—dash"), QStringLiteral("中文"), QStringLiteral("")};
    const qsizetype types = net->Styles.count();
    const QStringList mixed = tvtest::generatedLabels(words, 300, 9, 11, true);
    for (int i = 0; i < 600; ++i) {
        const QString label = i % 2 == 0 ? QStringLiteral("Node %1 of the net").arg(i) : mixed[i / 2];
        net->AddNode(i % types, (i % 30) * 120, (i / 30) * 60, 0, 0, label,
                     i % 3 == 0 ? QStringLiteral("A note\rof two lines") : QString(), 0, false);
    }
    return net;
}

// The net's text without the clock's lines, which say when it was written.
QString written(Map& net) {
    QStringList lines = net.Encode(false, false).split(QLatin1Char('\n'));
    lines.removeIf([](const QString& line) {
        return line.startsWith(QLatin1String("Date\t")) || line.startsWith(QLatin1String("Time\t"));
    });
    return lines.join(QLatin1Char('\n'));
}

TEST(NodeMeasures, AddedUpWidthsSizeNodesAsShapedOnes) {
    MapU::Init();
    const ShapingMetrics shaping;
    QString text;
    fw::Ref<Map> built;
    QStringList builtGeometry, read;
    QString readText;
    {
        fw::ScopedTextMetrics use(shaping);
        built = makeNet();
        builtGeometry = geometry(*built);
        text = built->Encode(false, false);
        auto again = Map::New();
        ASSERT_TRUE(again->Decode(text));
        read = geometry(*again);
        readText = written(*again);
    }
    ASSERT_EQ(&fw::textMetrics(), &fw::qtTextMetrics());
    for (int round = 0; round < 2; ++round) {
        fw::QtTextMetrics::forget();
        auto net = makeNet();
        EXPECT_EQ(geometry(*net), builtGeometry);
        EXPECT_EQ(written(*net), written(*built));
        auto again = Map::New();
        ASSERT_TRUE(again->Decode(text));
        EXPECT_EQ(geometry(*again), read);
        EXPECT_EQ(written(*again), readText);
    }
}

} // namespace
