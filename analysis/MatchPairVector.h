#pragma once
// The item pairs of a match matrix whose match reaches a threshold, one
// IntegerPair (row, column) per cell, ordered by their match. The vector only
// reads the matrix, which must outlive it and not change while it is read.
//
//   tv::MatchPairVector pairs(matrix);
//   pairs.Populate(0.0f);
//   pairs.Sort(false);            // best match first
//   pairs.GetMatchRaw(0, a, b);   // the best cell
#include <cstdint>

#include "util/VariantVector.h"

namespace tv {

class MatchMatrix;
class OStream;

class MatchPairVector : public VariantVector {
public:
    explicit MatchPairVector(const MatchMatrix& matrix) : itsMatchMatrix(&matrix) {}

    QString className() const override { return QStringLiteral("MatchPairVector"); }

    // Every cell at or above the threshold, row by row: right of the diagonal
    // first, then (construct matrices) left of it.
    virtual void Populate(float threshold);
    // Each pair of a value of list1 with a value of list2 once (never an item
    // with itself, never again in the other order); in a construct matrix as
    // the better of its two cells, (h, g) on a tie.
    virtual void Populate(const VariantVector& list1, const VariantVector& list2, float threshold);
    // As Populate with two lists, but appending both cells of a construct
    // pair, each that reaches the threshold.
    virtual void Populate1(const VariantVector& list1, const VariantVector& list2, float threshold);
    // -1 when a's match is the greater (the vector's own order), 1 when b's.
    std::int64_t Compare(const fw::Variant& a, const fw::Variant& b) override;
    // The pair as stored and its match.
    virtual double GetMatchRaw(std::int64_t i, std::int64_t& a, std::int64_t& b) const;
    // The pair with the lower position first; a reversed construct match
    // gives the second position with the reversal flag.
    virtual double GetMatch(std::int64_t i, std::int64_t& first, std::int64_t& second) const;
    virtual double GetMatch(std::int64_t i, fw::Array<std::int64_t>& values) const;
    // One line per pair; a null stream means the log.
    virtual void Dump(OStream* stream) const;

    const MatchMatrix* itsMatchMatrix;

private:
    template <class Append>
    void walkLists_(const VariantVector& list1, const VariantVector& list2, Append append);
};

} // namespace tv
