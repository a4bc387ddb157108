#include "framework/core/Dictionary.h"

#include <algorithm>

#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"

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
    if (const QString* text = v.textIf())
        return std::int64_t(text->capacity()) * 2;
    if (v.type() == Variant::Type::Bytes)
        return std::int64_t(v.toBytes().capacity());
    return 0;
}
constexpr std::int64_t kEntryBytes = 3 * std::int64_t(sizeof(Variant)) + 4 * std::int64_t(sizeof(void*));
std::int64_t entryBytes(const Variant& key, const Variant& value) { return kEntryBytes + heldBytes(key) + heldBytes(value); }

// The part of a key's hash that the index keeps and places it by. The index
// only needs a hash that agrees with the keys' equality, so a text, the
// usual key, is hashed in place without the Variant's kind mixed in.
std::uint32_t hashOf(const Variant& key) {
    if (const QString* text = key.textIf())
        return std::uint32_t(hashText(*text));
    return std::uint32_t(key.hash());
}

// A slot of the index, for an index of mask + 1 slots: the hash's bits
// above the mask (those that do not place the key) and, below them, the
// entry's position plus one, which is at most half the slots.
std::uint32_t slotFor(std::uint32_t hash, std::size_t position, std::uint32_t mask) {
    return (hash & ~mask) | std::uint32_t(position + 1);
}

[[noreturn]] void keyNotFound(const Variant& key) {
    throw KeyNotFoundException(QStringLiteral("The key \"%1\" is not in the dictionary").arg(keyText(key)));
}

} // namespace

Dictionary::~Dictionary() {
    slots_.clear();
    for (auto& e : entries_) {
        dropReference(e.key);
        dropReference(e.value);
    }
}

Ref<Dictionary> Dictionary::clone() const {
    closeUp();
    auto copy = create();
    std::int64_t bytes = 0;
    for (const auto& e : entries_)
        bytes += entryBytes(e.key, e.value);
    copy->charge_.change(bytes);
    copy->entries_ = entries_;
    copy->slots_ = slots_;
    copy->exactText_ = exactText_;
    return copy;
}

QString Dictionary::className() const { return QStringLiteral("Dictionary"); }

std::size_t Dictionary::slotOf(const Variant& key, std::uint32_t hash) const {
    const std::uint32_t mask = std::uint32_t(slots_.size() - 1);
    const std::uint32_t tag = hash & ~mask;
    // A text key, the usual kind, is compared as text directly: it can
    // equal only another text.
    const QString* text = key.textIf();
    for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
        const std::uint32_t slot = slots_[s];
        if (slot == 0)
            return s;
        if ((slot & ~mask) != tag)
            continue;
        const Entry& e = entries_[(slot & mask) - 1];
        if (e.hash != hash)
            continue;
        if (text ? (e.key.textIf() && (exactText_ ? sameExact(*text, *e.key.textIf()) : sameText(*text, *e.key.textIf())))
                 : e.key == key)
            return s;
    }
}

void Dictionary::reserveSlot() {
    if (2 * (entries_.size() + 1) <= slots_.size())
        return;
    // A slot counts entries and places keys in 32 bits.
    if (slots_.size() >= (std::size_t(1) << 31))
        throw OutOfMemoryException(QStringLiteral("A dictionary holds at most 2^30 entries"));
    // A new index is filled first and only then replaces the old one, so a
    // failed allocation leaves the dictionary as it was.
    std::vector<std::uint32_t> grown(std::max<std::size_t>(8, 2 * slots_.size()));
    const std::uint32_t mask = std::uint32_t(grown.size() - 1);
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        if (entries_[k].removed)
            continue;
        std::size_t s = entries_[k].hash & mask;
        while (grown[s] != 0)
            s = (s + 1) & mask;
        grown[s] = slotFor(entries_[k].hash, k, mask);
    }
    slots_.swap(grown);
}

std::size_t Dictionary::entryAt(std::size_t s) const { return slots_[s] & (slots_.size() - 1); }

bool Dictionary::hasKey(const Variant& key) const {
    return !slots_.empty() && slots_[slotOf(key, hashOf(key))] != 0;
}

