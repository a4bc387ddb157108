#pragma once
// The root of the rich-text model. It ties an object to the control that
// shows it and to that control's document, both weakly: the model never keeps
// its control or document alive, and a gone one reads as nil. It also carries
// a free tag value for the host.
//
//   FTBase b(control);           // control and the control's document
//   b.doc();                     // nil once the document is gone
//
// A long text holds several objects a line (its paragraph, runs, line and
// page slice), so the base is kept small: the control and document are held
// once for all the objects bound to the same pair (FTBase::Links), and the
// tag takes a word, and room of its own only for a value that is not a
// small number (FTTagValue).
#include <bit>
#include <cstdint>
#include <utility>

#include "framework/core/Variant.h"

namespace fw {
class XmlNode;
class XmlWriter;
}

namespace tv {

class FormattedTextInterface;
class FTDocument;

// The host's value on a rich-text object: it reads and is assigned like an
// fw::Variant (nil until set), in one word. A whole number (Int64) that fits
// in 63 bits is held in the word itself (the script editor keeps one on every
// line); any other value on the heap, and only while it is not nil, as most
// objects never carry one.
class FTTagValue {
public:
    FTTagValue() = default;
    FTTagValue(const FTTagValue& other) : word_(other.word_) {
        if (const fw::Variant* v = other.held())
            word_ = std::bit_cast<std::intptr_t>(new fw::Variant(*v));
    }
    FTTagValue(FTTagValue&& other) noexcept : word_(std::exchange(other.word_, 0)) {}
    ~FTTagValue() { delete held(); }
    FTTagValue& operator=(const FTTagValue& other) {
        if (this != &other)
            *this = other.value();
        return *this;
    }
    FTTagValue& operator=(FTTagValue&& other) noexcept {
        if (this != &other) {
            delete held();
            word_ = std::exchange(other.word_, 0);
        }
        return *this;
    }
    FTTagValue& operator=(const fw::Variant& v) { return assign(fw::Variant(v)); }
    FTTagValue& operator=(fw::Variant&& v) { return assign(std::move(v)); }

    // The value (a copy: a number held in the word has no Variant to refer to).
    fw::Variant value() const;
    operator fw::Variant() const { return value(); }

    // The Variant's own questions, answered of the value.
    bool isNil() const { return word_ == 0; }
    fw::Variant::Type type() const;
    int typeCode() const { return int(type()); }
    bool isObject() const { return type() == fw::Variant::Type::Object; }
    bool isString() const { return type() == fw::Variant::Type::String; }
    QString toString() const { return value().toString(); }
    std::int64_t toInt64() const { return inWord() ? word_ >> 1 : value().toInt64(); }
    std::int32_t toInt32() const { return value().toInt32(); }
    double toDouble() const { return value().toDouble(); }
    bool toBool() const { return value().toBool(); }
    fw::Ref<fw::Object> toObject() const { return value().toObject(); }
    template <class T>
    fw::Ref<T> toRef() const {
        return value().template toRef<T>();
    }
    bool operator==(const fw::Variant& other) const { return value() == other; }

private:
    FTTagValue& assign(fw::Variant&& v);
    bool inWord() const { return (word_ & 1) != 0; }
    // The value on the heap; null when nil or held in the word.
    fw::Variant* held() const { return inWord() ? nullptr : std::bit_cast<fw::Variant*>(word_); }

    // 0: nil; low bit set: the number in the other 63; else a Variant's address.
    std::intptr_t word_ = 0;
};
static_assert(sizeof(std::intptr_t) == sizeof(std::int64_t), "the tag's number is held in a pointer's word");

class FTBase : public fw::Object {
public:
    FTBase() = default;
    // The control and its document (getDoc). A nil control raises
    // NilObjectException.
    explicit FTBase(const fw::Ref<FormattedTextInterface>& control);
    FTBase(const fw::Ref<FormattedTextInterface>& control, const fw::Ref<FTDocument>& document);
    // A copy has the same control, document and tag.
    FTBase(const FTBase& other);
    FTBase& operator=(const FTBase& other);
    ~FTBase() override;

    QString className() const override { return QStringLiteral("FTBase"); }

    // The host's value.
    FTTagValue tag;

    fw::Ref<FormattedTextInterface> parentControl() const;
    fw::Ref<FTDocument> doc() const;
    void setParentControl(const fw::Ref<FormattedTextInterface>& control);
    void setDoc(const fw::Ref<FTDocument>& document);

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

    // The weak control and document one or more objects share; immutable
    // once made, so any thread may read it.
    struct Links;

private:
    void bind(const std::weak_ptr<FormattedTextInterface>& control, const FormattedTextInterface* controlAt,
              const std::weak_ptr<FTDocument>& document, const FTDocument* documentAt);

    // Counted; null while neither control nor document was set.
    const Links* links_ = nullptr;
};

// The tag onto a tree element (through getXMLTagData) or into a writer.
void writeXmlTag(const FTBase& object, fw::XmlNode& element);
void writeXmlTag(const FTBase& object, fw::XmlWriter& writer);

} // namespace tv
