// Each kind of drawn control as a screen reader finds it in the windows that
// use it, through Qt's accessibility: the role, name, states and actions of
// the Qt widget of its kind; its actions doing what a click does; and what
// it tells a listening screen reader as its state, name or value changes.
#include "DrawnKindsWindows.h"

#include <functional>

#include <QAccessibleActionInterface>
#include <QSet>
#include <QTest>
#include <QToolButton>

#include "analysis/ui/AnalysisDialog.h"
#include "analysis/ui/OptionDialogKit.h"
#include "app/ManagerWindow.h"
#include "document/ui/ClickSwitch.h"
#include "document/ui/FWindow.h"
#include "document/ui/SubSup.h"
#include "document/ui/cLeader.h"
#include "document/ui/cTabSelect.h"
#include "document/ui/ccStyles.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/SegmentedControl.h"
#include "framework/gui/TestHooks.h"
#include "grid/GridU.h"
#include "grid/ui/ClassDlg.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/cMetavalue.h"
#include "net/MapWindowInterface.h"
#include "net/Node.h"
#include "net/ui/LinkButton.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapStylesDialog.h"
#include "net/ui/MapWindow.h"
#include "net/ui/NodeShapeButton.h"
#include "net/ui/NodeTypeCanvas.h"
#include "support/AssistiveClient.h"
#include "support/Soon.h"
#include "text/ui/KClick.h"
#include "text/ui/MessageDialogs.h"
#include "text/ui/Swatch.h"

namespace {

using namespace tv;

const QString kPress = QAccessibleActionInterface::pressAction();
const QString kMenu = QAccessibleActionInterface::showMenuAction();
const QString kToggle = QAccessibleActionInterface::toggleAction();

QAccessibleInterface* of(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }
QStringList actionsOf(QAccessibleInterface* i) {
    return i && i->actionInterface() ? i->actionInterface()->actionNames() : QStringList();
}

// The windows that hold every drawn kind, and the start window.
class DrawnKindsReadAloud : public tvtest::DrawnKindsWindows {
protected:
    void SetUp() override {
        manager = new ManagerWindow;
        manager->showWindow();
        DrawnKindsWindows::SetUp();
    }

