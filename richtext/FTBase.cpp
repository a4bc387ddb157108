#include "richtext/FTBase.h"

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
    if (tag.isNil())
        return;
    const auto control = parentControl();
    const QString data = control ? control->xmlEncodeTag(*this) : tag.toString();
    if (!data.isEmpty())
        element.setAttribute(QStringLiteral("tg"), data);
}

} // namespace tv
