// The net's styles dialog: its window and pages, the node, link and state
// types shown and changed through the pages, the net page, and copying the
// styles of another net from a file chosen or dropped.
#include "NetCanvasKit.h"

#include <functional>

#include <sys/stat.h>

#include <QFile>

#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <QUrl>

#include "framework/core/TextMetrics.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/GroupBox.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/SegmentedControl.h"
#include "framework/gui/TextField.h"
#include "net/ui/LinkButton.h"
#include "net/ui/MapStylesDialog.h"
#include "net/ui/NodeShapeButton.h"
#include "net/ui/NodeTypeCanvas.h"
#include "support/DialogAnswers.h"
#include "support/DragEvents.h"
#include "support/TestSupport.h"
#include "text/ui/KClick.h"
#include "text/ui/MessageDialogs.h"
#include "text/ui/Swatch.h"
#include "util/ui/GeneralUPlacement.h"
#include "util/ui/MenuCombo.h"
#include "util/ui/SortDialog.h"

namespace {

using namespace tv;
using nettest::ThreeNodeNetTest;

class NetStylesDialog : public ThreeNodeNetTest {
protected:
    void SetUp() override {
        ThreeNodeNetTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
    }
    MapStylesDialog* open() {
        EXPECT_TRUE(choose("TextEditStyle"));
        return canvas->itsMapStyles;
    }
    static QList<QToolButton*> segments(MapStylesDialog& d) { return d.SCItem->findChildren<QToolButton*>(); }
    static void showPage(MapStylesDialog& d, int page) {
        QTest::mouseClick(segments(d).at(page), Qt::LeftButton);
        ASSERT_EQ(d.PPItem->value(), page);
    }
    static void push(fw::PushButton* b) { QTest::mouseClick(b->qt(), Qt::LeftButton); }
    // The user picks a row of a combo with the keyboard.
    static void pick(MenuCombo* combo, int row) {
        combo->qt()->setFocus();
        while (combo->listIndex() < row)
            QTest::keyClick(combo->qt(), Qt::Key_Down);
        while (combo->listIndex() > row)
            QTest::keyClick(combo->qt(), Qt::Key_Up);
    }
    static void typeName(fw::TextField* field, const QString& name) {
        field->qt()->setFocus();
        field->qt()->selectAll();
        QTest::keyClick(field->qt(), Qt::Key_Backspace);
        QTest::keyClicks(field->qt(), name);
    }
    static void clickCanvas(fw::Control* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->width() / 2, c->height() / 2)); }
    // The next alert's heading and words, answered with OK.
    // Whether the styles dialog was out of the way while it was up is kept
    // in hiddenForAlert_.
    tvtest::SeenDialog* expectAlert() {
        seen_ = {};
        hiddenForAlert_ = false;
        QPointer<MapStylesDialog> dialog = canvas->itsMapStyles;
        fw::TestHooks::answerModal([this, dialog](fw::Window& w) {
            hiddenForAlert_ = dialog && !dialog->isVisible();
            auto* alert = dynamic_cast<AlertDlg*>(&w);
            ASSERT_TRUE(alert);
            seen_ = {QStringLiteral("Alert"), alert->HeadingLbl->text(), alert->DescriptionLbl->text()};
            alert->okBtn->push();
        });
        return &seen_;
    }
    // The sort dialog answered: the rows dragged as `moves` (row, before
    // row) and then Apply, or Cancel.
    static void answerSort(std::vector<std::pair<int, int>> moves, bool apply, QStringList* shown = nullptr) {
        fw::TestHooks::answerModal([moves, apply, shown](fw::Window& w) {
            auto* sort = dynamic_cast<SortDialog*>(&w);
            ASSERT_TRUE(sort);
            if (shown)
                for (int r = 0; r < sort->LB->rowCount(); ++r)
                    *shown << sort->LB->cell(r, 0);
            QWidget* viewport = sort->LB->view()->viewport();
            for (const auto& [row, before] : moves) {
                const QPoint from = sort->LB->view()->visualRect(sort->LB->view()->model()->index(row, 0)).center();
                const QRect target = sort->LB->view()->visualRect(sort->LB->view()->model()->index(before, 0));
                fw::TestHooks::answerDrag([viewport, target](const QMimeData& data) {
                    return tvtest::dropOnto(viewport, target.topLeft() + QPoint(10, 2), data, Qt::MoveAction);
                });
                QTest::mouseClick(viewport, Qt::LeftButton, {}, from);
                const QPoint to = from + QPoint(0, QApplication::startDragDistance() + 2);
                QTest::mousePress(viewport, Qt::LeftButton, {}, from, 600);
                QTest::mouseMove(viewport, to);
                QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
            }
            QTest::mouseClick((apply ? sort->ApplyBut : sort->CancelBut)->qt(), Qt::LeftButton);
        });
    }
    // A net file whose types are the names given.
    QString otherNet(const QStringList& nodeTypes, const QString& file = {}) {
        auto other = Map::New();
        for (const QString& t : nodeTypes)
            other->AddStyle(nettest::boxType(t));
        other->AddLinkStyle(QStringLiteral("Line"), 0, fw::Color(), fw::Color());
        other->SetBackColor(fw::rgb(1, 2, 3));
        other->setCL(0);
        const QString path = dir_.filePath((file.isEmpty() ? nodeTypes.join(QString()) : file) + ".tnet");
        EXPECT_TRUE(other->SaveTo(fw::FolderItem::fromNativePath(path), false));
        return path;
    }
    static void dropFiles(MapStylesDialog& dialog, const QStringList& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& p : paths)
            urls << QUrl::fromLocalFile(p);
        data.setUrls(urls);
        EXPECT_NE(tvtest::dropOnto(&dialog, QPoint(30, 60), data), Qt::IgnoreAction);
    }
public:
    // The copy button pressed (its press look waits ten ticks of a running clock).
    void pressCopy(MapStylesDialog& d) {
        fw::Clock::Override running{{[this] { return (double(++ticks_) + 0.5) * 1e6 / 60; }, {}}};
        clickCanvas(d.CopyStyles);
    }

protected:
    void setTypes(const QStringList& names) {
        net->Styles = {};
        for (const QString& n : names)
            net->AddStyle(nettest::boxType(n));
    }
    static QStringList rows(const fw::PopupMenu& menu) {
        QStringList r;
        for (int i = 0; i < menu.listCount(); ++i)
            r << menu.list(i);
        return r;
    }
    QTemporaryDir dir_;
    tvtest::SeenDialog seen_;
    bool hiddenForAlert_ = false;
};

// --- the window ------------------------------------------------------------------------

