/*
 * Checks that an undo text is normalised and handed out line by line, and that small records keep
 * their constructor arguments.
 */
#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "util/IntegerPair.h"
#include "text/VariantQuadruple.h"
#include "text/cUndo.h"

namespace {

TEST(cUndo, RestoresTheNormalisedText) {
    // The byte order mark goes and each CR LF becomes one CR; the tab stays.
    tv::cUndo u(QStringLiteral("\xFEFF" "a\tb\r\nc\r\n"), "Delete Element");
    EXPECT_EQ(u.GetData(), "a\tb\rc\r");
    EXPECT_EQ(u.name, "Delete Element");
    EXPECT_EQ(u.NextLine(), "a\tb");
    EXPECT_EQ(u.NextLine(), "c");
}

TEST(SmallRecords, FieldsInConstructorOrder) {
    tv::IntegerPair p(3, 7);
    EXPECT_EQ(p.a, 3);
    EXPECT_EQ(p.b, 7);

    auto shared = fw::Ref<tv::IntegerPair>::make(1, 2);
    tv::VariantQuadruple q(1, "x", fw::Variant(shared), fw::Variant());
    EXPECT_EQ(q.b.toString(), "x");
    EXPECT_TRUE(q.c.toObject() == shared);   // held by reference, not copied
    EXPECT_TRUE(q.d.isNil());
}

} // namespace
