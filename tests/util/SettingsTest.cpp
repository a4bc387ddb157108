// The program's settings as a value, and the one accessor the code below the
// windows reads them through.
#include "util/Settings.h"

#include <functional>

#include <gtest/gtest.h>

#include <QFontDatabase>

#include "support/TestSupport.h"
#include "util/FileU.h"

namespace {

using tv::Settings;

// Each row changes a single field of a default Settings, so a row fails when equality overlooks
// that field. A field added to Settings goes unchecked until it gets a row here.
TEST(Settings, CompareByEveryField) {
    const Settings base;
    EXPECT_EQ(Settings(base), base);
    const struct {
        const char* name;
        std::function<void(Settings&)> change;
    } rows[] = {
        {"documents", [](Settings& s) { s.FDoc = fw::FolderItem::fromNativePath("/tmp/d"); }},
        {"preferences", [](Settings& s) { s.FPref = fw::FolderItem::fromNativePath("/tmp/p"); }},
        {"resources", [](Settings& s) { s.FResources = fw::FolderItem::fromNativePath("/tmp/r"); }},
        {"manuals", [](Settings& s) { s.FManual = fw::FolderItem::fromNativePath("/tmp/m"); }},
        {"report font", [](Settings& s) { s.Font = "DejaVu Sans"; }},
        {"fixed-width font", [](Settings& s) { s.FontFW = "DejaVu Sans Mono"; }},
        {"serif font", [](Settings& s) { s.FontSerif = "DejaVu Serif"; }},
        {"installed fonts", [](Settings& s) { s.Fonts = fw::Dictionary::create(); }},
        {"page setup", [](Settings& s) { s.PageSetupStr = "<!DOCTYPE plist>"; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh copy for each row keeps an earlier row's change from making a later comparison
        // unequal.
        Settings changed = base;
        row.change(changed);
        EXPECT_FALSE(changed == base);
    }
}

TEST(Settings, TheAccessorAnswersTheSettingsHandedOver) {
    Settings& before = tv::AppSettings();
    Settings own;
    own.FDoc = fw::FolderItem::fromNativePath("/tmp/handed-over");
    // The accessor then returns this very object, not a copy, as the address check shows. Since
    // own is a local, the earlier settings must be put back before the test ends, or later callers
    // would reach a destroyed object.
    tv::UseAppSettings(&own);
    EXPECT_EQ(&tv::AppSettings(), &own);
    EXPECT_EQ(tv::FileU::GetFolder("Tavro"), own.FDoc);
    tv::UseAppSettings(&before);
    EXPECT_EQ(&tv::AppSettings(), &before);
}

TEST(Settings, BeforeStartUpTheFontDatabaseAnswersEveryTime) {
    // Listed once and kept: the answers are those of a listing made now,
    // call after call.
    Settings early, listed;
    // Only listed gets a dictionary, with each family as both key and value; early keeps its
    // default Fonts, so the two take their families from different sources.
    listed.Fonts = fw::Dictionary::create();
    for (const QString& family : QFontDatabase::families())
        listed.Fonts->setValue(family, family);
    // On a machine with no fonts, value(0) gives an empty string instead of failing.
    const QString first = QFontDatabase::families().value(0);
    for (Settings* s : {&early, &listed}) {
        s->Font = QStringLiteral("Report Sans");
        s->FontFW = first;
    }
    const QStringList lists = {first, first.toUpper(), QStringLiteral("No Such Font,") + first, QStringLiteral("monospace"),
                               QStringLiteral("No Such Font"), QString()};
    // The second round repeats every question after the first has been answered, so an answer that
    // changed between calls would show.
    for (int round = 0; round < 2; ++round)
        for (const QString& list : lists) {
            SCOPED_TRACE(list.toStdString());
            EXPECT_EQ(early.EnsureFont(list), listed.EnsureFont(list));
        }
}

} // namespace
