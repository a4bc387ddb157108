/*
 * Keeps what one edit of a grid changes, so that the edit can be undone and done again. Open takes
 * the state before the edit and hooks the step into both item lists, which then report items to
 * Handed, where each is copied before it can change. Close compares those copies with the grid and
 * keeps just the differences. Apply exchanges the kept state with the grid's, so the same step
 * undoes on one call and redoes on the next. StartTail and EndTail add changes of flags, data and
 * classes made outside the edit itself; Apply does nothing while the step is open or in its tail.
 */
#include "grid/GridUndoStep.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <utility>

#include "framework/core/KnownCast.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Element.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/HandedItems.h"
#include "grid/cClass.h"
#include "grid/cClasses.h"

namespace tv {

// The step is used unchecked, so this may be called only while one is attached.
void HandedItems::tell(VariantVector& list, std::int64_t i, bool walk) { step->Handed(list, i, walk); }

namespace {

// The flag must match the real type of the list, since the casts are not checked.
HandedItems* handedOf(VariantVector& list, bool constructs) {
    return constructs ? &static_cast<ConstructVector&>(list).handed : &static_cast<ElementVector&>(list).handed;
}

// Values of different types differ even if their numbers agree, and objects are equal only if they
// are the same object. Two NaNs count as equal; otherwise a NaN value would look changed after
// every edit.
bool sameValue(const fw::Variant& a, const fw::Variant& b) {
    if (a.type() != b.type())
        return false;
    if (a.isObject())
        return a.objectAddress() == b.objectAddress();
    if (a.isNumeric()) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x == y || (x != x && y != y);
    }
    return a.toString() == b.toString();
}

bool sameValues(Construct& a, Construct& b) {
    const std::int64_t n = a.ValueCount();
    if (n != b.ValueCount())
        return false;
    const std::int16_t* ca = a.CompactCodes();
    const std::int16_t* cb = b.CompactCodes();
    // Codes are compared as raw memory only if both sides have them. If just one does, the values
    // are compared one by one.
    if (ca && cb)
        return n == 0 || std::memcmp(ca, cb, std::size_t(n) * sizeof(std::int16_t)) == 0;
    for (std::int64_t i = 0; i < n; ++i)
        if (!sameValue(a.Value(i), b.Value(i)))
            return false;
    return true;
}

// Entries are compared by position, so the same pairs in another order count as a change.
bool sameData(const fw::Dictionary& a, const fw::Dictionary& b) {
    if (a.count() != b.count())
        return false;
    for (qsizetype i = 0; i < a.count(); ++i)
        if (!sameValue(a.key(i), b.key(i)) || !sameValue(a.valueAt(i), b.valueAt(i)))
            return false;
    return true;
}

// QString holds UTF-16, two bytes for each code unit.
std::int64_t textBytes(const QString& s) { return std::int64_t(s.size()) * 2; }

} // namespace

// The grid is held weakly: each use locks it first and must allow for a grid that is gone.
GridUndoStep::GridUndoStep(const fw::Ref<Grid>& grid, QString name) : name(std::move(name)), grid_(grid) {
    constructs_.constructs = true;
}

GridUndoStep::~GridUndoStep() {
    // A step dropped while it watches stops watching.
    attach(false);
}

// Switching off clears a hook only if it still points to this step, so a step that has taken over
// the list since then keeps watching. Switching on without a living grid falls through to
// switching off.
void GridUndoStep::attach(bool on) {
    const fw::Ref<Grid> g = grid_.lock();
    if (on && g) {
        watchedElements_ = g->Elements;
        watchedConstructs_ = g->Constructs;
        g->Elements->handed.step = this;
        g->Constructs->handed.step = this;
        return;
    }
    if (watchedElements_ && watchedElements_->handed.step == this)
        watchedElements_->handed.step = nullptr;
    if (watchedConstructs_ && watchedConstructs_->handed.step == this)
        watchedConstructs_->handed.step = nullptr;
    watchedElements_ = nullptr;
    watchedConstructs_ = nullptr;
}

