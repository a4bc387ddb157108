#pragma once
// Helpers the four construct kinds share: reading the fields of a construct
// record, cleaning texts that go into TAB-delimited records, and the meta slot
// of a value in distribution counts.
#include <cstdint>

#include <QString>

#include "framework/core/Variant.h"

namespace tv {
class Construct;
}

namespace tv::kinds {

// Field n (from 1) of the record; "" beyond its end.
QString field(const QString& record, const QString& delimiter, std::int64_t n);
// The number at the start of field n, truncated toward zero (0 when none).
std::int64_t intField(const QString& record, const QString& delimiter, std::int64_t n);
// x truncated toward zero, saturating.
std::int64_t truncated(double x);

// A name, label or pole that must stay in one field of one line: every TAB
// and line end made a blank.
QString cleanLabel(const QString& text);
// A note as held: TABs made blanks, line ends kept (the grid writer turns them
// into its line-end mark).
QString cleanNote(const QString& text);
// A note written into a record of our own: TABs made blanks, line ends made
// the line-end mark U+FFFD.
QString noteField(const QString& text);

// The slot of a meta code in meta counts: "?" 1, "!" 2, "*" 3, "^" 4, "~" 5;
// another text before "?" 2, after it 5.
std::int64_t metaIndex(const QString& code);

// The first character of the text is one of the meta codes "?!*^~".
bool startsWithMetaCode(const QString& text);

} // namespace tv::kinds

namespace tv::kinds {

// The construct's two derived poles: left inserted as range 1, right appended.
void addPoles(Construct& c, const QString& left, const QString& right);
// The name of the narrowest range after range 0 that holds the value (plus
// range 0's Min); the last of equally narrow ones; a meta code as it is.
QString vCat(Construct& c, const fw::Variant& value);
// The construct record: type code, weight, flag word, ranges, note.
QString record(Construct& c);
// 0, 1 or 2: the lower, middle or upper third of the scale for the element at
// that position of the grid's order.
std::int64_t ternary(Construct& c, std::int64_t position);

} // namespace tv::kinds
