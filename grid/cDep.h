#pragma once
// What one class of a grid refers to: the class's number and the numbers of
// the classes its class terms name, each at most once.
#include <cstdint>
#include <vector>

namespace tv {

class cDep {
public:
    explicit cDep(std::int64_t idx = 0) : mIdx(idx) {}

    // Appends the number unless the record holds it already: a class named
    // twice by one description is still waited for once, so the record can
    // be emptied and the class placed.
    void AddDep(std::int64_t i);
    bool IsEmpty() const { return mDep.empty(); }
    // Removes the number once, when the record holds it.
    void RemoveDep(std::int64_t i);

    std::int64_t mIdx = 0;
    std::vector<std::int64_t> mDep;
};

} // namespace tv