    ManagerWindow* manager = nullptr;
};

TEST_F(DrawnKindsReadAloud, EachKindReadsAsQtsWidgetOfItsKind) {
    using tvtest::AnalysisButton;
    struct Row {
        const char* what;
        std::function<QWidget*()> control;
        QAccessible::Role role;
        const char* name;
        bool checked, selected, popup;
        QStringList actions;
    };
    const Row rows[] = {
        {"the start window's first tab", [&] { return manager->Pane[0]; }, QAccessible::PageTab, "Manager", false,
         true, false, {kPress}},
        {"the start window's second tab", [&] { return manager->Pane[1]; }, QAccessible::PageTab, "TavroServe", false,
         false, false, {kPress}},
        {"a New button, named with its group", [&] { return manager->GridBut[0]; }, QAccessible::PushButton,
         "TavroGrid: New", false, false, false, {kPress}},
        {"a group's menu mark", [&] { return manager->MenTxt[1]; }, QAccessible::ButtonMenu, "Net script files",
         false, false, true, {kMenu}},
        {"an analysis button with its options mark", [&] { return g().AKC[AnalysisButton::CompareButton]; },
         QAccessible::PushButton, "Compare", false, false, false, {kPress, KClick::kOptionsAction}},
        {"the Nimbrel button with its menu", [&] { return g().NBKC; }, QAccessible::PushButton, "Nimbrel", false,
         false, true, {kPress, kMenu}},
        {"the grid's Elements tab", [&] { return g().Pane[1]; }, QAccessible::PageTab, "Elements", false, false,
         false, {kPress}},
        {"a chosen shape of the Styles window", [&] { return styles->Shape[2]; }, QAccessible::RadioButton,
         nullptr, true, false, false, {kPress}},
        {"a shape not chosen", [&] { return styles->Shape[0]; }, QAccessible::RadioButton, nullptr, false, false,
         false, {kPress}},
        {"a line style of the Styles window", [&] { return styles->LineBut[0]; }, QAccessible::RadioButton,
         "Line style: none", styles->LineBut[0]->value, false, false, {kPress}},
        {"a head offset", [&] { return styles->HeadBut[9]; }, QAccessible::RadioButton, "Head offset 1", false,
         false, false, {kPress}},
        {"a colour swatch", [&] { return styles->BackC; }, QAccessible::ButtonMenu, "Set background colour, Red", false,
         false, true, {kPress, kMenu}},
        {"the text format switch", [&] { return panel().CharCS; }, QAccessible::PushButton, "Text format styles",
         false, false, false, {kToggle}},
        {"the tab leader picker", [&] { return document->TabSelect()->Leader; }, QAccessible::ButtonMenu,
         "Select tab leader, none", false, false, true, {kPress, kMenu}},
        {"the node types of the net window", [&] { return net->NodeTypes(); }, QAccessible::List, nullptr, false,
         false, false, {}},
        {"the script level picker", [&] { return panel().subsupctl; }, QAccessible::Grouping, nullptr, false, false,
         false, {}},
    };
    // A shape and a script level picked as a click picks them; a colour set.
    QTest::mouseClick(styles->Shape[2], Qt::LeftButton, {}, styles->Shape[2]->rect().center());
    styles->BackC->SetColorSilent(fw::rgb(255, 0, 0));
    panel().subsupctl->SetScript(-1);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        QWidget* control = r.control();
        ASSERT_NE(control, nullptr);
        QAccessibleInterface* i = of(control);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->role(), r.role);
        if (r.name)
            EXPECT_EQ(i->text(QAccessible::Name), QString::fromUtf8(r.name));
        else
            EXPECT_FALSE(i->text(QAccessible::Name).isEmpty() && i->childCount() == 0);
        const QAccessible::State s = i->state();
        EXPECT_EQ(bool(s.checked), r.checked);
        EXPECT_EQ(bool(s.selected), r.selected);
        EXPECT_EQ(bool(s.hasPopup), r.popup);
        EXPECT_EQ(actionsOf(i), r.actions);
    }
    // A shape is named for what it picks.
    EXPECT_FALSE(of(styles->Shape[5])->text(QAccessible::Name).isEmpty());
    EXPECT_NE(of(styles->Shape[5])->text(QAccessible::Name), of(styles->Shape[6])->text(QAccessible::Name));
    // A line style is its pattern in words, each of the row's thirteen its own.
    const std::pair<int, const char*> lines[] = {{1, "Line style: solid"},
                                                 {2, "Line style: long dashes"},
                                                 {4, "Line style: dots"},
                                                 {7, "Line style: double, solid"},
                                                 {12, "Line style: double, dots in pairs"}};
    for (const auto& [index, name] : lines)
        EXPECT_EQ(of(styles->LineBut[index])->text(QAccessible::Name), QString::fromUtf8(name));
    QSet<QString> lineNames;
    for (int i = 0; i < 13; ++i)
        lineNames.insert(of(styles->LineBut[i])->text(QAccessible::Name));
    EXPECT_EQ(lineNames.size(), 13);
    // A swatch's value is its colour in words.
    EXPECT_EQ(of(styles->BackC)->text(QAccessible::Value), QStringLiteral("Red"));
    // The script levels are three radio buttons, the one picked checked.
    QAccessibleInterface* levels = of(panel().subsupctl);
    ASSERT_EQ(levels->childCount(), 3);
    EXPECT_EQ(levels->child(0)->text(QAccessible::Name), QStringLiteral("Superscript"));
    EXPECT_EQ(levels->child(0)->role(), QAccessible::RadioButton);
    EXPECT_FALSE(levels->child(1)->state().checked);
    EXPECT_TRUE(levels->child(2)->state().checked);
    // The node types are the list's items, the chosen one selected.
    QAccessibleInterface* types = of(net->NodeTypes());
    ASSERT_GT(types->childCount(), 0);
    EXPECT_EQ(types->child(0)->role(), QAccessible::ListItem);
    EXPECT_EQ(types->child(0)->text(QAccessible::Name), net->NodeTypes()->itsMap->Nodes[0]->label);
    EXPECT_TRUE(types->child(0)->state().selected);
    // The alignment segments, captioned with a letter each, are named in words.
    const QList<QToolButton*> segments = panel().segAlignment->findChildren<QToolButton*>();
    ASSERT_EQ(segments.size(), 3);
    EXPECT_EQ(of(segments[0])->text(QAccessible::Name), QStringLiteral("Align left"));
    EXPECT_EQ(of(segments[2])->text(QAccessible::Name), QStringLiteral("Align right"));
    // The metavalue rows' ticks are named by the value they offer.
    const QString open = of(g().SMOpen->metChk()->focusTarget())->text(QAccessible::Name);
    EXPECT_TRUE(open.contains(g().SMOpen->namTxt()->text())) << open.toStdString();
    EXPECT_NE(open, of(g().SMNone->metChk()->focusTarget())->text(QAccessible::Name));
}

