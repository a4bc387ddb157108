// The canvas's undo: steps of what each edit changed, with their names and
// the scroll origin, at most the limit plus one, whose type lists are read
// before they replace anything; no step for an edit that changes nothing.
#include "NetCanvasKit.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>

#include "app/App.h"
#include "framework/gui/TextField.h"
#include "support/DialogAnswers.h"
#include "text/ui/EditPane.h"
#include "util/FileU.h"
#include "util/VersionU.h"

namespace {

using namespace tv;
using nettest::NetCanvasTest;

// The middle of a window's content, where a question or an alert over a
// window stands.
QPoint contentMiddle(const fw::Window& w) {
    return QPoint(w.left() + w.contentWidth() / 2, w.top() + w.contentHeight() / 2);
}

TEST_F(NetCanvasTest, FiftyTwoStepsKeepTheNewestFiftyOne) {
    ASSERT_EQ(VersionU::gUndoMax, 50);
    QStringList texts;
    for (int i = 0; i < 52; ++i) {
        texts << text();
        canvas->RecordEdit(QStringLiteral("Step %1").arg(i), [&] { add(QString::number(i), 10 * i, 0); });
        canvas->FixChangedMap();
    }
    ASSERT_EQ(canvas->UndoData.size(), 51);
    EXPECT_EQ(canvas->UndoName(), QStringLiteral("Step 51"));
    for (int i = 51; i >= 1; --i) {
        canvas->Undo();
        EXPECT_EQ(text(), texts[i]) << i;
    }
    // The first step can no longer be undone.
    EXPECT_TRUE(canvas->UndoData.isEmpty());
    const QString last = text();
    canvas->Undo();
    EXPECT_EQ(text(), last);
    EXPECT_EQ(net->CountNodes(), 1);
}

// Past the limit, with a transfer that keeps no step between the steps:
// every step kept still gives back its net exactly.
TEST_F(NetCanvasTest, StepsPastTheLimitGiveBackTheirNetExactly) {
    ASSERT_EQ(VersionU::gUndoMax, 50);
    for (int i = 0; i < 20; ++i)
        add(QStringLiteral("Node %1").arg(i), 40 * i, (i % 3) * 30);
    canvas->FixChangedMap();
    QStringList texts;
    for (int i = 0; i < 60; ++i) {
        texts << text();
        const QString step = QStringLiteral("Step %1").arg(i);
        canvas->StyleChange(
            1,
            [&](Style& t) {
                t.marginh = 2 + i % 7;
                t.name = step;
            },
            step);
        auto same = Map::New();
        ASSERT_TRUE(same->Decode(text())) << qPrintable(same->ReadError());
        const auto steps = canvas->UndoData.size();
        canvas->TransferStyles(*same);
        ASSERT_EQ(canvas->UndoData.size(), steps);
    }
    ASSERT_EQ(canvas->UndoData.size(), 51);
    for (int i = 59; i >= 9; --i) {
        canvas->Undo();
        EXPECT_EQ(text(), texts[i]) << i;
    }
    EXPECT_TRUE(canvas->UndoData.isEmpty());
}

// Undone steps come back with Cmd+Shift+Z, newest undone first; the Redo
// item names the step, and a new step leaves nothing to redo.
TEST_F(NetCanvasTest, TwoStepsUndoneAndRedoneWithTheKeys) {
    add(QStringLiteral("A"), 10, 10);
    canvas->FixChangedMap();
    const QString start = text();
    canvas->RecordEdit(QStringLiteral("Add B"), [&] { add(QStringLiteral("B"), 100, 10); });
    canvas->FixChangedMap();
    const QString one = text();
    canvas->RecordEdit(QStringLiteral("Add C"), [&] { add(QStringLiteral("C"), 200, 10); });
    canvas->FixChangedMap();
    const QString two = text();
    ASSERT_NO_FATAL_FAILURE(activate());
    const auto redoItem = [this]() -> fw::MenuItem& {
        fw::MenuBar::updateEnabling(window);
        return *fw::MenuBar::model().find(QStringLiteral("EditRedo"));
    };
    EXPECT_FALSE(redoItem().enabled());
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), start);
    EXPECT_TRUE(redoItem().enabled());
    EXPECT_EQ(redoItem().text(), QStringLiteral("Redo Add B"));
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(text(), one);
    EXPECT_EQ(redoItem().text(), QStringLiteral("Redo Add C"));
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(text(), two);
    EXPECT_FALSE(redoItem().enabled());
    EXPECT_EQ(canvas->UndoName(), QStringLiteral("Add C"));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(redoItem().enabled());
    canvas->RecordEdit(QStringLiteral("Add D"), [&] { add(QStringLiteral("D"), 300, 10); });
    EXPECT_FALSE(redoItem().enabled());
}

