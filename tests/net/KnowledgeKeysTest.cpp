// The keyed operations: which keys do what, the error report, the step
// budget and what a failed operation leaves behind.
#include <gtest/gtest.h>

#include "KnowledgeKit.h"
#include "net/NetException.h"

namespace {

using knettest::KnowledgeNet;
using knettest::ScopedBudget;
using knettest::ScopedRowBudget;
using KnowledgeKeys = KnowledgeNet;

// The message of the error a call raises, "" when it raises none.
template <class F>
QString failure(F&& call) {
    try {
        call();
    } catch (const fw::RuntimeException& e) {
        return e.message();
    }
    return {};
}

TEST_F(KnowledgeKeys, KeysSelectByCountAndNameIgnoringCase) {
    node("Rain", 0, 0x00310000);
    node("Wet");
    node("Sun");
    link("Rain", "Wet", 1);
    auto k = build();
    EXPECT_TRUE(k->kGet({}, {}, {}, {}).isNil());
    EXPECT_EQ(get(*k, {"nn"}), "3");
    EXPECT_EQ(get(*k, {"Node", "0"}), "Rain\t00310031\t00310000");
    EXPECT_EQ(get(*k, {"NodeClicked", "2"}), "2");
    EXPECT_EQ(get(*k, {"NodeNamed", "wet"}), "1");
    EXPECT_EQ(get(*k, {"NodeNamed", "Snow"}), "-1");
    EXPECT_EQ(get(*k, {"NodeName", "2"}), "Sun");
    EXPECT_EQ(get(*k, {"NodeSymbol", "1"}), QStringLiteral("\u20DFWet"));
    EXPECT_EQ(get(*k, {"Models", "0"}), "2\t");   // Wet is necessary, Sun free
    EXPECT_EQ(tv(*k, 1), 0x71u);
    EXPECT_EQ(k->kGetAI(keys({"NodeData", "0"})).list(), QList<std::int64_t>({0x00310031, 0x00310000, 0}));
    EXPECT_EQ(k->kGetA(keys({"Names"})).list(), QStringList({"Rain", "Wet", "Sun"}));
    EXPECT_EQ(k->kGetA(keys({"xxx", "1"})).count(), 0);
    EXPECT_EQ(k->kGetA2I(keys({"xxx"})).rows(), 0);
    EXPECT_EQ(k->kGetA2I(keys({"Links", "2"})).columns(), 5);
    EXPECT_EQ(k->kGetA2I(keys({"Links", "2"})).rows(), 0);
    set(*k, {});
    set(*k, {"xxx", "1"});
    set(*k, {"Line", "1", "2", "3"});
    set(*k, {"NewLineType", "1", "2", "3", "4"});
    set(*k, {"TV", "0", "4294967295"});
    EXPECT_EQ(get(*k, {"TV", "0"}), "4294967295");
    EXPECT_EQ(k->kGetAI(keys({"TV"})).list(), QList<std::int64_t>({4294967295, 0x71, 0}));
    set(*k, {"TV", "0", "0"});
    EXPECT_EQ(tv(*k, 0), 0u);
    EXPECT_TRUE((*k->mNodes)[0].IsOpen);
    // Keys after the fourth are ignored.
    EXPECT_EQ(get(*k, {"Infer", "-1", "0", "False", "x", "y"}), "");
}

TEST_F(KnowledgeKeys, ErrorsNameTheCallAndKeepTheirReason) {
    node("A");
    node("B");
    node("C");
    auto k = build();
    const struct {
        std::function<void()> call;
        QString message;
    } rows[] = {
        {[&] { get(*k, {"TV"}); }, "kGet(TV)"},
        {[&] { get(*k, {"NN", "1"}); }, "kGet(NN, 1)"},
        {[&] { get(*k, {"Infer", "0", "1"}); }, "kGet(Infer, 0, 1)"},
        {[&] { k->kGetAI({}); }, "kGetAI()"},
        {[&] { k->kGetA2I(keys({"Links"})); }, "kGetAI(Links)"},
        {[&] { k->kGetA({}); }, "kGetAI()"},
        {[&] { set(*k, {"Line", "1"}); }, "kSet(Line, 1)"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(failure(row.call), row.message);
    EXPECT_TRUE(failure([&] { set(*k, {"TV", "99", "1"}); }).startsWith("kSet(TV, 99, 1): "));
    const QString notNumber = failure([&] { get(*k, {"TV", "x"}); });
    EXPECT_TRUE(notNumber.startsWith("kGet(TV, x): ")) << qPrintable(notNumber);
    EXPECT_TRUE(notNumber.mid(13).contains("\"x\"")) << qPrintable(notNumber);
    EXPECT_TRUE(failure([&] { set(*k, {"TV", "0", "4294967296"}); }).startsWith("kSet(TV, 0, 4294967296): "));
    EXPECT_TRUE(failure([&] { set(*k, {"TV", "0", "-1"}); }).startsWith("kSet(TV, 0, -1): "));
    EXPECT_TRUE(failure([&] { get(*k, {"Infer", "-1", "1", "maybe"}); }).startsWith("kGet(Infer, -1, 1, maybe): "));
    // An error inside the work keeps its kind.
    try {
        get(*k, {"Infer", "7", "1", "1"});
        ADD_FAILURE();
    } catch (const fw::OutOfBoundsException& e) {
        EXPECT_TRUE(e.message().startsWith("kGet(Infer, 7, 1, 1): ")) << qPrintable(e.message());
    }
}

TEST_F(KnowledgeKeys, ASearchPastItsBudgetStopsAndRestoresEveryWord) {
    for (int i = 0; i < 30; ++i)
        node(QStringLiteral("F%1").arg(i));
    auto k = build();
    set(*k, {"TV", "3", "113"});
    const auto before = words(*k);
    ScopedBudget budget(10000);
    try {
        get(*k, {"Models", "0"});
        ADD_FAILURE();
    } catch (const tv::NetException& e) {
        EXPECT_EQ(e.message(), "kGet(Models, 0): the search was stopped after 10000 steps");
    }
    EXPECT_EQ(words(*k), before);
    EXPECT_FALSE(k->KNP);
    EXPECT_FALSE(k->KNS);
    EXPECT_EQ(k->mLevel, 0);
    // The next operation has a budget of its own.
    EXPECT_EQ(get(*k, {"NN"}), "30");
}

// The probe tables kept a row per model bounded only by the step budget:
// twenty open nodes built some 1.8 million rows (0.6 GB) before it stopped.
TEST_F(KnowledgeKeys, AProbeSearchPastItsRowBudgetStopsAndRestoresEveryWord) {
    for (int i = 0; i < 20; ++i)
        node(QStringLiteral("P%1").arg(i));
    auto k = build();
    set(*k, {"TV", "3", "113"});
    const auto before = words(*k);
    ScopedRowBudget budget(std::int64_t(1) << 20);
    for (const char* compatible : {"True", "False"}) {
        SCOPED_TRACE(compatible);
        try {
            k->kGetA2I(keys({QStringLiteral("Probes"), QLatin1String(compatible)}));
            ADD_FAILURE();
        } catch (const tv::NetException& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("kGetAI(Probes, %1): the search was stopped after its rows reached 1048576 bytes")
                          .arg(QLatin1String(compatible)));
        }
        EXPECT_EQ(words(*k), before);
        EXPECT_EQ(k->mLevel, 0);
        EXPECT_FALSE(k->KNP);
    }
    // A table within the budget comes whole, each operation with a budget of its own.
    freshNet();
    for (int i = 0; i < 3; ++i)
        node(QStringLiteral("P%1").arg(i));
    EXPECT_EQ(build()->kGetA2I(keys({"Probes", "True"})).ubound(1), 26);   // 3 to the power 3 rows
}

TEST_F(KnowledgeKeys, EachOperationStartsFromReasonZero) {
    node("N");
    node("A");
    link("N", "A", 9);
    auto k = build();
    set(*k, {"TV", "1", "1"});
    get(*k, {"Infer", "-1", "0", "False"});
    EXPECT_EQ(k->currWhy, 80);
    auto other = build();
    other->currWhy = 0;
    set(*other, {"TV", "0", "1"});
    get(*other, {"Infer", "0", "0", "False"});
    EXPECT_EQ(tv(*other, 1), 0x31u);   // not 0x51: the first net's reason stays its own
}

} // namespace
