#pragma once
// The nodes open when a search starts and what its models say of them: per
// node 0 (no model yet), -1 (open in a model, or models differ) or the word of
// its first model; UpdateWorld gives each node what every model agreed on.
#include <cstdint>
#include <vector>

namespace tv {

class KNet;

class KWorld {
public:
    explicit KWorld(KNet& net);
    void CheckWorld();
    void UpdateWorld();

    KNet& mNet;
    std::vector<std::int64_t> mWorld;
    std::vector<std::int64_t> mWorldState;
    std::int64_t mWorldNum = 0;
};

} // namespace tv
