#pragma once
// The system's general-purpose ordered list of variant values, indexed from 0.
// The construct list, the element list and every construct's values are kinds
// of it. Callers read and assign elements through `data` (or v[i]) directly,
// except on a construct, which may keep its values in a compact store of its
// own with no `data` (nil: v[i] raises NilObjectException) and is read through
// its own operations.
//
// The vector checks no indexes of its own: a bad index raises the array's
// OutOfBoundsException, a nil swap vector NilObjectException, an element of
// the wrong class IllegalCastException, and they reach the caller unchanged.
//
// Ordering follows the system's sign convention, the opposite of C's: Compare
// answers +1 when its first value orders BEFORE the second, -1 when after, 0
// when equal. Sort applies the direction to that answer. The sort is its own
// quicksort (never std::sort): every exchange goes through Swap, and Swap is
// repeated on every vector of SwapList, so companions follow the sorted keys:
//
//   tv::VariantVector keys;  keys.Push(30); keys.Push(10); keys.Push(20);
//   auto idx = tv::VariantVector::Indexes(3, true);   // 0 1 2
//   keys.AddSwapVector(idx);
//   keys.Sort(true);          // keys 10 20 30, idx 1 2 0
//
// Operations a kind of vector may replace are virtual; which of them go
// through the receiver's own operation and which work on `data` directly is
// part of the contract (see each comment). A kind of vector that replaces one
// overload (Move, Remove, Sort) brings the others back with
// `using VariantVector::Move;`, or C++ hides them.
#include <cstdint>
#include <memory>

#include <QString>

#include "framework/core/Array.h"
#include "framework/core/Array2D.h"
#include "framework/core/Ref.h"
#include "framework/core/Variant.h"
#include "util/CompareInterface.h"

namespace tv {

class cNamed;
class IntegerPair;
class OStream;

using VariantArray = fw::Array<fw::Variant>;

class VariantVector : public fw::Object {
public:
    // --- construction --------------------------------------------------------
    // An empty vector.
    VariantVector();
    // n nil elements (0 or less: empty).
    explicit VariantVector(std::int64_t n);
    // n elements, each v (an object is shared, not cloned).
    VariantVector(std::int64_t n, const fw::Variant& v);
    // A copy of the other's elements; its swap vectors and sort fields are not
    // copied, object elements are shared. A vector without `data` (a store of
    // its own) gives a copy without it: the kind copies its own store.
    VariantVector(const VariantVector& other);
    VariantVector& operator=(const VariantVector&) = delete;
    // One element per array entry, of the array's kind.
    explicit VariantVector(const fw::Array<QString>& items);
    explicit VariantVector(const fw::Array<std::int64_t>& items);
    explicit VariantVector(const fw::Array<double>& items);
    explicit VariantVector(const fw::Array<float>& items);
    // Adopts the caller's array as `data`: caller and vector see one array.
    explicit VariantVector(fw::Ref<VariantArray> items);
    ~VariantVector() override;

    // The indexes 0 to n-1 as 64-bit integers, ascending (0 1 2 …) or
    // descending (n-1 … 0): the usual companion of a key sort.
    static fw::Ref<VariantVector> Indexes(std::int64_t n, bool ascending);

    QString className() const override { return QStringLiteral("VariantVector"); }

    // Sizes an existing vector to n elements: the first n stay, new ones are
    // nil, 0 or less empties it. Sort fields and swap vectors are not touched.
    // (The count constructor runs it on a new vector.)
    virtual void Constructor(std::int64_t n);

    // --- size and elements (work on data directly) ----------------------------
    virtual std::int64_t Bound() const;
    virtual std::int64_t Count() const;
    // Removes every element and every swap vector.
    virtual void Empty();
    // Inserts v before element i; i past the last element appends; a negative
    // i raises OutOfBoundsException.
    virtual void Insert(std::int64_t i, const fw::Variant& v);
    virtual fw::Variant Pop();
    virtual void Push(const fw::Variant& v);
    virtual void Remove(std::int64_t i);
    // Removes every listed element, the highest index first. Sorts `indexes`
    // ascending in place first (the caller sees that order afterwards).
    virtual void Remove(fw::Array<std::int64_t>& indexes);
    // Removes element i and returns it.
    virtual fw::Variant Extract(std::int64_t i);
    virtual void Reverse();
    // Assigns v to every element.
    virtual void SetAll(const fw::Variant& v);

    fw::Variant& operator[](std::int64_t i) { return (*data)[i]; }
    const fw::Variant& operator[](std::int64_t i) const { return (*data)[i]; }

    // --- moves (through the receiver's own Remove, Insert and Move) -----------
    // Moves element `from` in front of the element that stood at `to`; a `to`
    // of Count or more moves it to the end; from == to changes nothing.
    virtual void Move(std::int64_t from, std::int64_t to);
    // Gathers the listed elements (positions before the move, distinct and
    // ascending), in list order, in front of the element that stood at `at`.
    virtual void Move(const VariantVector& list, std::int64_t at);
    virtual void Move(const fw::Array<std::int64_t>& list, std::int64_t at);

