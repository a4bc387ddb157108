#pragma once
// The items of a drawing filed by the rows they reach, for a picture drawn a
// band of rows at a time: a band then visits only the items that may reach
// it, not every item of the drawing again. The index is made the first time
// a group of items is drawn into the picture and kept for its other bands in
// a store the picture's painting lends to fw::Graphics
// (Graphics::BandIndexesLent); the group finds its index by its address, so
// the store lives only while one picture is drawn and its items stay put.
//
// An item's rows are found once, with the reach its group measured when the
// index was made; a band visits the items of the buckets its rows fall in,
// in their drawing order, and still tests each one's rows as before, so the
// same items are drawn in the same order.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace fw {

class BandIndex {
public:
    // An item's rows, top to bottom, in the drawing's own points; an item
    // whose rows are not known is visited by every band.
    struct Rows {
        double top = 0;
        double bottom = 0;
        bool known = false;
    };

    BandIndex() = default;
    // Files the items (in drawing order) in buckets of about bucketRows rows
    // each, measured with `reach`; a drawing spread over very many buckets
    // gets taller ones, so the buckets stay about as many as the items.
    BandIndex(std::vector<Rows> items, double bucketRows, double reach);

    double reach() const { return reach_; }
    std::size_t size() const { return items_.size(); }
    const Rows& rows(std::size_t item) const { return items_[item]; }
    // The items that may reach rows from to to (the drawing's own points),
    // in drawing order: every one whose rows meet them and perhaps a few
    // more, never one twice.
    void reaching(double from, double to, std::vector<std::uint32_t>& out) const;

private:
    std::vector<Rows> items_;
    double reach_ = 0;
    double first_ = 0;          // the top of bucket 0: the highest row of all
    double last_ = 0;           // the lowest row of all
    double bucketRows_ = 1;
    std::vector<std::uint32_t> starts_;   // bucket b's items: filed_[starts_[b] .. starts_[b + 1])
    std::vector<std::uint32_t> filed_;
    std::vector<std::uint32_t> always_;   // items of unknown rows, visited by every band
};

// The band indexes of the groups drawn into one picture.
class BandIndexes {
public:
    // The group's index; null when it has none yet.
    const BandIndex* find(const void* group) const;
    const BandIndex& keep(const void* group, BandIndex index);

private:
    std::unordered_map<const void*, BandIndex> indexes_;
};

} // namespace fw
