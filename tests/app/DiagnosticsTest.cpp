/*
 * Tests the diagnostic reports: snapshots of live objects and their differences, the folder
 * report, and the debug commands that produce them by name. A MemDump captures the objects alive
 * at that moment, and GetDifference lists those in a later dump that the earlier one lacks. Most
 * output is read back as text, from the shared log, from a local LogStream or from
 * AppDiagnostics::gReports. The log, the dumps MDa and MDb, gReports and the application's folders
 * all outlast a single test. The fixture resets the log and the dumps, while tests that touch
 * gReports or the folders tidy those themselves.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/App.h"
#include "framework/core/Dictionary.h"
#include "framework/core/Numbers.h"
#include "framework/core/Variant.h"
#include "text/LogStream.h"
#include "util/OStyle.h"
#include "util/GeneralU.h"

namespace {

using namespace tv;

// Starts each test with an empty log and empty dumps, so text or objects recorded by an earlier
// test can't show up in a later one. Closing the log also discards its text, which the tests rely
// on when they call CloseLog() halfway through.
class DiagnosticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        GeneralU::Init();
        GeneralU::CloseLog();
        AppDiagnostics::MDa.Empty();
        AppDiagnostics::MDb.Empty();
    }
    void TearDown() override { GeneralU::CloseLog(); }
    QString log() const { return GeneralU::Log().Text(); }
};

TEST_F(DiagnosticsTest, DifferenceListsOnlyObjectsMadeSinceTheRecord) {
    auto kept = fw::Ref<OStyle>::make();
    auto freed = fw::Ref<OStyle>::make();
    AppDiagnostics::DebugRecord();
    // An object freed after the record is missing from the later snapshot, and the difference
    // reports additions only, so it yields no line.
    freed.reset();
    auto copy = kept;   // more references, still the same object
    auto born = fw::Ref<OStyle>::make(QStringLiteral("Geneva"), 12, QStringLiteral("B"), 0);
    const QString diff = AppDiagnostics::DebugDiff();
    const QStringList lines = diff.split(GeneralU::gEOL, Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << diff.toStdString();
    // Position in the later snapshot, ": ", references, ID, class.
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(": 1 ") + QString::number(born->objectID()) + QStringLiteral(" OStyle")))
        << lines[0].toStdString();
    EXPECT_EQ(lines[0].indexOf(QStringLiteral(": ")), 4);   // a position right-aligned in four characters
    EXPECT_TRUE(diff.endsWith(GeneralU::gEOL));

    // Comparing a snapshot with its own copy finds nothing new, and the result is then wholly
    // empty, without even a line end.
    MemDump same = AppDiagnostics::MDb;
    EXPECT_EQ(AppDiagnostics::MDb.GetDifference(same), QString());
}

TEST_F(DiagnosticsTest, DifferenceBeforeAnyRecordListsEveryObjectInOrder) {
    // Left without a capture, it stands for an earlier state with no objects, so everything in the
    // later dump counts as new.
    MemDump empty;
    MemDump now;
    now.Capture();
    const QStringList lines = empty.GetDifference(now).split(GeneralU::gEOL, Qt::SkipEmptyParts);
    // Bound() is the last index, not the count: three objects give a bound of 2 and three lines.
    ASSERT_EQ(lines.size(), now.Bound() + 1);
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(fw::val(lines[i]), double(i + 1));
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("   1: ")));
}

TEST_F(DiagnosticsTest, CaptureAppendsAndPositionsKeepAllTheirDigits) {
    std::vector<fw::Ref<OStyle>> many;
    // Enough objects to push the positions past four digits, the width to which shorter ones are
    // padded.
    for (int i = 0; i < 10000; ++i)
        many.push_back(fw::Ref<OStyle>::make());
    MemDump twice;
    twice.Capture();
    const std::int64_t n = twice.Bound() + 1;
    // A second capture adds to the entries instead of replacing them. With n = 3 the bound goes
    // from 2 to 5, which is 2 * 3 - 1.
    twice.Capture();
    // Nothing was made or freed in between, so both captures hold the same objects.
    EXPECT_EQ(twice.Bound(), 2 * n - 1);
    MemDump before;
    MemDump after;
    after.Capture();
    const QStringList lines = before.GetDifference(after).split(GeneralU::gEOL, Qt::SkipEmptyParts);
    // At least, not exactly, because objects made outside this test may be alive as well.
    ASSERT_GE(lines.size(), 10000);
    EXPECT_TRUE(lines[9999].startsWith(QStringLiteral("10000: "))) << lines[9999].toStdString();
}

TEST_F(DiagnosticsTest, ReferenceCountsAreThoseOfTheRefs) {
    auto one = fw::Ref<OStyle>::make();
    auto two = one;
    const OStyle onStack;   // a part, which no Ref owns, is not listed
    MemDump d;
    d.Capture();
    // Without this flag the test would pass even if the shared object never appeared in the dump.
    bool sawShared = false;
    for (std::int64_t i = 0; i <= d.Bound(); ++i) {
        EXPECT_NE(d.objID[i], 0);
        if (d.objID[i] == one->objectID()) {
            EXPECT_EQ(d.objRefs[i], 2);
            EXPECT_EQ(d.GetStr(i), QStringLiteral("2 ") + QString::number(one->objectID()) + QStringLiteral(" OStyle"));
            sawShared = true;
        }
    }
    EXPECT_TRUE(sawShared);
    EXPECT_EQ(onStack.objectID(), 0);
}

TEST_F(DiagnosticsTest, FolderReport) {
    QTemporaryDir tmp;
    TavroApp& app = App();
    // Copies of the application's own folders, put back at the end because App() is shared with
    // other tests.
    const fw::FolderItem resources = app.FResources, pref = app.FPref, doc = app.FDoc;
    // The three folders cover the three wordings: a path where nothing exists, a directory that
    // does exist, and an item with no path at all.
    app.FResources = fw::FolderItem::fromNativePath(tmp.path()).child(QStringLiteral("gone"));
    app.FPref = fw::FolderItem::fromNativePath(tmp.path());
    app.FDoc = fw::FolderItem();
    LogStream out(QStringLiteral("-0"), 1000);
    AppDiagnostics::DumpFolders(out);
    const QStringList lines = out.Text().split(GeneralU::gEOL);
    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(lines[0].contains(QStringLiteral(" -- Application exists")));
    EXPECT_EQ(lines[1], app.FResources.nativePath() + QStringLiteral(" -- Application does not exist"));
    EXPECT_EQ(lines[2], tmp.path() + QStringLiteral(" -- Preferences exists"));
    EXPECT_EQ(lines[3], QStringLiteral("No directory -- Documents "));
    app.FResources = resources;
    app.FPref = pref;
    app.FDoc = doc;
}

TEST_F(DiagnosticsTest, CommandsWriteWhereTheyShould) {
    AppDiagnostics::gReports.clear();
    struct Row {
        const char* command;
        const char* inLog;   // nullptr: the log stays empty
    };
    const Row rows[] = {
        {"DebugRecord", nullptr},
        {"DebugMemUsage", "\t"},
        {"DebugList", "Memory Usage"},
        {"DebugAnalyze", ": tv::"},
        {"DebugD", "&h00224488"},
        {"debugscreens", "Screen 1 "},
    };
    const auto listed = fw::Ref<OStyle>::make();   // an object of ours for the type listing
    for (const Row& r : rows) {
        SCOPED_TRACE(r.command);
        // Empties the log before each command, so the text found afterwards can only come from
        // that command.
        GeneralU::CloseLog();
        EXPECT_TRUE(AppDiagnostics::HandleDebugCommand(QString::fromLatin1(r.command)));
        if (r.inLog)
            EXPECT_TRUE(log().contains(QString::fromLatin1(r.inLog))) << log().toStdString();
        else
            EXPECT_EQ(log(), QString());
    }
    ASSERT_TRUE(AppDiagnostics::HandleDebugCommand(QStringLiteral("DebugRecord")));
    // Made between the record and the difference, so there is an OStyle line to find.
    const auto born = fw::Ref<OStyle>::make();
    GeneralU::CloseLog();
    ASSERT_TRUE(AppDiagnostics::HandleDebugCommand(QStringLiteral("DebugDifference")));
    EXPECT_TRUE(log().contains(QStringLiteral(" OStyle") + GeneralU::gEOL)) << log().toStdString();
    // The difference text already ends in one line end, and the command adds a second, leaving a
    // blank line after the report.
    EXPECT_TRUE(log().endsWith(GeneralU::gEOL + GeneralU::gEOL));
    EXPECT_FALSE(AppDiagnostics::HandleDebugCommand(QStringLiteral("DebugZ")));
    // An exact count, to be changed whenever a debug command is added or removed.
    EXPECT_EQ(AppDiagnostics::DebugCommandNames().size(), 11);
}

TEST_F(DiagnosticsTest, SelfTestAndFontReports) {
    AppDiagnostics::gReports.clear();
    ASSERT_TRUE(AppDiagnostics::HandleDebugCommand(QStringLiteral("DebugB")));
    ASSERT_TRUE(AppDiagnostics::HandleDebugCommand(QStringLiteral("DebugFonts")));
    // Each of the two commands adds one report, in the order they were run, and the indexes below
    // depend on that order.
    ASSERT_EQ(AppDiagnostics::gReports.size(), 2u);
    const auto* correlation = dynamic_cast<LogStream*>(AppDiagnostics::gReports[0].get());
    ASSERT_NE(correlation, nullptr);
    EXPECT_EQ(correlation->Text(), QStringLiteral("   0.978") + GeneralU::gEOL + GeneralU::gEOL);
    const auto* fonts = dynamic_cast<LogStream*>(AppDiagnostics::gReports[1].get());
    EXPECT_FALSE(fonts->Text().isEmpty());
    // The pointers above only borrow from this list, so they must not be used once it is cleared.
    AppDiagnostics::gReports.clear();
}

TEST_F(DiagnosticsTest, TypeListingNumbersTheListedObjects) {
    AppDiagnostics::DebugAnalyze();
    const QStringList lines = log().split(GeneralU::gEOL, Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    // Reads the number at the start of each line: positions begin at 1 and rise by one without
    // gaps, so the line at index 4 must start with 5.
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(fw::val(lines[i]), double(i + 1));
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("   1: ")));
}

} // namespace
