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
