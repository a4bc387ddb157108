// The debug and empty windows as a developer meets them.
#include "input/InputFixture.h"

#include <QRegularExpression>

#include "framework/gui/TextArea.h"
#include "tools/devtests/ui/DebugWindow.h"
#include "tools/devtests/ui/NullWindow.h"

namespace {

using namespace tv;
using tvtest::InputFixture;

using DebugWindowInput = InputFixture;

TEST_F(DebugWindowInput, ObjectsListsTheRegistryTwice) {
    auto* w = dynamic_cast<DebugWindow*>(openByCommand("NewDebug"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), QStringLiteral("Debug"));
    EXPECT_EQ(w->OutField->text(), QString());
    for (int press = 0; press < 2; ++press)
        QTest::mouseClick(w->PushButton1->qt(), Qt::LeftButton);
    const QStringList lines = w->OutField->text().split(QLatin1Char('\r'));
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Memory Usage"));
    const QRegularExpression memory(QStringLiteral("^  (\\d+) Objects  \\d{1,3}(,\\d{3})* Memory$"));
    EXPECT_TRUE(memory.match(lines[1]).hasMatch()) << lines[1].toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("Objects"));
    // The first report: n object lines with class and references, then n
    // lines from n down to 1 with the identifier alone.
    const QRegularExpression full(QStringLiteral("^ *(\\d+): (\\d+)  \\S.*  \\d+$"));
    const QRegularExpression idOnly(QStringLiteral("^ *(\\d+): (\\d+)$"));
    int n = 0;
    while (3 + n < lines.size() && full.match(lines[3 + n]).hasMatch())
        ++n;
    ASSERT_GT(n, 0);
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("   1: ")));
    for (int k = 0; k < n; ++k) {
        const auto m = idOnly.match(lines[3 + n + k]);
        ASSERT_TRUE(m.hasMatch()) << lines[3 + n + k].toStdString();
        EXPECT_EQ(m.captured(1).toInt(), n - k);
        EXPECT_EQ(m.captured(2), full.match(lines[3 + n - 1 - k]).captured(2));
    }
    // The second press appends a report of the same shape.
    EXPECT_EQ(lines[3 + 2 * n], QStringLiteral("Memory Usage"));
}

TEST_F(DebugWindowInput, TheEmptyWindowHasNothing) {
    auto* w = dynamic_cast<NullWindow*>(openByCommand("NewNull"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), QStringLiteral("Empty Window"));
    EXPECT_TRUE(w->controls().isEmpty());
    EXPECT_EQ(w->contentWidth(), 300);
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
}

} // namespace
