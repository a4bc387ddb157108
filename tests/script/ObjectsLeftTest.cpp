// After the whole suite, no object a script made (or a dictionary one held)
// is still alive. Leak checkers cannot see these: the registry of live
// objects keeps every fw::Object reachable.
#include <gtest/gtest.h>

#include "framework/core/Variant.h"

namespace {

class NoScriptObjectsLeft : public ::testing::Environment {
public:
    void TearDown() override {
        QStringList left;
        for (const fw::LiveObjects::Entry& e : fw::LiveObjects::list())
            if (e.typeName.startsWith(QLatin1String("fw::script::")) || e.typeName == QLatin1String("fw::Dictionary"))
                left << QStringLiteral("%1 (%2)").arg(e.typeName, e.className);
        EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1String(", ")).toStdString();
    }
};

[[maybe_unused]] ::testing::Environment* const kCheck = ::testing::AddGlobalTestEnvironment(new NoScriptObjectsLeft);

} // namespace
