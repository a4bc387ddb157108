// The synopsis: a histogram per construct in the construct order, each with
// its two labels grouped and noted by the construct's number, the title,
// the scree plot with its caption, and the creator record.
#include <algorithm>

#include <gtest/gtest.h>

#include "analysis/AnalysisFixtures.h"
#include "analysis/GridSynopsis.h"
#include "framework/core/TextMetrics.h"
#include "net/Map.h"
#include "net/Node.h"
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
