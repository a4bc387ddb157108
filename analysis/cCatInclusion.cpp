/*
 * Ranks the categories of a construct by inclusion and draws them as a small layered sub-net.
 * mIncludes has to be filled between Constructor, which sizes the tables, and MakeSubMap, which
 * starts by having CalcLevels turn it into one level per category in mLevels. Those levels then
 * decide both which links are drawn and how the nodes are laid out. Dump writes the raw table and
 * uses no levels.
 */
#include "analysis/cCatInclusion.h"

#include "analysis/charts/SubMaps.h"
#include "net/Map.h"
#include "net/Node.h"
#include "text/OStream.h"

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

// A category is freed once no category still remaining includes it. With A including B and B
// including C, the passes give A level 0, B level 1 and C level 2.
void cCatInclusion::CalcLevels(std::int64_t level, std::vector<std::int64_t>& remaining) {
    // Pass after pass instead of a call per level: each pass frees at least
    // one category or ends.
    while (!remaining.empty()) {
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
        // Nothing was freed, so the rest lie on a circle or below one (a category including itself
        // counts as a circle). They all take this level; without this exit the loop would never
        // end.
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

fw::Ref<SubMaps> cCatInclusion::MakeSubMap(Map& net, std::int64_t linkType, bool group) {
    auto sub = fw::Ref<SubMaps>::make(net);
    CalcLevels();
    std::vector<fw::Ref<Node>> nodes;
    for (std::int64_t k = 0; k <= Bound; ++k)
        nodes.push_back(sub->AddNewNode(mNames[k]));
    // Only inclusions between neighbouring levels are linked: in a chain with levels 0, 1 and 2, a
    // direct inclusion of the last by the first is skipped. Categories on a circle share a level
    // and so get no link to each other.
    for (std::int64_t i = 0; i <= Bound; ++i)
        for (std::int64_t j = 0; j <= Bound; ++j)
            if (mIncludes(i, j) && mLevels[i] == mLevels[j] - 1)
                net.AddLink(nodes[std::size_t(j)], nodes[std::size_t(i)], linkType, -1, 0, QString());
    std::vector<std::int64_t> levels(mLevels.begin(), mLevels.end());
    sub->LayoutHierarchy(levels, 6, 14);
    sub->SetupRect();
    sub->AddEnclosure(QStringLiteral("Construct"), mName);
    if (group)
        sub->Group();
    return sub;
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