TEST_F(NetCanvasTest, UndoRestoresTheNetTheOriginAndKeepsTheChangedMark) {
    add(QStringLiteral("A"), 10, 10);
    canvas->FixChangedMap();
    canvas->setOrigin(-12, 7);
    const QString before = text();
    // The net held unsaved changes before the step.
    net->XChanged = true;
    canvas->RecordEdit(QStringLiteral("Paste Net"), [&] {
        add(QStringLiteral("B"), 100, 100);
        net->AddLinkStyle(QStringLiteral("Only here"), 2, fw::Color(), fw::Color());
    });
    EXPECT_TRUE(net->XChanged);
    canvas->setOrigin(30, 40);
    // The Edit menu names the step.
    canvas->setFocus();
    fw::MenuBar::updateEnabling(window);
    EXPECT_EQ(fw::MenuBar::model().find(QStringLiteral("EditUndo"))->text(), QStringLiteral("Undo Paste Net"));
    EXPECT_TRUE(choose("EditUndo"));
    EXPECT_EQ(text(), before);
    EXPECT_EQ(canvas->oriX, -12);
    EXPECT_EQ(canvas->oriY, 7);
    EXPECT_EQ(net->FindLinkStyleN(QStringLiteral("Only here"), -1), -1);
    // Everything undone, the net still counts as changed.
    EXPECT_TRUE(net->XChanged);
    // Undo with nothing left changes nothing.
    canvas->Undo();
    EXPECT_EQ(text(), before);
}

TEST_F(NetCanvasTest, AnEditThatChangesNothingLeavesNoStep) {
    add(QStringLiteral("A"), 10, 10);
    net->XChanged = false;
    EXPECT_FALSE(canvas->RecordEdit(QStringLiteral("Nothing"), [] {}));
    EXPECT_TRUE(canvas->UndoData.isEmpty());
    EXPECT_FALSE(net->XChanged);
    // Deleting with nothing selected, a paste whose text gives no node: no step either.
    canvas->DeleteSelected();
    canvas->DoTextPaste(QStringLiteral("\rafter an empty first line"));
    EXPECT_TRUE(canvas->UndoData.isEmpty());
    EXPECT_FALSE(net->XChanged);
}

// A step keeps the net's text as it was written; labels, notes and net data
// holding line breaks and TABs come back from Undo and Redo exactly, and an
// edit that writes the same text again leaves no step.
TEST_F(NetCanvasTest, StepsGiveBackNetsWithLineBreaksInTheirTexts) {
    const auto a = add(QStringLiteral("two\rlines"), 10, 10, 0);
    a->note = QStringLiteral("a note\rover\tthree\rlines");
    add(QStringLiteral("plain"), 200, 10, 0)->note = QStringLiteral("x");
    net->AddLink(a, net->Nodes[1], 0, -1, 8, QStringLiteral("link\rlabel"));
    net->setData(QStringLiteral("key"), QStringLiteral("a value\rwith a break"));
    canvas->FixChangedMap();
    const QString before = text();
    EXPECT_FALSE(canvas->RecordEdit(QStringLiteral("Nothing"), [] {}));
    EXPECT_TRUE(canvas->UndoData.isEmpty());
    ASSERT_TRUE(canvas->RecordEdit(QStringLiteral("Relabel"), [&] { a->SetLabel(QStringLiteral("one"), false); }));
    const QString after = text();
    ASSERT_NE(after, before);
    canvas->Undo();
    EXPECT_EQ(text(), before);
    canvas->Redo();
    EXPECT_EQ(text(), after);
    canvas->Undo();
    EXPECT_EQ(text(), before);
}

