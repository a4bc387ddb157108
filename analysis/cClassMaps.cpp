// The pairing of a class grid's elements with the grids of a grid set, and
// the queries that turn a cover of elements into grids.
#include "analysis/cClassMaps.h"
#include "analysis/GridVector.h"
#include "framework/core/Numbers.h"
#include "util/BitVector.h"
#include "util/DataException.h"
#include "util/StringU.h"

namespace tv {

cClassMaps::cClassMaps(const fw::Dictionary& map, const fw::Ref<GridVector>& set, std::int64_t flags,
                       std::int64_t elements)
    : mGV(set) {
    const std::int64_t ne = elements < 0 ? std::int64_t(map.count()) : elements;
    const std::int64_t ng = mGV ? mGV->Count() : 0;
    mMask = fw::Ref<BitVector>::make(ne, false);
    EG = fw::Array<std::int64_t>(ne, -1);
    GE = fw::Array<std::int64_t>(ng, -1);
    // Each grid looks up its own identifier, so several can reach one element. If grids 1 and 4
    // both match element 0, GE[1] and GE[4] are 0 but EG[0] ends as 4, and queries answer grid 4
    // only.
    for (std::int64_t j = 0; j < ng; ++j) {
        const QString id = mGV->GetGrid(j)->MakeGridID(flags, QString());
        const std::int64_t e = map.hasKey(id) ? map.value(id).toInt64() : -1;
        GE[j] = e;
        // A mask bit is set exactly where EG receives a grid number. The queries rely on this: an
        // element that survives the mask never yields -1.
        if (e >= 0 && e < ne) {
            mMask->setBit(e, true);
            EG[e] = j;
        }
    }
}

void cClassMaps::checkLength_(const BitVector& cover) const {
    if (cover.Getnbits() != mMask->Getnbits())
        throw DataException(QStringLiteral("A cover of %1 does not fit a class grid of %2")
                                .arg(StringU::CountStr(cover.Getnbits(), QStringLiteral("element"),
                                                       QStringLiteral("elements")))
                                .arg(mMask->Getnbits()));
}

fw::Array<std::int64_t> cClassMaps::Query(BitVector& cover) const {
    // The length is checked before the mask is applied, so a cover that does not fit raises the
    // exception unchanged.
    checkLength_(cover);
    cover.ANDin(mMask);
    fw::Array<std::int64_t> grids;
    // The search starts at -1 so that bit 0 is examined too; NextBitSet moves i on to each set bit
    // in turn.
    std::int64_t i = -1;
    while (cover.NextBitSet(i))
        grids.append(EG[i]);
    return grids;
}

std::int64_t cClassMaps::QueryN(const BitVector& cover) const {
    checkLength_(cover);
    // The mask goes into a copy, which is what lets this method take a const cover where Query
    // narrows the caller's.
    BitVector both(cover);
    both.ANDin(mMask);
    return both.Count();
}

fw::Array<fw::Ref<Grid>> cClassMaps::QueryG(BitVector& cover) const {
    fw::Array<fw::Ref<Grid>> grids;
    const fw::Array<std::int64_t> numbers = Query(cover);
    // Without a set there are no grids and the mask stays empty, so this loop does not run and the
    // nil mGV is not used.
    for (const std::int64_t g : numbers.list())
        grids.append(mGV->GetGrid(g));
    return grids;
}

fw::Ref<BitVector> cClassMaps::QueryBV(BitVector& cover) const {
    auto bits = fw::Ref<BitVector>::make(GE.count(), false);
    const fw::Array<std::int64_t> numbers = Query(cover);
    for (const std::int64_t g : numbers.list())
        bits->setBit(g, true);
    return bits;
}

QString cClassMaps::MakeCoverLabel() const {
    return QString::number(EG.count()) + QStringLiteral("  ") + QString::number(mMask->Count()) + QLatin1Char('/') +
           QString::number(GE.count());
}

std::int64_t cClassMaps::GetCoverN(std::int64_t& paired, std::int64_t& grids) const {
    // This counts elements, not grids: two grids sharing one identifier add 1 here and 2 to the
    // grid count.
    paired = mMask->Count();
    grids = GE.count();
    return EG.count();
}

} // namespace tv