// The array is read through const because a plain access could detach it from a copy sharing its
// contents, and closeList uses that sharing to recognise an untouched list. The place must be
// valid and the grid alive.
std::int64_t GridUndoStep::flagsOf(bool constructs, qsizetype at) const {
    const fw::Ref<Grid> g = grid_.lock();
    const VariantVector& list = constructs ? static_cast<VariantVector&>(*g->Constructs) : *g->Elements;
    return flagsOf(std::as_const(*list.data)[at], constructs);
}

void GridUndoStep::setFlags(bool constructs, qsizetype at, std::int64_t flags) {
    const fw::Ref<Grid> g = grid_.lock();
    const VariantVector& list = constructs ? static_cast<VariantVector&>(*g->Constructs) : *g->Elements;
    setFlags(std::as_const(*list.data)[at], constructs, flags);
}

std::int64_t GridUndoStep::flagsOf(const fw::Variant& item, bool constructs) {
    if (constructs)
        return std::int64_t(fw::knownCast<Construct>(item.toObject())->mPriority);
    return fw::knownCast<Element>(item.toObject())->mStatus;
}

// Flags travel as 64 bits for both kinds, but a construct's are narrowed to 32 when put back.
void GridUndoStep::setFlags(const fw::Variant& item, bool constructs, std::int64_t flags) {
    if (constructs)
        fw::knownCast<Construct>(item.toObject())->mPriority = std::uint32_t(flags);
    else
        fw::knownCast<Element>(item.toObject())->mStatus = flags;
}

// Watches for changes that follow the edit. Data or class records the step already keeps are not
// taken again, because the older ones are what undoing must bring back.
void GridUndoStep::StartTail() {
    const fw::Ref<Grid> g = grid_.lock();
    if (!g || open_ || tail_)
        return;
    tail_ = true;
    attach(true);
    if (!data_)
        tailData_ = g->mData->clone();
    tailClasses_ = !classesKept_;
    if (tailClasses_) {
        tailLoaded_ = g->Classes && g->Classes->Count() > 0;
        // Storing first brings the records up to date with the classes in use, so that EndTail
        // compares like with like.
        if (tailLoaded_)
            g->Classes->Store();
        tailRecords_ = g->mClassRecords;
    }
}

// Places are plain indexes, so they name the same items only if both lists keep their order
// between StartTail and this call.
void GridUndoStep::EndTail() {
    if (!tail_)
        return;
    tail_ = false;
    attach(false);
    const fw::Ref<Grid> g = grid_.lock();
    // A place the step already holds flags for keeps the older ones: those
    // are what the grid held before.
    std::unordered_set<std::int64_t> held;
    for (const Flags& f : flags_)
        held.insert(placeKey(f.constructs, f.at));
    // Flags that ended as they began are dropped. A status that went from 0 to 1 is kept as 0; one
    // that went to 1 and back leaves nothing.
    if (g)
        for (auto& [key, f] : tailFlags_)
            if (!held.count(key) && flagsOf(f.constructs, f.at) != f.flags)
                flags_.push_back(f);
    tailFlags_.clear();
    if (g && tailData_ && !sameData(*tailData_, *g->mData))
        data_ = tailData_;
    tailData_ = nullptr;
    if (g && tailClasses_) {
        const bool loaded = g->Classes && g->Classes->Count() > 0;
        if (loaded)
            g->Classes->Store();
        // Classes that were loaded or emptied count as a change even if the records are equal,
        // since Apply has to restore that state too.
        if (loaded != tailLoaded_ || !(tailRecords_ == g->mClassRecords)) {
            classesKept_ = true;
            classRecords_ = tailRecords_;
            classesLoaded_ = tailLoaded_;
        }
    }
    tailRecords_ = {};
    tailClasses_ = false;
}

fw::Ref<VariantVector> GridUndoStep::gridList(bool constructs) const {
    const fw::Ref<Grid> g = grid_.lock();
    if (!g)
        return {};
    return constructs ? fw::Ref<VariantVector>(g->Constructs) : fw::Ref<VariantVector>(g->Elements);
}