// A step whose type lists do not read back (a type given a pen no net can
// hold behind its checks) changes nothing when undone.
TEST_F(NetCanvasTest, ASnapshotThatCannotBeReadLeavesTheNetAndItsSteps) {
    add(QStringLiteral("A"), 10, 10);
    net->Styles[0]->pensize = 2 * Map::kMaxExtent;
    canvas->UndoSave(QStringLiteral("Broken"));
    net->Styles[0]->pensize = 1;
    const QString before = text();
    bool told = false;
    fw::TestHooks::answerModal([&told](fw::Window& w) {
        told = true;
        w.closeWindow();
    });
    canvas->Undo();
    EXPECT_TRUE(told);
    EXPECT_EQ(text(), before);
    EXPECT_EQ(canvas->UndoData.size(), 1);
}

TEST_F(NetCanvasTest, AScriptsUndoStepReachesTheCanvas) {
    add(QStringLiteral("A"), 10, 10);
    net->CanvasUndoSave(QStringLiteral("Scripted"));
    EXPECT_EQ(canvas->UndoName(), QStringLiteral("Scripted"));
    EXPECT_TRUE(net->XChanged);
}

// A net with levels whose first node has type 1 and no cut-off node yet: an
// undone step and a step done again give back the net's text exactly, and
// so does the net saved and opened again.
TEST_F(NetCanvasTest, StepsAndSavesGiveBackANetWithLevelsExactly) {
    const auto a = add(QStringLiteral("A"), 10, 10);
    const auto b = add(QStringLiteral("B"), 100, 10);
    net->AddLink(a, b, 0, -1, 1, QStringLiteral("0.5"));
    ASSERT_FALSE(net->CutoffNode());
    canvas->FixChangedMap();
    const QString start = text();
    canvas->RecordEdit(QStringLiteral("Add C"), [&] { add(QStringLiteral("C"), 200, 10); });
    canvas->FixChangedMap();
    const QString one = text();
    window->showWindow();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    canvas->setFocus();
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), start);
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(text(), one);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), start);

    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const fw::FolderItem file = fw::FolderItem::fromNativePath(folder.filePath(QStringLiteral("levels.tnet")));
    ASSERT_TRUE(net->SaveTo(file, false));
    auto reopened = Map::New();
    ASSERT_TRUE(reopened->Decode(FileU::GetFileData(file))) << qPrintable(reopened->ReadError());
    EXPECT_EQ(reopened->Encode(false, false), start);
}

// A saved net opened from its file: a drag, Ctrl+S, then Ctrl+Z takes the
// net away from what the file holds, so the title shows the mark and Close
// asks; Ctrl+Shift+Z back to the saved state clears the mark, and so does
// stepping back over a later save again.
TEST_F(NetCanvasTest, UndoAfterASaveMarksTheNetChangedAndRedoToTheSaveClearsIt) {
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const fw::FolderItem file = fw::FolderItem::fromNativePath(folder.filePath(QStringLiteral("saved plan.tnet")));
    {
        auto written = Map::New();
        written->AddDefaults();
        written->AddNode(1, 40, 40, 0, 0, QStringLiteral("Idea"), QString(), 0, false);
        written->AddNode(1, 40, 120, 0, 0, QStringLiteral("Stays"), QString(), 0, false);
        ASSERT_NO_FATAL_FAILURE(openSaved(*written, file));
    }
    const auto closeAsks = [this] {
        tvtest::SeenDialog seen;
        tvtest::answerMessage(0, &seen);   // Cancel: the window stays
        EXPECT_FALSE(window->closeWindow());
        fw::TestHooks::reset();
        return seen.kind == QStringLiteral("Save");
    };
    const fw::Ref<Node> idea = net->Nodes[0];
    const QString opening = text();
    // The click that opened the window is not taken as one on the net.
    click(middle(idea));
    drag(middle(idea), middle(idea) + QPoint(60, 30));
    ASSERT_NE(text(), opening);
    EXPECT_TRUE(shownChanged());
    key(Qt::Key_S, Qt::ControlModifier);
    const QString saved = text();
    ASSERT_EQ(FileU::GetFileData(file), saved);
    EXPECT_FALSE(shownChanged());

    click(empty());
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(text(), saved);
    EXPECT_TRUE(net->XChanged);
    EXPECT_TRUE(shownChanged());
    EXPECT_TRUE(closeAsks());

    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(text(), saved);
    EXPECT_FALSE(net->XChanged);
    EXPECT_FALSE(shownChanged());

    // Saved again where the drag is undone: the drag done again is a change
    // from that save, and undoing it once more is the file's state.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(shownChanged());
    key(Qt::Key_S, Qt::ControlModifier);
    const QString savedAgain = text();
    ASSERT_EQ(FileU::GetFileData(file), savedAgain);
    EXPECT_FALSE(shownChanged());
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(shownChanged());
    EXPECT_TRUE(closeAsks());
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), savedAgain);
    EXPECT_FALSE(shownChanged());
}

