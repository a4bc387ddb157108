// Measuring what follows a right, centre or decimal tab.
#include <cmath>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include "ParagraphKit.h"

namespace {

using Kit = tvtest::ParagraphKit;
using tv::FTParagraph;

TEST(FTParagraphTabs, TheNumberScannerGivesThePatternsMatch) {
    // The greedy start runs on to the last digit, and commas after it still belong: "x 1,234 kg"
    // gives 7, "1,2 and 3,4," all 12. Without the Unicode option \d takes ASCII digits only, so
    // the Arabic digits give -1.
    const QRegularExpression pattern(QStringLiteral(".*(\\d)(\\d|,)*"));
    const char* texts[] = {"12.50", "1,234", "ab", "", "x 1,234 kg", "1,2 and 3,4,", "a1b2c", "99", ",5,", "٣٤"};
    for (const char* t : texts) {
        const QString text = QString::fromUtf8(t);
        const auto m = pattern.match(text);
        const qsizetype expected = m.hasMatch() && m.capturedStart() == 0 ? m.capturedLength() : -1;
        EXPECT_EQ(FTParagraph::numberMatchLength(text), expected) << t;
    }
}

TEST(FTParagraphTabs, TheSumDropsItsFractionAtEachStep) {
    Kit f;
    f.tab().run("a").run("a").run("a").tab().run("zzz");
    for (int i = 1; i <= 3; ++i)
        f.p->getItem(i).as<tv::FTStyleRun>()->changeSize(13);
    const double w = f.p->getItem(1)->getWidth(1, 0);
    ASSERT_NE(w, std::trunc(w)) << w;   // a width with a fraction
    for (int i = 2; i <= 3; ++i)
        ASSERT_EQ(f.p->getItem(i)->getWidth(1, 0), w) << i;
    // With w = 7.4 the steps give 7, 14 and 21, while cutting the full sum 22.2 once would give
    // 22.
    const double expected = std::trunc(std::trunc(std::trunc(w) + w) + w);
    EXPECT_EQ(f.p->widthToTerminator(1, 5, 1000), expected);
    EXPECT_EQ(f.p->widthToTerminator(0, 5, 1000), 0);   // a tab at once
    EXPECT_EQ(f.p->widthToTerminator(3, 1, 1000), 0);   // first beyond last
    // With a limit of 0 the first run is already past it, so the sum ends there with that one
    // width counted.
    EXPECT_EQ(f.p->widthToTerminator(1, 5, 0), std::trunc(w));   // past the limit at once
}

TEST(FTParagraphTabs, DecimalTabsAlignOnThePointOrTheNumbersEnd) {
    struct Case {
        std::vector<const char*> runs;
        const char* measured;   // the text whose width is expected
    };
    // With a point the text before it is measured, so ".5" gives nothing. Without one it is the
    // text up to the number's last digit, also across runs, as in "total " and "42".
    const Case cases[] = {
        {{"12.50"}, "12"},
        {{".5"}, ""},
        {{"1,234", "kg"}, "1,234"},
        {{"x 1,234 kg"}, "x 1,234"},
        {{"total ", "42"}, "total 42"},
    };
    for (const auto& c : cases) {
        Kit f;
        for (const char* r : c.runs)
            f.run(r);
        Kit width;
        width.run(c.measured);
        const double expected = std::trunc(width.p->getItem(0)->getWidth(1, 0));
        EXPECT_EQ(f.p->widthToNumber(0, f.p->getItemCount() - 1, 1000), expected) << c.measured;
    }
}

} // namespace
