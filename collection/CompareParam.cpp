/*
 * Converts the compare settings to and from six comma-joined fields. The parse and options methods
 * walk one table of bits, so a flag added there is both read and written, while setChoice and way
 * share the slot layout of choice. Bits outside the table are dropped on reading.
 */
#include "collection/CompareParam.h"

#include <QStringList>

#include "collection/SettingFields.h"
#include "framework/core/Numbers.h"

namespace tv {

namespace {

constexpr int kFields = 6;

struct OptionBit {
    int value;
    bool CompareParam::*member;
};
// Each value is a distinct power of two, so options can add them up. Bit 1 has no member: parse
// ignores it and options starts from it.
constexpr OptionBit kOptions[] = {{2, &CompareParam::Title},       {4, &CompareParam::Numbers},
                                  {8, &CompareParam::Background},  {16, &CompareParam::Graph},
                                  {32, &CompareParam::Matches},    {64, &CompareParam::Percent},
                                  {256, &CompareParam::ENotes},    {512, &CompareParam::CNotes},
                                  {1024, &CompareParam::Reverse}};

// A field never carries the separator.
QString clean(const QString& text) { return QString(text).replace(QLatin1Char(','), QLatin1Char(' ')); }

} // namespace

void CompareParam::setChoice(int kind, int way, bool split, bool possible) {
    choice = 0;
    if (!possible)
        return;
    // The mask keeps a way inside its slot: kind 2 with way 3 gives 3 << 2 = 12, and way 5 is
    // stored as 1.
    if (kind >= 1 && kind <= 3)
        choice = (way & 3) << (2 * (kind - 1));
    if (split)
        choice += 64;
}

int CompareParam::way(int kind) const {
    if (kind < 1 || kind > 3)
        return 0;
    return (choice >> (2 * (kind - 1))) & 3;
}

int CompareParam::options() const {
    int bits = 1;
    for (const OptionBit& o : kOptions)
        if (this->*o.member)
            bits += o.value;
    return bits;
}

CompareParam CompareParam::parse(const QString& text) {
    const auto fields = FirstFields<kFields>(text, QLatin1Char(','));
    CompareParam p;
    const std::int32_t bits = fw::toInt32(fw::val(fields[0]));
    for (const OptionBit& o : kOptions)
        p.*o.member = (bits & o.value) != 0;
    // Keeps bits 0 to 6, the three slots and split: 200 becomes 72.
    p.choice = fw::toInt32(fw::val(fields[1])) & (63 | 64);
    p.Cutoff = fields[2].toString();
    p.Threshold = fields[3].toString();
    p.Scale = fields[4].toString();
    p.Power = fields[5].toString();
    return p;
}

QString CompareParam::format() const {
    return QStringList{QString::number(options()), QString::number(choice), clean(Cutoff), clean(Threshold),
                       clean(Scale), clean(Power)}
        .join(QLatin1Char(','));
}

} // namespace tv
