#include "richtext/FTBase.h"

#include <array>
#include <atomic>

#include "framework/core/Codecs.h"
#include "framework/core/Encoding.h"
#include "framework/core/Xml.h"
#include "framework/core/XmlWriter.h"
#include "richtext/FTDocument.h"
#include "richtext/FormattedTextInterface.h"

namespace tv {

struct FTBase::Links {
    mutable std::atomic<std::int64_t> holders{0};
    std::weak_ptr<FormattedTextInterface> control;
    std::weak_ptr<FTDocument> document;
    // Where the two were when bound: with the shared ownership below, what
    // tells one pair from another without locking either.
    const FormattedTextInterface* controlAt = nullptr;
    const FTDocument* documentAt = nullptr;
};

namespace {

using Links = FTBase::Links;

void hold(const Links* links) {
    if (links)
        links->holders.fetch_add(1, std::memory_order_relaxed);
}

void letGo(const Links* links) {
    if (links && links->holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete links;
}

// One owner: a weak reference to a gone object keeps its owner's record, so
// no other object can be taken for it while the reference is held.
template <class T>
bool sameOwner(const std::weak_ptr<T>& a, const std::weak_ptr<T>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

// The pairs this thread bound last, the latest first: a text's objects are
// made and bound one after another, so nearly every binding finds its pair
// here and shares it rather than making one. A few are held, as an object
// may be bound to its control before its document.
struct RecentLinks {
    std::array<const Links*, 4> links{};

    ~RecentLinks() {
        for (auto*& l : links) {
            letGo(l);
            l = nullptr;
        }
        gone = true;
    }

    // Set once the thread's own objects are destroyed (at its end), when a
    // binding still made, by a destructor that runs later, is not shared.
    static thread_local bool gone;

    // A pair of its own, held once.
    static const Links* make(const std::weak_ptr<FormattedTextInterface>& control,
                             const FormattedTextInterface* controlAt, const std::weak_ptr<FTDocument>& document,
                             const FTDocument* documentAt) {
        auto* made = new Links;
        made->control = control;
        made->document = document;
        made->controlAt = controlAt;
        made->documentAt = documentAt;
        hold(made);
        return made;
    }

    // The pair, held once more for the caller.
    const Links* find(const std::weak_ptr<FormattedTextInterface>& control, const FormattedTextInterface* controlAt,
                      const std::weak_ptr<FTDocument>& document, const FTDocument* documentAt) {
        // Once the thread's list is destroyed its entries are not read.
        if (gone)
            return make(control, controlAt, document, documentAt);
        std::size_t i = 0;
        for (; i < links.size(); ++i) {
            const Links* l = links[i];
            if (!l || (l->controlAt == controlAt && l->documentAt == documentAt && sameOwner(l->control, control) &&
                       sameOwner(l->document, document)))
                break;
        }
        const Links* found = i < links.size() ? links[i] : nullptr;
        if (!found) {
            // Held once, for the list.
            found = make(control, controlAt, document, documentAt);
            if (i == links.size())
                letGo(links[--i]);
        }
        for (; i > 0; --i)
            links[i] = links[i - 1];
        links[0] = found;
        hold(found);
        return found;
    }
};

thread_local bool RecentLinks::gone = false;
thread_local RecentLinks recentLinks;

} // namespace

FTTagValue& FTTagValue::assign(fw::Variant&& v) {
    std::intptr_t word = 0;
    if (v.isNil()) {
    } else if (v.type() == fw::Variant::Type::Int64 && (v.toInt64() << 1) >> 1 == v.toInt64()) {
        word = std::intptr_t(v.toInt64() << 1) | 1;
    } else if (fw::Variant* h = held()) {
        *h = std::move(v);
        return *this;
    } else {
        word = std::bit_cast<std::intptr_t>(new fw::Variant(std::move(v)));
    }
    delete held();
    word_ = word;
    return *this;
}

fw::Variant FTTagValue::value() const {
    if (word_ == 0)
        return {};
    if (inWord())
        return fw::Variant::fromInt64(word_ >> 1);
    return *held();
}

fw::Variant::Type FTTagValue::type() const {
    if (word_ == 0)
        return fw::Variant::Type::Nil;
    return inWord() ? fw::Variant::Type::Int64 : held()->type();
}

FTBase::FTBase(const fw::Ref<FormattedTextInterface>& control) {
    setParent(control);
}

FTBase::FTBase(const fw::Ref<FormattedTextInterface>& control, const fw::Ref<FTDocument>& document) {
    bind(control.ptr(), control.get(), document.ptr(), document.get());
}

FTBase::FTBase(const FTBase& other) : fw::Object(other), tag(other.tag), links_(other.links_) {
    hold(links_);
}

FTBase& FTBase::operator=(const FTBase& other) {
    fw::Object::operator=(other);
    tag = other.tag;
    hold(other.links_);
    letGo(links_);
    links_ = other.links_;
    return *this;
}

FTBase::~FTBase() {
    letGo(links_);
}

void FTBase::bind(const std::weak_ptr<FormattedTextInterface>& control, const FormattedTextInterface* controlAt,
                  const std::weak_ptr<FTDocument>& document, const FTDocument* documentAt) {
    const Links* links =
        controlAt || documentAt ? recentLinks.find(control, controlAt, document, documentAt) : nullptr;
    letGo(links_);
    links_ = links;
}

fw::Ref<FormattedTextInterface> FTBase::parentControl() const {
    return links_ ? fw::Ref<FormattedTextInterface>(links_->control.lock()) : fw::Ref<FormattedTextInterface>();
}

fw::Ref<FTDocument> FTBase::doc() const {
    return links_ ? fw::Ref<FTDocument>(links_->document.lock()) : fw::Ref<FTDocument>();
}

void FTBase::setParentControl(const fw::Ref<FormattedTextInterface>& control) {
    if (links_)
        bind(control.ptr(), control.get(), links_->document, links_->documentAt);
    else
        bind(control.ptr(), control.get(), {}, nullptr);
}

void FTBase::setDoc(const fw::Ref<FTDocument>& document) {
    if (links_)
        bind(links_->control, links_->controlAt, document.ptr(), document.get());
    else
        bind({}, nullptr, document.ptr(), document.get());
}

void FTBase::setParent(const fw::Ref<FormattedTextInterface>& control) {
    if (!control)
        setParentControl(control);
    const auto document = control->getDoc();   // a nil control raises NilObjectException
    bind(control.ptr(), control.get(), document.ptr(), document.get());
}

QString FTBase::xmlTagData() const {
    const auto control = parentControl();
    const QString data = control ? control->xmlEncodeTag(*this) : tag.toString();
    // Any text the host gives: Base64 keeps it whatever it holds.
    return data.isEmpty() ? QString() : fw::encodeBase64(fw::encodeUtf8KeepingHalves(data));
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
