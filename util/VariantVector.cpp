#include "util/VariantVector.h"

#include <functional>
#include <utility>
#include <vector>

#include "util/IntegerPair.h"
#include "util/cNamed.h"
#include "util/SignedQuickSort.h"

namespace tv {

namespace {

// v's object seen as a T: nil for nil, IllegalCastException for any other
// value or for an object of another class.
template <class T>
fw::Ref<T> objectIn(const fw::Variant& v) {
    if (v.isNil())
        return {};
    if (!v.isObject())
        throw fw::IllegalCastException(
            QStringLiteral("A value of kind %1 is not an object").arg(v.typeCode()));
    return v.toRef<T>();
}

// Moves the elements at the n indexes (index(k), each as the vector stood
// before the moves) in front of the element that stood at `at`, in list
// order, through the vector's own one-element Move.
void moveInFront(VariantVector& v, std::int64_t n, const std::function<std::int64_t(std::int64_t)>& index,
                 std::int64_t at) {
    std::int64_t shift = 0;
    std::int64_t target = at;
    for (std::int64_t k = 0; k < n; ++k) {
        const std::int64_t c = index(k);
        if (c < target) {
            v.Move(c + shift, target);
            --shift;
        } else {
            if (target < c)
                v.Move(c, target);
            ++target;
        }
    }
}

std::int64_t byKindCode(int ka, int kb, std::int64_t sortType) {
    const bool higher = ka > kb;
    if (sortType >= 0)
        return higher ? 1 : -1;
    return higher ? -1 : 1;
}

} // namespace

// --- construction -----------------------------------------------------------------

VariantVector::VariantVector() : data(fw::Ref<VariantArray>::make()) {}

VariantVector::VariantVector(std::int64_t n) : VariantVector() { VariantVector::Constructor(n); }

void VariantVector::Constructor(std::int64_t n) { data->redim(n > 0 ? n - 1 : -1); }

VariantVector::VariantVector(std::int64_t n, const fw::Variant& v) : VariantVector(n) {
    for (auto& e : *data)
        e = v;
}

VariantVector::VariantVector(const VariantVector& other) : fw::Object(other), data(fw::Ref<VariantArray>::make()) {
    // A kind that keeps its elements in a store of its own (no array)
    // copies them itself.
    if (!other.data) {
        data = nullptr;
        return;
    }
    const auto u = other.Bound();
    for (std::int64_t i = 0; i <= u; ++i)
        data->append(other[i]);
}

VariantVector::VariantVector(const fw::Array<QString>& items) : VariantVector() {
    for (const auto& s : items)
        data->append(fw::Variant(s));
}

VariantVector::VariantVector(const fw::Array<std::int64_t>& items) : VariantVector() {
    for (const auto n : items)
        data->append(fw::Variant::fromInt64(n));
}

VariantVector::VariantVector(const fw::Array<double>& items) : VariantVector() {
    for (const auto d : items)
        data->append(fw::Variant(d));
}

VariantVector::VariantVector(const fw::Array<float>& items) : VariantVector() {
    for (const auto f : items)
        data->append(fw::Variant(f));
}

VariantVector::VariantVector(fw::Ref<VariantArray> items) : data(std::move(items)) {
    if (!data)
        data = fw::Ref<VariantArray>::make();
}

VariantVector::~VariantVector() = default;

fw::Ref<VariantVector> VariantVector::Indexes(std::int64_t n, bool ascending) {
    auto v = fw::Ref<VariantVector>::make(n);
    for (std::int64_t i = 0; i < n; ++i)
        (*v)[i] = fw::Variant::fromInt64(ascending ? i : n - 1 - i);
    return v;
}

// --- size and elements ------------------------------------------------------------

std::int64_t VariantVector::Bound() const { return data->ubound(); }

std::int64_t VariantVector::Count() const { return data->count(); }

void VariantVector::Empty() {
    data->clear();
    ClearSwapList();
}

void VariantVector::Insert(std::int64_t i, const fw::Variant& v) {
    if (i <= data->ubound())
        data->insert(i, v);
    else
        data->append(v);
}

fw::Variant VariantVector::Pop() { return data->pop(); }

void VariantVector::Push(const fw::Variant& v) { data->append(v); }

void VariantVector::Remove(std::int64_t i) { data->remove(i); }

void VariantVector::Remove(fw::Array<std::int64_t>& indexes) {
    indexes.sort();
    for (auto k = indexes.ubound(); k >= 0; --k)
        data->remove(indexes[k]);
}

fw::Variant VariantVector::Extract(std::int64_t i) {
    fw::Variant v = (*data)[i];
    data->remove(i);
    return v;
}

void VariantVector::Reverse() {
    const auto u = data->ubound();
    for (std::int64_t i = 0; i <= (u - 1) / 2; ++i)
        std::swap((*data)[i], (*data)[u - i]);
}

void VariantVector::SetAll(const fw::Variant& v) {
    for (auto& e : *data)
        e = v;
}

// --- moves ------------------------------------------------------------------------

void VariantVector::Move(std::int64_t from, std::int64_t to) {
    if (from == to)
        return;
    const fw::Variant v = (*data)[from];
    Remove(from);
    Insert(from < to ? to - 1 : to, v);
}

void VariantVector::Move(const VariantVector& list, std::int64_t at) {
    moveInFront(*this, list.Bound() + 1, [&list](std::int64_t k) { return list[k].toInt64(); }, at);
}

void VariantVector::Move(const fw::Array<std::int64_t>& list, std::int64_t at) {
    moveInFront(*this, list.count(), [&list](std::int64_t k) { return list[qsizetype(k)]; }, at);
}

// --- swap vectors -------------------------------------------------------------------

void VariantVector::Swap(std::int64_t i, std::int64_t j) {
    auto& a = (*data)[i];
    auto& b = (*data)[j];
    std::swap(a, b);
    if (!companions_)
        return;
    const auto& swapList = companions_->swapList;
    for (qsizetype k = 0; k < swapList.count(); ++k)
        swapList[k]->Swap(i, j);
}

void VariantVector::AddSwapVector(const fw::Ref<VariantVector>& v) { companions().swapList.append(v); }

const fw::Array<fw::Ref<VariantVector>>& VariantVector::SwapList() const {
    static const fw::Array<fw::Ref<VariantVector>> none;
    return companions_ ? companions_->swapList : none;
}

void VariantVector::ClearSwapList() {
    if (companions_)
        companions_->swapList.clear();
}

VariantVector::Companions& VariantVector::companions() {
    if (!companions_)
        companions_ = std::make_unique<Companions>();
    return *companions_;
}

// --- order --------------------------------------------------------------------------

fw::Ref<CompareInterface> VariantVector::GetCompareInterface(const fw::Variant& v) {
    // An object that does not implement the interface simply has none.
    if (v.isObject() && !v.toObject().is<CompareInterface>())
        return {};
    return objectIn<CompareInterface>(v);
}

std::int64_t VariantVector::Compare(const fw::Variant& a, const fw::Variant& b) {
    if (a.isObject() && b.isObject()) {
        const auto ia = GetCompareInterface(a);
        const auto ib = GetCompareInterface(b);
        if (ia && ib)
            return ia->Compare(b, sorttype);
        if (ia)
            return -1;
        if (ib)
            return 1;
        return 0;
    }
    return fw::compareVariant(a, b, sorttype);
}

std::int64_t VariantVector::Compare1(const fw::Variant& a, const fw::Variant& b) {
    using K = fw::Variant::Type;
    const auto ka = a.type();
    const auto kb = b.type();
    const auto intOrDouble = [](K k) { return k == K::Int32 || k == K::Double; };
    if (ka != kb && intOrDouble(ka) && intOrDouble(kb)) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x > y ? -1 : x < y ? 1 : 0;
    }
    if (ka != kb)
        return byKindCode(int(ka), int(kb), sorttype);
    return Compare(a, b);
}

