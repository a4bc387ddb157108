// How a document window comes to be and the menu commands it handles itself:
// the open step, the menu bar, Ruler, Style and Edit Style with their check
// marks, the view-mode menu and the commands passed on or taken.
#include "document/ui/FWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/AppTestSupport.h"
#include "app/ManagerWindow.h"
#include "document/ui/cTabRule.h"
#include "document/ui/ccStyles.h"
#include "framework/gui/ComboBox.h"
#include "util/ui/GeneralUPlacement.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/Rectangle.h"
#include "text/LogStream.h"
#include "util/VersionU.h"

namespace {

using namespace tv;

class FWindowMenusTest : public tvtest::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        VersionU::InitSettings();
        window = new FWindow;
        window->showWindow();
    }
    static fw::MenuItem& item(const char* name) { return *fw::MenuBar::model().find(QString::fromLatin1(name)); }
    bool choose(const char* name) { return fw::MenuBar::choose(item(name), window); }
    // The check marks of Style and Edit Style as the menu would show them.
    QString marks() {
        fw::MenuBar::updateEnabling(window);
        return QStringLiteral("%1%2").arg(item("TextStyle").checked() ? 'S' : '-').arg(item("TextEditStyle").checked() ? 'E' : '-');
    }

    FWindow* window = nullptr;
};

TEST_F(FWindowMenusTest, ANewEmptyDocumentStartsClosedInPreviewOnTheApplicationsColour) {
    closeAll();
    App().mManager = new ManagerWindow;
    App().mManager->MakeNewDoc();
    const QList<FWindow*> docs = windowsOf<FWindow>();
    ASSERT_EQ(docs.size(), 1);
    FWindow* w = docs[0];
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->title(), QStringLiteral("Untitled"));
    EXPECT_EQ(w->getFTCtop(), 0);
    EXPECT_FALSE(w->TabRule()->getUse());
    EXPECT_EQ(w->ftc()->itsText(), QString());
    EXPECT_FALSE(w->ftc()->XChanged);
    // The starting character styles.
    for (const char* style : {"Plain", "Red", "Hilited"}) {
        SCOPED_TRACE(style);
        EXPECT_TRUE(w->ftc()->getDoc()->getCharacterStyle(QString::fromLatin1(style)));
    }
    EXPECT_EQ(w->modeMenuIndex(), 0);
    EXPECT_EQ(w->ftc()->Mode, FormattedText::Display_Mode::Page);
    EXPECT_EQ(w->ftc()->BackgroundColor, fw::rgb(229, 218, 166));
    EXPECT_EQ(w->Splitter()->fillColor(), QColor(14, 89, 68));
    // The application's menu bar is the window's, its command keys on Ctrl.
    ASSERT_NE(w->qtMenuBar(), nullptr);
    EXPECT_TRUE(w->qtMenuBar()->isVisible());
    EXPECT_EQ(item("TextRuler").keySequence(), QKeySequence(Qt::CTRL | Qt::Key_R));
    EXPECT_EQ(item("TextEditStyle").keySequence(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Y));
}

TEST_F(FWindowMenusTest, StyleAndEditStyleStepTheSplitAndCarryItsCheckMarks) {
    struct Step {
        const char* command;
        int split;
        const char* marks;
    };
    const Step steps[] = {
        {"TextStyle", 100, "S-"},      {"TextStyle", 0, "--"},        {"TextEditStyle", 246, "SE"},
        {"TextEditStyle", 100, "S-"},  {"TextEditStyle", 246, "SE"},  {"TextStyle", 0, "--"},
    };
    EXPECT_EQ(marks(), QStringLiteral("--"));
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.command) + " to " + std::to_string(s.split));
        ASSERT_TRUE(choose(s.command));
        EXPECT_EQ(window->getFTCtop(), s.split);
        EXPECT_EQ(marks(), QString::fromLatin1(s.marks));
    }
}

