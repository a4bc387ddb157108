/*
 * Checks the element list of a grid: unique names, selection texts, note clean-up, encoding and
 * the name map. Tab-separated index texts select elements and are read back the same way. Each
 * test builds its own small grid, so nothing carries over.
 */
#include <gtest/gtest.h>

#include "framework/core/Exceptions.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "text/LogStream.h"

namespace {

TEST(ElementVector, FindsNamesAndMakesThemUnique) {
    struct Row {
        const char* name;
        QStringList elements;
        const char* wanted;
        // Index of the element being named. With 4 and its sole bearer at 4 the name stays; a
        // bearer at 1 comes first and forces Ann-2.
        std::int64_t own;
        const char* expected;
    } rows[] = {
        {"free name", {"Ben"}, "Ann", -2, "Ann"},
        {"one bearer", {"Ann"}, "Ann", -2, "Ann-2"},
        {"next free", {"Ann", "Ann-2"}, "Ann", -2, "Ann-3"},
        {"case ignored", {"ann"}, "ANN", -2, "ANN-2"},
        {"own index is the first bearer", {"x", "y", "z", "w", "Ann"}, "Ann", 4, "Ann"},
        {"an earlier bearer counts", {"x", "Ann", "z", "w", "Ann"}, "Ann", 4, "Ann-2"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = tvtest::smallGrid(row.elements);
        EXPECT_EQ(g->Elements->GetUniqueName(row.wanted, row.own), QString::fromLatin1(row.expected));
    }
    auto g = tvtest::smallGrid({"Ann", "Ben"});
    EXPECT_EQ(g->Elements->FindElement("BEN"), 1);
    EXPECT_EQ(g->Elements->FindElement("Cara"), -1);
}

TEST(ElementVector, SelectionTextsAndSetters) {
    auto g = tvtest::smallGrid({"a", "b", "c", "d", "e"});
    auto& list = *g->Elements;
    list.SetSelectStr("ALL", "\t");
    EXPECT_EQ(list.GetNSelected(true), 5);
    EXPECT_EQ(list.GetSelectStr(false, "\t"), QString());
    list.SetSelectStr("1\t3", "\t");
    EXPECT_EQ(list.GetSelectStr(true, "\t"), QStringLiteral("1\t3"));
    EXPECT_EQ(list.GetSelected(false, true).count(), 5);
    EXPECT_THROW(list.SetSelectStr("0\t9\t2", "\t"), fw::OutOfBoundsException);
    // The earlier selection of 1 and 3 is gone and 0 is set, so a call that throws has already
    // changed the list.
    EXPECT_EQ(list.GetSelectStr(true, ","), QStringLiteral("0"));   // stopped at 9

    // A tab in a note would add a field to the tab-separated record, so it turns into a space.
    list.SetNote("line\tone\rtwo ");
    EXPECT_EQ(list.GetElement(4)->note, QStringLiteral("line one\r\ntwo"));
    const QString record = list.GetElement(4)->Encode(4);
    EXPECT_EQ(record.count(QLatin1Char('\t')), 2 + 3 + 1);   // weight, status, 3 values, name, note
}

TEST(ElementVector, MapsAndDump) {
    auto g = tvtest::smallGrid({"A", "a"});
    auto map = g->Elements->MakeEMap();
    // Keys ignore case, so both names share one entry and the later index 1 wins.
    EXPECT_EQ(map->count(), 1);
    EXPECT_EQ(map->valueAt(0).toInt64(), 1);

    tv::LogStream out(QStringLiteral("-0"), 1000);
    g->Elements->DumpEncodings(&out);
    const QString written = out.Text();
    EXPECT_TRUE(written.startsWith(QStringLiteral("E1: A"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("E2: a")));
}

} // namespace