void GridUndoStep::Open() {
    const fw::Ref<Grid> g = grid_.lock();
    if (!g || open_)
        return;
    // Must be set before the lists are opened: openList passes recent items to Handed, which
    // ignores them while the step is not open.
    open_ = true;
    openList(elements_, g->Elements);
    openList(constructs_, g->Constructs);
    // openList has set the hooks already. These references let attach clear them later, even if
    // the grid has put other lists in place by then.
    watchedElements_ = g->Elements;
    watchedConstructs_ = g->Constructs;
    data_ = g->mData->clone();
    form_ = g->mForm;
    // Class records name constructs by their places: they are written afresh
    // from the classes in use, as the grid's text would write them.
    classesLoaded_ = g->Classes && g->Classes->Count() > 0;
    if (classesLoaded_)
        g->Classes->Store();
    classRecords_ = g->mClassRecords;
}

void GridUndoStep::openList(List& list, const fw::Ref<VariantVector>& vector) {
    list.vector = vector;
    // The array is implicitly shared, so this costs little until the edit changes the list.
    list.before = *vector->data;
    HandedItems* handed = handedOf(*vector, list.constructs);
    handed->step = this;
    // An item taken just before the edit began may be changed by it.
    for (const std::int64_t i : handed->recent)
        if (i >= 0 && i < vector->Count())
            Handed(*vector, i);
}

// In the tail just the flags at a place are noted, and walks are ignored. In an open step the
// whole item is copied, whether or not it is a walk.
void GridUndoStep::Handed(VariantVector& list, std::int64_t index, bool walk) {
    if (tail_) {
        if (walk)
            return;
        const bool constructs = &list == watchedConstructs_.get();
        if (!constructs && &list != watchedElements_.get())
            return;
        const std::int64_t key = placeKey(constructs, index);
        // The first note for a place stands; a later one could already hold changed flags.
        if (!tailFlags_.count(key))
            tailFlags_.emplace(key, Flags{constructs, qsizetype(index), flagsOf(std::as_const(*list.data)[index], constructs)});
        return;
    }
    // Any list other than the constructs is first taken for the elements; the address check that
    // follows turns away a list that is neither.
    List& l = &list == constructs_.vector.get() ? constructs_ : elements_;
    if (!open_ || &list != l.vector.get())
        return;
    const fw::Variant& item = std::as_const(*list.data)[index];
    const fw::Object* address = item.objectAddress();
    // One copy for each object, made the first time it is handed out. Copying again would
    // overwrite the earlier state with one the edit may have changed.
    if (!address || l.copies.count(address))
        return;
    Kept kept;
    kept.index = index;
    kept.item = item;
    if (l.constructs) {
        const auto c = fw::knownCast<Construct>(item.toObject());
        kept.copy = fw::Variant(c->Copy(grid_.lock()));
    } else {
        const auto e = fw::knownCast<Element>(item.toObject());
        kept.copy = fw::Variant(fw::Ref<Element>::make(*e));
    }
    l.copies.emplace(address, std::move(kept));
}

// Tells whether an item is still as its copy. Constructs of different classes differ at once, and
// only what passes the value check is encoded.
bool GridUndoStep::sameItem(const fw::Variant& a, const fw::Variant& b, bool constructs) {
    if (constructs) {
        const auto x = fw::knownCast<Construct>(a.toObject());
        const auto y = fw::knownCast<Construct>(b.toObject());
        if (typeid(*x) != typeid(*y))
            return false;
        // The values first: a change of an element column changes them all,
        // and is told without writing any record.
        return sameValues(*x, *y) && x->Encode() == y->Encode();
    }
    const auto x = fw::knownCast<Element>(a.toObject());
    const auto y = fw::knownCast<Element>(b.toObject());
    return x->name == y->name && x->note == y->note && (x->Weight == y->Weight || (x->Weight != x->Weight && y->Weight != y->Weight)) && x->mStatus == y->mStatus;
}