// Style (Ctrl+Y) in a new window shows the whole panel: the window grows to
// hold it and gets its width back when the panel is hidden again. On a
// screen too narrow for it the panel's left part, the size box among it,
// stays in view.
TEST_F(FWindowMenusTest, ShowingThePanelWidensTheWindowToHoldIt) {
    GeneralU::gScreens = [] {
        return QList<GeneralU::ScreenArea>{{QRect(0, 0, 3000, 2000), QRect(0, 0, 3000, 2000)}};
    };
    window->move(10, 10);
    ccStyles* panel = window->ccStyl();
    const int width = window->contentWidth();
    ASSERT_LT(width, ccStyles::kWidth);
    ASSERT_TRUE(choose("TextStyle"));
    ASSERT_EQ(window->getFTCtop(), 100);
    EXPECT_GE(window->contentWidth(), ccStyles::kWidth);
    EXPECT_GE(panel->left(), 0);
    EXPECT_LE(panel->left() + panel->width(), window->contentWidth());
    ASSERT_TRUE(choose("TextStyle"));
    EXPECT_EQ(window->getFTCtop(), 0);
    EXPECT_EQ(window->contentWidth(), width);

    GeneralU::gScreens = [] {
        return QList<GeneralU::ScreenArea>{{QRect(0, 0, 700, 2000), QRect(0, 0, 700, 2000)}};
    };
    window->move(0, 0);
    ASSERT_TRUE(choose("TextStyle"));
    EXPECT_LE(window->frameGeometry().right(), 700);
    EXPECT_EQ(panel->left(), 0);
    EXPECT_LE(panel->FontSizeCMB->left() + panel->FontSizeCMB->width(), window->contentWidth());
    GeneralU::gScreens = nullptr;
}

TEST_F(FWindowMenusTest, RulerTogglesItsCheckMarkAndMovesThePaneByItsHeight) {
    const int top = window->ftc()->y();
    fw::MenuBar::updateEnabling(window);
    EXPECT_FALSE(item("TextRuler").checked());
    ASSERT_TRUE(choose("TextRuler"));
    fw::MenuBar::updateEnabling(window);
    EXPECT_TRUE(item("TextRuler").checked());
    EXPECT_EQ(window->ftc()->y(), top + cTabRule::kHeight);
    EXPECT_EQ(window->TabRuleGetPref(), 1);
    ASSERT_TRUE(choose("TextRuler"));
    fw::MenuBar::updateEnabling(window);
    EXPECT_FALSE(item("TextRuler").checked());
    EXPECT_EQ(window->ftc()->y(), top);
    EXPECT_EQ(window->TabRuleGetPref(), 0);
}

TEST_F(FWindowMenusTest, SaveWhileChangedSaveAsAndPrintAlways) {
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "changed" : "unchanged");
        window->ftc()->XChanged = changed;
        fw::MenuBar::updateEnabling(window);
        EXPECT_EQ(item("FileSave").enabled(), changed);
        EXPECT_TRUE(item("FileSaveAs").enabled());
        EXPECT_TRUE(item("FilePrint").enabled());
        EXPECT_TRUE(item("FilePageSetup").enabled());
    }
}

TEST_F(FWindowMenusTest, TheViewModeMenuTakesOnlyItsFourModes) {
    window->SetModeMenu(3);
    EXPECT_EQ(window->modeMenuIndex(), 3);
    EXPECT_EQ(window->ftc()->Mode, FormattedText::Display_Mode::Single);
    for (const int outside : {4, -1}) {
        SCOPED_TRACE(outside);
        window->SetModeMenu(outside);
        EXPECT_EQ(window->modeMenuIndex(), 3);
        EXPECT_EQ(window->ftc()->Mode, FormattedText::Display_Mode::Single);
    }
}

TEST_F(FWindowMenusTest, DebugCGoesOnToTheApplicationAndDebugDStopsAtTheWindow) {
    const QString before = GeneralU::Log().Text();
    const fw::MenuItem debugD(QStringLiteral("DebugD"));
    EXPECT_TRUE(fw::MenuBar::dispatch(debugD, window));
    EXPECT_EQ(GeneralU::Log().Text(), before);
    // The application's DebugC lists the program's folders in the log.
    const fw::MenuItem debugC(QStringLiteral("DebugC"));
    EXPECT_FALSE(window->handleMenu(debugC));
    EXPECT_TRUE(fw::MenuBar::dispatch(debugC, window));
    EXPECT_NE(GeneralU::Log().Text(), before);
}

} // namespace
