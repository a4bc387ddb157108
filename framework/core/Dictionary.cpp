#include "framework/core/Dictionary.h"

#include "framework/core/Exceptions.h"

namespace fw {

namespace {

// The key as an error message shows it; an object key has no text form.
QString keyText(const Variant& key) {
    if (key.isObject())
        return QStringLiteral("(%1)").arg(key.toObject()->className());
    return key.toString();
}

// What an entry takes beyond its two Variants' own storage: the text or bytes
// they hold, and the index's node and bucket.
std::int64_t heldBytes(const Variant& v) {
    if (v.type() == Variant::Type::String)
        return std::int64_t(v.toString().capacity()) * 2;
    if (v.type() == Variant::Type::Bytes)
        return std::int64_t(v.toBytes().capacity());
    return 0;
}
constexpr std::int64_t kEntryBytes = 3 * std::int64_t(sizeof(Variant)) + 4 * std::int64_t(sizeof(void*));
std::int64_t entryBytes(const Variant& key, const Variant& value) { return kEntryBytes + heldBytes(key) + heldBytes(value); }

[[noreturn]] void keyNotFound(const Variant& key) {
    throw KeyNotFoundException(QStringLiteral("The key \"%1\" is not in the dictionary").arg(keyText(key)));
}

} // namespace

Dictionary::~Dictionary() {
    index_.clear();
    for (auto& [key, value] : entries_) {
        dropReference(key);
        dropReference(value);
    }
}

Ref<Dictionary> Dictionary::clone() const {
    auto copy = create();
    std::int64_t bytes = 0;
    for (const auto& [key, value] : entries_)
        bytes += entryBytes(key, value);
    copy->charge_.change(bytes);
    copy->entries_ = entries_;
    copy->index_ = index_;
    return copy;
}

QString Dictionary::className() const { return QStringLiteral("Dictionary"); }

const Variant& Dictionary::value(const Variant& key) const {
    const auto it = index_.find(key);
    if (it == index_.end())
        keyNotFound(key);
    return entries_[it->second].second;
}

Variant Dictionary::lookup(const Variant& key, const Variant& fallback) const {
    const auto it = index_.find(key);
    return it == index_.end() ? fallback : entries_[it->second].second;
}

void Dictionary::setValue(const Variant& key, const Variant& value) {
    const auto [it, added] = index_.try_emplace(key, entries_.size());
    if (added) {
        // A new key that does not fit (or cannot be stored) leaves no trace.
        const std::int64_t bytes = entryBytes(key, value);
        bool charged = false;
        try {
            charge_.change(bytes);
            charged = true;
            entries_.emplace_back(key, value);
        } catch (...) {
            if (charged)
                charge_.change(-bytes);
            index_.erase(it);
            throw;
        }
    } else {
        Variant& old = entries_[it->second].second;
        charge_.change(heldBytes(value) - heldBytes(old));
        old = value;
    }
}

void Dictionary::remove(const Variant& key) {
    const auto it = index_.find(key);
    if (it == index_.end())
        keyNotFound(key);
    const std::size_t pos = it->second;
    charge_.change(-entryBytes(entries_[pos].first, entries_[pos].second));
    index_.erase(it);
    entries_.erase(entries_.begin() + std::ptrdiff_t(pos));
    for (std::size_t i = pos; i < entries_.size(); ++i)
        index_[entries_[i].first] = i;
}

void Dictionary::clear() {
    charge_.release();
    entries_.clear();
    index_.clear();
}

void Dictionary::checkIndex(qsizetype i) const {
    if (i < 0 || i >= count())
        throw OutOfBoundsException(
            QStringLiteral("Index %1 is out of bounds (0 to %2)").arg(i).arg(count() - 1));
}

const Variant& Dictionary::key(qsizetype i) const {
    checkIndex(i);
    return entries_[std::size_t(i)].first;
}

const Variant& Dictionary::valueAt(qsizetype i) const {
    checkIndex(i);
    return entries_[std::size_t(i)].second;
}

QList<Variant> Dictionary::keys() const {
    QList<Variant> out;
    out.reserve(count());
    for (const auto& e : entries_)
        out.append(e.first);
    return out;
}

QList<Variant> Dictionary::values() const {
    QList<Variant> out;
    out.reserve(count());
    for (const auto& e : entries_)
        out.append(e.second);
    return out;
}

} // namespace fw
