// The construct's value store: its values one by one and in bulk.
#include "grid/Construct.h"

#include <array>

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

fw::Variant Construct::Value(std::int64_t i) const { return (*data)[i]; }

void Construct::SetValue(std::int64_t i, const fw::Variant& v) { (*data)[i] = v; }

const std::int16_t* Construct::CompactCodes() const { return nullptr; }

const fw::Variant* Construct::GeneralValues() const { return data->list().constData(); }

} // namespace tv
