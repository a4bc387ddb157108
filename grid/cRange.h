#pragma once
// One named, closed span of a construct's scale. Entry 0 of a construct's range
// list holds the construct's name and its whole scale; the later entries are its
// poles, scale points, categories or labelled spans. Both ends count as inside
// (Min <= x <= Max); Min above Max marks an empty span. Computed means the span
// was derived (poles, category positions) rather than given.
//
// Names reach TAB-delimited records, so a TAB or a line end inside one would
// shift fields or start a new line of the file: Encode writes the name with
// TABs and line ends made blanks (CleanName), and the kinds clean every label
// they set the same way.
//
// A construct holds a few ranges (its scale and its poles at least), and a
// grid may hold a million constructs: a range is a plain value held by Ref,
// not a listed object with a table of virtual calls (nothing derives from
// it, and no script or variant holds one), so that each costs what it holds:
// it keeps no link to its own reference either, so that the merge that may
// hand out the range itself is given that reference.
//
//   tv::cRange r(1, 3, "low", false);
//   r.InRange(3);     // true
//   r.Encode();       // "1\t3\tlow"
#include <cstddef>
#include <cstdint>
#include <memory>

#include <QString>

#include "framework/core/Ref.h"
#include "framework/core/Variant.h"
#include "util/BitVectorCompPair.h"

namespace tv {

class cRange {
public:
    cRange() = default;
    // Min, Max, Name and Computed as given.
    cRange(double min, double max, const QString& name, bool computed);
    // Name, Min and Max; Computed is true.
    cRange(const QString& name, double min, double max);
    // A copy of Name, Min, Max and Computed; the cover is never copied.
    cRange(const cRange& other);
    cRange& operator=(const cRange&) = delete;
    // A new copy of the range; a nil range raises NilObjectException.
    static fw::Ref<cRange> Copy(const fw::Ref<cRange>& other);
    // The text with every TAB and line end (CR, LF, U+FFFD) made a blank: a
    // name or label that can stand in one field of a record.
    static QString CleanName(const QString& text);
    // The character CleanName writes for `c`.
    static char16_t CleanChar(char16_t c) {
        return c == u'\t' || c == u'\r' || c == u'\n' || c == 0xFFFD ? u' ' : c;
    }
    // `count` ranges made at once in one block of memory, each then held by
    // a reference of its own (At): the ranges a construct's record lists
    // cost one allocation rather than one each, and the block goes with the
    // last of its ranges still held.
    static std::shared_ptr<cRange[]> MakeBlock(std::size_t count);
    static fw::Ref<cRange> At(const std::shared_ptr<cRange[]>& block, std::size_t i);

    QString className() const { return QStringLiteral("cRange"); }

    // Min, "*" when computed, TAB, Max, TAB, Name.
    QString Encode() const;
    // What Encode writes before the name: Min, "*" when computed, TAB, Max, TAB.
    QString EncodeBounds() const;
    bool InRange(double x) const;
    double GetRange() const;
    // The other's span lies within this one.
    bool Includes(const cRange& other) const;
    // The two spans have no value in common.
    bool Disjoint(const cRange& other) const;
    // Item i of the cover: inside when x lies in the span, else outside.
    void SetupCover(std::int64_t i, double x);
    // Item i of the cover: the two sets' bits as given.
    void SetupCover(std::int64_t i, bool first, bool second);

    // --- value ranges: mirrors, intersections, comparisons, covers ---
    // Mirrors the span in place around x: Min = x - old Max, Max = x - old Min.
    cRange& Reverse(double x);
    // The common part of the two spans as a new range named and marked like the
    // other (Max below Min when they do not meet); with no other range the
    // range itself (nil raises NilObjectException).
    static fw::Ref<cRange> GetMerged(const fw::Ref<cRange>& range, const fw::Ref<cRange>& other);
    // Equal Min and equal Max; names and Computed do not count.
    bool SameRange(const cRange& other) const;
    // A copy of the cover's set a; NilObjectException without a cover.
    fw::Ref<BitVector> GetPosCover() const;

    // Given (false) or derived (true): an end written with "*".
    bool Computed() const { return mCover.mark(); }
    void SetComputed(bool on) { mCover.setMark(on); }

    // The cover an analysis sets up over a grid's elements, where there is
    // one. It reads as the reference it holds (nil until set; -> and *
    // raise NilObjectException on nil), but takes one word: nearly every
    // range of a large grid never has a cover, and a construct of a million
    // holds three ranges. The reference is held apart, and the word's
    // lowest bit, which the reference's alignment leaves free, keeps the
    // range's Computed mark, so that a range is its name, its two ends and
    // this word (48 bytes).
    class Cover {
    public:
        Cover() = default;
        Cover(const Cover&) = delete;
        Cover& operator=(const Cover&) = delete;
        ~Cover();
        Cover& operator=(const fw::Ref<BitVectorCompPair>& cover);
        Cover& operator=(std::nullptr_t);
        bool isNil() const { return !held() || held()->isNil(); }
        explicit operator bool() const { return !isNil(); }
        BitVectorCompPair* operator->() const { return ref().operator->(); }
        BitVectorCompPair& operator*() const { return *ref(); }
        // The reference itself (a nil one when there is no cover).
        const fw::Ref<BitVectorCompPair>& ref() const;
        operator const fw::Ref<BitVectorCompPair>&() const { return ref(); }

    private:
        friend class cRange;
        using Held = fw::Ref<BitVectorCompPair>;
        static_assert(alignof(Held) >= 2);
        Held* held() const { return reinterpret_cast<Held*>(word_ & ~std::uintptr_t(1)); }
        void setHeld(Held* h) { word_ = reinterpret_cast<std::uintptr_t>(h) | (word_ & 1u); }
        bool mark() const { return (word_ & 1u) != 0; }
        void setMark(bool on) { word_ = on ? (word_ | 1u) : (word_ & ~std::uintptr_t(1)); }

        std::uintptr_t word_ = 0;   // an owned Held*, or 0; bit 0 the mark
    };

    QString Name;
    double Min = 0;
    double Max = 0;
    Cover mCover;
};

} // namespace tv
