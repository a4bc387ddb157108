// The construct's value store. A kind whose values are small whole numbers
// and meta codes (ratings, categories) keeps one code a value (ValueCode.h)
// while every value has one, and `data` is nil; the first value without a
// code turns the store into the general form, `data` with one value each, so
// that nothing stored is ever changed. Every operation on the values works
// on either form; an operation of the vector that reads `data` directly (its
// index operator) raises NilObjectException on a compact store instead of
// giving a wrong value.
#include "grid/Construct.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "framework/core/Exceptions.h"
#include "framework/core/MemoryBudget.h"
#include "framework/core/Numbers.h"

namespace tv {

namespace ValueCode {

const QString& text(std::int16_t code) {
    static const std::array<QString, 6> texts{QString(),           QStringLiteral("?"), QStringLiteral("!"),
                                              QStringLiteral("*"), QStringLiteral("^"), QStringLiteral("~")};
    return texts[std::size_t(meta(code))];
}

fw::Variant value(std::int16_t code) {
    if (isNumber(code))
        return fw::Variant::fromInt64(code);
    if (code == kNil)
        return {};
    return text(code);
}

std::optional<std::int16_t> of(const fw::Variant& v) {
    switch (v.type()) {
    case fw::Variant::Type::Int64: return ofNumber(v.toInt64());
    case fw::Variant::Type::Nil: return kNil;
    case fw::Variant::Type::String: {
        const QString& s = *v.textIf();
        if (s.size() != 1)
            return std::nullopt;
        const qsizetype k = QStringView(u"?!*^~").indexOf(s.front());
        if (k < 0)
            return std::nullopt;
        return std::int16_t(kFirstMeta + k);
    }
    default: return std::nullopt;
    }
}

} // namespace ValueCode

namespace {

// Puts what `from` holds into `codes`, giving back the room `codes` had.
// Qt's move assignment of a QVarLengthArray that holds its values on the
// heap takes the other's block without freeing its own.
template <class Codes>
void takeCodes(Codes& codes, Codes&& from) {
    codes.clear();
    codes.squeeze();
    codes = std::move(from);
}

} // namespace

// --- the two forms ------------------------------------------------------------------

void Construct::useCompactStore() {
    compactKind_ = true;
    if (data && data->isEmpty()) {
        data = nullptr;
        codes_.clear();
    }
}

void Construct::checkIndex(std::int64_t i) const {
    if (i < 0 || i >= std::int64_t(codes_.size()))
        fw::detail::throwOutOfBounds(qsizetype(i), qsizetype(codes_.size()) - 1);
}

void Construct::toGeneral() {
    if (data)
        return;
    auto values = fw::Ref<VariantArray>::make();
    QList<fw::Variant>& list = values->list();
    list.reserve(qsizetype(std::max<std::size_t>(codes_.size(), std::size_t(valuesDue_))));
    for (const std::int16_t code : codes_)
        list.append(ValueCode::value(code));
    data = values;
    takeCodes(codes_, CodeStore());
}

void Construct::toCompactIfAll() {
    if (!compactKind_ || !data)
        return;
    CodeStore codes;
    codes.reserve(qsizetype(data->count()));
    for (const fw::Variant& v : *data) {
        const auto code = ValueCode::of(v);
        if (!code)
            return;
        codes.push_back(*code);
    }
    takeCodes(codes_, std::move(codes));
    data = nullptr;
}

void Construct::startValues(std::int64_t count, std::int16_t code) {
    const auto n = std::size_t(std::max<std::int64_t>(count, 0));
    if (compactKind_) {
        data = nullptr;
        codes_.clear();
        codes_.resize(qsizetype(n), code);
        return;
    }
    data->list().fill(ValueCode::value(code), qsizetype(n));
}

void Construct::copyValuesOf(const Construct& from) {
    if (from.data) {
        data = fw::Ref<VariantArray>::make(*from.data);
        takeCodes(codes_, CodeStore());
    } else if (compactKind_) {
        codes_ = from.codes_;
        data = nullptr;
    } else {
        data = fw::Ref<VariantArray>::make();
        data->list().reserve(qsizetype(from.codes_.size()));
        for (const std::int16_t code : from.codes_)
            data->append(ValueCode::value(code));
    }
}

void Construct::reserveValues(std::int64_t count) {
    if (count <= 0)
        return;
    if (data)
        data->list().reserve(qsizetype(count));
    else
        codes_.reserve(std::size_t(count));
}

fw::Variant Construct::Value(std::int64_t i) const {
    if (data)
        return (*data)[qsizetype(i)];
    checkIndex(i);
    return ValueCode::value(codes_[std::size_t(i)]);
}

void Construct::SetValue(std::int64_t i, const fw::Variant& v) {
    // A value is a finite number or a text: a file holds "INF" or "NaN" as a
    // text that reopens as 0.
    if (v.isNumeric() && !std::isfinite(v.toDouble()))
        throw fw::InvalidArgumentException(QStringLiteral("A value of construct \"%1\" must be a finite number, not %2")
                                .arg(GetName(), fw::str(v.toDouble())));
    if (!data) {
        checkIndex(i);
        if (const auto code = ValueCode::of(v)) {
            codes_[std::size_t(i)] = *code;
            return;
        }
        toGeneral();
    }
    (*data)[qsizetype(i)] = v;
}

const std::int16_t* Construct::CompactCodes() const { return data ? nullptr : codes_.data(); }

const fw::Variant* Construct::GeneralValues() const { return data ? data->list().constData() : nullptr; }

// --- the vector's operations on either form ----------------------------------------------

void Construct::Constructor(std::int64_t n) {
    if (data) {
        VariantVector::Constructor(n);
        return;
    }
    // The same limit as the general form's.
    const auto count = fw::checkedCount({n > 0 ? n - 1 : -1}, fw::maxElements<fw::Variant>());
    codes_.resize(std::size_t(count), ValueCode::kNil);
}

std::int64_t Construct::Bound() const { return data ? VariantVector::Bound() : std::int64_t(codes_.size()) - 1; }

std::int64_t Construct::Count() const { return data ? VariantVector::Count() : std::int64_t(codes_.size()); }

void Construct::Empty() {
    if (compactKind_) {
        data = nullptr;
        codes_.clear();
        ClearSwapList();
        return;
    }
    VariantVector::Empty();
}

void Construct::Insert(std::int64_t i, const fw::Variant& v) {
    if (!data) {
        if (i < 0)
            fw::detail::throwOutOfBounds(qsizetype(i), qsizetype(codes_.size()));
        if (const auto code = ValueCode::of(v)) {
            codes_.insert(codes_.begin() + std::ptrdiff_t(std::min<std::size_t>(std::size_t(i), codes_.size())), *code);
            return;
        }
        toGeneral();
    }
    VariantVector::Insert(i, v);
}

fw::Variant Construct::Pop() {
    if (data)
        return VariantVector::Pop();
    checkIndex(std::int64_t(codes_.size()) - 1);
    const std::int16_t code = codes_.back();
    codes_.pop_back();
    return ValueCode::value(code);
}

void Construct::Push(const fw::Variant& v) {
    if (!data) {
        if (const auto code = ValueCode::of(v)) {
            codes_.push_back(*code);
            return;
        }
        toGeneral();
    }
    VariantVector::Push(v);
}

void Construct::Remove(std::int64_t i) {
    if (data) {
        VariantVector::Remove(i);
        return;
    }
    checkIndex(i);
    codes_.erase(codes_.begin() + std::ptrdiff_t(i));
}

void Construct::Remove(fw::Array<std::int64_t>& indexes) {
    indexes.sort();
    for (auto k = indexes.ubound(); k >= 0; --k)
        Remove(indexes[k]);
}

fw::Variant Construct::Extract(std::int64_t i) {
    fw::Variant v = Value(i);
    Remove(i);
    return v;
}

void Construct::Reverse() {
    if (data)
        VariantVector::Reverse();
    else
        std::reverse(codes_.begin(), codes_.end());
}

void Construct::SetAll(const fw::Variant& v) {
    if (const auto code = compactKind_ ? ValueCode::of(v) : std::nullopt) {
        // One value for all: the store is compact again, at the same count.
        const auto n = std::size_t(Count());
        data = nullptr;
        codes_.clear();
        codes_.resize(qsizetype(n), *code);
        return;
    }
    toGeneral();
    VariantVector::SetAll(v);
}

void Construct::Move(std::int64_t from, std::int64_t to) {
    if (from == to)
        return;
    const fw::Variant v = Value(from);
    Remove(from);
    Insert(from < to ? to - 1 : to, v);
}

void Construct::Swap(std::int64_t i, std::int64_t j) {
    if (data) {
        VariantVector::Swap(i, j);
        return;
    }
    checkIndex(i);
    checkIndex(j);
    std::swap(codes_[std::size_t(i)], codes_[std::size_t(j)]);
    const auto& swapList = SwapList();
    for (qsizetype k = 0; k < swapList.count(); ++k)
        swapList[k]->Swap(i, j);
}

void Construct::QSort(std::int64_t first, std::int64_t last) {
    // The sort compares values as the general form holds them; it runs on
    // that form, and the store is made compact again afterwards.
    inGeneralForm([&] { VariantVector::QSort(first, last); });
}

namespace {

// New code i is old code from(i), every one fetched before the store changes.
template <class Codes, class From>
void reorder(Codes& codes, From from) {
    Codes sorted;
    sorted.resize(codes.size());
    for (std::size_t i = 0; i < std::size_t(sorted.size()); ++i) {
        const std::int64_t k = from(std::int64_t(i));
        if (k < 0 || k >= std::int64_t(codes.size()))
            fw::detail::throwOutOfBounds(qsizetype(k), qsizetype(codes.size()) - 1);
        sorted[i] = codes[std::size_t(k)];
    }
    takeCodes(codes, std::move(sorted));
}

} // namespace

void Construct::Sort(const VariantVector& p) {
    if (data)
        VariantVector::Sort(p);
    else
        reorder(codes_, [&p](std::int64_t i) { return std::int64_t(p[i].toInt32()); });
}

void Construct::Sort(const fw::Array<std::int64_t>& p) {
    if (data)
        VariantVector::Sort(p);
    else
        reorder(codes_, [&p](std::int64_t i) { return p[qsizetype(i)]; });
}

bool Construct::SameIntegers(const VariantVector& other) const {
    const std::int64_t u = Bound();
    if (u != other.Bound())
        return false;
    const auto* otherConstruct = dynamic_cast<const Construct*>(&other);
    for (std::int64_t i = 0; i <= u; ++i) {
        const fw::Variant b = otherConstruct ? otherConstruct->Value(i) : other[i];
        if (Value(i).toInt64() != b.toInt64())
            return false;
    }
    return true;
}

namespace {

// Every value of the construct converted by `convert`, in order.
template <typename T, typename Convert>
fw::Array<T> convertAll(const Construct& c, Convert convert) {
    const std::int64_t n = c.Count();
    const auto count = qsizetype(n);
    fw::Array<T> out(count, T());
    for (std::int64_t i = 0; i < n; ++i)
        out[qsizetype(i)] = convert(c.Value(i));
    return out;
}

} // namespace

fw::Array<QString> Construct::GetArray() {
    return convertAll<QString>(*this, [](const fw::Variant& v) { return v.toString(); });
}

fw::Array<std::int64_t> Construct::GetArrayI() {
    return convertAll<std::int64_t>(*this, [](const fw::Variant& v) { return v.toInt64(); });
}

fw::Array<float> Construct::GetArrayS() {
    return convertAll<float>(*this, [](const fw::Variant& v) { return v.toSingle(); });
}

fw::Array<double> Construct::GetArrayD() {
    return convertAll<double>(*this, [](const fw::Variant& v) { return v.toDouble(); });
}

fw::Array2D<std::int64_t> Construct::GetArrayIP() {
    return inGeneralForm([&] { return VariantVector::GetArrayIP(); });
}

fw::Ref<cNamed> Construct::GetNamed(std::int64_t i) {
    return inGeneralForm([&] { return VariantVector::GetNamed(i); });
}

void Construct::Write(OStream& stream, bool numbered) {
    inGeneralForm([&] { VariantVector::Write(stream, numbered); });
}

bool Construct::IteratorDone() {
    const std::int64_t i = iteratorStep();
    if (i < 0)
        return true;
    setIteratorValue(Value(i));
    return false;
}

} // namespace tv
