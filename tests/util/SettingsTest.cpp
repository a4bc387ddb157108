// The program's settings as a value, and the one accessor the code below the
// windows reads them through.
#include "util/Settings.h"

#include <functional>

#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "util/FileU.h"

namespace {

using tv::Settings;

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
        Settings changed = base;
        row.change(changed);
        EXPECT_FALSE(changed == base);
    }
}

TEST(Settings, TheAccessorAnswersTheSettingsHandedOver) {
    Settings& before = tv::AppSettings();
    Settings own;
    own.FDoc = fw::FolderItem::fromNativePath("/tmp/handed-over");
    tv::UseAppSettings(&own);
    EXPECT_EQ(&tv::AppSettings(), &own);
    EXPECT_EQ(tv::FileU::GetFolder("Tavro"), own.FDoc);
    tv::UseAppSettings(&before);
    EXPECT_EQ(&tv::AppSettings(), &before);
}

} // namespace
