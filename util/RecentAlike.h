#pragma once
// The last few holders of one kind a thread kept, so that a value alike to
// one given lately shares that one's block instead of making another: the
// records of a long text's lines, set one after another, then come to a few
// blocks, not one a line. Each slot holds its block once more, so a kept
// block is never its other holders' alone.
//
//   using Recent = tv::RecentAlike<Holder>;
//   if (const Holder* h = Recent::find([&](const Holder& h) { return same(h, v); }))
//       held = *h;
//   else
//       held = Recent::keep(Holder(v));
#include <array>

namespace tv {

template <class Holder, unsigned N = 8>
class RecentAlike {
public:
    // The first kept holder the match takes; null when none does.
    template <class Match>
    static const Holder* find(const Match& match) {
        for (const Holder& h : held())
            if (match(h))
                return &h;
        return nullptr;
    }
    // Kept in place of the oldest; the kept copy.
    static const Holder& keep(const Holder& holder) {
        thread_local unsigned next = 0;
        Holder& slot = held()[next];
        next = (next + 1) % N;
        slot = holder;
        return slot;
    }

private:
    static std::array<Holder, N>& held() {
        thread_local std::array<Holder, N> kept;
        return kept;
    }
};

} // namespace tv
