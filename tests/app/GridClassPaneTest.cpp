// A grid with classes as the user meets it: a saved file opened through
// File › Open shows its classes in their own order and saves the class
// records back unchanged; on the class pane a new class is added, named in
// its row, defined in the class editor with clicks, added to the grid as
// constructs and as elements, and written out as a list, as logic text and
// as a class net, each read back from the window that shows it.
#include "AppTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "document/ui/FWindowStream.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/RadioButton.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Element.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/cClass.h"
#include "grid/cClasses.h"
#include "grid/ui/ClassDlg.h"
#include "grid/ui/GridOpeners.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/GridWindowKit.h"
#include "grid/ui/ListPageKit.h"
#include "net/Link.h"
#include "net/Map.h"
#include "net/Node.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "text/ui/EditPane.h"
#include "text/ui/KClick.h"

namespace {

using namespace tv;
using tvtest::AppFixture;

// The class records of a grid text ("D0" …), as bytes.
QList<QByteArray> classRecords(const QByteArray& text) {
    QList<QByteArray> records;
    for (const QByteArray& line : text.split('\n'))
        if (line.startsWith('D'))
            records << line;
    return records;
}

class GridClassPaneTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        savedNetWindow = MapWindow::Construct;
        MapWindow::Install();
        RegisterGridOpeners();
    }
    void TearDown() override {
        while (!GridWindow::OpenWindows().isEmpty())
            GridWindow::OpenWindows().last()->Close();
        MapWindow::Construct = savedNetWindow;
        AppFixture::TearDown();
    }

    // The fixture copied into the temporary folder and opened with File ›
    // Open: the grid window it opened, on its class pane.
    GridWindow* openFixture() {
        file = openCopyOf(QStringLiteral("grid-class-order.txt"), QStringLiteral("Team.tgrid"));
        original = read(file);
        return tvtest::onlyGridWindowAt(3);
    }
    static QStringList names(const Grid& g) {
        QStringList out;
        for (std::int64_t i = 0; i < g.Classes->Count(); ++i)
            out << g.Classes->GetClass(i)->name;
        return out;
    }
    static void press(QWidget* button, Qt::MouseButton mouse = Qt::LeftButton) { tvtest::clickButton(button, mouse); }
    // Export Net from the class list's pop-up: the net window it opened, nil when none.
    static MapWindow* exportNet(GridWindow& w) {
        fw::TestHooks::answerPopUp(QStringLiteral("Export Net"));
        press(w.ClassList, Qt::RightButton);
        const QList<fw::Window*> before = fw::Window::windows();
        press(w.ClassList);
        MapWindow* made = nullptr;
        for (fw::Window* window : fw::Window::windows())
            if (!before.contains(window))
                made = dynamic_cast<MapWindow*>(window);
        return made;
    }
    // The text of the window the class reports went to.
    static QString report(GridWindow& w) {
        auto stream = w.ClassesWS().cast<FWindowStream>();
        return stream ? stream->window()->ftc()->itsText() : QString();
    }

    QByteArray original;
    fw::FolderItem file;
    std::function<MapWindow*()> savedNetWindow;
};

TEST_F(GridClassPaneTest, ASavedGridShowsItsClassesInListOrderAndSavesTheirRecordsUnchanged) {
    GridWindow* w = openFixture();
    ASSERT_NE(w, nullptr);
    const Grid& g = *w->Document();
    // The records stand in dependency order; the list is in the classes' own.
    EXPECT_EQ(names(g), (QStringList{"Warm and tense", "Warm ones", "Not both"}));
    const tvtest::ListDriver list(*w->LClasses);
    EXPECT_EQ(list.column(0), (QStringList{" 1", " 2", " 3"}));
    EXPECT_EQ(list.column(2), (QStringList{"Warm and tense", "Warm ones", "Not both"}));
    // Every term is resolved: the first names the second, the third the first.
    ASSERT_EQ(g.Classes->GetClass(0)->mClassTerms.size(), 1u);
    EXPECT_EQ(g.Classes->GetClass(0)->mClassTerms[0]->mClass(), g.Classes->GetClass(1));
    ASSERT_EQ(g.Classes->GetClass(2)->mClassTerms.size(), 1u);
    EXPECT_EQ(g.Classes->GetClass(2)->mClassTerms[0]->mClass(), g.Classes->GetClass(0));

    // Cmd+S writes the file again: the class records are the same bytes, and
    // so is every other line the file held (the window adds its own state).
    QTest::keyClick(w->window(), Qt::Key_S, Qt::ControlModifier);
    const QByteArray saved = read(file);
    ASSERT_NE(saved.indexOf("_EList\t"), -1) << "the window wrote the file";
    EXPECT_EQ(classRecords(saved), classRecords(original));
    QList<QByteArray> kept = saved.split('\n');
    for (const QByteArray& line : original.split('\n'))
        EXPECT_TRUE(kept.contains(line)) << line.toStdString();
    EXPECT_TRUE(saved.startsWith(original.left(original.indexOf("E0\t"))));
    EXPECT_FALSE(w->XChanged());
}

