#include "analysis/cCatInclusion.h"

namespace tv {

void cCatInclusion::Constructor(const QString& name, const fw::Array<QString>& labels) {
    mName = name;
    mNames = labels;
    Bound = labels.ubound();
    mIncludes.redim(Bound, Bound);
    mLevels = fw::Array<std::int64_t>(Bound + 1, 0);
}

} // namespace tv