void VariantVector::QSort(std::int64_t first, std::int64_t last) {
    signedQuickSort<fw::Variant>(
        first, last, sortdirection, [this](std::int64_t i) -> const fw::Variant& { return (*data)[i]; },
        [this](const fw::Variant& x, const fw::Variant& y) { return Compare(x, y); },
        [this](std::int64_t i, std::int64_t j) { Swap(i, j); });
}

void VariantVector::Sort(bool ascending) {
    sortdirection = ascending ? 1 : -1;
    if (Bound() > 0)
        QSort(0, Bound());
}

void VariantVector::Sort(bool ascending, std::int64_t sortType) {
    sorttype = sortType;
    Sort(ascending);
}

void VariantVector::Sort(const VariantVector& p) {
    const auto n = Bound();
    VariantArray temp(n + 1);
    for (std::int64_t i = 0; i <= n; ++i)
        temp[i] = (*data)[p[i].toInt32()];
    for (std::int64_t i = 0; i <= n; ++i)
        (*data)[i] = temp[i];
}

void VariantVector::Sort(const fw::Array<std::int64_t>& p) {
    const auto n = Bound();
    auto fresh = fw::Ref<VariantArray>::make(n + 1);
    for (std::int64_t i = 0; i <= n; ++i)
        (*fresh)[i] = (*data)[p[i]];
    data = fresh;
}

