#pragma once
// The red-black tree of Fortune's sweep: it compares nothing itself. A node
// is placed by naming its in-order predecessor (or none, to make it the
// first); the caller finds the predecessor by its own walk down from `root`.
// Besides the tree links the nodes are threaded in order (rbPrevious,
// rbNext), so a node's neighbours are at hand without a walk. Balancing is
// the textbook bottom-up insertion and removal; an absent node counts as
// black, a rotation at a node without the rising child does nothing, and a
// removed node keeps its stale parent and child links (an insertion sets
// them all again).
//
//   tv::cRBTree tree;
//   tree.rbInsertSuccessor(nullptr, &a);   // a first (the root)
//   tree.rbInsertSuccessor(&a, &b);        // b right after a: a.rbNext == &b
//   tree.rbRemoveNode(&a);                 // b first; a.rbNext, a.rbPrevious null
#include "numeric/cRBNode.h"

namespace tv {

class cRBTree {
public:
    cRBTree() = default;
    cRBTree(const cRBTree&) = delete;
    cRBTree& operator=(const cRBTree&) = delete;
    cRBTree(cRBTree&&) = default;
    cRBTree& operator=(cRBTree&&) = default;

    cRBNode* root = nullptr;

    // Inserts `successor` (in no tree) right after `node` (of this tree), or
    // first when `node` is null. A null successor raises NilObjectException.
    void rbInsertSuccessor(cRBNode* node, cRBNode* successor);
    // The leftmost (rightmost) node of the subtree under `node`; a null node
    // raises NilObjectException.
    static cRBNode* getFirst(cRBNode* node);
    static cRBNode* getLast(cRBNode* node);
    void rbRotateLeft(cRBNode* node);
    void rbRotateRight(cRBNode* node);
    // Takes the node out of the tree and closes the thread over it; its
    // rbNext and rbPrevious become null.
    void rbRemoveNode(cRBNode* node);
    // "Empty tree", or the nodes' lines and "Tree with <n> nodes", to the log.
    void trace();
    // Empties every node's links and the root.
    void clear();

private:
    // A rotation to the left (the right child rises) or to the right.
    void rotate(cRBNode* node, bool toLeft);
    // Whichever link named `old` (the parent's child, or the root) names `with`.
    void replaceChild(cRBNode* parent, const cRBNode* old, cRBNode* with);
};

} // namespace tv
