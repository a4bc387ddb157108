// The construct's value texts (stored, display and full form), the label of a
// number, the texts naming its kind, and the pixel width of its value column.
#include "grid/Construct.h"

#include <algorithm>

#include "framework/core/Numbers.h"
#include "grid/Grid.h"
#include "util/StringU.h"

namespace tv {

// Gives the stored number, still an offset from the scale's Min, in the construct's format; a meta
// code comes back as stored, not mapped by the grid.
QString Construct::GetRawValStr(std::int64_t i) {
    const fw::Variant v = Value(i);
    if (v.isString())
        return v.toString();
    return fw::format(v.toDouble(), mDPForm());
}

QString Construct::GetRawValStrx(std::int64_t i) {
    return Value(i).toString();
}

QString Construct::GetValStr(std::int64_t i, bool labelSwitch) {
    const fw::Variant v = Value(i);
    if (v.isString())
        return itsGrid()->MapFromMeta(v.toString());
    return GetVStr(v, labelSwitch);
}

// Takes a display position, which GetESort turns into the index that GetValStr expects.
QString Construct::GetSValStr(std::int64_t position, bool labelSwitch) {
    return GetValStr(itsGrid()->GetESort(position), labelSwitch);
}

QString Construct::GetValFullStr(std::int64_t i) {
    const fw::Variant v = Value(i);
    if (v.isString())
        return itsGrid()->MapFromMeta(v.toString());
    QString s = GetVCat(v);
    const QString name = GetNameStr();
    if (!name.isEmpty())
        s += QChar(' ') + name;
    return s;
}

// Finds the label whose span holds the real value, both ends included. On a scale of 1 to 5 a
// stored 2 is looked up as 3.
QString Construct::GetVCat(const fw::Variant& value) {
    if (value.isString())
        return value.toString();
    const double x = value.toDouble() + Ranges[0]->Min;
    // Starting from the width of the scale means that an entry wider than the scale is never
    // chosen.
    double narrowest = Ranges[0]->Max - Ranges[0]->Min;
    fw::Array<qsizetype> candidates;
    for (qsizetype j = 1; j < Ranges.count(); ++j) {
        const auto& r = Ranges[j];
        if (r->Min <= x && x <= r->Max) {
            narrowest = std::min(narrowest, r->Max - r->Min);
            candidates.append(j);
        }
    }
    // The narrowest entry wins; among equally narrow ones the last.
    for (qsizetype k = candidates.ubound(); k >= 0; --k) {
        // A second pass is needed because the smallest width is known only after every entry has
        // been seen. With 1 to 3 and 3 to 5, the value 3 gets the label of 3 to 5.
        const auto& r = Ranges[candidates[k]];
        if (r->Max - r->Min <= narrowest)
            return r->Name;
    }
    // Reached when the value lies in a gap, such as the middle step that AddPoles leaves on a
    // scale of 1 to 5.
    return {};
}

QString Construct::GetCatLabel(std::int64_t i) {
    if (i > Ranges.ubound())
        return QStringLiteral("?");
    return Ranges[i]->Name;
}

QString Construct::GetTypeGenStr() {
    return itsGrid()->mTypeNames->value(GetTypeCodeStr()).toString();
}

std::int64_t Construct::GetFieldWidth() {
    return PlotCat() ? GetFieldWidthCat() : GetFieldWidthNum();
}

std::int64_t Construct::GetFieldWidthNum() {
    // Both ends are measured because the lower one can be the wider text, as with -10 to 5. The
    // values themselves are not looked at.
    return std::max(StringU::StringWidth(fw::str(Ranges[0]->Min)), StringU::StringWidth(fw::str(Ranges[0]->Max)));
}

std::int64_t Construct::GetFieldWidthCat() {
    std::int64_t w = 0;
    // Starts at 1, as entry 0 carries the construct's name rather than a label; with no labelled
    // entries the width is 0.
    for (qsizetype j = 1; j < Ranges.count(); ++j)
        w = std::max(w, StringU::StringWidth(Ranges[j]->Name));
    return w;
}

} // namespace tv
