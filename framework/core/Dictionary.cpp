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

[[noreturn]] void keyNotFound(const Variant& key) {
    throw KeyNotFoundException(QStringLiteral("The key \"%1\" is not in the dictionary").arg(keyText(key)));
}

} // namespace

Ref<Dictionary> Dictionary::clone() const {
    auto copy = create();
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
    if (added)
        entries_.emplace_back(key, value);
    else
        entries_[it->second].second = value;
}

void Dictionary::remove(const Variant& key) {
    const auto it = index_.find(key);
    if (it == index_.end())
        keyNotFound(key);
    const std::size_t pos = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + std::ptrdiff_t(pos));
    for (std::size_t i = pos; i < entries_.size(); ++i)
        index_[entries_[i].first] = i;
}

void Dictionary::clear() {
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
