// The construct's ranges, poles and labels. Entry 0 holds the name and the
// whole scale; entries 1 to last the labelled spans from the left pole to the
// right pole. Derived spans are computed in steps of 10^-dp.
#include "grid/Construct.h"

#include <cmath>

#include <QRegularExpression>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"

namespace tv {

namespace {

// A number is an optional minus, digits, and optionally a point and digits.
const QRegularExpression& twoNumbersAndLabel() {
    // The blank after each number is required. "1 3 low" matches as 1, 3 and "low", while "3 mid"
    // fails here because its second word is no number. Built once, on the first call.
    static const QRegularExpression re(
        QStringLiteral("^\\s*(-?[0-9]+\\.?[0-9]*)\\s+(-?[0-9]+\\.?[0-9]*)\\s+(.*)"));
    return re;
}

const QRegularExpression& oneNumberAndLabel() {
    // A label such as "3rd place" does not match, since a blank must follow the digits, and so
    // stays plain text.
    static const QRegularExpression re(QStringLiteral("^\\s*(-?[0-9]+\\.?[0-9]*)\\s+(.*)"));
    return re;
}

} // namespace

void Construct::SetRangeStr(const QString& text, const QString& separator) {
    SetRange(fw::nthField(text, separator, 1), fw::nthField(text, separator, 2));
}

QString Construct::GetRangeStr(const QString& separator) {
    return GetEndValueStr(false) + separator + GetEndValueStr(true);
}

void Construct::SetLabels(fw::Array<QString>& lines) {
    // Entry 0 must survive, because CalcLabels reads the scale from it.
    while (Ranges.count() > 1)
        Ranges.remove(Ranges.ubound());
    // Runs downwards so that removing a line does not shift those still to be visited. The
    // caller's array itself is changed.
    for (qsizetype i = lines.ubound(); i >= 0; --i) {
        if (lines[i].isEmpty())
            lines.remove(i);
        else
            lines[i].replace(QChar(9), QChar(' '));
    }
    fw::Array<std::int64_t> positions;
    for (const QString& line : lines) {
        const auto two = twoNumbersAndLabel().match(line);
        // The longer pattern has to be tried first, as "1 3 low" would also match the other one,
        // as 1 with the label "3 low".
        if (two.hasMatch() && !two.captured(3).isEmpty()) {
            Ranges.append(fw::Ref<cRange>::make(fw::val(two.captured(1)), fw::val(two.captured(2)), two.captured(3),
                                                false));
            continue;
        }
        const auto one = oneNumberAndLabel().match(line);
        if (one.hasMatch()) {
            // A number without a label makes no entry.
            if (!one.captured(2).isEmpty()) {
                const double x = fw::val(one.captured(1));
                Ranges.append(fw::Ref<cRange>::make(x, x, one.captured(2), false));
            }
            continue;
        }
        // The zeros are placeholders. The index is noted so that CalcLabels can fill in the span
        // once the number of such entries is known.
        Ranges.append(fw::Ref<cRange>::make(0, 0, line, true));
        positions.append(Ranges.ubound());
    }
    // Always a left and a right pole.
    while (Ranges.count() < 3) {
        Ranges.append(fw::Ref<cRange>::make(0, 0, QString(), true));
        positions.append(Ranges.ubound());
    }
    CalcLabels(positions);
}

// Divides the whole scale evenly among the entries at the given positions, whatever spans the
// other entries have. On a scale of 1 to 5 without decimals, three entries give a step of 5/3 and
// the spans 1 to 2, 3 to 3 and 4 to 5.
void Construct::CalcLabels(const fw::Array<std::int64_t>& positions) {
    const qsizetype n = positions.count();
    if (n == 0)
        return;
    const double lo = Ranges[0]->Min;
    const double hi = Ranges[0]->Max;
    const double p = mDPPow();
    const double q = mDPInv();
    const double step = (hi * p - lo * p + 1) / double(n);
    double g = lo * p - 0.5;
    for (const std::int64_t k : positions) {
        auto& r = Ranges[k];
        r->Min = std::ceil(g + 0.1) * q;
        g += step;
        // With more entries than steps the rounded end can fall below the start, so the span then
        // shrinks to the single point Min.
        r->Max = std::max(r->Min, std::floor(g - 0.1) * q);
    }
}

fw::Array<QString> Construct::GetLabels(const QString& separator) {
    fw::Array<QString> lines;
    for (qsizetype j = 1; j < Ranges.count(); ++j) {
        const auto& r = Ranges[j];
        // A computed entry is written without numbers, so that SetLabels computes its span afresh
        // when it reads the line.
        if (r->Computed())
            lines.append(r->Name);
        else if (r->Min != r->Max)
            lines.append(fw::str(r->Min) + separator + fw::str(r->Max) + separator + r->Name);
        else
            lines.append(fw::str(r->Min) + separator + r->Name);
    }
    return lines;
}

fw::Array<QString> Construct::GetLabels() {
    fw::Array<QString> labels;
    for (qsizetype j = 1; j < Ranges.count(); ++j)
        labels.append(Ranges[j]->Name);
    return labels;
}

void Construct::AddPoles(const QString& left, const QString& right) {
    const double lo = Ranges[0]->Min;
    const double hi = Ranges[0]->Max;
    const double p = mDPPow();
    const double q = mDPInv();
    // The integer division leaves the middle step of an odd number of steps to neither pole: 1 to
    // 5 gives 1 to 2 and 4 to 5, while 1 to 6 gives 1 to 3 and 4 to 6.
    const double h = double(fw::toInt64(std::trunc(hi * p - lo * p - 1)) / 2);
    Ranges.insert(1, fw::Ref<cRange>::make(lo * p * q, (lo * p + h) * q, left, true));
    Ranges.append(fw::Ref<cRange>::make((hi * p - h) * q, hi * p * q, right, true));
}

void Construct::SetEndRangeStr(const QString& left, const QString& right) {
    const QString l = fw::trim(QString(left).replace(QChar(9), QChar(0x20)));
    const QString r = fw::trim(QString(right).replace(QChar(9), QChar(0x20)));
    // With both poles present only the names change; the spans and the entries between them stay.
    if (Ranges.count() >= 3) {
        Ranges[1]->Name = l;
        Ranges[Ranges.ubound()]->Name = r;
        return;
    }
    // A lone computed entry gives way to the new poles, but one with its own numbers is kept and
    // ends up between them.
    if (Ranges.count() == 2 && Ranges[1]->Computed())
        Ranges.remove(1);
    AddPoles(l, r);
}

} // namespace tv
