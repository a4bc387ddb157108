/*
 * Checks how a grid names itself and its parts: identifiers put together from flag bits, names
 * taken from keyed values or the file, words for elements and constructs, and the search for an
 * equal element or construct in another grid. alpha builds the grid with every identifier part
 * filled in, and the identifier tests start from a fresh one because rows change its file or date.
 * The remaining tests use new or small grids, so that missing names and counts of zero are covered
 * too.
 */
#include <gtest/gtest.h>

#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/Ratings.h"

namespace {

// Five elements, of which only the last, index 4, is given a note here; the item identifiers below
// rely on both.
fw::Ref<tv::Grid> alpha() {
    auto g = tvtest::smallGrid({"e0", "e1", "e2", "e3", "e4"});
    g->setData("Name", "Alpha");
    g->setData("Note", "first");
    g->setData("Date", "2024-05-01");
    g->setData("Time", "09:30:00");
    g->setData("UID", "UID123456");
    g->Elements->GetElement(4)->note = "late";
    return g;
}

TEST(GridIdentity, GridIdentifierFromFlags) {
    struct Row {
        const char* name;
        std::int64_t flags;
        const char* separator;
        const char* file;   // "" none
        const char* date;   // nullptr: keep
        const char* expected;
    } rows[] = {
        {"name", 2, "", "", nullptr, "Alpha"},
        {"0 becomes 2", 0, "", "", nullptr, "Alpha"},
        {"note in parentheses", 6, "", "", nullptr, "Alpha (first)"},
        {"note with a separator", 6, ", ", "", nullptr, "Alpha, first"},
        {"note alone", 4, "", "", nullptr, "first"},
        {"leading UID", 3, "", "", nullptr, "UID123456: Alpha"},
        {"UID alone", 1, "", "", nullptr, "UID123456"},
        {"file name with extension", 1, "", "/tmp/Study.txt", nullptr, "Study.txt"},
        {"name date time", 26, "", "", nullptr, "Alpha 2024-05-01 09:30:00"},
        {"empty date keeps its place", 10, "", "", "", "Alpha "},
    };
    // The flags add up: 1 is the UID, or the file name once a file is set, 2 the name, 4 the note,
    // 8 the date and 16 the time. So 26 is 2 + 8 + 16. With 10, an empty date still leaves the
    // blank after the name.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = alpha();
        if (*row.file)
            g->setitsFile(fw::FolderItem::fromNativePath(row.file));
        // The empty text is written straight into mData instead of through setData; a null pointer
        // keeps the date alpha has set.
        if (row.date)
            g->mData->setValue("Date", QString::fromLatin1(row.date));
        EXPECT_EQ(g->MakeGridID(row.flags, row.separator), QString::fromLatin1(row.expected));
    }
}

TEST(GridIdentity, ItemIdentifierAddsNumberAndNote) {
    auto g = alpha();
    // 258 is 256 + 2, the item number and the name. The index counts from 0 and the number shown
    // from 1, so 4 gives 5.
    EXPECT_EQ(g->MakeGridID(258, 4, "E", ""), QStringLiteral("Alpha 5"));
    EXPECT_EQ(g->MakeGridID(770, 4, "E", ""), QStringLiteral("Alpha 5: late"));
    // 770 adds 512, the item's note, but with an empty kind the note is left out and only the
    // number remains.
    EXPECT_EQ(g->MakeGridID(770, 4, "", ""), QStringLiteral("Alpha 5"));
    EXPECT_EQ(g->GetIdentifier(-1), QStringLiteral("Alpha"));
}

TEST(GridIdentity, IdentifierFlagsLiveInStyleField16) {
    auto g = tv::Grid::New();
    const QString def = g->Data("Style").toString();
    g->setitsID(5);
    EXPECT_EQ(g->itsID(), 5);
    // section counts from 0, so 15 is the sixteenth field.
    EXPECT_EQ(g->Data("Style").toString().section(QLatin1Char(','), 15, 15), QStringLiteral("5"));
    g->setitsID(0);
    // Going back to 0 restores the default text and leaves no stored Style at all; Data supplies
    // the default by itself.
    EXPECT_EQ(g->Data("Style").toString(), def);
    EXPECT_FALSE(g->DataExists("Style"));
}

