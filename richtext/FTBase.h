#pragma once
// The root of the rich-text model. It ties an object to the control that
// shows it and to that control's document, both weakly: the model never keeps
// its control or document alive, and a gone one reads as nil. It also carries
// a free tag value for the host.
//
//   FTBase b(control);           // control and the control's document
//   b.doc();                     // nil once the document is gone
#include "framework/core/Variant.h"

namespace fw {
class XmlNode;
class XmlWriter;
}

namespace tv {

class FormattedTextInterface;
class FTDocument;

class FTBase : public fw::Object {
public:
    FTBase() = default;
    // The control and its document (getDoc). A nil control raises
    // NilObjectException.
    explicit FTBase(const fw::Ref<FormattedTextInterface>& control);
    FTBase(const fw::Ref<FormattedTextInterface>& control, const fw::Ref<FTDocument>& document);
    ~FTBase() override;

    QString className() const override { return QStringLiteral("FTBase"); }

    // The host's value.
    fw::Variant tag;

    fw::Ref<FormattedTextInterface> parentControl() const { return control_.lock(); }
    fw::Ref<FTDocument> doc() const { return document_.lock(); }
    void setParentControl(const fw::Ref<FormattedTextInterface>& control) { control_ = control; }
    void setDoc(const fw::Ref<FTDocument>& document) { document_ = document; }

    // A consistency hook; pages and page slices check themselves.
    virtual void audit() {}
    // Nil here; every class that can be cloned replaces it.
    virtual fw::Ref<FTBase> clone() const { return {}; }
    // The target takes this object's tag.
    virtual void copy(FTBase& target) const { target.tag = tag; }
    // Writes the tag ("tg") through the control's tag event onto the element.
    virtual void getXMLTagData(fw::XmlNode& element) const;
    // The "tg" value getXMLTagData writes, "" when it writes none.
    QString xmlTagData() const;
    // Re-points both references to the control and to its current document.
    virtual void setParent(const fw::Ref<FormattedTextInterface>& control);

private:
    fw::WeakRef<FormattedTextInterface> control_;
    fw::WeakRef<FTDocument> document_;
};

// The tag onto a tree element (through getXMLTagData) or into a writer.
void writeXmlTag(const FTBase& object, fw::XmlNode& element);
void writeXmlTag(const FTBase& object, fw::XmlWriter& writer);

} // namespace tv
