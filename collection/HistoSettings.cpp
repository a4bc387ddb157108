/*
 * Converts flags and texts to and from ten TAB-joined fields, four of them bit words and six of
 * them texts. One table ties each flag to its field and bit; parse and word both use it, so format
 * writes flags back as parse read them.
 */
#include "collection/HistoSettings.h"

#include <array>

#include <QStringList>

#include "collection/SettingFields.h"
#include "framework/core/Numbers.h"

namespace tv {

namespace {

struct Bit {
    int field;
    int value;
    bool HistoSettings::*member;
    // True where a set bit means the member is off.
    bool inverted;
};

using S = HistoSettings;
constexpr std::array kBits{
    Bit{1, 1, &S::AMeans, false},      Bit{1, 2, &S::ASD, false},         Bit{1, 4, &S::ASorted, true},
    Bit{1, 8, &S::ASDE, false},        Bit{1, 16, &S::ASDC, false},       Bit{1, 32, &S::ASDSort, true},
    Bit{1, 64, &S::AByItem, false},    Bit{1, 128, &S::AHistoSort, true},
    Bit{3, 1, &S::GLink, true},        Bit{3, 2, &S::GTwoSided, true},    Bit{3, 4, &S::GPClass, true},
    Bit{3, 8, &S::GPSig, true},        Bit{3, 16, &S::GPD, true},         Bit{3, 32, &S::AByCItem, false},
    Bit{3, 64, &S::AHistoSortC, true},
    Bit{6, 1, &S::GDClasses, false},   Bit{6, 2, &S::GDSig, false},       Bit{6, 4, &S::GDD, false},
    Bit{6, 8, &S::GDSigSorted, true},  Bit{6, 16, &S::GDGrids, false},    Bit{6, 32, &S::GDMeans, false},
    Bit{6, 64, &S::GDSD, false},       Bit{6, 128, &S::GDSDSorted, false}, Bit{6, 256, &S::GDSDE, false},
    Bit{6, 512, &S::GDSDC, false},     Bit{6, 1024, &S::GDSDSort, true},
    Bit{8, 1, &S::ATitle, true},       Bit{8, 2, &S::ANumber, false},     Bit{8, 4, &S::aMeanSD, true},
    Bit{8, 8, &S::aMeanSDV, true},     Bit{8, 16, &S::AScaleH, true},     Bit{8, 32, &S::AScaleV, true},
};

// Runs parallel to kTextFields: entry i here is stored in field kTextFields[i], so DPGP at index 2
// goes to field 5. Change both together.
constexpr std::array<QString HistoSettings::*, 6> kTexts{&S::DPA, &S::GPLevel, &S::DPGP,
                                                         &S::GDLevel, &S::ADP, &S::AScales};
constexpr std::array<int, 6> kTextFields{2, 4, 5, 7, 9, 10};
constexpr int kFields = 10;

} // namespace

HistoSettings HistoSettings::parse(const QString& text) {
    const auto fields = FirstFields<kFields>(text, QLatin1Char('\t'));
    HistoSettings s;
    for (const Bit& bit : kBits) {
        const std::int32_t word = fw::toInt32(fw::val(fields[bit.field - 1]));
        // The second != flips inverted bits: a word of 5 in field 1 turns AMeans (1) on but
        // ASorted (4) off, and a word of 0 turns on each inverted member of its field.
        s.*bit.member = ((word & bit.value) != 0) != bit.inverted;
    }
    for (std::size_t i = 0; i < kTexts.size(); ++i)
        s.*kTexts[i] = fields[kTextFields[i] - 1].toString();
    return s;
}

int HistoSettings::word(int field) const {
    int word = 0;
    // Adding works as OR because no value repeats within a field. ASorted adds its 4 when it is
    // false.
    for (const Bit& bit : kBits)
        if (bit.field == field && (this->*bit.member != bit.inverted))
            word += bit.value;
    return word;
}

QString HistoSettings::format() const {
    QStringList fields;
    for (int n = 1; n <= kFields; ++n) {
        QString field;
        for (std::size_t i = 0; i < kTexts.size(); ++i)
            if (kTextFields[i] == n)
                // A TAB typed into a field would split the setting.
                field = QString(this->*kTexts[i]).replace(QLatin1Char('\t'), QLatin1Char(' '));
        // These are the fields kBits names; a further word field must be listed here too, or it
        // would be written empty.
        if (n == 1 || n == 3 || n == 6 || n == 8)
            field = QString::number(word(n));
        fields << field;
    }
    return fields.join(QLatin1Char('\t'));
}

} // namespace tv
