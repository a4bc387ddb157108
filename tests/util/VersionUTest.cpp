/*
 * Checks the trace mask, the version texts, the starting settings and the trimming of an undo
 * list. The mask and the settings are static members of VersionU, so a test sets the values it
 * relies on before using them.
 */
#include "util/VersionU.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

using namespace tv;

// Restores the mask when the test ends, also when it leaves early, so later tests see the old
// value.
struct TraceGuard {
    std::int64_t saved = VersionU::vTrace;
    ~TraceGuard() { VersionU::vTrace = saved; }
};

// True when at least one of the bits asked for is set in the mask: 2 and 6 share a bit, 3 and 4
// don't. Asking for no bits is false even with a full mask.
TEST(VersionUTest, TraceTestsTheBitsSwitchedOn) {
    TraceGuard guard;
    struct Row {
        const char* name;
        std::int64_t mask;
        std::int64_t bits;
        bool on;
    };
    const Row rows[] = {
        {"nothing switched on", 0, 1, false},
        {"grids among nets and grids", 3, 2, true},
        {"scripts not among nets and grids", 3, 4, false},
        {"either of two bits, first set", 2, 6, true},
        {"either of two bits, second set", 4, 6, true},
        {"no bits asked", 31, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        VersionU::vTrace = r.mask;
        EXPECT_EQ(VersionU::Trace(r.bits), r.on);
    }
}

TEST(VersionUTest, VersionTextsFollowTheNumbers) {
    EXPECT_EQ(VersionU::gShortVersion, QStringLiteral("2.0"));
    EXPECT_EQ(VersionU::gLongVersion, QStringLiteral("2.0.0"));
    EXPECT_EQ(VersionU::gPackageInfo, QStringLiteral("Tavrola 2.0.0"));
    EXPECT_EQ(VersionU::gNonReleaseVersion, 0);
    EXPECT_EQ(VersionU::gStageCode, 3);   // final
}

TEST(VersionUTest, StartUpValues) {
    VersionU::InitSettings();
    EXPECT_EQ(VersionU::gBackCol, 0x00E5DAA6u);
    EXPECT_EQ(VersionU::gForeCol, 0x000E5944u);
    EXPECT_EQ(VersionU::gNeutralCol, 0x00808080u);
    EXPECT_EQ(VersionU::gUndoMax, 50);
}

TEST(VersionUTest, UndoListKeepsLimitPlusOneSnapshots) {
    VersionU::InitSettings();
    QList<int> undo;
    for (int edit = 0; edit < 60; ++edit) {
        undo.append(edit);
        VersionU::LimitUndo(undo);
    }
    ASSERT_EQ(undo.size(), 51);
    // With a limit of 50 the list holds 51 entries, so of the edits 0 to 59 the numbers 0 to 8 are
    // gone.
    EXPECT_EQ(undo.first(), 9);  // the oldest nine dropped
    EXPECT_EQ(undo.last(), 59);
}

} // namespace
