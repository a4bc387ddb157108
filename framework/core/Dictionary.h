#pragma once
// An ordered map from Variant keys to Variant values, held by reference:
// a Dictionary is made with Ref<Dictionary>::make() (or Dictionary::create())
// and every copy of the Ref shares the one dictionary; clone() makes an
// independent copy. A Dictionary is an Object, so it can be a Variant value
// (nested dictionaries).
//
// Keys compare as Variants do: texts ignore letter case and the key keeps the
// spelling it was first stored with; numbers compare by value, so Int32 10 and
// Int64 10 are one key; a number and its text ("10") are two keys; objects
// are keys by identity. Values may be nil.
//
// Entries keep the order in which their keys were first stored (setting an
// existing key keeps its place); removing an entry moves the later ones up by
// one. Indexes count from 0.
//
// A dictionary is used by one thread at a time: reading an entry by its
// place after a removal closes the entries up.
//
// While a memory budget is current (a script's run), growing a dictionary
// charges its entries and their texts to it: OutOfMemoryException beyond the
// budget, with the dictionary unchanged.
//
//   auto d = fw::Dictionary::create();
//   d->setValue("CrossPlot", 1);
//   d->setValue("Crossplot", 2);     // same key: count 1, key(0) "CrossPlot"
//   d->value("crossplot");           // 2
//   d->value("missing");             // raises KeyNotFoundException
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <QList>

#include "framework/core/MemoryBudget.h"
#include "framework/core/Ref.h"
#include "framework/core/Variant.h"

namespace fw {

class Dictionary : public Object {
public:
    Dictionary() = default;
    ~Dictionary() override;
    // Never copied implicitly: use clone().
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    static Ref<Dictionary> create() { return Ref<Dictionary>::make(); }
    // A dictionary whose text keys compare exactly, letter case included
    // (file paths, which differ by case on this system); other keys compare
    // as in any dictionary.
    static Ref<Dictionary> createExact() {
        auto d = create();
        d->exactText_ = true;
        return d;
    }
    bool exactText() const { return exactText_; }
    // A new dictionary with the same entries in the same order; values that are
    // objects are shared, not cloned.
    Ref<Dictionary> clone() const;

    QString className() const override;

    qsizetype count() const { return qsizetype(entries_.size() - removed_); }
    bool hasKey(const Variant& key) const;

    // The value stored under the key; KeyNotFoundException when there is none.
    const Variant& value(const Variant& key) const;
    // The value stored under the key, or `fallback` when there is none.
    Variant lookup(const Variant& key, const Variant& fallback) const;
    // Stores the value; a new key goes to the end, an existing key keeps its
    // place and its first spelling.
    void setValue(const Variant& key, const Variant& value);
    // The same for a key and value that are the caller's to give up: a new
    // entry takes them over instead of copying them.
    void setValue(Variant&& key, Variant&& value);
    // Removes the key and its value; KeyNotFoundException when there is none.
    void remove(const Variant& key);
    void clear();

    // The i-th key and value, from 0; OutOfBoundsException outside 0..count-1.
    const Variant& key(qsizetype i) const;
    const Variant& valueAt(qsizetype i) const;
    QList<Variant> keys() const;
    QList<Variant> values() const;

private:
    // The index over the entries: open addressing with linear probing, a
    // power of two of slots at most half full. A slot holds the entry's
    // position plus one (0: empty) in the bits that the mask of the index
    // covers, and above them the bits of its key's hash that do not place
    // it: probing passes the slots of other keys without reading their
    // entries (in a large dictionary each entry read is a miss of the cache,
    // and those reads took most of a lookup's time), and a slot whose bits
    // match goes straight to comparing the keys. Four bytes a slot: a large
    // dictionary's index takes little of the cache.
    //
    // Each entry's hash (31 bits) is kept beside the entries in hashes_, in
    // the same order, so that growing the index never hashes a key again and
    // reads four bytes an entry, not the entries themselves; its top bit
    // marks a removed entry.
    //
    // A removed entry stays in its place, emptied and marked, until an
    // entry is asked for by its position or the removed ones outnumber the
    // others: then the entries close up and the index is made again, once
    // for any number of removals (moving the later entries and renumbering
    // the index at each removal took a script that emptied a large
    // dictionary key by key time by the square of its size).
    struct alignas(64) Entry {
        Variant key;
        Variant value;
    };
    static_assert(sizeof(Entry) == 64, "an entry fills one line of the cache");
    // The entries in their order, each on a line of the cache of its own: a
    // lookup reads its key and value with one miss. A Variant holds nothing
    // that points into itself (a text's, a list's and an object's pointers
    // lead elsewhere), so growing moves the entries as bytes, by realloc: a
    // large block grows in place or by remapping its pages, where moving
    // them one by one into new memory read and wrote every entry again at
    // each doubling.
    class Entries {
    public:
        Entries() = default;
        Entries(const Entries&) = delete;
        Entries& operator=(const Entries&) = delete;
        ~Entries();
        std::size_t size() const { return size_; }
        Entry& operator[](std::size_t i) { return data_[i]; }
        const Entry& operator[](std::size_t i) const { return data_[i]; }
        const Entry* begin() const { return data_; }
        const Entry* end() const { return data_ + size_; }
        // Makes an entry at the end from the key and the value, which must
        // not be among these entries (growing moves them); when there is no
        // room and none can be had, throws std::bad_alloc with the entries,
        // the key and the value as they were.
        template <class K, class V>
        void emplace_back(K&& key, V&& value);
        // Copies every entry of other in at the end.
        void append(const Entries& other);
        // Keeps, in their order, the entries for which keep(i) is true.
        template <class Keep>
        void keepIf(Keep keep);
        void clear();
        // Clears the entries, handing each one's objects to dropReference
        // first, in one pass: a second pass over a large dictionary's entries
        // missed the cache at every entry again.
        void dropAll();

    private:
        void reserve(std::size_t capacity);
        void* block_ = nullptr;  // what malloc gave; data_ is its first aligned byte
        Entry* data_ = nullptr;
        std::size_t size_ = 0;
        std::size_t capacity_ = 0;
    };
    void checkIndex(qsizetype i) const;
    // Closes up the removed entries, when there are any.
    void closeUp() const;
    // Stores a new key or the value of one stored (setValue's two forms).
    template <class K, class V>
    void store(K&& key, V&& value);
    // The slot that holds the key, or the empty slot where it would go; the
    // index must have a slot.
    std::size_t slotOf(const Variant& key, std::uint32_t hash) const;
    // The position plus one of the entry in slot s; 0 for an empty slot.
    std::size_t entryAt(std::size_t s) const;
    // Makes room in the index for one more entry.
    void reserveSlot();
    MemoryCharge charge_;  // what the entries and their texts take
    mutable Entries entries_;
    mutable std::vector<std::uint32_t> hashes_;  // entries_'s hashes; the top bit: removed
    mutable std::vector<std::uint32_t> slots_;
    mutable std::size_t removed_ = 0;  // entries removed and not yet closed up
    bool exactText_ = false;
};

} // namespace fw
