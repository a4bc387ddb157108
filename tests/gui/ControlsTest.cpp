#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <functional>

#include <QClipboard>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QFile>
#include <QFontDatabase>
#include <QPrinter>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QLineEdit>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTest>

#include "GuiTestSupport.h"
#include "framework/core/Exceptions.h"
#include "framework/gui/BevelButton.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ContainerControl.h"
#include "framework/gui/HTMLViewer.h"
#include "framework/gui/KeyOffer.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/Printing.h"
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

// Rows read from outside when shown: the menu answers for them as for kept
// rows, the keys choose among them (the separator passed over), and rows
// added afterwards join them as kept rows, texts, tags and choice kept.
TEST_F(ControlsTest, PopupMenuRowsReadFromASourceActAsKeptRows) {
    w->popup->addRow(QStringLiteral("Old"));
    w->popup->setListIndex(0);
    const int before = w->kindChanges;
    QStringList texts = {QStringLiteral("None"), QStringLiteral("-"), QStringLiteral("Red"), QStringLiteral("Blue")};
    w->popup->setRows(int(texts.size()), [&texts](int r) { return texts[r]; },
                      [](int r) { return r < 2 ? QVariant() : QVariant(r * 10); });
    EXPECT_EQ(w->kindChanges, before + 1);   // the old choice cleared
    EXPECT_EQ(w->popup->listIndex(), -1);
    EXPECT_EQ(w->popup->listCount(), 4);
    struct Row {
        int row;
        QString text;
        QVariant tag;
    };
    const Row rows[] = {{0, "None", {}}, {1, "-", {}}, {2, "Red", 20}, {3, "Blue", 30}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(w->popup->list(r.row), r.text);
        EXPECT_EQ(w->popup->rowTag(r.row), r.tag);
    }
    w->popup->setListIndex(0);
    w->popup->qt()->setFocus();
    QTest::keyClick(w->popup->qt(), Qt::Key_Down);
    EXPECT_EQ(w->popup->listIndex(), 2);
    EXPECT_EQ(w->popup->text(), QStringLiteral("Red"));
    EXPECT_EQ(w->kindChanges, before + 3);
    // The source's texts are read when shown: a changed text shows at once.
    texts[3] = QStringLiteral("Green");
    EXPECT_EQ(w->popup->list(3), QStringLiteral("Green"));

    w->popup->addRow(QStringLiteral("Black"));
    texts[3] = QStringLiteral("Grey");
    EXPECT_EQ(w->popup->listCount(), 5);
    EXPECT_EQ(w->popup->list(1), QStringLiteral("-"));
    EXPECT_EQ(w->popup->list(3), QStringLiteral("Green"));
    EXPECT_EQ(w->popup->rowTag(3).toInt(), 30);
    EXPECT_EQ(w->popup->list(4), QStringLiteral("Black"));
    EXPECT_EQ(w->popup->listIndex(), 2);
    EXPECT_EQ(w->kindChanges, before + 3);
    w->popup->deleteAllRows();
    EXPECT_EQ(w->popup->listCount(), 0);
    EXPECT_EQ(w->kindChanges, before + 4);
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

TEST(SegmentedControlTest, AnExceptionOfActionRaisedFromCodeReachesTheSetter) {
    auto* w = new fw::Window(fw::WindowKind::Document, 300, 100);
    auto* seg = w->add<fw::SegmentedControl>(QStringLiteral("Align"), 10, 10, 90, 20);
    seg->addSegment(QStringLiteral("L"));
    seg->addSegment(QStringLiteral("R"));
    seg->Action.bind([](int) { throw fw::IOException(QStringLiteral("cannot store the alignment")); });
    guitest::ReportCatcher report;
    EXPECT_THROW(seg->setSelected(1, true), fw::IOException);
    EXPECT_TRUE(report.messages.isEmpty());
    EXPECT_TRUE(seg->selected(1));
    delete w;
}

TEST(SegmentedControlTest, ASingleSelectionControlCanShowNoSegment) {
    auto* w = new fw::Window(fw::WindowKind::Document, 300, 100);
    auto* seg = w->add<fw::SegmentedControl>(QStringLiteral("Align"), 10, 10, 90, 20);
    for (const char* caption : {"L", "C", "R"})
        seg->addSegment(QString::fromLatin1(caption));
    seg->setSelected(1, true);
    int actions = 0;
    seg->Action.bind([&](int) { ++actions; });
    seg->clearSelection();
    EXPECT_EQ(actions, 0);
    EXPECT_FALSE(seg->selected(0) || seg->selected(1) || seg->selected(2));
    // Still one at a time afterwards.
    seg->setSelected(0, true);
    seg->setSelected(2, true);
    EXPECT_FALSE(seg->selected(0));
    EXPECT_TRUE(seg->selected(2));
    delete w;
}

// A combo box offers each key of its text to KeyDown, as a text field does;
// a control marked for typing keys only keeps Ctrl keys and the moving keys.
TEST(ComboBoxTest, KeysOfTheTextGoToKeyDown) {
    auto* w = new fw::Window(fw::WindowKind::Document, 300, 100);
    auto* box = w->add<fw::ComboBox>(QStringLiteral("Size"), 10, 10, 90, 20);
    QStringList offered;
    box->KeyDown.bind([&](const QString& k) {
        offered << k;
        return k == QStringLiteral("x") || k == QString(QChar(13));
    });
    int commits = 0;
    box->Commit.bind([&] { ++commits; });
    QLineEdit* e = box->qt()->lineEdit();
    QTest::keyClicks(e, QStringLiteral("1x2"));
    EXPECT_EQ(e->text(), QStringLiteral("12"));
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(commits, 0);   // taken by KeyDown
    QTest::keyClick(e, Qt::Key_Left);
    QTest::keyClick(e, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(offered, (QStringList{"1", "x", "2", QString(QChar(13)), QString(QChar(28)), "c"}));
    offered.clear();
    fw::setTypingKeysOnly(*box, true);
    QTest::keyClick(e, Qt::Key_Left);
    QTest::keyClick(e, Qt::Key_Home);
    QTest::keyClick(e, Qt::Key_Tab);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_X, Qt::AltModifier);
    EXPECT_TRUE(offered.isEmpty());
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClick(e, Qt::Key_Delete);
    EXPECT_EQ(offered, (QStringList{QString(QChar(8)), QString(QChar(127))}));
    delete w;
}

TEST(SegmentedControlTest, SelectingFromCodeRaisesActionOnlyOnARealChange) {
    struct Step {
        int segment;
        bool on;
        // Standard vectors: Qt's list built from an empty brace list copies
        // from a null pointer, which the sanitizer build reports.
        std::vector<int> actions;
        std::vector<bool> selection;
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
        std::vector<int> actions;
        seg->Action.bind([&](int i) { actions.push_back(i); });
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& step = c.steps[i];
            actions.clear();
            seg->setSelected(step.segment, step.on);
            EXPECT_EQ(actions, step.actions);
            EXPECT_EQ((std::vector<bool>{seg->selected(0), seg->selected(1), seg->selected(2)}), step.selection);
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
    // A row without text is an empty row, not one named after the menu's items.
    b->addRow(QString());
    EXPECT_EQ(b->menu().item(2)->text(), QString());
    EXPECT_FALSE(b->menu().item(2)->isSeparator());
    fw::TestHooks::answerPopUp([](fw::MenuItem& base) { return base.item(2); });
    QTest::mouseClick(b->qt(), Qt::LeftButton);
    EXPECT_EQ(log.last(), QStringLiteral("action 2"));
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

// Qt's plain text turns U+2028 and U+2029 into line ends and a no-break
// space into a space; a text saved from the area once lost them so.
TEST(TextAreaTest, KeepsEveryCharacterItWasGiven) {
    auto* w = new fw::Window(fw::WindowKind::Document, 400, 300);
    auto* area = w->add<fw::TextArea>(QStringLiteral("Report"), 0, 0, 400, 300);
    const struct {
        const char* name;
        const char16_t* text;
    } rows[] = {
        {"line separator", u"a\u2028b"},
        {"paragraph separator", u"a\u2029b"},
        {"no-break space", u"a\u00A0b"},
        {"Qt's frame marks", u"\uFDD0x\uFDD1"},
        {"beside line ends", u"\u2029\rx\u2028\r\u00A0\u2029"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const QString text = QString::fromUtf16(r.text);
        area->setText(text);
        EXPECT_EQ(area->text(), text);
        EXPECT_EQ(area->textLength(), text.size());
        area->appendText(text);
        EXPECT_EQ(area->text(), text + text);
        area->appendStyled(text, fw::TextStyle{});
        EXPECT_EQ(area->text(), text + text + text);
        // Typed into the middle, and read back as a selection.
        area->setSelStart(int(text.size()));
        area->setSelLength(int(text.size()));
        area->setSelText(QStringLiteral("<") + text + QStringLiteral(">"));
        EXPECT_EQ(area->text(), text + QStringLiteral("<") + text + QStringLiteral(">") + text);
        area->setSelStart(int(text.size()) + 1);
        area->setSelLength(int(text.size()));
        EXPECT_EQ(area->selText(), text);
        // A line break typed after them (Shift+Return, which Qt makes U+2028
        // too) is a line end.
        area->setSelStart(area->textLength());
        area->qt()->setFocus();
        QTest::keyClick(area->qt(), Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_TRUE(area->text().endsWith(text + QStringLiteral("\r")));
    }
    delete w;
}

// Placing the insertion point at the end of a long text once laid the whole
// text out first, which took minutes for tens of megabytes.
TEST(TextAreaTest, ALongTextIsReplacedWithTheInsertionPointAtItsEndAndNotLaidOut) {
    auto* w = new fw::Window(fw::WindowKind::Document, 400, 300);
    auto* area = w->add<fw::TextArea>(QStringLiteral("Report"), 0, 0, 400, 300);
    w->show();
    const QString text = QStringLiteral("a line of the long text\r").repeated(20000);
    area->replaceText(text);
    EXPECT_EQ(area->selStart(), area->textLength());
    EXPECT_EQ(area->selLength(), 0);
    // The view lays out what it shows at the end; what lies before is not laid out.
    const QTextBlock middle = area->qt()->document()->findBlockByNumber(10000);
    ASSERT_TRUE(middle.isValid());
    EXPECT_EQ(middle.layout()->lineCount(), 0);
    EXPECT_EQ(area->text(), text);
    // Set to be read from its top, with a character Qt would take for a
    // paragraph end near its end, the text is not laid out either.
    const QString withSeparator = text + QString(QChar(QChar::ParagraphSeparator)) + QStringLiteral("end");
    area->setText(withSeparator);
    area->setSelStart(0);
    area->setSelStart(5);
    area->setSelLength(10);
    EXPECT_EQ(area->qt()->document()->findBlockByNumber(10000).layout()->lineCount(), 0);
    EXPECT_EQ(area->selText(), withSeparator.mid(5, 10));
    EXPECT_EQ(area->text(), withSeparator);
    delete w;
}

TEST(TextAreaTest, TextChangeComesOnlyWhenTheTextItselfChanges) {
    auto* w = new fw::Window(fw::WindowKind::Document, 400, 300);
    auto* area = w->add<fw::TextArea>(QStringLiteral("Report"), 0, 0, 400, 300);
    int changes = 0;
    area->TextChange.bind([&] { ++changes; });
    area->setText(QStringLiteral("alpha\rbeta"));
    struct Case {
        const char* name;
        std::function<void()> act;
        bool raises;
        const char* text;
    };
    auto select = [area](int start, int length) {
        area->setSelStart(start);
        area->setSelLength(length);
    };
    const Case cases[] = {
        {"the same text again", [&] { area->setText(QStringLiteral("alpha\rbeta")); }, false, "alpha\rbeta"},
        {"a format only", [&] { select(0, 5); area->setSelBold(true); }, false, "alpha\rbeta"},
        {"a letter by the same letter", [&] { select(1, 1); area->setSelText(QStringLiteral("l")); }, false, "alpha\rbeta"},
        {"a letter by another of the same length", [&] { select(1, 1); area->setSelText(QStringLiteral("L")); }, true, "aLpha\rbeta"},
        {"a line end by a blank", [&] { select(5, 1); area->setSelText(QStringLiteral(" ")); }, true, "aLpha beta"},
        {"appended text", [&] { area->appendText(QStringLiteral("\rgamma")); }, true, "aLpha beta\rgamma"},
        {"styled text appended", [&] { area->appendStyled(QStringLiteral("!"), fw::TextStyle{}); }, true, "aLpha beta\rgamma!"},
        {"everything replaced", [&] { area->setText(QStringLiteral("x")); }, true, "x"},
        {"emptied", [&] { area->setText(QString()); }, true, ""},
        {"typed", [&] { area->qt()->setFocus(); QTest::keyClicks(area->qt(), QStringLiteral("ab")); }, true, "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = changes;
        c.act();
        EXPECT_EQ(changes > before, c.raises);
        EXPECT_EQ(area->text(), QString::fromUtf8(c.text));
    }
    delete w;
}

// A view lays out a paragraph whole, and a line of megabytes took minutes
// to show and to type in; the area holds a long line in pieces, which are
// none of its text, its positions or its selection.
TEST(TextAreaTest, ALongLineIsHeldInPiecesThatNeverShowInTheText) {
    auto* w = new fw::Window(fw::WindowKind::Document, 400, 300);
    auto* area = w->add<fw::TextArea>(QStringLiteral("Report"), 0, 0, 400, 300);
    const QString digits = QStringLiteral("0123456789").repeated(1000);
    const struct {
        const char* name;
        QString line;
    } rows[] = {
        {"no blank in it", digits},
        {"words", QStringLiteral("a few words of a log line ").repeated(800)},
        {"characters of two halves", QString::fromUtf16(u"\U0001F600x").repeated(4000)},
        {"letters with marks", QString::fromUtf16(u"e\u0301\u0301").repeated(4000)},
        {"held characters in it", QString::fromUtf16(u"ab\u2029").repeated(4000)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const QString text = QStringLiteral("first\r") + r.line + QStringLiteral("\rlast");
        area->setText(text);
        EXPECT_GT(area->qt()->document()->blockCount(), 4);   // in pieces
        // A piece never starts inside a character.
        for (QTextBlock b = area->qt()->document()->begin(); b.isValid(); b = b.next())
            EXPECT_FALSE(!b.text().isEmpty() && (b.text().front().isLowSurrogate() || b.text().front().isMark()));
        EXPECT_EQ(area->text(), text);
        EXPECT_EQ(area->textLength(), text.size());
        for (int at : {6, 4100, 4101, 8000, int(text.size()) - 7}) {
            area->setSelStart(at);
            area->setSelLength(20);
            EXPECT_EQ(area->selStart(), at);
            EXPECT_EQ(area->selText(), text.mid(at, 20)) << at;
        }
        area->appendText(QStringLiteral("\r") + r.line);
        area->appendStyled(r.line, fw::TextStyle{});
        EXPECT_EQ(area->text(), text + QStringLiteral("\r") + r.line + r.line);
        // Replaced in the middle of a piece, across the end of one.
        area->setSelStart(4000);
        area->setSelLength(200);
        area->setSelText(QStringLiteral("<") + r.line + QStringLiteral(">"));
        const QString replaced = text.left(4000) + QStringLiteral("<") + r.line + QStringLiteral(">") + text.mid(4200);
        EXPECT_EQ(area->text(), replaced + QStringLiteral("\r") + r.line + r.line);
    }
    delete w;
}

TEST(TextAreaTest, KeysWhereOnePieceOfALineEndsActOnTheText) {
    auto* w = new fw::Window(fw::WindowKind::Document, 400, 300);
    auto* area = w->add<fw::TextArea>(QStringLiteral("Report"), 0, 0, 400, 300);
    w->show();
    // No blank: the first piece ends after 4096 characters.
    const QString line = QStringLiteral("0123456789").repeated(500);
    constexpr int kEnd = 4096;
    const auto without = [&](int at) { return QString(line).remove(at, 1); };
    const struct {
        const char* name;
        int start;
        std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
        QString text;
        int caret;
        int selected = 0;
    } rows[] = {
        {"Right from the end of a piece", kEnd, {{Qt::Key_Right, {}}}, line, kEnd + 1},
        {"Left twice from past it", kEnd + 1, {{Qt::Key_Left, {}}, {Qt::Key_Left, {}}}, line, kEnd - 1},
        {"Backspace at the start of a piece", kEnd + 1, {{Qt::Key_Left, {}}, {Qt::Key_Backspace, {}}},
         without(kEnd - 1), kEnd - 1},
        {"Delete at the end of a piece", kEnd, {{Qt::Key_Delete, {}}}, without(kEnd), kEnd},
        {"Return inside a piece", kEnd + 10, {{Qt::Key_Return, {}}},
         line.left(kEnd + 10) + QStringLiteral("\r") + line.mid(kEnd + 10), kEnd + 11},
        {"Return where the pieces meet", kEnd + 1, {{Qt::Key_Left, {}}, {Qt::Key_Return, {}}},
         line.left(kEnd) + QStringLiteral("\r") + line.mid(kEnd), kEnd + 1},
        {"Shift+Right selects one character", kEnd, {{Qt::Key_Right, Qt::ShiftModifier}}, line, kEnd, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        area->setText(line);
        area->qt()->setFocus();
        area->setSelStart(r.start);
        for (const auto& [key, modifiers] : r.keys)
            QTest::keyClick(area->qt(), Qt::Key(key), modifiers);
        EXPECT_EQ(area->text(), r.text);
        EXPECT_EQ(area->selStart(), r.caret);
        EXPECT_EQ(area->selLength(), r.selected);
        // What is typed next goes in there.
        QTest::keyClick(area->qt(), Qt::Key_X);
        EXPECT_EQ(area->text(), r.text.left(r.caret) + QStringLiteral("x") + r.text.mid(r.caret + r.selected));
    }
    // Deleting from the start of a line into a piece of the next leaves the
    // line end before it; a Cut across pieces takes exactly what was selected.
    const QString text = QStringLiteral("top\rfirst\r") + line;
    area->setText(text);
    area->setSelStart(4);
    area->setSelLength(6 + kEnd + 4);
    QTest::keyClick(area->qt(), Qt::Key_Delete);
    EXPECT_EQ(area->text(), QStringLiteral("top\r") + line.mid(kEnd + 4));
    area->setText(text);
    area->setSelStart(12);
    area->setSelLength(kEnd);
    QTest::keyClick(area->qt(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(area->text(), text.left(12) + text.mid(12 + kEnd));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text.mid(12, kEnd));
    // A line end typed into a piece reads as one after more typing, and Undo
    // takes it back.
    area->setText(line);
    area->setSelStart(kEnd + 10);
    QTest::keyClick(area->qt(), Qt::Key_Return);
    QTest::keyClicks(area->qt(), QStringLiteral("ab"));
    EXPECT_EQ(area->text(), line.left(kEnd + 10) + QStringLiteral("\rab") + line.mid(kEnd + 10));
    QTest::keyClick(area->qt(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(area->qt(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(area->text(), line);
    delete w;
}

namespace {

// Empties the area and pastes the line into it as a user would: a click in
// it, then Ctrl+V.
void pasteIntoEmpty(fw::TextArea* area, const QString& line) {
    area->setText(QString());
    QGuiApplication::clipboard()->setText(line);
    QTest::mouseClick(area->qt()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::keyClick(area->qt(), Qt::Key_V, Qt::ControlModifier);
}

} // namespace

// A long line held in pieces reads, wrapped, as the one line it is: a piece
// ends at a blank where one lies near, else at another place where the view
// may wrap a line, and where there is none, the last visual line of a piece
// is as full as the lines before it, so that the next piece's first line is
// the wrap of one line and no line end.
// Fault: every piece's end showed as a line end in the middle of a word
// ("ta" / "gs": in a JSON line).
TEST(TextAreaTest, ALongLineInPiecesWrapsAsOneLine) {
    auto* w = new fw::Window(fw::WindowKind::Document, 420, 300);
    auto* area = w->add<fw::TextArea>(QStringLiteral("Report"), 0, 0, 420, 300);
    w->show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    enum class End { AfterABlank, WhereTheViewMayWrap, FullLine };
    const struct {
        const char* name;
        QString line;
        End end;
    } rows[] = {
        {"words", QStringLiteral("a few words of a log line ").repeated(700), End::AfterABlank},
        {"JSON without a blank",
         QStringLiteral("{\"id\":12345,\"tags\":[\"red\",\"green\"],\"data\":\"xyzzy\"},").repeated(300),
         End::WhereTheViewMayWrap},
        {"letters and digits, no place to wrap", QStringLiteral("QUJDREVGR0hJSktMTU5PUFFSU1RVVldY").repeated(400),
         End::FullLine},
    };
    QTextDocument* doc = area->qt()->document();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        pasteIntoEmpty(area, r.line);
        ASSERT_EQ(area->text(), r.line);
        ASSERT_GE(doc->blockCount(), 3);   // in pieces
        QTextBoundaryFinder wraps(QTextBoundaryFinder::Line, r.line);
        const qreal character = QFontMetricsF(doc->defaultFont()).maxWidth();
        int at = 0;   // where the piece starts in the line
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            // As the view lays the piece out to draw it.
            doc->documentLayout()->blockBoundingRect(b);
            const QTextLayout* layout = b.layout();
            ASSERT_GE(layout->lineCount(), 2);
            // The lines it shows are the lines the view counts for it.
            EXPECT_EQ(b.lineCount(), layout->lineCount()) << b.blockNumber();
            at += int(b.text().size());
            if (!b.next().isValid())
                break;   // the line's own end
            wraps.setPosition(at);
            const QTextLine last = layout->lineAt(layout->lineCount() - 1);
            // Its first line may go on in the row of the piece before.
            const int own = layout->lineAt(0).y() < 0 ? 1 : 0;
            qreal shortest = layout->lineAt(own).naturalTextWidth();
            for (int i = own + 1; i + 1 < layout->lineCount(); ++i)
                shortest = std::min(shortest, layout->lineAt(i).naturalTextWidth());
            switch (r.end) {
            case End::AfterABlank:
                EXPECT_TRUE(b.text().endsWith(QLatin1Char(' '))) << b.blockNumber();
                break;
            case End::WhereTheViewMayWrap:
                EXPECT_TRUE(wraps.isAtBoundary() && (wraps.boundaryReasons() & QTextBoundaryFinder::BreakOpportunity))
                    << b.blockNumber() << ": " << b.text().right(12).toStdString();
                break;
            case End::FullLine: {
                // The row of the piece's last line, which the next piece's
                // first line goes on in, is as full as its other lines, to
                // within a character.
                doc->documentLayout()->blockBoundingRect(b.next());
                const QTextLine first = b.next().layout()->lineAt(0);
                EXPECT_LT(first.y(), 0) << b.blockNumber();
                EXPECT_GE(first.x() + first.naturalTextWidth() - last.x(), shortest - character) << b.blockNumber();
                break;
            }
            }
        }
        // The text goes out as it came in, byte for byte.
        QTest::keyClick(area->qt(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(area->qt(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(), r.line.toUtf8());
        EXPECT_EQ(area->text().toUtf8(), r.line.toUtf8());
    }
    delete w;
}

// A line of some 20,000 characters, held in pieces, wraps as one line in a
// wide window and a narrow one: every visual row but the line's last is full
// to within the next row's first word (a character, where the line has no
// place to wrap), the rows that a piece's end falls in too, wherever the
// piece ends: between words, inside a run of blanks, where the view may
// wrap inside a word, with no place to wrap, among characters of two
// UTF-16 units or of CJK script.
// Fault: each piece's end showed as a short line ("w00000408", "w00000817",
// "w00001226" stopping well short of the edge), the next piece starting a
// row of its own.
TEST(TextAreaTest, ALongLinesRowsRunToTheWidthAcrossItsPieces) {
    const auto numbered = [] {
        QString line;
        for (int k = 0; line.size() < 20000; ++k)
            line += QStringLiteral("w%1 ").arg(k, 8, 10, QLatin1Char('0'));
        return line;
    };
    const struct {
        const char* name;
        QString line;
    } rows[] = {
        {"numbered words", numbered()},
        {"words and runs of blanks", QStringLiteral("ab    cdefg  h ").repeated(1400)},
        {"JSON, a piece ending inside a word", QStringLiteral("{\"id\":12345,\"tags\":[\"red\",\"green\"]},").repeated(540)},
        {"no place to wrap", QStringLiteral("QUJDREVGR0hJSktMTU5PUFFSU1RVVldY").repeated(640)},
        {"two units a character", QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9D\x84\x9E\xC3\xA9 ").repeated(3400)},
        {"CJK", QString::fromUtf8("\xE6\xBC\xA2\xE5\xAD\x97\xE3\x81\x8B\xE3\x81\xAA\xE3\x80\x81").repeated(4000)},
    };
    for (const int width : {1600, 420}) {
        SCOPED_TRACE(width);
        const std::unique_ptr<fw::Window> w(new fw::Window(fw::WindowKind::Document, width, 300));
        auto* area = w->add<fw::TextArea>(QStringLiteral("Report"), 0, 0, width, 300);
        w->show();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QTextDocument* doc = area->qt()->document();
        const qreal margin = doc->documentMargin();
        const auto natural = [&](const QString& text) {
            QTextLayout layout(text, doc->defaultFont());
            layout.beginLayout();
            layout.createLine().setLineWidth(1e6);
            layout.endLayout();
            return layout.lineAt(0).naturalTextWidth();
        };
        // To within a word: the word and a blank before it.
        const qreal blank = natural(QStringLiteral("x x")) - natural(QStringLiteral("xx"));
        for (const auto& r : rows) {
            SCOPED_TRACE(r.name);
            pasteIntoEmpty(area, r.line);
            ASSERT_EQ(area->text(), r.line);
            ASSERT_GE(doc->blockCount(), 4);   // in pieces
            // The visual rows, in order: how far each reaches, and its text.
            struct Row {
                qreal reach = 0;
                QString text;
                int piece = 0;
            };
            std::vector<Row> shown;
            qreal full = 0;
            for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
                // As the view lays the pieces out to draw them, in order.
                doc->documentLayout()->blockBoundingRect(b);
                const QTextLayout* layout = b.layout();
                for (int i = 0; i < layout->lineCount(); ++i) {
                    const QTextLine line = layout->lineAt(i);
                    const QString text = b.text().mid(line.textStart(), line.textLength());
                    const qreal reach = line.x() - margin + line.horizontalAdvance();
                    if (i == 0 && line.y() < 0 && !shown.empty()) {
                        shown.back().reach = reach;
                        shown.back().text += text;
                    } else {
                        shown.push_back({reach, text, b.blockNumber()});
                        full = std::max(full, line.width());
                    }
                }
            }
            ASSERT_GT(shown.size(), 4u);
            for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
                // The next row's first word (its first character where the
                // row has no place to wrap), its blanks left out.
                const QString& next = shown[i + 1].text;
                QTextBoundaryFinder wraps(QTextBoundaryFinder::Line, next);
                int word = wraps.toNextBoundary();
                while (word > 0 && word < next.size() && !(wraps.boundaryReasons() & QTextBoundaryFinder::BreakOpportunity))
                    word = wraps.toNextBoundary();
                if (word <= 0 || word >= next.size())
                    word = next.at(0).isHighSurrogate() ? 2 : 1;
                const QString first = next.left(word).trimmed();
                EXPECT_LT(full - shown[i].reach, natural(first.isEmpty() ? next.left(1) : first) + blank)
                    << "row " << i << " of piece " << shown[i].piece << " ends \"" << shown[i].text.right(12).toStdString()
                    << "\", the next begins \"" << next.left(12).toStdString() << "\"";
            }
            // The text goes out as it came in.
            EXPECT_EQ(area->text().toUtf8(), r.line.toUtf8());
        }
    }
}

namespace {

// A window in front, its text area of the given size holding a line of
// numbered words long enough to run over three pieces.
struct LongLineArea {
    std::unique_ptr<fw::Window> window;
    fw::TextArea* area = nullptr;
    QString line;
    bool active = false;   // the window came to the front, the line in its area
};

LongLineArea longLineArea(int width, int height) {
    LongLineArea r;
    r.window.reset(new fw::Window(fw::WindowKind::Document, width, height));
    r.area = r.window->add<fw::TextArea>(QStringLiteral("Report"), 0, 0, width, height);
    r.window->show();
    QApplication::setActiveWindow(r.window.get());
    for (int k = 0; r.line.size() < 12000; ++k)
        r.line += QStringLiteral("w%1 ").arg(k, 8, 10, QLatin1Char('0'));
    r.active = QTest::qWaitForWindowActive(r.window.get());
    if (r.active)
        r.area->setText(r.line);
    return r;
}

} // namespace

// A click in the part of a row that a piece's first line goes on in puts the
// caret at the character clicked, and typing goes in there.
// Fault: the row was the earlier piece's, and the caret went to its end.
TEST(TextAreaTest, AClickInTheRowOfTwoPiecesFindsTheCharacterClicked) {
    const LongLineArea t = longLineArea(1000, 300);
    ASSERT_TRUE(t.active);
    fw::TextArea* area = t.area;
    const QString& line = t.line;
    QTextDocument* doc = area->qt()->document();
    const QTextBlock second = doc->begin().next();
    ASSERT_TRUE(second.isValid());
    const int pieceStart = int(doc->begin().text().size());   // in the area's text
    // The second piece's start in view, as the user scrolls to it.
    area->setSelStart(pieceStart + 20);
    area->qt()->ensureCursorVisible();
    QTRY_VERIFY(second.layout()->lineCount() > 0 && second.layout()->lineAt(0).y() < 0);
    for (const int k : {0, 3, 12}) {
        SCOPED_TRACE(k);
        QTextCursor at(doc);
        at.setPosition(second.position() + k);
        const QRect before = area->qt()->cursorRect(at);
        at.setPosition(second.position() + k + 1);
        const QRect after = area->qt()->cursorRect(at);
        ASSERT_EQ(before.top(), after.top());
        // The left part of the character's cell.
        const QPoint point((2 * before.left() + after.left()) / 3, before.center().y());
        QTest::mouseClick(area->qt()->viewport(), Qt::LeftButton, {}, point);
        EXPECT_EQ(area->selStart(), pieceStart + k);
        EXPECT_EQ(area->selLength(), 0);
    }
    QTest::keyClicks(area->qt(), QStringLiteral("Z"));
    EXPECT_EQ(area->text(), line.left(pieceStart + 12) + QLatin1Char('Z') + line.mid(pieceStart + 12));
}

// The row that two pieces share shows whole wherever it stands in the view,
// at its foot too, cut by the view's edge.
// Fault: there the view drew the earlier piece's part of the row only.
TEST(TextAreaTest, TheRowOfTwoPiecesShowsWholeAtTheFootOfTheView) {
    const LongLineArea t = longLineArea(1000, 207);
    ASSERT_TRUE(t.active);
    fw::TextArea* area = t.area;
    const QString& line = t.line;
    QTextDocument* doc = area->qt()->document();
    const QTextBlock second = doc->begin().next();
    QWidget* view = area->qt()->viewport();
    const auto darkIn = [](const QImage& image, const QRect& r) {
        for (int y = std::max(r.top(), 0); y <= std::min(r.bottom(), image.height() - 1); ++y)
            for (int x = std::max(r.left(), 0); x <= std::min(r.right(), image.width() - 1); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    const auto startOfSecond = [&] {
        QTextCursor at(doc);
        at.setPosition(doc->begin().next().position());
        return area->qt()->cursorRect(at);
    };
    // Where the row is cut by the view's foot, its upper part shown.
    int cut = -1;
    for (int v = 0; v <= area->qt()->verticalScrollBar()->maximum() && cut < 0; ++v) {
        area->qt()->verticalScrollBar()->setValue(v);
        const QRect start = startOfSecond();
        if (second.layout()->lineCount() > 0 && second.layout()->lineAt(0).y() < 0 && start.top() < view->height() - 2
            && start.bottom() >= view->height())
            cut = v;
    }
    ASSERT_GE(cut, 0);
    // The text opened afresh and the view scrolled straight there, as the
    // scroll bar's thumb dragged there takes it, the later piece not yet laid out.
    area->setText(line);
    QApplication::processEvents();
    area->qt()->verticalScrollBar()->setValue(cut);
    QApplication::processEvents();
    const QImage image = view->grab().toImage();
    const QRect start = startOfSecond();
    const QRect shown(0, start.top(), view->width(), view->height() - start.top());
    EXPECT_TRUE(darkIn(image, QRect(shown.left(), shown.top(), start.left() - 4, shown.height())));
    EXPECT_TRUE(darkIn(image, QRect(start.left() + 2, shown.top(), 120, shown.height())));
}

// Home and End on the row that two pieces share go to the row's ends, and
// Up and Down cross it one row a press, with the caret kept at its place
// across the row.
// Fault: End stopped at the earlier piece's end in the middle of the row,
// Home at the later one's start, and Up and Down took the row twice.
TEST(TextAreaTest, KeysTakeTheRowOfTwoPiecesAsOneRow) {
    const LongLineArea t = longLineArea(1000, 300);
    ASSERT_TRUE(t.active);
    fw::TextArea* area = t.area;
    QTextDocument* doc = area->qt()->document();
    const QTextBlock piece = doc->begin(), second = piece.next();
    const int pieceStart = int(piece.text().size());
    area->setSelStart(pieceStart);
    area->qt()->ensureCursorVisible();
    QTRY_VERIFY(second.layout()->lineCount() > 1 && second.layout()->lineAt(0).y() < 0);
    const QTextLine last = piece.layout()->lineAt(piece.layout()->lineCount() - 1);
    const QTextLine first = second.layout()->lineAt(0);
    const int rowStart = last.textStart(), rowEnd = pieceStart + first.textLength();
    QWidget* view = area->qt();
    const auto rowOfCaret = [&] { return area->qt()->cursorRect().top(); };
    // The caret's row of the text as shown, a row that two pieces share
    // counted once.
    const auto shares = [](const QTextBlock& b) { return b.layout()->lineCount() > 0 && b.layout()->lineAt(0).y() < 0; };
    const auto visualRow = [&] {
        const QTextCursor c = area->qt()->textCursor();
        int rows = 0;
        for (QTextBlock b = doc->begin(); b != c.block(); b = b.next())
            rows += b.layout()->lineCount() - (shares(b) ? 1 : 0);
        const int line = c.block().layout()->lineForTextPosition(c.positionInBlock()).lineNumber();
        return rows + line - (shares(c.block()) ? 1 : 0);
    };
    // End from the earlier piece's part, Home from the later one's.
    area->setSelStart(rowStart + 3);
    const int row = rowOfCaret();
    QTest::keyClick(view, Qt::Key_End);
    EXPECT_EQ(rowOfCaret(), row);
    EXPECT_GE(area->selStart(), rowEnd - 1);
    EXPECT_LE(area->selStart(), rowEnd);
    QTest::keyClick(view, Qt::Key_Home);
    EXPECT_EQ(area->selStart(), rowStart);
    EXPECT_EQ(rowOfCaret(), row);
    // Down and Up across the row, from either side of where the pieces meet.
    for (const int column : {3, pieceStart - rowStart + 5}) {
        SCOPED_TRACE(column);
        // Two rows above.
        ASSERT_GE(piece.layout()->lineCount(), 3);
        area->setSelStart(piece.layout()->lineAt(piece.layout()->lineCount() - 3).textStart() + column);
        const int startRow = visualRow(), startX = area->qt()->cursorRect().left();
        for (int k = 1; k <= 4; ++k) {
            QTest::keyClick(view, Qt::Key_Down);
            EXPECT_EQ(visualRow(), startRow + k);
        }
        for (int k = 3; k >= 0; --k) {
            QTest::keyClick(view, Qt::Key_Up);
            EXPECT_EQ(visualRow(), startRow + k);
        }
        EXPECT_NEAR(area->qt()->cursorRect().left(), startX, QFontMetricsF(doc->defaultFont()).maxWidth());
    }
}

// A piece whose lines fill the width to the last fraction of a pixel takes
// more lines at any narrower width: it keeps the lines the view counted for
// it, at every draw.
// Fault: it was laid out a sliver narrower all the same and took lines more
// than the view counted, drawn over the start of the next piece, and again
// at the next draw.
TEST(TextAreaTest, APieceWhoseLinesFillTheWidthExactlyKeepsItsLineCount) {
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const struct {
        const char* name;
        QFont font;     // empty: the area's own
        QString unit;   // the line is this over and over
        int width;      // of the area
    } rows[] = {
        {"letters, no place to wrap", QFont(), QStringLiteral("x"), 420},
        {"digits, fixed pitch", fixed, QStringLiteral("0"), 360},
        {"words, fixed pitch", fixed, QStringLiteral("abc "), 500},
        {"words, a serif font", QFont(QStringLiteral("Liberation Serif"), 13), QStringLiteral("word "), 320},
        {"letters of two widths", QFont(), QStringLiteral("mi"), 280},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const std::unique_ptr<fw::Window> w(new fw::Window(fw::WindowKind::Document, r.width, 300));
        auto* area = w->add<fw::TextArea>(QStringLiteral("Report"), 0, 0, r.width, 300);
        if (r.font != QFont())
            area->qt()->setFont(r.font);
        w->show();
        QTextDocument* doc = area->qt()->document();
        const QString line = r.unit.repeated(int(3 * 4096 / r.unit.size()));
        area->setText(QStringLiteral("top\r") + line);
        ASSERT_GE(doc->blockCount(), 4);   // in pieces
        const QFont font = doc->defaultFont();
        const auto natural = [&](const QString& text) {
            QTextLayout layout(text, font);
            layout.beginLayout();
            layout.createLine().setLineWidth(1e6);
            layout.endLayout();
            return layout.lineAt(0).naturalTextWidth();
        };
        // So many units in a line, its blank at the end left out as a line
        // leaves it out.
        const auto lineOf = [&](int units) {
            QString text = r.unit.repeated(units);
            while (text.endsWith(QLatin1Char(' ')))
                text.chop(1);
            return natural(text);
        };
        // The margin widened by the fraction of a unit that the lines leave,
        // so that a line of whole units fills the width exactly.
        const QTextBlock top = doc->begin();
        doc->documentLayout()->blockBoundingRect(top);
        const qreal room = top.layout()->lineAt(0).width();
        int units = 1;
        while (lineOf(units + 1) <= room)
            ++units;
        const qreal full = lineOf(units);
        doc->setDocumentMargin(doc->documentMargin() + (room - full) / 2);
        doc->documentLayout()->blockBoundingRect(top);
        ASSERT_EQ(top.layout()->lineAt(0).width(), full);
        for (QTextBlock b = top.next(); b.next().isValid(); b = b.next()) {
            // The piece alone, as the view lays it out at that width.
            QTextLayout alone(b.text(), font);
            alone.setTextOption(doc->defaultTextOption());
            alone.beginLayout();
            for (QTextLine l = alone.createLine(); l.isValid(); l = alone.createLine())
                l.setLineWidth(full);
            alone.endLayout();
            ASSERT_GE(alone.lineCount(), 3);
            ASSERT_EQ(alone.lineAt(0).naturalTextWidth(), full) << b.blockNumber();
            // Room at its end, which the next piece's first line would fill.
            ASSERT_LT(alone.lineAt(alone.lineCount() - 1).naturalTextWidth(), full - 2 * lineOf(1))
                << b.blockNumber();
            // As drawn: a piece that goes on in the row of the one before
            // has that row's line besides.
            const QRectF drawn = doc->documentLayout()->blockBoundingRect(b);
            const int lines = b.layout()->lineCount();
            const bool shares = b.layout()->lineAt(0).y() < 0;
            EXPECT_LE(lines, alone.lineCount() + (shares ? 1 : 0)) << b.blockNumber();
            EXPECT_EQ(b.lineCount(), lines) << b.blockNumber();
            EXPECT_EQ(doc->documentLayout()->blockBoundingRect(b), drawn) << b.blockNumber();
            EXPECT_EQ(b.layout()->lineCount(), lines) << b.blockNumber();
        }
    }
}

// The view's own Copy and Paste (Ctrl+C, Ctrl+V in the area) go through the
// area: no end of a piece, every held character, a long pasted line in pieces.
TEST(TextAreaTest, CopyAndPasteInTheAreaKeepTheText) {
    auto* w = new fw::Window(fw::WindowKind::Document, 400, 300);
    auto* area = w->add<fw::TextArea>(QStringLiteral("Report"), 0, 0, 400, 300);
    w->show();
    const QString line = QStringLiteral("0123456789").repeated(500) + QString::fromUtf16(u"\u2029\u00A0");
    area->setText(QStringLiteral("top\r") + line);
    area->qt()->setFocus();
    area->setSelStart(4);
    area->setSelLength(int(line.size()));
    QTest::keyClick(area->qt(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), line);
    area->setSelStart(area->textLength());
    QTest::keyClick(area->qt(), Qt::Key_Return);
    QTest::keyClick(area->qt(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(area->qt(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(area->text(), QStringLiteral("top\r") + line + QStringLiteral("\r") + line + line);
    EXPECT_GE(area->qt()->document()->blockCount(), 6);   // the pasted lines in pieces
    QTest::keyClick(area->qt(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(area->text(), QStringLiteral("top\r") + line + QStringLiteral("\r") + line);
    delete w;
}

// The plain view lays every paragraph out at the document's alignment; one
// aligned on its own is drawn so.
TEST(TextAreaTest, AParagraphIsDrawnAtItsOwnAlignment) {
    auto* w = new fw::Window(fw::WindowKind::Document, 400, 300);
    auto* area = w->add<fw::TextArea>(QStringLiteral("Report"), 0, 0, 400, 300);
    w->show();
    area->setText(QStringLiteral("right\rleft\rcentre"));
    area->setSelStart(0);
    area->setSelAlignment(Qt::AlignRight);
    area->setSelStart(12);
    area->setSelAlignment(Qt::AlignHCenter);
    area->qt()->viewport()->repaint();
    const auto xOf = [&](int pos) {
        QTextCursor c(area->qt()->document());
        c.setPosition(pos);
        return area->qt()->cursorRect(c).left();
    };
    const int width = area->qt()->viewport()->width();
    EXPECT_GT(xOf(0), width / 2);         // right
    EXPECT_LT(xOf(6), width / 8);         // left, as the area's own
    EXPECT_GT(xOf(12), width / 4);        // centre
    EXPECT_LT(xOf(12), width / 2);
    delete w;
}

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
    EXPECT_THROW(viewer->loadURL(QUrl(QStringLiteral("ftp://example.org/"))), fw::UnsupportedFormatException);
    delete w;
}

// A one-page web server on the loopback interface: answers every request
// with the page for its path, or 404.
class TinyServer {
public:
    explicit TinyServer(QHash<QByteArray, QByteArray> pages) : pages_(std::move(pages)) {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    buffer_[s] += s->readAll();
                    if (!buffer_[s].contains("\r\n\r\n"))
                        return;
                    const QByteArray path = buffer_[s].split(' ').value(1);
                    const bool found = pages_.contains(path);
                    const QByteArray body = found ? pages_.value(path) : QByteArray("missing");
                    s->write((found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n")
                             + QByteArray("Content-Type: text/html; charset=utf-8\r\nContent-Length: ")
                             + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                    s->disconnectFromHost();
                });
            }
        });
    }
    QUrl url(const char* path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(QLatin1String(path)));
    }

private:
    QTcpServer server_;
    QHash<QByteArray, QByteArray> pages_;
    QHash<QTcpSocket*, QByteArray> buffer_;
};

TEST(HTMLViewerTest, WebPagesAreFetchedShownAndTheirLinksFollowed) {
    TinyServer server({{"/grids.html", "<html><head><title>Grids \xC3\xA9</title></head><body><p>Served</p>"
                                        "<a href=\"next.html\">next</a></body></html>"},
                       {"/next.html", "<html><head><title>Next</title></head><body>Second</body></html>"}});
    auto* w = new fw::Window(fw::WindowKind::Document, 400, 300);
    auto* viewer = w->add<fw::HTMLViewer>(QStringLiteral("Web"), 0, 0, 400, 300);
    QStringList log;
    viewer->TitleChanged.bind([&](const QString& t) { log << QStringLiteral("title ") + t; });
    viewer->DocumentComplete.bind([&](const QUrl& u) { log << QStringLiteral("complete ") + u.path(); });
    auto waitWhileLoading = [&] {
        QElapsedTimer clock;
        clock.start();
        while (viewer->isLoading() && clock.elapsed() < 5000)
            QTest::qWait(5);
    };
    viewer->loadURL(server.url("/grids.html").toString());
    EXPECT_TRUE(viewer->isLoading());
    waitWhileLoading();
    EXPECT_EQ(log, (QStringList{QString::fromUtf8("title Grids \xC3\xA9"), "complete /grids.html"}));
    EXPECT_TRUE(viewer->qt()->toPlainText().contains("Served"));
    // A relative link resolves against the page's address and stays in the viewer.
    log.clear();
    emit viewer->qt()->anchorClicked(QUrl("next.html"));
    waitWhileLoading();
    EXPECT_EQ(log, (QStringList{"title Next", "complete /next.html"}));
    EXPECT_EQ(viewer->url(), server.url("/next.html"));
    // A page that fails says so in the viewer and completes nothing.
    log.clear();
    viewer->loadURL(server.url("/gone.html"));
    waitWhileLoading();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(viewer->qt()->toPlainText().contains("could not be loaded"));
    // A newer load drops the one on its way.
    viewer->loadURL(server.url("/grids.html"));
    viewer->loadPage("<p>local</p>");
    EXPECT_FALSE(viewer->isLoading());
    QTest::qWait(50);
    EXPECT_TRUE(viewer->qt()->toPlainText().contains("local"));
    delete w;
}

class TextPrintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        setup.setPageSize(QSizeF(300, 200));
        setup.setMargins(QMarginsF(10, 10, 10, 10));
        setup.setOutputFileName(dir.filePath("out.pdf"));
        w = new fw::Window(fw::WindowKind::Document, 400, 300);
    }
    void TearDown() override {
        fw::PrintDialogHooks::print = nullptr;
        delete w;
    }
    int pages() const {
        QFile f(dir.filePath("out.pdf"));
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
    }
    QTemporaryDir dir;
    fw::PrinterSetup setup;
    fw::Window* w = nullptr;
};

TEST_F(TextPrintingTest, ATextAreaPrintsItsPagesWithinTheRangeAndNothingOnCancel) {
    auto* area = w->add<fw::TextArea>(QStringLiteral("Report"), 0, 0, 400, 300);
    QString text;
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("line %1\r").arg(i);
    area->setText(text);
    struct Case {
        const char* name;
        bool dialog;
        int from, to;   // the range the dialog answers, 0: none
        bool printed;
        int pages;
    };
    const Case cases[] = {
        {"no dialog: every page", false, 0, 0, true, 0},
        {"the dialog's range", true, 2, 3, true, 2},
        {"a range past the end", true, 2, 99, true, 0},
        {"cancelled", true, -1, -1, false, -1},
    };
    int all = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dir.filePath("out.pdf"));
        fw::PrintDialogHooks::print = [&c](QPrinter& p) {
            if (c.from < 0)
                return false;
            if (c.from > 0) {
                p.setPrintRange(QPrinter::PageRange);
                p.setFromTo(c.from, c.to);
            }
            return true;
        };
        EXPECT_EQ(area->print(c.dialog, &setup), c.printed);
        if (!c.printed) {
            EXPECT_FALSE(QFile::exists(dir.filePath("out.pdf")));
            continue;
        }
        if (c.pages == 0 && c.from == 0) {
            all = pages();
            EXPECT_GE(all, 3);   // 60 lines do not fit one sheet of 180 points
        } else if (c.pages == 0) {
            EXPECT_EQ(pages(), all - 1);
        } else {
            EXPECT_EQ(pages(), c.pages);
        }
    }
    // With the test hooks on and no answer queued the dialog raises, never waits.
    fw::PrintDialogHooks::print = nullptr;
    fw::TestHooks::Scope hooks;
    EXPECT_THROW(area->print(true, &setup), fw::RuntimeException);
}

TEST_F(TextPrintingTest, AnHTMLViewerPrintsThePageItShows) {
    auto* viewer = w->add<fw::HTMLViewer>(QStringLiteral("Help"), 0, 0, 400, 300);
    viewer->loadPage(QStringLiteral("<html><body><h1>Grids</h1><p>One page.</p></body></html>"));
    fw::TestHooks::Scope hooks;
    fw::TestHooks::answerPrint(true);
    EXPECT_TRUE(viewer->print(true, &setup));
    EXPECT_EQ(pages(), 1);
}

// The mean grey of the bar's pixels in a column one third of its height down.
int greyAt(const QImage& bar, int x) {
    const QColor c = bar.pixelColor(x, bar.height() / 3);
    return (c.red() + c.green() + c.blue()) / 3;
}

// The handle is drawn darker than its groove (in the style used, Fusion
// draws it nearly white beside a grey groove, and the grey rest then reads
// as the handle running the wrong way). A press on the right arrow moves
// the value, and the handle, to the right.
TEST_F(ControlsTest, AScrollBarsHandleIsItsDarkPartAndMovesWithTheRightArrow) {
    fw::ScrollBar* bar = w->bar;   // 200 × 16
    bar->setMinimum(0);
    bar->setMaximum(100);
    bar->setPageStep(100);
    bar->setLineStep(10);
    bar->setValue(0);
    QImage at0 = bar->qt()->grab().toImage();
    // With a page as long as the range, the handle takes the first half.
    EXPECT_LT(greyAt(at0, 50) + 20, greyAt(at0, 150)) << greyAt(at0, 50) << " " << greyAt(at0, 150);
    for (int i = 0; i < 10; ++i)
        QTest::mouseClick(bar->qt(), Qt::LeftButton, {}, QPoint(bar->width() - 4, bar->height() / 2));
    EXPECT_EQ(bar->value(), 100);
    const QImage at100 = bar->qt()->grab().toImage();
    EXPECT_LT(greyAt(at100, 150) + 20, greyAt(at100, 50)) << greyAt(at100, 150) << " " << greyAt(at100, 50);
}

} // namespace
