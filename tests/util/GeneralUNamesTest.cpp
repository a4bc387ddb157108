// Named lists: the index of a name, and the map of one list's names onto another's.
#include <gtest/gtest.h>

#include "NamedKit.h"
#include "util/GeneralU.h"

namespace {

using namespace tv;
using tvtest::named;

TEST(GeneralUNames, LookupAndMap) {
    const auto to = named({"q", "r", "Q"});
    EXPECT_EQ(GeneralU::NameLookup(QStringLiteral("Q"), to), 0);
    EXPECT_EQ(GeneralU::NameLookup(QStringLiteral("z"), to), -1);
    EXPECT_EQ(GeneralU::NameMap(named({"p", "q"}), named({"q", "r"})), (fw::Array<std::int64_t>{-1, 0}));
    EXPECT_TRUE(GeneralU::NameMap(named({}), to).isEmpty());
}

} // namespace
