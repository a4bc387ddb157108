// The machine's free memory read from the system's words, and what the
// system tells of this machine and this process.
#include <optional>

#include <gtest/gtest.h>

#include <QByteArray>

#include "framework/core/MachineMemory.h"

namespace {

TEST(MachineMemory, TheFreeMemoryIsReadFromItsLineOrNotAtAll) {
    struct Row {
        const char* name;
        const char* meminfo;
        std::optional<std::int64_t> bytes;
    };
    const Row rows[] = {
        {"among the other lines", "MemTotal:       24678060 kB\nMemFree:  1 kB\nMemAvailable:   19497208 kB\nBuffers: 2 kB\n",
         std::int64_t(19497208) * 1024},
        {"the last line, unended", "MemTotal: 8 kB\nMemAvailable: 3 kB", 3072},
        {"none free", "MemAvailable: 0 kB\n", 0},
        {"missing (an old system)", "MemTotal: 8 kB\nMemFree: 4 kB\n", std::nullopt},
        {"empty text", "", std::nullopt},
        {"another unit", "MemAvailable: 3 MB\n", std::nullopt},
        {"no unit", "MemAvailable: 3\n", std::nullopt},
        {"not a number", "MemAvailable: lots kB\n", std::nullopt},
        {"negative", "MemAvailable: -3 kB\n", std::nullopt},
        {"signed", "MemAvailable: +3 kB\n", std::nullopt},
        {"a fraction", "MemAvailable: 3.5 kB\n", std::nullopt},
        {"too large to count in bytes", "MemAvailable: 9007199254740993 kB\n", std::nullopt},
        {"beyond any whole number", "MemAvailable: 99999999999999999999999 kB\n", std::nullopt},
        {"a name that only begins the same", "MemAvailableSoon: 3 kB\n", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(fw::memAvailableOf(QByteArray(row.meminfo)), row.bytes);
    }
}

TEST(MachineMemory, ThisMachineAndThisProcessAreKnown) {
    const std::optional<std::int64_t> free = fw::availableMemory();
    ASSERT_TRUE(free.has_value());
    EXPECT_GT(*free, 0);
    const std::optional<std::int64_t> resident = fw::residentMemory();
    ASSERT_TRUE(resident.has_value());
    EXPECT_GT(*resident, 0);
}

} // namespace

// The room a batch weighs is the least of the machine's free memory and
// what the process's own limits leave it; a limit without a count of what
// is held under it counts whole, and a process past its limit has none.
TEST(MachineMemory, TheRoomIsTheLeastOfTheMachineAndTheProcesssLimits) {
    constexpr std::int64_t kMB = 1 << 20;
    struct Row {
        const char* name;
        fw::MemoryBounds bounds;
        std::optional<std::int64_t> room;
        bool limited;
    };
    const Row rows[] = {
        {"the machine alone", {8 * kMB, {}, {}, {}, {}}, 8 * kMB, false},
        {"an address-space limit below it", {8 * kMB, 6 * kMB, 4 * kMB, {}, {}}, 2 * kMB, true},
        {"an address-space limit above it", {8 * kMB, 60 * kMB, 4 * kMB, {}, {}}, 8 * kMB, false},
        {"a group's limit the least", {8 * kMB, 60 * kMB, 4 * kMB, 5 * kMB, 2 * kMB}, 3 * kMB, true},
        {"past its limit", {8 * kMB, 4 * kMB, 5 * kMB, {}, {}}, 0, true},
        {"a limit, what is held not known", {8 * kMB, 3 * kMB, {}, {}, {}}, 3 * kMB, true},
        {"nothing known of the machine", {{}, 6 * kMB, 4 * kMB, {}, {}}, 2 * kMB, true},
        {"nothing known", {}, std::nullopt, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        bool limited = !row.limited;
        EXPECT_EQ(fw::leastRoomOf(row.bounds, &limited), row.room);
        EXPECT_EQ(limited, row.limited);
    }
}

// A control group is read from within its tree only, its counts whole numbers.
TEST(MachineMemory, AControlGroupIsReadFromItsTreeOnly) {
    EXPECT_EQ(fw::cgroupPathOf("0::/user.slice/app.scope\n"), QByteArray("/user.slice/app.scope"));
    EXPECT_EQ(fw::cgroupPathOf("1:name=systemd:/x\n0::/a\n"), QByteArray("/a"));
    EXPECT_EQ(fw::cgroupPathOf("0::/a/../../etc\n"), QByteArray());
    EXPECT_EQ(fw::cgroupPathOf("1:memory:/old\n"), QByteArray());
    EXPECT_EQ(fw::cgroupBytesOf("1073741824\n"), std::int64_t(1) << 30);
    EXPECT_EQ(fw::cgroupBytesOf("max\n"), std::nullopt);
    EXPECT_EQ(fw::cgroupBytesOf("-5\n"), std::nullopt);
}
