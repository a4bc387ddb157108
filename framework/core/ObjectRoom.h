#pragma once
// Room for many counted objects made at once, side by side in blocks of
// their own: a reader that knows how many objects it will make (a net's
// nodes, then its links, each counted before any is made) reserves room for
// them, and each is made there as a Ref like any other.
//
// Why: fresh memory is paid for a page at a time, the first time each page
// is written, and a read of thousands of objects writes hundreds of pages
// (some 2.5 µs each on the machine measured, most of a first read's time
// beyond Qt's). A block is whole large pages, 2 MB aligned and advised as
// such, so where the system gives large pages one fault fills two megabytes
// (some 0.2 ms); where it does not, the block is paid a page at a time as
// the heap would be. The price is memory: the rest of a block's last large
// page is in use from its first write, however little of it the objects
// take, and what a reservation leaves there serves the next one. Room for
// less than a quarter of a large page therefore gets no block: those
// objects come from the heap, as without a room (which also reuses freed
// memory, costing no fault at all).
//
// A block lives while anything made in it does: the room holds its last
// block until it is destroyed, each object its block until its last
// reference (weak ones included) is gone, from whichever thread. Space is
// not reused while its block lives, so a read net that loses most of its
// nodes keeps their room until the rest go. An object that does not fit in
// what is left comes from the heap. Reserving and making are for one
// thread at a time. ObjectRoomTest holds these rules.
//
//   fw::ObjectRoom room;
//   room.reserve(fw::ObjectRoom::bytesFor<Node>(count));
//   fw::Ref<Node> n = room.make<Node>(net, 0);   // in the block, or the heap
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

#include "framework/core/Ref.h"

namespace fw {

class ObjectRoom {
    struct Block;

public:
    // The system's large page, of which a block is made.
    static constexpr std::size_t kLargePage = std::size_t(2) << 20;
    // The least reservation given a block of its own.
    static constexpr std::size_t kLeastBlock = kLargePage / 4;

    // No room yet: every object from the heap.
    ObjectRoom() = default;
    ~ObjectRoom();
    ObjectRoom(const ObjectRoom&) = delete;
    ObjectRoom& operator=(const ObjectRoom&) = delete;

    // Room for `bytes` more (bytesFor): in what the last block has left, or
    // a new block; none below kLeastBlock, or when the system gives none.
    void reserve(std::size_t bytes);

    // What `count` objects of T made by make take at most, their reference
    // counts included.
    template <class T>
    static constexpr std::size_t bytesFor(std::size_t count) {
        return count * rounded(sizeof(T) + kCountBytes);
    }

    // A T made from the arguments: in the block while it has room for one,
    // else from the heap.
    template <class T, class... Args>
    Ref<T> make(Args&&... args) {
        if (!fits(bytesFor<T>(1)))
            return Ref<T>::make(std::forward<Args>(args)...);
        return Ref<T>(std::allocate_shared<T>(Allocator<T, T>(block_), std::forward<Args>(args)...));
    }

    // Whether the room's last block holds the object.
    bool holds(const void* p) const;

private:
    // A shared pointer's counts, its kind and this room's allocator beside the
    // object, with room to spare.
    static constexpr std::size_t kCountBytes = 4 * sizeof(void*);
    static constexpr std::size_t kAlign = alignof(std::max_align_t);
    static constexpr std::size_t rounded(std::size_t n) { return (n + kAlign - 1) / kAlign * kAlign; }

    bool fits(std::size_t bytes) const;
    // Bytes from the block, which has them (fits).
    static void* take(Block* block, std::size_t bytes);
    // Gives back what take gave; the last gives the block back.
    static void give(Block* block);

    // Only ever made for a block that fits a `Made` with its counts, which
    // bound what the shared pointer asks of it.
    template <class T, class Made>
    struct Allocator {
        using value_type = T;
        template <class U>
        struct rebind {
            using other = Allocator<U, Made>;
        };
        Block* block;
        explicit Allocator(Block* b) : block(b) {}
        template <class U>
        Allocator(const Allocator<U, Made>& o) : block(o.block) {}
        T* allocate(std::size_t n) {
            static_assert(alignof(T) <= kAlign);
            // What make checked the block has room for.
            static_assert(sizeof(T) <= rounded(sizeof(Made) + kCountBytes));
            if (n != 1)
                throw std::bad_alloc();
            return static_cast<T*>(take(block, rounded(sizeof(T))));
        }
        void deallocate(T*, std::size_t) { give(block); }
        template <class U>
        bool operator==(const Allocator<U, Made>& o) const { return block == o.block; }
    };

    Block* block_ = nullptr;
};

// Hands the heap's free pages back to the system. A large read that failed
// part-way (a damaged net of many nodes) or a large document closed frees
// its objects, but the allocator keeps their pages and the program would
// stay gigabytes large.
void giveBackFreedMemory();
// The same on the event loop's next turn, once what was handed to it for
// deletion (a window, what went with it) is gone; many asks before that
// turn give back once.
void giveBackFreedMemorySoon();

} // namespace fw