TEST_F(NetStylesDialog, ItOpensOnTheNetPageAndFitsItsHeightToEachPage) {
    window->StyleSetup(2);
    MapStylesDialog* d = open();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Styles ") + window->title());
    EXPECT_EQ(d->PPItem->value(), 0);
    EXPECT_EQ(d->NodesCombo->GetIndex(), 2);
    EXPECT_EQ(rows(*d->NodesCombo), net->GetStyleNamesNodes());
    EXPECT_EQ(rows(*d->LinksCombo), net->GetStyleNamesLines());
    EXPECT_EQ(rows(*d->MarksCombo), net->GetStyleNamesMarks());
    // The net page's group label shows its "&": no letter is taken as a mnemonic.
    const QString title = d->GroupBox1->qt()->title();
    EXPECT_TRUE(QKeySequence::mnemonic(title).isEmpty()) << qPrintable(title);
    QString shown = title;
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
    EXPECT_EQ(shown, QStringLiteral("Net background & link joins"));
    const struct {
        int page;
        int height;
        QWidget* focus;
    } pages[] = {{1, 382, d->NodesCombo->qt()}, {2, 408, d->LinksCombo->qt()}, {3, 143, d->MarksCombo->qt()},
                 {0, 160, nullptr}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        showPage(*d, p.page);
        EXPECT_EQ(d->height(), p.height);
        EXPECT_EQ(d->width(), MapStylesDialog::kWidth);
        if (p.focus) {
            // Clicking the shown segment again gives its combo the focus back.
            d->FileExtension->qt()->setFocus();
            QTest::mouseClick(segments(*d).at(p.page), Qt::LeftButton);
            EXPECT_EQ(d->focusWidget(), p.focus);
        }
    }
    // An undo reloads the pages in place.
    showPage(*d, 3);
    click(middle(a));
    key(Qt::Key_Right, Qt::ControlModifier);   // a nudge
    ASSERT_TRUE(choose("EditUndo"));
    EXPECT_EQ(d->PPItem->value(), 3);
    EXPECT_EQ(d->height(), 143);

    // Closing gives the canvas the focus and records nothing.
    const auto steps = canvas->UndoData.count();
    ASSERT_TRUE(choose("TextEditStyle"));
    settle();
    EXPECT_FALSE(canvas->itsMapStyles);
    EXPECT_EQ(canvas->UndoData.count(), steps);
}

