#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Variant.h"
#include "support/TestSupport.h"

namespace {

// An object whose class name is a member: it is whole only between the end of
// its constructor and the start of its destructor, which marks it gone.
class RegistryProbe : public fw::Object {
public:
    explicit RegistryProbe(int n) : name_(QStringLiteral("RegistryProbe%1").arg(n % 3)) {}
    RegistryProbe(const RegistryProbe& other) : fw::Object(other), name_(other.name_) {}
    ~RegistryProbe() override { name_ = QStringLiteral("gone"); }
    QString className() const override { return name_; }

private:
    QString name_;
};

bool isProbe(const fw::LiveObjects::Entry& e) { return e.typeName.endsWith(QLatin1String("RegistryProbe")); }

const fw::LiveObjects::Entry* findEntry(const QList<fw::LiveObjects::Entry>& entries, std::int64_t id) {
    for (const fw::LiveObjects::Entry& e : entries)
        if (e.id == id)
            return &e;
    return nullptr;
}

// One thread makes and drops objects (keeping a few at a time, as a worker
// does) while another lists them: every object listed is a whole one.
TEST(LiveObjectsTest, ListingBesideObjectsMadeAndDroppedOnAnotherThreadSeesOnlyWholeObjects) {
    constexpr int kMade = 20000;
    std::atomic<bool> listing{false};
    std::atomic<bool> done{false};
    std::thread maker([&] {
        while (!listing.load())
            std::this_thread::yield();
        std::vector<fw::Ref<RegistryProbe>> kept(16);
        for (int i = 0; i < kMade; ++i) {
            kept[size_t(i) % kept.size()] = fw::Ref<RegistryProbe>::make(i);
            if (i % 7 == 0)   // a copy is an object of its own
                kept[size_t(i + 3) % kept.size()] = fw::Ref<RegistryProbe>::make(*kept[size_t(i) % kept.size()]);
        }
        done.store(true);
    });
    listing.store(true);
    int listings = 0;
    QStringList wrong;
    do {
        for (const fw::LiveObjects::Entry& e : fw::LiveObjects::list()) {
            if (!isProbe(e))
                continue;
            if (!e.className.startsWith(QLatin1String("RegistryProbe")) && wrong.size() < 10)
                wrong << e.className;
            if (e.references < 0 || e.references > 1)
                wrong << QStringLiteral("%1 references").arg(e.references);
        }
        ++listings;
    } while (!done.load());
    maker.join();
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1String(", ")).toStdString();
    EXPECT_GE(listings, 1);
    // After the maker's last Ref went, none of its objects is left.
    for (const fw::LiveObjects::Entry& e : fw::LiveObjects::list())
        EXPECT_FALSE(isProbe(e)) << e.className.toStdString();
}

TEST(LiveObjectsTest, OnlySharedObjectsAreListedEachUnderItsOwnId) {
    const std::int64_t before = fw::LiveObjects::count();
    auto made = fw::Ref<RegistryProbe>::make(1);
    const auto held = made;
    const std::shared_ptr<RegistryProbe> shared = fw::makeShared<RegistryProbe>(2);
    auto copy = fw::Ref<RegistryProbe>::make(*made);
    const RegistryProbe onStack(0);
    const RegistryProbe stackCopy(*made);
    const auto unlisted = std::make_shared<RegistryProbe>(0);

    EXPECT_EQ(fw::LiveObjects::count(), before + 3);
    const QList<fw::LiveObjects::Entry> entries = fw::LiveObjects::list();
    EXPECT_EQ(entries.size(), fw::LiveObjects::count());
    struct Case {
        const char* what;
        const RegistryProbe* object;
        std::int64_t references;   // -1: not listed
        const char* className;
    };
    const Case cases[] = {
        {"Ref::make", made.get(), 2, "RegistryProbe1"},
        {"fw::makeShared", shared.get(), 1, "RegistryProbe2"},
        {"a copy made by Ref::make", copy.get(), 1, "RegistryProbe1"},
        {"on the stack", &onStack, -1, ""},
        {"a copy on the stack", &stackCopy, -1, ""},
        {"std::make_shared", unlisted.get(), -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.references < 0) {
            EXPECT_EQ(c.object->objectID(), 0);
            continue;
        }
        const fw::LiveObjects::Entry* e = findEntry(entries, c.object->objectID());
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->references, c.references);
        EXPECT_EQ(e->className, QLatin1String(c.className));
        EXPECT_TRUE(isProbe(*e)) << e->typeName.toStdString();
    }
    // Oldest first, and a copy has an ID of its own.
    EXPECT_LT(made->objectID(), shared->objectID());
    EXPECT_LT(shared->objectID(), copy->objectID());

    const std::int64_t id = copy->objectID();
    copy.reset();
    EXPECT_EQ(fw::LiveObjects::count(), before + 2);
    EXPECT_EQ(findEntry(fw::LiveObjects::list(), id), nullptr);
}

} // namespace
