// A window's close asks about its unsaved work exactly when its title shows
// the mark, words still being typed in any of its fields included: in every
// kind of window that holds a document, each of its fields typed into (those
// of a collection's other pages and of a document's style panel too) and
// the window closed with Ctrl+W. Cancel keeps the window open with the words
// where they were typed; a window with nothing typed closes without a
// question.
#include <functional>

#include <QMap>

#include <QPlainTextEdit>
#include <QTreeView>

#include "KindFiles.h"
#include "WindowKeys.h"
#include "app/ManagerWindow.h"
#include "collection/ui/GridsWindow.h"
#include "document/ui/FWindow.h"
#include "framework/gui/Application.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextField.h"
#include "grid/ui/GridWindow.h"
#include "net/ui/MapWindow.h"
#include "script/FSWindow.h"
#include "support/FocusKeys.h"
#include "support/Soon.h"
#include "text/ui/KClick.h"
#include "text/ui/TextWindow.h"
#include "util/ui/cListBox.h"

namespace {

using namespace tv;

constexpr const char* kTyped = "Pending";

// A place to type into in a window just opened: its name, the typing (the
// keys to the widget that then holds the words), and what holds the words
// afterwards, to tell that Cancel kept them.
struct Field {
    QString name;
    std::function<void(fw::Window*)> type;
    std::function<QString()> holds;
    // What `holds` has once the words are typed; "Pending" when empty.
    QString words{};
};

class CloseAsksInputTest : public tvtest::KindFilesFixture {
protected:
    // Every field a user can type into that the window shows now: its line
    // and text fields, a text's pane among them. A field named in `replaced`
    // (a number, a symbol of one character) has its text replaced by the
    // words given there; the others take "Pending" at their end.
    static QList<Field> shownFields(fw::Window* w, const QMap<QString, QString>& replaced = {}) {
        QList<Field> fields;
        const auto line = [&](const QString& name, QLineEdit* edit) {
            const QString words = replaced.value(name);
            fields.append({name,
                           [edit, words](fw::Window* in) {
                               if (words.isEmpty()) {
                                   typeInto(in, edit, QString::fromLatin1(kTyped));
                                   return;
                               }
                               activate(in);
                               QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, 5));
                               QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                               QTest::keyClicks(edit, words);
                           },
                           [edit] { return edit->text(); }, words});
        };
        for (fw::Control* c : w->controls()) {
            if (!c->focusTarget() || !c->focusTarget()->isVisibleTo(w) || !c->focusTarget()->isEnabled())
                continue;
            if (auto* field = dynamic_cast<fw::TextField*>(c); field && !field->readOnly()) {
                line(c->name(), field->qt());
            } else if (auto* combo = dynamic_cast<fw::ComboBox*>(c); combo && combo->qt()->lineEdit()) {
                line(c->name(), combo->qt()->lineEdit());
            } else if (auto* area = dynamic_cast<fw::TextArea*>(c); area && !area->readOnly()) {
                QPlainTextEdit* edit = area->qt();
                fields.append({c->name(),
                               [edit](fw::Window* in) {
                                   typeInto(in, edit->viewport(), edit, QString::fromLatin1(kTyped));
                               },
                               [edit] { return edit->toPlainText(); }});
            }
        }
        return fields;
    }
    // A new cell of the page's list (Add clicked), the words typed into it
    // and the cell left open.
    static Field newCell(const char* name, int page, KClick* GridWindow::*adder, fw::ListBox* GridWindow::*list) {
        // The cell's editor goes when Cancel's question takes the focus in;
        // what it held is then in the list.
        auto shown = std::make_shared<QPointer<fw::ListBox>>();
        return {QString::fromLatin1(name),
                [=](fw::Window* w) {
                    GridWindow* g = GridWindow::OfWindow(w);
                    showPage(*g, page);
                    KClick* add = g->*adder;
                    QTest::mouseClick(add, Qt::LeftButton, {}, add->rect().center());
                    *shown = g->*list;
                    ASSERT_SOON((g->*list)->activeCell() != nullptr);
                    QTest::keyClicks((g->*list)->activeCell(), QString::fromLatin1(kTyped));
                },
                [shown] {
                    fw::ListBox* l = *shown;
                    if (!l)
                        return QString();
                    QString cells = l->activeCell() ? l->activeCell()->text() : QString();
                    for (int r = 0; r < l->rowCount(); ++r)
                        cells += QLatin1Char('\t') + l->cell(r, 1);
                    return cells;
                }};
    }

    // Types the field's words and closes the window by Ctrl+W, Cancel
    // answering a question: the question came exactly when the title
    // showed the mark, and Cancel kept the window and the words.
    void typeAndClose(fw::Window* w, const Field& field, bool holdsWork) {
        SCOPED_TRACE(field.name.toStdString());
        const QPointer<fw::Window> window(w);
        field.type(w);
        const QString words = field.words.isEmpty() ? QString::fromLatin1(kTyped) : field.words;
        EXPECT_TRUE(field.holds().contains(words)) << "typed: " << qPrintable(field.holds());
        // The mark settles on what the window holds, shown a few times a second.
        ASSERT_SOON(w->isWindowModified() == w->hasUnsavedChanges());
        EXPECT_EQ(w->isWindowModified(), holdsWork) << "words typed show in the title";
        const bool marked = w->isWindowModified();
        shown.clear();
        clickInDialog(QStringLiteral("CancelBtn"));
        QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : w;
        QTest::keyClick(keys, Qt::Key_W, Qt::ControlModifier);   // File › Close
        const bool asked = !shown.isEmpty();
        if (!asked)
            (void)fw::TestHooks::takeModal();
        EXPECT_EQ(asked, marked);
        if (asked) {
            EXPECT_EQ(shown[0].kind, QStringLiteral("Save"));
            ASSERT_FALSE(window.isNull());
            EXPECT_TRUE(window->isVisible());
            EXPECT_TRUE(field.holds().contains(words)) << qPrintable(field.holds());
            // Quit asks the same, and Cancel keeps everything.
            shown.clear();
            clickInDialog(QStringLiteral("CancelBtn"));
            EXPECT_FALSE(fw::Application::quit());
            EXPECT_EQ(shown.size(), 1);
            ASSERT_FALSE(window.isNull());
            EXPECT_TRUE(window->isVisible());
        }
        closeAll();
    }
    // Nothing typed: no question, and the window goes.
    void closeUntouched(fw::Window* w) {
        const QPointer<fw::Window> window(w);
        ASSERT_SOON(w->isWindowModified() == w->hasUnsavedChanges());
        EXPECT_FALSE(w->isWindowModified());
        shown.clear();
        clickInDialog(QStringLiteral("CancelBtn"));
        activate(w);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_W,
                        Qt::ControlModifier);
        EXPECT_TRUE(shown.isEmpty()) << "asked about a window with nothing typed";
        (void)fw::TestHooks::takeModal();
        EXPECT_SOON(window.isNull() || !window->isVisible());
        closeAll();
    }

    // Two grids of four elements and four constructs, both the same, and
    // their collection "Shared", whose pages of analyses across the grids
    // all open; the collection's file.
    fw::FolderItem sharedCollection() const {
        const auto grid = [] {
            const fw::Ref<Grid> g = tvtest::smallGrid();
            tvtest::addRatings(g, QStringLiteral("warm"), QStringLiteral("cold"), QString(), {});
            g->ResetSorts(true, true);
            return g->Encode(QStringLiteral("TavroGrid")).toUtf8();
        };
        const fw::FolderItem one = write(QStringLiteral("shared/one.tgrid"), grid());
        const fw::FolderItem two = write(QStringLiteral("shared/two.tgrid"), grid());
        const fw::FolderItem file = root.child(QStringLiteral("shared")).child(QStringLiteral("Shared.tgrids"));
        return write(QStringLiteral("shared/Shared.tgrids"),
                     ("\xEF\xBB\xBF\tS\t0\tShared\t2\t1.0\t\nG\t2\n" + FileU::GetFID(one, file) + "\n" +
                      FileU::GetFID(two, file) + "\n")
                         .toUtf8());
    }

    // File › New's window of the kind, made as the start window makes it.
    static fw::Window* newWindow(const char* item) {
        if (!App().mManager)
            App().mManager = new ManagerWindow;
        EXPECT_TRUE(fw::MenuBar::choose(*fw::MenuBar::model().find(QString::fromLatin1(item)), nullptr));
        fw::Window* w = fw::Window::windows().value(0);
        if (w && w != App().mManager)
            activate(w);
        return w == App().mManager ? nullptr : w;
    }
};

