#pragma once
// Waiting for what a timer or a posted event brings, as a GoogleTest check.
// Qt's QTRY_* macros report to Qt's own test log, which a GoogleTest program
// does not run: there a QTRY that never holds fails nothing and silently
// returns from the test. These run the events until the condition holds,
// up to a ceiling generous enough for a loaded machine, then check it the
// GoogleTest way (printing both sides of a comparison).
//
//   EXPECT_SOON(!panel->ccStylesTimer->isActive());
//   EXPECT_SOON_EQ(log().size(), 2);
#include <QTest>

namespace tvtest {

// The longest a test waits for an event it needs, in milliseconds.
inline constexpr int kSoonCeiling = 20000;

} // namespace tvtest

#define EXPECT_SOON(condition) \
    EXPECT_TRUE(QTest::qWaitFor([&] { return bool(condition); }, tvtest::kSoonCeiling)) << #condition
#define ASSERT_SOON(condition) \
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(condition); }, tvtest::kSoonCeiling)) << #condition
#define EXPECT_SOON_EQ(actual, expected)                                                         \
    do {                                                                                         \
        (void)QTest::qWaitFor([&] { return bool((actual) == (expected)); }, tvtest::kSoonCeiling); \
        EXPECT_EQ(actual, expected);                                                             \
    } while (false)
#define ASSERT_SOON_EQ(actual, expected)                                                         \
    do {                                                                                         \
        (void)QTest::qWaitFor([&] { return bool((actual) == (expected)); }, tvtest::kSoonCeiling); \
        ASSERT_EQ(actual, expected);                                                             \
    } while (false)
