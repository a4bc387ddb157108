// A class grid of a grid collection: its pairing with registered grid sets,
// and the queries and labels of its selection tags.
#include "analysis/cClassGrid.h"
#include "analysis/GridVector.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
#include "grid/Element.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "util/Openers.h"
#include "util/cText.h"
#include "util/BitVector.h"
#include "util/FileU.h"
#include "util/GeneralUAlerts.h"

namespace tv {

namespace {

const QString kCoverMeta = QStringLiteral("X");

} // namespace

// The map and the flags must be complete before Register, which hands both to each new cClassMaps.
// Elements named "a", "b", "a" give the map a=0, b=1 and the shared name "a".
cClassGrid::cClassGrid(const fw::Ref<Grid>& grid)
    : mGrid(grid), mMap(fw::Dictionary::create()), mRegistered(fw::Dictionary::create()) {
    idflg = fw::toInt64(fw::val(mGrid->Data(QStringLiteral("ClassFlags")).toString()));
    const std::int64_t ne = mGrid->Elements->Count();
    for (std::int64_t i = 0; i < ne; ++i) {
        const QString name = mGrid->Elements->GetElement(i)->name;
        // The first element keeps the name, so a later one never overwrites its index. The list
        // check ignores case and keeps a name borne by three elements from being listed twice.
        if (!mMap->hasKey(name))
            mMap->setValue(name, fw::Variant::fromInt64(i));
        else if (!mSharedNames.contains(name, Qt::CaseInsensitive))
            mSharedNames.append(name);
    }
    if (!mSharedNames.isEmpty())
        GeneralU::ShowAlert(QStringLiteral("Class grid ") + GetName() + QStringLiteral(": elements share a name"),
                            QStringLiteral("Only the first element of each of these names stands for a grid: ") +
                                mSharedNames.join(QStringLiteral(", ")),
                            nullptr);
}

QString cClassGrid::GetName() { return mGrid->GetName(true); }

bool cClassGrid::OpenGrid() {
    const fw::FolderItem file = mGrid->itsFile();
    if (file.isNull())
        return false;
    const QString heading = QStringLiteral("The class grid \"%1\" cannot be opened").arg(GetName());
    fw::Ref<cText> text;
    try {
        text = FileU::OpenTextFile(file);
    } catch (const fw::IOException& e) {
        GeneralU::ShowAlert(heading, e.message(), nullptr);
        return false;
    }
    // Read first, so that a file that no longer holds a whole grid is told
    // and opens nowhere (the grid opener would leave it to the text window).
    auto check = Grid::New();
    // The trial decoding works on a copy of the text, so the opener below still gets the text as
    // it was read. A result of 0 means the grid decoded; otherwise mDecodeReason supplies the
    // alert's wording and may be blank.
    if (check->DecodeOnScale(*fw::Ref<cText>::make(*text)) != 0) {
        const QString reason = check->mDecodeReason.trimmed();
        GeneralU::ShowAlert(heading,
                            (reason.isEmpty() ? QStringLiteral("The file does not read as a grid") : reason) +
                                QStringLiteral(" (") + file.nativePath() + QLatin1Char(')'),
                            nullptr);
        return false;
    }
    // The window for the file's kind, as the application opens any grid file.
    const Opener& opener = Openers::Get(OpenerKind::Grid);
    // An empty opener and an opener that yields no window both answer false, here without an
    // alert.
    return opener && opener(*text, 1) != nullptr;
}

// The element count is passed besides the map because shared names make the map smaller. With
// three elements of which two share a name, the map has two entries while a cover has three bits,
// and maps sized from the map would refuse every cover.
void cClassGrid::Register(const QString& key, const fw::Ref<GridVector>& set) {
    mRegistered->setValue(key, fw::Variant(fw::Ref<cClassMaps>::make(*mMap, set, idflg, mGrid->Elements->Count())));
}

fw::Ref<cClassMaps> cClassGrid::GetRegistered(const QString& key) const {
    if (!mRegistered->hasKey(key))
        return {};
    return mRegistered->value(key).toRef<cClassMaps>();
}

bool cClassGrid::IsRegistered(const QString& key) const { return mRegistered->hasKey(key); }

fw::Ref<GridVector> cClassGrid::GetGV(const QString& key) const {
    const auto maps = GetRegistered(key);
    return maps ? maps->GetGV() : fw::Ref<GridVector>();
}

QString cClassGrid::MakeLabel(const QString& tag) { return mGrid->MakeClassLabel(tag, QStringLiteral(" is ")); }

QString cClassGrid::GetValueName(const QString& tag, QString& constructName) {
    return mGrid->GetValueName(tag, constructName);
}

// The copy matters because cClassMaps::Query clears the unpaired elements in the cover it is
// given. Without it, one query would alter the cover the grid hands out for the next, perhaps for
// another key.
fw::Ref<BitVector> cClassGrid::cover_(const QString& tag) {
    // The grid's own cover is handed out by its class or range: work on a copy.
    return fw::Ref<BitVector>::make(*mGrid->Query(tag, kCoverMeta));
}

// Nil means the key is not registered, while an empty array means the key is known but the tag
// picks no paired element. The key is tested first, so with an unregistered key the tag is not
// looked at and raises no error.
std::optional<fw::Array<std::int64_t>> cClassGrid::Query(const QString& key, const QString& tag) {
    const auto maps = GetRegistered(key);
    if (!maps)
        return std::nullopt;
    return maps->Query(*cover_(tag));
}

// Unlike Query, the answer 0 does not tell an unregistered key from a choice without paired grids;
// use IsRegistered where that matters.
std::int64_t cClassGrid::QueryN(const QString& key, const QString& tag) {
    const auto maps = GetRegistered(key);
    return maps ? maps->QueryN(*cover_(tag)) : 0;
}

std::optional<fw::Array<fw::Ref<Grid>>> cClassGrid::QueryG(const QString& key, const QString& tag) {
    const auto maps = GetRegistered(key);
    if (!maps)
        return std::nullopt;
    return maps->QueryG(*cover_(tag));
}

fw::Ref<BitVector> cClassGrid::QueryBV(const QString& key, const QString& tag) {
    const auto maps = GetRegistered(key);
    return maps ? maps->QueryBV(*cover_(tag)) : fw::Ref<BitVector>();
}

// The counts are added grid by grid with no merging: two chosen grids with 5 and 7 constructs give
// 12, even if some constructs occur in both.
std::int64_t cClassGrid::QueryNI(const QString& key, const QString& tag, bool constructs) {
    const auto grids = QueryG(key, tag);
    if (!grids)
        return 0;
    std::int64_t n = 0;
    for (const auto& g : grids->list())
        n += constructs ? g->Getnc() : g->Getne();
    return n;
}

QString cClassGrid::MakeCoverLabel(const QString& key) const {
    const auto maps = GetRegistered(key);
    return maps ? maps->MakeCoverLabel() : QString();
}

std::int64_t cClassGrid::GetCoverN(const QString& key, std::int64_t& paired, std::int64_t& grids) const {
    const auto maps = GetRegistered(key);
    return maps ? maps->GetCoverN(paired, grids) : 0;
}

} // namespace tv
