// The Mann-Whitney self-test: two pairs of samples, each through both forms
// of the test, so each pair shows one statistic from its two sides.
#include <vector>

#include "framework/core/Numbers.h"
#include "numeric/cMannWhitney.h"
#include "text/ui/EditPaneStream.h"
#include "tools/devtests/ui/TestWindow.h"

namespace tv {

void TestWindow::TestMannWhitney() {
    using Sample = std::vector<std::int64_t>;
    const Sample A1{78, 64, 75, 45, 82};
    const Sample B1{110, 70, 53, 51};
    const Sample A2{13, 12, 12, 10, 10, 10, 10, 9, 8, 8, 7, 7, 7, 7, 7, 6};
    const Sample B2{17, 16, 15, 15, 15, 14, 14, 14, 13, 13, 13, 12, 12, 12, 12, 11, 11, 10, 10, 10, 8, 8, 6};
    const auto write = [this](cMannWhitney mw) {
        mw.MWU();
        TS->Writeln(fw::str(mw.m1) + QStringLiteral("  ") + fw::str(mw.m2) + QStringLiteral("  ") + fw::str(mw.mU)
                    + QStringLiteral("  ") + fw::str(mw.mZ));
    };
    // The pooled form flags the second sample.
    const auto pooled = [](const Sample& a, const Sample& b) {
        Sample values = a;
        values.insert(values.end(), b.begin(), b.end());
        std::vector<bool> flags(a.size(), false);
        flags.resize(values.size(), true);
        return cMannWhitney(values, flags);
    };
    write(cMannWhitney(A1, B1));
    write(cMannWhitney(A2, B2));
    write(pooled(A1, B1));
    write(pooled(A2, B2));
}

} // namespace tv