// Turns the snapshots into differences and returns whether there are any. Calling it on a step
// that is not open changes nothing.
bool GridUndoStep::Close() {
    if (!open_)
        return Differs();
    const fw::Ref<Grid> g = grid_.lock();
    // Watching ends before the comparison, so that reading items here does not add copies.
    attach(false);
    closeList(elements_);
    closeList(constructs_);
    open_ = false;
    if (g) {
        // From here on a non-null data_ means that the data changed.
        if (sameData(*data_, *g->mData))
            data_ = nullptr;
        formKept_ = form_ != g->mForm;
        const bool loaded = g->Classes && g->Classes->Count() > 0;
        if (loaded)
            g->Classes->Store();
        classesKept_ = loaded != classesLoaded_ || !(classRecords_ == g->mClassRecords);
    }
    if (!classesKept_)
        classRecords_ = {};
    return Differs();
}

// Reduces a list to one of three forms: replaced whole, a stretch between an unchanged prefix and
// suffix, or single items and values at their places. The last can accompany a stretch, but values
// are kept only without one.
void GridUndoStep::closeList(List& list) {
    std::unordered_map<const fw::Object*, Kept> copies = std::move(list.copies);
    list.copies.clear();
    const VariantArray before = std::move(list.before);
    list.before = {};
    // The items changed in place, each with the copy of it as it was.
    std::unordered_map<const fw::Object*, std::pair<fw::Variant, fw::Variant>> changed;
    for (auto& [address, kept] : copies)
        if (!sameItem(kept.item, kept.copy, list.constructs))
            changed.emplace(address, std::make_pair(kept.item, kept.copy));
    const fw::Ref<VariantVector> now = gridList(list.constructs);
    if (!now)
        return;
    // A list put in place of the grid's own (its contents replaced whole):
    // the step keeps the old list object with its items as they were.
    if (now.get() != list.vector.get()) {
        // Both flags are set but prefix and suffix are not, so code that uses them has to test
        // replaced first.
        list.replaced = true;
        list.structural = true;
        *list.vector->data = before;
        // The old list object gets its former items back, with copies standing in for those the
        // edit changed in place.
        QList<fw::Variant>& items = list.vector->data->list();
        for (qsizetype i = 0; i < items.size(); ++i)
            if (const auto it = changed.find(items[i].objectAddress()); it != changed.end())
                items[i] = it->second.second;
        return;
    }
    const QList<fw::Variant>& was = before.list();
    const QList<fw::Variant>& is = std::as_const(*now->data).list();
    const qsizetype nb = was.size();
    const qsizetype nn = is.size();
    // An array still shared with the snapshot was never written to, so its items need no
    // comparison.
    if (!is.isSharedWith(was)) {
        qsizetype p = 0;
        while (p < nb && p < nn && was[p].objectAddress() == is[p].objectAddress())
            ++p;
        // The suffix may not reach into the prefix. With A B C D before and A X D now, p is 1 and
        // s is 1, and the middle keeps B C. With A A before and A A A now, p is 2 and s stays 0.
        qsizetype s = 0;
        while (s < nb - p && s < nn - p && was[nb - 1 - s].objectAddress() == is[nn - 1 - s].objectAddress())
            ++s;
        // If the prefix covers both lists, they hold the same objects in the same order and
        // nothing structural is kept, even though the array was detached.
        if (p < nb || p < nn) {
            list.structural = true;
            list.prefix = p;
            list.suffix = s;
            list.middle = VariantArray(was.mid(p, nb - p - s));
        }
    }
    QList<fw::Variant>& middle = list.middle.list();
    for (auto& [address, pair] : changed) {
        auto& [item, copy] = pair;
        // A changed item that stood in the old stretch has to return as it was, so its copy takes
        // its place there. The pair is noted for applyList, which tells the classes which
        // construct replaces which.
        if (list.structural) {
            bool inMiddle = false;
            for (qsizetype j = 0; j < middle.size(); ++j)
                if (middle[j].objectAddress() == address) {
                    middle[j] = copy;
                    list.standIns.emplace_back(item, copy);
                    inMiddle = true;
                }
            if (inMiddle)
                continue;
        }
        // The index dates from when the item was handed out and may have shifted since. It is
        // trusted only if the same object is still there; otherwise the list is searched.
        qsizetype at = copies[address].index;
        if (at < 0 || at >= nn || is[at].objectAddress() != address) {
            at = -1;
            for (qsizetype j = 0; j < nn && at < 0; ++j)
                if (is[j].objectAddress() == address)
                    at = j;
        }
        // The item is in neither the old stretch nor the present list: it came and went within the
        // edit.
        if (at < 0)
            continue;
        // A construct whose record is as it was keeps only the values that
        // differ (an element added, removed or moved changes one or a few of
        // every construct's).
        if (list.constructs && !list.structural) {
            // Here x is the construct as it is now and y the copy from before the edit.
            const auto x = fw::knownCast<Construct>(item.toObject());
            const auto y = fw::knownCast<Construct>(copy.toObject());
            if (typeid(*x) == typeid(*y) && x->Encode() == y->Encode()) {
                const std::int64_t nx = x->ValueCount();
                const std::int64_t ny = y->ValueCount();
                std::int64_t first = 0;
                // Equal values are skipped at both ends. With 1 2 3 4 before and 1 2 9 3 4 now,
                // first is 2 and last is 2, so no old values are kept, and applying removes the 9.
                while (first < nx && first < ny && sameValue(x->Value(first), y->Value(first)))
                    ++first;
                std::int64_t last = 0;
                while (last < nx - first && last < ny - first &&
                       sameValue(x->Value(nx - 1 - last), y->Value(ny - 1 - last)))
                    ++last;
                List::Values kept{at, first, last, {}};
                for (std::int64_t i = first; i < ny - last; ++i)
                    kept.values.push_back(y->Value(i));
                list.values.push_back(std::move(kept));
                continue;
            }
        }
        // Places behind the stretch are counted from the end, because applying the stretch changes
        // the length. In a list of 5, place 4 is kept as -1, which is place 3 once the list has 4
        // items.
        if (!list.structural)
            list.places.emplace_back(at, copy);
        else if (at < list.prefix)
            list.places.emplace_back(at, copy);
        else if (at >= nn - list.suffix)
            list.places.emplace_back(at - nn, copy);
        // Otherwise the item came into the list with the edit: it leaves
        // with the stretch.
    }
}