    // --- swap vectors ------------------------------------------------------------
    // Exchanges elements i and j, then repeats the exchange on every swap
    // vector, in list order (each passes it on to its own).
    virtual void Swap(std::int64_t i, std::int64_t j);
    // Appends v to SwapList; no check for nil or for a vector already there (a
    // vector added twice receives every exchange twice).
    virtual void AddSwapVector(const fw::Ref<VariantVector>& v);
    // The swap vectors in the order added; empty for a vector given none.
    const fw::Array<fw::Ref<VariantVector>>& SwapList() const;
    void ClearSwapList();

    // --- order -----------------------------------------------------------------------
    // +1 when a orders before b, -1 after, 0 equal. Same kind: texts ignoring
    // case ("10" before "9"), numbers by value, two objects through their
    // CompareInterface (only one with it: that one first). Different kinds that
    // are numbers or texts: by their texts ("10" before "9.5"). Other mixes by
    // kind code, the higher code first when sorttype >= 0.
    virtual std::int64_t Compare(const fw::Variant& a, const fw::Variant& b);
    // As Compare, except that an Int32 and a Double compare by value and every
    // other pair of different kinds by kind code.
    virtual std::int64_t Compare1(const fw::Variant& a, const fw::Variant& b);
    // v's object as a CompareInterface; nil for a nil object and for one that
    // does not implement it; IllegalCastException for a value that is no object.
    virtual fw::Ref<CompareInterface> GetCompareInterface(const fw::Variant& v);
    // Sorts first..last in place: Hoare's scheme, middle pivot, exchanges only
    // through Swap and never of two equal elements. Not stable. The pending
    // ranges are kept on a heap stack, so deep inputs cannot exhaust the call
    // stack; the exchanges are exactly those of the recursive form.
    virtual void QSort(std::int64_t first, std::int64_t last);
    // Sets sortdirection (+1/-1) and, when there are two or more elements,
    // runs QSort over the whole vector.
    virtual void Sort(bool ascending);
    // Sets sorttype, then Sort(ascending).
    virtual void Sort(bool ascending, std::int64_t sortType);
    // Reorders by an index list: new element i is old element p(i). Every
    // element is fetched before the vector changes; swap vectors are left alone.
    virtual void Sort(const VariantVector& p);
    // The same with an integer array; `data` becomes a new array (an adopted
    // array is no longer shared).
    virtual void Sort(const fw::Array<std::int64_t>& p);

    // --- comparisons and conversions -------------------------------------------------
    // True when both have the same Bound and equal 64-bit integer values.
    virtual bool SameIntegers(const VariantVector& other) const;
    virtual fw::Array<QString> GetArray();
    virtual fw::Array<std::int64_t> GetArrayI();
    virtual fw::Array<float> GetArrayS();
    virtual fw::Array<double> GetArrayD();
    // One row per element, each an IntegerPair: column 0 its a, column 1 its b.
    virtual fw::Array2D<std::int64_t> GetArrayIP();
    // Element i as a named object; nil for a nil element.
    virtual fw::Ref<cNamed> GetNamed(std::int64_t i);

    // --- listing ----------------------------------------------------------------------
    // One line per element, each (when numbered) after its index right-aligned
    // in three places and ": ": nil; integers with the mask "-0"; doubles with
    // "-0.0000"; texts as they are; objects through WriteObject; booleans t/f;
    // colours RRGGBB; any other kind "Unknown type " and its code.
    virtual void Write(OStream& stream, bool numbered);
    // The object's own Write (WriteInterface); "Non-writeable object" when the
    // element is nil, not writeable, or its Write fails. Never raises.
    virtual void WriteObject(OStream& stream, const fw::Variant& v);
    // The numbered listing as one text.
    virtual QString Dump();

    // --- iteration -------------------------------------------------------------------------
    virtual void IteratorInit();
    // Advances: false while an element is ready in IteratorValue, true at the end.
    virtual bool IteratorDone();
    // The element the last step stopped at (nil before any step).
    const fw::Variant& IteratorValue() const;
    // True from IteratorInit until IteratorDone answers true.
    bool Iterating() const;
    // As before any iteration: no element, no position.
    void IteratorReset();

    // --- fields --------------------------------------------------------------------------
    fw::Ref<VariantArray> data;
    std::int64_t sorttype = 0;        // handed to CompareInterface; its sign orders unlike kinds

protected:
    // One step of the iteration: the position of the next element, or -1
    // at the end (the iteration is then over).
    std::int64_t iteratorStep();
    void setIteratorValue(const fw::Variant& v);

private:
    // The swap vectors and the iterator's state, made when first needed: a
    // grid holds a vector for every construct, and few of them are ever
    // sorted with companions or walked by the iterator.
    struct Companions {
        fw::Array<fw::Ref<VariantVector>> swapList;
        fw::Variant value;                // the iterator's current element
        std::int64_t index = -1;          // the iterator's position
        bool iterate = false;             // true while an iteration runs
    };
    Companions& companions();
    // Never copied with the vector.
    std::unique_ptr<Companions> companions_;

public:
    // Last, so that a kind's small fields fill the room after it.
    std::int8_t sortdirection = 0;    // +1 / -1 after the first Sort with a direction
};

} // namespace tv
