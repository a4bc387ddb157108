#include "richtext/FTBase.h"

#include "framework/core/Codecs.h"
#include "framework/core/Xml.h"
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

void FTBase::getXMLTagData(fw::XmlNode& element) const {
    const auto control = parentControl();
    const QString data = control ? control->xmlEncodeTag(*this) : tag.toString();
    // Any text the host gives: Base64 keeps it whatever it holds.
    if (!data.isEmpty())
        element.setAttribute(QStringLiteral("tg"), fw::encodeBase64(data.toUtf8()));
}

} // namespace tv