// Flags gathered by EndTail count as well, so a step can begin to differ after it was closed.
bool GridUndoStep::Differs() const {
    for (const List* list : {&elements_, &constructs_})
        if (list->replaced || list->structural || !list->places.empty() || !list->values.empty())
            return true;
    return data_ || formKept_ || classesKept_ || !flags_.empty();
}

// Tells the length the next Apply will leave, without applying. In the case of A B C D turned into
// A X D, that is 1 + 1 + 2 = 4. Values and places exchange items one for one and leave the length
// as it is.
std::int64_t GridUndoStep::countAfter(const List& list) const {
    const fw::Ref<VariantVector> now = gridList(list.constructs);
    if (list.replaced)
        return list.vector->Count();
    const std::int64_t n = now ? now->Count() : 0;
    if (!list.structural)
        return n;
    return list.prefix + list.suffix + list.middle.count();
}

std::int64_t GridUndoStep::ElementsAfterApply() const { return countAfter(elements_); }

std::int64_t GridUndoStep::ConstructsAfterApply() const { return countAfter(constructs_); }

// Exchanges one list's kept state with the grid's and leaves the step holding the reverse.
// Constructs that give way to another object are gathered in moved, so that Apply can redirect
// class terms.
void GridUndoStep::applyList(List& list, std::vector<std::pair<const Construct*, fw::Ref<Construct>>>& moved,
                             Applied::List& applied) {
    const fw::Ref<Grid> g = grid_.lock();
    const auto report = [&](const fw::Variant& leaving, const fw::Variant& entering) {
        if (list.constructs)
            moved.emplace_back(static_cast<const Construct*>(leaving.objectAddress()),
                               fw::knownCast<Construct>(entering.toObject()));
    };
    if (list.replaced) {
        if (list.constructs) {
            fw::Ref<ConstructVector> other = fw::knownCast<ConstructVector>(fw::Ref<fw::Object>(list.vector));
            std::swap(g->Constructs, other);
            list.vector = other;
            // The items that come in, copies among them, have to be tied to this grid again.
            for (std::int64_t i = 0; i < g->Constructs->Count(); ++i)
                g->Constructs->GetConstruct(i)->setItsGrid(g);
        } else {
            fw::Ref<ElementVector> other = fw::knownCast<ElementVector>(fw::Ref<fw::Object>(list.vector));
            std::swap(g->Elements, other);
            list.vector = other;
            for (std::int64_t i = 0; i < g->Elements->Count(); ++i)
                g->Elements->GetElement(i)->setItsGrid(g);
        }
        applied.moved = true;
        return;
    }
    const fw::Ref<VariantVector> now = gridList(list.constructs);
    QList<fw::Variant>& items = now->data->list();
    if (list.structural) {
        const qsizetype n = items.size();
        const qsizetype p = list.prefix;
        const qsizetype s = list.suffix;
        QList<fw::Variant> out;
        out.reserve(p + list.middle.count() + s);
        out.append(items.mid(0, p));
        out.append(list.middle.list());
        out.append(items.mid(n - s, s));
        // The stretch taken out becomes the new middle, so the next call puts it back. Undoing A X
        // D to A B C D leaves X in the step.
        list.middle = VariantArray(items.mid(p, n - p - s));
        items = std::move(out);
        applied.moved = true;
        // Reported before the swap, while the first of the pair is still the one leaving. The swap
        // then turns the pair round for the next call.
        for (auto& [object, standIn] : list.standIns) {
            report(object, standIn);
            std::swap(object, standIn);
        }
    }
    // The list is not structural when values are kept, so the place is valid as it stands.
    for (List::Values& v : list.values) {
        Construct& c = *fw::knownCast<Construct>(items[v.at].toObject());
        const std::int64_t n = c.ValueCount();
        std::vector<fw::Variant> now;
        // What is about to be overwritten is read first, as it becomes the kept state. The upper
        // bound follows from the present count, so it fits in both directions even if the number
        // of values changes.
        for (std::int64_t i = v.first; i < n - v.last; ++i)
            now.push_back(c.Value(i));
        const std::int64_t had = std::int64_t(now.size());
        const std::int64_t put = std::int64_t(v.values.size());
        for (std::int64_t j = 0; j < std::min(had, put); ++j)
            c.SetValue(v.first + j, v.values[std::size_t(j)]);
        for (std::int64_t j = had; j < put; ++j)
            c.Insert(v.first + j, v.values[std::size_t(j)]);
        // Always the same index, because each removal moves the later values down by one.
        for (std::int64_t j = put; j < had; ++j)
            c.Remove(v.first + put);
        v.values = std::move(now);
        applied.values.push_back(v.at);
    }
    // Counted after the stretch was exchanged, since negative places refer to the new length.
    const qsizetype n = items.size();
    for (auto& [at, other] : list.places) {
        const qsizetype place = at >= 0 ? at : n + at;
        fw::Variant& item = items[place];
        report(item, other);
        std::swap(item, other);
        // After the swap, other is the item that has just left the list.
        applied.exchanged.emplace_back(place, other);
    }
}

