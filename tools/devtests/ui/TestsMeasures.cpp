// Self-tests of the binomial and information measures and of 3-vectors.
#include <cmath>

#include "framework/core/Array.h"
#include "framework/core/Numbers.h"
#include "framework/gui/TextArea.h"
#include "numeric/Double3.h"
#include "text/ui/EditPaneStream.h"
#include "tools/devtests/ui/TestWindow.h"
#include "util/NumU.h"

namespace tv {

namespace {

// A field as a whole number: its leading number cut toward zero.
std::int64_t whole(const QString& field) { return fw::toInt64(std::trunc(fw::val(field))); }

} // namespace

void TestWindow::TestBinomial() {
    // Split at each single space with empty parts kept, so two spaces in a row make an extra empty
    // field and the count below no longer fits.
    const QStringList f = TestString->text().split(QLatin1Char(' '));
    if (f.size() != 4) {
        TS->Writeln(QStringLiteral("Need 4 arguments separated by spaces"));
        return;
    }
    // Each field is cut toward zero: "3.9" counts as 3 and "-2.7" as -2.
    const std::int64_t corr = whole(f[0]), err = whole(f[1]), xcorr = whole(f[2]), xerr = whole(f[3]);
    // The four numbers form two pairs: "8 2 5 5" gives A as 8, 2 and B as 5, 5.
    const fw::Array<std::int64_t> A{corr, err};
    const fw::Array<std::int64_t> B{xcorr, xerr};
    const double b = NumU::Binomial(corr, err, xcorr, xerr);
    const double e = NumU::EntropyReduction(A, B);
    // Shows the fields as typed, not the whole numbers they were cut to, so "3.9" appears here
    // although 3 was used.
    TS->Writeln(QStringLiteral("  corr=") + f[0] + QStringLiteral("  err=") + f[1] + QStringLiteral("  xcorr=") + f[2]
                + QStringLiteral("  xerr=") + f[3] + QStringLiteral(" Binomial=") + fw::str(b)
                + QStringLiteral(" Entropy Reduction=") + fw::str(e));
}

void TestWindow::TestInfMeasures() {
    const QString s = TestString->text();
    const QStringList f = s.split(QLatin1Char(' '));
    if (f.size() != 4) {
        TS->Writeln(QStringLiteral("Need corr err xcorr xerr"));
        return;
    }
    const std::int64_t corr = whole(f[0]), err = whole(f[1]), xcorr = whole(f[2]), xerr = whole(f[3]);
    const double b = NumU::Binomial(corr, err, xcorr, xerr);
    // Uses the four-number form of EntropyReduction, where TestBinomial goes through the array
    // form; the same input to both tests lets the two be compared.
    const double i = NumU::EntropyReduction(corr, err, xcorr, xerr);
    TS->Writeln(s + QStringLiteral("  Bin: ") + fw::str(b) + QStringLiteral("  Inf: ") + fw::str(i));
}

void TestWindow::TestInfMeasuresx() {
    const QString s = TestString->text();
    const QStringList f = s.split(QLatin1Char(' '));
    if (f.size() < 2) {
        TS->Writeln(QStringLiteral("Need at least two numbers"));
        return;
    }
    // The first half of the fields goes to A and the second to B. Six fields give n = 2: A takes
    // fields 0 to 2, B takes 3 to 5. Five fields give n = 1, so A takes 0 and 1, B takes 2 and 3,
    // and the last is not used. The check above keeps n from going below 0.
    const qsizetype n = (f.size() - 2) / 2;   // the last index of each list
    fw::Array<std::int64_t> A, B;
    for (qsizetype i = 0; i <= n; ++i) {
        A.append(whole(f[i]));
        B.append(whole(f[n + 1 + i]));
    }
    TS->Writeln(s + QStringLiteral("  Entropy Reduction: ") + fw::str(NumU::EntropyReduction(A, B)));
}

void TestWindow::TestDouble3() {
    const Double3 x3(1.11, 2.22, -3.33);
    const Double3 y3(-1.0, 5.8423, -3.33);
    // Default-made, so that its line shows what a Double3 holds when given no numbers.
    const Double3 z3;
    const QString mask = QStringLiteral("-####.0000");
    // Each label spells out the expression beside it and nothing ties the two together, so they
    // have to be changed in step. The operators are tried with a vector on the right and with a
    // plain number.
    const std::pair<const char*, Double3> lines[] = {
        {"x3=", x3},
        {"y3=", y3},
        {"z3=", z3},
        {"-x3=", -x3},
        {"x3+y3=", x3 + y3},
        {"x3+1.0=", x3 + 1.0},
        {"x3-y3=", x3 - y3},
        {"x3-1.0=", x3 - 1.0},
        {"x3*y3=", x3 * y3},
        {"x3*-0.5=", x3 * -0.5},
    };
    for (const auto& [label, v] : lines)
        TS->Writeln(QString::fromLatin1(label) + v.Str(mask));
}

} // namespace tv