TEST_F(CloseAsksInputTest, EveryKindAsksAboutWordsTypedInAnyFieldExactlyWhenItsTitleShowsThem) {
    // The text panes of a document and a script draw themselves: the click
    // and the keys go to the pane.
    const auto pane = [](const char* name) {
        return Field{QString::fromLatin1(name),
                     [](fw::Window* w) {
                         activate(w);
                         QTest::mouseClick(tvtest::clickedOf(w), Qt::LeftButton, {}, QPoint(5, 5));
                         QTest::keyClicks(tvtest::keysOf(w), QString::fromLatin1(kTyped));
                     },
                     {}};
    };
    const auto netEditors = [](fw::Window* w) {
        // Edit › Text › Style unfolds the label and note editors.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Y,
                        Qt::ControlModifier);
        ASSERT_SOON(dynamic_cast<MapWindow*>(w)->NoteField()->isVisibleTo(w));
    };
    // A page of the collection chosen by a click on its tab.
    const auto collectionPage = [](int page) {
        return [page](fw::Window* w) {
            auto* c = dynamic_cast<GridsWindow*>(w);
            activate(w);
            QTest::mouseClick(c->Pane[page], Qt::LeftButton, {}, c->Pane[page]->rect().center());
            ASSERT_SOON(c->EditPanel->value() == page);
        };
    };
    // The distributions' page, once every grid is selected and counted.
    const auto histoPage = [collectionPage](fw::Window* w) {
        auto* c = dynamic_cast<GridsWindow*>(w);
        activate(w);
        QTest::mouseClick(c->LFiles->view()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        QTest::keyClick(c->LFiles->view(), Qt::Key_A, Qt::ControlModifier);
        ASSERT_SOON(c->Pane[2]->isEnabled());
        collectionPage(2)(w);
    };
    // Text › Style: the style panel, its document's fields enabled; Text ›
    // Edit Style: the panel with its editor of named styles.
    const auto stylePanel = [](const char* item, int height) {
        return [item, height](fw::Window* w) {
            activate(w);
            ASSERT_TRUE(fw::MenuBar::choose(*fw::MenuBar::model().find(QString::fromLatin1(item)), w));
            ASSERT_SOON(dynamic_cast<FWindow*>(w)->getFTCtop() == height);
        };
    };
    // The style panel's numbers, applied to the text on Return: they take
    // digits only.
    const QStringList styleNumbers{
        "shadowOffsetCMB", "shadowAngleCMB", "shadowBlurCMB", "shadowTransparencyCMB", "shadowSizeCMB",
        "FontSizeCMB",     "CharSpacingCMB", "TransparencyCMB", "LineSpacingCMB",      "beforeTxt",
        "indentTxt",       "leftTxt",        "rightTxt",        "afterTxt",            "TabStopTF",
        "topPage",         "leftPage",       "rightPage",       "bottomPage",          "ScaleCMB"};
    QMap<QString, QString> digits;
    for (const QString& name : styleNumbers)
        digits.insert(name, QStringLiteral("3"));
    const struct Kind {
        const char* name;
        std::function<fw::Window*()> open;
        // What shows the fields once the window is open; none for most.
        std::function<void(fw::Window*)> unfold{};
        // Places to type besides the fields shown at the open.
        QList<Field> more{};
        // Fields of its whose words are no part of the document (what a
        // command takes): typed, they show no mark and ask nothing.
        QStringList commandFields{};
        // Fields whose text is replaced rather than added to, and by what.
        QMap<QString, QString> replaced{};
        // Ways to the fields not shown at the open (a page chosen, a panel
        // shown): each one's fields are typed into as those of the open.
        QList<std::function<void(fw::Window*)>> further{};
    } kinds[] = {
        {"grid", [this] { return openInFront(studyGrid()); }, {},
         {newCell("an element's cell", 1, &GridWindow::EAdder, &GridWindow::LElements),
          newCell("a construct's cell", 2, &GridWindow::CAdder, &GridWindow::LConstructs)},
         {},
         {{QStringLiteral("SRMin"), QStringLiteral("2")}, {QStringLiteral("SRMax"), QStringLiteral("4")},
          {QStringLiteral("symtxt"), QStringLiteral("P")}}},
        {"net", [this] { return openInFront(planNet()); }, netEditors, {}, {}},
        // The analyses' settings are read by the analysis run, as the
        // scripts page's query is by its Return: none is stored before. (The
        // content page holds no field besides its list's cells.)
        {"collection", [this] { return openInFront(teamCollection()); }, {}, {},
         {"SCutoff", "SScale", "MCutoff", "CThreshold", "CCutoff", "CScale", "ScriptRText", "ScriptQText"},
         {{QStringLiteral("PowerTxt"), QStringLiteral("2")}},
         {collectionPage(1), collectionPage(3), collectionPage(5)}},
        // The distributions' settings go into the collection as a run takes them.
        {"collection of grids in common", [this] { return openInFront(sharedCollection()); }, {}, {},
         {"DPA", "ASD1", "ASD2", "ADP", "AScales"}, {{QStringLiteral("PowerTxt"), QStringLiteral("2")}}, {histoPage}},
        {"text", [this] { return openInFront(write(QStringLiteral("notes.txt"), "Notes\n")); }, {}, {}, {}},
        // The style panel's fields act on the text on Return (a style's name
        // by New or Update): typed, nothing of the document has changed.
        {"document", [] { return newWindow("NewDocument"); }, {}, {pane("the document's text")},
         styleNumbers + QStringList{"NameTxt"}, digits,
         {stylePanel("TextStyle", 100), stylePanel("TextEditStyle", 246)}},
        {"script", [] { return newWindow("NewScript"); }, {}, {pane("the script's text")}, {}},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        closeAll();
        fw::Window* first = kind.open();
        ASSERT_NE(first, nullptr);
        closeUntouched(first);

        // The fields it shows, counted once.
        fw::Window* w = kind.open();
        ASSERT_NE(w, nullptr);
        if (kind.unfold)
            kind.unfold(w);
        const qsizetype count = shownFields(w).size();
        closeAll();
        ASSERT_FALSE(count == 0 && kind.more.isEmpty());

        // Each in a window of its own, opened afresh.
        for (qsizetype i = 0; i < count; ++i) {
            w = kind.open();
            ASSERT_NE(w, nullptr);
            if (kind.unfold)
                kind.unfold(w);
            const QList<Field> fields = shownFields(w, kind.replaced);
            ASSERT_EQ(fields.size(), count);
            typeAndClose(w, fields[i], !kind.commandFields.contains(fields[i].name));
        }
        // The fields each further way shows besides those of the open.
        QStringList atOpen;
        w = kind.open();
        ASSERT_NE(w, nullptr);
        if (kind.unfold)
            kind.unfold(w);
        for (const Field& f : shownFields(w))
            atOpen << f.name;
        closeAll();
        const auto shownThere = [&](fw::Window* in) {
            QList<Field> there;
            for (const Field& f : shownFields(in, kind.replaced))
                if (!atOpen.contains(f.name))
                    there << f;
            return there;
        };
        for (qsizetype way = 0; way < kind.further.size(); ++way) {
            SCOPED_TRACE(way);
            w = kind.open();
            ASSERT_NE(w, nullptr);
            kind.further[way](w);
            const qsizetype there = shownThere(w).size();
            closeAll();
            EXPECT_GT(there, 0);
            for (qsizetype i = 0; i < there; ++i) {
                w = kind.open();
                ASSERT_NE(w, nullptr);
                kind.further[way](w);
                const QList<Field> fields = shownThere(w);
                ASSERT_EQ(fields.size(), there);
                typeAndClose(w, fields[i], !kind.commandFields.contains(fields[i].name));
            }
        }
        for (const Field& f : kind.more) {
            w = kind.open();
            ASSERT_NE(w, nullptr);
            Field typed = f;
            if (!typed.holds)
                typed.holds = [w = QPointer<fw::Window>(w)] {
                    if (auto* doc = dynamic_cast<FWindow*>(w.data()))
                        return doc->ftc()->getDoc()->getText();
                    if (auto* script = dynamic_cast<FSWindow*>(w.data()))
                        return script->ftc()->getDoc()->getText();
                    return QString();
                };
            typeAndClose(w, typed, true);
        }
    }
}

// Save in the question saves the words still being typed with the rest:
// a net's label typed without Return is in the file its close wrote.
TEST_F(CloseAsksInputTest, SaveInTheQuestionSavesTheWordsStillBeingTyped) {
    const fw::FolderItem file = planNet();
    fw::Window* w = openInFront(file);
    ASSERT_NE(w, nullptr);
    const QPointer<fw::Window> window(w);
    tvtest::typeWhereTheFocusIs(w, kTyped);
    ASSERT_SOON(w->isWindowModified());
    shown.clear();
    clickInDialog(QStringLiteral("SaveBtn"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(shown.size(), 1);
    EXPECT_SOON(window.isNull() || !window->isVisible());
    EXPECT_TRUE(read(file).contains(kTyped)) << read(file).constData();
}

} // namespace