// Undoes on the first call, redoes on the second, and so on in turn. The returned record tells
// what was touched; it is empty if the grid is gone or the step is still open or in its tail.
GridUndoStep::Applied GridUndoStep::Apply() {
    Applied applied;
    const fw::Ref<Grid> g = grid_.lock();
    if (!g || open_ || tail_)
        return applied;
    // The flags were noted at places of the lists as the edit left them:
    // undoing, they are put back before the lists are; doing again, after.
    const auto exchangeFlags = [this, &applied] {
        for (Flags& f : flags_) {
            const std::int64_t now = flagsOf(f.constructs, f.at);
            setFlags(f.constructs, f.at, f.flags);
            if (now != f.flags)
                (f.constructs ? applied.constructs : applied.elements).flags.push_back(f.at);
            // The flags found in the grid are kept in exchange, which makes the next call the
            // reverse of this one.
            f.flags = now;
        }
    };
    const bool undoing = !undone_;
    undone_ = undoing;
    if (undoing)
        exchangeFlags();
    // The classes in use are written as records while the constructs they
    // name are still in place.
    const bool loaded = g->Classes && g->Classes->Count() > 0;
    if (classesKept_ && loaded)
        g->Classes->Store();
    std::vector<std::pair<const Construct*, fw::Ref<Construct>>> moved;
    applyList(elements_, moved, applied.elements);
    applyList(constructs_, moved, applied.constructs);
    if (!undoing)
        exchangeFlags();
    applied.data = bool(data_);
    if (data_)
        std::swap(g->mData, data_);
    applied.form = formKept_;
    if (formKept_)
        std::swap(g->mForm, form_);
    applied.classes = classesKept_;
    if (classesKept_) {
        std::swap(g->mClassRecords, classRecords_);
        const bool load = classesLoaded_;
        // The state found before the exchange is kept for the next call.
        classesLoaded_ = loaded;
        if (g->Classes) {
            // Records name constructs by place, so loading has to wait until both lists have been
            // exchanged.
            if (load)
                g->Classes->Load();
            else
                g->Classes->Empty();
        }
    } else if (g->Classes && !moved.empty()) {
        // The classes stay: their terms follow the constructs put back.
        for (std::int64_t i = 0; i < g->Classes->Count(); ++i)
            for (cConCats& term : g->Classes->GetClass(i)->mConcats)
                for (const auto& [leaving, entering] : moved)
                    if (term.FindConstruct(*leaving))
                        term.setmConstruct(entering);
    }
    // Done last, when the lists, data and classes are all in their final state.
    g->CreateMetaMaps();
    g->InvalidateCovers();
    return applied;
}

