// Rating distributions: what scripts run from the distribution net ask of
// it — the grids behind a histogram bar, and opening one of them.
#include "analysis/InteractCalls.h"
#include "analysis/cDistribGrids.h"

namespace tv {

fw::Variant cDistribGrids::iGet(const std::vector<fw::Variant>& args, InteractCaller caller) {
    (void)caller;
    return InteractCalls::openGridCopy(args, this);
}

void cDistribGrids::iSet(const std::vector<fw::Variant>& args) { iGet(args); }

QStringList cDistribGrids::iGetA(const std::vector<fw::Variant>& args) {
    return InteractCalls::barItems(args, bndc, bnde,
                                   [&](std::int64_t c, std::int64_t e, std::int64_t reserved, std::int64_t bin,
                                       bool menu) {
                                       return GetGridItems(c, e, reserved, bin, QStringLiteral("Name"), menu,
                                                           QStringLiteral("@"));
                                   });
}

} // namespace tv
