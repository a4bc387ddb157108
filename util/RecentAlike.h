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
#include <utility>

namespace tv {

// The kinds of holders kept on this thread, each listed once as it keeps
// its first (without an allocation: the list is of the kinds' own nodes).
struct RecentAlikeKinds {
    void (*forget)() = nullptr;
    RecentAlikeKinds* next = nullptr;
    static RecentAlikeKinds*& first() {
        thread_local RecentAlikeKinds* kinds = nullptr;
        return kinds;
    }
    // Every kind lets go of what it keeps on this thread: a test that
    // counts the blocks a piece of work left behind asks it first, so that
    // the few a kind keeps of the latest are not counted as kept for good.
    static void forgetAll() {
        for (RecentAlikeKinds* k = first(); k; k = k->next)
            k->forget();
    }
};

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
        thread_local RecentAlikeKinds kind{&forget};
        thread_local const bool listed = (kind.next = std::exchange(RecentAlikeKinds::first(), &kind), true);
        (void)listed;
        return kept;
    }
    static void forget() {
        for (Holder& h : held())
            h = Holder();
    }
};

} // namespace tv
