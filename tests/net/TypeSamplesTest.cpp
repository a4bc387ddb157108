// A palette's samples made again after the net's types changed: the result
// is what making them afresh gives, and only the types that changed are
// laid out again.
#include <functional>

#include "net/NetKit.h"
#include "util/Settings.h"

namespace {

using namespace tv;
using nettest::NetTest;

// Everything a sample net shows and is drawn from: each type as the copy
// holds it (its record, its measures) and each sample's box, text places,
// lines, label, type and selection.
QStringList drawn(const Map& samples) {
    QStringList out = nettest::geometry(samples);
    for (qsizetype i = 0; i < samples.Nodes.count(); ++i) {
        const Node& n = *samples.Nodes[i];
        out[i] += QStringLiteral(" | %1 %2 %3").arg(n.label).arg(n.type).arg(n.sel);
    }
    for (const fw::Ref<Style>& s : samples.Styles)
        out << s->Encode() + QStringLiteral(" %1 %2 %3").arg(s->ta).arg(s->th).arg(s->width);
    out << QStringLiteral("look %1 %2 %3").arg(samples.BackColor().value()).arg(samples.BW()).arg(samples.Background());
    return out;
}

// The samples of the net made with nothing kept.
QStringList fresh(const Map& net, std::int64_t width) {
    const auto samples = Map::New();
    samples->Empty();
    samples->CopyStyles(net, true, false);
    samples->MakeStyleNodes(width);
    return drawn(*samples);
}

class StyleSamples : public NetTest {
protected:
    StyleSamples() {
        // Only "Geneva" is installed: "Nowhere" stands for the default font.
        AppSettings().Fonts = fw::Dictionary::create();
        AppSettings().Fonts->setValue(QStringLiteral("Geneva"), QStringLiteral("Geneva"));
    }
    void TearDown() override {
        AppSettings().Font = savedFont_;
        AppSettings().Fonts = savedFonts_;
        Map::gBW = false;
    }
    // The sample node of each type name, as the kept samples hold them.
    QHash<QString, const Node*> nodesByName() const {
        QHash<QString, const Node*> out;
        for (const Map::StyleSamples::Sample& s : kept.samples)
            out.insert(s.from->name, s.node.get());
        return out;
    }
    Map::StyleSamples kept;
    QString savedFont_ = AppSettings().Font;
    fw::Ref<fw::Dictionary> savedFonts_ = AppSettings().Fonts;
};

TEST_F(StyleSamples, OnlyTheTypesThatChangedAreLaidOutAgainAndTheSamplesAreAsIfMadeAfresh) {
    const struct {
        const char* name;
        std::function<void(Map&)> change;
        QStringList laidOutAgain;   // by name, of the types after the change
        bool remade = true;         // false: the samples were left as they stood
        std::int64_t width = 400;
    } cases[] = {
        {"nothing changed", [](Map&) {}, {}, false},
        {"a fill colour", [](Map& m) { m.Styles[1]->setFill(fw::rgb(1, 2, 3)); }, {"Beta"}},
        {"a frame that widens every box", [](Map& m) { m.Styles[1]->pensize = 8; }, {"Beta"}},
        {"a rename", [](Map& m) { m.Styles[2]->name = QStringLiteral("Gamma ray"); }, {"Gamma ray"}},
        {"a blank in the name made a tab (the record writes both alike)",
         [](Map& m) { m.Styles[0]->name = QStringLiteral("Al\tpha"); },
         {"Al\tpha"}},
        {"a type deleted", [](Map& m) { m.Styles.remove(1); }, {}},
        {"a type added", [](Map& m) { m.AddStyle(nettest::boxType(QStringLiteral("Delta"))); }, {"Delta"}},
        {"the types sorted", [](Map& m) { m.Styles = {m.Styles[2], m.Styles[0], m.Styles[1]}; }, {}},
        {"a narrower palette", [](Map&) {}, {}, true, 60},
        {"the background", [](Map& m) { m.SetBackColor(fw::rgb(9, 8, 7)); m.setBW(true); }, {}, false},
        {"the default font a missing font stands for",
         [](Map& m) {
             m.Styles[0]->font = QStringLiteral("Nowhere");
             m.Styles[1]->font = QStringLiteral("Nowhere");
         },
         {"Al pha", "Beta"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto net = typed({"Al pha", "Beta", "Gamma"});
        net->Styles[0]->font = QStringLiteral("Nowhere");
        net->Styles[1]->font = QStringLiteral("Nowhere");
        const auto samples = Map::New();
        kept = {};
        EXPECT_TRUE(samples->MakeStyleNodes(*net, 400, kept));
        EXPECT_EQ(drawn(*samples), fresh(*net, 400));
        samples->Nodes[0]->sel = 1;   // as a click leaves it
        const QHash<QString, const Node*> before = nodesByName();
        if (QByteArray(c.name).startsWith("the default font"))
            AppSettings().Font = QStringLiteral("Elsewhere");
        c.change(*net);
        const bool remade = samples->MakeStyleNodes(*net, c.width, kept);
        EXPECT_EQ(remade, c.remade);
        if (!remade) {   // left as it stood, the selection too
            EXPECT_EQ(samples->Nodes[0]->sel, 1);
            samples->Nodes[0]->sel = 0;
        }
        EXPECT_EQ(drawn(*samples), fresh(*net, c.width));
        ASSERT_EQ(kept.samples.size(), std::size_t(net->Styles.count()));
        for (const Map::StyleSamples::Sample& s : kept.samples) {
            const bool again = c.laidOutAgain.contains(s.from->name);
            EXPECT_EQ(before.value(s.from->name) == s.node.get(), !again) << s.from->name.toStdString();
        }
        AppSettings().Font = savedFont_;
    }
}

TEST_F(StyleSamples, TwoTypesAlikeHaveASampleEachAndGreyColoursAreNotTakenForColours) {
    const auto net = typed({"Same", "Same"});
    net->Styles[0]->setFill(fw::rgb(200, 0, 0));
    net->Styles[1]->setFill(fw::rgb(200, 0, 0));
    const auto samples = Map::New();
    samples->MakeStyleNodes(*net, 400, kept);
    samples->MakeStyleNodes(*net, 400, kept);
    ASSERT_EQ(samples->Nodes.count(), 2);
    EXPECT_NE(samples->Nodes[0].get(), samples->Nodes[1].get());
    EXPECT_EQ(drawn(*samples), fresh(*net, 400));
    // Made while colours read as greys, a copy holds the greys.
    Map::gBW = true;
    samples->MakeStyleNodes(*net, 400, kept);
    const QStringList grey = fresh(*net, 400);
    EXPECT_EQ(drawn(*samples), grey);
    Map::gBW = false;
    samples->MakeStyleNodes(*net, 400, kept);
    EXPECT_NE(drawn(*samples), grey);
    EXPECT_EQ(drawn(*samples), fresh(*net, 400));
}

} // namespace
