#pragma once
// Test helpers for the construct base: a small rating-like kind of its own
// (so the base is tested apart from the real kinds) and a grid of n elements
// shown in a chosen order.
#include <initializer_list>

#include "framework/core/Numbers.h"
#include "grid/Construct.h"
#include "grid/Element.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "util/GeneralU.h"

namespace ctk {

// Whole-number values on a scale; texts as the rating kind gives them.
class Scale : public tv::Construct {
public:
    QString code = QStringLiteral("R");

    QString GetTypeCodeStr() override { return code; }
    QString GetVStr(const fw::Variant& v, bool labelSwitch) override {
        if (PlotCat() && !labelSwitch)
            return GetVCat(v);
        return fw::str(rev ? Ranges[0]->Max - v.toDouble() : Ranges[0]->Min + v.toDouble());
    }
    void SetRange(const QString& low, const QString& high) override {
        Ranges[0]->Min = fw::val(low);
        Ranges[0]->Max = fw::val(high);
    }
    fw::Ref<tv::Construct> CopyConstructType(const fw::Ref<tv::Grid>& grid) override {
        auto c = fw::Ref<Scale>::make();
        c->Constructor(grid, 0, 1, 0);
        c->code = code;
        for (const auto& r : Ranges)
            c->Ranges.append(fw::Ref<tv::cRange>::make(r->Min, r->Max, r->Name, r->Computed()));
        return c;
    }
};

inline void init() {
    tv::GeneralU::Init();
}

// One value: a number (stored offset) or a meta code.
struct V {
    fw::Variant v;
    V(int n) : v(fw::Variant::fromInt64(n)) {}
    V(double d) : v(d) {}
    V(const char* code) : v(QString::fromUtf8(code)) {}
};

// A scale from min to max named `name`, values as given, for `grid` (may be nil).
inline fw::Ref<Scale> scale(double min, double max, const QString& name, std::initializer_list<V> values = {},
                            const fw::Ref<tv::Grid>& grid = {}) {
    auto c = fw::Ref<Scale>::make();
    c->Constructor(grid, 0, 1, 0);
    c->Ranges.append(fw::Ref<tv::cRange>::make(min, max, name, false));
    for (const V& x : values)
        c->Push(x.v);
    return c;
}

// Appends an entry (label, min to max, computed).
inline void entry(tv::Construct& c, const QString& label, double min, double max, bool computed = false) {
    c.Ranges.append(fw::Ref<tv::cRange>::make(min, max, label, computed));
}

// A grid of n elements, shown in `order` (all in stored order when empty).
inline fw::Ref<tv::Grid> grid(int n, std::initializer_list<int> order = {}) {
    auto g = tv::Grid::New();
    for (int i = 0; i < n; ++i) {
        auto e = fw::Ref<tv::Element>::make();
        e->Constructor(g, QStringLiteral("e%1").arg(i), QString(), 1);
        g->Elements->Push(e);
    }
    g->ResetSorts(true, true);
    if (order.size() > 0) {
        tv::VariantVector o;
        for (int k : order)
            o.Push(fw::Variant::fromInt64(k));
        g->InitESort(o);
    }
    return g;
}

} // namespace ctk
