// Developer listings: encodings, XML trees, dictionaries.
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/core/Xml.h"
#include "util/VariantVector.h"
#include "util/OStream.h"
#include "util/ExtendsU.h"
#include "util/GeneralU.h"

namespace tv::GeneralU {

namespace {

OStream& target(OStream* stream) { return stream ? *stream : LogOutput(); }

QString n(std::int64_t v) { return fw::str(v); }

// The number right-aligned in two characters.
QString label2(int v) { return QString::number(v).rightJustified(2, QLatin1Char(' ')); }

} // namespace

void DumpStringEncoding(const QString& text, OStream* stream) {
    OStream& s = target(stream);
    s.Write(QStringLiteral("Text Encoding:"));
    // Every text of the system is Unicode held as UTF-8 on its way in and
    // out; an empty text carries no encoding.
    if (text.isEmpty())
        s.Writeln(QStringLiteral("  Unknown"));
    else
        s.Writeln(QStringLiteral("  Net name=UTF-8  Base=256  Variant=0  Format=2"));
    s.Flushln(true);
}

void DumpXMLNode(const fw::XmlNode& node, std::int64_t depth, OStream* stream) {
    OStream& s = target(stream);
    static const QString kinds =
        QStringLiteral("Element/Attribute/Text/CData/Reference/Entity/Processing/Comment/Document/Type/Fragment/Notation/Other");
    int code = node.type();
    if (code > 13)
        code = 0;
    const int count = node.childCount();
    s.Writeln(fw::nthField(kinds, QStringLiteral("/"), code) + QLatin1Char(' ') + node.name() + QLatin1Char(' ')
              + node.value() + QLatin1Char(' ') + n(count));
    const QString indent(int(2 * depth), QLatin1Char(' '));
    if (node.type() == 1)
        for (int j = 0; j < node.attributeCount(); ++j) {
            s.Write(indent + QStringLiteral("A") + label2(j + 1) + QStringLiteral(": "));
            DumpXMLNode(node.attributeNode(j), depth + 1, &s);
        }
    for (int j = 0; j < count; ++j) {
        s.Write(indent + label2(j + 1) + QStringLiteral(": "));
        DumpXMLNode(node.child(j), depth + 1, &s);
    }
    if (depth == 0)
        s.Flushln(true);
}

} // namespace tv::GeneralU

namespace tv::ExtendsU {

QString Dump(const fw::Ref<fw::Dictionary>& dict, const QString& indent) {
    const qsizetype count = dict->count();
    QString text;
    for (qsizetype i = 0; i < count; ++i) {
        const fw::Variant& v = dict->valueAt(i);
        QString valueText;
        if (v.isObject()) {
            const fw::Ref<fw::Object> o = v.toObject();
            if (auto d = o.as<fw::Dictionary>())
                valueText = GeneralU::gEOL + Dump(d, QStringLiteral("  "));
            else if (auto vv = o.as<VariantVector>())
                valueText = GeneralU::gEOL + vv->Dump();
            else
                valueText = QStringLiteral("**Object**");
        } else {
            valueText = v.toString();
        }
        text += indent + dict->key(i).toString() + QStringLiteral(": ") + valueText + GeneralU::gEOL;
    }
    return text;
}

} // namespace tv::ExtendsU
