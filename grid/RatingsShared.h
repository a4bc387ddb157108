#pragma once
// Helpers the four construct kinds share: reading a number field of a construct
// record, cleaning texts that go into TAB-delimited records, and the range
// tests behind value lists, truth values and distributions.
#include <cstdint>
#include <functional>

#include <QString>

#include "framework/core/Array.h"
#include "framework/core/Fields.h"
#include "framework/core/Ref.h"
#include "framework/core/Variant.h"

namespace tv {
class Construct;
class cRange;
} // namespace tv

namespace tv::kinds {

using RangeList = fw::Array<fw::Ref<cRange>>;

// The number at the start of field n (from 1) of a record split into its
// fields, truncated toward zero (0 when none or beyond the end).
std::int64_t intField(const fw::Fields& fields, std::int64_t n);
// x truncated toward zero, saturating.
std::int64_t truncated(double x);

// A name, label or pole that must stay in one field of one line: every TAB
// and line end made a blank.
QString cleanLabel(const QString& text);

// Appends the `count` ranges a record lists from field `first` on, three
// fields each (the low end, "*" after it when computed; the high end; the
// label, cleaned), made in one block.
void appendListedRanges(RangeList& ranges, const fw::Fields& fields, std::int64_t first, std::int64_t count);
// A note as held: TABs made blanks, line ends kept (the grid writer turns them
// into its line-end mark).
QString cleanNote(const QString& text);
// A note written into a record of our own: TABs made blanks, line ends made
// the line-end mark U+FFFD.
QString noteField(const QString& text);

// The first character of the text is one of the meta codes "?!*^~".
bool startsWithMetaCode(const QString& text);

// --- ranges after entry 0 (entry 0 is the whole scale) ---------------------------------
// The names of ranges 1 and up, in order.
fw::Ref<fw::Array<QString>> rangeNames(const RangeList& ranges);
// The non-blank names of ranges 1 and up that hold x; with computedFirst the
// computed ranges come before the given ones, each in order.
fw::Array<QString> namesHolding(const RangeList& ranges, double x, bool computedFirst);
// A value-list entry: the value's text, a blank and its category names.
QString valueEntry(const QString& value, const fw::Array<QString>& categories);
// For each range from 1: its name when it holds x, else the prefix and its
// name when the prefix is not blank; every name followed by a blank and the
// scale's name (range 0) when that is not blank.
fw::Ref<fw::Array<QString>> truthValues(const RangeList& ranges, double x, const QString& negationPrefix);
// Adds weight to bins[j - 1] for every range j from 1 that holds x, or to the
// no-category slot metaCounts[0] when none does.
void countInRanges(const RangeList& ranges, double x, double weight, fw::Array<double>& bins,
                   fw::Array<double>& metaCounts);
// Walks the construct's values in the grid's element order, each with its
// weight times factor: a meta code adds it to its slot of metaCounts, a number
// (the stored offset) goes to `number`.
void distribute(Construct& c, const fw::Array<double>& weights, double factor, fw::Array<double>& metaCounts,
                const std::function<void(const fw::Variant& offset, double weight)>& number);

} // namespace tv::kinds

