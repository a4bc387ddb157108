#pragma once
// A node of the sweep's red-black tree (cRBTree.h): colour, tree links and
// the in-order thread (previous and next). The links do not own: whoever
// makes nodes keeps them alive (the diagram keeps its arcs and events until
// its computation ends), so clear() leaves no node holding another.
#include <cstdint>

namespace tv {

class cRBNode {
public:
    virtual ~cRBNode() = default;

    bool rbRed = false;
    cRBNode* rbLeft = nullptr;
    cRBNode* rbRight = nullptr;
    cRBNode* rbNext = nullptr;
    cRBNode* rbPrevious = nullptr;
    cRBNode* rbParent = nullptr;

    // What the dump counts: node lines written so far, and the depth of the
    // node being written (the root at 1). Shared by every tree, so only one
    // dump may run at a time.
    static inline std::int64_t Count = 0;
    static inline std::int64_t Level = 0;

    // One line per node of the subtree to the log, pre-order: two blanks,
    // Count, ": ", 2 × Level blanks, Level.
    virtual void trace();
    // Empties the links of every node of the subtree; the colour stays.
    virtual void clear();
};

} // namespace tv
