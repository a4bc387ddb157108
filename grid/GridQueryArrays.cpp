// The grid's array queries: lists of texts (names, identifiers, items, a
// construct's truth values for one element), lists of positions (the
// selected or unselected items), and tables of reals (the values of the grid
// scaled to -1..+1, the element or construct match tables). Their failures
// carry the call with the prefix of the query command, "gGet(SelectE)".
//
// The match tables leave the order lists as they were reset for the table
// (every item of the matched kind, the other kind all or selected), as the
// value and match keys of gGet do.
#include "grid/Construct.h"
#include "grid/Grid.h"
#include "grid/GridException.h"
#include "util/GeneralUConstants.h"
#include "util/KeyedCall.h"

namespace tv {

namespace {

using KeyedCall::Is;
using Args = fw::Array<fw::Variant>;

[[noreturn]] void refuseArrays() { throw GridException(); }

// "MatchE"/"MatchC" selectedOnly weighted power, in either precision.
template <class T, class E, class C>
fw::Array2D<T> matchArray(Grid& g, const Args& a, E elements, C constructs) {
    if (a.count() != 4)
        refuseArrays();
    const bool byConstructs = Is(a[0], "MatchC");
    if (!byConstructs && !Is(a[0], "MatchE"))
        refuseArrays();
    const bool selectedOnly = a[1].toBool();
    const bool weighted = a[2].toBool();
    const double power = a[3].toDouble();
    fw::Array2D<T> table = byConstructs ? (g.*constructs)(selectedOnly, weighted, power)
                                        : (g.*elements)(selectedOnly, weighted, power);
    if (byConstructs)
        g.SetSelectedSorts(selectedOnly, false);
    else
        g.SetSelectedSorts(false, selectedOnly);
    return table;
}

} // namespace

fw::Array<QString> Grid::gGetA(const fw::Array<fw::Variant>& args) {
    return KeyedCall::Run<GridException>("gGet", args, [&]() -> fw::Array<QString> {
        const qsizetype n = args.count();
        if (n == 1) {
            if (Is(args[0], "E"))
                return Elements->GetNames();
            if (Is(args[0], "C"))
                return Constructs->GetNames(true);
            if (Is(args[0], "Items"))
                return GetItems();
        }
        if (n == 3 && Is(args[0], "V")) {
            const fw::Ref<Construct> c = Constructs->GetOuterConstruct(args[1].toInt64());
            const fw::Ref<fw::Array<QString>> truth = c->GetTruthValA(args[2].toInt64(), QStringLiteral("\u00AC"));
            return truth ? *truth : fw::Array<QString>();
        }
        if (n >= 4)
            return {};   // no list, and no error
        refuseArrays();
    });
}

fw::Array<std::int64_t> Grid::gGetAI(const fw::Array<fw::Variant>& args) {
    return KeyedCall::Run<GridException>("gGet", args, [&]() -> fw::Array<std::int64_t> {
        if (args.count() == 2 && Is(args[0], "SelectE"))
            return Elements->GetSelected(args[1].toBool(), false);
        if (args.count() == 2 && Is(args[0], "SelectC"))
            return Constructs->GetSelected(args[1].toBool(), false);
        refuseArrays();
    });
}

fw::Array2D<float> Grid::gGetA2S(const fw::Array<fw::Variant>& args) {
    return KeyedCall::Run<GridException>("gGet", args, [&] {
        return matchArray<float>(*this, args, &Grid::GetEMatchesS, &Grid::GetCMatchesS);
    });
}

fw::Array2D<double> Grid::gGetA2D(const fw::Array<fw::Variant>& args) {
    return KeyedCall::Run<GridException>("gGet", args, [&]() -> fw::Array2D<double> {
        const qsizetype n = args.count();
        if (n == 0)
            return MakeMatrix(false, false);
        if (n == 3 && Is(args[0], "Grid")) {
            const bool elements = args[1].toBool();
            return MakeMatrix(elements, args[2].toBool());
        }
        return matchArray<double>(*this, args, &Grid::GetEMatchesD, &Grid::GetCMatchesD);
    });
}

fw::Array<QString> Grid::GetItems() {
    fw::Array<QString> items;
    for (qsizetype i = 0; i < mData->count(); ++i) {
        const fw::Variant& key = mData->key(i);
        if (mDefData->hasKey(key) || mGridData->hasKey(key))
            continue;
        items.append(key.toString() + GeneralU::gDEL + mData->valueAt(i).toString());
    }
    return items;
}

} // namespace tv