const Variant& Dictionary::value(const Variant& key) const {
    const std::size_t entry = slots_.empty() ? 0 : entryAt(slotOf(key, hashOf(key)));
    if (entry == 0)
        keyNotFound(key);
    return entries_[entry - 1].value;
}

Variant Dictionary::lookup(const Variant& key, const Variant& fallback) const {
    const std::size_t entry = slots_.empty() ? 0 : entryAt(slotOf(key, hashOf(key)));
    return entry == 0 ? fallback : entries_[entry - 1].value;
}

void Dictionary::setValue(const Variant& key, const Variant& value) {
    reserveSlot();
    const std::uint32_t hash = hashOf(key);
    const std::size_t s = slotOf(key, hash);
    if (slots_[s] == 0) {
        // A new key that does not fit (or cannot be stored) leaves no trace.
        const std::int64_t bytes = entryBytes(key, value);
        bool charged = false;
        try {
            charge_.change(bytes);
            charged = true;
            // Braces: the fuzzing build's clang takes no parenthesised
            // aggregate initialisation (emplace_back(key, value, hash)).
            entries_.push_back(Entry{key, value, hash});
        } catch (...) {
            if (charged)
                charge_.change(-bytes);
            throw;
        }
        slots_[s] = slotFor(hash, entries_.size() - 1, std::uint32_t(slots_.size() - 1));
    } else {
        Variant& old = entries_[entryAt(s) - 1].value;
        charge_.change(heldBytes(value) - heldBytes(old));
        old = value;
    }
}

void Dictionary::remove(const Variant& key) {
    std::size_t s = slots_.empty() ? 0 : slotOf(key, hashOf(key));
    if (slots_.empty() || slots_[s] == 0)
        keyNotFound(key);
    const std::size_t pos = entryAt(s) - 1;
    Entry& entry = entries_[pos];
    charge_.change(-entryBytes(entry.key, entry.value));
    dropReference(entry.key);
    dropReference(entry.value);
    entry.removed = true;
    ++removed_;
    // The slot is emptied and the slots after it that could have been placed
    // there move back, so that every key stays reachable from its first slot.
    const std::size_t mask = slots_.size() - 1;
    slots_[s] = 0;
    for (std::size_t j = (s + 1) & mask; slots_[j] != 0; j = (j + 1) & mask) {
        const std::size_t home = entries_[entryAt(j) - 1].hash & mask;
        const bool reachable = s <= j ? (s < home && home <= j) : (s < home || home <= j);
        if (reachable)
            continue;
        slots_[s] = slots_[j];
        slots_[j] = 0;
        s = j;
    }
    if (removed_ > entries_.size() / 2)
        closeUp();
}

void Dictionary::closeUp() const {
    if (removed_ == 0)
        return;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    removed_ = 0;
    // Every entry's place moved: the index is filled again from the kept hashes.
    std::fill(slots_.begin(), slots_.end(), 0);
    const std::uint32_t mask = std::uint32_t(slots_.size() - 1);
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        std::size_t s = entries_[k].hash & mask;
        while (slots_[s] != 0)
            s = (s + 1) & mask;
        slots_[s] = slotFor(entries_[k].hash, k, mask);
    }
}

void Dictionary::clear() {
    charge_.release();
    entries_.clear();
    slots_.clear();
    removed_ = 0;
}

void Dictionary::checkIndex(qsizetype i) const {
    if (i < 0 || i >= count())
        throw OutOfBoundsException(
            QStringLiteral("Index %1 is out of bounds (0 to %2)").arg(i).arg(count() - 1));
    closeUp();
}

const Variant& Dictionary::key(qsizetype i) const {
    checkIndex(i);
    return entries_[std::size_t(i)].key;
}

const Variant& Dictionary::valueAt(qsizetype i) const {
    checkIndex(i);
    return entries_[std::size_t(i)].value;
}

QList<Variant> Dictionary::keys() const {
    QList<Variant> out;
    out.reserve(count());
    for (const auto& e : entries_)
        if (!e.removed)
            out.append(e.key);
    return out;
}

QList<Variant> Dictionary::values() const {
    QList<Variant> out;
    out.reserve(count());
    for (const auto& e : entries_)
        if (!e.removed)
            out.append(e.value);
    return out;
}

} // namespace fw
