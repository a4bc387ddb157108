/*
 * Reads ranges and texts out of construct records, and names or counts the ranges that a scale
 * point falls in. Throughout, entry 0 of a range list is the scale itself, so the searches start
 * at entry 1. For a distribution, distribute walks the grid's elements, counts meta codes itself
 * and hands numbers to the caller's function, which may pass them on to countInRanges. Both add to
 * arrays that the caller has already sized, and nothing is kept between calls.
 */
#include "grid/RatingsShared.h"

#include <cmath>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/Construct.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/cRange.h"
#include "util/StringU.h"

namespace tv::kinds {

// Cuts toward zero, so 2.7 gives 2 and -2.7 gives -2.
std::int64_t truncated(double x) { return fw::toInt64(std::trunc(x)); }

std::int64_t intField(const fw::Fields& fields, std::int64_t n) { return truncated(fw::val(fields.view(qsizetype(n)))); }

QString cleanLabel(const QString& text) { return cRange::CleanName(text); }

// Adds to the end of the list without clearing it. The callers limit count to what the record can
// hold.
void appendListedRanges(RangeList& ranges, const fw::Fields& fields, std::int64_t first, std::int64_t count) {
    if (count <= 0)
        return;
    const auto block = cRange::MakeBlock(std::size_t(count));
    for (std::int64_t k = 0; k < count; ++k) {
        // A range takes three fields, low, high and name: with first at 5, range 2 of the record
        // starts at field 11.
        const qsizetype at = qsizetype(first + 3 * k);
        cRange& r = block[std::size_t(k)];
        const QStringView low = fields.view(at);
        r.Min = fw::val(low);
        r.Max = fw::val(fields.view(at + 1));
        r.Name = cleanLabel(fields.text(at + 2));
        // A star at the end of the low field marks a computed range.
        r.SetComputed(low.endsWith(u'*'));
        ranges.append(cRange::At(block, std::size_t(k)));
    }
}

// Only tabs change, each to one blank; line ends stay in the note.
QString cleanNote(const QString& text) {
    QString out = text;
    out.replace(u'\t', u' ');
    return out;
}

QString noteField(const QString& text) { return StringU::EOLTABSubstitute(text); }

bool startsWithMetaCode(const QString& text) {
    // The empty test must come first, since at(0) needs a character.
    return !text.isEmpty() && QStringLiteral("?!*^~").contains(text.at(0));
}

fw::Ref<fw::Array<QString>> rangeNames(const RangeList& ranges) {
    auto names = fw::Ref<fw::Array<QString>>::make();
    // Unnamed ranges are listed too, so that name j - 1 keeps standing for bin j - 1 of
    // countInRanges.
    for (qsizetype j = 1; j <= ranges.ubound(); ++j)
        names->append(ranges[j]->Name);
    return names;
}

fw::Array<QString> namesHolding(const RangeList& ranges, double x, bool computedFirst) {
    fw::Array<QString> names;
    fw::Array<QString> given;
    for (qsizetype j = 1; j <= ranges.ubound(); ++j) {
        const cRange& r = *ranges[j];
        if (r.InRange(x) && !r.Name.isEmpty())
            (computedFirst && !r.Computed() ? given : names).append(r.Name);
    }
    for (const auto& name : given)
        names.append(name);
    return names;
}

QString valueEntry(const QString& value, const fw::Array<QString>& categories) {
    return value + u' ' + fw::join(categories.list(), QStringLiteral(", "));
}

// With a prefix the result has one entry per range, such as "good quality" or "not good quality"
// for the prefix "not "; with an empty prefix the ranges that miss x are left out.
fw::Ref<fw::Array<QString>> truthValues(const RangeList& ranges, double x, const QString& negationPrefix) {
    auto result = fw::Ref<fw::Array<QString>>::make();
    const QString& scaleName = ranges[0]->Name;
    const QString suffix = scaleName.isEmpty() ? QString() : u' ' + scaleName;
    for (qsizetype j = 1; j <= ranges.ubound(); ++j) {
        const cRange& r = *ranges[j];
        if (r.InRange(x))
            result->append(r.Name + suffix);
        else if (!negationPrefix.isEmpty())
            result->append(negationPrefix + r.Name + suffix);
    }
    return result;
}

void countInRanges(const RangeList& ranges, double x, double weight, fw::Array<double>& bins,
                   fw::Array<double>& metaCounts) {
    bool counted = false;
    // No stop at the first hit: overlapping ranges each get the full weight, so the bins can add
    // up to more than was put in.
    for (qsizetype j = 1; j <= ranges.ubound(); ++j) {
        if (ranges[j]->InRange(x)) {
            bins[j - 1] += weight;
            counted = true;
        }
    }
    if (!counted)
        metaCounts[0] += weight;
}

void distribute(Construct& c, const fw::Array<double>& weights, double factor, fw::Array<double>& metaCounts,
                const std::function<void(const fw::Variant& offset, double weight)>& number) {
    auto grid = c.itsGrid();
    const std::int64_t ne = grid->Getne();
    for (std::int64_t pos = 0; pos < ne; ++pos) {
        const double b = weights[pos] * factor;
        // Weights go by position in the element order, while values go by element number, so only
        // the value is looked up through GetESort.
        const fw::Variant v = c.Value(grid->GetESort(pos));
        if (v.isString())
            metaCounts[GridU::MetaIndex(v.toString())] += b;
        else
            number(v, b);
    }
}

} // namespace tv::kinds

