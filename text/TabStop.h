#pragma once
// A tab stop of a paragraph: where a TAB in its text advances to, and how the
// text after it lines up there.
//
//   tv::TabStop stop{tv::TabStop::Kind::Decimal, 2.5};   // points line up 2.5 in from the margin
namespace tv {

struct TabStop {
    enum class Kind { Left, Centre, Right, Decimal };

    Kind kind = Kind::Left;
    // In inches from the left margin.
    double position = 0;

    friend bool operator==(const TabStop&, const TabStop&) = default;
};

} // namespace tv
