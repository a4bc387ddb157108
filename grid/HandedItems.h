#pragma once
// What the grid's list of constructs or of elements has lately handed out,
// for the undo step (GridUndoStep) that keeps the items as they were before
// an edit changes them: while a step is open it is told of every item handed
// out, before the one who asked can change it; the last few places handed
// out before the step opened are kept, so that the step also keeps an item
// that an edit took just before it began.
#include <array>
#include <cstdint>

namespace tv {

class GridUndoStep;
class VariantVector;

struct HandedItems {
    static constexpr int kRecent = 16;
    // The step open on the list, or none.
    GridUndoStep* step = nullptr;
    // Plain places, the latest at recent[(next - 1) % kRecent]; -1 for none.
    std::array<std::int64_t, kRecent> recent = [] {
        std::array<std::int64_t, kRecent> none{};
        none.fill(-1);
        return none;
    }();
    unsigned next = 0;

    // Item i of the list is being handed out; `walk` when every item is, to
    // a reader of the whole list (a writer of the grid's text), which a step
    // that only notes the selection after its edit passes by.
    void note(VariantVector& list, std::int64_t i, bool walk = false) {
        if (step)
            tell(list, i, walk);
        recent[next++ % kRecent] = i;
    }

private:
    void tell(VariantVector& list, std::int64_t i, bool walk);
};

} // namespace tv