// The dialog opens in front with the focus on its first control, so that
// the keyboard works in it at once; Escape, Ctrl+W and the window manager's
// close (Alt+F4, the close box) each close it, the net window staying open.
TEST_F(NetStylesDialog, ItOpensWithTheFocusAndEscapeCtrlWOrACloseCloseIt) {
    window->showWindow();
    const struct {
        const char* name;
        std::function<void(MapStylesDialog&)> close;
    } ways[] = {
        {"Escape", [](MapStylesDialog&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"Ctrl+W", [](MapStylesDialog&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier); }},
        {"the window manager's close", [](MapStylesDialog& d) { d.close(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        QPointer<MapStylesDialog> d = open();
        ASSERT_TRUE(d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->window(), d.data());
        way.close(*d);
        settle();
        EXPECT_FALSE(canvas->itsMapStyles);
        EXPECT_TRUE(d.isNull() || !d->isVisible());
        EXPECT_TRUE(window->isVisible());
    }
}

TEST_F(NetStylesDialog, ItStepsAsideForAnotherNetWindowAndComesBackAsItWas) {
    window->showWindow();
    MapStylesDialog* d = open();
    ASSERT_TRUE(d);
    showPage(*d, 1);
    typeName(d->NodesText, QStringLiteral("Unapplied"));
    auto* other = new MapWindow;
    other->showWindow();
    other->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(GeneralU::GetFrontWindow(), other);
    EXPECT_FALSE(d->isVisible());
    window->showWindow();
    window->activateWindow();
    QApplication::processEvents();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->PPItem->value(), 1);
    EXPECT_EQ(d->NodesText->text(), QStringLiteral("Unapplied"));
    EXPECT_TRUE(other->closeWindow());
}

// --- the menu combo and the sort dialog -------------------------------------------------

TEST_F(NetStylesDialog, TheComboChoosesARowAsAUserWouldAndKeepsTheTypedName) {
    auto* field = new fw::TextField(window, QStringLiteral("F"));
    auto* combo = new MenuCombo(window, QStringLiteral("C"));
    int actions = 0;
    combo->Action.bind([&] { ++actions; });
    EXPECT_EQ(combo->GetIndex(), 0);
    const struct {
        int items;
        std::int64_t index;
        int rows;
        int chosen;
        int actions;
    } cases[] = {
        {3, -1, 3, 2, 1}, {3, 7, 3, 2, 1}, {3, 1, 3, 1, 1}, {10005, 0, 10001, 0, 1}, {0, -1, 0, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        fw::Array<fw::Ref<cNamed>> items;
        for (int i = 0; i < c.items; ++i)
            items.append(fw::Ref<cNamed>(MarkStyle::Make(QStringLiteral("T%1").arg(i), {}, {})));
        const std::int64_t indexBefore = combo->GetIndex();
        const QString textBefore = field->text();
        actions = 0;
        combo->Init(field, items, c.index);
        EXPECT_EQ(combo->GetCount(), c.rows);
        EXPECT_EQ(combo->listIndex(), c.chosen);
        EXPECT_EQ(actions, c.actions);
        EXPECT_EQ(combo->GetIndex(), c.chosen < 0 ? indexBefore : c.chosen);
        EXPECT_EQ(field->text(), c.chosen < 0 ? textBefore : QStringLiteral("T%1").arg(c.chosen));
    }
    fw::Array<fw::Ref<cNamed>> three;
    for (const char* n : {"A", "B", "C"})
        three.append(fw::Ref<cNamed>(MarkStyle::Make(QString::fromLatin1(n), {}, {})));
    combo->Init(field, three, 0);
    actions = 0;
    pick(combo, 2);
    typeName(field, QStringLiteral("Other"));
    EXPECT_EQ(actions, 2);
    EXPECT_EQ(combo->GetIndex(), 2);
    EXPECT_EQ(combo->GetText(), QStringLiteral("Other"));
}

TEST_F(NetStylesDialog, TheSortDialogReportsEachItemsNewPosition) {
    fw::Array<fw::Ref<cNamed>> abc;
    for (const char* n : {"A", "B", "C"})
        abc.append(fw::Ref<cNamed>(MarkStyle::Make(QString::fromLatin1(n), {}, {})));
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> moves;
        bool apply;
        std::vector<std::int64_t> order;
    } cases[] = {
        {"C to the top", {{2, 0}}, true, {1, 2, 0}},
        {"unmoved", {}, true, {0, 1, 2}},
        {"cancelled", {{2, 0}}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerSort(c.moves, c.apply);
        SortDialog sort(abc, QStringLiteral("Sort"), window);
        EXPECT_EQ(sort.Sorted(), c.apply);
        const fw::Array<std::int64_t> order = sort.GetSort();
        EXPECT_EQ(std::vector<std::int64_t>(order.begin(), order.end()), c.order);
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    }
    // Escape applies; an empty list is a small window.
    fw::TestHooks::answerModal([](fw::Window& w) { QTest::keyClick(&w, Qt::Key_Escape); });
    SortDialog empty(fw::Array<fw::Ref<cNamed>>(), QStringLiteral("Sort"), window);
    EXPECT_TRUE(empty.Sorted());
    EXPECT_EQ(empty.width(), 148);
    EXPECT_EQ(empty.height(), 40);
    // A long name widens the window to its width and 10.
    fw::FixedTextMetrics fixed;
    fw::ScopedTextMetrics useFixed(fixed);
    fw::Array<fw::Ref<cNamed>> wide;
    wide.append(fw::Ref<cNamed>(MarkStyle::Make(QString(25, QLatin1Char('w')), {}, {})));
    fw::TestHooks::answerModal([](fw::Window& w) { QTest::keyClick(&w, Qt::Key_Return); });
    SortDialog long25(wide, QStringLiteral("Sort"), window);
    EXPECT_EQ(long25.width(), 190);
    // A list taller than the screen (2000, less 80) scrolls.
    fw::Array<fw::Ref<cNamed>> many;
    for (int i = 0; i < 300; ++i)
        many.append(fw::Ref<cNamed>(MarkStyle::Make(QStringLiteral("Type %1").arg(i), {}, {})));
    fw::TestHooks::answerModal([](fw::Window& w) { QTest::keyClick(&w, Qt::Key_Return); });
    SortDialog tall(many, QStringLiteral("Sort"), window);
    EXPECT_EQ(tall.height(), 1920);
    EXPECT_EQ(tall.LB->view()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(tall.GetSort().count(), 300);
}

// --- the node page ------------------------------------------------------------------------

TEST_F(NetStylesDialog, TheNodePageShowsAndReadsBackTheFlagsAndShape) {
    MapStylesDialog* d = open();
    ASSERT_TRUE(d);
    const struct {
        std::int64_t state, back;
        std::int64_t form, decoration;
        int button;
        std::int64_t formBack, decorationBack;
    } cases[] = {
        {180, 180, 0, 4, 4, 1, 0}, {521, 521, 2, 3, 11, 3, 0}, {8192 | 64, 8192, 2, 4, -1, 0, 0},
        {65535, 16319, 3, 2, 11, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        Style& type = *net->Styles[0];
        type.state = c.state;
        type.form = c.form;
        type.decoration = c.decoration;
        d->Setup(0);
        std::int64_t form = -1, decoration = -1;
        EXPECT_EQ(d->GetStateFormDec(form, decoration), c.back);
        EXPECT_EQ(form, c.formBack);
        EXPECT_EQ(decoration, c.decorationBack);
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(d->Shape[i]->GetValue(), i == c.button) << i;
    }
    // state 180: these boxes unchecked, the others checked.
    net->Styles[0]->state = 180;
    d->Setup(0);
    for (fw::CheckBox* off : {d->ChkFill, d->ChkFrame, d->LabelWrap, d->ChkBody, d->LabelBold, d->LabelItalic,
                              d->ChkHead, d->HeadItalic})
        EXPECT_FALSE(off->value()) << off->name().toStdString();
    for (fw::CheckBox* on : {d->HeadBold, d->HeadLine, d->FillScale, d->FillRatio, d->HeadLeft})
        EXPECT_TRUE(on->value()) << on->name().toStdString();
    // A click presses one button alone.
    showPage(*d, 1);
    clickCanvas(d->Shape[5]);
    EXPECT_EQ(d->shapenum, 5);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(d->Shape[i]->GetValue(), i == 5) << i;
}

TEST_F(NetStylesDialog, NodeCommandsEachMakeOneStepAndKeepEveryNodesType) {
    setTypes({"A", "B", "C", "D"});
    MapStylesDialog* d = open();
    ASSERT_TRUE(d);
    showPage(*d, 1);
    pick(d->NodesCombo, 1);
    EXPECT_EQ(d->NodesText->text(), QStringLiteral("B"));

    // Apply: another type's name is refused; its own in other letters is not.
    typeName(d->NodesText, QStringLiteral("c"));
    auto* seen = expectAlert();
    push(d->ApplyNode);
    EXPECT_EQ(seen->heading, QStringLiteral("Duplicate Node Type Name"));
    EXPECT_TRUE(hiddenForAlert_);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(canvas->UndoData.isEmpty());
    typeName(d->NodesText, QStringLiteral("b"));
    push(d->ApplyNode);
    EXPECT_EQ(canvas->UndoName(), QStringLiteral("Apply Node Type"));
    EXPECT_EQ(net->Styles[1]->name, QStringLiteral("b"));

    // New with the shown name is refused; a new one is appended and shown.
    seen = expectAlert();
    push(d->NewNodes);
    EXPECT_EQ(seen->heading, QStringLiteral("New node type name already in use"));
    typeName(d->NodesText, QStringLiteral("E"));
    push(d->NewNodes);
    ASSERT_EQ(net->Styles.count(), 5);
    EXPECT_EQ(d->NodesCombo->GetIndex(), 4);
    EXPECT_EQ(canvas->UndoName(), QStringLiteral("New Node Type"));

    // Delete renumbers the nodes (high bits kept, charts left alone).
    const std::int64_t values[] = {0, 1, 2, 3, 1025, 1027, -1};
    net->Nodes = {};
    for (std::int64_t v : values)
        add(QStringLiteral("n"), 10, 10)->type = v;
    d->Setup(-2);
    pick(d->NodesCombo, 1);
    push(d->DeleteNodes);
    EXPECT_EQ(canvas->UndoName(), QStringLiteral("Delete Node Type"));
    const std::int64_t after[] = {0, 0, 1, 2, 1024, 1026, -1};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(net->Nodes[i]->type, after[i]) << i;
    EXPECT_EQ(d->NodesCombo->GetIndex(), 1);

    // Sort A, C, D, E with E to the top: nodes follow their types.
    setTypes({"A", "B", "C"});
    net->Nodes = {};
    for (std::int64_t v : {0, 1, 2, -1})
        add(QStringLiteral("n"), 10, 10)->type = v;
    d->Setup(-2);
    pick(d->NodesCombo, 1);
    QStringList shown;
    answerSort({{2, 0}}, true, &shown);
    push(d->SortNodes);
    EXPECT_EQ(shown, (QStringList{"A", "B", "C"}));
    EXPECT_EQ(net->GetStyleNamesNodes(), (QStringList{"C", "A", "B"}));
    const std::int64_t sorted[] = {1, 2, 0, -1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(net->Nodes[i]->type, sorted[i]) << i;
    EXPECT_EQ(d->NodesCombo->GetIndex(), 2);
    EXPECT_EQ(canvas->UndoName(), QStringLiteral("Sort Node Types"));
    const auto steps = canvas->UndoData.count();
    answerSort({}, false);
    push(d->SortNodes);
    EXPECT_EQ(canvas->UndoData.count(), steps);
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
}

// A node type whose margins or frame would lay its nodes out past what a net
// can hold is refused with an alert; the net stays one that reads back and
// keeps no step.
// A type is told from the others by its name: New and Apply with an empty
// name (or blanks only) are refused on each page, and nothing changes.
TEST_F(NetStylesDialog, ATypeWithoutANameIsRefused) {
    setTypes({"A", "B"});
    MapStylesDialog* d = open();
    ASSERT_TRUE(d);
    const struct Row {
        const char* name;
        int page;
        fw::TextField* field;
        fw::PushButton* button;
        const char* typed;
    } rows[] = {
        {"a new node type", 1, d->NodesText, d->NewNodes, ""},
        {"a node type renamed to blanks", 1, d->NodesText, d->ApplyNode, "   "},
        {"a new link type", 2, d->LinksText, d->NewLinks, ""},
        {"a link type renamed to nothing", 2, d->LinksText, d->ApplyLink, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        showPage(*d, row.page);
        const QString before = net->Encode(false, false);
        typeName(row.field, QString::fromLatin1(row.typed));
        auto* seen = expectAlert();
        push(row.button);
        EXPECT_EQ(seen->heading, QStringLiteral("Type Name Missing"));
        EXPECT_EQ(net->Encode(false, false), before);
        EXPECT_TRUE(canvas->UndoData.isEmpty());
        EXPECT_TRUE(d->isVisible());
    }
}

TEST_F(NetStylesDialog, AnApplyThatWouldLayANodeOutTooLargeIsRefused) {
    // Each value brings the type's pen and margins up to half the bound
    // exactly: an empty node of it would fit, the labelled node does not.
    const Style& t = *net->Styles[a->type];
    ASSERT_EQ(t.decoration, 0);
    ASSERT_EQ(t.state & Style::NoFrame, 0);
    constexpr std::int64_t half = Map::kMaxExtent / 2;
    const struct {
        const char* name;
        fw::TextField* MapStylesDialog::*field;
        std::int64_t value;
    } fields[] = {
        {"horizontal margin", &MapStylesDialog::MarginH, half - t.pensize},
        {"vertical margin", &MapStylesDialog::MarginV, half - t.pensize},
        {"frame", &MapStylesDialog::FrameW, half - std::max(t.marginh, t.marginv)},
    };
    MapStylesDialog* d = open();
    ASSERT_TRUE(d);
    showPage(*d, 1);
    pick(d->NodesCombo, int(a->type));
    for (const auto& f : fields) {
        SCOPED_TRACE(f.name);
        const QString before = text();
        const QString kept = (d->*f.field)->text();
        typeName(d->*f.field, QString::number(f.value));
        auto* seen = expectAlert();
        push(d->ApplyNode);
        EXPECT_TRUE(seen->description.contains(QStringLiteral("larger than"))) << qPrintable(seen->description);
        EXPECT_EQ(text(), before);
        EXPECT_TRUE(canvas->UndoData.isEmpty());
        auto again = Map::New();
        EXPECT_TRUE(again->Decode(text())) << qPrintable(again->ReadError());
        typeName(d->*f.field, kept);
    }
}

// A pen size, margin or picture gap past what a net can hold is refused by
// Apply and New alike with an alert naming the field; nothing changes and no
// step is kept.
TEST_F(NetStylesDialog, TypeSizesPastWhatANetHoldsAreRefused) {
    const struct {
        const char* name;
        fw::TextField* MapStylesDialog::*field;
        const char* value;
        const char* says;
    } rows[] = {
        {"horizontal margin near 2^62", &MapStylesDialog::MarginH, "4611686018427387904", "horizontal margin"},
        {"vertical margin near -2^62", &MapStylesDialog::MarginV, "-4611686018427387904", "vertical margin"},
        {"picture gap near 2^62", &MapStylesDialog::MarginI, "4611686018427387904", "picture gap"},
        {"frame near 2^62", &MapStylesDialog::FrameW, "4611686018427387904", "pen size"},
        {"frame one past the bound", &MapStylesDialog::FrameW, "1000000001", "pen size"},
        // Within the bound, but every node of the type would lie past it.
        {"horizontal margins past half the bound", &MapStylesDialog::MarginH, "600000000", "horizontal margin"},
        {"frame past half the bound", &MapStylesDialog::FrameW, "600000000", "pen size"},
    };
    MapStylesDialog* d = open();
    ASSERT_TRUE(d);
    showPage(*d, 1);
    pick(d->NodesCombo, int(a->type));
    const QString before = text();
    const auto types = net->Styles.count();
    for (const auto& row : rows)
        for (fw::PushButton* command : {d->ApplyNode, d->NewNodes}) {
            SCOPED_TRACE(std::string(row.name) + (command == d->ApplyNode ? " applied" : " as a new type"));
            const QString kept = (d->*row.field)->text();
            if (command == d->NewNodes)
                typeName(d->NodesText, QStringLiteral("Unused name"));
            typeName(d->*row.field, QString::fromLatin1(row.value));
            auto* seen = expectAlert();
            push(command);
            EXPECT_TRUE(seen->description.contains(QString::fromLatin1(row.says))) << qPrintable(seen->description);
            EXPECT_TRUE(seen->description.contains(QStringLiteral("1000000000"))) << qPrintable(seen->description);
            EXPECT_EQ(text(), before);
            EXPECT_EQ(net->Styles.count(), types);
            EXPECT_TRUE(canvas->UndoData.isEmpty());
            EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
            typeName(d->*row.field, kept);
            pick(d->NodesCombo, int(a->type));
        }
}

// Apply on each page is one step: Undo gives the net as it stood back byte
// for byte, and Redo the net as Apply left it.
TEST_F(NetStylesDialog, AnApplyIsOneStepThatUndoAndRedoGiveBackExactly) {
    struct Row {
        int page;
        fw::TextField* MapStylesDialog::*field;
        const char* value;
        fw::PushButton* MapStylesDialog::*apply;
        const char* step;
    };
    const Row rows[] = {
        {1, &MapStylesDialog::MarginH, "17", &MapStylesDialog::ApplyNode, "Apply Node Type"},
        {1, &MapStylesDialog::NodesText, "Renamed node type", &MapStylesDialog::ApplyNode, "Apply Node Type"},
        {2, &MapStylesDialog::LinksText, "Renamed link type", &MapStylesDialog::ApplyLink, "Apply Link Type"},
        {3, &MapStylesDialog::MarksText, "Renamed state", &MapStylesDialog::ApplyMark, "Apply Mark Type"},
    };
    MapStylesDialog* d = open();
    ASSERT_TRUE(d);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        showPage(*d, row.page);
        const QString before = text();
        const auto steps = canvas->UndoData.count();
        typeName(d->*row.field, QString::fromLatin1(row.value));
        push(d->*row.apply);
        ASSERT_EQ(canvas->UndoData.count(), steps + 1);
        EXPECT_EQ(canvas->UndoName(), QString::fromLatin1(row.step));
        const QString after = text();
        EXPECT_NE(after, before);
        ASSERT_TRUE(choose("EditUndo"));
        EXPECT_EQ(text(), before);
        ASSERT_TRUE(choose("EditRedo"));
        EXPECT_EQ(text(), after);
    }
}

// A net opened from its file and changed by a command of the dialog shows
// the changed mark; Ctrl+Z in the net window gives back the net as the file
// holds it, and the mark goes. Each page's Apply and a copy of another
// net's styles write the net's text in their own pass.
TEST_F(NetStylesDialog, UndoingACommandOnANetOpenedFromItsFileClearsTheChangedMark) {
    const fw::FolderItem file = fw::FolderItem::fromNativePath(dir_.filePath(QStringLiteral("opened.tnet")));
    ASSERT_NO_FATAL_FAILURE(openSaved(*net, file));
    const struct Row {
        const char* name;
        int page;
        std::function<void(MapStylesDialog&)> command;
    } rows[] = {
        {"node type applied", 1,
         [](MapStylesDialog& d) {
             typeName(d.MarginH, QStringLiteral("17"));
             push(d.ApplyNode);
         }},
        {"link type applied", 2,
         [](MapStylesDialog& d) {
             typeName(d.LinksText, QStringLiteral("Renamed link type"));
             push(d.ApplyLink);
         }},
        {"state applied", 3,
         [](MapStylesDialog& d) {
             typeName(d.MarksText, QStringLiteral("Renamed state"));
             push(d.ApplyMark);
         }},
        {"net page applied", 0,
         [](MapStylesDialog& d) {
             QTest::mouseClick(d.ChkBW->qt(), Qt::LeftButton);
             push(d.ApplyNet);
         }},
        {"styles of a net dropped", 0,
         [this](MapStylesDialog& d) { dropFiles(d, {otherNet({"A", "B"})}); }},
    };
    const QString opened = text();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MapStylesDialog* d = canvas->itsMapStyles ? canvas->itsMapStyles.data() : open();
        ASSERT_TRUE(d);
        showPage(*d, row.page);
        row.command(*d);
        ASSERT_NE(text(), opened);
        EXPECT_TRUE(shownChanged());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        canvas->setFocus();
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(text(), opened);
        EXPECT_FALSE(net->XChanged);
        EXPECT_FALSE(shownChanged());
    }
}

// What every control of the dialog shows: each combo's rows and choice,
// each field's text, each check box, swatch, shape and link button.
QStringList shown(MapStylesDialog& d) {
    QStringList out;
    for (QWidget* w : d.findChildren<QWidget*>()) {
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            QStringList rows;
            for (int r = 0; r < combo->count(); ++r)
                rows << combo->itemText(r);
            out << QStringLiteral("combo %1 of [%2]").arg(combo->currentIndex()).arg(rows.join(QLatin1Char('|')));
        } else if (auto* field = qobject_cast<QLineEdit*>(w)) {
            out << QStringLiteral("field ") + field->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isCheckable()) {
            out << QStringLiteral("check %1").arg(button->isChecked());
        } else if (auto* swatch = dynamic_cast<Swatch*>(w)) {
            out << QStringLiteral("swatch ") + swatch->GetColorHex();
        } else if (auto* shape = dynamic_cast<NodeShapeButton*>(w)) {
            out << QStringLiteral("shape %1").arg(shape->GetValue());
        } else if (auto* link = dynamic_cast<LinkButton*>(w)) {
            out << QStringLiteral("link %1 ").arg(link->value) + link->LS->Encode();
        }
    }
    for (MenuCombo* combo : {d.NodesCombo, d.LinksCombo, d.MarksCombo})
        out << QStringLiteral("chosen %1 of %2").arg(combo->GetIndex()).arg(combo->GetCount());
    return out;
}

// After an Apply the page applied shows what loading it with its list
// filled again shows: the renamed row in the list among the others as they
// were, the type's values in every control, the other pages untouched.
TEST_F(NetStylesDialog, AfterAnApplyThePageShowsWhatAFullLoadShows) {
    net->AddStyle(nettest::boxType(QStringLiteral("Second")));
    net->AddStyle(nettest::boxType(QStringLiteral("Third")));
    net->AddLinkStyle(QStringLiteral("Dotted"), 2, fw::Color(), fw::Color());
    net->AddMarkStyle(QStringLiteral("Flag"), fw::rgb(0, 128, 0), fw::Color());
    struct Row {
        int page;
        fw::TextField* MapStylesDialog::*field;
        fw::TextField* MapStylesDialog::*value;
        const char* name;
        MenuCombo* MapStylesDialog::*combo;
        fw::PushButton* MapStylesDialog::*apply;
        void (MapStylesDialog::*load)(std::int64_t, bool);
    };
    const Row rows[] = {
        {1, &MapStylesDialog::NodesText, &MapStylesDialog::MarginV, "Renamed node type", &MapStylesDialog::NodesCombo,
         &MapStylesDialog::ApplyNode, &MapStylesDialog::SetupNodes},
        {1, nullptr, &MapStylesDialog::LabelSize, "the name kept", &MapStylesDialog::NodesCombo,
         &MapStylesDialog::ApplyNode, &MapStylesDialog::SetupNodes},
        // A type named "-" is a separator row, in either load.
        {1, &MapStylesDialog::NodesText, &MapStylesDialog::FrameW, "-", &MapStylesDialog::NodesCombo,
         &MapStylesDialog::ApplyNode, &MapStylesDialog::SetupNodes},
        {2, &MapStylesDialog::LinksText, nullptr, "Renamed link type", &MapStylesDialog::LinksCombo,
         &MapStylesDialog::ApplyLink, &MapStylesDialog::SetupLinks},
        {3, &MapStylesDialog::MarksText, nullptr, "Renamed state", &MapStylesDialog::MarksCombo,
         &MapStylesDialog::ApplyMark, &MapStylesDialog::SetupMarks},
    };
    MapStylesDialog* d = open();
    ASSERT_TRUE(d);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        showPage(*d, row.page);
        MenuCombo* combo = d->*row.combo;
        pick(combo, 1);
        const auto steps = canvas->UndoData.count();
        if (row.field)
            typeName(d->*row.field, QString::fromLatin1(row.name));
        // Typed as no load shows it.
        if (row.value)
            typeName(d->*row.value, QStringLiteral("03"));
        push(d->*row.apply);
        ASSERT_EQ(canvas->UndoData.count(), steps + 1);
        ASSERT_EQ(combo->GetIndex(), 1);
        const QStringList applied = shown(*d);
        (d->*row.load)(1, true);
        EXPECT_EQ(applied, shown(*d));
    }
}

TEST_F(NetStylesDialog, AnApplyStraightAfterALoadChangesNothing) {
    Style& type = *net->Styles[1];
    type.font = QStringLiteral("Nowhere, Elsewhere");
    net->LinkStyles[0]->headtyp = 9;
    net->LinkStyles[0]->linetyp = 300 + 512;
    MapStylesDialog* d = open();
    ASSERT_TRUE(d);
    showPage(*d, 1);
    pick(d->NodesCombo, 1);
    typeName(d->NodesText, type.name + QStringLiteral("2"));
    push(d->ApplyNode);
    EXPECT_EQ(net->Styles[1]->font, QStringLiteral("Nowhere, Elsewhere"));
    showPage(*d, 2);
    typeName(d->LinksText, QStringLiteral("Renamed"));
    push(d->ApplyLink);
    EXPECT_EQ(net->LinkStyles[0]->name, QStringLiteral("Renamed"));
    EXPECT_EQ(net->LinkStyles[0]->headtyp, 9);
    EXPECT_EQ(net->LinkStyles[0]->linetyp, 812);
}

// Each load shows the type's font in the font menu, also when the user
// picked another row since and the type's font is the one shown before.
TEST_F(NetStylesDialog, EveryLoadShowsTheTypesFont) {
    MapStylesDialog* d = open();
    ASSERT_TRUE(d);
    ASSERT_GT(d->FontMenu->listCount(), 5);
    const int familyRow = d->FontMenu->listCount() - 1;
    const QString family = d->FontMenu->list(familyRow);
    setTypes({"A", "B", "C"});
    net->Styles[0]->font = family;
    net->Styles[1]->font = family;
    d->Setup(-2);
    showPage(*d, 1);
    for (int row : {0, 1, 0}) {
        pick(d->NodesCombo, row);
        EXPECT_EQ(d->FontMenu->listIndex(), familyRow) << row;
        d->FontMenu->qt()->setFocus();
        QTest::keyClick(d->FontMenu->qt(), Qt::Key_Home);   // the user picks the first row
        ASSERT_EQ(d->FontMenu->listIndex(), 0);
    }
    pick(d->NodesCombo, 2);
    EXPECT_NE(d->FontMenu->listIndex(), familyRow);
}

// The net window's palette after each command of the Node page, an undo
// and a narrower window shows what a palette set up afresh from the net
// shows, down to the pixel: samples of unchanged types are kept, not
// laid out again, and must not show otherwise.
TEST_F(NetStylesDialog, ThePaletteShowsWhatAPaletteSetUpAfreshShows) {
    // Types enough for one row across a wide window and two across the narrowest.
    setTypes({"Alpha", "Beta", "Gamma", "Delta", "Eta", "Theta", "Iota", "Kappa", "Lambda", "Mu"});
    window->setContentSize(1000, 400);
    window->SplitPosition(3, false);   // the upper panel open, the palette shown
    window->UpdateStyleInfo();
    NodeTypeCanvas* palette = window->NodeTypes();
    const auto freshly = [&] {
        NodeTypeCanvas fresh(palette->parentWidget(), QStringLiteral("Fresh"));
        fresh.SetupNodes(*net, window->contentWidth());
        fresh.setGeometry(palette->geometry());
        fresh.SetIndex(palette->GetIndex());
        return std::make_pair(nettest::geometry(*fresh.itsMap), fresh.grab().toImage());
    };
    QImage last;
    const auto expectFresh = [&](const char* step) {
        SCOPED_TRACE(step);
        const auto [geometry, image] = freshly();
        EXPECT_EQ(nettest::geometry(*palette->itsMap), geometry);
        const QImage shown = palette->grab().toImage();
        EXPECT_TRUE(shown == image);
        EXPECT_FALSE(shown == last);   // each step shows something else
        last = shown;
    };
    MapStylesDialog* d = open();
    ASSERT_TRUE(d);
    expectFresh("opened");
    showPage(*d, 1);
    pick(d->NodesCombo, 1);
    typeName(d->FrameW, QStringLiteral("8"));   // every sample's box grows
    push(d->ApplyNode);
    expectFresh("a wider type");
    pick(d->NodesCombo, 2);
    typeName(d->NodesText, QStringLiteral("Gamma ray"));
    push(d->ApplyNode);
    expectFresh("a rename");
    d->FillC->SetColor(fw::rgb(200, 0, 0));
    push(d->ApplyNode);
    expectFresh("a fill colour");
    typeName(d->NodesText, QStringLiteral("Epsilon"));
    push(d->NewNodes);
    expectFresh("a new type");
    pick(d->NodesCombo, 0);
    push(d->DeleteNodes);
    expectFresh("a type deleted");
    ASSERT_TRUE(choose("EditUndo"));
    expectFresh("the delete undone");
    window->resize(window->width() / 2, window->height());
    ASSERT_EQ(window->contentWidth(), 500);
    QCoreApplication::processEvents();
    expectFresh("a narrower window");
}

// --- the link page --------------------------------------------------------------------------

TEST_F(NetStylesDialog, TheDecorationButtonsComposeTheWorkingLinkType) {
    MapStylesDialog* d = open();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->LineBut[7]->LS->linetyp, 257);
    EXPECT_EQ(d->LineBut[12]->LS->linetyp, 262);
    EXPECT_EQ(d->CenterBut[22]->LS->linedec, 22);
    EXPECT_EQ(d->HeadBut[9]->LS->headtyp, 90);
    EXPECT_EQ(d->TailBut[14]->LS->tailtyp, 95);
    const int bounds[] = {12, 22, 14, 22, 14, 22};
    int k = 0;
    for (const char* kind : {"Line", "LineD", "Head", "HeadD", "Tail", "TailD"})
        EXPECT_EQ(MapStylesDialog::GetBnd(QString::fromLatin1(kind)), bounds[k++]);

    net->LinkStyles[0]->linetyp = 515;
    d->Setup(-2);
    showPage(*d, 2);
    EXPECT_TRUE(d->LReverse->value());
    EXPECT_TRUE(d->LineBut[3]->value);
    EXPECT_EQ(d->MasterBut->LS->linetyp, 515);
    clickCanvas(d->HeadBut[10]);
    EXPECT_EQ(d->MasterBut->LS->headtyp, 91);
    EXPECT_FALSE(d->MasterBut->LS->IsLine);
    clickCanvas(d->LineBut[0]);
    EXPECT_EQ(d->MasterBut->LS->linetyp, 512);
    QTest::mouseClick(d->LReverse->qt(), Qt::LeftButton);
    EXPECT_EQ(d->MasterBut->LS->linetyp, 0);
    // A swatch recolours the preview only.
    d->LinkHead->SetColor(fw::rgb(200, 0, 0));
    EXPECT_EQ(d->MasterBut->LS->headc, fw::rgb(200, 0, 0));
    EXPECT_EQ(d->HeadBut[10]->LS->headc, fw::Color());
    EXPECT_NE(net->LinkStyles[0]->headc, fw::rgb(200, 0, 0));
    net->LinkStyles[0]->linetyp = 258;
    d->Setup(-2);
    EXPECT_FALSE(d->LReverse->value());
    EXPECT_TRUE(d->LineBut[8]->value);
}

TEST_F(NetStylesDialog, LinkCommandsRenumberEveryLinksTypes) {
    net->LinkStyles = {};
    for (const char* n : {"A", "B", "C"})
        net->AddLinkStyle(QString::fromLatin1(n), 1, fw::Color(), fw::Color());
    net->Links[0]->type = {0, -1};
    int y = 300;
    for (auto t : {std::pair{1, 1}, {2, 1}, {1, 2}}) {
        net->LinkEdit(a, add(QStringLiteral("To"), 300, y += 60), t.first, false, false);
        net->Links.last()->type = {t.first, t.second};
    }
    MapStylesDialog* d = open();
    ASSERT_TRUE(d);
    showPage(*d, 2);
    pick(d->LinksCombo, 1);
    auto* seen = expectAlert();
    push(d->NewLinks);
    EXPECT_EQ(seen->description, QStringLiteral("Link types must have different names"));
    push(d->DeleteLinks);
    EXPECT_EQ(canvas->UndoName(), QStringLiteral("Delete Link Type"));
    const std::pair<std::int64_t, std::int64_t> after[] = {{0, -1}, {0, -1}, {1, -1}, {0, 1}};
    ASSERT_EQ(net->Links.count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(net->Links[i]->type[0], after[i].first) << i;
        EXPECT_EQ(net->Links[i]->type[1], after[i].second) << i;
    }
    EXPECT_EQ(d->LinksText->text(), QStringLiteral("C"));
    // A trailing blank makes another name.
    typeName(d->LinksText, QStringLiteral("C "));
    push(d->NewLinks);
    EXPECT_EQ(net->GetStyleNamesLines(), (QStringList{"A", "C", "C "}));
    net->LinkStyles.remove(2);
    net->LinkStyles.remove(1);
    d->Setup(-2);
    seen = expectAlert();
    push(d->DeleteLinks);
    EXPECT_EQ(seen->heading, QStringLiteral("Cannot Delete Last Link Type"));
}

// --- the state page ---------------------------------------------------------------------------

TEST_F(NetStylesDialog, StateCommandsRenumberTheNodesMarks) {
    net->MarkStyles = {};
    for (const char* n : {"S0", "S1", "S2", "S3", "S4"})
        net->AddMarkStyle(QString::fromLatin1(n), fw::Color(), fw::Color());
    net->Nodes = {};
    for (std::uint32_t m : {0x0205u, 0x0305u, 0x0405u, 0x0105u, 0x00C1u})
        add(QStringLiteral("n"), 10, 10)->mark = m;
    MapStylesDialog* d = open();
    ASSERT_TRUE(d);
    showPage(*d, 3);
    pick(d->MarksCombo, 2);
    push(d->DeleteMarks);
    const std::uint32_t after[] = {0x0005, 0x0205, 0x0305, 0x0105, 0x00C1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(net->Nodes[i]->mark, after[i]) << i;
    EXPECT_EQ(d->MarksCombo->GetIndex(), 0);
    auto* seen = expectAlert();
    push(d->NewMarks);
    EXPECT_EQ(seen->heading, QStringLiteral("New State Type Name Already In use"));
    EXPECT_EQ(canvas->UndoName(), QStringLiteral("Delete State Type"));
}

// --- the net page and copying styles -------------------------------------------------------------

TEST_F(NetStylesDialog, TheNetPageAppliesTheJoinAndRecomputesLinksOnlyWhenItChanged) {
    net->setCL(64);
    MapStylesDialog* d = open();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->RBJoin[1]->value());
    push(d->ApplyNet);
    EXPECT_EQ(net->CL(), 32);
    EXPECT_EQ(canvas->UndoName(), QStringLiteral("Set B&W & Background"));
    QTest::mouseClick(d->RBJoin[0]->qt(), Qt::LeftButton);
    push(d->ApplyNet);
    EXPECT_EQ(net->CL(), 0);
    EXPECT_EQ(canvas->UndoData.count(), 2);
}

// The net page's switch of monochrome drawing, found by the caption the
// user reads: it shows the net's setting, says what it does, and ticked
// and applied it draws the net in shades of grey until undone.
TEST_F(NetStylesDialog, TheMonochromeSwitchDrawsTheNetInGreys) {
    MapStylesDialog* d = open();
    ASSERT_TRUE(d);
    ASSERT_EQ(d->PPItem->value(), 0);
    QCheckBox* monochrome = nullptr;
    for (QCheckBox* box : d->findChildren<QCheckBox*>())
        if (box->isVisible() && box->text() == QStringLiteral("Monochrome")) {
            EXPECT_EQ(monochrome, nullptr) << "two switches read Monochrome";
            monochrome = box;
        }
    ASSERT_NE(monochrome, nullptr);
    // The tip the pointer resting on the switch brings up.
    QHelpEvent rest(QEvent::ToolTip, QPoint(5, 5), monochrome->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(monochrome, &rest);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Convert colours to shades of gray"));
    QToolTip::hideText();
    EXPECT_FALSE(monochrome->isChecked());
    // A point of the first node's fill as the canvas shows it.
    const QPoint fill(int(a->left + 4 - canvas->oriX), int(a->top + 4 - canvas->oriY));
    const auto grey = [this, fill] {
        const QColor c = canvas->grab().toImage().pixelColor(fill);
        return c.red() == c.green() && c.green() == c.blue();
    };
    ASSERT_FALSE(grey());

    QTest::mouseClick(monochrome, Qt::LeftButton);
    EXPECT_FALSE(net->BW());   // nothing changes before Apply
    push(d->ApplyNet);
    EXPECT_TRUE(net->BW());
    EXPECT_EQ(canvas->UndoName(), QStringLiteral("Set B&W & Background"));
    EXPECT_TRUE(grey());
    // The dialog opened again shows the net's setting.
    ASSERT_TRUE(choose("TextEditStyle"));
    settle();
    d = open();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->ChkBW->qt()->isChecked());

    ASSERT_TRUE(choose("EditUndo"));
    EXPECT_FALSE(net->BW());
    EXPECT_FALSE(d->ChkBW->qt()->isChecked());
    EXPECT_FALSE(grey());
}

TEST_F(NetStylesDialog, TheStylesOfANetChosenOrDroppedAreTakenAsOneStep) {
    setTypes({"B", "C"});
    net->Nodes = {};
    for (std::int64_t v : {0, 1, -1})
        add(QStringLiteral("n"), 10, 10)->type = v;
    canvas->FixChangedMap();
    const struct {
        const char* how;
        std::function<void(NetStylesDialog&, MapStylesDialog&, const QString&)> take;
    } ways[] = {
        {"chosen",
         [](NetStylesDialog& t, MapStylesDialog& d, const QString& path) {
             fw::TestHooks::answerFileDialog(path);
             t.pressCopy(d);
         }},
        {"dropped", [](NetStylesDialog&, MapStylesDialog& d, const QString& path) { dropFiles(d, {path}); }},
    };
    MapStylesDialog* d = open();
    ASSERT_TRUE(d);
    for (const auto& w : ways) {
        SCOPED_TRACE(w.how);
        const QString before = text();
        showPage(*d, 1);
        w.take(*this, *d, otherNet({"A", "B"}));
        EXPECT_EQ(canvas->UndoName(), QStringLiteral("Transfer Styles"));
        EXPECT_EQ(net->GetStyleNamesNodes(), (QStringList{"A", "B", "C"}));
        EXPECT_EQ(net->Nodes[0]->type, 1);
        EXPECT_EQ(net->Nodes[1]->type, 2);
        EXPECT_EQ(net->Nodes[2]->type, -1);
        EXPECT_EQ(rows(*d->NodesCombo), net->GetStyleNamesNodes());
        EXPECT_EQ(d->PPItem->value(), 1);
        EXPECT_TRUE(d->RBJoin[0]->value());
        EXPECT_EQ(d->BackC->GetColor(), fw::rgb(1, 2, 3));
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
        ASSERT_TRUE(choose("EditUndo"));
        EXPECT_EQ(text(), before);
    }
    // Of two dropped nets, the last gives its styles.
    dropFiles(*d, {otherNet({"First"}), otherNet({"Second"})});
    EXPECT_EQ(net->GetStyleNamesNodes().first(), QStringLiteral("Second"));
}

TEST_F(NetStylesDialog, BadFilesAndALockedNetChangeNothing) {
    const QString notANet = tvtest::writeFile(dir_.path(), QStringLiteral("notes.txt"), "Just some words\n");
    const QString fifo = dir_.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString sparse = dir_.filePath(QStringLiteral("huge.tnet"));
    {
        QFile f(sparse);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(300) * 1024 * 1024));
    }
    const QString linked = dir_.filePath(QStringLiteral("link.tnet"));
    ASSERT_TRUE(QFile::link(otherNet({"Linked"}), linked));
    auto many = Map::New();
    // 256 types of its own and the net's, unmatched, past what a net holds.
    for (int i = 0; i < 256; ++i)
        many->AddStyle(nettest::boxType(QStringLiteral("T%1").arg(i)));
    const QString manyPath = dir_.filePath(QStringLiteral("many.tnet"));
    ASSERT_TRUE(many->SaveTo(fw::FolderItem::fromNativePath(manyPath), false));
    auto wide = Map::New();
    // The net's own types with margins that would lay its nodes out past
    // what a net can hold, written as no net now takes them.
    for (const fw::Ref<Style>& t : net->Styles) {
        fw::Ref<Style> huge = nettest::boxType(t->name);
        huge->marginh = 600000000;
        wide->Styles.append(huge);
    }
    const QString widePath = dir_.filePath(QStringLiteral("wide.tnet"));
    ASSERT_TRUE(wide->SaveTo(fw::FolderItem::fromNativePath(widePath), false));
    const struct {
        const char* name;
        QString path;
        bool locked;
        QString words;   // part of the alert; empty: no alert
    } cases[] = {
        {"a text file", notANet, false, QStringLiteral("")},
        {"a file that is not there", dir_.filePath(QStringLiteral("gone.tnet")), false, QStringLiteral("found")},
        {"a pipe", fifo, false, QStringLiteral("is not a file")},
        {"a device", QStringLiteral("/dev/zero"), false, QStringLiteral("is not a file")},
        {"a huge file", sparse, false, QStringLiteral("(314572800 bytes; at most 268435456)")},
        {"too many types", manyPath, false, QStringLiteral("256")},
        {"types too large to lay the nodes out", widePath, false, QStringLiteral("horizontal margin")},
        {"a locked net", otherNet({"Only"}), true, QString()},
    };
    MapStylesDialog* d = open();
    ASSERT_TRUE(d);
    for (bool drop : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (drop ? " dropped" : " chosen"));
            net->setLocked(c.locked);
            const QString before = text();
            auto* seen = c.locked ? nullptr : expectAlert();
            if (drop) {
                dropFiles(*d, {c.path});
            } else {
                // A locked net asks for no file.
                if (!c.locked)
                    fw::TestHooks::answerFileDialog(c.path);
                pressCopy(*d);
            }
            if (seen) {
                EXPECT_EQ(seen->heading.isEmpty(), false);
                EXPECT_TRUE(seen->description.contains(c.words)) << seen->description.toStdString();
            }
            EXPECT_EQ(text(), before);
            EXPECT_TRUE(canvas->UndoData.isEmpty());
            EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
        }
    net->setLocked(false);
    fw::TestHooks::answerFileDialog(linked);
    pressCopy(*d);
    EXPECT_EQ(net->GetStyleNamesNodes().first(), QStringLiteral("Linked"));
}

