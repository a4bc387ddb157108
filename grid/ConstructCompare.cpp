// Open values, sameness of values and constructs, the order of two values and
// the order of the elements by this construct. Everything here reads the
// values by stored index.
#include "grid/Construct.h"

#include "framework/core/Text.h"
#include "grid/Grid.h"

namespace tv {

namespace {

bool isOpen(const fw::Variant& v) {
    return v.isString() && v.toString() == QLatin1String("?");
}

} // namespace

bool Construct::AnyOpen() {
    for (std::int64_t i = 0; i < Count(); ++i)
        if (isOpen(Value(i)))
            return true;
    return false;
}

bool Construct::AllOpen() {
    for (std::int64_t i = 0; i < Count(); ++i)
        if (!isOpen(Value(i)))
            return false;
    return true;
}

std::int64_t Construct::GetNumberOpen() {
    std::int64_t n = 0;
    for (std::int64_t i = 0; i < Count(); ++i)
        if (isOpen(Value(i)))
            ++n;
    return n;
}

void Construct::SelectIfAnyOpen() {
    setSelected(AnyOpen());
}

bool Construct::SameElementValues(std::int64_t a, std::int64_t b) {
    return fw::sameText(Value(a).toString(), Value(b).toString());
}

bool Construct::SameConstruct(const fw::Ref<Construct>& other) {
    if (!fw::sameText(GetEndStr(false, true), other->GetEndStr(false, true)))
        return false;
    return fw::sameText(GetEndStr(true, true), other->GetEndStr(true, true));
}

std::int64_t Construct::Compare(const fw::Variant& a, const fw::Variant& b) {
    if (a.typeCode() == b.typeCode()) {
        if (a.isString()) {
            const int c = fw::compareText(a.toString(), b.toString());
            return c < 0 ? 1 : (c > 0 ? -1 : 0);
        }
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? 1 : (x > y ? -1 : 0);
    }
    // A text is the greater: numbers come before meta codes.
    return a.isString() ? -1 : 1;
}

fw::Ref<VariantVector> Construct::GetSortedE(bool ascending, const QString& metaOrder, bool sortTypeFlag) {
    // The p-th listed code (from 1) gets the key of character code 63 + p.
    auto keyOf = [&](const QString& code) -> QString {
        for (qsizetype p = 0; p < metaOrder.size(); ++p)
            if (fw::sameText(metaOrder.mid(p, 1), code))
                return QString(QChar(char16_t(64 + p)));
        return {};
    };
    const std::int64_t n = itsGrid()->GetElements()->Count();
    auto result = fw::Ref<VariantVector>::make(n);
    auto keys = fw::Ref<VariantVector>::make(n);
    for (std::int64_t j = 0; j < n; ++j) {
        (*result)[j] = fw::Variant::fromInt64(j);
        const fw::Variant v = Value(j);
        (*keys)[j] = v.isString() ? fw::Variant(keyOf(v.toString())) : v;
    }
    keys->AddSwapVector(result);
    keys->Sort(ascending, sortTypeFlag ? 1 : -1);
    return result;
}

} // namespace tv