// --- comparisons and conversions ----------------------------------------------------

bool VariantVector::SameIntegers(const VariantVector& other) const {
    const auto u = Bound();
    if (u != other.Bound())
        return false;
    for (std::int64_t i = 0; i <= u; ++i)
        if ((*this)[i].toInt64() != other[i].toInt64())
            return false;
    return true;
}

namespace {

// Every value of the vector converted by `convert`, in order.
template <typename T, typename Convert>
fw::Array<T> convertAll(const VariantArray& values, std::int64_t count, Convert convert) {
    fw::Array<T> out(count);
    for (std::int64_t i = 0; i < count; ++i)
        out[i] = convert(values[i]);
    return out;
}

} // namespace

fw::Array<QString> VariantVector::GetArray() {
    return convertAll<QString>(*data, Bound() + 1, [](const fw::Variant& v) { return v.toString(); });
}

fw::Array<std::int64_t> VariantVector::GetArrayI() {
    return convertAll<std::int64_t>(*data, Bound() + 1, [](const fw::Variant& v) { return v.toInt64(); });
}

fw::Array<float> VariantVector::GetArrayS() {
    return convertAll<float>(*data, Bound() + 1, [](const fw::Variant& v) { return v.toSingle(); });
}

fw::Array<double> VariantVector::GetArrayD() {
    return convertAll<double>(*data, Bound() + 1, [](const fw::Variant& v) { return v.toDouble(); });
}

fw::Array2D<std::int64_t> VariantVector::GetArrayIP() {
    const auto u = Bound();
    fw::Array2D<std::int64_t> out(u, 1);
    for (std::int64_t i = 0; i <= u; ++i) {
        const auto p = objectIn<IntegerPair>((*data)[i]);
        out(i, 0) = p->a;
        out(i, 1) = p->b;
    }
    return out;
}

fw::Ref<cNamed> VariantVector::GetNamed(std::int64_t i) { return objectIn<cNamed>((*data)[i]); }

// --- iteration --------------------------------------------------------------------------

void VariantVector::IteratorInit() {
    Companions& c = companions();
    c.index = -1;
    c.iterate = true;
}

bool VariantVector::IteratorDone() {
    const std::int64_t i = iteratorStep();
    if (i < 0)
        return true;
    setIteratorValue((*data)[i]);
    return false;
}

std::int64_t VariantVector::iteratorStep() {
    Companions& c = companions();
    if (c.index < Bound())
        return ++c.index;
    c.iterate = false;
    return -1;
}

void VariantVector::setIteratorValue(const fw::Variant& v) { companions().value = v; }

const fw::Variant& VariantVector::IteratorValue() const {
    static const fw::Variant nil;
    return companions_ ? companions_->value : nil;
}

bool VariantVector::Iterating() const { return companions_ && companions_->iterate; }

void VariantVector::IteratorReset() {
    if (!companions_)
        return;
    companions_->value = fw::Variant();
    companions_->index = -1;
    companions_->iterate = false;
}

} // namespace tv
