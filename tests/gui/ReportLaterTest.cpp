// The report of an unhandled exception is shown from a later turn of the
// event loop; one whose showing runs out of memory itself is tried again
// until it shows or its tries are up, and any other failure of it ends it.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <new>
#include <optional>

#include "framework/core/Exceptions.h"
#include "framework/core/MemoryBudget.h"
#include "framework/gui/Application.h"
#include "support/Soon.h"

namespace {

TEST(ReportLater, AShowingThatRunsOutOfMemoryIsTriedAgainUntilItShows) {
    enum class Fails { Never, TwiceForMemory, AlwaysForMemory, OtherwiseOnce };
    struct Case {
        const char* name;
        Fails fails;
        int tries;
        bool shown;
    };
    const Case cases[] = {
        {"shown at once", Fails::Never, 1, true},
        {"memory short twice, then shown", Fails::TwiceForMemory, 3, true},
        {"memory short for good: given up", Fails::AlwaysForMemory, fw::Application::kReportTries, false},
        {"another failure is not tried again", Fails::OtherwiseOnce, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int tries = 0;
        std::optional<bool> ended;
        int endings = 0;
        fw::Application::showReportLater(
            [&] {
                ++tries;
                switch (c.fails) {
                case Fails::Never: break;
                case Fails::TwiceForMemory:
                    if (tries <= 2)
                        throw std::bad_alloc();
                    break;
                case Fails::AlwaysForMemory:
                    if (tries % 2)
                        throw std::bad_alloc();
                    // As an alert whose making failed says it.
                    throw fw::OutOfMemoryException(QStringLiteral("There was not enough memory for what was asked."));
                case Fails::OtherwiseOnce: throw fw::RuntimeException(QStringLiteral("a fault of its own"));
                }
                return true;
            },
            [&](bool shown) {
                ended = shown;
                ++endings;
            });
        // Never inside the caller, which may be the handler that failed.
        EXPECT_EQ(tries, 0);
        ASSERT_SOON(ended.has_value());
        EXPECT_EQ(*ended, c.shown);
        EXPECT_EQ(tries, c.tries);
        QCoreApplication::processEvents();
        EXPECT_EQ(endings, 1);
    }
}

} // namespace