// Two classes that name each other, saved after the class that can be
// ordered: opening says so once and names them, and saving writes all three
// records as they stood, so the file opens again the same.
TEST_F(GridClassPaneTest, ACircleOfClassesOpensWithOneAlertAndSavesEveryRecord) {
    QFile fixture(tvtest::dataPath(QStringLiteral("grid-class-order.txt")));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = fixture.readAll().split('\n');
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const QByteArray& l) { return l.startsWith('D'); }),
                lines.end());
    const QList<QByteArray> circle{"D0\t2\t0\t1\t0 0\tFree\t", "D1\t0\t0\t1\t2\tLoop A\t",
                                   "D2\t1\t0\t1\t-1\tLoop B\t"};
    lines = lines.mid(0, 7) + circle + lines.mid(7);
    const QByteArray text = lines.join('\n');
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        file = write(root, QStringLiteral("Loop.tgrid"), round == 0 ? text : read(file));
        answer.path = file.nativePath();
        const qsizetype shown = dialogs.size();
        ASSERT_TRUE(App()._FileOpen_Action());
        ASSERT_EQ(GridWindow::OpenWindows().size(), 1);
        GridWindow* w = GridWindow::OpenWindows().last().get();
        QTest::mouseClick(w->Pane[3], Qt::LeftButton, {}, w->Pane[3]->rect().center());
        QApplication::processEvents();
        QStringList alerts;
        for (qsizetype i = shown; i < dialogs.size(); ++i)
            if (dialogs[i].kind == tvtest::DialogKind::Alert)
                alerts << dialogs[i].message + QStringLiteral(": ") + dialogs[i].explanation;
        ASSERT_EQ(alerts.size(), 1) << alerts.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(alerts[0].startsWith(QStringLiteral("Circular Dependencies: The class descriptions have circular depedencies")))
            << alerts[0].toStdString();
        EXPECT_TRUE(alerts[0].contains(QStringLiteral("Loop A")) && alerts[0].contains(QStringLiteral("Loop B")))
            << alerts[0].toStdString();
        EXPECT_EQ(names(*w->Document()), (QStringList{"Loop A", "Loop B", "Free"}));
        EXPECT_EQ(tvtest::ListDriver(*w->LClasses).column(2), (QStringList{"Loop A", "Loop B", "Free"}));
        cClasses& classes = *w->Document()->Classes;
        ASSERT_EQ(classes.GetClass(0)->mClassTerms.size(), 1u);
        EXPECT_EQ(classes.GetClass(0)->mClassTerms[0]->mClass(), classes.GetClass(1));
        ASSERT_EQ(classes.GetClass(1)->mClassTerms.size(), 1u);
        EXPECT_EQ(classes.GetClass(1)->mClassTerms[0]->mClass(), classes.GetClass(0));
        QTest::keyClick(w->window(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(classRecords(read(file)), circle);
        if (round == 1) {
            // The class net draws the classes that cannot be ordered too.
            MapWindow* made = exportNet(*w);
            ASSERT_NE(made, nullptr);
            QStringList labels;
            for (const auto& n : made->itsMapCanvas().itsMap->Nodes)
                labels << n->label;
            for (const char* name : {"Loop A", "Loop B", "Free"})
                EXPECT_EQ(labels.count(QString::fromLatin1(name)), 1) << labels.join(QStringLiteral(" | ")).toStdString();
            delete made;
            // As rules only the class that can be ordered becomes a construct;
            // the user is told why the others are not added.
            QTest::mouseClick(w->ClassCaseRule[1]->focusTarget(), Qt::LeftButton, {}, QPoint(5, 10));
            ASSERT_TRUE(w->ClassesAsRules());
            // Once per command: the covers' set-up and the adding do not
            // both say it, this time or the next.
            for (int add = 1; add <= 2; ++add) {
                SCOPED_TRACE(add);
                const qsizetype asked = dialogs.size();
                press(w->XAddToGrid);
                ASSERT_EQ(dialogs.size(), asked + 1);
                EXPECT_EQ(dialogs.last().message, QStringLiteral("Circular Dependencies"));
                ASSERT_EQ(w->Document()->Constructs->Count(), 2 + add);
                EXPECT_EQ(w->Document()->Constructs->GetConstruct(1 + add)->GetNameStr(), QStringLiteral("Free"));
            }
        }
        w->Close();
    }
}

