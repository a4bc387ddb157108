#pragma once
// Calling the grid's keyed commands as scripts do: every argument a text,
// with a store of named dictionaries and one of named vectors.
//
//   tvtest::KeyedGrid k(tvtest::smallGrid());
//   k.get({"NE"});                 // 4
//   k.set({"I", "Mood", "calm"});
#include <QStringList>

#include "framework/core/Dictionary.h"
#include "grid/Construct.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "util/VariantVector.h"

namespace tvtest {

inline fw::Array<fw::Variant> texts(const QStringList& args) {
    fw::Array<fw::Variant> out;
    for (const QString& a : args)
        out.append(fw::Variant(a));
    return out;
}

struct KeyedGrid {
    explicit KeyedGrid(fw::Ref<tv::Grid> grid) : g(std::move(grid)) {}
    fw::Variant get(const QStringList& args) { return g->gGet(texts(args), h, v); }
    void set(const QStringList& args) { g->gSet(texts(args), h, v); }
    std::int64_t load(const QStringList& args) { return g->gLoad(texts(args), h, v); }
    // The named vector's values as texts.
    QStringList vector(const QString& name) {
        QStringList out;
        const auto vv = v->value(name).toRef<tv::VariantVector>();
        for (std::int64_t i = 0; i < vv->Count(); ++i)
            out << (*vv)[i].toString();
        return out;
    }

    fw::Ref<tv::Grid> g;
    fw::Ref<fw::Dictionary> h = fw::Dictionary::create();
    fw::Ref<fw::Dictionary> v = fw::Dictionary::create();
};

// Keys a keyed value may be given: the last four would end its record in
// the grid's text (a line end or a TAB), and are refused with the key shown
// as `shown`; the others are kept as they are.
struct HostileKey {
    const char* name;
    QString key;
    const char* shown;   // null for a key that is kept
};
inline const HostileKey kHostileKeys[] = {
    {"emoji", QStringLiteral("K\U0001F600"), nullptr},
    {"combining mark", QStringLiteral("Ke\u0301"), nullptr},
    {"right to left", QStringLiteral("K\u05E9\u05DC\u05D5\u05DD"), nullptr},
    {"markup and quotes", QStringLiteral("K<b>&amp;\"'="), nullptr},
    {"the line end placeholder", QStringLiteral("K\uFFFD"), nullptr},
    {"a line feed before a record's key", QStringLiteral("K\n_Name"), "K\\n_Name"},
    {"a return", QStringLiteral("K\rX"), "K\\rX"},
    {"return and line feed", QStringLiteral("K\r\nX"), "K\\r\\nX"},
    {"a TAB", QStringLiteral("K\tX"), "K\\tX"},
};

// Whether the stored construct is marked reversed (GetConstruct would set the mark).
inline bool reversed(const fw::Ref<tv::Grid>& g, std::int64_t k) {
    return (*g->Constructs)[k].toRef<tv::Construct>()->rev;
}

// The message and kind of what the call raised; "" when it raised nothing.
template <class F>
QString failure(F&& call) {
    try {
        call();
    } catch (const fw::RuntimeException& e) {
        return e.kind() + QStringLiteral(": ") + e.message();
    }
    return {};
}

} // namespace tvtest
