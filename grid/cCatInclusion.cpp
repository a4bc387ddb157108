/*
 * Holds an inclusion matrix for the categories of a construct, sorts them into levels and writes
 * the matrix as text. Constructor sizes everything, the matrix is then filled from outside, and
 * CalcLevels reads it, so levels must be computed again after a change.
 */
#include "grid/cCatInclusion.h"

#include "util/OStream.h"

namespace tv {

void cCatInclusion::Constructor(const QString& name, const fw::Array<QString>& labels) {
    mName = name;
    mNames = labels;
    Bound = labels.ubound();
    mIncludes.redim(Bound, Bound);
    mLevels = fw::Array<std::int64_t>(Bound + 1, 0);
}

void cCatInclusion::CalcLevels() {
    std::vector<std::int64_t> all;
    for (std::int64_t i = 0; i <= Bound; ++i)
        all.push_back(i);
    CalcLevels(0, all);
}

void cCatInclusion::CalcLevels(std::int64_t level, std::vector<std::int64_t>& remaining) {
    // Pass after pass instead of a call per level: each pass frees at least
    // one category or ends.
    while (!remaining.empty()) {
        // Kept apart from remaining so that the whole pass tests against the same set. If 0
        // includes 1 and 1 includes 2, the passes free 0, then 1, then 2, giving levels 0, 1 and
        // 2.
        std::vector<std::int64_t> left;
        for (const std::int64_t c : remaining) {
            bool free = true;
            for (const std::int64_t b : remaining)
                if (mIncludes(b, c)) {
                    free = false;
                    break;
                }
            if (free)
                mLevels[c] = level;
            else
                left.push_back(c);
        }
        // Nothing was freed, so another pass would repeat this one without end.
        if (left.size() == remaining.size()) {
            for (const std::int64_t c : remaining)
                mLevels[c] = level;
            remaining.clear();
            return;
        }
        remaining = std::move(left);
        ++level;
    }
}

void cCatInclusion::Dump(OStream& out) {
    QStringList labels;
    for (const QString& l : mNames)
        labels << l;
    out.Writeln(mName + QStringLiteral(": ") + labels.join(QStringLiteral(", ")));
    for (std::int64_t i = 0; i <= Bound; ++i) {
        QString row;
        for (std::int64_t j = 0; j <= Bound; ++j)
            row += mIncludes(i, j) ? QStringLiteral(" t") : QStringLiteral(" f");
        out.Writeln(row);
    }
    out.Writeln();
    out.Writeln();
}

} // namespace tv
