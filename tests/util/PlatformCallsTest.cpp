/*
 * Checks the calls that ask the machine about itself (network interface, hardware address, names)
 * and the cache in front of DNS lookups. The interface choice and the name cleaning are tested on
 * made-up input, while the calls that read the real machine are held to looser conditions. The DNS
 * tests replace the lookup with a recording one, so they need no network and can tell a cached
 * answer from a fresh one.
 */
#include <pwd.h>
#include <unistd.h>

#include "util/DeclareU.h"
#include "util/GeneralU.h"

#include "support/TestSupport.h"

namespace {

using namespace tv;
using DeclareU::NetInterface;

TEST(PlatformCallsTest, FirstInterfaceIsUpNotLoopbackWithHardwareAddress) {
    const NetInterface lo{true, true, "00:00:00:00:00:00", "127.0.0.1"};
    // This entry and the next two each fail a single condition. In the third row, dropping the
    // matching check would return 1, 2 or 3 instead of 4.
    const NetInterface down{false, false, "AA:BB:CC:DD:EE:01", "10.0.0.1"};
    const NetInterface zero{true, false, "00:00:00:00:00:00", "10.0.0.2"};
    const NetInterface noHw{true, false, "", "10.0.0.3"};
    const NetInterface eth{true, false, "AA:BB:CC:DD:EE:02", "10.0.0.4"};
    const NetInterface wifi{true, false, "AA:BB:CC:DD:EE:03", "10.0.0.5"};
    struct Row {
        const char* name;
        QList<NetInterface> list;
        // Index into list of the expected interface, or -1 when none qualifies.
        int first;
    };
    const Row rows[] = {
        {"none at all", {}, -1},
        {"only loopback", {lo}, -1},
        {"skips loopback, down, zero and missing addresses", {lo, down, zero, noHw, eth, wifi}, 4},
        {"first of two good ones", {wifi, eth}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(DeclareU::FirstInterface(r.list), r.first);
    }
}

TEST(PlatformCallsTest, AddressesHaveTheirFallbacks) {
    const QString mac = DeclareU::GetMACAddress();
    // Five colons separate the six parts of a hardware address; "none" is the answer when there is
    // no address to give.
    EXPECT_TRUE(mac == QStringLiteral("none") || mac.count(QLatin1Char(':')) == 5) << mac.toStdString();
    EXPECT_FALSE(GeneralU::GetIPAddress().isEmpty());  // an address, or "local"
}

TEST(PlatformCallsTest, MachineNameLosesLineEndsAndLocal) {
    EXPECT_EQ(DeclareU::CleanMachineName(QStringLiteral("office.local\n")), QStringLiteral("office"));
    // The ending is matched whatever its case and the rest keeps its capitals. Other endings, as
    // in the next check, stay.
    EXPECT_EQ(DeclareU::CleanMachineName(QStringLiteral("Lab.LOCAL\r\n")), QStringLiteral("Lab"));
    EXPECT_EQ(DeclareU::CleanMachineName(QStringLiteral("host.example")), QStringLiteral("host.example"));
    EXPECT_FALSE(DeclareU::GetMachineName().contains(QLatin1Char('\n')));
}

TEST(PlatformCallsTest, UserNameComesFromTheUserDatabase) {
    const passwd* pw = getpwuid(geteuid());
    ASSERT_NE(pw, nullptr);
    // USER is given a wrong name so that an answer taken from the environment would fail the
    // comparison.
    qputenv("USER", "someone-else");
    EXPECT_EQ(DeclareU::GetUserName(), QString::fromLocal8Bit(pw->pw_name));
}

class DnsCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The cache and the lookup hook are shared by the whole process, so entries left by
        // earlier tests are cleared first.
        GeneralU::DNSCache.clear();
        GeneralU::gDNSLookup = [this](const QString& host) {
            asked.append(host);
            return host == QStringLiteral("unknown.invalid") ? QString() : QStringLiteral("addr:") + host;
        };
    }
    void TearDown() override {
        // The hook captures this fixture and must be gone before the fixture is destroyed.
        GeneralU::gDNSLookup = nullptr;
        GeneralU::DNSCache.clear();
    }
    // Hosts that reached the lookup, in order; an answer from the cache adds nothing.
    QStringList asked;
};

TEST_F(DnsCacheTest, SecondLookUpComesFromTheCacheEvenAfterAFailure) {
    EXPECT_EQ(GeneralU::GetIPAddressDNS(QStringLiteral("example.org")), QStringLiteral("addr:example.org"));
    EXPECT_EQ(GeneralU::GetIPAddressDNS(QStringLiteral("EXAMPLE.org")), QStringLiteral("addr:example.org"));
    EXPECT_EQ(GeneralU::GetIPAddressDNS(QStringLiteral("unknown.invalid")), QString());
    EXPECT_EQ(GeneralU::GetIPAddressDNS(QStringLiteral("unknown.invalid")), QString());
    // Four calls, two lookups: the cache ignores case, and an empty answer is remembered like any
    // other.
    EXPECT_EQ(asked, QStringList({"example.org", "unknown.invalid"}));
}

TEST_F(DnsCacheTest, EmptyHostIsTheMachinesOwnAddress) {
    const QString own = GeneralU::GetIPAddress();
    GeneralU::GetIPAddressDNS(QString());
    EXPECT_EQ(asked, QStringList{own});
    // The entry is stored under the lower-cased address that replaced the empty host, not under
    // the empty name.
    EXPECT_TRUE(GeneralU::DNSCache.contains(own.toLower()));
    EXPECT_FALSE(GeneralU::DNSCache.contains(QString()));
}

TEST_F(DnsCacheTest, CacheEmptiedPastAThousandEntries) {
    for (int i = 0; i < 1001; ++i)
        GeneralU::GetIPAddressDNS(QStringLiteral("h%1").arg(i));
    EXPECT_EQ(GeneralU::DNSCache.size(), 1001);
    GeneralU::GetIPAddressDNS(QStringLiteral("one-more"));
    // The size is tested before adding: the 1001st host found 1000 entries and was added, the next
    // found 1001, so the cache was emptied and holds just that one.
    EXPECT_EQ(GeneralU::DNSCache.size(), 1);
}

} // namespace
