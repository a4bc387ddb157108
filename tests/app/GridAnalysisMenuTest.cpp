// The grid window's analyses from the menu bar's Analyze menu: each item
// takes the path of its analysis button, the plain item as a click on the
// button's body, the Options submenu as a click on its right end.
#include "AppTestSupport.h"

#include <QMenuBar>
#include <QTest>

#include "analysis/ui/AnalysisDialog.h"
#include "analysis/ui/DisplayDia.h"
#include "analysis/ui/FocusDia.h"
#include "analysis/ui/OptionDialogKit.h"
#include "framework/gui/MenuBar.h"
#include "grid/ui/GridWindow.h"
#include "support/Soon.h"

namespace {

using namespace tv;

class GridAnalysisMenu : public tvtest::AppFixture {};

// The item of the open menu whose text (less its mnemonic) is `text`.
QAction* itemNamed(QMenu& menu, const QString& text) {
    for (QAction* a : menu.actions())
        if (QString(a->text()).remove(QLatin1Char('&')) == text)
            return a;
    return nullptr;
}

// Opens the Analyze menu with a click on its title.
QMenu* openAnalyze(fw::Window& window) {
    QMenuBar* bar = window.qtMenuBar();
    QAction* title = nullptr;
    for (QAction* a : bar->actions())
        if (QString(a->text()).remove(QLatin1Char('&')) == QLatin1String("Analyze"))
            title = a;
    if (!title)
        return nullptr;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

TEST_F(GridAnalysisMenu, EachAnalysisRunsFromTheMenuAndItsOptionsOpenFromTheSubmenu) {
    tvtest::OptionsUser user;
    fw::Window& window = *user.w->window();
    // The items, in the order of the buttons' rows, each enabled.
    QMenu* menu = openAnalyze(window);
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) {
            texts << QString(a->text()).remove(QLatin1Char('&'));
            EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
        }
    EXPECT_EQ(texts, QStringList({"Compare", "Match", "Crossplot", "RidiRere Map", "Synopsis", "Display",
                                  "Focus Cluster", "Style...", "Options"}));
    // Display runs at once, as its button's body does.
    QAction* display = itemNamed(*menu, QStringLiteral("Display"));
    ASSERT_NE(display, nullptr);
    const QStringList opened = tvtest::OptionsUser::windowsOpenedBy([&] {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(display).center());
    });
    EXPECT_TRUE(tvtest::OptionsUser::anyNamed(opened, QStringLiteral("Display"))) << opened.join(", ").toStdString();
    // Options › Focus Cluster... opens the analysis's options, as the
    // right end of its button does, and runs nothing yet.
    menu = openAnalyze(window);
    ASSERT_NE(menu, nullptr);
    QAction* options = itemNamed(*menu, QStringLiteral("Options"));
    ASSERT_NE(options, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(options).center());
    ASSERT_SOON(options->menu()->isVisible());
    QMenu* sub = options->menu();
    QAction* focus = itemNamed(*sub, QStringLiteral("Focus Cluster..."));
    ASSERT_NE(focus, nullptr);
    QTest::mouseClick(sub, Qt::LeftButton, {}, sub->actionGeometry(focus).center());
    QApplication::processEvents();
    EXPECT_NE(tvtest::openDialog<FocusDia>(), nullptr);
}

// Where no grid window is in front, the menu offers nothing to run.
TEST_F(GridAnalysisMenu, TheItemsAreOffOutsideAGridWindow) {
    auto* other = new fw::Window(fw::WindowKind::Document, 300, 200);
    other->showWindow();
    QMenu* menu = openAnalyze(*other);
    ASSERT_NE(menu, nullptr);
    for (QAction* a : menu->actions()) {
        if (!a->isSeparator()) {
            EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
        }
    }
    QTest::keyClick(menu, Qt::Key_Escape);
}

} // namespace
