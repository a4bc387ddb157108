// The plain-text listing of a vector, for logs and script dumps.
#include "util/VariantVector.h"

#include "util/WriteInterface.h"
#include "util/OStream.h"
#include "util/GeneralU.h"
#include "util/StringU.h"

namespace tv {

void VariantVector::Write(OStream& stream, bool numbered) {
    using K = fw::Variant::Type;
    for (std::int64_t i = 0; i <= data->ubound(); ++i) {
        if (numbered)
            stream.Write(StringU::NStr(double(i), QStringLiteral("##0"), QStringLiteral(" ")) + QStringLiteral(": "));
        const fw::Variant v = (*data)[i];
        switch (v.type()) {
        case K::Nil: stream.Writeln(QStringLiteral("nil")); break;
        case K::Int32:
        case K::Int64: stream.Writeln(double(v.toInt64()), QStringLiteral("-0")); break;
        case K::Double: stream.Writeln(v.toDouble(), QStringLiteral("-0.0000")); break;
        case K::String: stream.Writeln(v.toString()); break;
        case K::Object:
            WriteObject(stream, v);
            stream.Writeln();
            break;
        case K::Boolean: stream.Writeln(GeneralU::enboo(v.toBool())); break;
        case K::Color: stream.Writeln(GeneralU::encol(fw::Color::fromValue(v.colorValue()))); break;
        default: stream.Writeln(QStringLiteral("Unknown type %1").arg(v.typeCode())); break;
        }
    }
}

void VariantVector::WriteObject(OStream& stream, const fw::Variant& v) {
    // A listing must not stop at one bad element: whatever the element cannot
    // write is shown in its place.
    try {
        if (!v.isObject())
            throw fw::IllegalCastException(QStringLiteral("Not an object"));
        v.toRef<WriteInterface>()->Write(stream);
    } catch (const fw::RuntimeException&) {
        stream.Write(QStringLiteral("Non-writeable object"));
    }
}

QString VariantVector::Dump() {
    OStream stream(QStringLiteral("-0"), 2000);
    Write(stream, true);
    return stream.GetString(true);
}

} // namespace tv
