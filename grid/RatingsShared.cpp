#include "grid/RatingsShared.h"

#include <cmath>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/cRange.h"
#include "util/StringU.h"

namespace tv::kinds {

QString field(const QString& record, const QString& delimiter, std::int64_t n) {
    return fw::nthField(record, delimiter, qsizetype(n));
}

std::int64_t truncated(double x) { return fw::toInt64(std::trunc(x)); }

std::int64_t intField(const QString& record, const QString& delimiter, std::int64_t n) {
    return truncated(fw::val(field(record, delimiter, n)));
}

QString cleanLabel(const QString& text) { return cRange::CleanName(text); }

QString cleanNote(const QString& text) {
    QString out = text;
    out.replace(u'\t', u' ');
    return out;
}

QString noteField(const QString& text) { return StringU::EOLTABSubstitute(text); }

std::int64_t metaIndex(const QString& code) {
    static const QString codes = QStringLiteral("?!*^~");
    if (code.size() == 1) {
        const auto k = codes.indexOf(code.at(0));
        if (k >= 0)
            return k + 1;
    }
    return fw::compareText(code, QStringLiteral("?")) < 0 ? 2 : 5;
}

bool startsWithMetaCode(const QString& text) {
    return !text.isEmpty() && QStringLiteral("?!*^~").contains(text.at(0));
}

} // namespace tv::kinds

#include "grid/Construct.h"
#include "grid/Grid.h"

namespace tv::kinds {

void addPoles(Construct& c, const QString& left, const QString& right) {
    const cRange& s = *c.Ranges[0];
    const double P = c.mDPPow;
    const double I = c.mDPInv;
    const double b = s.Min;
    const double d = s.Max;
    const std::int64_t h = truncated(d * P - b * P - 1) / 2;
    c.Ranges.insert(1, fw::Ref<cRange>::make(cleanLabel(left), b * P * I, (b * P + double(h)) * I));
    c.Ranges.append(fw::Ref<cRange>::make(cleanLabel(right), (d * P - double(h)) * I, d * P * I));
}

QString vCat(Construct& c, const fw::Variant& value) {
    if (value.isString())
        return value.toString();
    const double x = value.toDouble() + c.Ranges[0]->Min;
    QString name;
    bool found = false;
    double width = 0;
    for (qsizetype j = 1; j <= c.Ranges.ubound(); ++j) {
        const cRange& r = *c.Ranges[j];
        if (r.InRange(x) && (!found || r.GetRange() <= width)) {
            found = true;
            width = r.GetRange();
            name = r.Name;
        }
    }
    return name;
}

QString record(Construct& c) {
    const QString tab = QStringLiteral("\t");
    return c.GetTypeCodeStr() + tab + fw::str(c.Weight) + tab + QString::number(c.mPriority) + tab +
           c.EncodeRanges() + tab + cleanNote(c.note);
}

std::int64_t ternary(Construct& c, std::int64_t position) {
    auto grid = c.itsGrid();
    const fw::Variant& v = (*c.data)[grid->GetESort(position)];
    float num = 0;
    if (!v.isString()) {
        const double r = c.Ranges[0]->Max - c.Ranges[0]->Min;
        const double n = 2 * v.toDouble() / r;
        num = float(c.rev ? 1 - n : n - 1);
    }
    return num < -0.3333f ? 0 : num > 0.3333f ? 2 : 1;
}

} // namespace tv::kinds
