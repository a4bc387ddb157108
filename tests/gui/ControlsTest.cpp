#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include "GuiTestSupport.h"
#include "framework/gui/BevelButton.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ContainerControl.h"
#include "framework/gui/HTMLViewer.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/ScrollBar.h"
#include "framework/gui/SegmentedControl.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextField.h"
#include "framework/gui/Window.h"

namespace {

// A window that counts the change events of its controls.
class FormWindow : public fw::Window {
public:
    FormWindow() : fw::Window(fw::WindowKind::Document, 400, 300) {
        check = add<fw::CheckBox>(QStringLiteral("Check"), 10, 10, 100, 20);
        bind(check->Action, &FormWindow::Check_Action);
        bar = add<fw::ScrollBar>(QStringLiteral("Bar"), 10, 40, 200, 16);
        bind(bar->ValueChanged, &FormWindow::Bar_ValueChanged);
        field = add<fw::TextField>(QStringLiteral("Field"), 10, 70, 200, 22);
        bind(field->TextChange, &FormWindow::Field_TextChange);
        bind(field->KeyDown, &FormWindow::Field_KeyDown);
        popup = add<fw::PopupMenu>(QStringLiteral("Kind"), 10, 100, 150, 22);
        bind(popup->Change, &FormWindow::Kind_Change);
        ok = add<fw::PushButton>(QStringLiteral("OK"), 300, 260, 80, 24);
        ok->setDefault(true);
        bind(ok->Action, &FormWindow::OK_Action);
        cancel = add<fw::PushButton>(QStringLiteral("Cancel"), 210, 260, 80, 24);
        cancel->setCancel(true);
        bind(cancel->Action, &FormWindow::Cancel_Action);
    }
    void Check_Action() { ++checkActions; }
    void Bar_ValueChanged() { ++barChanges; }
    void Field_TextChange() { ++textChanges; }
    bool Field_KeyDown(const QString& key) { return key == QStringLiteral("x"); }
    void Kind_Change() { ++kindChanges; }
    void OK_Action() {
        ++okPresses;
        if (failOnOK)
            throw fw::IOException(QStringLiteral("cannot save"));
    }
    void Cancel_Action() { ++cancelPresses; }

    fw::CheckBox* check;
    fw::ScrollBar* bar;
    fw::TextField* field;
    fw::PopupMenu* popup;
    fw::PushButton* ok;
    fw::PushButton* cancel;
    int checkActions = 0, barChanges = 0, textChanges = 0, kindChanges = 0, okPresses = 0, cancelPresses = 0;
    bool failOnOK = false;
};

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        w = new FormWindow;
        w->showWindow();
    }
    void TearDown() override { delete w; }
    FormWindow* w = nullptr;
};

