#pragma once
// Writing many numbers with one mask, as a file writer does with a column of
// values: the mask is read once, and a number in the mask's plain form ("0",
// "-0", "-0.00": an optional sign, one required digit before the point and
// only required places after it) goes straight into the caller's characters,
// with no text of its own.
//
//   const fw::NumberWriter w(QStringLiteral("-0.00"));
//   char16_t buffer[fw::NumberWriter::kRoom];
//   char16_t* end = w.write(-3.5, buffer);   // "-3.50"; nullptr: use appendFormat
#include <QString>

namespace fw {

class NumberWriter {
public:
    explicit NumberWriter(const QString& mask);
    // The most characters one write puts down.
    static constexpr int kRoom = 32;
    // Writes format(d, mask) at `to` (room for kRoom characters) and returns
    // the end of what it wrote; nullptr, with nothing written, when the mask
    // or the number has no plain form (NaN, infinities, more than fifteen
    // digits): appendFormat writes those.
    char16_t* write(double d, char16_t* to) const;

private:
    int places_ = -1;     // after the point; -1: the mask is not plain
    bool sign_ = false;   // a leading "-" is written for negative numbers
};

} // namespace fw
