// Copies of whole grids, sorted clones, derived frames, and items appended
// from other grids.
#include "grid/Grid.h"

#include <cmath>
#include <limits>
#include <utility>

#include "framework/core/Clock.h"
#include "framework/core/Numbers.h"
#include "grid/GridU.h"
#include "grid/GridWindowInterface.h"
#include "grid/cClasses.h"
#include "util/cText.h"

namespace tv {

namespace {

// The terminology and scale keys that derived grids and sorted clones carry.
void copyTerms(Grid& from, Grid& to) {
    for (const char* key : {"Context", "E", "Es", "C", "Cs", "Meta", "Types", "MinR", "MaxR"}) {
        const QString k = QString::fromLatin1(key);
        to.setData(k, from.Data(k));
    }
}

void copySortedElements(Grid& from, const fw::Ref<Grid>& to) {
    for (std::int64_t k = 0; k < from.Getne(); ++k) {
        auto source = from.GetSElement(k);
        auto e = fw::Ref<Element>::make();
        e->Constructor(to, source->name, QString(), source->Weight);
        to->Elements->Push(e);
    }
}

// The records the grid's text is written from, into `to`: the form, every
// construct and element in stored order with fields, values and ranges of
// their own, the class records and the keyed values that are not objects.
void copyRecords(Grid& from, const fw::Ref<Grid>& to) {
    Grid::CopyingToEncode(from, to).copySome(std::numeric_limits<double>::infinity());
}

// A new grid without the keyed values a new grid is given: a copy to
// encode holds the grid's own only.
fw::Ref<Grid> withoutKeys() {
    auto g = Grid::New();
    g->mData->clear();
    return g;
}

} // namespace

fw::Ref<Grid> Grid::Clone() {
    auto g = fw::Ref<Grid>::make();
    g->Constructor(fw::Ref<cText>::make(Encode(QString())));
    return g;
}

fw::Ref<Grid> Grid::Copy() {
    auto g = Grid::New();
    copyRecords(*this, g);
    if (g->mClassRecords.count() > 0)
        g->Classes->Load();
    // The labels, order lists and styles a read grid is given.
    g->DecodeCheck();
    return g;
}

fw::Ref<Grid> Grid::CopyToEncode() {
    const fw::Ref<Grid> g = withoutKeys();
    copyRecords(*this, g);
    return g;
}

Grid::CopyingToEncode::CopyingToEncode(Grid& from) : CopyingToEncode(from, withoutKeys()) {}

Grid::CopyingToEncode::CopyingToEncode(Grid& from, fw::Ref<Grid> to) : from_(from), to_(std::move(to)) {
    // Class lines name constructs by their places: written afresh, as the
    // text would hold them.
    if (from.Classes && from.Classes->Count() > 0)
        from.Classes->Store();
    to_->mForm = from.mForm;
    to_->mClassRecords = from.mClassRecords;
    for (qsizetype i = 0; i < from.mData->count(); ++i) {
        const fw::Variant& value = from.mData->valueAt(i);
        if (!value.isObject())
            to_->mData->setValue(from.mData->key(i), value);
    }
}

bool Grid::CopyingToEncode::copySome(double untilMicroseconds) {
    // The clock is read after each item: a few hundredths of what copying a
    // construct takes.
    const auto timeIsUp = [untilMicroseconds] { return fw::Clock::microseconds() >= untilMicroseconds; };
    for (; constructs_ < from_.Constructs->Count(); ++constructs_) {
        to_->Constructs->Push(fw::Variant(from_.Constructs->ReadConstruct(constructs_)->Copy(to_)));
        if (timeIsUp()) {
            ++constructs_;
            return false;
        }
    }
    for (; elements_ < from_.Elements->Count(); ++elements_) {
        auto e = fw::Ref<Element>::make(*from_.Elements->ReadElement(elements_));
        e->setItsGrid(to_);
        to_->Elements->Push(e);
        if (timeIsUp()) {
            ++elements_;
            return false;
        }
    }
    return true;
}

void Grid::CopyingToEncode::dropContents() {
    to_->Constructs = fw::Ref<ConstructVector>::make();
    to_->Elements = fw::Ref<ElementVector>::make();
}

void Grid::takeContents(Grid& other) {
    std::swap(Constructs, other.Constructs);
    std::swap(Elements, other.Elements);
    std::swap(CSort, other.CSort);
    std::swap(ESort, other.ESort);
    std::swap(mData, other.mData);
    std::swap(mClassRecords, other.mClassRecords);
    std::swap(mForm, other.mForm);
    Classes->Empty();
    for (std::int64_t i = 0; i < other.Classes->Count(); ++i) {
        const auto c = other.Classes->GetClass(i);
        c->setitsClasses(Classes);
        Classes->Add(c);
    }
    const fw::Ref<Grid> me = self();
    for (std::int64_t i = 0; i < Constructs->Count(); ++i)
        Constructs->GetConstruct(i)->setItsGrid(me);
    for (std::int64_t i = 0; i < Elements->Count(); ++i)
        Elements->GetElement(i)->setItsGrid(me);
    CreateMetaMaps();
    InvalidateCovers();
}

fw::Ref<GridWindowInterface> Grid::Open() {
    auto w = GridU::MakeGridWindow(self());
    if (w)
        w->setTitle(GetName(false));
    return w;
}

fw::Ref<GridWindowInterface> Grid::OpenCopy() {
    auto g = Grid::New();
    g->Decode(fw::Ref<cText>::make(Encode(QString())));
    auto w = GridU::MakeGridWindow(g);
    if (w)
        w->setTitle(g->GetName(false));
    return w;
}

fw::Ref<Grid> Grid::CloneSortedGrid() {
    auto g = Grid::New();
    copySortedElements(*this, g);
    // Position j takes the construct at position j of the construct order
    // (unreversed), so a selection or rearrangement of constructs is what
    // the clone holds.
    for (std::int64_t j = 0; j < Getnc(); ++j)
        g->CloneSortedConstruct(self(), GetCSortNum(j), QString());
    copyTerms(*this, *g);
    g->ResetSorts(true, true);
    return g;
}

fw::Ref<Grid> Grid::MakeGrid(bool sameElements) {
    auto g = Grid::New();
    if (sameElements)
        copySortedElements(*this, g);
    else
        for (std::int64_t i = 0; i < Getnc(); ++i)
            g->Constructs->Push(GetSConstruct(i)->CloneType(g));
    copyTerms(*this, *g);
    return g;
}

void Grid::CloneSortedConstruct(const fw::Ref<Grid>& source, std::int64_t index, const QString& note) {
    auto copy = source->Constructs->GetConstruct(index)->CloneSorted(self());
    copy->note = note;
    Constructs->Push(copy);
}

void Grid::CloneSortedElement(const fw::Ref<Grid>& source, std::int64_t index, const QString& note) {
    auto e = source->Elements->GetElement(index);
    AddElement(e->name, note, fw::toInt64(std::trunc(e->Weight)), QStringLiteral("?"));
    const std::int64_t b = Elements->Bound();
    for (std::int64_t j = 0; j < source->Getnc(); ++j)
        Constructs->GetConstruct(j)->SetValue(b, source->GetSConstruct(j)->Value(index));
}

} // namespace tv
