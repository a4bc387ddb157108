#pragma once
// Helpers the four construct kinds share: reading the fields of a construct
// record and cleaning texts that go into TAB-delimited records.
#include <cstdint>

#include <QString>

#include "framework/core/Variant.h"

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

// The first character of the text is one of the meta codes "?!*^~".
bool startsWithMetaCode(const QString& text);

} // namespace tv::kinds

