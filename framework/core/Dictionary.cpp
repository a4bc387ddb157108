#include "framework/core/Dictionary.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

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

// The part of a key's hash that the index keeps and places it by: 31 bits,
// the top one of the kept hash marking a removed entry. The index only
// needs a hash that agrees with the keys' equality, so a text, the usual
// key, is hashed in place without the Variant's kind mixed in.
constexpr std::uint32_t kRemoved = 0x80000000u;
std::uint32_t hashOf(const Variant& key) {
    if (const QString* text = key.textIf())
        return std::uint32_t(hashText(*text)) & ~kRemoved;
    return std::uint32_t(key.hash()) & ~kRemoved;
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

Dictionary::Entries::~Entries() {
    clear();
    std::free(block_);
}

void Dictionary::Entries::reserve(std::size_t capacity) {
    constexpr std::size_t kSlack = alignof(Entry) > alignof(std::max_align_t) ? alignof(Entry) - alignof(std::max_align_t) : 0;
    if (capacity > (std::size_t(-1) - kSlack) / sizeof(Entry))
        throw std::bad_alloc();
    const std::size_t offset = block_ ? std::size_t(reinterpret_cast<char*>(data_) - static_cast<char*>(block_)) : 0;
    void* block = std::realloc(block_, capacity * sizeof(Entry) + kSlack);
    if (!block)
        throw std::bad_alloc();  // the old block is as it was
    char* base = static_cast<char*>(block);
    char* aligned = base + (alignof(Entry) - reinterpret_cast<std::uintptr_t>(base) % alignof(Entry)) % alignof(Entry);
    // A block that moved to another offset from a line of the cache has the
    // entries at their old offset: they move to the first aligned byte.
    if (size_ != 0 && aligned != base + offset)
        std::memmove(static_cast<void*>(aligned), base + offset, size_ * sizeof(Entry));
    block_ = block;
    data_ = reinterpret_cast<Entry*>(aligned);
    capacity_ = capacity;
}

template <class K, class V>
void Dictionary::Entries::emplace_back(K&& key, V&& value) {
    if (size_ == capacity_)
        reserve(std::max<std::size_t>(8, 2 * capacity_));
    new (data_ + size_) Entry{std::forward<K>(key), std::forward<V>(value)};
    ++size_;
}

void Dictionary::Entries::append(const Entries& other) {
    if (size_ + other.size_ > capacity_)
        reserve(size_ + other.size_);
    for (const Entry& e : other) {
        new (data_ + size_) Entry(e);
        ++size_;
    }
}

template <class Keep>
void Dictionary::Entries::keepIf(Keep keep) {
    std::size_t kept = 0;
    for (std::size_t k = 0; k < size_; ++k) {
        if (!keep(k)) {
            data_[k].~Entry();
            continue;
        }
        if (kept != k)
            std::memcpy(static_cast<void*>(data_ + kept), data_ + k, sizeof(Entry));
        ++kept;
    }
    size_ = kept;
}

void Dictionary::Entries::dropAll() {
    for (std::size_t k = 0; k < size_; ++k) {
        dropReference(data_[k].key);
        dropReference(data_[k].value);
        data_[k].~Entry();
    }
    size_ = 0;
}

void Dictionary::Entries::clear() {
    for (std::size_t k = 0; k < size_; ++k)
        data_[k].~Entry();
    size_ = 0;
}

Dictionary::~Dictionary() {
    slots_.clear();
    entries_.dropAll();
}

Ref<Dictionary> Dictionary::clone() const {
    closeUp();
    auto copy = create();
    std::int64_t bytes = 0;
    for (const auto& e : entries_)
        bytes += entryBytes(e.key, e.value);
    copy->charge_.change(bytes);
    copy->entries_.append(entries_);
    copy->hashes_ = hashes_;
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
    for (std::size_t k = 0; k < hashes_.size(); ++k) {
        const std::uint32_t hash = hashes_[k];
        if (hash & kRemoved)
            continue;
        std::size_t s = hash & mask;
        while (grown[s] != 0)
            s = (s + 1) & mask;
        grown[s] = slotFor(hash, k, mask);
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

void Dictionary::setValue(const Variant& key, const Variant& value) { store(key, value); }

void Dictionary::setValue(Variant&& key, Variant&& value) { store(std::move(key), std::move(value)); }

template <class K, class V>
void Dictionary::store(K&& key, V&& value) {
    reserveSlot();
    const std::uint32_t hash = hashOf(key);
    const std::size_t s = slotOf(key, hash);
    if (slots_[s] == 0) {
        // A new key that does not fit (or cannot be stored) leaves no trace.
        const std::int64_t bytes = entryBytes(key, value);
        bool charged = false, hashed = false;
        try {
            charge_.change(bytes);
            charged = true;
            hashes_.push_back(hash);
            hashed = true;
            if constexpr (std::is_rvalue_reference_v<K&&> && std::is_rvalue_reference_v<V&&>) {
                entries_.emplace_back(std::move(key), std::move(value));
            } else {
                // Copied before the entries grow: the value may be one of
                // this dictionary's own.
                Entry copy{key, value};
                entries_.emplace_back(std::move(copy.key), std::move(copy.value));
            }
        } catch (...) {
            if (hashed)
                hashes_.pop_back();
            if (charged)
                charge_.change(-bytes);
            throw;
        }
        slots_[s] = slotFor(hash, entries_.size() - 1, std::uint32_t(slots_.size() - 1));
    } else {
        Variant& old = entries_[entryAt(s) - 1].value;
        charge_.change(heldBytes(value) - heldBytes(old));
        old = std::forward<V>(value);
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
    hashes_[pos] |= kRemoved;
    ++removed_;
    // The slot is emptied and the slots after it that could have been placed
    // there move back, so that every key stays reachable from its first slot.
    const std::size_t mask = slots_.size() - 1;
    slots_[s] = 0;
    for (std::size_t j = (s + 1) & mask; slots_[j] != 0; j = (j + 1) & mask) {
        const std::size_t home = hashes_[entryAt(j) - 1] & mask;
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
    entries_.keepIf([this](std::size_t k) { return !(hashes_[k] & kRemoved); });
    std::erase_if(hashes_, [](std::uint32_t hash) { return hash & kRemoved; });
    removed_ = 0;
    // Every entry's place moved: the index is filled again from the kept hashes.
    std::fill(slots_.begin(), slots_.end(), 0);
    const std::uint32_t mask = std::uint32_t(slots_.size() - 1);
    for (std::size_t k = 0; k < hashes_.size(); ++k) {
        std::size_t s = hashes_[k] & mask;
        while (slots_[s] != 0)
            s = (s + 1) & mask;
        slots_[s] = slotFor(hashes_[k], k, mask);
    }
}

void Dictionary::clear() {
    charge_.release();
    entries_.clear();
    hashes_.clear();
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
    for (std::size_t k = 0; k < entries_.size(); ++k)
        if (!(hashes_[k] & kRemoved))
            out.append(entries_[k].key);
    return out;
}

QList<Variant> Dictionary::values() const {
    QList<Variant> out;
    out.reserve(count());
    for (std::size_t k = 0; k < entries_.size(); ++k)
        if (!(hashes_[k] & kRemoved))
            out.append(entries_[k].value);
    return out;
}

} // namespace fw
