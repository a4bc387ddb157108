#pragma once
// The grid option string "Compare": how two grids are compared, six fields
// joined by ",".
//
//   1 option bits: 1 always, 2 title, 4 numbers, 8 shading, 16 graph,
//     32 matches, 64 percent, 256 element notes, 512 construct notes,
//     1024 reversed order
//   2 the choice: for each kind of comparison (1, 2, 3) a two-bit slot
//     (bits 0-1, 2-3, 4-5) holding the index of the chosen way of
//     comparing, plus 64 for "split"; 0 when the options are not possible
//   3 cut-off  4 threshold  5 scale  (texts as typed)
//   6 the power, held to 0.01..100
//
// A grid's own default is "123,11,50,75,100,1.0": field 2, 11, chooses 3 for
// kind 1, 2 for kind 2 and 0 for kind 3.
//
//   tv::CompareParam p;            // the compare page's first settings
//   p.setChoice(2, 2);             // kind 2, constructs compared
//   p.format();                    // "123,8,50,75,100,1.0"
#include <QString>

namespace tv {

struct CompareParam {
    bool Title = true, Numbers = false, Background = true, Graph = true, Matches = true, Percent = true;
    bool ENotes = false, CNotes = false, Reverse = false;
    int choice = 0;   // field 2 as a whole
    QString Cutoff = QStringLiteral("50");
    QString Threshold = QStringLiteral("75");
    QString Scale = QStringLiteral("100");
    QString Power = QStringLiteral("1.0");

    // Field 2 for a choice of way (0..3) in the slot of the kind (1..3);
    // kind 0 or options not possible: 0. Split adds 64.
    void setChoice(int kind, int way, bool split = false, bool possible = true);
    // The way chosen for the kind (0..3), and whether split is on.
    int way(int kind) const;
    bool split() const { return (choice & 64) != 0; }
    int options() const;

    // Lenient: missing fields keep their defaults' meaning as empty texts
    // and zero words; only the first six fields count.
    static CompareParam parse(const QString& text);
    QString format() const;
};

} // namespace tv