// --- the mends of stale pages ---------------------------------------------------------------------

// A type renamed behind the dialog (by a script) in any row, after the
// dialog renamed rows itself, is seen by Apply: the page reloads and
// nothing changes. The same name in another text is no change.
TEST_F(NetStylesDialog, ARenameBehindTheDialogInAnyRowIsSeenByApply) {
    const struct {
        const char* name;
        int row;
        const char* renamedTo;
        bool seen;
    } cases[] = {
        {"a row not chosen", 3, "Behind", true},
        {"the row the dialog renamed", 1, "Behind", true},
        {"a separator row", 2, "Behind", true},
        {"the same name in another text", 3, "D", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setTypes({"A", "B", "-", "D"});
        MapStylesDialog* d = open();
        ASSERT_TRUE(d);
        showPage(*d, 1);
        pick(d->NodesCombo, 1);
        typeName(d->NodesText, QStringLiteral("B2"));
        push(d->ApplyNode);
        ASSERT_EQ(net->Styles[1]->name, QStringLiteral("B2"));
        net->Styles[c.row]->name = QString::fromLatin1(c.renamedTo);
        const QString before = text();
        const auto steps = canvas->UndoData.count();
        typeName(d->NodesText, QStringLiteral("B3"));
        push(d->ApplyNode);
        EXPECT_EQ(canvas->UndoData.count(), steps + (c.seen ? 0 : 1));
        if (c.seen) {
            EXPECT_EQ(text(), before);
        }
        EXPECT_EQ(rows(*d->NodesCombo), net->GetStyleNamesNodes());
        ASSERT_TRUE(choose("TextEditStyle"));   // closed for the next case
    }
}

TEST_F(NetStylesDialog, APageThatNoLongerMatchesTheNetReloadsAndDoesNothing) {
    MapStylesDialog* d = open();
    ASSERT_TRUE(d);
    showPage(*d, 1);
    typeName(d->NodesText, QStringLiteral("Idea2"));
    push(d->NewNodes);
    const auto count = net->Styles.count();
    // Undo of the New: the last type shown in the combo and the controls.
    ASSERT_TRUE(choose("EditUndo"));
    EXPECT_EQ(net->Styles.count(), count - 1);
    EXPECT_EQ(d->NodesCombo->GetIndex(), count - 2);
    EXPECT_EQ(d->NodesCombo->listIndex(), count - 2);
    EXPECT_EQ(d->NodesText->text(), net->Styles.last()->name);

    // A type deleted behind the dialog: Apply reloads and changes nothing.
    pick(d->NodesCombo, 1);
    net->Styles.remove(0);
    const QString before = text();
    const auto steps = canvas->UndoData.count();
    push(d->ApplyNode);
    EXPECT_EQ(text(), before);
    EXPECT_EQ(canvas->UndoData.count(), steps);
    EXPECT_EQ(rows(*d->NodesCombo), net->GetStyleNamesNodes());

    // At 256 node types New is refused.
    while (net->Styles.count() < Map::kMaxTypes)
        net->AddStyle(nettest::boxType(QStringLiteral("X%1").arg(net->Styles.count())));
    d->Setup(-2);
    typeName(d->NodesText, QStringLiteral("One too many"));
    auto* seen = expectAlert();
    push(d->NewNodes);
    EXPECT_EQ(seen->heading, QStringLiteral("Cannot Add Node Type"));
    EXPECT_EQ(net->Styles.count(), Map::kMaxTypes);
    EXPECT_EQ(canvas->UndoData.count(), steps);
}

} // namespace
