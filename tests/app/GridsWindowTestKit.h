#pragma once
// What the collection window's tests share: a window made as the New Grids
// command makes it, at the application's colours, and grids of named
// elements and rating constructs.
#include <QStringList>

#include "AppTestSupport.h"
#include "collection/ui/GridsWindow.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "util/VersionU.h"

namespace tvtest {

// prefix + from … prefix + (to − 1).
inline QStringList itemNames(const char* prefix, int from, int to) {
    QStringList list;
    for (int i = from; i < to; ++i)
        list << QString::fromUtf8(prefix) + QString::number(i);
    return list;
}

// Named elements and rating constructs "<p>-left" / "<p>-right", rated
// 1..5 by a pattern that `seed` varies, so that grids differ.
inline fw::Ref<tv::Grid> ratedGrid(const QStringList& elements, const QStringList& poles, int seed = 0,
                                   const QString& name = {}) {
    initHelpers();
    auto g = tv::Grid::New();
    for (const QString& e : elements)
        g->AddElement1(e, QString(), 1);
    for (int k = 0; k < poles.size(); ++k) {
        QList<fw::Variant> values;
        for (int i = 0; i < elements.size(); ++i)
            values << fw::Variant(double((i * (k + 1) + seed) % 5));   // stored: the point less 1
        addRatings(g, poles[k] + QStringLiteral("-left"), poles[k] + QStringLiteral("-right"), QString(), values);
    }
    g->ResetSorts(true, true);
    if (!name.isEmpty())
        g->setData(QStringLiteral("Name"), name);
    return g;
}

class GridsWindowFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The application's colours, as its start sets them.
        tv::VersionU::gBackCol = 0x00E5DAA6;
        tv::VersionU::gForeCol = 0x000E5944;
        tv::VersionU::gNeutralCol = 0x00808080;
        w = tv::GridsWindow::Construct();
    }
    void TearDown() override {
        delete w;
        AppFixture::TearDown();
    }
    // Rows for the grids, all selected, counted at once.
    void add(const QList<fw::Ref<tv::Grid>>& grids) {
        for (const auto& g : grids)
            w->AddGrid(g, -1, QString());
        w->CountSame();
    }
    tv::GridsWindow* w = nullptr;
};

} // namespace tvtest
