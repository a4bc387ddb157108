// The sweep's red-black tree: insertion after a named predecessor, removal,
// the rotations, the diagnostic dump and clearing.
#include "numeric/cRBTree.h"

#include "framework/core/Exceptions.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"
#include "util/StringU.h"

namespace tv {

namespace {
// Called before links are touched, so a null argument raises while the tree is still unchanged.
void requireNode(const cRBNode* node) {
    if (!node)
        throw fw::NilObjectException(QStringLiteral("The tree needs a node here"));
}

// An absent child counts as black, as the red-black rules require of empty leaves.
bool isRed(const cRBNode* node) { return node && node->rbRed; }

// The child on the left side, or on the right.
cRBNode*& child(cRBNode* node, bool left) { return left ? node->rbLeft : node->rbRight; }
} // namespace

// Visits the node before its children. Count and Level are shared by all nodes: Count runs on
// through the walk, while Level is taken back on leaving, so siblings print at the same depth.
// cRBTree::trace zeroes both first.
void cRBNode::trace() {
    ++Count;
    ++Level;
    const QString indent = StringU::PadStr(QString(), qsizetype(2 * Level), QStringLiteral(" "));
    GeneralU::Log().Writeln(QStringLiteral("  ") + QString::number(Count) + QStringLiteral(": ") + indent +
                            QString::number(Level));
    if (rbLeft)
        rbLeft->trace();
    if (rbRight)
        rbRight->trace();
    --Level;
}

// The children go first, since their links are lost once this node's are cut. Nodes are only
// unlinked, not deleted, and keep their colour.
void cRBNode::clear() {
    if (rbLeft)
        rbLeft->clear();
    if (rbRight)
        rbRight->clear();
    rbParent = rbNext = rbPrevious = rbLeft = rbRight = nullptr;
}

// No keys are compared: the caller fixes the order by naming the predecessor, and a null `node`
// makes the successor the first of the tree. The node joins the rbNext/rbPrevious list and the
// tree together, so both give the same order.
void cRBTree::rbInsertSuccessor(cRBNode* node, cRBNode* successor) {
    requireNode(successor);
    cRBNode* parent = nullptr;
    if (node) {
        successor->rbPrevious = node;
        successor->rbNext = node->rbNext;
        if (node->rbNext)
            node->rbNext->rbPrevious = successor;
        node->rbNext = successor;
        // The place right after `node` is the left slot of the leftmost node in its right subtree,
        // which is free by definition; without such a subtree it is the node's own right slot.
        if (node->rbRight) {
            node = getFirst(node->rbRight);
            node->rbLeft = successor;
        } else {
            node->rbRight = successor;
        }
        parent = node;
    } else if (root) {
        node = getFirst(root);
        successor->rbPrevious = nullptr;
        successor->rbNext = node;
        node->rbPrevious = successor;
        node->rbLeft = successor;
        parent = node;
    } else {
        successor->rbPrevious = successor->rbNext = nullptr;
        root = successor;
    }
    successor->rbLeft = successor->rbRight = nullptr;
    successor->rbParent = parent;
    // A red leaf leaves the number of black nodes on every path unchanged, so the only rule it can
    // break is that a red node has no red parent.
    successor->rbRed = true;

    // Bottom-up rebalancing; a red parent always has a parent of its own.
    // `onLeft` tells whether the parent is the grandparent's left child; the
    // cases of the other side are the mirror image.
    node = successor;
    while (parent && parent->rbRed) {
        cRBNode* grandpa = parent->rbParent;
        const bool onLeft = parent == grandpa->rbLeft;
        cRBNode* uncle = child(grandpa, !onLeft);
        // With a red uncle, recolouring is enough, but the grandparent is now red and may clash
        // with its own parent, so the check moves two levels up.
        if (isRed(uncle)) {
            parent->rbRed = uncle->rbRed = false;
            grandpa->rbRed = true;
            node = grandpa;
        } else {
            // An inner node is first rotated to the outside, so that the next rotation can lift
            // the middle one of the three. Node and parent swap roles.
            if (node == child(parent, !onLeft)) {
                rotate(parent, onLeft);
                node = parent;
                parent = node->rbParent;
            }
            // Appending A, B, C in turn ends here: B turns black, A turns red, and rotating A to
            // the left puts B on top with A and C below it.
            parent->rbRed = false;
            grandpa->rbRed = true;
            rotate(grandpa, !onLeft);
        }
        parent = node->rbParent;
    }
    // Recolouring may have reached the root. Keeping it black is what guarantees that a red parent
    // has a grandparent.
    root->rbRed = false;
}

cRBNode* cRBTree::getFirst(cRBNode* node) {
    requireNode(node);
    while (node->rbLeft)
        node = node->rbLeft;
    return node;
}

cRBNode* cRBTree::getLast(cRBNode* node) {
    requireNode(node);
    while (node->rbRight)
        node = node->rbRight;
    return node;
}

void cRBTree::rbRotateLeft(cRBNode* node) { rotate(node, true); }

void cRBTree::rbRotateRight(cRBNode* node) { rotate(node, false); }

// A null parent means `old` was the root. Only the downward link is set; the caller must set
// rbParent of `with`.
void cRBTree::replaceChild(cRBNode* parent, const cRBNode* old, cRBNode* with) {
    if (!parent)
        root = with;
    else if (parent->rbLeft == old)
        parent->rbLeft = with;
    else
        parent->rbRight = with;
}

// Moves links only: colours, the rbNext/rbPrevious list and the in-order sequence stay as they
// were, so callers recolour themselves. Without a child to rise, nothing happens.
void cRBTree::rotate(cRBNode* node, bool toLeft) {
    requireNode(node);
    cRBNode* q = child(node, !toLeft);   // the child that rises
    if (!q)
        return;
    cRBNode* parent = node->rbParent;
    replaceChild(parent, node, q);
    q->rbParent = parent;
    node->rbParent = q;
    // A reference to the slot that held q. It receives q's subtree from the side q is moving to,
    // whose nodes lie between `node` and q in order.
    cRBNode*& inner = child(node, !toLeft);
    inner = child(q, toLeft);
    if (inner)
        inner->rbParent = node;
    child(q, toLeft) = node;
}

void cRBTree::rbRemoveNode(cRBNode* node) {
    requireNode(node);
    if (node->rbNext)
        node->rbNext->rbPrevious = node->rbPrevious;
    if (node->rbPrevious)
        node->rbPrevious->rbNext = node->rbNext;
    // Only the list links of the removed node are cleared; its parent and child links keep their
    // old values.
    node->rbNext = node->rbPrevious = nullptr;

    cRBNode* parent = node->rbParent;
    cRBNode* left = node->rbLeft;
    cRBNode* right = node->rbRight;
    // With at most one child, that child or null moves up; with two, the in-order successor, the
    // leftmost node on the right, takes the place.
    cRBNode* next = !left ? right : !right ? left : getFirst(right);
    replaceChild(parent, node, next);

    bool removedRed = false;
    if (left && right) {
        // The successor takes over the node's colour too, so the colour that leaves the tree is
        // the successor's own and must be read first.
        removedRed = next->rbRed;
        next->rbRed = node->rbRed;
        next->rbLeft = left;
        left->rbParent = next;
        if (next != right) {
            // The successor's old parent is read before it is overwritten; the successor's right
            // child then fills the gap it leaves there.
            parent = next->rbParent;
            next->rbParent = node->rbParent;
            node = next->rbRight;
            parent->rbLeft = node;
            next->rbRight = right;
            right->rbParent = next;
        } else {
            next->rbParent = parent;
            parent = next;
            node = next->rbRight;
        }
    } else {
        removedRed = node->rbRed;
        node = next;
    }
    // From here `node` is the node that took the removed colour's place (may
    // be absent) and `parent` its parent.
    if (node)
        node->rbParent = parent;
    // Losing a red node changes no black count. Losing a black one is made good at once if a red
    // node took its place, by turning that black.
    if (removedRed)
        return;
    if (isRed(node)) {
        node->rbRed = false;
        return;
    }

    // Bottom-up rebalancing; `onLeft` tells whether the node is its parent's
    // left child (an absent node where that child is absent counts as left).
    do {
        // Also ends the loop when the tree has just become empty: node and root are then both
        // null, and `parent` must not be followed.
        if (node == root)
            break;
        const bool onLeft = node == parent->rbLeft;
        cRBNode* sibling = child(parent, !onLeft);
        // Rotating a red sibling up gives the node a black sibling, which the cases below need,
        // without changing any black count.
        if (isRed(sibling)) {
            sibling->rbRed = false;
            parent->rbRed = true;
            rotate(parent, onLeft);
            sibling = child(parent, !onLeft);
        }
        if (sibling && (isRed(sibling->rbLeft) || isRed(sibling->rbRight))) {
            // Only the inner child is red: a rotation moves the red to the outer side, where the
            // final rotation needs it.
            if (!isRed(child(sibling, !onLeft))) {
                if (cRBNode* inner = child(sibling, onLeft))
                    inner->rbRed = false;
                sibling->rbRed = true;
                rotate(sibling, !onLeft);
                sibling = child(parent, !onLeft);
            }
            // The sibling takes the parent's place and colour; the parent, now black, adds the
            // missing black on the node's side, and the blackened outer child keeps the other
            // side's count.
            sibling->rbRed = parent->rbRed;
            parent->rbRed = false;
            if (cRBNode* outer = child(sibling, !onLeft))
                outer->rbRed = false;
            rotate(parent, onLeft);
            node = root;
            break;
        }
        // Reddening the sibling makes both sides equally short, so the shortage moves up to the
        // parent. A red parent ends the loop and is blackened below, which settles it.
        if (sibling)
            sibling->rbRed = true;
        node = parent;
        parent = parent->rbParent;
    } while (!node->rbRed);
    if (node)
        node->rbRed = false;
}

void cRBTree::trace() {
    // The counters outlive a walk, so without the reset a second trace would go on numbering from
    // the first.
    cRBNode::Count = 0;
    cRBNode::Level = 0;
    if (!root) {
        GeneralU::Log().Flushln(QStringLiteral("Empty tree"), true);
        return;
    }
    root->trace();
    GeneralU::Log().Flushln(QStringLiteral("Tree with ") + QString::number(cRBNode::Count) + QStringLiteral(" nodes"),
                            true);
}

void cRBTree::clear() {
    if (root)
        root->clear();
    root = nullptr;
}

} // namespace tv
