#include "richtext/FTBase.h"

#include "framework/core/Codecs.h"
#include "framework/core/Xml.h"
#include "framework/core/XmlWriter.h"
#include "richtext/FTDocument.h"
#include "richtext/FormattedTextInterface.h"

namespace tv {

FTBase::FTBase(const fw::Ref<FormattedTextInterface>& control) {
    setParent(control);
}

FTBase::FTBase(const fw::Ref<FormattedTextInterface>& control, const fw::Ref<FTDocument>& document)
    : control_(control), document_(document) {}

FTBase::~FTBase() = default;

void FTBase::setParent(const fw::Ref<FormattedTextInterface>& control) {
    control_ = control;
    document_ = control->getDoc();   // a nil control raises NilObjectException
}

QString FTBase::xmlTagData() const {
    const auto control = parentControl();
    const QString data = control ? control->xmlEncodeTag(*this) : tag.toString();
    // Any text the host gives: Base64 keeps it whatever it holds.
    return data.isEmpty() ? QString() : fw::encodeBase64(data.toUtf8());
}

void FTBase::getXMLTagData(fw::XmlNode& element) const {
    if (const QString data = xmlTagData(); !data.isEmpty())
        element.setAttribute(QStringLiteral("tg"), data);
}

void writeXmlTag(const FTBase& object, fw::XmlNode& element) {
    object.getXMLTagData(element);
}

void writeXmlTag(const FTBase& object, fw::XmlWriter& writer) {
    if (const QString data = object.xmlTagData(); !data.isEmpty())
        writer.setAttribute(QStringLiteral("tg"), data);
}

} // namespace tv
