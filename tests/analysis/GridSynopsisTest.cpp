// The synopsis: a histogram per construct in the construct order, each with
// its two labels grouped and noted by the construct's number, the title,
// the scree plot with its caption, and the creator record.
#include <algorithm>

#include <gtest/gtest.h>

#include "analysis/AnalysisFixtures.h"
#include "analysis/GridSynopsis.h"
#include "grid/Construct.h"
#include "grid/Element.h"
#include "grid/Grid.h"
#include "framework/core/TextMetrics.h"
#include "net/Map.h"
#include "net/Node.h"
#include "net/Graph.h"
#include "net/NodeGraph.h"
#include "net/NodeGroup.h"

namespace {

using tv::GridSynopsis;

// The notes of the net's nodes that have one, as many of each as there are.
QStringList notes(const tv::Map& net) {
    QStringList out;
    for (const auto& n : net.Nodes)
        if (!n->note.isEmpty())
            out << n->note;
    out.sort();
    return out;
}

// Whether the net holds nodes without a note (the scree plot and its
// labels), and whether one of them is the caption.
std::pair<bool, bool> scree(const tv::Map& net) {
    bool plot = false, caption = false;
    for (const auto& n : net.Nodes)
        if (n->note.isEmpty()) {
            plot = true;
            caption = caption || n->label.startsWith(QStringLiteral("Components "));
        }
    return {plot, caption};
}

TEST(GridSynopsis, DrawsAHistogramPerConstructNotedByItsNumber) {
    const fw::FixedTextMetrics fixed;
    const fw::ScopedTextMetrics use(fixed);
    const struct Case {
        const char* name;
        const char* histogram;
        const char* scree;
        QStringList notes;   // sorted
        bool plot, caption;
    } cases[] = {
        {"defaults", "1,3", "7,2", {"C1", "C1", "C1", "C2", "C2", "C2", "C3", "C3", "C3", "T"}, true, true},
        {"no title", "3,3", "7,2", {"C1", "C1", "C1", "C2", "C2", "C2", "C3", "C3", "C3"}, true, true},
        {"no histograms", "0,3", "7,2", {}, true, true},
        {"no scree caption", "1", "23,2", {"C1", "C1", "C1", "C2", "C2", "C2", "C3", "C3", "C3", "T"}, true, false},
        {"no scree", "1,3", "5,2", {"C1", "C1", "C1", "C2", "C2", "C2", "C3", "C3", "C3", "T"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = tvtest::smallGrid();
        g->setData(QStringLiteral("Histogram"), QLatin1String(c.histogram));
        g->setData(QStringLiteral("Scree"), QLatin1String(c.scree));
        GridSynopsis s(g, false, false);
        s.OutputMap(QString());
        ASSERT_TRUE(s.itsMap);
        EXPECT_EQ(notes(*s.itsMap), c.notes);
        EXPECT_EQ(scree(*s.itsMap), std::make_pair(c.plot, c.caption));
        EXPECT_EQ(s.itsMap->Data(QStringLiteral("Creator")),
                  QStringLiteral("Synopsis\t") + QLatin1String(c.histogram));
        EXPECT_FALSE(s.itsMap->XChanged);
        // Each histogram's chart and two labels form one group of one note.
        for (const auto& group : s.itsMap->Groups) {
            const QString first = group->mNodes[0]->note;
            if (!first.startsWith(QLatin1Char('C')))
                continue;
            ASSERT_EQ(group->mNodes.count(), 3);
            for (const auto& n : group->mNodes)
                EXPECT_EQ(n->note, first);
        }
        s.itsMap->SurroundRect(nullptr, false);
        EXPECT_EQ(s.itsMap->left, 0);
        EXPECT_EQ(s.itsMap->top, 0);
    }
}

TEST(GridSynopsis, RatingsWithoutVariationAreSaidInWordsNotPlotted) {
    const fw::FixedTextMetrics fixed;
    const fw::ScopedTextMetrics use(fixed);
    auto g = tvtest::ratingsGrid({{3, 3, 3}, {3, 3, 3}});
    g->setData(QStringLiteral("Histogram"), QStringLiteral("0,3"));
    g->setData(QStringLiteral("Scree"), QStringLiteral("7,2"));
    GridSynopsis s(g, false, false);
    s.OutputMap(QString());
    ASSERT_TRUE(s.itsMap);
    QStringList labels;
    for (const auto& n : s.itsMap->Nodes)
        labels << n->label;
    ASSERT_EQ(labels.size(), 1);
    EXPECT_TRUE(labels[0].contains(QStringLiteral("show no variation"))) << qPrintable(labels[0]);
}

TEST(GridSynopsis, AFailedDrawingLeavesTheOrderAndPolesTheWindowShows) {
    const fw::FixedTextMetrics fixed;
    const fw::ScopedTextMetrics use(fixed);
    // An element weighing nothing stops the weighted components after the
    // histograms have turned the constructs as the order shows them.
    auto g = tvtest::ratingsGrid({{0, 4, 1}, {1, 2, 3}});
    g->setData(QStringLiteral("Histogram"), QStringLiteral("1,3"));
    g->setData(QStringLiteral("Scree"), QStringLiteral("7,2"));
    g->Elements->GetElement(0)->Weight = 0;
    g->CSort->data->at(0) = fw::Variant::fromInt64(1 + tv::kReversedFlag);
    g->CSort->data->at(1) = fw::Variant::fromInt64(0);
    for (std::int64_t i = 0; i < 2; ++i)
        g->Constructs->GetConstruct(i)->rev = false;
    const auto order = [&g] { return std::make_pair(g->GetCSort(0), g->GetCSort(1)); };
    const auto before = order();
    GridSynopsis s(g, true, false);
    EXPECT_ANY_THROW(s.OutputMap(QString()));
    EXPECT_EQ(order(), before);
    for (std::int64_t i = 0; i < 2; ++i)
        EXPECT_FALSE(g->Constructs->data->at(i).toRef<tv::Construct>()->rev) << i;
}

// What the synopsis draws for the first construct: its two labels and the
// text items and lines of its chart.
struct FirstHistogram {
    QString left, right;
    QStringList texts, lines;
    std::int64_t height = 0;
};

FirstHistogram firstHistogram(const fw::Ref<tv::Grid>& g, const QString& histogram, bool weightConstructs) {
    g->setData(QStringLiteral("Histogram"), histogram);
    g->setData(QStringLiteral("Scree"), QStringLiteral("5,2"));   // no scree plot
    GridSynopsis s(g, false, weightConstructs);
    s.OutputMap(QString());
    FirstHistogram out;
    QList<fw::Ref<tv::Node>> labels;
    for (const auto& n : s.itsMap->Nodes) {
        if (n->note != QStringLiteral("C1"))
            continue;
        if (const auto chart = n.as<tv::NodeGraph>()) {
            out.height = n->height;
            for (const QString& line : chart->mGraph->Encode(0, 0).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                if (line.startsWith(QStringLiteral("T\t")))
                    out.texts << line;
                else if (line.startsWith(QStringLiteral("L\t")))
                    out.lines << line;
            }
        } else {
            labels << n;
        }
    }
    std::sort(labels.begin(), labels.end(), [](const auto& a, const auto& b) { return a->left < b->left; });
    if (labels.size() == 2) {
        out.left = labels[0]->label;
        out.right = labels[1]->label;
    }
    return out;
}

// The bins' labels of a histogram, wherever they stand.
QStringList binLabels(const FirstHistogram& h) {
    QStringList out;
    for (const QString& t : h.texts)
        out << t.section(QLatin1Char('\t'), 3);
    return out;
}

// Each switch of "Histogram" changes its own part of the drawing and no
// other: two switches swapped would fail their rows.
TEST(GridSynopsis, EachHistogramSwitchChangesItsOwnPart) {
    const fw::FixedTextMetrics fixed;
    const fw::ScopedTextMetrics use(fixed);
    const auto grid = [] {
        auto g = tvtest::ratingsGrid({{0, 4, 1, 3}, {1, 2, 3, 4}});
        g->Constructs->GetConstruct(0)->note = QStringLiteral("why");
        g->Constructs->GetConstruct(0)->Weight = 3;
        return g;
    };
    const FirstHistogram plain = firstHistogram(grid(), QStringLiteral("1,3"), false);
    ASSERT_FALSE(plain.left.isEmpty());
    ASSERT_FALSE(plain.texts.isEmpty());
    // The vertical scale: its axis rises from the left end of the base line,
    // the chart's first line.
    const auto vertical = [](const FirstHistogram& h) {
        if (h.lines.isEmpty())
            return false;
        const QStringList base = h.lines.first().split(QLatin1Char('\t'));
        for (const QString& l : h.lines) {
            const QStringList f = l.split(QLatin1Char('\t'));
            if (f.size() == 5 && f[1] == base[1] && f[3] == base[1] && f[4] == base[2] && f[2] != base[2])
                return true;
        }
        return false;
    };
    EXPECT_TRUE(vertical(plain));

    const FirstHistogram numbers = firstHistogram(grid(), QStringLiteral("5,3"), false);
    EXPECT_NE(numbers.left, plain.left);
    EXPECT_TRUE(numbers.left.contains(QLatin1Char('1'))) << qPrintable(numbers.left);
    EXPECT_EQ(binLabels(numbers), binLabels(plain));

    const FirstHistogram notes = firstHistogram(grid(), QStringLiteral("9,3"), false);
    EXPECT_EQ(notes.left, plain.left);
    EXPECT_TRUE(notes.right.contains(QStringLiteral("why"))) << qPrintable(notes.right);
    EXPECT_FALSE(plain.right.contains(QStringLiteral("why")));

    const FirstHistogram noH = firstHistogram(grid(), QStringLiteral("17,3"), false);
    EXPECT_TRUE(noH.texts.isEmpty());
    EXPECT_TRUE(vertical(noH));
    EXPECT_EQ(noH.left, plain.left);

    const FirstHistogram noV = firstHistogram(grid(), QStringLiteral("33,3"), false);
    EXPECT_EQ(binLabels(noV), binLabels(plain));
    EXPECT_FALSE(vertical(noV));

    // The construct's weight goes with its right label when constructs are weighed.
    const FirstHistogram weighed = firstHistogram(grid(), QStringLiteral("1,3"), true);
    EXPECT_TRUE(weighed.right.contains(QLatin1Char('3'))) << qPrintable(weighed.right);
    EXPECT_FALSE(plain.right.contains(QLatin1Char('3')));
    EXPECT_EQ(weighed.left, plain.left);

    // Spacings beyond what a picture holds draw as the largest.
    EXPECT_EQ(firstHistogram(grid(), QStringLiteral("1,3,900,900,900,900,900"), false).height,
              firstHistogram(grid(), QStringLiteral("1,3,200,200,200,200,200"), false).height);
}

// The bins' labels: each construct's own choice, numbers, or categories.
TEST(GridSynopsis, BinLabelsFollowTheirMode) {
    const fw::FixedTextMetrics fixed;
    const fw::ScopedTextMetrics use(fixed);
    const auto grid = [] { return tvtest::ratingsGrid({{0, 4, 1, 3}, {1, 2, 3, 4}}); };
    const FirstHistogram own = firstHistogram(grid(), QStringLiteral("1,3"), false);
    const FirstHistogram numeric = firstHistogram(grid(), QStringLiteral("65,3"), false);
    const FirstHistogram categories = firstHistogram(grid(), QStringLiteral("129,3"), false);
    // A rating construct counts as numbers by its own choice.
    EXPECT_EQ(binLabels(own), binLabels(numeric));
    EXPECT_NE(binLabels(categories), binLabels(numeric));
}

TEST(GridSynopsis, NumbersFollowTheConstructsNotTheirPositions) {
    const fw::FixedTextMetrics fixed;
    const fw::ScopedTextMetrics use(fixed);
    auto g = tvtest::smallGrid();
    g->CSort->Empty();
    for (int k : {2, 0, 1})
        g->CSort->Push(fw::Variant::fromInt64(k));
    g->setData(QStringLiteral("Scree"), QStringLiteral("0"));
    GridSynopsis s(g, false, false);
    s.OutputMap(QString());
    // The histograms stack top down in the construct order.
    QList<std::pair<std::int64_t, QString>> byTop;
    for (const auto& n : s.itsMap->Nodes)
        if (n->note.startsWith(QLatin1Char('C')))
            byTop.append({n->top, n->note});
    std::sort(byTop.begin(), byTop.end());
    QStringList order;
    for (const auto& entry : byTop)
        if (order.isEmpty() || order.last() != entry.second)
            order << entry.second;
    EXPECT_EQ(order, (QStringList{"C3", "C1", "C2"}));
}

} // namespace
