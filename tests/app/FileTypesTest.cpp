// The document kinds registered at process start and what file dialogs offer
// for each kind name.
#include <gtest/gtest.h>

#include "framework/gui/Dialogs.h"
#include "net/FileTypes.h"

using tv::FileTypes;

TEST(FileTypes, RegistersTheFiveKindsOnce) {
    FileTypes::Register();
    FileTypes::Register();
    ASSERT_EQ(FileTypes::All().size(), 5);
    const struct {
        const char* name;
        const char* extension;
        const char* creator;
    } rows[] = {
        {"Tavro Grids", "tgrids", "Qvkt"},   {"Tavro Net", "tnet", "Qvkt"},
        {"Tavro Grid", "tgrid", "Qvkt"},     {"Tavro Script", "tavroscript", "Qvkt"},
        {"Tavro Document", "tavrodoc", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto kind = FileTypes::Named(QString::fromLatin1(row.name).toUpper());
        ASSERT_TRUE(kind.has_value());
        EXPECT_EQ(kind->name, QLatin1String(row.name));
        EXPECT_EQ(kind->extension, QLatin1String(row.extension));
        EXPECT_EQ(kind->creator, QLatin1String(row.creator));
        EXPECT_TRUE(kind->conformsToText);
    }
}

TEST(FileTypes, DialogTypesFollowTheRegistration) {
    FileTypes::Register();
    EXPECT_TRUE(FileTypes::DialogTypes(QString()).isEmpty());
    EXPECT_TRUE(FileTypes::DialogTypes(QStringLiteral("Any")).isEmpty());
    EXPECT_EQ(fw::Dialogs::nameFilters(FileTypes::DialogTypes(QStringLiteral("tavro grid"))),
              QStringLiteral("Tavro Grid (*.tgrid)"));
    // A kind that is not one of the system's documents lets any file be chosen.
    const auto text = FileTypes::DialogTypes(QStringLiteral("Tavro Text"));
    ASSERT_EQ(text.size(), 1);
    EXPECT_EQ(text.front().name, QStringLiteral("Tavro Text"));
    EXPECT_TRUE(text.front().extensions.isEmpty());
    EXPECT_FALSE(FileTypes::Named(QStringLiteral("Tavro Text")).has_value());
}