// An estimate, not an exact size: compact values count 2 bytes each, other values a whole Variant,
// and each range a flat 64.
std::int64_t GridUndoStep::bytesOf(const fw::Variant& item, bool constructs) {
    const fw::Ref<fw::Object> o = item.toObject();
    if (!o)
        return std::int64_t(sizeof(fw::Variant));
    if (constructs) {
        const auto c = fw::knownCast<Construct>(o);
        std::int64_t bytes = std::int64_t(sizeof(Construct)) + textBytes(c->note);
        bytes += c->ValueCount() * std::int64_t(c->CompactCodes() ? sizeof(std::int16_t) : sizeof(fw::Variant));
        bytes += c->Ranges.count() * 64;
        return bytes;
    }
    const auto e = fw::knownCast<Element>(o);
    return std::int64_t(sizeof(Element)) + textBytes(e->name) + textBytes(e->note);
}

// Adds up what Close and EndTail leave behind. The copies and list snapshots held while the step
// is open are not in the sum, so the figure is meant for a closed step.
std::int64_t GridUndoStep::BytesKept() const {
    std::int64_t bytes = std::int64_t(sizeof(GridUndoStep));
    for (const List* list : {&elements_, &constructs_}) {
        if (list->replaced)
            for (const fw::Variant& item : std::as_const(*list->vector->data))
                bytes += bytesOf(item, list->constructs);
        for (const fw::Variant& item : list->middle)
            bytes += bytesOf(item, list->constructs);
        for (const auto& [at, item] : list->places)
            bytes += std::int64_t(sizeof(at)) + bytesOf(item, list->constructs);
        for (const List::Values& v : list->values)
            bytes += std::int64_t(sizeof(List::Values) + v.values.size() * sizeof(fw::Variant));
    }
    if (data_)
        for (qsizetype i = 0; i < data_->count(); ++i)
            bytes += 64 + textBytes(data_->key(i).toString()) + textBytes(data_->valueAt(i).toString());
    for (const QString& record : classRecords_)
        bytes += textBytes(record) + std::int64_t(sizeof(QString));
    bytes += std::int64_t(flags_.size() * sizeof(Flags));
    return bytes;
}

} // namespace tv
