/*
 * Checks delayed calls by counting their runs: a call runs once, or not at all when its context is
 * deleted or its handle cancelled first. An exception thrown inside one ends up in the report that
 * ReportCatcher collects.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "GuiTestSupport.h"
#include "framework/core/Exceptions.h"
#include "framework/gui/Application.h"
#include "support/Soon.h"

namespace {

TEST(GuiCallLaterTest, RunsOnceUnlessItsContextWentOrItWasCancelled) {
    struct Case {
        const char* name;
        bool deleteContext;
        bool cancel;
        int runs;
    };
    const Case cases[] = {
        {"runs once", false, false, 1},
        {"context deleted first", true, false, 0},
        {"cancelled by its handle", false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* context = new QObject;
        int runs = 0;
        fw::CallLater handle = fw::callLater(1, context, [&] { ++runs; });
        EXPECT_TRUE(handle.isPending());
        if (c.deleteContext)
            delete context;
        if (c.cancel)
            handle.cancel();
        EXPECT_SOON(!handle.isPending());
        // One more turn of the event loop, so that a run still queued after the handle stopped
        // pending would be counted.
        QCoreApplication::processEvents();
        EXPECT_EQ(runs, c.runs);
        EXPECT_FALSE(handle.isPending());
        // In the deleted case the context went above; deleting it again would be a double delete.
        if (!c.deleteContext)
            delete context;
    }
}

TEST(GuiCallLaterTest, WithoutAContextItAlwaysRunsAndItsExceptionGoesToTheReport) {
    guitest::ReportCatcher report;
    int runs = 0;
    fw::callLater(0, nullptr, [&] { ++runs; });
    QObject context;
    fw::callLater(0, &context, [] { throw fw::IOException(QStringLiteral("disk gone")); });
    EXPECT_SOON_EQ(runs, 1);
    EXPECT_SOON_EQ(report.messages, QStringList{"disk gone"});
}

} // namespace
