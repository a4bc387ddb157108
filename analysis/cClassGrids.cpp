// The class grids of a grid-collection window: the list, the registration of
// grid sets with every class grid, and the routing of selection tags.
#include "analysis/cClassGrids.h"
#include "analysis/GridVector.h"
#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "grid/Grid.h"
#include "util/BitVector.h"

namespace tv {

cClassGrids::cClassGrids(QObject* window) : mWindow(window) {}

// A class grid starts with no registered sets, and Register reaches only those in the list at the
// time of the call. Until the keys are registered again, queries routed to a newly added one
// answer nil or 0.
void cClassGrids::Add(const fw::Ref<Grid>& grid) { mCG.append(fw::Ref<cClassGrid>::make(grid)); }

void cClassGrids::Delete(std::int64_t index) {
    if (index >= 0 && index <= Bound())
        mCG.remove(index);
}

// Every access by a caller's number comes through this range check, so a stale or negative number
// gives nil instead of reading outside the array.
fw::Ref<cClassGrid> cClassGrids::GetClassGrid(std::int64_t index) const {
    return index >= 0 && index <= Bound() ? mCG[index] : fw::Ref<cClassGrid>();
}

fw::Ref<cClassGrid> cClassGrids::route_(const QString& tag) const {
    // A tag of fewer than three fields is no selection tag: it names no
    // class grid rather than class grid 0.
    const fw::Fields fields(tag, QStringLiteral("\t"));
    if (fields.count() < 3)
        return {};
    bool ok = false;
    // The number has to parse: "1", TAB, "2", TAB, "0" goes to class grid 1, while a tag with an
    // empty first field gives nil. Without the ok test the failed conversion's 0 would send it to
    // class grid 0.
    const std::int64_t n = fields.view(1).trimmed().toLongLong(&ok);
    return ok ? GetClassGrid(n) : fw::Ref<cClassGrid>();
}

// Each class grid builds its own maps, as its elements and flags differ, but all of them refer to
// the same set.
void cClassGrids::Register(const QString& key, const fw::Ref<GridVector>& set) {
    for (const auto& cg : mCG.list())
        cg->Register(key, set);
}

// HasGrids comes first because an empty list has no element 0 to ask; it then answers false.
bool cClassGrids::IsRegistered(const QString& key) const { return HasGrids() && mCG[0]->IsRegistered(key); }

fw::Ref<GridVector> cClassGrids::GetGV(const QString& key) const {
    return HasGrids() ? mCG[0]->GetGV(key) : fw::Ref<GridVector>();
}

// The tag is passed on whole, first field included. Nil can mean that no class grid was found or
// that the one found lacks the key.
std::optional<fw::Array<std::int64_t>> cClassGrids::Query(const QString& key, const QString& tag) {
    const auto cg = route_(tag);
    return cg ? cg->Query(key, tag) : std::nullopt;
}

std::int64_t cClassGrids::QueryN(const QString& key, const QString& tag) {
    const auto cg = route_(tag);
    return cg ? cg->QueryN(key, tag) : 0;
}

std::optional<fw::Array<fw::Ref<Grid>>> cClassGrids::QueryG(const QString& key, const QString& tag) {
    const auto cg = route_(tag);
    return cg ? cg->QueryG(key, tag) : std::nullopt;
}

fw::Ref<BitVector> cClassGrids::QueryBV(const QString& key, const QString& tag) {
    const auto cg = route_(tag);
    return cg ? cg->QueryBV(key, tag) : fw::Ref<BitVector>();
}

std::int64_t cClassGrids::QueryNI(const QString& key, const QString& tag, bool constructs) {
    const auto cg = route_(tag);
    return cg ? cg->QueryNI(key, tag, constructs) : 0;
}

QString cClassGrids::MakeLabel(const QString& tag) {
    const auto cg = route_(tag);
    return cg ? cg->MakeLabel(tag) : QString();
}

QString cClassGrids::GetValueName(const QString& tag, QString& constructName) {
    const auto cg = route_(tag);
    return cg ? cg->GetValueName(tag, constructName) : QString();
}

QString cClassGrids::MakeCoverLabel(const QString& key, std::int64_t index) const {
    const auto cg = GetClassGrid(index);
    return cg ? cg->MakeCoverLabel(key) : QString();
}

std::int64_t cClassGrids::GetCoverN(const QString& key, std::int64_t index, std::int64_t& paired,
                                    std::int64_t& grids) const {
    const auto cg = GetClassGrid(index);
    return cg ? cg->GetCoverN(key, paired, grids) : 0;
}

// A map given is filled in place and also returned, and `problems` is appended to without being
// cleared first.
fw::Ref<fw::Dictionary> cClassGrids::GetGridMap(fw::Array<std::int64_t>& problems,
                                                fw::Ref<fw::Dictionary> map) const {
    // Paths are compared as they are spelt: two files whose names differ
    // only in letter case are two files here.
    if (!map)
        map = fw::Dictionary::createExact();
    for (std::int64_t i = 0; i <= Bound(); ++i) {
        const QString path = mCG[i]->mGrid->Path();
        // The first number for a path stays. If class grids 0 and 2 have the same file, the path
        // maps to 0 and 2 goes to `problems`; paths already in a given map win in the same way.
        if (path.isEmpty() || map->hasKey(path)) {
            problems.append(i);
            continue;
        }
        map->setValue(path, fw::Variant::fromInt64(i));
    }
    return map;
}

} // namespace tv
