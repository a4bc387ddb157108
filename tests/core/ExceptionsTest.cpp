#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>

// Outside the unnamed namespace, so that the stack can name them.
[[gnu::noinline]] fw::RuntimeException exceptionsTestRaisedHere() {
    return fw::RuntimeException(QStringLiteral("here"));
}
[[gnu::noinline]] fw::RuntimeException exceptionsTestRaisedThere() {
    return fw::RuntimeException(QStringLiteral("there"));
}

namespace {

bool names(const QStringList& stack, const char* function) {
    return std::any_of(stack.begin(), stack.end(),
                       [&](const QString& frame) { return frame.contains(QLatin1String(function)); });
}

// Frames are named once and their names kept: an exception raised again
// from the same place carries the same stack, and one raised from another
// place names that place and not the first.
TEST(Exceptions, EveryStackNamesWhereItWasRaised) {
    QStringList here[2], there[2];
    for (int i = 0; i < 2; ++i) {
        here[i] = exceptionsTestRaisedHere().stack();
        there[i] = exceptionsTestRaisedThere().stack();
    }
    EXPECT_TRUE(names(here[0], "exceptionsTestRaisedHere")) << here[0].join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(names(there[0], "exceptionsTestRaisedThere")) << there[0].join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(names(there[0], "exceptionsTestRaisedHere"));
    EXPECT_EQ(here[1], here[0]);
    EXPECT_EQ(there[1], there[0]);
}

TEST(Exceptions, CarryMessageNumberAndStack) {
    try {
        throw fw::KeyNotFoundException(QStringLiteral("no such key"), 7);
    } catch (const fw::RuntimeException& e) {
        EXPECT_EQ(e.kind(), QStringLiteral("KeyNotFoundException"));
        EXPECT_EQ(e.message(), QStringLiteral("no such key"));
        EXPECT_EQ(e.errorNumber(), 7);
        EXPECT_STREQ(e.what(), "no such key");
        EXPECT_FALSE(e.stack().isEmpty());
    }
}

TEST(Exceptions, KindsMatchTheirBasesIgnoringCase) {
    fw::OutOfBoundsException e;
    EXPECT_TRUE(e.isKind(QStringLiteral("outofboundsexception")));
    EXPECT_TRUE(e.isKind(QStringLiteral("RuntimeException")));
    EXPECT_FALSE(e.isKind(QStringLiteral("NilObjectException")));
}

} // namespace
