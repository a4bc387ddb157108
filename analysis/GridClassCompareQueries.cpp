// The group comparison: what scripts run from its map ask of it — the grids
// behind a histogram bar, and opening a copy of one of them.
#include "analysis/GridClassCompare.h"
#include "analysis/InteractCalls.h"

namespace tv {

// The caller is ignored, so each kind of call gets the same result: a copy opened from the grids
// in mGV, as picked by args.
fw::Variant GridClassCompare::iGet(const std::vector<fw::Variant>& args, InteractCaller caller) {
    (void)caller;
    return InteractCalls::openGridCopy(args, mGV.get());
}

// Setting does the same work as getting, and the result is dropped.
void GridClassCompare::iSet(const std::vector<fw::Variant>& args) { iGet(args); }

QStringList GridClassCompare::iGetA(const std::vector<fw::Variant>& args) {
    // The bar's address is decoded from args against the bounds of dimensions 2 and 3 of Data, and
    // the lambda then supplies that bar's items.
    return InteractCalls::barItems(args, Data.ubound(2), Data.ubound(3),
                                   [&](std::int64_t c, std::int64_t e, std::int64_t group, std::int64_t q, bool menu) {
                                       return GetGridItems(c, e, group, q, QStringLiteral("Name"), menu,
                                                           QStringLiteral("@"));
                                   });
}

fw::Array<QString> GridClassCompare::GetGridItems(std::int64_t c, std::int64_t e, std::int64_t group,
                                                  std::int64_t q, const QString& key, bool numbered,
                                                  const QString& separator) const {
    // The group number becomes that group's list of grids, which is narrowed to those behind bar q
    // before mGV turns them into texts.
    return mGV->GetGridItems(BuildGridsFromHistoData(group_(group), c, e, q), key, numbered, separator);
}

QString GridClassCompare::GetGridMenuStrx(std::int64_t c, std::int64_t e, std::int64_t group, std::int64_t q) const {
    // The items are joined with nothing between them, so the division between them rests on the
    // "@" passed as the separator.
    return QStringList(GetGridItems(c, e, group, q, QStringLiteral("Name"), false, QStringLiteral("@")).list())
        .join(QString());
}

} // namespace tv
