#pragma once
// Grids and a collection window for the content analysis tests: each grid
// has named, noted constructs on 1..5 and elements; the window holds the
// grids selected and makes its content list on demand.
#include "AppTestSupport.h"

#include "analysis/GridSOCIO.h"
#include "analysis/GridVector.h"
#include "analysis/content/GridContent.h"
#include "analysis/content/cContent.h"
#include "analysis/content/cContentGroup.h"
#include "collection/ui/GridsWindow.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/Label.h"
#include "text/ui/KClick.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/GridFixtures.h"
#include "util/VersionU.h"
#include "util/ui/cListBox.h"

namespace tvtest {

struct ConstructSpec {
    QString left, right, name, note;
    QList<int> offsets;   // stored offsets 0..4, one per element
};

inline fw::Ref<tv::Grid> contentGrid(const QString& name, const QStringList& elements,
                                     const QList<ConstructSpec>& constructs) {
    initHelpers();
    auto g = tv::Grid::New();
    g->setData(QStringLiteral("Name"), name);
    for (const QString& e : elements)
        g->AddElement1(e, QString(), 1);
    for (const auto& c : constructs) {
        QList<fw::Variant> values;
        for (int v : c.offsets)
            values << fw::Variant::fromInt64(v);
        addRatings(g, c.left, c.right, c.name, values).note = c.note;
    }
    g->ResetSorts(true, true);
    return g;
}

// A SOCIO result over copies of the list's grids, computed at once.
inline fw::Ref<tv::GridSOCIO> matchedSocio(tv::GridContent& c) {
    auto copies = fw::Ref<tv::GridVector>::make();
    for (std::int64_t g = 0; g < c.GetGrids()->Count(); ++g)
        copies->Push(c.GetGrids()->GetGrid(g)->Clone());
    auto socio = fw::Ref<tv::GridSOCIO>::make(copies, 1.0, false, true, QStringLiteral("Content"));
    socio->SetCallbacks([](const QString&, const QVariant&) {}, [] { return false; });
    socio->CalcSocioMatches();
    return socio;
}

class ContentFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        tv::VersionU::gUndoMax = 50;
        w = std::make_unique<tv::GridsWindow>();
    }
    void TearDown() override {
        w.reset();
        AppFixture::TearDown();
    }
    // Three grids of four common elements and three constructs each.
    void addThree() {
        const QStringList people{"Ann", "Ben", "Cara", "Dan"};
        for (int g = 0; g < 3; ++g)
            w->AddGrid(contentGrid(QStringLiteral("G%1").arg(g), people,
                                   {{"kind", "cruel", "warmth", "first", {0, 1, 2, 3}},
                                    {"calm", "tense", "mood", "", {(g + 1) % 5, 2, 3, 4}},
                                    {"YOUNG", "old", "age", "", {4, 3, 2, g % 5}}}),
                       -1, QString());
        w->CountSame();
    }
    tv::GridContent& populate(bool elements = false) {
        w->Same[1]->setValue(elements);
        w->DoContPopulate();
        EXPECT_TRUE(w->itsContent);
        return *w->itsContent;
    }
    tv::GridContent& list() { return *w->itsContent; }
    tv::cListBox& lb() { return *w->ContLB; }
    // The layout's row lines (the snapshot without its match-target line).
    QStringList rows() {
        QStringList l = list().EncodeLines();
        l.removeFirst();
        return l;
    }
    void select(std::initializer_list<int> rowsToSelect) {
        for (int r = 0; r < lb().rowCount(); ++r)
            lb().setSelected(r, false);
        for (int r : rowsToSelect)
            lb().setSelected(r, true);
    }
    std::unique_ptr<tv::GridsWindow> w;
};

} // namespace tvtest
