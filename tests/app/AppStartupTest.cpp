/*
 * Starts the whole program inside the fixture's folder roots and checks what the start leaves
 * behind: shared statics, folders, menus, fonts, recent files and the window icon. The tests act
 * on the one shared App() object and on static values outside it, so each sets up the state it
 * depends on before calling InitApp, InitFonts or EnsureFont. Files and stored preferences have to
 * be in place before InitApp, which reads them while it runs.
 */
#include "AppTestSupport.h"

#include <QIcon>

#include "app/ManagerWindow.h"
#include "support/Soon.h"
#include "grid/Grid.h"
#include "net/MapU.h"
#include "util/VersionU.h"

namespace {

using namespace tv;
using tvtest::AppFixture;

class AppStartupTest : public AppFixture {};

TEST_F(AppStartupTest, StartUpSetsTheSharedValuesFoldersMenusAndStartWindow) {
    // An existing product folder with some of its folders, one holding a file.
    const fw::FolderItem kept =
        write(roots.documents, QStringLiteral("Tavrola/GridScripts/keep.txt"), QByteArrayLiteral("mine"));
    // With GridScripts already made by keep.txt, three of the product folders exist before the
    // start. Four more bring the count checked below to 7.
    for (const char* present : {"NetScripts", "ServerDocs"})
        QDir().mkpath(roots.documents.nativePath() + QStringLiteral("/Tavrola/") + QString::fromLatin1(present));
    // The Help menu is expected to list this file as Manual, without the product name or the .pdf
    // ending.
    write(roots.resources, QStringLiteral("Manuals/Tavrola Manual.pdf"), QByteArrayLiteral("%PDF"));
    const fw::FolderItem recent = write(root, QStringLiteral("recent.txt"), QByteArrayLiteral("r"));
    write(roots.preferences, QStringLiteral("Tavrola/recentmenu"), recent.urlPath().toUtf8());
    // A fresh object and zeroed statics keep values from an earlier test from passing the checks.
    // The statics are not part of App(), so assigning a new TavroApp does not reset them.
    App() = TavroApp();
    VersionU::gBackCol = VersionU::gForeCol = VersionU::gNeutralCol = 0;
    VersionU::gUndoMax = 0;
    MapU::MClickTime = MapU::MDoubleTime = MapU::MDoubleMaxMove = 0;
    MapU::MCanvasCol = 0;
    MapU::dashA.clear();
    // Starts with a wrong entry rather than empty: if the start appended to the list, the 1 would
    // stay in front and the comparison with {2, 2, 2, 2, 2, 6} would fail.
    MapU::dashD = {1};
    AppDiagnostics::MDb.Capture();

    App().InitApp(roots);

    // The mask drops the top byte, so only red, green and blue count here. MCanvasCol below is
    // compared whole, and its top byte must be 00.
    EXPECT_EQ(VersionU::gBackCol & 0xFFFFFFu, 0xE5DAA6u);
    EXPECT_EQ(VersionU::gForeCol & 0xFFFFFFu, 0x0E5944u);
    EXPECT_EQ(VersionU::gNeutralCol & 0xFFFFFFu, 0x808080u);
    EXPECT_EQ(VersionU::gUndoMax, 50);
    // The net drawing module's settings.
    EXPECT_EQ(MapU::MClickTime, 12);
    EXPECT_EQ(MapU::MDoubleTime, 32);
    EXPECT_EQ(MapU::MDoubleMaxMove, 5);
    EXPECT_EQ(MapU::MCanvasCol, 0x00FFFFE1u);
    const struct {
        const char* name;
        const QList<double>* pattern;
        QList<double> values;
    } dashes[] = {{"dashA", &MapU::dashA, {10, 6}},
                  {"dashB", &MapU::dashB, {6, 6}},
                  {"dashC", &MapU::dashC, {2, 2}},
                  {"dashD", &MapU::dashD, {2, 2, 2, 2, 2, 6}},
                  {"dashE", &MapU::dashE, {2, 2, 2, 6}}};
    for (const auto& d : dashes) {
        SCOPED_TRACE(d.name);
        EXPECT_EQ(*d.pattern, d.values);
    }
    // Two empty snapshots.
    EXPECT_EQ(AppDiagnostics::MDa.Bound(), -1);
    EXPECT_EQ(AppDiagnostics::MDb.Bound(), -1);
    // This loop proves that each named folder exists, but would not notice an extra one; the count
    // after it does.
    for (const QString& name : TavroApp::DocumentFolderNames()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(App().FDoc.child(name).isFolder());
    }
    EXPECT_EQ(App().FDoc.count(), 7);   // the four missing ones made, nothing else
    EXPECT_EQ(read(kept), QByteArrayLiteral("mine"));
    EXPECT_TRUE(App().FPref.isFolder());
    EXPECT_EQ(captions(HelpMenu()), QStringList({"Manual", "-", "About Tavrola"}));
    ASSERT_EQ(App().RecentFiles.size(), 1);
    EXPECT_EQ(App().RecentFiles[0], recent);
    EXPECT_EQ(captions(FileOpenRecent()), QStringList({"recent.txt"}));
    ASSERT_TRUE(App().mManager);
    EXPECT_TRUE(App().mManager->isVisible());
    EXPECT_FALSE(App().Font.isEmpty());
    EXPECT_FALSE(App().FontSerif.isEmpty());
    EXPECT_FALSE(App().FontFW.isEmpty());
}

// The dictionary of installed fonts is replaced by three known names, so the results do not depend
// on the machine.
TEST_F(AppStartupTest, FontListsResolveAgainstTheInstalledFonts) {
    App().Fonts = fw::Dictionary::create();
    for (const char* name : {"Verdana", "DejaVu Sans Mono", "Gentium"})
        App().Fonts->setValue(QString::fromLatin1(name), QString::fromLatin1(name));
    App().Font = QStringLiteral("Verdana");
    App().FontSerif = QStringLiteral("Gentium");
    // Empty for the whole table, so that "monospace" yields nothing and the search moves on to the
    // next name in the list.
    App().FontFW = QString();
    // Lists are split at the comma alone. "Arial, Gentium" gives "Arial" and " Gentium"; the
    // leading blank makes the second an unknown name, so the result falls back to App().Font,
    // Verdana.
    const struct {
        const char* name;
        const char* list;
        const char* font;
    } rows[] = {
        {"empty list", "", "Verdana"},
        {"first installed", "Nope,Gentium", "Gentium"},
        {"none installed", "Nope,Other", "Verdana"},
        {"blank belongs to the name", "Arial, Gentium", "Verdana"},
        {"letter case ignored", "gentium", "Gentium"},
        {"serif before monospace", "serif,monospace", "Gentium"},
        {"empty monospace goes on", "monospace,DejaVu Sans Mono", "DejaVu Sans Mono"},
        {"sans-serif", "sans-serif", "Verdana"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(App().EnsureFont(QString::fromLatin1(r.list)), QString::fromLatin1(r.font));
    }
    App().FontFW = QStringLiteral("DejaVu Sans Mono");
    EXPECT_EQ(App().EnsureFont(QStringLiteral("monospace")), QStringLiteral("DejaVu Sans Mono"));
}

TEST_F(AppStartupTest, TheThreeFontsAreNeverEmpty) {
    App().InitFonts();
    for (const QString* font : {&App().Font, &App().FontSerif, &App().FontFW}) {
        EXPECT_FALSE(font->isEmpty());
        // A font must be an installed one, or else the same as App().Font, which may itself be
        // missing from the dictionary.
        EXPECT_TRUE(App().Fonts->hasKey(*font) || *font == App().Font);
    }
}

TEST_F(AppStartupTest, ASavedGridJoinsTheRecentFiles) {
    App().InitApp(roots);
    const fw::FolderItem file = root.child(QStringLiteral("family.tgrid"));
    auto grid = Grid::New();
    grid->setData(QStringLiteral("Name"), QStringLiteral("Family"));
    ASSERT_TRUE(grid->Save(file));
    // The callback is static and would outlast this test, so it is cleared as soon as the save has
    // used it.
    Grid::RecentUpdate = nullptr;
    ASSERT_FALSE(App().RecentFiles.isEmpty());
    // The list and the menu run in opposite directions: the newest file is last in RecentFiles but
    // first in the menu.
    EXPECT_EQ(App().RecentFiles.last(), file);
    EXPECT_EQ(captions(FileOpenRecent()).first(), QStringLiteral("family.tgrid"));
}

// Notes whether the application had a window icon when the window it
// watches first painted.
class IconAtFirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted) {
            // Set at the first paint and never cleared, so later paints cannot overwrite hadIcon.
            // The filter sees the event before the window does, and passing it on to QObject lets
            // the painting go ahead.
            painted = true;
            hadIcon = !QApplication::windowIcon().isNull();
        }
        return QObject::eventFilter(watched, event);
    }
    bool painted = false;
    bool hadIcon = false;
};

// The program's icon is looked for and given to the windows once the start
// window has painted: the first paint does not wait for it.
TEST_F(AppStartupTest, TheWindowsTakeTheProgramsIconOnceTheStartWindowHasPainted) {
    // The icon belongs to the whole application, so one left by an earlier test would spoil both
    // the null check and hadIcon.
    QApplication::setWindowIcon(QIcon());
    IconAtFirstPaint watch;
    App().InitApp(roots);
    ASSERT_TRUE(App().mManager);
    // The window exists only after InitApp, so the filter can be no earlier. It still catches the
    // first paint as long as InitApp returns before the window has painted.
    App().mManager->installEventFilter(&watch);
    EXPECT_TRUE(QApplication::windowIcon().isNull());
    EXPECT_SOON(!QApplication::windowIcon().isNull());
    // Needed beside the next check: hadIcon starts as false, so without a paint that check would
    // pass and prove nothing.
    EXPECT_TRUE(watch.painted);
    EXPECT_FALSE(watch.hadIcon);
    // The picture of the program's own files.
    EXPECT_FALSE(QApplication::windowIcon().pixmap(32).isNull());
    App().mManager->removeEventFilter(&watch);
}

} // namespace
