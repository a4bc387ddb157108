// The master and dependents registry: adding, replacing, removing and the
// clearing that unlinks every dependent and drops the master.
#include <gtest/gtest.h>

#include "framework/core/Exceptions.h"
#include "util/cDepend.h"

namespace {

using tv::cDepend;

// An empty object whose reference count shows whether the registry still holds it.
struct Master : fw::Object {};

TEST(cDepend, ClearUnlinksEveryDependentBothWaysAndDropsTheMaster) {
    const struct Row {
        const char* name;
        int dependents;
    } rows[] = {{"empty", 0}, {"one", 1}, {"three", 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto master = fw::Ref<Master>::make();
        auto depend = fw::Ref<cDepend>::make(fw::Variant(master));
        std::vector<fw::Ref<cDepend>> others;
        for (int i = 0; i < row.dependents; ++i) {
            others.push_back(fw::Ref<cDepend>::make());
            depend->Add(others.back(), fw::Variant::fromInt64(i));
            // Each dependent holds the registry back.
            others.back()->Add(depend, fw::Variant::fromInt64(-i));
        }
        // One reference is the local variable and one is held by the registry. After Clear only
        // the local one may be left, or the master would outlive its last user.
        EXPECT_EQ(master->referenceCount(), 2);
        depend->Clear();
        EXPECT_TRUE(depend->master().isNil());
        EXPECT_EQ(master->referenceCount(), 1);
        EXPECT_THROW(depend->GetDependent(0), fw::OutOfBoundsException);
        // Index 0 is out of bounds when the list is empty, so the exception proves that this
        // side's link is gone too.
        for (const auto& other : others)
            EXPECT_THROW(other->GetDependent(0), fw::OutOfBoundsException);
    }
}

TEST(cDepend, AddingTwiceKeepsOneEntryWithTheNewValue) {
    auto depend = fw::Ref<cDepend>::make();
    auto first = fw::Ref<cDepend>::make(), second = fw::Ref<cDepend>::make();
    depend->Add(first, fw::Variant::fromInt64(1));
    depend->Add(second, fw::Variant::fromInt64(2));
    // Adding the same dependent again replaces its value in place: it stays at index 0 with the
    // value 3, and the second one stays at 1.
    depend->Add(first, fw::Variant::fromInt64(3));
    EXPECT_EQ(depend->GetDependent(0).get(), first.get());
    EXPECT_EQ(depend->GetValue(0).toInt64(), 3);
    EXPECT_EQ(depend->GetDependent(1).get(), second.get());
    EXPECT_THROW(depend->GetValue(2), fw::OutOfBoundsException);
    // One never added: nothing changes.
    depend->Remove(*fw::Ref<cDepend>::make());
    EXPECT_EQ(depend->GetValue(1).toInt64(), 2);
    // Removal closes the gap, so the second dependent moves from index 1 to 0. An index kept from
    // before a removal may therefore name a different entry.
    depend->Remove(*first);
    EXPECT_EQ(depend->GetDependent(0).get(), second.get());
    EXPECT_THROW(depend->GetDependent(1), fw::OutOfBoundsException);
}

} // namespace
