// The comparison of two grids: the pair, its common items and its kind.
#include "analysis/GridCompare.h"

#include "grid/Construct.h"
#include "grid/Element.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"

namespace tv {

bool GridCompare::SetupGridVector(bool reverse) {
    itsGrids.clear();
    if (itsGrid2.isNil())
        return false;
    itsGrid2->ResetSorts(true, true);
    if (reverse)
        itsGrids = {itsGrid2, first_};
    else
        itsGrids = {first_, itsGrid2};
    return true;
}

int GridCompare::SetupCompareData() {
    opt = 0;
    if (itsGrids.size() < 2 || itsGrids[0].isNil() || itsGrids[1].isNil())
        return 0;
    Grid& a = *itsGrids[0];
    Grid& b = *itsGrids[1];
    tne = a.Getne();
    tnc = a.Getnc();
    // Every item of the first grid's lists as it hands it out, looked for
    // among all the stored items of the other.
    cne = 0;
    for (std::int64_t i = 0; i < tne; ++i)
        if (b.SameElement(a.GetSElement(i)) >= 0)
            ++cne;
    cnc = 0;
    for (std::int64_t i = 0; i < tnc; ++i)
        if (b.SameConstruct(a.GetSConstruct(i)) >= 0)
            ++cnc;
    XPoss = cne < 3 || cnc < 3 ? -1 : 0;
    if (tne < 1 || tnc < 1 || b.Getne() < 1 || b.Getnc() < 1 || (cne == 0 && cnc == 0))
        opt = 0;
    else if (double(cne) / double(tne) > 0.6 && double(cnc) / double(tnc) > 0.6)
        opt = 1;
    else if (cnc < cne)
        opt = 2;
    else
        opt = 3;
    return opt;
}

QString GridCompare::GetID(int i) {
    if (i < 0 || i >= itsGrids.size() || itsGrids[i].isNil() || first_.isNil())
        return QString();
    return itsGrids[i]->GetIdentifier(first_->itsID());
}

void GridCompare::OutputCompareWindow() {
    const bool paired = itsGrids.size() == 2;
    const fw::Ref<Grid> one = paired ? itsGrids[0] : first_;
    const fw::Ref<Grid> two = paired ? itsGrids[1] : itsGrid2;
    if (one.isNil() || two.isNil())
        return;
    GeneralU::Log().Flushln(QStringLiteral("\"Compare: %1 with %2\": the comparison of grids is not available yet.")
                                .arg(one->GetIdentifier(-1), two->GetIdentifier(-1)),
                            false);
}

} // namespace tv