// The net's file rewritten by another program (a label renamed) while its
// window is open: a drag and Ctrl+S ask before writing over it; Cancel
// leaves the other program's file, Replace writes the window's net.
TEST_F(NetCanvasTest, SaveAsksBeforeWritingOverANetAnotherProgramChanged) {
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const fw::FolderItem file = fw::FolderItem::fromNativePath(folder.filePath(QStringLiteral("plan.tnet")));
    {
        auto written = Map::New();
        written->AddDefaults();
        written->AddNode(1, 40, 40, 0, 0, QStringLiteral("Idea"), QString(), 0, false);
        written->AddNode(1, 40, 120, 0, 0, QStringLiteral("Stays"), QString(), 0, false);
        ASSERT_TRUE(written->SaveTo(file, false));
    }
    App().OpenFile(file);
    for (fw::Window* w : fw::Window::windows())
        if (auto* m = dynamic_cast<MapWindow*>(w); m && m->itsMapCanvas().itsMap->itsFile == file)
            window = m;
    ASSERT_NE(window, nullptr);
    canvas = &window->itsMapCanvas();
    net = canvas->itsMap;
    window->showWindow();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    canvas->setFocus();

    const QByteArray outside = file.readAll().replace("Idea", "Idea renamed elsewhere");
    {
        QFile f(file.nativePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(outside);
    }
    const fw::Ref<Node> idea = net->Nodes[0];
    const QString opening = text();
    click(middle(idea));
    drag(middle(idea), middle(idea) + QPoint(60, 30));
    ASSERT_NE(text(), opening);
    ASSERT_TRUE(window->hasUnsavedChanges());

    // The question stands over the net window, away from the screen's middle.
    window->move(window->screen()->availableGeometry().topLeft() + QPoint(20, 40));
    QApplication::processEvents();
    tvtest::SeenDialog seen;
    QWidget* over = nullptr;
    QPoint middle;
    fw::TestHooks::answerModal([&](fw::Window& w) {
        auto* question = dynamic_cast<SaveDlg*>(&w);
        ASSERT_NE(question, nullptr);
        seen.heading = question->HeadingLbl->text();
        over = question->parentWidget();
        middle = contentMiddle(*question);
        question->CancelBtn->push();
    });
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(seen.heading, QStringLiteral("Replace \"plan.tnet\"?"));
    EXPECT_EQ(over, window);
    EXPECT_LE((middle - contentMiddle(*window)).manhattanLength(), 2);
    EXPECT_EQ(file.readAll(), outside);
    EXPECT_TRUE(window->hasUnsavedChanges());

    tvtest::answerMessage(1, &seen);   // Replace
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(FileU::GetFileData(file), text());
    EXPECT_FALSE(window->hasUnsavedChanges());
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
}

// Save and Save As tell of a net they could not write, or would not write
// since it would not open again, over the net window the user saved from,
// not in the middle of the screen; the file dialog is not asked for a net
// that would not open again.
TEST_F(NetCanvasTest, ASaveThatWritesNothingSaysSoOverTheNetWindow) {
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const struct Row {
        const char* name;
        bool ownFile;       // opened from a file of its own, else a new net
        bool unreadable;    // a node grown past what a net file holds
        bool byMenu;        // Save As from the menu, else Save by its key
        const char* says;
    } rows[] = {
        {"Save of a new net into a folder that is not there", false, false, false, "could not be written"},
        {"Save As into a folder that is not there", true, false, true, "could not be written"},
        {"Save As of a net that would not open again", true, true, true, "could not be opened again"},
        {"Save of a net that would not open again", true, true, false, "could not be opened again"},
    };
    int run = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.ownFile) {
            auto written = Map::New();
            written->AddDefaults();
            written->AddNode(1, 40, 40, 0, 0, QStringLiteral("Idea"), QString(), 0, false);
            ASSERT_NO_FATAL_FAILURE(openSaved(
                *written, fw::FolderItem::fromNativePath(folder.filePath(QStringLiteral("plan %1.tnet").arg(++run)))));
        } else {
            add(QStringLiteral("Idea"), 40, 40);
            canvas->FixChangedMap();
            ASSERT_NO_FATAL_FAILURE(activate());
        }
        if (row.unreadable)
            net->Nodes[0]->width = Map::kMaxExtent + 1;
        const QString held = row.ownFile ? QString::fromUtf8(net->itsFile.readAll()) : QString();
        window->move(window->screen()->availableGeometry().topLeft() + QPoint(20, 40));
        QApplication::processEvents();

        if (!row.unreadable)
            fw::TestHooks::answerFileDialog(folder.filePath(QStringLiteral("not there/plan.tnet")));
        QWidget* over = nullptr;
        QPoint middle;
        tvtest::SeenDialog seen;
        fw::TestHooks::answerModal([&](fw::Window& w) {
            auto* alert = dynamic_cast<AlertDlg*>(&w);
            ASSERT_NE(alert, nullptr);
            over = alert->parentWidget();
            middle = contentMiddle(*alert);
            seen.heading = alert->HeadingLbl->text();
            seen.description = alert->DescriptionLbl->text();
            alert->okBtn->push();
        });
        if (row.byMenu) {
            fw::MenuItem* saveAs = fw::MenuBar::model().find(QStringLiteral("FileSaveAs"));
            ASSERT_TRUE(saveAs);
            EXPECT_TRUE(fw::MenuBar::choose(*saveAs, window));
        } else {
            key(Qt::Key_S, Qt::ControlModifier);
        }
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
        EXPECT_EQ(seen.heading, QStringLiteral("The net could not be saved"));
        EXPECT_TRUE(seen.description.contains(QLatin1String(row.says))) << qPrintable(seen.description);
        EXPECT_EQ(over, window);
        EXPECT_LE((middle - contentMiddle(*window)).manhattanLength(), 2);
        if (row.ownFile)
            EXPECT_EQ(QString::fromUtf8(net->itsFile.readAll()), held);
        else
            EXPECT_TRUE(net->itsFile.isNull());
        net->XChanged = false;   // closed without a question
        fw::TestHooks::reset();
    }
}

} // namespace