TEST_F(GridClassPaneTest, AClassAddedOnThePaneGoesIntoTheGridAndItsThreeExports) {
    GridWindow* w = openFixture();
    ASSERT_NE(w, nullptr);
    const fw::Ref<Grid> g = w->Document();
    tvtest::ListDriver list(*w->LClasses);

    // Add, then the new row's name typed in its cell.
    press(w->XAdder);
    ASSERT_EQ(list.list().rowCount(), 4);
    list.edit(3, 2, QStringLiteral("Calm warm"));
    EXPECT_EQ(g->Classes->GetClass(3)->name, QStringLiteral("Calm warm"));

    // The class editor: "calm" on calm–tense, then the class "Warm ones".
    list.doubleClick(3, 0);
    ClassDlg* d = tvtest::openEditor<ClassDlg>();
    ASSERT_NE(d, nullptr);
    tvtest::chooseWithKeys(*d->ConMenu, 1);
    ASSERT_EQ(d->CatMenu->list(0), QStringLiteral("calm"));
    tvtest::chooseWithKeys(*d->CatMenu, 0);
    press(d->CatAddBut);
    QStringList offered;
    for (int r = 0; r < d->ClassMenu->listCount(); ++r)
        offered << d->ClassMenu->list(r);
    const int warmOnes = int(offered.indexOf(QStringLiteral("Warm ones")));
    ASSERT_GE(warmOnes, 0) << offered.join(QStringLiteral(", ")).toStdString();
    tvtest::chooseWithKeys(*d->ClassMenu, warmOnes);
    press(d->ClassAddBut);
    QWidget* note = d->ClassNote->qt();
    QTest::mouseClick(note, Qt::LeftButton, {}, QPoint(10, 10));
    // A note pasted with a line end, which would break the class's line in
    // the file.
    QGuiApplication::clipboard()->setText(QStringLiteral("at\nease"));
    QTest::keyClick(note, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(d->UpdateBut->isEnabled());
    press(d->UpdateBut);
    const auto added = g->Classes->GetClass(3);
    EXPECT_EQ(added->mNote, QStringLiteral("at ease")) << added->mNote.toUtf8().toHex().toStdString();
    ASSERT_EQ(added->mClassTerms.size(), 1u);
    EXPECT_EQ(added->mClassTerms[0]->mClass(), g->Classes->GetClass(1));

    // Only the new class, selected, goes into the grid: as a rule, a
    // construct holding who is in (Ben and Dan are warm and calm)…
    list.click(3, 0);
    tvtest::ListDriver::set(w->SelX, true);
    QTest::mouseClick(w->ClassCaseRule[1]->focusTarget(), Qt::LeftButton, {}, QPoint(5, 10));
    ASSERT_TRUE(w->ClassesAsRules());
    press(w->XAddToGrid);
    ASSERT_EQ(g->Constructs->Count(), 3);
    const auto rule = g->Constructs->GetConstruct(2);
    EXPECT_EQ(rule->GetNameStr(), QStringLiteral("Calm warm"));
    QStringList values;
    for (std::int64_t e = 0; e < 4; ++e)
        values << rule->Value(e).toString();
    EXPECT_EQ(values, (QStringList{"0", "1", "0", "1"}));
    // …and as cases, elements after the question that states their count.
    QTest::mouseClick(w->ClassCaseRule[0]->focusTarget(), Qt::LeftButton, {}, QPoint(5, 10));
    answer.code = 1;
    const qsizetype asked = dialogs.size();
    press(w->XAddToGrid);
    ASSERT_EQ(dialogs.size(), asked + 1);
    EXPECT_EQ(dialogs.last().message, QStringLiteral("Add Classes as Elements"));
    EXPECT_EQ(dialogs.last().explanation, QStringLiteral("The classes add 1 element to the grid."));
    ASSERT_EQ(g->Elements->Count(), 5);
    EXPECT_EQ(g->Elements->GetElement(4)->name, QStringLiteral("Calm warm"));
    EXPECT_EQ(w->UndoData.last()->name, QStringLiteral("Add Classes as Elements"));
    // The one case: warm and calm, the lowest rating of each category.
    EXPECT_EQ(g->Constructs->GetConstruct(0)->GetValStr(4, true), QStringLiteral("1"));
    EXPECT_EQ(g->Constructs->GetConstruct(1)->GetValStr(4, true), QStringLiteral("1"));

    // The list, read back from its window.
    press(w->ClassList);
    const QString described = report(*w);
    EXPECT_TRUE(described.contains(QStringLiteral("Team Descriptions of Classes as Cases"))) << described.toStdString();
    EXPECT_TRUE(described.contains(QStringLiteral(" 4: Calm warm means"))) << described.toStdString();
    EXPECT_LT(described.indexOf(QStringLiteral(" 1: Warm and tense")), described.indexOf(QStringLiteral(" 2: Warm ones")));

    // The logic text, chosen from the button's menu, as rules.
    QTest::mouseClick(w->ClassCaseRule[1]->focusTarget(), Qt::LeftButton, {}, QPoint(5, 10));
    fw::TestHooks::answerPopUp(QStringLiteral("Export Logic"));
    press(w->ClassList, Qt::RightButton);
    ASSERT_EQ(w->ClassList->GetLabel(), QStringLiteral("Export Logic"));
    press(w->ClassList);
    const QString logic = report(*w);
    EXPECT_TRUE(logic.contains(QStringLiteral("Team Logical Representation of Classes as Rules"))) << logic.toStdString();
    for (const char* line : {"Warm_and_tense \u2261 Warm_ones \u2293 tense", "Not_both \u2261 element \u2293 \u00acWarm_and_tense",
                             "Calm_warm \u2261 Warm_ones \u2293 calm"})
        EXPECT_TRUE(logic.contains(QString::fromUtf8(line))) << logic.toStdString();

    // The net, in a window of its own, written as a net file and read again.
    MapWindow* made = exportNet(*w);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->title(), QStringLiteral("Team Net Representing Classes as Rules"));
    EXPECT_EQ(made->itsMapCanvas().itsMap->Data(QStringLiteral("Creator")), QStringLiteral("Classes\tRules"));
    auto reread = Map::New();
    ASSERT_TRUE(reread->Decode(made->itsMapCanvas().itsMap->Encode(false, false)));
    QStringList labels;
    for (const auto& n : reread->Nodes)
        labels << n->label;
    for (const char* name : {"Warm and tense", "Warm ones", "Not both", "Calm warm"})
        EXPECT_TRUE(labels.contains(QString::fromLatin1(name))) << labels.join(QStringLiteral(" | ")).toStdString();
    // The new class is linked to the class it names.
    bool linked = false;
    for (const auto& link : reread->Links)
        linked = linked || (QStringList{link->startNode->label, link->endNode->label} ==
                                QStringList{"Calm warm", "Warm ones"} ||
                            QStringList{link->startNode->label, link->endNode->label} ==
                                QStringList{"Warm ones", "Calm warm"});
    EXPECT_TRUE(linked);
    delete made;
}

} // namespace
