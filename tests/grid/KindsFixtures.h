#pragma once
// Small helpers of the construct-kind tests: a grid of a given file version,
// a construct's values and ranges as texts.
#include <QString>
#include <QStringList>

#include "grid/Construct.h"
#include "grid/Grid.h"
#include "support/TestSupport.h"
#include "util/GeneralU.h"

namespace kindstest {

// An empty grid whose records are read as the given file version. The
// delimiters of the records are set up at start-up, as the application does.
// Constructs hold their grid weakly, so the fixture keeps every grid it makes
// alive until the program ends: a test may pass grid() straight on.
inline fw::Ref<tv::Grid> grid(std::int64_t version = 9) {
    static QList<fw::Ref<tv::Grid>> kept;
    if (tv::GeneralU::gDEL.isEmpty())
        tv::GeneralU::Init();
    auto g = tv::Grid::New();
    g->mForm = version;
    kept.append(g);
    return g;
}

// The stored values as texts: numbers by fw::str, meta codes as they are.
inline QStringList values(tv::Construct& c) {
    QStringList out;
    for (std::int64_t i = 0; i < c.ValueCount(); ++i)
        out << c.Value(i).toString();
    return out;
}

// Every range in its record form ("1*\t2\tlow").
inline QStringList ranges(const tv::Construct& c) {
    QStringList out;
    for (const auto& r : c.Ranges)
        out << r->Encode();
    return out;
}

inline QString tabs(const QStringList& fields) { return fields.join(u'\t'); }

inline fw::Array<QString> texts(const QStringList& items) { return fw::Array<QString>(QList<QString>(items)); }

} // namespace kindstest

#include "grid/Element.h"
#include "grid/ElementVector.h"

namespace kindstest {

// A grid with n elements e0, e1, … in stored and display order.
inline fw::Ref<tv::Grid> gridWithElements(std::int64_t n) {
    auto g = grid();
    for (std::int64_t i = 0; i < n; ++i) {
        auto e = fw::Ref<tv::Element>::make();
        e->Constructor(g, QStringLiteral("e%1").arg(i), QString(), 1);
        g->Elements->Push(fw::Variant(e));
    }
    g->ResetSorts(true, true);
    return g;
}

} // namespace kindstest