// A label that heads a row or a group of controls is their label to a
// screen reader, and buttons of one caption in a window are named with it;
// the label is no control's name in their stead (a reader would say the
// row's label alone).
TEST_F(DrawnKindsReadAloud, ARowsOrGroupsLabelIsTiedToItsControls) {
    auto* classes = new ClassDlg(g(), 0, false);
    QApplication::processEvents();
    const auto labelledBy = [](fw::Label* label) {
        QList<QWidget*> out;
        for (const auto& [i, relation] : of(label->qt())->relations(QAccessible::Labelled))
            if (relation == QAccessible::Labelled && i->object()->isWidgetType())
                out.append(static_cast<QWidget*>(i->object()));
        return out;
    };
    const struct {
        const char* what;
        fw::Label* label;
        QList<fw::Control*> controls;
        const char* name;   // of the first control
    } rows[] = {
        {"a group's title on the start window", manager->GridText, {manager->GridBut[0], manager->GridBut[1]},
         "TavroGrid: New"},
        {"a row's label of the Class dialog", classes->ConstructTxt, {classes->ConAddBut, classes->ConNotBut},
         "Construct: Add"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const QList<QWidget*> tied = labelledBy(r.label);
        for (fw::Control* c : r.controls) {
            EXPECT_TRUE(tied.contains(c->focusTarget())) << c->objectName().toStdString();
            EXPECT_TRUE(of(c->focusTarget())->relations(QAccessible::Label).isEmpty());
        }
        EXPECT_EQ(of(r.controls.first()->focusTarget())->text(QAccessible::Name), QString::fromUtf8(r.name));
        EXPECT_EQ(of(r.label->qt())->role(), QAccessible::StaticText);
        EXPECT_EQ(of(r.label->qt())->text(QAccessible::Name), r.label->qt()->text());
    }
    classes->close();
}

TEST_F(DrawnKindsReadAloud, AnActionDoesWhatAClickDoes) {
    const auto act = [](QWidget* control, const QString& action, int child = -1) {
        QAccessibleInterface* i = of(control);
        if (child >= 0)
            i = i->child(child);
        ASSERT_NE(i, nullptr);
        ASSERT_NE(i->actionInterface(), nullptr);
        i->actionInterface()->doAction(action);
    };
    // A tab's Press shows its page.
    act(g().Pane[2], kPress);
    EXPECT_SOON_EQ(g().EditPanel->value(), 2);
    EXPECT_TRUE(of(g().Pane[2])->state().selected);
    EXPECT_FALSE(of(g().Pane[0])->state().selected);
    act(manager->Pane[1], kPress);
    EXPECT_SOON_EQ(manager->EditPanel->value(), 1);
    // An analysis button's options mark opens the analysis's options.
    act(g().AKC[tvtest::AnalysisButton::CompareButton], KClick::kOptionsAction);
    const auto optionsShown = [] {
        for (fw::Window* w : fw::Window::windows())
            if (dynamic_cast<AnalysisDialog*>(w) && w->isVisible())
                return w;
        return static_cast<fw::Window*>(nullptr);
    };
    ASSERT_SOON(optionsShown());
    optionsShown()->close();
    // The start window's New opens a grid window.
    act(manager->Pane[0], kPress);
    EXPECT_SOON_EQ(manager->EditPanel->value(), 0);
    const qsizetype grids = GridWindow::OpenWindows().size();
    act(manager->GridBut[0], kPress);
    EXPECT_SOON_EQ(GridWindow::OpenWindows().size(), grids + 1);
    // A group's menu mark opens the menu a press on the group opens.
    write(App().FDoc, QStringLiteral("NetScripts/alpha.tnet"), "x");
    QStringList titles;
    fw::TestHooks::answerPopUp([&](fw::MenuItem& base) -> fw::MenuItem* {
        for (const fw::MenuItem* title : base.items())
            titles << title->text();
        return nullptr;
    });
    act(manager->MenTxt[1], kMenu);
    EXPECT_SOON(!titles.isEmpty());
    EXPECT_TRUE(titles.contains(QStringLiteral("Open net"))) << titles.join(QLatin1Char(',')).toStdString();
    // A shape's Press picks it, as a click on it does.
    act(styles->Shape[3], kPress);
    EXPECT_SOON(styles->Shape[3]->GetValue());
    EXPECT_FALSE(styles->Shape[0]->GetValue());
    EXPECT_TRUE(of(styles->Shape[3])->state().checked);
    // The script level picked through its radio button.
    act(panel().subsupctl, kPress, 0);
    EXPECT_SOON_EQ(panel().subsupctl->GetScript(), 1);
    // The text format switch toggles.
    const bool was = panel().CharCS->mState;
    act(panel().CharCS, kToggle);
    EXPECT_SOON_EQ(panel().CharCS->mState, !was);
}

TEST_F(DrawnKindsReadAloud, ChangesAreToldToAListeningScreenReader) {
    tvtest::AssistiveClient reader;
    // A tab clicked with the mouse: the one that goes off and the one that comes on.
    QTest::mouseClick(g().Pane[1], Qt::LeftButton, {}, g().Pane[1]->rect().center());
    EXPECT_SOON(reader.saw(QAccessible::StateChanged, g().Pane[1]));
    EXPECT_TRUE(reader.saw(QAccessible::StateChanged, g().Pane[0]));
    // A button's caption chosen from its menu.
    reader.clear();
    g().NBKC->SetLabel(QStringLiteral("Display"));
    EXPECT_TRUE(reader.saw(QAccessible::NameChanged, g().NBKC));
    EXPECT_EQ(of(g().NBKC)->text(QAccessible::Name), QStringLiteral("Display"));
    // A swatch's new colour, which its name says.
    styles->BackC->SetColor(fw::rgb(0, 0, 255));
    EXPECT_SOON(reader.saw(QAccessible::NameChanged, styles->BackC));
    // A node type chosen while the palette has the focus: the item's state and the focus on it.
    NodeTypeCanvas* types = net->NodeTypes();
    ASSERT_GT(types->itsMap->Nodes.count(), 1);
    net->activateWindow();
    types->setFocus();
    ASSERT_SOON(types->hasFocus());
    reader.clear();
    types->SetIndex(1);
    EXPECT_TRUE(reader.saw(QAccessible::StateChanged, types, 1));
    EXPECT_TRUE(reader.saw(QAccessible::StateChanged, types, 0));
    EXPECT_TRUE(reader.saw(QAccessible::Focus, types, 1));
    // An alert is announced as it shows.
    auto* alert = new AlertDlg(QStringLiteral("The grid could not be saved."), QStringLiteral("The disk is full."),
                               nullptr);
    alert->show();
    EXPECT_SOON(reader.saw(QAccessible::Alert, alert));
    EXPECT_EQ(of(alert)->role(), QAccessible::AlertMessage);
    EXPECT_EQ(of(alert)->text(QAccessible::Name), QStringLiteral("The grid could not be saved."));
    EXPECT_EQ(of(alert)->text(QAccessible::Description), QStringLiteral("The disk is full."));
    alert->close();
}

TEST_F(DrawnKindsReadAloud, AnAnalysissChartSaysWhereItsNumbersAre) {
    fw::Ref<MapWindowInterface> window;
    GridU::MakeAnalysisMap(window, g().Document(), 0, QStringLiteral("Display of the grid"));
    ASSERT_TRUE(window);
    auto* chart = dynamic_cast<MapWindow*>(fw::Window::frontWindow());
    ASSERT_NE(chart, nullptr);
    QAccessibleInterface* i = of(chart);
    EXPECT_EQ(i->role(), QAccessible::Window);
    EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("Display of the grid"));
    EXPECT_TRUE(i->text(QAccessible::Description).contains(QStringLiteral("Data report")));
    // A net the user makes is no chart.
    EXPECT_TRUE(of(net)->text(QAccessible::Description).isEmpty());
}

} // namespace
