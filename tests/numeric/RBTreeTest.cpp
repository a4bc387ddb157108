/*
 * Tests a red-black tree whose nodes are also threaded in order through rbNext and rbPrevious. The
 * tree compares no keys: a node is placed after a given predecessor, or first when that is null.
 * checkTree holds the shape, colours and thread against a list of the expected order, and the
 * random test calls it after every change. The tests own the nodes, on the stack or in a pool.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <memory>
#include <random>
#include <vector>

#include "framework/core/Exceptions.h"
#include "numeric/cRBTree.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"

namespace {

using tv::cRBNode;
using tv::cRBTree;

// The black height of the subtree, after checking its links and colours.
int checkSubtree(const cRBNode* node, const cRBNode* parent, std::vector<const cRBNode*>& inOrder) {
    // A missing child counts as one black, so a lone black node has height 2.
    if (!node)
        return 1;
    // Catches a rotation that moves a child but leaves its back link on the old parent.
    EXPECT_EQ(node->rbParent, parent);
    if (node->rbRed) {
        EXPECT_FALSE(node->rbLeft && node->rbLeft->rbRed) << "a red node with a red child";
        EXPECT_FALSE(node->rbRight && node->rbRight->rbRed) << "a red node with a red child";
    }
    // Left, node, right: the recursion collects the nodes in order while it measures the heights,
    // so one walk serves both checks.
    const int left = checkSubtree(node->rbLeft, node, inOrder);
    inOrder.push_back(node);
    const int right = checkSubtree(node->rbRight, node, inOrder);
    EXPECT_EQ(left, right) << "black counts differ";
    return left + (node->rbRed ? 0 : 1);
}

// Tree links, red-black rules, and the thread both ways against `expected`.
void checkTree(const cRBTree& tree, const std::list<cRBNode*>& expected) {
    std::vector<const cRBNode*> inOrder;
    checkSubtree(tree.root, nullptr, inOrder);
    if (tree.root) {
        // checkSubtree looks only at red pairs and black counts, which a red root can satisfy, so
        // the root's colour needs its own check.
        EXPECT_FALSE(tree.root->rbRed);
    }
    // Must stop on a mismatch: std::equal below would read past the end of a shorter expected
    // list.
    ASSERT_EQ(inOrder.size(), expected.size());
    EXPECT_TRUE(std::equal(inOrder.begin(), inOrder.end(), expected.begin()));
    // Starting from null also requires the first node to have no predecessor; the check after the
    // loop does the same for the last node's rbNext.
    const cRBNode* previous = nullptr;
    for (const cRBNode* n : inOrder) {
        EXPECT_EQ(n->rbPrevious, previous);
        if (previous) {
            EXPECT_EQ(previous->rbNext, n);
        }
        previous = n;
    }
    if (previous) {
        EXPECT_EQ(previous->rbNext, nullptr);
    }
}

TEST(RBTree, InsertingAtTheFrontOfAnEmptyAndAFilledTree) {
    cRBTree tree;
    cRBNode a, b, c;
    tree.rbInsertSuccessor(nullptr, &a);
    EXPECT_EQ(tree.root, &a);
    EXPECT_FALSE(a.rbRed);
    EXPECT_EQ(a.rbLeft, nullptr);
    EXPECT_EQ(a.rbRight, nullptr);
    EXPECT_EQ(a.rbNext, nullptr);
    EXPECT_EQ(a.rbPrevious, nullptr);
    EXPECT_EQ(a.rbParent, nullptr);

    // The new first node hangs to the left of the old first one, and the thread then runs b, a.
    tree.rbInsertSuccessor(nullptr, &b);
    EXPECT_EQ(a.rbLeft, &b);
    EXPECT_EQ(b.rbPrevious, nullptr);
    EXPECT_EQ(b.rbNext, &a);
    EXPECT_EQ(a.rbPrevious, &b);
    tree.rbInsertSuccessor(&a, &c);   // after the last
    EXPECT_EQ(c.rbNext, nullptr);
    checkTree(tree, {&b, &a, &c});
}

TEST(RBTree, InsertAfterANodeWithARightSubtreeGoesToItsLeftmostNode) {
    cRBTree tree;
    cRBNode n[4];
    tree.rbInsertSuccessor(nullptr, &n[0]);
    tree.rbInsertSuccessor(&n[0], &n[1]);
    tree.rbInsertSuccessor(&n[1], &n[2]);   // n[1] becomes the root, n[0] and n[2] its children
    ASSERT_EQ(tree.root, &n[1]);
    // The right side of n[1] is already taken by n[2], so n[3] goes to the left of the leftmost
    // node there. That still places it directly after n[1] in order.
    tree.rbInsertSuccessor(&n[1], &n[3]);
    EXPECT_EQ(n[2].rbLeft, &n[3]);
    checkTree(tree, {&n[0], &n[1], &n[3], &n[2]});
}

// Random insertions after random nodes and random removals, checked against a
// list after every step: this walks every recolouring and rotation case of
// both sides, removals of nodes with two children whose successor is the
// right child or lies deeper, and of the first and the last node.
TEST(RBTree, RandomInsertionsAndRemovalsKeepTheRulesAndTheThread) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        // A fixed seed repeats the same steps on every run, so a failure can be reproduced.
        std::mt19937 random(seed);
        // Keeps every node alive until the seed is done, so a removed node's links can still be
        // read.
        std::vector<std::unique_ptr<cRBNode>> pool;
        std::list<cRBNode*> order;
        cRBTree tree;
        for (int step = 0; step < 600; ++step) {
            // About three steps in five insert, and an empty list forces an insertion because
            // there is nothing to remove. The tree gains about one node per five steps, so some
            // 120 remain after 600.
            const bool insert = order.empty() || random() % 5 < 3;
            if (insert) {
                pool.push_back(std::make_unique<cRBNode>());
                cRBNode* node = pool.back().get();
                // Positions run from 0 to the size, both included, so a node can also go after the
                // last one.
                const std::size_t at = random() % (order.size() + 1);   // 0: first
                auto it = order.begin();
                std::advance(it, at);
                cRBNode* predecessor = at == 0 ? nullptr : *std::prev(it);
                tree.rbInsertSuccessor(predecessor, node);
                // The list inserts before the iterator, which is the place right after the
                // predecessor given to the tree.
                order.insert(it, node);
            } else {
                auto it = order.begin();
                std::advance(it, random() % order.size());
                cRBNode* node = *it;
                order.erase(it);
                tree.rbRemoveNode(node);
                EXPECT_EQ(node->rbNext, nullptr);
                EXPECT_EQ(node->rbPrevious, nullptr);
            }
            checkTree(tree, order);
            // Stops at the first broken step; going on with a damaged tree could crash or bury the
            // first message.
            if (testing::Test::HasFailure())
                return;
        }
    }
}

TEST(RBTree, RemovingTheOnlyNodeEmptiesTheTree) {
    cRBTree tree;
    cRBNode a;
    tree.rbInsertSuccessor(nullptr, &a);
    tree.rbRemoveNode(&a);
    EXPECT_EQ(tree.root, nullptr);
    EXPECT_EQ(a.rbNext, nullptr);
    EXPECT_EQ(a.rbPrevious, nullptr);
}

TEST(RBTree, MissingNodesAreRefusedAndRotationsWithoutTheRisingChildDoNothing) {
    cRBTree tree;
    EXPECT_THROW(tree.rbInsertSuccessor(nullptr, nullptr), fw::NilObjectException);
    EXPECT_THROW(tree.rbRemoveNode(nullptr), fw::NilObjectException);
    EXPECT_THROW(cRBTree::getFirst(nullptr), fw::NilObjectException);
    EXPECT_THROW(tree.rbRotateLeft(nullptr), fw::NilObjectException);
    cRBNode a, b;
    // These insertions also show that the refused calls above left the tree usable.
    tree.rbInsertSuccessor(nullptr, &a);
    tree.rbInsertSuccessor(&a, &b);
    tree.rbRotateLeft(&b);    // b has no right child
    tree.rbRotateRight(&a);   // a has no left child
    EXPECT_EQ(tree.root, &a);
    EXPECT_EQ(a.rbRight, &b);
    EXPECT_EQ(cRBTree::getLast(&a), &b);
    checkTree(tree, {&a, &b});
}

TEST(RBTree, TraceWritesOneLinePerNodePreOrder) {
    // The log is shared by the whole program. Closing it first makes the comparison start from
    // empty text, and closing it at the end drops these lines again.
    tv::GeneralU::CloseLog();
    cRBTree tree;
    tree.trace();
    cRBNode root, left, right;
    tree.rbInsertSuccessor(nullptr, &root);
    tree.rbInsertSuccessor(&root, &right);
    // One child on each side keeps the root in place without a rotation, so the shape to be traced
    // is known.
    tree.rbInsertSuccessor(nullptr, &left);
    ASSERT_TRUE(left.rbRed && right.rbRed && !root.rbRed);
    tree.trace();
    // The first line comes from tracing the empty tree. Then each node has a running number and
    // its level, 1 for the root and 2 for its children, indented further with depth.
    EXPECT_EQ(tv::GeneralU::Log().Text(), "Empty tree\n  1:   1\n  2:     2\n  3:     2\nTree with 3 nodes\n");
    // Both counters are shared by all nodes: Count keeps the total of the last trace, and Level is
    // back at 0 once the walk has returned.
    EXPECT_EQ(cRBNode::Count, 3);
    EXPECT_EQ(cRBNode::Level, 0);
    tv::GeneralU::CloseLog();
}

TEST(RBTree, ClearEmptiesEveryLinkAndKeepsTheColours) {
    cRBTree tree;
    tree.clear();
    EXPECT_EQ(tree.root, nullptr);
    cRBNode n[5];
    tree.rbInsertSuccessor(nullptr, &n[0]);
    for (int i = 1; i < 5; ++i)
        tree.rbInsertSuccessor(&n[i - 1], &n[i]);
    // Noted before clear runs, since the colours are compared with their old values afterwards.
    bool colours[5];
    for (int i = 0; i < 5; ++i)
        colours[i] = n[i].rbRed;
    tree.clear();
    EXPECT_EQ(tree.root, nullptr);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(n[i].rbLeft, nullptr);
        EXPECT_EQ(n[i].rbRight, nullptr);
        EXPECT_EQ(n[i].rbParent, nullptr);
        EXPECT_EQ(n[i].rbNext, nullptr);
        EXPECT_EQ(n[i].rbPrevious, nullptr);
        EXPECT_EQ(n[i].rbRed, colours[i]);
    }
}

} // namespace