// The label and note editors carry texts to the net: with either focused,
// the Edit menu's Undo names the net's newest step, and Ctrl+Z and the menu
// item both undo that step (not the editor's typing), Ctrl+Shift+Z and Redo
// do it again. The editor keeps the text it showed.
TEST_F(NetCanvasTest, UndoWithAnEditorFocusedUndoesTheNetsStepTheMenuNames) {
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        auto written = Map::New();
        written->AddDefaults();
        written->AddNode(1, 40, 40, 0, 0, QStringLiteral("Idea"), QString(), 0, false);
        ASSERT_NO_FATAL_FAILURE(
            openSaved(*written, fw::FolderItem::fromNativePath(folder.filePath(QStringLiteral("plan.tnet")))));
    }
    window->SplitPosition(5, false);
    const auto menuText = [](const char* item) {
        fw::MenuBar::updateEnabling(fw::Window::frontWindow());
        const fw::MenuItem* found = fw::MenuBar::model().find(QString::fromLatin1(item));
        return found && found->enabled() ? found->text() : QStringLiteral("(disabled)");
    };
    // The menu item chosen while the editor keeps the focus.
    const auto chooseHere = [this](const char* item) {
        fw::MenuItem* found = fw::MenuBar::model().find(QString::fromLatin1(item));
        ASSERT_TRUE(found);
        EXPECT_TRUE(fw::MenuBar::choose(*found, window));
    };
    const struct Row {
        const char* name;
        EditPane* (MapWindow::*editor)() const;
        bool byMenu;
    } rows[] = {
        {"label editor, keys", &MapWindow::LabelField, false},
        {"label editor, menu", &MapWindow::LabelField, true},
        {"note editor, keys", &MapWindow::NoteField, false},
        {"note editor, menu", &MapWindow::NoteField, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditPane* editor = (window->*row.editor)();
        QWidget* field = editor->focusTarget();
        const QString before = text();
        window->LabelField()->setText(QStringLiteral("Plan"));
        QTest::mouseClick(editor->qt()->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        ASSERT_EQ(QApplication::focusWidget(), field);
        QTest::keyClicks(field, QStringLiteral("ned"));
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_EQ(net->CountNodes(), 2);
        const QString added = text();
        // Return leaves the label editor focused; the note editor is clicked again.
        QTest::mouseClick(editor->qt()->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        ASSERT_EQ(QApplication::focusWidget(), field);
        const QString shown = editor->text();
        EXPECT_EQ(menuText("EditUndo"), QStringLiteral("Undo Add Node"));

        if (row.byMenu)
            chooseHere("EditUndo");
        else
            QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(text(), before);
        EXPECT_EQ(editor->text(), shown);
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_EQ(menuText("EditRedo"), QStringLiteral("Redo Add Node"));

        if (row.byMenu)
            chooseHere("EditRedo");
        else
            QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(text(), added);
        EXPECT_EQ(editor->text(), shown);
        // Back to the net as opened for the next row.
        canvas->Undo();
        ASSERT_EQ(text(), before);
    }
}

// A net whose links carry levels shows its cut-off field, which Undo brings
// up to date from the net as it was. Chosen from the Edit menu or by its
// keys, Undo leaves the focus with the control the user was in: the label
// and note editors, the cut-off field (whose Ctrl+Z is its own typing's) or
// the canvas.
TEST_F(NetCanvasTest, UndoOnANetWithLevelsLeavesTheFocusWhereItWas) {
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        auto written = Map::New();
        written->AddDefaults();
        const fw::Ref<Node> a = written->AddNode(1, 40, 40, 0, 0, QStringLiteral("Start"), QString(), 0, false);
        const fw::Ref<Node> b = written->AddNode(1, 200, 40, 0, 0, QStringLiteral("Goal"), QString(), 0, false);
        written->LinkEdit(a, b, 0, false, false);
        written->Links[0]->label = QStringLiteral("0.5");
        ASSERT_NO_FATAL_FAILURE(
            openSaved(*written, fw::FolderItem::fromNativePath(folder.filePath(QStringLiteral("levels plan.tnet")))));
    }
    ASSERT_TRUE(window->LinkManager());
    window->SplitPosition(5, false);
    EditPane* label = window->LabelField();
    const QString level = window->WEDit()->text();
    ASSERT_EQ(level, net->LinkLevelStr(0));
    const auto clickInto = [this](QWidget* target) {
        if (target == canvas)
            click(empty());
        else if (auto* view = qobject_cast<QAbstractScrollArea*>(target))
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        else
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(4, 4));
    };
    const struct Row {
        const char* name;
        QWidget* target;
        bool byMenu;
    } rows[] = {
        {"label editor, keys", label->focusTarget(), false},
        {"label editor, menu", label->focusTarget(), true},
        {"note editor, keys", window->NoteField()->focusTarget(), false},
        {"note editor, menu", window->NoteField()->focusTarget(), true},
        {"cut-off field, menu", window->WEDit()->focusTarget(), true},
        {"canvas, keys", canvas, false},
        {"canvas, menu", canvas, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString before = text();
        // A node made as the user makes one: typed into the label editor.
        clickInto(label->focusTarget());
        ASSERT_EQ(QApplication::focusWidget(), label->focusTarget());
        label->setText(QString());
        QTest::keyClicks(label->focusTarget(), QStringLiteral("Idea"));
        QTest::keyClick(label->focusTarget(), Qt::Key_Return);
        ASSERT_NE(text(), before);
        window->WEDit()->setText(QStringLiteral("typed"));
        clickInto(row.target);
        ASSERT_EQ(QApplication::focusWidget(), row.target);

        if (row.byMenu) {
            fw::MenuItem* undo = fw::MenuBar::model().find(QStringLiteral("EditUndo"));
            ASSERT_TRUE(undo);
            fw::MenuBar::updateEnabling(window);
            ASSERT_TRUE(undo->enabled());
            EXPECT_TRUE(fw::MenuBar::choose(*undo, window));
        } else {
            QTest::keyClick(row.target, Qt::Key_Z, Qt::ControlModifier);
        }
        EXPECT_EQ(text(), before);
        EXPECT_EQ(window->WEDit()->text(), level);
        EXPECT_EQ(QApplication::focusWidget(), row.target);
        pause();
    }
}
