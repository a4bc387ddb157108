// The document kinds registered at process start and what file choosers
// offer for each kind name.
#include <gtest/gtest.h>

#include <QSet>

#include "framework/gui/Dialogs.h"
#include "util/FileTypes.h"

using tv::FileTypes;

// Each row pairs a kind's own accessor with the literal values expected of it, and the row order
// is the order the registered list must have.
TEST(FileTypes, RegistersTheFiveKindsOnceInOrder) {
    FileTypes::Register();
    // The second call must add nothing: a repeated entry would make the count below differ from
    // five.
    FileTypes::Register();
    const struct {
        const tv::FileType& kind;
        const char* name;
        const char* extension;
        const char* creator;
    } rows[] = {
        {FileTypes::TavroGrids(), "Tavro Grids", ".tgrids", "Qvkt"},
        {FileTypes::TavroNet(), "Tavro Net", ".tnet", "Qvkt"},
        {FileTypes::TavroGrid(), "Tavro Grid", ".tgrid", "Qvkt"},
        {FileTypes::TavroScript(), "Tavro Script", ".tavroscript", "Qvkt"},
        {FileTypes::TavroDoc(), "Tavro Document", ".tavrodoc", ""},
    };
    const auto& all = FileTypes::pAllFileTypes();
    // Asserted rather than expected, since the loop reads positions 0 to 4 and a shorter list
    // would be indexed past its end.
    ASSERT_EQ(all.size(), 5);
    QSet<QString> identifiers;
    for (int i = 0; i < 5; ++i) {
        const auto& row = rows[i];
        SCOPED_TRACE(row.name);
        // Ties the list to the accessors: position 2, say, must hold the kind that TavroGrid()
        // returns.
        EXPECT_EQ(all.at(i).Name, row.kind.Name);
        EXPECT_EQ(row.kind.Name, QLatin1String(row.name));
        EXPECT_EQ(row.kind.Extension, QLatin1String(row.extension));
        EXPECT_EQ(row.kind.CreatorCode, QLatin1String(row.creator));
        EXPECT_TRUE(row.kind.TypeCode.isEmpty());
        EXPECT_TRUE(row.kind.MIMEType.isEmpty());
        EXPECT_FALSE(row.kind.Imported);
        EXPECT_EQ(row.kind.ConformsTo, QStringLiteral("public.text"));
        // Three dots means four parts, as in a.b.c.d.
        EXPECT_EQ(row.kind.Identifier.count(QLatin1Char('.')), 3);
        identifiers.insert(row.kind.Identifier);
        // Lookup by name ignores case: "TAVRO GRID" must still find .tgrid.
        EXPECT_EQ(FileTypes::Named(row.kind.Name.toUpper())->Extension, row.kind.Extension);
    }
    // A set drops duplicates, so five entries left means that no two kinds share an identifier.
    EXPECT_EQ(identifiers.size(), 5);
}

TEST(FileTypes, ChoosersOfferTheKindsExtension) {
    // Registers for itself, so the test also passes when run alone or first.
    FileTypes::Register();
    // An empty name and "Any" both give an empty list, unlike an unknown name, which still gives
    // one entry.
    EXPECT_TRUE(FileTypes::DialogTypes(QString()).isEmpty());
    EXPECT_TRUE(FileTypes::DialogTypes(QStringLiteral("Any")).isEmpty());
    // Asked for in lower case, the filter shows the name as registered.
    EXPECT_EQ(fw::Dialogs::nameFilters(FileTypes::DialogTypes(QStringLiteral("tavro grid"))),
              QStringLiteral("Tavro Grid (*.tgrid)"));
    // A kind that is not one of the system's documents lets any file be chosen.
    EXPECT_FALSE(FileTypes::Named(QStringLiteral("Tavro Text")).has_value());
    // The unknown name is kept as the filter's caption, with * where a registered kind has its
    // extension.
    EXPECT_EQ(fw::Dialogs::nameFilters(FileTypes::DialogTypes(QStringLiteral("Tavro Text"))),
              QStringLiteral("Tavro Text (*)"));
}
