#include "framework/core/BandIndex.h"

#include <algorithm>
#include <cmath>

namespace fw {

namespace {

// Rows found by adding and subtracting the same numbers as the test a band
// makes may round a little differently: the buckets a band visits reach
// this much further.
double margin(double v) { return 1 + 1e-9 * std::abs(v); }

} // namespace

BandIndex::BandIndex(std::vector<Rows> items, double bucketRows, double reach)
    : items_(std::move(items)), reach_(reach) {
    double low = 0, high = 0;
    bool any = false;
    for (const Rows& r : items_) {
        if (!r.known || !std::isfinite(r.top) || !std::isfinite(r.bottom))
            continue;
        const double a = std::min(r.top, r.bottom), b = std::max(r.top, r.bottom);
        low = any ? std::min(low, a) : a;
        high = any ? std::max(high, b) : b;
        any = true;
    }
    // As many buckets as the rows take, but never many more than there are
    // items: items far apart make taller buckets, not a long empty list.
    const double span = high - low;
    const double most = double(std::max<std::size_t>(64, items_.size()));
    bucketRows_ = bucketRows > 0 && std::isfinite(bucketRows) ? bucketRows : 1;
    if (span / bucketRows_ >= most)
        bucketRows_ = span / most;
    first_ = low;
    last_ = high;
    const std::size_t buckets = any ? std::size_t(std::min(most, std::floor(span / bucketRows_) + 1)) : 0;
    const auto bucketOf = [&](double v) {
        const double b = std::floor((v - first_) / bucketRows_);
        return std::size_t(std::clamp(b, 0.0, double(buckets - 1)));
    };
    // Counted first, then filed in drawing order: each bucket's items ascend.
    starts_.assign(buckets + 1, 0);
    for (const Rows& r : items_) {
        if (!r.known || !std::isfinite(r.top) || !std::isfinite(r.bottom))
            continue;
        const std::size_t from = bucketOf(std::min(r.top, r.bottom)), to = bucketOf(std::max(r.top, r.bottom));
        for (std::size_t b = from; b <= to; ++b)
            ++starts_[b + 1];
    }
    for (std::size_t b = 0; b < buckets; ++b)
        starts_[b + 1] += starts_[b];
    filed_.resize(buckets ? starts_[buckets] : 0);
    std::vector<std::uint32_t> next(starts_.begin(), starts_.end() - (buckets ? 1 : 0));
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Rows& r = items_[i];
        if (!r.known || !std::isfinite(r.top) || !std::isfinite(r.bottom)) {
            always_.push_back(std::uint32_t(i));
            continue;
        }
        const std::size_t from = bucketOf(std::min(r.top, r.bottom)), to = bucketOf(std::max(r.top, r.bottom));
        for (std::size_t b = from; b <= to; ++b)
            filed_[next[b]++] = std::uint32_t(i);
    }
}

void BandIndex::reaching(double from, double to, std::vector<std::uint32_t>& out) const {
    out.clear();
    const std::size_t buckets = starts_.empty() ? 0 : starts_.size() - 1;
    if (!(from <= to)) {
        // No rows to go by: every item, and each band's own test decides.
        out.resize(items_.size());
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = std::uint32_t(i);
        return;
    }
    out = always_;
    if (buckets == 0)
        return;
    const double low = from - margin(from), high = to + margin(to);
    if (high < first_ || low > last_)
        return;
    const auto bucketOf = [&](double v) {
        const double b = std::floor((v - first_) / bucketRows_);
        return std::size_t(std::clamp(b, 0.0, double(buckets - 1)));
    };
    const std::size_t b0 = bucketOf(low), b1 = bucketOf(high);
    const bool single = out.empty() && b0 == b1;
    for (std::size_t b = b0; b <= b1; ++b)
        out.insert(out.end(), filed_.begin() + starts_[b], filed_.begin() + starts_[b + 1]);
    // An item filed in several of the buckets is drawn once, in its place.
    if (!single) {
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }
}

const BandIndex* BandIndexes::find(const void* group) const {
    const auto it = indexes_.find(group);
    return it == indexes_.end() ? nullptr : &it->second;
}

const BandIndex& BandIndexes::keep(const void* group, BandIndex index) {
    return indexes_[group] = std::move(index);
}

} // namespace fw
