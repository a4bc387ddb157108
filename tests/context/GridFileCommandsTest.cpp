// Grids by file and by name: opening, the store, checking grid data and the
// principal components of the current grid.
#include <gtest/gtest.h>

#include <QDir>

#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/GridWindowInterface.h"
#include "net/Map.h"
#include "script/cScriptContext.h"
#include "util/FileU.h"
#include "util/FileUTestSupport.h"
#include "util/Settings.h"

namespace {

// Runs the grid commands of a script context against one small grid, encoded to text and written
// to both the documents and the preferences folder. Most tests open that file, which makes it the
// context's current grid in mGrid, and then compare mGrid by object identity to tell a new grid
// from a kept one. Commands that need a grid are also tried without one, where they give empty or
// nil results. The last tests go through a replaced window constructor and through scripts that
// leave their result under "r".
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
    // The path must name the file exactly: "Study/a" fails because no extension is added, and an
    // empty part, a step up or a folder fails too. The unknown folder "Other" still opens the
    // file, since it falls back to documents.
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
        // Each row starts from a fresh grid, so a failed open can be seen to leave that same
        // object current.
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
    // Names in the store ignore case: "first" finds what was stored as "First".
    c->gRetrieve(QStringLiteral("first"));
    EXPECT_EQ(c->mGrid, first);
    // A name that was never stored clears the current grid instead of keeping the old one.
    c->gRetrieve(QStringLiteral("never"));
    EXPECT_FALSE(c->mGrid);
    EXPECT_EQ(c->gGetW({QStringLiteral("NE")}), QString());
    c->gStore(QStringLiteral("Empty"));
    // A grid is made current in between, so that the empty entry has something to clear.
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
    // The text came from Encode, so decoding and encoding it again must give it back unchanged.
    EXPECT_EQ(one.get(0), QString::fromUtf8(text));
    EXPECT_FALSE(c->mGrid);
}

TEST_F(GridFileCommands, DataAndPrincipalComponentsOfTheCurrentGrid) {
    ASSERT_TRUE(c->gOpenT(QStringLiteral("Study/a.tgrid")));
    const auto data = c->gGetData();
    EXPECT_EQ(data.ubound(2), 3);   // four elements
    const auto a = c->gGetEigen(true, false, 5);
    // The third argument differs, 5 against 0, yet the returned values must be equal and add up to
    // 100, as percentages of the whole.
    const auto b = c->gGetEigen(true, false, 0);
    ASSERT_EQ(a.ubound(), b.ubound());
    double sum = 0;
    for (std::int64_t i = 0; i <= a.ubound(); ++i) {
        EXPECT_EQ(a.get(i), b.get(i));
        sum += a.get(i);
    }
    EXPECT_NEAR(sum, 100, 1e-9);
}

TEST_F(GridFileCommands, AnIdentifierOpensItsFileAndIsRewrittenWhereTheFileIsNow) {
    const fw::FolderItem study = tv::AppSettings().FDoc.child(QStringLiteral("Study"));
    const fw::FolderItem file = study.child(QStringLiteral("a.tgrid"));
    // The base is the current net's file while it has one, else the grid's.
    c->nNew0();
    // The test writes no base.tnet; its place only serves as the base for the identifier.
    c->CurrentMap()->itsFile = study.child(QStringLiteral("base.tnet"));
    const QString stored = tv::FileU::GetFID(file, c->CurrentMap()->itsFile);
    // gOpenFID may rewrite its argument, so a copy is passed and the stored text stays for
    // comparison.
    QString id = stored;
    ASSERT_TRUE(c->gOpenFID(id));
    EXPECT_EQ(id, stored);
    EXPECT_EQ(c->gGet({QStringLiteral("NE")}), QStringLiteral("4"));

    // The path in the identifier no longer leads to the file, but the identifier still finds it
    // and then names b.tgrid. The space in the pattern below shows that more text follows the
    // path.
    ASSERT_TRUE(QDir().rename(file.nativePath(), study.child(QStringLiteral("b.tgrid")).nativePath()));
    const fw::Ref<tv::Grid> before = c->mGrid;
    ASSERT_TRUE(c->gOpenFID(id));
    EXPECT_NE(c->mGrid, before);
    EXPECT_TRUE(id.contains(QStringLiteral("/b.tgrid "))) << qPrintable(id);

    QString nothing = QStringLiteral("file:///no/such/place/x.tgrid");
    const fw::Ref<tv::Grid> kept = c->mGrid;
    EXPECT_FALSE(c->gOpenFID(nothing));
    // A failed open keeps the current grid, unlike gRetrieve with an unknown name.
    EXPECT_EQ(c->mGrid, kept);
}

