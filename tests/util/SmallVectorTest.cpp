/*
 * Checks a vector that holds one element within its own object and moves to a heap block when it
 * grows past that. The tests build vectors from plain lists, apply an operation and read the
 * contents back through the iterators, so order and values are compared as ordinary std::vector
 * data. Cases are chosen on both sides of the step from one element to several, where the storage
 * changes hands. The last test counts shared references instead, to catch elements leaked or
 * released twice.
 */
#include "util/SmallVector.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Strings = tv::SmallVector<std::string>;

std::vector<std::string> contents(const Strings& v) { return {v.begin(), v.end()}; }

Strings of(const std::vector<std::string>& items) {
    Strings v;
    for (const auto& s : items)
        v.push_back(s);
    return v;
}

TEST(SmallVector, OneElementStaysInsideAndASecondGoesToTheHeap) {
    Strings v;
    EXPECT_TRUE(v.empty());
    v.push_back("a");
    EXPECT_EQ(v.capacity(), 1u);
    // The single element lies at the very start of the object, so its address equals that of the
    // vector itself.
    EXPECT_EQ(static_cast<const void*>(v.data()), static_cast<const void*>(&v));
    v.push_back("b");
    v.push_back("c");
    EXPECT_GT(v.capacity(), 2u);
    EXPECT_EQ(contents(v), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(v.front(), "a");
    EXPECT_EQ(v.back(), "c");
    v.clear();
    EXPECT_TRUE(v.empty());
}

TEST(SmallVector, EditsKeepTheOrder) {
    struct Row {
        const char* name;
        std::vector<std::string> start;
        void (*edit)(Strings&);
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {"insert before the only, inside one", {"b"}, [](Strings& v) { v.insert(v.begin(), "a"); }, {"a", "b"}},
        {"insert at the end", {"a", "b"}, [](Strings& v) { v.insert(v.end(), "c"); }, {"a", "b", "c"}},
        {"insert in the middle", {"a", "c", "d"}, [](Strings& v) { v.insert(v.begin() + 1, "b"); },
         {"a", "b", "c", "d"}},
        {"erase the only", {"a"}, [](Strings& v) { v.erase(v.begin()); }, {}},
        {"erase the first of three", {"a", "b", "c"}, [](Strings& v) { v.erase(v.begin()); }, {"b", "c"}},
        {"erase the last", {"a", "b"}, [](Strings& v) { v.erase(v.begin() + 1); }, {"a"}},
        {"shrink", {"a", "b", "c"}, [](Strings& v) { v.resize(1); }, {"a"}},
        {"grow with empty ones", {"a"}, [](Strings& v) { v.resize(3); }, {"a", "", ""}},
        {"pop", {"a", "b"}, [](Strings& v) { v.pop_back(); }, {"a"}},
        // Appending one of its own elements while the storage moves: the
        // copy is made before the old block is left.
        {"append its own first while growing", {"a"}, [](Strings& v) { v.push_back(v.front()); }, {"a", "a"}},
        {"append its own last while growing", {"a", "b"}, [](Strings& v) { v.push_back(v.back()); },
         {"a", "b", "b"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Elements are appended one by one, so a start of one item is still inside and full, and
        // the next insert has to move it.
        Strings v = of(row.start);
        row.edit(v);
        EXPECT_EQ(contents(v), row.expected);
    }
}

TEST(SmallVector, CopiesAndMovesInsideAndOnTheHeap) {
    for (const auto& start : {of({"a"}), of({"a", "b", "c"})}) {
        SCOPED_TRACE(start.size());
        // The elements of the list are const, so moving from start would merely copy; a separate
        // copy gives the move something it can empty.
        Strings copy(start);
        EXPECT_EQ(contents(copy), contents(start));
        Strings moved(std::move(copy));
        EXPECT_EQ(contents(moved), contents(start));
        // A moved-from vector is read on purpose: it must be empty and back to its inside room of
        // one, ready for reuse.
        EXPECT_TRUE(copy.empty());
        EXPECT_EQ(copy.capacity(), 1u);
        Strings assigned = of({"x", "y"});
        assigned = moved;
        EXPECT_EQ(contents(assigned), contents(start));
        Strings taken = of({"q"});
        // The exchange moves the old contents out, leaves assigned empty, and hands over a
        // temporary, so taken is filled by move assignment over an element it already held.
        taken = std::exchange(assigned, {});
        EXPECT_EQ(contents(taken), contents(start));
        EXPECT_TRUE(assigned.empty());
    }
}

TEST(SmallVector, SwapsEveryPairOfInsideAndHeapContents) {
    // Nothing, one element inside, and three on the heap: paired both ways, these give nine swaps,
    // including like with like.
    const std::vector<std::vector<std::string>> shapes = {{}, {"a"}, {"b", "c", "d"}};
    for (const auto& left : shapes)
        for (const auto& right : shapes) {
            SCOPED_TRACE(std::to_string(left.size()) + " with " + std::to_string(right.size()));
            Strings l = of(left), r = of(right);
            l.swap(r);
            EXPECT_EQ(contents(l), right);
            EXPECT_EQ(contents(r), left);
            // Appending after the swap shows that each side also received a matching size and
            // capacity, and still works as a vector of its own.
            l.push_back("z");
            r.push_back("z");
            EXPECT_EQ(l.back(), "z");
            EXPECT_EQ(r.back(), "z");
        }
}

TEST(SmallVector, EveryElementIsReleased) {
    auto held = std::make_shared<int>(7);
    {
        tv::SmallVector<std::shared_ptr<int>> v;
        v.push_back(held);
        tv::SmallVector<std::shared_ptr<int>> w(v);
        for (int i = 0; i < 5; ++i)
            w.push_back(held);
        // The copy plus five appends make six references in w; the erase leaves five and the
        // insert brings back six. With held and the one in v that makes eight, and the move
        // assignment drops v's old one, giving seven.
        w.erase(w.begin() + 2);
        w.insert(w.begin(), held);
        v = std::move(w);
        // Its own reference and the six of the moved vector.
        EXPECT_EQ(held.use_count(), 7);
    }
    // Both vectors are gone at the closing brace, so only held itself may still count.
    EXPECT_EQ(held.use_count(), 1);
}

} // namespace
