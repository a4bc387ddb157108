// The keys of gGet that read what the constructs hold for the elements: one
// value as shown, as stored or scaled to -1..+1; the elements ordered by
// their values on a construct; the values a construct admits; and the pairs
// of elements or constructs whose match reaches a threshold.
//
// The match keys leave the order lists as the match rebuilt them (every item
// of the matched kind, the other kind all or selected), so that the keys a
// script reads next ("NumV", "Identifier") see the same lists; a script
// context gives a windowed grid its own lists back when its run ends
// (RunSortsGuard).
#include <algorithm>
#include <numeric>
#include <vector>

#include <QLocale>

#include "grid/Construct.h"
#include "grid/Grid.h"
#include "grid/GridQueryKeys.h"
#include "util/ExtendsU.h"
#include "util/KeyedCall.h"
#include "util/VariantVector.h"

namespace tv::GridQueryKeys {

namespace {

using KeyedCall::Is;
using Args = fw::Array<fw::Variant>;

// The order in which the value sort lists meta codes.
const QString kMetaOrder = QStringLiteral("?!*^~");

// A number, or a text that reads wholly as one.
bool readsAsNumber(const fw::Variant& v) {
    if (v.isNumeric())
        return true;
    bool ok = false;
    QLocale::c().toDouble(v.toString().trimmed(), &ok);
    return ok;
}

// The element indexes ordered by their values on the construct: other texts
// (rank 0) first, then numbers by value, then the meta codes in the order
// "?", "!", "*", "^", "~". A total order sorted stably, so equal values keep
// the elements' order (a mix of integer and real values, which the general
// variant order compares as texts, sorts by value).
fw::Ref<VariantVector> sortedElements(Construct& c, std::int64_t count) {
    struct Key {
        int rank;        // 0 other text, 1 number, 2 + position of a meta code
        double value;
    };
    std::vector<Key> keys(static_cast<size_t>(count));
    for (std::int64_t j = 0; j < count; ++j) {
        const fw::Variant v = c.Value(j);
        if (v.isString()) {
            const QString code = v.toString();
            const qsizetype at = code.size() == 1 ? kMetaOrder.indexOf(code) : -1;
            keys[size_t(j)] = {at < 0 ? 0 : int(2 + at), 0};
        } else {
            keys[size_t(j)] = {1, v.toDouble()};
        }
    }
    std::vector<std::int64_t> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::int64_t a, std::int64_t b) {
        const Key& x = keys[size_t(a)];
        const Key& y = keys[size_t(b)];
        if (x.rank != y.rank)
            return x.rank < y.rank;
        return x.value < y.value;   // NaN compares false both ways: kept in place
    });
    auto result = fw::Ref<VariantVector>::make();
    for (std::int64_t j : order)
        result->Push(fw::Variant::fromInt64(j));
    return result;
}

// The match keys: which = -2 for all pairs; empty names for no vector.
fw::Variant matches(Grid& g, bool constructs, const Args& a, std::int64_t which, std::int64_t flags,
                    const fw::Ref<fw::Dictionary>& vectors, const QString& pairsName, const QString& valuesName,
                    bool withVectors) {
    const double p = a[1].toDouble();
    fw::Ref<VariantVector> pairs, values;
    if (withVectors) {
        pairs = ExtendsU::vAdd(vectors, pairsName, 0);
        values = valuesName.isNull() ? fw::Ref<VariantVector>::make() : ExtendsU::vAdd(vectors, valuesName, 0);
    }
    fw::Variant answer = g.GetMatches(p, constructs, which, flags, pairs, values);
    // The lists the match was computed over stay for the keys read next.
    if (constructs)
        g.SetSelectedSorts((flags & 1) != 0, false);
    else
        g.SetSelectedSorts(false, (flags & 2) != 0);
    if (withVectors)
        return fw::Variant::fromInt64(answer.toInt64());
    return answer;
}

fw::Variant matchKeys(Grid& g, bool constructs, const Args& a, const fw::Ref<fw::Dictionary>& vectors) {
    const qsizetype n = a.count();
    constexpr std::int64_t kAll = -2;
    if (n == 3)
        return matches(g, constructs, a, kAll, a[2].toInt64(), vectors, {}, {}, false);
    if (n == 4)
        return matches(g, constructs, a, kAll, a[2].toInt64(), vectors, a[3].toString(), QString(), true);
    if (n == 5 && readsAsNumber(a[3]))
        return matches(g, constructs, a, a[2].toInt64(), a[3].toInt64(), vectors, a[4].toString(), QString(),
                       true);
    if (n == 5)
        return matches(g, constructs, a, kAll, a[2].toInt64(), vectors, a[3].toString(), a[4].toString(), true);
    return matches(g, constructs, a, a[2].toInt64(), a[3].toInt64(), vectors, a[4].toString(), a[5].toString(),
                   true);
}

} // namespace

fw::Variant Values(Grid& g, const Args& a, const fw::Ref<fw::Dictionary>& vectors, bool& matched) {
    const qsizetype n = a.count();
    const fw::Variant& key = a[0];
    matched = true;
    if (Is(key, "MatchE") || Is(key, "MatchC"))
        return matchKeys(g, Is(key, "MatchC"), a, vectors);
    if (n == 3) {
        if (Is(key, "V") || Is(key, "VNum")) {
            const fw::Ref<Construct> c = g.Constructs->GetOuterConstruct(a[1].toInt64());
            return c->GetValStr(a[2].toInt64(), Is(key, "VNum"));
        }
        if (Is(key, "RawV")) {
            const fw::Ref<Construct> c = g.Constructs->GetOuterConstruct(a[1].toInt64());
            return c->GetRawValStr(a[2].toInt64());
        }
        if (Is(key, "NumV")) {
            const fw::Ref<Construct> c = g.Constructs->GetOuterConstruct(a[1].toInt64());
            return c->GetNum(a[2].toInt64());
        }
        if (Is(key, "PossV")) {
            const fw::Array<QString> list = g.GetCValues(g.Constructs->InnerEntry(a[1].toInt64()));
            vectors->setValue(a[2].toString(), fw::Ref<VariantVector>::make(list));
            return {};
        }
    }
    if ((n == 3 || n == 4) && Is(key, "SortV")) {
        const fw::Ref<Construct> c = g.Constructs->GetOuterConstruct(a[1].toInt64());
        const QString name = a[2].toString();
        if (n == 4)
            (void)a[3].toBool();   // the sort type orders no value a construct holds
        vectors->setValue(name, sortedElements(*c, g.Elements->Count()));
        return {};
    }
    matched = false;
    return {};
}

} // namespace tv::GridQueryKeys
