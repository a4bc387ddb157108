// The grid's construct list: access with the reversed mark, and the element
// columns that every construct holds.
#include "grid/ConstructVector.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "framework/core/KnownCast.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/Grid.h"
#include "grid/OrderFlags.h"
#include "grid/SelectionText.h"
#include "util/StringU.h"

namespace tv {

// Reaches the constructs the list holds as variants and runs one operation over all of them. Walks
// by stored position go through ConstructAt, which clears `rev`; entries that may carry the
// reversed mark go through GetConstruct, which sets `rev` from it. ReadConstruct serves plain
// readers, and changing serves edits that must leave `rev` alone. Each of these four notes the
// position in `handed` before the construct goes out, so that an undo step open on the list knows
// of it. `rev` lives on the shared construct, so the latest access decides it for every holder.
fw::Ref<Construct> ConstructVector::GetConstruct(std::int64_t i) {
    // Read without detaching the list from a copy an undo step shares.
    const std::int64_t k = plainIndex(i);
    handed.note(*this, k);
    auto c = fw::knownCast<Construct>(std::as_const(*data)[k].toObject());
    c->rev = isReversed(i);
    return c;
}

fw::Ref<Construct> ConstructVector::ConstructAt(std::int64_t position) {
    handed.note(*this, position);
    auto c = fw::knownCast<Construct>(std::as_const(*data)[position].toObject());
    c->rev = false;
    return c;
}

fw::Ref<Construct> ConstructVector::ReadConstruct(std::int64_t position) {
    // The extra true marks the access as a reader's; ConstructAt notes the same position without
    // it.
    handed.note(*this, position, true);
    auto c = fw::knownCast<Construct>(std::as_const(*data)[position].toObject());
    c->rev = false;
    return c;
}

// The caller gets a bare reference: the list's own entry keeps the construct alive, so use the
// result at once and do not hold it across a removal.
Construct& ConstructVector::changing(std::int64_t k) {
    handed.note(*this, k);
    return *fw::knownCast<Construct>(std::as_const(*data)[k].toObject());
}

std::vector<fw::Ref<Construct>> ConstructVector::GetConstructs() {
    const std::int64_t n = Count();
    std::vector<fw::Ref<Construct>> all;
    all.reserve(std::size_t(n));
    for (std::int64_t k = 0; k < n; ++k)
        all.push_back(ReadConstruct(k));
    return all;
}

// Goes through changing, so each construct keeps its `rev`, where the element operations below
// clear it through ConstructAt.
void ConstructVector::SetAll(const fw::Variant& v) {
    for (std::int64_t k = 0; k < Count(); ++k)
        changing(k).SetAll(v);
}

void ConstructVector::EPush(const fw::Variant& v) {
    for (std::int64_t k = 0; k < Count(); ++k)
        ConstructAt(k)->Push(v);
}

// Element k's value is entry k on every construct, so an insertion has to reach all of them or the
// columns fall out of step. The grid's own element records are not touched here.
void ConstructVector::EInsert(std::int64_t i, const fw::Variant& v) {
    for (std::int64_t k = 0; k < Count(); ++k)
        ConstructAt(k)->Insert(i, v);
}

void ConstructVector::ERemove(std::int64_t i) {
    for (std::int64_t k = 0; k < Count(); ++k)
        ConstructAt(k)->Remove(i);
}

void ConstructVector::EEmpty() {
    for (std::int64_t k = 0; k < Count(); ++k)
        ConstructAt(k)->Empty();
}

void ConstructVector::EMove(std::int64_t from, std::int64_t to) {
    for (std::int64_t k = 0; k < Count(); ++k)
        ConstructAt(k)->Move(from, to);
}

void ConstructVector::EMove(const fw::Array<std::int64_t>& indexes, std::int64_t to) {
    for (std::int64_t k = 0; k < Count(); ++k)
        ConstructAt(k)->Move(indexes, to);
}

void ConstructVector::EMove(const VariantVector& indexes, std::int64_t to) {
    for (std::int64_t k = 0; k < Count(); ++k)
        ConstructAt(k)->Move(indexes, to);
}

void ConstructVector::ESwap(std::int64_t i, std::int64_t j) {
    for (std::int64_t k = 0; k < Count(); ++k)
        ConstructAt(k)->Swap(i, j);
}

// The same order goes to every construct, which keeps each element's values together. With order
// {2, 0, 1}, values {a, b, c} become {c, a, b}.
void ConstructVector::ESort(const VariantVector& order) {
    for (std::int64_t k = 0; k < Count(); ++k)
        ConstructAt(k)->Sort(order);
}

void ConstructVector::SetNote(const QString& text) {
    // Cleaned once before the loop, so every construct gets the same text.
    const QString clean = StringU::CleanGridStr(text);
    for (std::int64_t k = 0; k < Count(); ++k)
        changing(k).note = clean;
}

void ConstructVector::SetSelect(bool on) {
    for (std::int64_t k = 0; k < Count(); ++k)
        ConstructAt(k)->setSelected(on);
}

void ConstructVector::ClearSelected() { SetSelect(false); }

std::int64_t ConstructVector::GetNSelected(bool on) { return GetSelected(on, false).count(); }

fw::Array<std::int64_t> ConstructVector::GetSelected(bool on, bool all) {
    return SelectionText::Indexes(Count(), on, all, [this](std::int64_t i) { return ConstructAt(i)->Selected(); });
}

QString ConstructVector::GetSelectStr(bool on, const QString& separator) {
    return SelectionText::Join(GetSelected(on, false), separator);
}

void ConstructVector::SetSelectStr(const QString& text, const QString& separator) {
    if (fw::sameText(text, QStringLiteral("all"))) {
        SetSelect(true);
        return;
    }
    // Clearing first leaves exactly the listed constructs selected. It also clears every `rev`
    // through ConstructAt, so afterwards `rev` is set just where an entry carried the mark; if a
    // construct is listed twice, its last entry decides.
    SetSelect(false);
    // The numbers come from scripts, in the form they know.
    for (std::int64_t i : SelectionText::Parse(text, separator))
        GetOuterConstruct(i)->setSelected(true);
}

// An entry listed twice is flipped twice. GetConstruct has already set `rev` from the entry when
// Flip runs.
void ConstructVector::Flip(const VariantVector& indexes) {
    for (std::int64_t k = 0; k < indexes.Count(); ++k)
        GetConstruct(indexes[k].toInt64())->Flip();
}

void ConstructVector::Setidx() {
    for (std::int64_t k = 0; k < Count(); ++k)
        ConstructAt(k)->idx = k;
}

void ConstructVector::PlotCatHoldSet(std::int64_t mode) {
    // Whatever was held before is dropped in every mode, so a second call without PlotCatRestore
    // between them would hold the forced flags instead of the earlier ones.
    mPlotCat = fw::Array<bool>();
    if (mode == 0)
        return;
    for (std::int64_t k = 0; k < Count(); ++k) {
        auto c = ConstructAt(k);
        // The flag is read before it is overwritten. Flags {true, false, true} are held as such,
        // and mode 2 then turns all three on, mode 1 all three off.
        mPlotCat.append(c->PlotCat());
        c->setPlotCat(mode == 2);
    }
}

void ConstructVector::PlotCatRestore() {
    // Compares last indexes, which keeps mPlotCat[k] in range below. Flags are matched by
    // position, so a reorder between hold and restore would hand them to other constructs.
    if (mPlotCat.ubound() != Bound())
        return;
    for (std::int64_t k = 0; k < Count(); ++k)
        ConstructAt(k)->setPlotCat(mPlotCat[k]);
    mPlotCat = fw::Array<bool>();
}

namespace {

// The general name of a construct's kind, from its grid's type-name table.
QString typeGenStr(const fw::Ref<Construct>& c) {
    auto grid = c->itsGrid();
    return grid->mTypeNames->lookup(c->GetTypeCodeStr(), QString()).toString();
}

// One pass: the first non-empty answer, dropped as soon as another differs.
QString sharedText(ConstructVector& list, const std::function<QString(const fw::Ref<Construct>&)>& ask) {
    // Empty answers are passed over until a candidate stands; after that an empty one counts as
    // different. Letter case is ignored and the first spelling wins: "", "Abc", "abc" give "Abc".
    QString candidate;
    for (std::int64_t k = 0; k < list.Count(); ++k) {
        const QString t = ask(list.ConstructAt(k));
        if (candidate.isEmpty())
            candidate = t;
        else if (!fw::sameText(candidate, t))
            return QString();
    }
    return candidate;
}

} // namespace

QString ConstructVector::GetTypeStr() {
    QString t = sharedText(*this, [](const fw::Ref<Construct>& c) { return c->GetTypeStr(); });
    // Empty means either no text at all or texts that differ; both fall through to the kind names,
    // then to "Value", which is also the answer for an empty list.
    if (t.isEmpty())
        t = sharedText(*this, typeGenStr);
    return t.isEmpty() ? QStringLiteral("Value") : t;
}

void ConstructVector::SetupCover(const QString& metaList) {
    for (std::int64_t k = 0; k < Count(); ++k)
        ConstructAt(k)->SetupCover(metaList);
}

std::int64_t ConstructVector::CountOpenConstructs() {
    std::int64_t n = 0;
    for (std::int64_t k = 0; k < Count(); ++k)
        if (ConstructAt(k)->AllOpen())
            ++n;
    return n;
}

std::int64_t ConstructVector::CountOpenValues() {
    std::int64_t n = 0;
    for (std::int64_t k = 0; k < Count(); ++k)
        n += ConstructAt(k)->GetNumberOpen();
    return n;
}

void ConstructVector::SelectIfAnyOpen() {
    for (std::int64_t k = 0; k < Count(); ++k)
        ConstructAt(k)->SelectIfAnyOpen();
}

QString ConstructVector::GetOpenStr(const QString& separator) {
    QStringList parts;
    for (std::int64_t k = 0; k < Count(); ++k)
        if (ConstructAt(k)->AnyOpen())
            parts << QString::number(k);
    return parts.join(separator);
}

fw::Array<QString> ConstructVector::GetNames(bool identifiers) {
    fw::Array<QString> names;
    for (std::int64_t k = 0; k < Count(); ++k) {
        auto c = ConstructAt(k);
        names.append(identifiers ? c->GetIdentifierStr(QStringLiteral("\u2014")) : c->GetNameStr());
    }
    return names;
}

fw::Array<QString> ConstructVector::GetEndStr(bool right) {
    fw::Array<QString> ends;
    for (std::int64_t k = 0; k < Count(); ++k)
        ends.append(ConstructAt(k)->GetEndStr(right, true));
    return ends;
}

fw::Array2D<double> ConstructVector::GetEndValues() {
    // The arguments are upper bounds, not sizes: three constructs give (1, 2), two rows of three
    // columns.
    fw::Array2D<double> ends(1, Count() - 1);
    for (std::int64_t k = 0; k < Count(); ++k) {
        double hi = 0;
        // One call yields both ends: the minimum is returned and the maximum written to hi, which
        // is why hi is stored only afterwards.
        ends(0, k) = ConstructAt(k)->GetEndValues(hi);
        ends(1, k) = hi;
    }
    return ends;
}

// Skipped constructs leave no gap, so the result may be shorter than the list and entry k need not
// belong to construct k.
fw::Array<QString> ConstructVector::GetCatE(std::int64_t element, bool skipOutput) {
    fw::Array<QString> texts;
    for (std::int64_t k = 0; k < Count(); ++k) {
        auto c = ConstructAt(k);
        if (skipOutput && c->Output())
            continue;
        const QString t = c->GetValFullStr(element);
        if (!t.isEmpty())
            texts.append(t);
    }
    return texts;
}

std::int64_t ConstructVector::GetMaxFieldWidth() {
    // Starting from 0 makes an empty list answer 0.
    std::int64_t widest = 0;
    for (std::int64_t k = 0; k < Count(); ++k)
        widest = std::max(widest, ConstructAt(k)->GetFieldWidth());
    return widest;
}

std::int64_t ConstructVector::GetMaxFieldWidth(const QString& font, double size) {
    // The cast drops the fraction of the size: 9.75 measures as 9.
    StringU::StringWidthSetup(font, static_cast<int>(size), false, false, false);
    return GetMaxFieldWidth();
}

} // namespace tv
