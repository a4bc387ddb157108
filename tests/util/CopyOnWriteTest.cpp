#include "util/CopyOnWrite.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <thread>

#include <gtest/gtest.h>

namespace {

struct Record {
    double width = 0;
    int kind = 1;
    friend bool operator==(const Record&, const Record&) = default;
};
// Widths alike to the bit, as a record of lengths wants them.
struct SameBits {
    bool operator()(const Record& a, const Record& b) const {
        return std::bit_cast<std::uint64_t>(a.width) == std::bit_cast<std::uint64_t>(b.width) && a.kind == b.kind;
    }
};
using Held = tv::CopyOnWrite<Record, SameBits>;

TEST(CopyOnWrite, AnEditCopiesASharedRecordAndLeavesTheOtherHoldersAlone) {
    Held a, b;
    EXPECT_TRUE(a.shares(b));   // both the default record
    a.edit().width = 2;
    EXPECT_FALSE(a.shares(b));
    EXPECT_EQ(a->width, 2);
    EXPECT_EQ(b->width, 0);
    Held c = a;
    EXPECT_TRUE(c.shares(a));
    c.edit().kind = 5;
    EXPECT_EQ(a->kind, 1);
    EXPECT_EQ(c->kind, 5);
    EXPECT_EQ(c->width, 2);
    // A holder alone with its record edits it in place.
    const Record* before = &*c;
    c.edit().kind = 6;
    EXPECT_EQ(&*c, before);
    // A new holder still reads the default record.
    EXPECT_EQ(*Held(), Record{});
}

TEST(CopyOnWrite, RecordsAssignedAlikeShareOneBlockAndADifferentOneGetsItsOwn) {
    // Lines indented to two levels, one field at a time, alternately.
    Held lines[6];
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(lines[i].set(&Record::width, i % 2 ? 0.5 : 1.5));
    for (int i = 2; i < 6; ++i)
        EXPECT_TRUE(lines[i].shares(lines[i - 2])) << i;
    EXPECT_FALSE(lines[0].shares(lines[1]));
    // Setting what is held already changes nothing and copies nothing.
    EXPECT_FALSE(lines[0].set(&Record::width, 1.5));
    EXPECT_TRUE(lines[0].shares(lines[2]));
    // One line changed: its neighbours keep theirs.
    lines[2] = Record{3, 3};
    EXPECT_EQ(lines[2]->width, 3);
    EXPECT_EQ(lines[0]->width, 1.5);
    EXPECT_EQ(lines[4]->width, 1.5);
    EXPECT_TRUE(lines[0].shares(lines[4]));
    // A record made through edit() joins an alike one when asked to.
    Held made;
    made.edit().width = 0.5;
    EXPECT_FALSE(made.shares(lines[1]));
    made.shareAlike();
    EXPECT_TRUE(made.shares(lines[1]));
}

TEST(CopyOnWrite, ARecordEqualButNotTheSameIsKeptAsAssigned) {
    Held zero, negative;
    zero = Record{0.0, 2};
    negative = Record{-0.0, 2};   // == says equal; the bits do not
    EXPECT_FALSE(negative.shares(zero));
    EXPECT_TRUE(std::signbit(negative->width));
    EXPECT_FALSE(std::signbit(zero->width));
    EXPECT_TRUE(negative.set(&Record::width, 0.0));
    EXPECT_FALSE(std::signbit(negative->width));
}

TEST(CopyOnWrite, HoldersOnTwoThreadsCopyAndDropOneSharedRecord) {
    Held shared;
    shared.edit().width = 7;
    std::thread other([copy = shared]() mutable {
        for (int i = 0; i < 1000; ++i) {
            Held more = copy;
            more.edit().kind = i;
            copy = more;
        }
        EXPECT_EQ(copy->kind, 999);
    });
    for (int i = 0; i < 1000; ++i) {
        const Held more = shared;
        EXPECT_EQ(more->width, 7);
    }
    other.join();
    EXPECT_EQ(shared->kind, 1);
}

} // namespace
