#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

namespace {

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
