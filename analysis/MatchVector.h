#pragma once
// The links of the chains that FOCUS builds over a match matrix: one entry
// per link, six parallel arrays (chain number, both items, both neighbouring
// entries, the match). `data` is a copy of the item order list taken when
// the matrix was made; NewSort is that list itself (the grid's), which
// MakeNewSort rewrites into chain order.
//
// Every chain is a simple path: an item lies in at most two entries, two
// entries sharing an item name each other in a link field, and an end entry
// has a free (-1) link field. A link with Row > Col joins two constructs with
// one of them reversed.
#include <cstdint>
#include <vector>

#include "framework/core/Array.h"
#include "framework/core/Ref.h"
#include "util/VariantVector.h"

namespace tv {

class MatchMatrix;
class OStream;

class MatchVector : public VariantVector {
public:
    explicit MatchVector(const fw::Ref<VariantVector>& items);

    QString className() const override { return QStringLiteral("MatchVector"); }

    // The last entry index; -1 when there is none.
    std::int64_t Bound() const override { return Row.ubound(); }
    // The lowest entry holding the item; -1 when none does.
    virtual std::int64_t FindItem(std::int64_t item) const;
    virtual void Add(std::int64_t row, std::int64_t col, float match, std::int64_t aux, std::int64_t rowLink,
                     std::int64_t colLink);
    // Every entry of chain `from` joins chain `to`.
    virtual void ChangeAux(std::int64_t from, std::int64_t to);
    // Entry i's first free link field (RowLink, else ColLink whatever it holds)
    // gets j; without j, the newest entry.
    virtual void SetLink(std::int64_t i);
    virtual void SetLink(std::int64_t i, std::int64_t j);
    // Entry i's link field on the side of `item` gets the newest entry, when
    // that field is free; nothing otherwise.
    virtual void SetTheLink(std::int64_t i, std::int64_t item);
    // The match of entry i; a and b the order-list values of its Col and Row
    // items (reversal flag included).
    virtual float GetMatch(std::int64_t i, std::int64_t& a, std::int64_t& b) const;

    // --- walks ---------------------------------------------------------------------------
    // The first entry (by index) with a free link field; -1 when none.
    virtual std::int64_t FirstLink() const;
    // The neighbour of entry i that is not `prev` (-1 at the chain's end);
    // prev becomes i.
    virtual std::int64_t NextLink(std::int64_t i, std::int64_t& prev) const;
    // The end entry reached from i walking away from prev.
    virtual std::int64_t FindEnd(std::int64_t i, std::int64_t prev) const;
    // The same, flipping `rev` for every reversed entry passed, i included
    // (nothing when prev is -1: i is then the end).
    virtual std::int64_t FindEnd(std::int64_t i, std::int64_t prev, bool& rev) const;
    // Moves `item` (held by entry `pos`) to the end of its chain whose end item
    // matches `other` better (the end beyond pos's later neighbour on a tie),
    // flipping `rev` by the reversals passed on the way.
    virtual void GetBestEnd(std::int64_t& pos, std::int64_t& item, std::int64_t other, bool& rev,
                            const MatchMatrix& matrix) const;

    // --- orders and listings -------------------------------------------------------------
    // NewSort becomes the chain order, each value's reversal flag set so that
    // two constructs differ in it exactly when an odd number of reversed links
    // lies between them (a value that was already reversed is turned over
    // again, never given a second flag). Items left out of the chain follow in
    // their old order; with no link NewSort stays as it is.
    virtual void MakeNewSort();
    // One line per entry: both items (counted from 1), " R" for a reversed
    // link, the match.
    virtual void WriteLinks(OStream& stream) const;
    // NewSort on one line, "R " after a reversed item.
    virtual void WriteSort(OStream& stream) const;
    // Every field of every entry; a null stream means the log.
    virtual void DumpLinks(OStream* stream) const;

    fw::Array<std::int64_t> Aux;
    fw::Array<std::int64_t> Col;
    fw::Array<std::int64_t> RowLink;
    fw::Array<float> Match;
    fw::Array<std::int64_t> ColLink;
    fw::Array<std::int64_t> Row;
    fw::Ref<VariantVector> NewSort;

private:
    // The end item of end entry e.
    std::int64_t endItem_(std::int64_t e) const { return RowLink[e] == -1 ? Row[e] : Col[e]; }
    bool reversed_(std::int64_t e) const { return Col[e] < Row[e]; }
    // Appends the chain that starts at end entry j to NewSort; marks its entries.
    void appendChain_(std::int64_t j, fw::Array<bool>& visited, fw::Array<bool>& placed);
    // Records `entry` as the item's first entry unless it has one.
    void noteEntry_(std::int64_t item, std::int64_t entry);

    // Per item, the lowest entry holding it (-1: none), kept by Add, so
    // FindItem needs no scan of the entries.
    std::vector<std::int64_t> firstEntry_;
};

} // namespace tv
