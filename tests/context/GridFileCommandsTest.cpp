// Grids by file and by name: opening, the store, checking grid data and the
// principal components of the current grid.
#include <gtest/gtest.h>

#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "script/cScriptContext.h"
#include "util/FileUTestSupport.h"
#include "util/Settings.h"

namespace {

struct GridFileCommands : tvtest::ProgramFolders {
    void SetUp() override {
        tvtest::ProgramFolders::SetUp();
        tvtest::initHelpers();
        text = tvtest::smallGrid()->Encode(QString()).toUtf8();
        write(tv::AppSettings().FDoc, QStringLiteral("Study/a.tgrid"), text);
        write(tv::AppSettings().FPref, QStringLiteral("p.tgrid"), text);
    }
    fw::Ref<tv::cScriptContext> c = fw::Ref<tv::cScriptContext>::make();
    QByteArray text;
};

TEST_F(GridFileCommands, OpensByPathInTheNamedFolderWithoutAddingAnExtension) {
    const struct {
        const char* path;
        const char* folder;
        bool opens;
    } rows[] = {
        {"Study/a.tgrid", "Tavro", true},  {"Study/a", "Tavro", false},  {"Study//a.tgrid", "Tavro", false},
        {"../a.tgrid", "Tavro", false},    {"p.tgrid", "Pref", true},     {"Study/a.tgrid", "Other", true},
        {"Study", "Tavro", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.path);
        c->gNew();
        const fw::Ref<tv::Grid> before = c->mGrid;
        EXPECT_EQ(c->gOpen(QString::fromLatin1(r.path), QString::fromLatin1(r.folder)), r.opens);
        EXPECT_EQ(c->mGrid != before, r.opens);
    }
    c->gNew();
    EXPECT_TRUE(c->gOpenT(QStringLiteral("Study/a.tgrid")));
    EXPECT_EQ(c->gGet({QStringLiteral("NE")}), QStringLiteral("4"));
}

TEST_F(GridFileCommands, TheStoreGivesTheSameGridObjectBack) {
    ASSERT_TRUE(c->gOpenT(QStringLiteral("Study/a.tgrid")));
    const fw::Ref<tv::Grid> first = c->mGrid;
    c->gStore(QStringLiteral("First"));
    c->gNew();
    c->gRetrieve(QStringLiteral("first"));
    EXPECT_EQ(c->mGrid, first);
    c->gRetrieve(QStringLiteral("never"));
    EXPECT_FALSE(c->mGrid);
    EXPECT_EQ(c->gGetW({QStringLiteral("NE")}), QString());
    c->gStore(QStringLiteral("Empty"));
    c->gRetrieve(QStringLiteral("First"));
    c->gRetrieve(QStringLiteral("Empty"));
    EXPECT_FALSE(c->mGrid);
    EXPECT_TRUE(c->gGetData().isNil());
    EXPECT_TRUE(c->gGetEigen(false, false, 0).isNil());
}

TEST_F(GridFileCommands, ValidatingGivesTheNativeTextOfEachGrid) {
    EXPECT_EQ(c->gValidate(QString()).ubound(), -1);
    const auto one = c->gValidate(QString::fromUtf8(text));
    ASSERT_EQ(one.ubound(), 0);
    EXPECT_EQ(one.get(0), QString::fromUtf8(text));
    EXPECT_FALSE(c->mGrid);
}

TEST_F(GridFileCommands, DataAndPrincipalComponentsOfTheCurrentGrid) {
    ASSERT_TRUE(c->gOpenT(QStringLiteral("Study/a.tgrid")));
    const auto data = c->gGetData();
    EXPECT_EQ(data.ubound(2), 3);   // four elements
    const auto a = c->gGetEigen(true, false, 5);
    const auto b = c->gGetEigen(true, false, 0);
    ASSERT_EQ(a.ubound(), b.ubound());
    double sum = 0;
    for (std::int64_t i = 0; i <= a.ubound(); ++i) {
        EXPECT_EQ(a.get(i), b.get(i));
        sum += a.get(i);
    }
    EXPECT_NEAR(sum, 100, 1e-9);
}

} // namespace