TEST(GridIdentity, NamesFromKeyedValuesAndFile) {
    struct Row {
        const char* name;
        const char* gridName;
        const char* file;
        const char* getName;       // GetName(true)
        const char* getFileName;   // GetFileName(true)
    } rows[] = {
        {"file only", "", "/tmp/Study.txt", "Study", "Study"},
        {"nothing", "", "", "", ""},
        {"name only", "Alpha", "", "Alpha", "Alpha"},
        {"first point cuts", "", "/tmp/my.study.txt", "my", "my"},
    };
    // With true, an empty name falls back to the file's name up to its first point, so
    // my.study.txt gives my. With false, GetName returns the keyed value alone, even when that is
    // empty.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = tv::Grid::New();
        g->setData("Name", row.gridName);
        if (*row.file)
            g->setitsFile(fw::FolderItem::fromNativePath(row.file));
        EXPECT_EQ(g->GetName(true), QString::fromLatin1(row.getName));
        EXPECT_EQ(g->GetFileName(true), QString::fromLatin1(row.getFileName));
        EXPECT_EQ(g->GetName(false), QString::fromLatin1(row.gridName));
    }
    auto g = tv::Grid::New();
    EXPECT_EQ(g->Path(), QString());
    // Without a name or a file there is nothing to build a file name from, so the result is empty
    // although a folder is given.
    EXPECT_EQ(g->MakeGridFID(fw::FolderItem::fromNativePath("/tmp")), QString());
}

TEST(GridIdentity, ItemWordsAndWeightTexts) {
    struct Row {
        int elements;
        bool capitalise;
        const char* expected;
    } rows[] = {{0, false, "elements"}, {1, false, "element"}, {2, false, "elements"}, {2, true, "Elements"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.elements);
        auto g = tv::Grid::New();
        for (int i = 0; i < row.elements; ++i)
            g->AddElement1("x", "", 1);
        // Only a count of exactly 1 takes the singular; 0 is plural like 2.
        EXPECT_EQ(g->GetNameEC(true, row.capitalise), QString::fromLatin1(row.expected));
        EXPECT_EQ(g->GetNameEC(false, false), QStringLiteral("constructs"));
    }
    auto g = tv::Grid::New();
    // The arguments select elements, constructs and the bracketed form with its leading blank. The
    // brackets appear even when neither kind is selected.
    EXPECT_EQ(g->GetWtStr(true, true, true), QStringLiteral(" [Weighted elements & constructs]"));
    EXPECT_EQ(g->GetWtStr(false, true, false), QStringLiteral("Weighted constructs"));
    EXPECT_EQ(g->GetWtStr(false, false, true), QStringLiteral(" []"));
}

TEST(GridIdentity, SameElementAndConstructFindTheFirstMatch) {
    auto g = tvtest::smallGrid({"Ann", "Ben", "Mother"});
    auto mother = fw::Ref<tv::Element>::make();
    mother->Constructor(g, "MOTHER", "", 1);
    // Letter case is ignored, so MOTHER finds Mother at index 2; -1 means no match.
    EXPECT_EQ(g->SameElement(mother), 2);
    mother->name = "Father";
    EXPECT_EQ(g->SameElement(mother), -1);

    auto other = tvtest::smallGrid({"x"});
    auto kind = other->Constructs->GetConstruct(0);   // kind / cruel
    EXPECT_EQ(g->SameConstruct(kind), 0);
    kind->rev = true;                                  // reads cruel / kind
    // Poles are compared in the order they read, so a reversed kind / cruel does not match the
    // stored kind / cruel.
    EXPECT_EQ(g->SameConstruct(kind), -1);
    tvtest::addRatings(g, "cruel", "kind", "", {});
    // Sets the mark again so that the check does not depend on what the earlier calls did to it.
    // The pair just added follows three constructs, hence index 3.
    kind->rev = true;
    EXPECT_EQ(g->SameConstruct(kind), 3);
}

} // namespace
