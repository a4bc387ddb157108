#pragma once
// The collection's "Histo" setting: the distributions page's controls as ten
// TAB-separated fields, counted from 1.
//
//   1 distribution flags    2 text of DPA      3 comparison flags
//   4 text of GPLevel       5 text of DPGP     6 comparison listing flags
//   7 text of GDLevel       8 histogram flags  9 text of ADP   10 text of AScales
//
// A flag field is a decimal integer, bit i standing for one control; an
// inverted control sets its bit while it is off, so that the all-zero words
// of the default stand for the controls' usual states. Reading is lenient: a
// missing or unreadable flag field reads as 0 (inverted controls on, the
// others off), a missing text as "", fields past the tenth are ignored, and
// bits no control owns are dropped. Writing always gives ten fields.
//
//   auto s = tv::HistoSettings::parse(tv::HistoSettings::kDefault);
//   s.ASorted;          // true: bit 2 of field 1 is clear
//   s.GLink = false;    // field 3 becomes 1
//   s.format();         // "0\t1\t1\t2.5\t2\t0\t10.0\t0\t2\t3"
#include <QString>

namespace tv {

struct HistoSettings {
    static inline const QString kDefault = QStringLiteral("0\t1\t0\t2.5\t2\t0\t10.0\t0\t2\t3");

    // Field 1.
    bool AMeans = false, ASD = false, ASorted = true, ASDE = false, ASDC = false, ASDSort = true;
    bool AByItem = false;   // ABy[1] chosen (else ABy[0])
    bool AHistoSort = true;
    QString DPA = QStringLiteral("1");
    // Field 3.
    bool GLink = true, GTwoSided = true, GPClass = true, GPSig = true, GPD = true;
    bool AByCItem = false;   // AByC[1] chosen (else AByC[0])
    bool AHistoSortC = true;
    QString GPLevel = QStringLiteral("2.5");
    QString DPGP = QStringLiteral("2");
    // Field 6.
    bool GDClasses = false, GDSig = false, GDD = false, GDSigSorted = true, GDGrids = false, GDMeans = false;
    bool GDSD = false, GDSDSorted = false, GDSDE = false, GDSDC = false, GDSDSort = true;
    QString GDLevel = QStringLiteral("10.0");
    // Field 8.
    bool ATitle = true, ANumber = false, aMeanSD = true, aMeanSDV = true, AScaleH = true, AScaleV = true;
    QString ADP = QStringLiteral("2");
    QString AScales = QStringLiteral("3");

    static HistoSettings parse(const QString& text);
    QString format() const;
    // The flag words as they are written (fields 1, 3, 6 and 8).
    int word(int field) const;

    bool operator==(const HistoSettings&) const = default;
};

} // namespace tv
