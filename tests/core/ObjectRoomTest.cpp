#include "framework/core/ObjectRoom.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "framework/core/Variant.h"

namespace {

// An object that counts its destruction and fills a sixteenth of a block.
struct Piece : fw::Object {
    explicit Piece(int v, int* gone) : value(v), gone_(gone) {}
    ~Piece() override { ++*gone_; }
    int value;
    char bytes[fw::ObjectRoom::kLargePage / 16] = {};

private:
    int* gone_;
};

std::vector<fw::Ref<Piece>> makePieces(fw::ObjectRoom& room, int count, int* gone) {
    std::vector<fw::Ref<Piece>> made;
    for (int i = 0; i < count; ++i)
        made.push_back(room.make<Piece>(i, gone));
    return made;
}

TEST(ObjectRoom, ObjectsOutliveTheRoomAndGoOnceEach) {
    int gone = 0;
    std::vector<fw::Ref<Piece>> pieces;
    fw::WeakRef<Piece> watched;
    {
        fw::ObjectRoom room;
        room.reserve(fw::ObjectRoom::bytesFor<Piece>(8));
        pieces = makePieces(room, 8, &gone);
        for (const auto& p : pieces)
            EXPECT_TRUE(room.holds(p.get()));
        watched = pieces[3];
    }
    // The block stays while its objects do, released from any thread.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(pieces[std::size_t(i)]->value, i);
    std::thread([&pieces] { pieces.erase(pieces.begin(), pieces.begin() + 4); }).join();
    EXPECT_EQ(gone, 4);
    EXPECT_TRUE(watched.expired());
    pieces.clear();
    EXPECT_EQ(gone, 8);
}

TEST(ObjectRoom, WhereObjectsAreMade) {
    const std::size_t piece = fw::ObjectRoom::bytesFor<Piece>(1);
    const std::size_t least = fw::ObjectRoom::kLeastBlock / piece;
    const int perBlock = int(fw::ObjectRoom::kLargePage / piece);
    struct Row {
        const char* name;
        std::size_t reserved;   // pieces reserved for
        int made;               // pieces then made
        bool block;             // the first ones in a block
        bool heap;              // the last ones from the heap
    } rows[] = {
        // Too little to be worth a block: every one from the heap.
        {"below the least", least - 1, 3, false, true},
        {"the least", least + 1, int(least) + 1, true, false},
        // The block is whole large pages: what the reservation leaves of
        // the last one is used before any object goes to the heap.
        {"past the reservation", least + 1, perBlock + 2, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int gone = 0;
        {
            fw::ObjectRoom room;
            room.reserve(piece * row.reserved);
            const auto pieces = makePieces(room, row.made, &gone);
            int inRoom = 0;
            while (inRoom < row.made && room.holds(pieces[std::size_t(inRoom)].get()))
                ++inRoom;
            EXPECT_EQ(inRoom > 0, row.block);
            if (row.block) {
                EXPECT_GE(inRoom, int(row.reserved));
            }
            for (int i = inRoom; i < row.made; ++i)
                EXPECT_FALSE(room.holds(pieces[std::size_t(i)].get())) << i;
            EXPECT_EQ(inRoom < row.made, row.heap);
            for (int i = 0; i < row.made; ++i)
                EXPECT_EQ(pieces[std::size_t(i)]->value, i);
        }
        EXPECT_EQ(gone, row.made);
    }
}

TEST(ObjectRoom, AReservationTheBlockCannotHoldTakesANewOne) {
    int gone = 0;
    fw::ObjectRoom room;
    const std::size_t half = fw::ObjectRoom::bytesFor<Piece>(6);
    room.reserve(half);
    const auto first = makePieces(room, 6, &gone);
    // What is left of the first block holds the second reservation too.
    room.reserve(half);
    const auto second = makePieces(room, 6, &gone);
    EXPECT_TRUE(room.holds(first[0].get()));
    EXPECT_TRUE(room.holds(second[5].get()));
    // The rest of that block is too little for this one: a new block, and
    // the earlier objects stay where they are.
    room.reserve(fw::ObjectRoom::bytesFor<Piece>(12));
    const auto third = makePieces(room, 12, &gone);
    EXPECT_FALSE(room.holds(first[0].get()));
    EXPECT_TRUE(room.holds(third[0].get()));
    EXPECT_EQ(first[5]->value + second[5]->value + third[11]->value, 5 + 5 + 11);
}

} // namespace