TEST_F(ControlsTest, CheckBoxRaisesActionFromCodeOnlyOnARealChange) {
    struct Row {
        const char* name;
        fw::CheckBox::State set;
        int actions;   // total after the row
    };
    const Row rows[] = {
        {"unchecked again: nothing", fw::CheckBox::Unchecked, 0},
        {"checked: one", fw::CheckBox::Checked, 1},
        {"checked again: nothing", fw::CheckBox::Checked, 1},
        {"indeterminate: one", fw::CheckBox::Indeterminate, 2},
        {"unchecked: one", fw::CheckBox::Unchecked, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        w->check->setState(row.set);
        EXPECT_EQ(w->check->state(), row.set);
        EXPECT_EQ(w->checkActions, row.actions);
    }
    QTest::mouseClick(w->check->qt(), Qt::LeftButton, {}, QPoint(8, 10));   // a click counts too
    EXPECT_EQ(w->checkActions, 4);
    EXPECT_TRUE(w->check->value());
}

TEST_F(ControlsTest, ScrollBarRaisesValueChangedAlsoWhenTheRangeMovesTheValue) {
    w->bar->setMaximum(100);
    w->bar->setValue(80);
    EXPECT_EQ(w->barChanges, 1);
    w->bar->setValue(80);
    EXPECT_EQ(w->barChanges, 1);
    w->bar->setMaximum(50);   // the value is clamped to 50: a change
    EXPECT_EQ(w->bar->value(), 50);
    EXPECT_EQ(w->barChanges, 2);
    w->bar->setMaximum(70);   // the value stays: none
    EXPECT_EQ(w->barChanges, 2);
    EXPECT_EQ(w->bar->qt()->orientation(), Qt::Horizontal);
}

TEST_F(ControlsTest, TextFieldRaisesTextChangeOnRealChangesAndLetsKeyDownKeepKeys) {
    w->field->setText(QStringLiteral("abc"));
    w->field->setText(QStringLiteral("abc"));
    EXPECT_EQ(w->textChanges, 1);
    w->field->qt()->setFocus();
    w->field->setSelStart(3);
    QTest::keyClicks(w->field->qt(), QStringLiteral("dxe"));   // KeyDown keeps "x"
    EXPECT_EQ(w->field->text(), QStringLiteral("abcde"));
    EXPECT_EQ(w->textChanges, 3);
    w->field->setSelStart(1);
    w->field->setSelLength(2);
    EXPECT_EQ(w->field->selText(), QStringLiteral("bc"));
    w->field->setSelLength(99);   // clamped to the end
    EXPECT_EQ(w->field->selLength(), 4);
}

TEST_F(ControlsTest, PopupMenuKeepsNoChoiceWhenRowsAreAddedAndChangesOnlyOnChange) {
    w->popup->addRows({QStringLiteral("Rating"), QStringLiteral("-"), QStringLiteral("Category")});
    EXPECT_EQ(w->popup->listIndex(), -1);
    EXPECT_EQ(w->popup->listCount(), 3);
    EXPECT_EQ(w->popup->list(1), QStringLiteral("-"));
    EXPECT_EQ(w->kindChanges, 0);
    w->popup->setRowTag(2, 42);
    w->popup->setListIndex(2);
    w->popup->setListIndex(2);
    EXPECT_EQ(w->kindChanges, 1);
    EXPECT_EQ(w->popup->rowTag(2).toInt(), 42);
    EXPECT_EQ(w->popup->text(), QStringLiteral("Category"));
    w->popup->setListIndex(-1);
    EXPECT_EQ(w->kindChanges, 2);
    EXPECT_THROW(w->popup->setListIndex(3), fw::OutOfBoundsException);
}

TEST_F(ControlsTest, ReturnPressesTheDefaultButtonAndEscapeTheCancelButton) {
    QTest::keyClick(w, Qt::Key_Return);
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_EQ(w->okPresses, 1);
    EXPECT_EQ(w->cancelPresses, 1);
}

TEST_F(ControlsTest, AHandlersExceptionReachesTheReportNotTheEventLoop) {
    guitest::ReportCatcher catcher;
    w->failOnOK = true;
    QTest::mouseClick(w->ok->qt(), Qt::LeftButton);   // from Qt: reported
    EXPECT_EQ(w->okPresses, 1);
    EXPECT_EQ(catcher.messages, QStringList{QStringLiteral("cannot save")});
    EXPECT_THROW(w->ok->push(), fw::IOException);     // from code: the caller gets it
    EXPECT_EQ(catcher.messages.size(), 1);
}

TEST(RadioButtonTest, RadiosInOneParentAreExclusiveAndActOnSelection) {
    auto* w = new fw::Window(fw::WindowKind::Document, 300, 200);
    auto* box = w->add<fw::PagePanel>(QStringLiteral("Box"), 150, 0, 150, 200);
    QWidget* page = box->appendPage();
    fw::RadioButton* a = w->add<fw::RadioButton>(QStringLiteral("A"), 10, 10, 100, 20);
    fw::RadioButton* b = w->add<fw::RadioButton>(QStringLiteral("B"), 10, 40, 100, 20);
    fw::RadioButton* c = w->add<fw::RadioButton>(page, QStringLiteral("C"), 160, 10, 100, 20);
    int actions = 0;
    b->Action.bind([&] { ++actions; });
    a->setValue(true);
    c->setValue(true);   // another parent: a stays
    b->setValue(true);
    EXPECT_FALSE(a->value());
    EXPECT_TRUE(b->value());
    EXPECT_TRUE(c->value());
    b->setValue(true);
    EXPECT_EQ(actions, 1);
    delete w;
}

TEST(SegmentedControlTest, SelectingFromCodeRaisesActionOnlyOnARealChange) {
    struct Step {
        int segment;
        bool on;
        QList<int> actions;
        QList<bool> selection;
    };
    struct Case {
        const char* name;
        bool multiple;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"single",
         false,
         {{1, true, {1}, {false, true, false}},
          {1, true, {}, {false, true, false}},
          {2, true, {2}, {false, false, true}},
          {2, false, {}, {false, false, true}},
          {0, false, {}, {false, false, true}}}},
        {"multiple",
         true,
         {{0, true, {0}, {true, false, false}},
          {2, true, {2}, {true, false, true}},
          {0, false, {0}, {false, false, true}},
          {0, false, {}, {false, false, true}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* w = new fw::Window(fw::WindowKind::Document, 300, 100);
        auto* seg = w->add<fw::SegmentedControl>(QStringLiteral("Align"), 10, 10, 90, 20);
        for (const char* caption : {"L", "C", "R"})
            seg->addSegment(QString::fromLatin1(caption));
        seg->setMultipleSelection(c.multiple);
        QList<int> actions;
        seg->Action.bind([&](int i) { actions << i; });
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& step = c.steps[i];
            actions.clear();
            seg->setSelected(step.segment, step.on);
            EXPECT_EQ(actions, step.actions);
            EXPECT_EQ((QList<bool>{seg->selected(0), seg->selected(1), seg->selected(2)}), step.selection);
        }
        delete w;
    }
}

TEST(PagePanelTest, PagesHoldControlsInWindowCoordinatesAndTabsChangeTheValue) {
    auto* w = new fw::Window(fw::WindowKind::Document, 400, 300);
    auto* tabs = w->add<fw::TabPanel>(QStringLiteral("Tabs"), 20, 20, 360, 260);
    QWidget* first = tabs->appendPage(QStringLiteral("One"));
    QWidget* second = tabs->appendPage(QStringLiteral("Two"));
    auto* field = w->add<fw::TextField>(second, QStringLiteral("Name"), 40, 80, 200, 22);
    field->setAnchors(fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight);
    int changes = 0;
    tabs->Change.bind([&] { ++changes; });
    w->showWindow();

    EXPECT_EQ(field->bounds(), QRect(40, 80, 200, 22));
    EXPECT_EQ(tabs->value(), 0);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(field->isVisible());
    tabs->tabBar()->setCurrentIndex(1);   // as a click on the tab does
    EXPECT_EQ(tabs->value(), 1);
    EXPECT_TRUE(field->isVisible());
    tabs->setValue(1);
    EXPECT_EQ(changes, 1);
    tabs->setValue(0);
    EXPECT_EQ(tabs->tabBar()->currentIndex(), 0);
    EXPECT_EQ(changes, 2);

    tabs->setAnchors(fw::AnchorAll);
    w->setContentSize(500, 300);   // the panel, its pages and the field stretch
    EXPECT_EQ(field->width(), 300);
    EXPECT_THROW(tabs->setValue(5), fw::OutOfBoundsException);
    delete w;
}

TEST(BevelButtonTest, AMenuChoiceRaisesActionAfterMouseDownDeclined) {
    fw::TestHooks::Scope hooks;
    auto* w = new fw::Window(fw::WindowKind::Document, 300, 200);
    auto* b = w->add<fw::BevelButton>(QStringLiteral("Style"), 10, 10, 80, 24);
    b->addRow(QStringLiteral("Plain"));
    b->addRow(QStringLiteral("Bold"));
    QStringList log;
    b->MouseDown.bind([&](int, int) { log << QStringLiteral("down"); return false; });
    b->Action.bind([&] { log << QStringLiteral("action %1").arg(b->menuValue()); });
    w->showWindow();
    fw::TestHooks::answerPopUp([](fw::MenuItem& base) { return base.item(1); });
    QTest::mouseClick(b->qt(), Qt::LeftButton);
    EXPECT_EQ(log, (QStringList{QStringLiteral("down"), QStringLiteral("action 1")}));
    fw::TestHooks::answerPopUp(QString());   // dismissed: no Action
    QTest::mouseClick(b->qt(), Qt::LeftButton);
    EXPECT_EQ(log.size(), 3);
    delete w;
}

TEST(TextAreaTest, LineEndsPositionsAndStyledRuns) {
    auto* w = new fw::Window(fw::WindowKind::Document, 400, 300);
    auto* area = w->add<fw::TextArea>(QStringLiteral("Report"), 0, 0, 400, 300);
    int changes = 0;
    area->TextChange.bind([&] { ++changes; });
    area->setText(QStringLiteral("one\r\ntwo\nthree"));
    EXPECT_EQ(area->text(), QStringLiteral("one\rtwo\rthree"));
    EXPECT_EQ(area->textLength(), 13);
    fw::TextStyle bold;
    bold.bold = true;
    bold.size = 14;
    bold.color = Qt::red;
    area->appendStyled(QStringLiteral("\rBold"), bold);
    EXPECT_EQ(area->text(), QStringLiteral("one\rtwo\rthree\rBold"));
    const fw::TextStyle at = area->styleAt(15);
    EXPECT_TRUE(at.bold);
    EXPECT_EQ(at.size, 14);
    EXPECT_EQ(at.color, QColor(Qt::red));
    EXPECT_FALSE(area->styleAt(0).bold);
    const int before = changes;
    area->setSelStart(4);
    area->setSelLength(3);
    EXPECT_EQ(area->selText(), QStringLiteral("two"));
    area->setSelItalic(true);   // a change of format only: no TextChange
    EXPECT_EQ(changes, before);
    EXPECT_TRUE(area->styleAt(5).italic);
    EXPECT_EQ(area->lineNumAtCharPos(9), 2);
    delete w;
}

} // namespace

namespace {

TEST(ContainerControlTest, ControlsInsideMeasureFromTheContainersCorner) {
    auto* w = new fw::Window(fw::WindowKind::Document, 400, 300);
    auto* pane = w->add<fw::ContainerControl>(QStringLiteral("Pane"), 100, 50, 200, 200);
    auto* field = w->add<fw::TextField>(pane, QStringLiteral("Name"), 10, 20, 100, 22);
    EXPECT_EQ(field->bounds(), QRect(10, 20, 100, 22));
    EXPECT_EQ(field->mapTo(w->content(), QPoint(0, 0)), QPoint(110, 70));
    pane->setLeft(150);   // the container moves; its controls keep their coordinates
    EXPECT_EQ(field->left(), 10);
    delete w;
}

TEST(HTMLViewerTest, APageWithATitleRaisesTitleChangedAndDocumentComplete) {
    auto* w = new fw::Window(fw::WindowKind::Document, 400, 300);
    auto* viewer = w->add<fw::HTMLViewer>(QStringLiteral("Help"), 0, 0, 400, 300);
    QStringList log;
    viewer->TitleChanged.bind([&](const QString& t) { log << QStringLiteral("title ") + t; });
    viewer->DocumentComplete.bind([&](const QUrl&) { log << QStringLiteral("complete"); });
    viewer->loadPage(QStringLiteral("<html><head><title>Grids</title></head><body><p>Hello</p></body></html>"));
    EXPECT_EQ(log, (QStringList{QStringLiteral("title Grids"), QStringLiteral("complete")}));
    EXPECT_TRUE(viewer->qt()->toPlainText().contains(QStringLiteral("Hello")));
    EXPECT_THROW(viewer->loadURL(QUrl(QStringLiteral("https://example.org/"))), fw::UnsupportedFormatException);
    delete w;
}

} // namespace
