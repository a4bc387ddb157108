#pragma once
// Every node's truth-value word at one moment, written back whole (flags
// recomputed) by RestoreState: the way every search backtracks. Copying and
// restoring count one step of the net's budget per word.
#include <cstdint>
#include <vector>

namespace tv {

class KNet;

class KState {
public:
    explicit KState(KNet& net);
    void CopyState();
    void RestoreState();

    KNet& mNet;
    std::vector<std::uint32_t> holdState;
};

} // namespace tv