TEST_F(GridFileCommands, ACopyOpensInANewChangedWindowWithANewIdentity) {
    struct Window : tv::GridWindowInterface {
        QString className() const override { return QStringLiteral("CopyWindow"); }
        void InitFromGrid() override {}
        void Show() override { ++shown; }
        void setTitle(const QString& t) override { title = t; }
        QString Title() const override { return title; }
        void Close() override {}
        QString title;
        int shown = 0;
        fw::Ref<tv::Grid> grid;
    };
    const auto previous = tv::GridWindowInterface::Construct;
    fw::Ref<Window> made;
    // gCopy opens its window through this shared function, so replacing it catches both the window
    // and the grid handed to it.
    tv::GridWindowInterface::Construct = [&made](const fw::Ref<tv::Grid>& grid) {
        made = fw::Ref<Window>::make();
        made->grid = grid;
        return fw::Ref<tv::GridWindowInterface>(made);
    };
    c->gCopy();   // no current grid: nothing
    EXPECT_FALSE(made);

    ASSERT_TRUE(c->gOpenT(QStringLiteral("Study/a.tgrid")));
    // The current grid gets a window position so that its absence from the copy below means
    // something.
    c->mGrid->setData(QStringLiteral("Window"), fw::Variant(QStringLiteral("10 10 400 300")));
    const fw::Ref<tv::Grid> current = c->mGrid;
    const QString uid = current->Data(QStringLiteral("UID")).toString();
    c->gCopy();
    // The function is shared by the whole program and the lambda refers to a local of this test,
    // so the former one goes back once the copy is made.
    tv::GridWindowInterface::Construct = previous;
    ASSERT_TRUE(made);
    EXPECT_EQ(c->mGrid, current);
    EXPECT_EQ(current->Data(QStringLiteral("UID")).toString(), uid);
    EXPECT_NE(made->grid, current);
    EXPECT_NE(made->grid->Data(QStringLiteral("UID")).toString(), uid);
    EXPECT_EQ(made->grid->Data(QStringLiteral("Window")).toString(), QString());
    EXPECT_GE(made->shown, 1);
    EXPECT_TRUE(made->Changed);
    EXPECT_EQ(made->title, made->grid->GetFileName(true));

    c->SetNoUserAtScreen(true);
    EXPECT_THROW(c->gCopy(), fw::RuntimeException);
}

// Runs the source as a script of the context and answers what it left in "r".
QString runForResult(tv::cScriptContext& c, const QString& source) {
    c.ScriptExecute(source);
    return c.hGet({QStringLiteral("r")});
}

TEST_F(GridFileCommands, PrincipalComponentsFillTheScriptsArraysInPlaceOrAnew) {
    ASSERT_TRUE(c->gOpenT(QStringLiteral("Study/a.tgrid")));
    const qint64 nc = c->gGetI({QStringLiteral("NC")});
    // The six-parameter form fills the script's own arrays; the "Orig"
    // form hands its two loading variables new arrays.
    const QString script = QStringLiteral(
        "Dim means(0) As Double\nDim el(0, 0) As Double\nDim cl(0, 0) As Double\n"
        "Dim oldMeans As Variant = means\nDim oldEl As Variant = el\nDim oldCl As Variant = cl\n"
        "Dim p() As Double = %1(True, False, 3, means, el, cl)\n"
        "hSet(Str(UBound(p)) + \" \" + Str(UBound(means)) + \" \" + Str(UBound(el, 1)) + \" \" + "
        "Str(UBound(cl, 1)) + \" \" + Str(oldMeans Is means) + \" \" + Str(oldEl Is el) + \" \" + "
        "Str(oldCl Is cl), \"r\")\n");
    const auto expected = c->gGetEigen(true, false, 3);
    // Arrays count from 0, so with nc = 5 the bounds of means and cl would both read 4.
    const QString shape = QStringLiteral("%1 %2 3 %3 ").arg(expected.ubound()).arg(nc - 1).arg(nc - 1);
    // "Is" compares identity: True means the variable still holds the array it was declared with,
    // although that array has grown from its single element.
    EXPECT_EQ(runForResult(*c, script.arg(QStringLiteral("gGetEigen"))), shape + QStringLiteral("True True True"));
    // Even in this form means is filled in place; el and cl are the two that are replaced.
    EXPECT_EQ(runForResult(*c, script.arg(QStringLiteral("gGetEigenOrig"))), shape + QStringLiteral("True False False"));

    // Without a grid the arrays are left as they were.
    c->gRetrieve(QStringLiteral("none"));
    // The result is Nil and the bounds stay 0, as declared, even though this form would otherwise
    // hand out new arrays.
    EXPECT_EQ(runForResult(*c, QStringLiteral("Dim means(0) As Double\nDim el(0, 0) As Double\nDim cl(0, 0) As Double\n"
                                              "Dim p() As Double = gGetEigenOrig(True, False, 3, means, el, cl)\n"
                                              "hSet(Str(p Is Nil) + \" \" + Str(UBound(means)) + \" \" + "
                                              "Str(UBound(el, 1)), \"r\")\n")),
              QStringLiteral("True 0 0"));
}

} // namespace
