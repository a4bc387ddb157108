// The grid query command: gGet reads anything of a grid by a short key and up
// to five arguments, for scripts and, through them, the pages of the web
// server. The number of arguments (the key included) chooses the table of
// keys, the key is compared ignoring case, each argument is converted where
// it is used. A key alone that is no command reads the keyed value of that
// name. Whatever fails leaves through one guarded block with the call as its
// message ("gGet(Q, 1)").
//
// The command reads only; its lasting effects are the `rev` flag of every
// construct it reads by index (the reversed mark in the form scripts know,
// grid/OrderFlags.h, sets it; a plain index clears it),
// the order lists that the match and analysis keys rebuild, and the named
// dictionaries and vectors of the caller's stores that keys fill.
#include <QFileInfo>

#include "grid/Construct.h"
#include "grid/Element.h"
#include "grid/Grid.h"
#include "grid/GridException.h"
#include "grid/GridQueryKeys.h"
#include "util/ExtendsU.h"
#include "util/KeyedCall.h"

namespace tv {

namespace {

using KeyedCall::Is;
using Args = fw::Array<fw::Variant>;

[[noreturn]] void unknownKey() { throw GridException(); }

fw::Variant integer(std::int64_t n) { return fw::Variant::fromInt64(n); }

// The key alone.
fw::Variant keyAlone(Grid& g, const fw::Variant& key) {
    const QString tab = QStringLiteral("\t");
    if (Is(key, "NE"))
        return integer(g.Elements->Count());
    if (Is(key, "NC"))
        return integer(g.Constructs->Count());
    if (Is(key, "SelectE"))
        return g.Elements->GetSelectStr(true, tab);
    if (Is(key, "SelectC"))
        return g.Constructs->GetSelectStr(true, tab);
    if (Is(key, "OpenC"))
        return g.Constructs->GetOpenStr(tab);
    if (Is(key, "Open"))
        return integer(g.Constructs->CountOpenValues());
    if (Is(key, "Identifier"))
        return g.GetIdentifier(-1);
    if (Is(key, "LimitE"))
        return integer(g.mLimitE);
    if (Is(key, "LimitC"))
        return integer(g.mLimitC);
    if (Is(key, "TypesSupported"))
        return integer(-1);
    if (Is(key, "File"))
        return g.mFile.isNull() ? fw::Variant() : fw::Variant(g.mFile.name());
    if (Is(key, "EncodeIV"))
        return g.EncodeIV();
    return g.Data(key.toString());
}

fw::Variant oneArgument(Grid& g, const Args& a, const fw::Ref<fw::Dictionary>& dictionaries) {
    const fw::Variant& key = a[0];
    if (Is(key, "E"))
        return g.Elements->GetElement(a[1].toInt64())->name;
    if (Is(key, "C"))
        return g.Constructs->GetOuterConstruct(a[1].toInt64())->GetName();
    if (Is(key, "I"))
        return g.Data(a[1].toString());
    if (Is(key, "Identifier"))
        return g.GetIdentifier(a[1].toInt64());
    if (Is(key, "OpenE")) {
        const std::int64_t i = a[1].toInt64();
        g.Elements->GetElement(i);   // an index outside the list fails here
        return integer(g.GetNumberOpenE(i));
    }
    if (Is(key, "OpenC"))
        return integer(g.Constructs->GetOuterConstruct(a[1].toInt64())->GetNumberOpen());
    if (Is(key, "RangeC"))
        return g.Constructs->GetOuterConstruct(a[1].toInt64())->GetNumRange();
    if (Is(key, "Grid")) {
        g.EncodeDictionary(ExtendsU::hAdd(dictionaries, a[1].toString(), true));
        return {};
    }
    if (Is(key, "Window"))
        return g.WindowSetup(a[1].toString());
    if (Is(key, "Display"))
        return g.MakeDisplayStr(a[1].toInt64());
    if (Is(key, "Crossplot"))
        return g.MakeCrossplotStr(a[1].toInt64());
    if (Is(key, "Histogram"))
        return g.MakeHistoStr(a[1].toInt64());
    unknownKey();
}

// "E" i name and "C" c name: the item first, so that an index outside its
// list fails before the store is touched.
bool itemDictionary(Grid& g, const Args& a, const fw::Ref<fw::Dictionary>& dictionaries, fw::Variant& answer) {
    if (Is(a[0], "E")) {
        const fw::Ref<Element> e = g.Elements->GetElement(a[1].toInt64());
        e->GetDictionary(ExtendsU::hAdd(dictionaries, a[2].toString(), true), QString());
        answer = e->name;
        return true;
    }
    if (Is(a[0], "C")) {
        const fw::Ref<Construct> c = g.Constructs->GetOuterConstruct(a[1].toInt64());
        c->GetDictionary(ExtendsU::hAdd(dictionaries, a[2].toString(), true), QString());
        answer = c->GetName();
        return true;
    }
    return false;
}

// The analysis keys with three arguments; false for any other key.
bool pageKeys(Grid& g, const Args& a, const fw::Ref<fw::Dictionary>& dictionaries, fw::Variant& answer) {
    const fw::Variant& key = a[0];
    const bool focus = Is(key, "Focus");
    if (focus || Is(key, "RidiRere")) {
        const std::int64_t flags = a[1].toInt64();
        const fw::Ref<fw::Dictionary> results = ExtendsU::hAdd(dictionaries, a[2].toString(), true);
        const QString lineEnd = a[3].toString();
        answer = focus ? g.MakeFocusStr(flags, results, lineEnd) : g.MakeRidiRereStr(flags, results, lineEnd);
        return true;
    }
    if (Is(key, "Compare")) {
        const std::int64_t flags = a[1].toInt64();
        answer = g.MakeCompareStr(flags, a[2].toString(), a[3].toString());
        return true;
    }
    using Click = QString (Grid::*)(std::int64_t, std::int64_t, std::int64_t);
    Click click = nullptr;
    if (Is(key, "RidiRereClick"))
        click = &Grid::MakeRidiRereClick;
    else if (Is(key, "CrossPlotClick"))
        click = &Grid::MakeCrossplotClick;
    else if (Is(key, "HistogramClick"))
        click = &Grid::MakeHistoClick;
    if (!click)
        return false;
    const std::int64_t flags = a[1].toInt64();
    const std::int64_t x = a[2].toInt64();
    const std::int64_t y = a[3].toInt64();
    answer = (g.*click)(flags, x, y);
    return true;
}

// "Identifier" p poles number note weight: the construct at position p of
// the construct order list (the mark on p, in the form scripts know, asks for
// the opposite orientation).
QString constructIdentifier(Grid& g, const Args& a) {
    const std::int64_t p = g.Constructs->InnerEntry(a[1].toInt64());
    const QString poles = a[2].toString();
    const bool number = a[3].toBool();
    const bool note = a[4].toBool();
    const bool weight = a[5].toBool();
    return g.GetSConstruct(p)->GetIdentifier(p, poles, true, number, note, weight, true);
}

fw::Variant dispatch(Grid& g, const Args& a, const fw::Ref<fw::Dictionary>& dictionaries,
                     const fw::Ref<fw::Dictionary>& vectors) {
    const qsizetype n = a.count();
    if (n == 0)
        return g.Encode(QString());
    if (n == 1)
        return keyAlone(g, a[0]);
    if (n == 2)
        return oneArgument(g, a, dictionaries);
    fw::Variant answer;
    if (n == 3 && itemDictionary(g, a, dictionaries, answer))
        return answer;
    if (n >= 6 && Is(a[0], "Identifier"))
        return constructIdentifier(g, a);
    bool matched = false;
    answer = GridQueryKeys::Values(g, a, vectors, matched);
    if (matched)
        return answer;
    if (n == 3 && Is(a[0], "Image"))
        return g.MakeImageStr(a[1].toString(), a[2].toString());
    if (n == 4 && pageKeys(g, a, dictionaries, answer))
        return answer;
    unknownKey();
}

} // namespace

fw::Variant Grid::gGet(const fw::Array<fw::Variant>& args, const fw::Ref<fw::Dictionary>& dictionaries,
                       const fw::Ref<fw::Dictionary>& vectors) {
    return KeyedCall::Run<GridException>("gGet", args, [&] { return dispatch(*this, args, dictionaries, vectors); });
}

} // namespace tv
