// Unsaved work kept against a crash and wherever it can go, as the user
// meets it: the windows typed into are kept every few minutes and come back
// at the next start after an end that was not clean; a Save, a close or a
// clean end takes the copies away; a folder of kept work that cannot be
// written sends the work elsewhere, and the next start says where and what
// could not be kept; the notice counts as given only once the user has
// closed it; folders of the program's that cannot be written stop nothing.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QScopeGuard>
#include <QWindow>
#include <QFile>
#include <QLabel>
#include "framework/gui/WindowNote.h"
#include "support/SmallDisk.h"
#include "support/EnvironmentScope.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "KindFiles.h"
#include "collection/GridsFile.h"
#include "collection/ui/GridsWindow.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextField.h"
#include "grid/Element.h"
#include "grid/ElementVector.h"
#include "framework/core/Numbers.h"
#include "grid/GridU.h"
#include "grid/ui/ListPageKit.h"
#include "grid/ui/cMetavalue.h"
#include "util/cText.h"
#include "net/Node.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "support/FocusKeys.h"
#include "text/ui/KClick.h"
#include "app/KeptWorkNotice.h"
#include "app/ManagerWindow.h"
#include "app/PeriodicKeep.h"
#include "net/Map.h"
#include "net/NodePicture.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "framework/gui/Label.h"
#include "support/DialogAnswers.h"
#include "support/Soon.h"
#include "text/ui/EditPane.h"
#include "text/ui/TextWindow.h"
#include "util/FileU.h"
#include "util/KeptWork.h"
#include "util/KeptWorkStore.h"
#include "util/StringU.h"

namespace {

using namespace tv;

class KeptWorkInputTest : public tvtest::KindFilesFixture {
protected:
    void SetUp() override {
        KindFilesFixture::SetUp();
        // The desktop's state folder and the home folder are the test's own.
        useHome(QStringLiteral("home"));
    }
    void TearDown() override {
        PeriodicKeep::Instance().Stop();
        KindFilesFixture::TearDown();
        qputenv("XDG_STATE_HOME", savedState_);
        qputenv("HOME", savedHome_);
    }
    // The state folder and the home folder inside this folder of the test's.
    void useHome(const QString& folder) {
        QDir().mkpath(pathOf(folder + QStringLiteral("/home")));
        qputenv("XDG_STATE_HOME", QFile::encodeName(pathOf(folder + QStringLiteral("/state"))));
        qputenv("HOME", QFile::encodeName(pathOf(folder + QStringLiteral("/home"))));
    }
    // The program's start, its work kept every `seconds`.
    void start(int seconds) {
        write(roots.preferences, QStringLiteral("Tavrola/keepunsaved"), QByteArray::number(seconds));
        App().InitApp(roots);
    }
    // The program stops where it stands (a crash, a kill -9): nothing more
    // is written, no window is asked or closed the way an end closes it.
    static void crash() {
        PeriodicKeep::Instance().Stop();
        closeAll();
    }
    static void typeAtEnd(fw::Window* w, const QString& word) {
        auto* text = dynamic_cast<TextWindow*>(w);
        typeInto(w, text->txt()->qt()->viewport(), text->txt()->qt(), word);
    }
    static KeptWorkNotice* notice() {
        for (fw::Window* w : fw::Window::windows())
            if (auto* n = dynamic_cast<KeptWorkNotice*>(w); n && n->isVisible())
                return n;
        return nullptr;
    }
    static QList<KeptWork> listOf(const fw::FolderItem& folder) {
        return KeptWork::FromListText(QString::fromUtf8(read(folder.child(KeptWork::ListFileName()))));
    }
    // The kept file the list of the folder names for the original, or null.
    static fw::FolderItem keptOf(const fw::FolderItem& folder, const fw::FolderItem& original) {
        for (const KeptWork& k : listOf(folder))
            if (k.kept() && k.original == original.nativePath())
                return k.file.startsWith(QLatin1Char('/')) ? fw::FolderItem::fromNativePath(k.file)
                                                            : folder.child(k.file);
        return {};
    }
    static QByteArray lines(const QByteArray& bytes) {
        return QByteArray(bytes).replace("\r\n", "\n").replace('\r', '\n');
    }
    fw::FolderItem unsavedWork() const { return App().KeptWorkFolder(); }
    // New text windows, each typed into as the user types.
    static QList<fw::Window*> typedNewTexts(const QStringList& words) {
        QList<fw::Window*> windows;
        for (const QString& word : words) {
            fw::MenuBar::choose(*fw::MenuBar::model().find(QStringLiteral("NewText")), nullptr);
            fw::Window* w = fw::Window::windows().value(0);
            if (!w)
                return {};
            typeAtEnd(w, word);
            windows << w;
        }
        return windows;
    }
    static QString titleBarOf(const fw::Window* w) { return w->windowHandle() ? w->windowHandle()->title() : QString(); }

private:
    const QByteArray savedState_ = qgetenv("XDG_STATE_HOME");
    const QByteArray savedHome_ = qgetenv("HOME");
};

// Typed into and left: within the keep's time the work is in a file of its
// own, named by the list as soon as it is written and written over as the
// typing goes on, while the window's own file stays as it was. The program
// then stops without an end (a kill -9): the next start offers the work.
TEST_F(KeptWorkInputTest, WorkTypedIntoIsKeptWithinTheMinutesAndComesBackAfterACrash) {
    start(1);
    const fw::FolderItem file = write(QStringLiteral("notes.txt"), "first\n");
    fw::Window* w = openInFront(file);
    ASSERT_NE(w, nullptr);
    typeAtEnd(w, QStringLiteral("typed"));
    fw::FolderItem kept;
    ASSERT_SOON(!(kept = keptOf(unsavedWork(), file)).isNull());
    EXPECT_SOON_EQ(lines(read(kept)), QByteArray("first\ntyped"));
    typeAtEnd(w, QStringLiteral(" more"));
    EXPECT_SOON_EQ(lines(read(kept)), QByteArray("first\ntyped more"));
    EXPECT_EQ(listOf(unsavedWork()).size(), 1) << "one copy for the window, written over";
    EXPECT_EQ(read(file), "first\n");

    crash();
    start(120);
    KeptWorkNotice* n = nullptr;
    ASSERT_SOON((n = notice()) != nullptr);
    // The notice opens on its default, OK: Space and Return give one answer.
    EXPECT_EQ(n->focusWidget(), n->OkBtn->qt());
    EXPECT_TRUE(n->OkBtn->isDefault());
    EXPECT_TRUE(n->ListLbl->text().contains(file.nativePath())) << qPrintable(n->ListLbl->text());
    EXPECT_TRUE(n->HeadingLbl->text().contains(unsavedWork().nativePath())) << qPrintable(n->HeadingLbl->text());
    QTest::mouseClick(n->FilesBtn->qt(), Qt::LeftButton);
    EXPECT_SOON_EQ(notice(), nullptr);
    TextWindow* back = nullptr;
    for (fw::Window* x : fw::Window::windows())
        if (auto* t = dynamic_cast<TextWindow*>(x))
            back = t;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(StringU::ReplaceLineEnds(back->txt()->text(), QStringLiteral("\n")), QStringLiteral("first\ntyped more"));
}

// Where the caret and the other end of the selection stand in a field, its
// text, and whether its own Undo has something to take back.
struct FieldState {
    int caret = -1, anchor = -1;
    QString text;
    bool undo = false;
    bool operator==(const FieldState&) const = default;
};
FieldState fieldState(QWidget* field) {
    if (auto* line = qobject_cast<QLineEdit*>(field))
        return {line->cursorPosition(), line->hasSelectedText() ? line->selectionStart() : line->cursorPosition(),
                line->text(), line->isUndoAvailable()};
    if (auto* area = qobject_cast<QPlainTextEdit*>(field))
        return {area->textCursor().position(), area->textCursor().anchor(), area->toPlainText(),
                area->document()->isUndoAvailable()};
    return {};
}

// Words being typed, the field never left: the title shows the mark at
// once, and within the keep's time the copy holds the words, as leaving the
// field would store them; the typing is left as it was (the focus, the
// caret, the field's text and its Undo, the document's steps, nothing
// stored), and goes on where it stood into the next copy.
TEST_F(KeptWorkInputTest, WordsBeingTypedAreInTheCopyAndTheTypingGoesOnUndisturbed) {
    const auto inGrid = [](fw::TextField* GridWindow::*field) {
        return [field](fw::Window* w) {
            typeInto(w, (GridWindow::OfWindow(w)->*field)->qt(), QStringLiteral("words typed"));
        };
    };
    const auto gridSteps = [](fw::Window* w) { return GridWindow::OfWindow(w)->UndoData.size(); };
    const auto gridNote = [](fw::Window* w) {
        return GridWindow::OfWindow(w)->Document()->Data(QStringLiteral("Note")).toString();
    };
    const struct {
        const char* name;
        std::function<fw::FolderItem()> file;
        std::function<void(fw::Window*)> type;
        const char* words;   // in the copy once typed
        std::function<qsizetype(fw::Window*)> steps;
        // What the document itself holds where the words go: never the words.
        std::function<QString(fw::Window*)> stored;
    } rows[] = {
        {"a grid's note", [this] { return studyGrid(); }, inGrid(&GridWindow::SNote), "words typed", gridSteps,
         gridNote},
        {"a grid's purpose", [this] { return studyGrid(); }, inGrid(&GridWindow::SContext), "words typed", gridSteps,
         [](fw::Window* w) { return GridWindow::OfWindow(w)->Document()->Data(QStringLiteral("Context")).toString(); }},
        {"a grid's annotation", [this] { return studyGrid(); },
         [](fw::Window* w) {
             fw::TextArea* annotation = GridWindow::OfWindow(w)->SAnnotation;
             typeInto(w, annotation->qt()->viewport(), annotation->qt(), QStringLiteral("words typed"));
         },
         "words typed", gridSteps,
         [](fw::Window* w) {
             return GridWindow::OfWindow(w)->Document()->Data(QStringLiteral("Annotation")).toString();
         }},
        {"an element's name in its cell", [this] { return studyGrid(); },
         [](fw::Window* w) { typeNewElement(w, QStringLiteral("Deena")); },
         "Deena", gridSteps,
         [](fw::Window* w) {
             const Grid& g = *GridWindow::OfWindow(w)->Document();
             QString names;
             for (std::int64_t e = 0; e < g.Elements->Count(); ++e)
                 names += g.Elements->GetElement(e)->name + QLatin1Char('\t');
             return names;
         }},
        {"a net's label", [this] { return planNet(); },
         [](fw::Window* w) { tvtest::typeWhereTheFocusIs(w, "Idea"); }, "Idea",
         [](fw::Window* w) { return dynamic_cast<MapWindow*>(w)->itsMapCanvas().UndoData.size(); },
         [](fw::Window* w) {
             const Map& m = *dynamic_cast<MapWindow*>(w)->itsMapCanvas().itsMap;
             QString labels;
             for (std::int64_t n = 0; n < m.CountNodes(); ++n)
                 labels += m.Nodes[n]->label + QLatin1Char('\t');
             return labels;
         }},
        {"a collection's title", [this] { return teamCollection(); },
         [](fw::Window* w) { typeAtTitleEnd(w, QStringLiteral(" words typed")); },
         "Team words typed", [](fw::Window*) { return qsizetype(0); }, [](fw::Window*) { return QString(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        closeAll();
        QDir(unsavedWork().nativePath()).removeRecursively();
        start(1);
        const fw::FolderItem file = row.file();
        fw::Window* w = openInFront(file);
        ASSERT_NE(w, nullptr);
        row.type(w);
        EXPECT_SOON(w->isWindowModified());   // the title shows the words typed as unsaved
        QWidget* field = QApplication::focusWidget();
        ASSERT_NE(field, nullptr);
        const FieldState typed = fieldState(field);
        ASSERT_TRUE(typed.text.contains(QLatin1String(row.words))) << qPrintable(typed.text);
        const qsizetype steps = row.steps(w);

        fw::FolderItem kept;
        ASSERT_SOON(!(kept = keptOf(unsavedWork(), file)).isNull());
        EXPECT_SOON(QString::fromUtf8(read(kept)).contains(QLatin1String(row.words)));
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_EQ(fieldState(field), typed);
        EXPECT_EQ(row.steps(w), steps);
        EXPECT_FALSE(row.stored(w).contains(QLatin1String(row.words))) << "nothing is stored until the field is left";
        EXPECT_TRUE(w->isWindowModified());

        QTest::keyClicks(field, QStringLiteral(" more"));
        EXPECT_TRUE(fieldState(field).text.contains(QLatin1String(row.words) + QStringLiteral(" more")));
        EXPECT_SOON(QString::fromUtf8(read(kept)).contains(QLatin1String(row.words) + QStringLiteral(" more")));
        PeriodicKeep::Instance().Stop();
    }
}

// A meta value's symbol or name, or a collection's power, typed and its
// field never left: the copy holds what leaving the field would store (a
// symbol the commit refuses stays the grid's, a power out of bounds is
// brought within them), while the field keeps the words with the focus and
// the caret, and the window's own grid or collection holds what it held.
TEST_F(KeptWorkInputTest, MetaValuesAndThePowerBeingTypedAreKeptAsTheirCommitWouldStoreThem) {
    const auto meta = [](cMetavalue* GridWindow::*row, bool symbol) {
        return [row, symbol](fw::Window* w) -> QLineEdit* {
            cMetavalue* r = GridWindow::OfWindow(w)->*row;
            return (symbol ? r->symtxt() : r->namTxt())->qt();
        };
    };
    const auto keptGrid = [](const char* key) {
        return [key](const fw::FolderItem& kept) {
            const fw::Ref<Grid> g = GridU::ReadGridFile(kept, QString()).grid;
            return g.isNil() ? QStringLiteral("(no grid)") : g->Data(QString::fromLatin1(key)).toString();
        };
    };
    const auto ownGrid = [](const char* key) {
        return [key](fw::Window* w) {
            return GridWindow::OfWindow(w)->Document()->Data(QString::fromLatin1(key)).toString();
        };
    };
    const auto power = [](fw::Window* w) -> QLineEdit* { return dynamic_cast<GridsWindow*>(w)->PowerTxt->qt(); };
    const auto keptPower = [](const fw::FolderItem& kept) {
        return GridsFile::parse(QString::fromUtf8(read(kept)).remove(QChar(0xFEFF))).power;
    };
    const auto ownPower = [](fw::Window* w) { return fw::str(dynamic_cast<GridsWindow*>(w)->mPower); };
    const struct {
        const char* name;
        bool grid;   // else the collection
        std::function<QLineEdit*(fw::Window*)> field;
        const char* typed;   // in place of the field's text
        std::function<QString(const fw::FolderItem&)> kept;
        const char* expected;
        std::function<QString(fw::Window*)> own;
    } rows[] = {
        {"the open value's name", true, meta(&GridWindow::SMOpen, false), "Not asked", keptGrid("??"), "Not asked",
         ownGrid("??")},
        {"the unknown value's symbol", true, meta(&GridWindow::SMUnknown, true), "#", keptGrid("!"), "#",
         ownGrid("!")},
        {"a symbol the commit refuses (a number's digit)", true, meta(&GridWindow::SMNone, true), "5", keptGrid("^"),
         nullptr, ownGrid("^")},
        {"the power", false, power, "2.5", keptPower, "2.5", ownPower},
        {"a power beyond the greatest", false, power, "500", keptPower, "100", ownPower},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        closeAll();
        QDir(unsavedWork().nativePath()).removeRecursively();
        start(1);
        const fw::FolderItem file = row.grid ? studyGrid() : teamCollection();
        fw::Window* w = openInFront(file);
        ASSERT_NE(w, nullptr);
        const QString own = row.own(w);
        QLineEdit* field = row.field(w);
        activate(w);
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QString::fromLatin1(row.typed));
        EXPECT_SOON(w->isWindowModified());
        ASSERT_EQ(QApplication::focusWidget(), field);
        const FieldState typed = fieldState(field);
        ASSERT_EQ(typed.text, QString::fromLatin1(row.typed));

        fw::FolderItem kept;
        ASSERT_SOON(!(kept = keptOf(unsavedWork(), file)).isNull());
        const QString expected = row.expected ? QString::fromLatin1(row.expected) : own;
        EXPECT_SOON_EQ(row.kept(kept), expected);
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_EQ(fieldState(field), typed);
        EXPECT_EQ(row.own(w), own) << "nothing is stored until the field is left";
        EXPECT_TRUE(w->isWindowModified());
        PeriodicKeep::Instance().Stop();
    }
}

// A grid's round while a field is being typed: the grid is copied a part at
// a time as when nothing is typed, and the words go into the copy as
// leaving the field would store them, so that the kept text is the one the
// grid read with the words in it writes; the window's grid and the field
// stay as they were across the parts.
TEST_F(KeptWorkInputTest, WordsTypedInAGridGoIntoItsCopyMadeInParts) {
    const auto meta = [](fw::Window* w) {
        QLineEdit* name = GridWindow::OfWindow(w)->SMOpen->namTxt()->qt();
        QTest::mouseClick(name, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, QStringLiteral("Not asked"));
    };
    const auto cell = [](fw::ListBox* GridWindow::*list, int page, int column) {
        return [list, page, column](fw::Window* w) {
            GridWindow* g = GridWindow::OfWindow(w);
            showPage(*g, page);
            fw::ListBoxCellEditor* editor = tvtest::ListDriver(*(g->*list)).open(0, column);
            ASSERT_NE(editor, nullptr);
            QTest::keyClicks(editor, QStringLiteral("warmer"));
        };
    };
    const struct {
        const char* name;
        std::function<void(fw::Window*)> type;
        // What the kept grid holds where the words go.
        std::function<QString(Grid&)> kept;
        const char* expected;
    } rows[] = {
        {"an Options field",
         [](fw::Window* w) {
             typeInto(w, GridWindow::OfWindow(w)->SNote->qt(), QStringLiteral("words typed"));
         },
         [](Grid& g) { return g.Data(QStringLiteral("Note")).toString(); }, "words typed"},
        {"the annotation",
         [](fw::Window* w) {
             fw::TextArea* annotation = GridWindow::OfWindow(w)->SAnnotation;
             typeInto(w, annotation->qt()->viewport(), annotation->qt(), QStringLiteral("words typed"));
         },
         [](Grid& g) { return g.Data(QStringLiteral("Annotation")).toString(); }, "words typed"},
        {"an element's name in its cell", cell(&GridWindow::LElements, 1, GridWindow::kElementNameColumn),
         [](Grid& g) { return g.Elements->GetElement(0)->name; }, "warmer"},
        {"a construct's left pole in its cell", cell(&GridWindow::LConstructs, 2, GridWindow::kConstructLeftColumn),
         [](Grid& g) { return g.Constructs->GetConstruct(0)->Ranges[1]->Name; }, "warmer"},
        {"a meta value's name", meta, [](Grid& g) { return g.Data(QStringLiteral("??")).toString(); },
         "Not asked"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        closeAll();
        const fw::FolderItem file = studyGrid();
        fw::Window* w = openInFront(file);
        ASSERT_NE(w, nullptr);
        GridWindow* g = GridWindow::OfWindow(w);
        row.type(w);
        ASSERT_TRUE(w->holdsEditsTyped());
        QWidget* field = QApplication::focusWidget();
        ASSERT_NE(field, nullptr);
        const FieldState typed = fieldState(field);
        // The round records the window's place in its grid first, as a save does.
        const std::optional<PeriodicKeep::Taken> taken = App().WorkOf(w);
        ASSERT_TRUE(taken.has_value());
        const QString own = g->Document()->Encode(QStringLiteral("TavroGrid"));
        QString withWords;
        w->withEditsSeen([&] { withWords = g->Document()->Encode(QStringLiteral("TavroGrid")); });
        ASSERT_NE(taken->copying, nullptr) << "a grid typed into is copied in parts";
        // A part of a single construct or element each, the events let in
        // between as the round lets them.
        int parts = 1;
        while (!taken->copying->copySome(0)) {
            ++parts;
            QApplication::processEvents();
            EXPECT_EQ(g->Document()->Encode(QStringLiteral("TavroGrid")), own) << "after part " << parts;
        }
        EXPECT_GT(parts, 1);
        KeptWorkStore::Work work;
        QString note;
        taken->copying->make(work, note);
        QString text;
        work.pieces([&text](QStringView piece) { text += piece; });
        taken->copying->drop();

        EXPECT_EQ(text, withWords);
        auto copy = Grid::New();
        ASSERT_EQ(copy->Decode(fw::Ref<cText>::make(text)), 0);
        EXPECT_EQ(row.kept(*copy), QString::fromLatin1(row.expected));
        EXPECT_EQ(g->Document()->Encode(QStringLiteral("TavroGrid")), own) << "the window's grid holds what it held";
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_EQ(fieldState(field), typed);
        EXPECT_TRUE(w->holdsEditsTyped());
    }
}

// What an open changed on its own (a damaged grid shown as its text, a
// moved collection's identifiers brought up to date) is nobody's work: the
// window is not kept by the rounds nor by the end, and nothing is told of
// it, until the user changes it. A text typed into beside it shows that the
// rounds ran.
TEST_F(KeptWorkInputTest, WhatOnlyTheOpenChangedIsNotKeptUntilTheUserChangesIt) {
    const auto brokenGrid = [this] {
        clickInDialog(QStringLiteral("okBtn"));
        return write(QStringLiteral("broken.tgrid"), "\tGrid\t9#\t0\t5\r");
    };
    const auto movedCollection = [this] {
        const fw::FolderItem team = teamCollection();
        const fw::FolderItem moved = root.child(QStringLiteral("moved"));
        QDir(moved.nativePath()).removeRecursively();
        EXPECT_TRUE(QFile::rename(team.parent().nativePath(), moved.nativePath()));
        return moved.child(team.name());
    };
    const auto typeText = [](fw::Window* w) { typeAtEnd(w, QStringLiteral("typed")); };
    const auto typeTitle = [](fw::Window* w) {
        typeAtTitleEnd(w, QStringLiteral(" typed"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    };
    const struct {
        const char* name;
        std::function<fw::FolderItem()> file;
        std::function<void(fw::Window*)> touch;   // null: left as it opened
        // The title shows "*" (the moved collection's Save would write the
        // identifiers anew); either, for a text as it was read.
        std::optional<bool> marked;
        bool kept;
    } rows[] = {
        {"a damaged grid shown as its text", brokenGrid, nullptr, std::nullopt, false},
        {"the same, typed into", brokenGrid, typeText, true, true},
        {"a moved collection, its identifiers brought up to date", movedCollection, nullptr, true, false},
        {"the same, its title typed into", movedCollection, typeTitle, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        closeAll();
        QDir(unsavedWork().nativePath()).removeRecursively();
        start(1);
        const fw::FolderItem file = row.file();
        fw::Window* w = openInFront(file);
        ASSERT_NE(w, nullptr);
        if (row.touch)
            row.touch(w);
        if (row.marked) {
            EXPECT_SOON_EQ(w->isWindowModified(), *row.marked);
        }
        const fw::FolderItem beside = write(QStringLiteral("beside.txt"), "beside\n");
        fw::Window* other = openInFront(beside);
        ASSERT_NE(other, nullptr);
        typeAtEnd(other, QStringLiteral(" typed"));
        // A round keeps the text beside; once a later one has kept it again,
        // every write of the first is done: it has kept the window or passed
        // it over.
        fw::FolderItem besideKept;
        ASSERT_SOON(!(besideKept = keptOf(unsavedWork(), beside)).isNull());
        typeAtEnd(other, QStringLiteral(" more"));
        ASSERT_SOON(read(besideKept).contains("more"));
        EXPECT_EQ(keptOf(unsavedWork(), file).isNull(), !row.kept);

        const QList<fw::FolderItem> kept = App().KeepUnsavedWork();
        EXPECT_EQ(kept.size(), row.kept ? 2 : 1);
        EXPECT_EQ(!keptOf(unsavedWork(), file).isNull(), row.kept);
        PeriodicKeep::Instance().Stop();
        closeAll();
    }
}

// A copy goes with the work it kept: a Save, a close that lets the work go,
// a clean end.
TEST_F(KeptWorkInputTest, ASaveACloseOrACleanEndTakesTheCopyAway) {
    enum class End { Save, CloseDontSave, CleanEnd };
    const struct {
        const char* name;
        End end;
    } rows[] = {
        {"Save", End::Save},
        {"Close, Don't Save", End::CloseDontSave},
        {"a clean end", End::CleanEnd},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        closeAll();
        QDir(unsavedWork().nativePath()).removeRecursively();
        start(1);
        const fw::FolderItem file = write(QStringLiteral("letter.txt"), "Dear\n");
        const fw::FolderItem other = write(QStringLiteral("other.txt"), "Other\n");
        fw::Window* left = openInFront(other);
        ASSERT_NE(left, nullptr);
        typeAtEnd(left, QStringLiteral(" left"));
        fw::Window* w = openInFront(file);
        ASSERT_NE(w, nullptr);
        typeAtEnd(w, QStringLiteral(" reader"));
        fw::FolderItem kept, otherKept;
        ASSERT_SOON(!(kept = keptOf(unsavedWork(), file)).isNull() &&
                    !(otherKept = keptOf(unsavedWork(), other)).isNull());
        ASSERT_SOON(kept.exists());

        QWidget* keys = dynamic_cast<TextWindow*>(w)->txt()->qt();
        switch (row.end) {
        case End::Save:
            QTest::keyClick(keys, Qt::Key_S, Qt::ControlModifier);
            break;
        case End::CloseDontSave:
            clickInDialog(QStringLiteral("NoSaveBtn"));
            QTest::keyClick(keys, Qt::Key_W, Qt::ControlModifier);
            break;
        case End::CleanEnd:
            App().Event_Close();
            break;
        }
        EXPECT_SOON(!kept.exists());
        EXPECT_SOON(keptOf(unsavedWork(), file).isNull());
        // The other window's copy stays unless the end was the program's.
        EXPECT_EQ(otherKept.exists(), row.end != End::CleanEnd);
        PeriodicKeep::Instance().Stop();
    }
}

// A folder of kept work that cannot be written: the work goes to the next
// place that takes it (the desktop's state folder, the home folder, beside
// the window's own file), and the next start says where; work that nothing
// takes is named as not kept, with why.
TEST_F(KeptWorkInputTest, WorkThatItsFolderCannotTakeIsKeptElsewhereAndTheNextStartSaysWhere) {
    using Refusals = std::vector<std::unique_ptr<fw::WriteRefusal>>;
    enum class Where { State, Home, Beside, Nowhere };
    struct Folders {
        fw::FolderItem unsaved, state, home, beside;
    };
    const struct {
        const char* name;
        std::function<void(const Folders&, Refusals&)> breakIt;
        Where where;
        bool toldAtStart;   // the start sees the folder cannot take work
        // The list written: where every folder of kept work refuses it, in
        // the settings folder, so that the next start names the file kept
        // beside its own.
        bool listed = true;
    } rows[] = {
        {"read-only", [](const Folders& f, Refusals& r) {
             QDir().mkpath(f.unsaved.nativePath());
             r.push_back(std::make_unique<fw::WriteRefusal>(EROFS, f.unsaved));
         }, Where::State, false},
        {"full", [](const Folders& f, Refusals& r) {
             r.push_back(std::make_unique<fw::WriteRefusal>(ENOSPC, f.unsaved.parent()));
         }, Where::State, false},
        {"a plain file", [](const Folders& f, Refusals&) {
             tvtest::writeFile(f.unsaved.parent().nativePath(), QStringLiteral("Unsaved Work"), "not a folder");
         }, Where::State, true},
        {"a link to nothing", [](const Folders& f, Refusals&) {
             QFile::link(f.unsaved.parent().nativePath() + QStringLiteral("/gone"), f.unsaved.nativePath());
         }, Where::State, true},
        {"the state folder too", [](const Folders& f, Refusals& r) {
             r.push_back(std::make_unique<fw::WriteRefusal>(EROFS, f.unsaved.parent()));
             tvtest::writeFile(f.state.parent().parent().nativePath(), QStringLiteral("Tavrola"), "not a folder");
         }, Where::Home, false},
        {"every folder of kept work", [](const Folders& f, Refusals& r) {
             for (const fw::FolderItem& folder : {f.unsaved, f.state, f.home}) {
                 QDir().mkpath(folder.nativePath());
                 r.push_back(std::make_unique<fw::WriteRefusal>(EROFS, folder));
             }
         }, Where::Beside, false},
        // A disk with room for a line of the list, not for the work.
        {"everywhere full", [](const Folders& f, Refusals& r) {
             r.push_back(std::make_unique<fw::WriteRefusal>(ENOSPC, f.beside, 2000));
         }, Where::Nowhere, false},
    };
    // More than the room left on the full disk; the line of the list fits.
    const QByteArray work = QByteArray(3000, 'w');
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        closeAll();
        const QString at = QStringLiteral("row%1").arg(++n);
        useHome(at);
        TavroApp::FolderRoots rowRoots = roots;
        rowRoots.documents = fw::FolderItem::fromNativePath(pathOf(at + QStringLiteral("/Documents")));
        App().InitFolders(rowRoots);
        const Folders f{unsavedWork(), KeptWorkStore::StateFolder().child(QStringLiteral("Tavrola")).child(
                                           QStringLiteral("Unsaved Work")),
                        fw::FolderItem::fromNativePath(pathOf(at + QStringLiteral("/home/Tavrola Unsaved Work"))),
                        fw::FolderItem::fromNativePath(pathOf(at))};
        const fw::FolderItem file = write(at + QStringLiteral("/draft.txt"), work);
        fw::Window* w = openInFront(file);
        ASSERT_NE(w, nullptr);
        typeAtEnd(w, QStringLiteral("!"));
        QList<fw::FolderItem> kept;
        {
            Refusals refusals;
            row.breakIt(f, refusals);
            kept = App().KeepUnsavedWork();
        }
        const fw::FolderItem expected = row.where == Where::State  ? f.state
                                        : row.where == Where::Home ? f.home
                                                                   : f.beside;
        if (row.where == Where::Nowhere) {
            EXPECT_TRUE(kept.isEmpty());
        } else {
            ASSERT_EQ(kept.size(), 1);
            EXPECT_EQ(kept[0].parent(), expected);
            EXPECT_EQ(read(kept[0]), work + "!");
        }
        EXPECT_EQ(read(file), work) << "the window's own file is left as it was";
        closeAll();

        // The next start: where the work is, or why it is not kept.
        EXPECT_EQ(App().FolderProblemsText().contains(f.state.nativePath()), row.toldAtStart)
            << qPrintable(App().FolderProblemsText());
        auto* told = dynamic_cast<KeptWorkNotice*>(App().TellKeptWork());
        if (!row.listed) {
            EXPECT_EQ(told, nullptr);
            QFile::remove(kept[0].nativePath());
            continue;
        }
        ASSERT_NE(told, nullptr);
        const QString heading = told->HeadingLbl->text();
        const QString list = told->ListLbl->text();
        if (row.where == Where::Nowhere) {
            EXPECT_TRUE(heading.contains(QStringLiteral("could not be kept"))) << qPrintable(heading);
            EXPECT_TRUE(list.contains(QStringLiteral("Not kept: ") + file.nativePath())) << qPrintable(list);
            EXPECT_TRUE(list.contains(fw::systemReason(ENOSPC))) << qPrintable(list);
            EXPECT_FALSE(told->FilesBtn->qt()->isEnabled());
        } else {
            EXPECT_TRUE(heading.contains(expected.nativePath())) << qPrintable(heading);
            EXPECT_TRUE(list.contains(kept[0].name() + QStringLiteral("  \u2190  ") + file.nativePath()))
                << qPrintable(list);
        }
        QTest::mouseClick(told->OkBtn->qt(), Qt::LeftButton);
        EXPECT_SOON_EQ(notice(), nullptr);
        EXPECT_EQ(App().TellKeptWork(), nullptr) << "told once";
        if (!kept.isEmpty())
            QFile::remove(kept[0].nativePath());
    }
}

// A keep cut short between a file and its line leaves a file the list does
// not name: the next start tells of it too. And the notice counts as given
// only once the user has closed it: a start that ends while it shows (a
// kill, the program stopped) tells again.
TEST_F(KeptWorkInputTest, TheNextStartFindsKeptFilesTheListMissesAndTellsUntilTheNoticeIsClosed) {
    const fw::FolderItem file = write(QStringLiteral("plan.txt"), "plan\n");
    typeAtEnd(openInFront(file), QStringLiteral(" B"));
    ASSERT_EQ(App().KeepUnsavedWork().size(), 1);
    closeAll();
    const fw::FolderItem unlisted =
        write(unsavedWork(), QStringLiteral("cut short 2026-12-31 23-59-59.tgrid"), "TavroGrid");
    write(unsavedWork(), QStringLiteral("cut short 2026-12-31 23-59-59.tgrid.Ab12Cd"), "half a file");

    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        auto* n = dynamic_cast<KeptWorkNotice*>(App().TellKeptWork());
        ASSERT_NE(n, nullptr) << "told again: the notice was never closed";
        const QString list = n->ListLbl->text();
        EXPECT_TRUE(list.contains(file.nativePath())) << qPrintable(list);
        EXPECT_TRUE(list.contains(unlisted.name() + QStringLiteral("  \u2190  not in the list"))) << qPrintable(list);
        EXPECT_FALSE(list.contains(QStringLiteral("Ab12Cd"))) << "a write's temporary file is no kept work";
        // The program stops with the notice up.
        delete n;
    }
    auto* n = dynamic_cast<KeptWorkNotice*>(App().TellKeptWork());
    ASSERT_NE(n, nullptr);
    QTest::mouseClick(n->OkBtn->qt(), Qt::LeftButton);
    EXPECT_SOON_EQ(notice(), nullptr);
    EXPECT_EQ(App().TellKeptWork(), nullptr);
    // The list names the file it missed, as told.
    bool named = false;
    for (const KeptWork& k : listOf(unsavedWork()))
        named = named || (k.file == unlisted.name() && k.told);
    EXPECT_TRUE(named);
}

// A kept file opened from the notice and saved with Save As landed among
// the keeps (the chooser started there), and every later start told of it
// as a keep cut short. Save As proposes the folder the work came from, and
// a file the user saves among the keeps all the same is never told of.
TEST_F(KeptWorkInputTest, SaveAsOfAKeptFileProposesTheUsersFolderAndWhatTheUserSavesAmongTheKeepsIsNoKeep) {
    App().InstallDialogFolders();
    const fw::FolderItem file = write(QStringLiteral("plan.txt"), "plan\n");
    typeAtEnd(openInFront(file), QStringLiteral(" B"));
    ASSERT_EQ(App().KeepUnsavedWork().size(), 1);
    crash();
    auto* n = dynamic_cast<KeptWorkNotice*>(App().TellKeptWork());
    ASSERT_NE(n, nullptr);
    QTest::mouseClick(n->FilesBtn->qt(), Qt::LeftButton);
    fw::Window* kept = fw::Window::frontWindow();
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(App().DocumentFileOf(kept).parent(), unsavedWork());
    // Save As starts where plan.txt is; the user saves among the keeps all
    // the same, and the file there is then theirs: the next Save As starts
    // where they chose.
    QStringList startedIn;
    const fw::FolderItem mine = unsavedWork().child(QStringLiteral("mine.txt"));
    for (const fw::FolderItem& target : {mine, unsavedWork().child(QStringLiteral("mine too.txt"))}) {
        fw::TestHooks::answerFileDialog([&startedIn, target](const fw::FileDialogRequest& r) {
            startedIn << r.folder;
            return target.nativePath();
        });
        activate(kept);
        fw::MenuBar::choose(*fw::MenuBar::model().find(QStringLiteral("FileSaveAs")), kept);
        ASSERT_TRUE(target.exists());
    }
    EXPECT_EQ(startedIn, (QStringList{file.parent().nativePath(), unsavedWork().nativePath()}));
    closeAll();
    // No later start takes the user's files for keeps.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        if (fw::Window* later = App().TellKeptWork()) {
            const QString list = dynamic_cast<KeptWorkNotice*>(later)->ListLbl->text();
            EXPECT_FALSE(list.contains(QStringLiteral("mine"))) << qPrintable(list);
            delete later;
        }
    }
    EXPECT_TRUE(mine.exists());
}

// Open Folder with no file manager on the computer closed the notice and
// said nothing, leaving only the list file to tell where the work was; then
// it said so, but the notice was gone once the alert was dismissed and never
// came back. The alert names the folder and what is kept in it, and the
// notice stays until the user closes it.
TEST_F(KeptWorkInputTest, OpenFolderWithNoFileManagerSaysWhereTheWorkIsAndTheNoticeStays) {
    const fw::FolderItem file = write(QStringLiteral("plan.txt"), "plan\n");
    typeAtEnd(openInFront(file), QStringLiteral(" B"));
    const QList<fw::FolderItem> kept = App().KeepUnsavedWork();
    ASSERT_EQ(kept.size(), 1);
    crash();

    auto* n = dynamic_cast<KeptWorkNotice*>(App().TellKeptWork());
    ASSERT_NE(n, nullptr);
    QList<QUrl> asked;
    FileU::gDesktopOpener = [&asked](const QUrl& url) {
        asked << url;
        return false;
    };
    clickInDialog(QStringLiteral("okBtn"));
    QTest::mouseClick(n->FolderBtn->qt(), Qt::LeftButton);
    FileU::gDesktopOpener = nullptr;
    EXPECT_EQ(asked, QList<QUrl>{QUrl::fromLocalFile(kept[0].parent().nativePath())});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].heading, QStringLiteral("The folder could not be opened."));
    EXPECT_TRUE(shown[0].description.startsWith(QStringLiteral("No file manager was found on this computer to show the "
                                                               "folder \u201C%1\u201D.")
                                                    .arg(kept[0].parent().nativePath())))
        << qPrintable(shown[0].description);
    EXPECT_TRUE(shown[0].description.contains(kept[0].name() + QStringLiteral("  \u2190  ") + file.nativePath()))
        << qPrintable(shown[0].description);
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    // The alert is gone; the notice is not, and counts as told once closed.
    QCoreApplication::processEvents();
    EXPECT_EQ(notice(), n);
    QTest::mouseClick(n->OkBtn->qt(), Qt::LeftButton);
    EXPECT_SOON_EQ(notice(), nullptr);
    EXPECT_EQ(App().TellKeptWork(), nullptr);
    // The work is where the alert says.
    EXPECT_TRUE(read(kept[0]).contains(" B"));
    EXPECT_EQ(keptOf(unsavedWork(), file), kept[0]);
}

// Folders of the program's that cannot be made or written: the program
// starts all the same, opens files, and says which folder and what it costs.
TEST_F(KeptWorkInputTest, FoldersThatCannotBeWrittenAreToldAndStopNothing) {
    const struct {
        const char* name;
        std::function<void(const fw::FolderItem& product)> breakIt;
        const char* folder;   // below Documents
        const char* cost;
        bool rootCan;         // can be shown when run as the superuser
    } rows[] = {
        {"a file where the grid scripts go",
         [](const fw::FolderItem& p) { tvtest::writeFile(p.nativePath(), QStringLiteral("GridScripts"), "x"); },
         "Tavrola/GridScripts", "scripts", true},
        {"the server's data a link to nothing",
         [](const fw::FolderItem& p) {
             QDir().mkpath(p.nativePath());
             QFile::link(p.nativePath() + QStringLiteral("/gone"), p.nativePath() + QStringLiteral("/ServerData"));
         },
         "Tavrola/ServerData", "what participants send", true},
        {"a file where the program's folder goes",
         [](const fw::FolderItem& p) { tvtest::writeFile(p.parent().nativePath(), QStringLiteral("Tavrola"), "x"); },
         "Tavrola", "unsaved work", true},
        {"the program's folder read-only",
         [](const fw::FolderItem& p) {
             QDir().mkpath(p.nativePath());
             QFile::setPermissions(p.nativePath(), QFile::ReadOwner | QFile::ExeOwner);
         },
         "Tavrola", "unsaved work", false},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (!row.rootCan && ::geteuid() == 0)
            continue;   // the superuser writes where permissions say no
        closeAll();
        TavroApp::FolderRoots rowRoots = roots;
        rowRoots.documents = fw::FolderItem::fromNativePath(pathOf(QStringLiteral("docs%1").arg(++n)));
        QDir().mkpath(rowRoots.documents.nativePath());
        row.breakIt(rowRoots.documents.child(QStringLiteral("Tavrola")));
        shown.clear();
        clickInDialog(QStringLiteral("okBtn"));
        App().InitApp(rowRoots);
        ASSERT_SOON_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].heading, QStringLiteral("Tavro cannot write some of its folders"));
        const QString broken = rowRoots.documents.nativePath() + QLatin1Char('/') + QString::fromLatin1(row.folder);
        EXPECT_TRUE(shown[0].description.contains(QStringLiteral("\u201C%1\u201D").arg(broken)))
            << qPrintable(shown[0].description);
        EXPECT_TRUE(shown[0].description.contains(QString::fromLatin1(row.cost))) << qPrintable(shown[0].description);
        ASSERT_TRUE(App().mManager);
        EXPECT_TRUE(App().mManager->isVisible());
        // The files it is given open.
        const fw::FolderItem file = write(QStringLiteral("given %1.txt").arg(n), "given\n");
        auto* w = dynamic_cast<TextWindow*>(openInFront(file));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(StringU::ReplaceLineEnds(w->txt()->text(), QStringLiteral("\n")), QStringLiteral("given\n"));
        QFile::setPermissions(rowRoots.documents.child(QStringLiteral("Tavrola")).nativePath(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// The last place for kept work, beside the window's own file, is a shared
// folder (sticky, anyone may write) where another user has planted links
// under the names the end's keep takes in the next seconds: to nothing, and
// to a file of theirs in another folder. The words typed are kept in a new
// file of the user's only; nothing is written through a link; the next
// start names the file.
TEST_F(KeptWorkInputTest, TheKeepBesideAFileInASharedFolderWritesThroughNoPlantedLink) {
    const fw::FolderItem shared = fw::FolderItem::fromNativePath(pathOf(QStringLiteral("shared")));
    QDir().mkpath(shared.nativePath());
    ::chmod(QFile::encodeName(shared.nativePath()).constData(), 01777);
    const fw::FolderItem file = write(QStringLiteral("shared/notes.txt"), "saved\n");
    const fw::FolderItem theirs = write(QStringLiteral("planter/theirs.txt"), "the planter's");
    const QString nowhere = pathOf(QStringLiteral("planter/made through the link.txt"));
    fw::Window* w = openInFront(file);
    ASSERT_NE(w, nullptr);
    typeAtEnd(w, QStringLiteral("unsaved words"));
    // The names of the next seconds, each with the numbers a taken name gets.
    const QDateTime now = QDateTime::currentDateTime();
    int planted = 0;
    for (int second = 0; second < 30; ++second)
        for (int n = 1; n <= 3; ++n) {
            const QString stamp = now.addSecs(second).toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
            const QString name = QStringLiteral("%1 %2%3.txt")
                                     .arg(w->title(), stamp, n == 1 ? QString() : QStringLiteral(" %1").arg(n));
            ASSERT_TRUE(QFile::link(++planted % 2 ? nowhere : theirs.nativePath(), shared.child(name).nativePath()));
        }
    QList<fw::FolderItem> kept;
    {
        std::vector<std::unique_ptr<fw::WriteRefusal>> refusals;
        const KeptWorkStore store(App().FDoc);
        for (const fw::FolderItem& folder : store.Folders()) {
            QDir().mkpath(folder.nativePath());
            refusals.push_back(std::make_unique<fw::WriteRefusal>(EROFS, folder));
        }
        kept = App().KeepUnsavedWork();
    }
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].parent(), shared);
    const QFileInfo info(kept[0].nativePath());
    EXPECT_TRUE(info.isFile() && !info.isSymLink()) << qPrintable(kept[0].nativePath());
    EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_TRUE(read(kept[0]).endsWith("unsaved words"));
    EXPECT_FALSE(QFileInfo::exists(nowhere)) << "nothing made where a link to nothing leads";
    EXPECT_EQ(read(theirs), "the planter's");
    EXPECT_EQ(read(file), "saved\n");
    closeAll();

    auto* told = dynamic_cast<KeptWorkNotice*>(App().TellKeptWork());
    ASSERT_NE(told, nullptr) << "the next start names the work kept beside its file";
    EXPECT_TRUE(told->ListLbl->text().contains(kept[0].name() + QStringLiteral("  \u2190  ") + file.nativePath()))
        << qPrintable(told->ListLbl->text());
    QTest::mouseClick(told->OkBtn->qt(), Qt::LeftButton);
    EXPECT_SOON_EQ(notice(), nullptr);
}

// The start's alert names each folder of kept work that cannot take it,
// with why, a full disk too (which the system says can be written), and
// where the work goes instead.
TEST_F(KeptWorkInputTest, TheStartSaysWhyEachFolderOfKeptWorkCannotTakeIt) {
    using Refusals = std::vector<std::unique_ptr<fw::WriteRefusal>>;
    const struct {
        const char* name;
        std::function<void(const QList<fw::FolderItem>&, Refusals&)> breakIt;
        QStringList whys;   // of the folders in turn, up to the one that takes the work
    } rows[] = {
        {"full", [](const QList<fw::FolderItem>& f, Refusals& r) {
             QDir().mkpath(f[0].nativePath());
             r.push_back(std::make_unique<fw::WriteRefusal>(ENOSPC, f[0]));
         }, {fw::systemReason(ENOSPC)}},
        {"read-only", [](const QList<fw::FolderItem>& f, Refusals& r) {
             QDir().mkpath(f[0].nativePath());
             r.push_back(std::make_unique<fw::WriteRefusal>(EROFS, f[0]));
         }, {fw::systemReason(EROFS)}},
        {"a file, then a link to nothing", [](const QList<fw::FolderItem>& f, Refusals&) {
             tvtest::writeFile(f[0].parent().nativePath(), f[0].name(), "not a folder");
             QDir().mkpath(f[1].parent().nativePath());
             QFile::link(f[1].parent().nativePath() + QStringLiteral("/gone"), f[1].nativePath());
         }, {QStringLiteral("a file is in its place"), QStringLiteral("a link to nothing is in its place")}},
        {"every folder", [](const QList<fw::FolderItem>& f, Refusals& r) {
             for (const fw::FolderItem& folder : f) {
                 QDir().mkpath(folder.nativePath());
                 r.push_back(std::make_unique<fw::WriteRefusal>(ENOSPC, folder));
             }
         }, {fw::systemReason(ENOSPC), fw::systemReason(ENOSPC), fw::systemReason(ENOSPC)}},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString at = QStringLiteral("why%1").arg(++n);
        useHome(at);
        TavroApp::FolderRoots rowRoots = roots;
        rowRoots.documents = fw::FolderItem::fromNativePath(pathOf(at + QStringLiteral("/Documents")));
        App().InitFolders(rowRoots);
        const QList<fw::FolderItem> folders = KeptWorkStore(App().FDoc).Folders();
        ASSERT_EQ(folders.size(), 3);
        Refusals refusals;
        row.breakIt(folders, refusals);
        const QString text = App().FolderProblemsText();
        for (qsizetype i = 0; i < row.whys.size(); ++i)
            EXPECT_TRUE(text.contains(QStringLiteral("\u201C%1\u201D: %2").arg(folders[i].nativePath(), row.whys[i])))
                << i << ": " << qPrintable(text);
        if (row.whys.size() < folders.size())
            EXPECT_TRUE(text.contains(QStringLiteral("kept in \u201C%1\u201D").arg(folders[row.whys.size()].nativePath())))
                << qPrintable(text);
        else
            EXPECT_TRUE(text.contains(QStringLiteral("kept beside each window's own file"))) << qPrintable(text);
    }
}

// A net's kept copy opened from the notice draws every picture its window
// drew: one named for the net's own file and found beside it (not beside
// the copy), one a new net links at its absolute path, one linked from
// outside the net's folder. Each is still named as the window named it.
TEST_F(KeptWorkInputTest, ANetsKeptCopyOpenedFromTheNoticeDrawsItsLinkedPictures) {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QDir().mkpath(pathOf(QStringLiteral("nets/pics")));
    QDir().mkpath(pathOf(QStringLiteral("elsewhere")));
    const fw::FolderItem beside = fw::FolderItem::fromNativePath(pathOf(QStringLiteral("nets/pics/in.png")));
    const fw::FolderItem away = fw::FolderItem::fromNativePath(pathOf(QStringLiteral("elsewhere/away.png")));
    ASSERT_TRUE(image.save(beside.nativePath()));
    ASSERT_TRUE(image.save(away.nativePath()));
    const fw::FolderItem original = fw::FolderItem::fromNativePath(pathOf(QStringLiteral("nets/plan.tnet")));
    const struct {
        const char* name;
        QString title;
        fw::FolderItem original;   // null for a window without a file
        fw::FolderItem picture;
    } rows[] = {
        {"its file's picture beside it", QStringLiteral("plan"), original, beside},
        {"a new net's picture at an absolute path", QStringLiteral("Untitled"), {}, away},
        {"its file's picture outside its folder", QStringLiteral("plan"), original, away},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        closeAll();
        auto net = Map::New();
        net->AddDefaults();
        const QString fid = FileU::GetFID(row.picture, row.original);
        net->AddPicture(QImage(), fid, 0, false);
        const QString text = net->Encode(false, false);
        if (!row.original.isNull())
            write(QStringLiteral("nets/plan.tnet"), text.toUtf8());
        // The copy the end kept of the net's window, with unsaved changes.
        const KeptWorkStore::Outcome kept = KeptWorkStore(App().FDoc).Keep(
            {text, QStringLiteral(".tnet"), true, row.title,
             row.original.isNull() ? QString() : row.original.nativePath()},
            KeptWorkStore::Stamp());
        ASSERT_TRUE(kept.kept()) << qPrintable(kept.why);
        ASSERT_EQ(kept.file.parent(), unsavedWork());

        auto* n = dynamic_cast<KeptWorkNotice*>(App().TellKeptWork());
        ASSERT_NE(n, nullptr);
        QTest::mouseClick(n->FilesBtn->qt(), Qt::LeftButton);
        MapWindow* opened = nullptr;
        ASSERT_SOON((opened = [&] {
                        for (fw::Window* w : fw::Window::windows())
                            if (auto* m = dynamic_cast<MapWindow*>(w); m && m->itsMapCanvas().itsMap->itsFile == kept.file)
                                return m;
                        return static_cast<MapWindow*>(nullptr);
                    }()) != nullptr);
        const Map& back = *opened->itsMapCanvas().itsMap;
        ASSERT_EQ(back.Nodes.count(), 1);
        const auto picture = back.Nodes[0].as<NodePicture>();
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->mPicture.size(), QSize(3, 2)) << "drawn, not missing";
        EXPECT_EQ(picture->mFID, fid) << "still named as its window named it";
        EXPECT_SOON_EQ(notice(), nullptr);
    }
}

} // namespace

namespace {

using namespace tv;

// At the start the notice of kept work and an alert come one after the
// other, never one over the other: an alert of a file the start was given
// (here one that is not there) and the alert of the program's folders that
// cannot be written each show alone, and the notice once they have gone.
// A kept file whose name holds a line end is named on one line, the line
// end shown as "\n", as the list of kept work writes it.
TEST_F(KeptWorkInputTest, AtTheStartTheNoticeComesAfterTheAlertsAndNamesEachFileOnOneLine) {
    const struct {
        const char* name;
        bool givenFileMissing;
        bool folderInTheWay;
    } rows[] = {
        {"a file the start was given is not there", true, false},
        {"a folder of the program's cannot be written", false, true},
    };
    const fw::FolderItem scripts = roots.documents.child(QStringLiteral("Tavrola")).child(QStringLiteral("GridScripts"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        closeAll();
        const fw::FolderItem file = write(QStringLiteral("two\nlines.txt"), "text\n");
        typeAtEnd(openInFront(file), QStringLiteral(" more"));
        ASSERT_EQ(App().KeepUnsavedWork().size(), 1);
        closeAll();
        if (row.folderInTheWay) {
            QDir(scripts.nativePath()).removeRecursively();
            tvtest::writeFile(scripts.parent().nativePath(), QStringLiteral("GridScripts"), "in the way");
        }

        // The start, its window's first paint and what it tells after it.
        QApplication::setWindowIcon(QIcon());
        shown.clear();
        int noticesUnderTheAlert = 0;
        qsizetype shownUnderTheAlert = 0;
        clickInDialog(QStringLiteral("okBtn"), [&] {
            // The start's tellings are due once the windows have the icon.
            EXPECT_SOON(!QApplication::windowIcon().isNull());
            QApplication::processEvents();
            noticesUnderTheAlert += notice() != nullptr;
            shownUnderTheAlert = shown.size();
        });
        App().InitApp(roots);
        if (row.givenFileMissing)
            App().Event_OpenDocument(fw::FolderItem::fromNativePath(pathOf(QStringLiteral("gone.tgrid"))));
        ASSERT_SOON_EQ(shown.size(), 1);
        EXPECT_EQ(noticesUnderTheAlert, 0);
        EXPECT_EQ(shownUnderTheAlert, 1) << "no other alert over the alert";
        KeptWorkNotice* n = nullptr;
        ASSERT_SOON((n = notice()) != nullptr);
        EXPECT_EQ(shown.size(), 1);

        const QString list = n->ListLbl->text();
        EXPECT_FALSE(list.contains(QLatin1Char('\n'))) << qPrintable(list);
        EXPECT_TRUE(list.contains(QStringLiteral("two\\nlines"))) << qPrintable(list);
        EXPECT_TRUE(list.contains(QStringLiteral("  \u2190  ") + root.nativePath() + QStringLiteral("/two\\nlines.txt")))
            << qPrintable(list);
        QTest::mouseClick(n->OkBtn->qt(), Qt::LeftButton);
        EXPECT_SOON_EQ(notice(), nullptr);
        PeriodicKeep::Instance().Stop();
        if (row.folderInTheWay)
            QFile::remove(scripts.nativePath());
    }
}

} // namespace

namespace {

// What the program writes to its error output while `run` runs.
QByteArray errorOutputOf(const std::function<void()>& run) {
    std::fflush(stderr);
    char name[] = "/tmp/tavro-stderr-XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd < 0)
        return {};
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(fd, STDERR_FILENO);
    run();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(fd);
    QFile file(QString::fromLocal8Bit(name));
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    ::unlink(name);
    return bytes;
}


// The error output says where each window's work went on one line, however
// the file's name breaks: a reader of the log takes a line for a window.
TEST_F(KeptWorkInputTest, TheErrorOutputTellsEachKeptWindowOnOneLine) {
    const fw::FolderItem file = write(QStringLiteral("two\nlines.txt"), "plan\n");
    typeAtEnd(openInFront(file), QStringLiteral(" B"));
    QList<fw::FolderItem> kept;
    const QByteArray told = errorOutputOf([&] { kept = App().KeepUnsavedWork(); });
    ASSERT_EQ(kept.size(), 1);
    const QList<QByteArray> lines = told.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 1) << told.constData();
    EXPECT_TRUE(lines[0].contains("was kept in")) << told.constData();
    EXPECT_TRUE(lines[0].contains("two\\nlines")) << told.constData();
    closeAll();
    QFile::remove(kept[0].nativePath());
}

// Windows of no file, told apart as their title bars and the Windows menu
// show them ("Untitled (3)"): the end names each so on the error output,
// and the next start's notice names each so too.
TEST_F(KeptWorkInputTest, KeptWindowsOfNoFileAreNamedAsTheirTitleBarsShowThem) {
    start(120);
    const QList<fw::Window*> windows = typedNewTexts({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    ASSERT_EQ(windows.size(), 3);
    const QStringList names{QStringLiteral("Untitled"), QStringLiteral("Untitled (2)"), QStringLiteral("Untitled (3)")};
    for (qsizetype i = 0; i < 3; ++i)
        EXPECT_SOON(titleBarOf(windows[i]).startsWith(names[i] + QLatin1Char('*'))) << qPrintable(titleBarOf(windows[i]));
    QList<fw::FolderItem> kept;
    const QByteArray told = errorOutputOf([&] { kept = App().KeepUnsavedWork(); });
    ASSERT_EQ(kept.size(), 3);
    for (const QString& name : names)
        EXPECT_TRUE(told.contains("\"" + name.toUtf8() + "\" was kept in")) << told.constData();
    closeAll();

    start(120);
    KeptWorkNotice* n = nullptr;
    ASSERT_SOON((n = notice()) != nullptr);
    const QString lines = n->ListLbl->text();
    for (const QString& name : names)
        EXPECT_TRUE(lines.contains(QStringLiteral("the window \u201C%1\u201D, which had no file").arg(name)))
            << qPrintable(lines);
}

// The third of three windows of no file becomes the second when the second
// goes (its title bar reads "Untitled (2)"): its copy kept every few
// minutes is listed anew under that name, and after a crash the next start
// names it as the user last saw it.
TEST_F(KeptWorkInputTest, AWindowRenumberedAsAnotherGoesIsNamedAsLastShownAfterACrash) {
    start(1);
    const QList<fw::Window*> windows = typedNewTexts({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    ASSERT_EQ(windows.size(), 3);
    const auto listed = [this](const QString& title) {
        for (const KeptWork& k : listOf(unsavedWork()))
            if (k.title == title)
                return true;
        return false;
    };
    ASSERT_SOON(listed(QStringLiteral("Untitled (3)")));
    // The second closed, its work let go.
    clickInDialog(QStringLiteral("NoSaveBtn"));
    activate(windows[1]);
    QTest::keyClick(dynamic_cast<TextWindow*>(windows[1])->txt()->qt(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_SOON(titleBarOf(windows[2]).startsWith(QStringLiteral("Untitled (2)*"))) << qPrintable(titleBarOf(windows[2]));
    EXPECT_SOON(!listed(QStringLiteral("Untitled (3)")));
    EXPECT_SOON(listed(QStringLiteral("Untitled (2)")));

    crash();
    start(120);
    KeptWorkNotice* n = nullptr;
    ASSERT_SOON((n = notice()) != nullptr);
    const QString lines = n->ListLbl->text();
    EXPECT_TRUE(lines.contains(QStringLiteral("\u201CUntitled (2)\u201D"))) << qPrintable(lines);
    EXPECT_TRUE(lines.contains(QStringLiteral("\u201CUntitled\u201D"))) << qPrintable(lines);
    EXPECT_FALSE(lines.contains(QStringLiteral("\u201CUntitled (3)\u201D"))) << qPrintable(lines);
    QTest::mouseClick(n->FilesBtn->qt(), Qt::LeftButton);
    EXPECT_SOON_EQ(notice(), nullptr);
    QStringList texts;
    for (fw::Window* w : fw::Window::windows())
        if (auto* t = dynamic_cast<TextWindow*>(w))
            texts << t->txt()->text();
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("one"), QStringLiteral("three")}));
}

// Another program takes the lock of the list of kept work and keeps it (a
// program stopped in a debugger, a lock taken by hand): the end without
// questions waits for it a moment, not for good. It comes back with the
// lock still held, the work typed kept and named on the error output, and
// the next start, the lock held still, offers it with where it came from.
TEST_F(KeptWorkInputTest, TheEndWaitsOnlyAMomentForAListAnotherProgramHoldsAndTheWorkIsFound) {
    const fw::FolderItem file = write(QStringLiteral("plan.txt"), "plan\n");
    typeAtEnd(openInFront(file), QStringLiteral(" more"));
    ASSERT_TRUE(KeptWorkStore::Ensure(unsavedWork()));
    // A second open of the lock file holds it as another process would.
    const QByteArray lock = QFile::encodeName(unsavedWork().nativePath() + QStringLiteral("/.list lock"));
    const int other = ::open(lock.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(other, 0);
    const auto letGo = qScopeGuard([other] { ::close(other); });
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

    QList<fw::FolderItem> kept;
    const QByteArray told = errorOutputOf([&] { kept = App().KeepUnsavedWork(); });
    // Back, the lock still held.
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(kept[0].exists());
    EXPECT_TRUE(told.contains(kept[0].nativePath().toUtf8())) << told.constData();
    closeAll();

    start(120);
    KeptWorkNotice* n = nullptr;
    ASSERT_SOON((n = notice()) != nullptr);
    const QString lines = n->ListLbl->text();
    EXPECT_TRUE(lines.contains(kept[0].name() + QStringLiteral("  \u2190  ") + file.nativePath())) << qPrintable(lines);
    QTest::mouseClick(n->FilesBtn->qt(), Qt::LeftButton);
    EXPECT_SOON_EQ(notice(), nullptr);
    auto* back = dynamic_cast<TextWindow*>(fw::Window::windows().value(0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(StringU::ReplaceLineEnds(back->txt()->text(), QStringLiteral("\n")), QStringLiteral("plan\n more"));
}

// A new window typed into is kept within seconds of the user's pause, its
// first copy too, however long the rounds are apart, and after every couple
// of hundred keys without a pause: a crash then loses only the last
// seconds, and the next start offers the typing.
TEST_F(KeptWorkInputTest, NewWorkIsKeptOnceTheUserPausesAndEveryFewHundredKeys) {
    start(3600);
    EXPECT_LE(PeriodicKeep::Instance().PauseMs(), 4000);
    const QList<fw::Window*> typed = typedNewTexts({QStringLiteral("first words")});
    ASSERT_EQ(typed.size(), 1);
    fw::Window* w = typed[0];
    fw::FolderItem kept;
    ASSERT_SOON(!(kept = PeriodicKeep::Instance().FileOf(w)).isNull() && read(kept).contains("first words"));
    // Keys without a pause: the copy follows within the next couple of
    // hundred, before any pause.
    const QString run(200, QLatin1Char('k'));
    typeAtEnd(w, run);
    QCoreApplication::processEvents();
    PeriodicKeep::Instance().WaitWritten();
    EXPECT_TRUE(read(kept).contains(run.left(190).toUtf8())) << "no copy came after 200 keys";
    EXPECT_EQ(PeriodicKeep::Instance().FileOf(w), kept) << "one copy for the window, written over";

    crash();
    start(3600);
    KeptWorkNotice* n = nullptr;
    ASSERT_SOON((n = notice()) != nullptr);
    EXPECT_TRUE(n->ListLbl->text().contains(kept.name())) << qPrintable(n->ListLbl->text());
    QTest::mouseClick(n->OkBtn->qt(), Qt::LeftButton);
    EXPECT_SOON_EQ(notice(), nullptr);
}

// The disk of every folder of kept work fills: the round that cannot keep a
// window's work says so once in the window, where the user types on, and
// keeps the name of the window's copy; the rounds after it try again, saying
// nothing more, and once there is room the copy is written over under its
// name: one window is one kept file, and one line of the list.
TEST_F(KeptWorkInputTest, AKeepThatFailsOnAFullDiskIsSaidOnceKeepsItsNameAndTriesAgain) {
    tvtest::SmallDisk disk(pathOf(QStringLiteral("small")), 1024);
    if (!disk.mounted())
        std::fprintf(stderr, "no file system can be mounted here: the full disk is the file layer's refusal\n");
    useHome(QStringLiteral("small/h"));
    roots.documents = fw::FolderItem::fromNativePath(pathOf(QStringLiteral("small/Documents")));
    start(3600);
    const QList<fw::Window*> typed = typedNewTexts({QStringLiteral("first")});
    ASSERT_EQ(typed.size(), 1);
    fw::Window* w = typed[0];
    const auto round = [] {
        PeriodicKeep::Instance().KeepNow();
        PeriodicKeep::Instance().WaitWritten();
        // What the window is told comes from the writing thread.
        QCoreApplication::processEvents();
    };
    round();
    const fw::FolderItem kept = PeriodicKeep::Instance().FileOf(w);
    ASSERT_FALSE(kept.isNull());
    ASSERT_TRUE(read(kept).contains("first"));

    disk.fill();
    typeAtEnd(w, QStringLiteral(" second"));
    round();
    QString note;
    ASSERT_SOON(!(note = fw::WindowNote::shown(w)).isEmpty());
    EXPECT_TRUE(note.contains(QStringLiteral("could not be kept"))) << qPrintable(note);
    EXPECT_TRUE(note.contains(fw::systemReason(ENOSPC))) << qPrintable(note);
    EXPECT_EQ(PeriodicKeep::Instance().FileOf(w), kept) << "the copy's name was forgotten";
    // The user puts the note away with a click; typing on, and the rounds
    // that fail again, bring it back no more.
    auto* shownNote = w->findChild<QLabel*>(QStringLiteral("WindowNote"));
    ASSERT_NE(shownNote, nullptr);
    QTest::mouseClick(shownNote, Qt::LeftButton, {}, shownNote->rect().center());
    EXPECT_TRUE(fw::WindowNote::shown(w).isEmpty());
    typeAtEnd(w, QStringLiteral(" third"));
    round();
    round();
    QCoreApplication::processEvents();
    EXPECT_TRUE(fw::WindowNote::shown(w).isEmpty()) << "the failure was said again";

    disk.empty();
    typeAtEnd(w, QStringLiteral(" fourth"));
    round();
    EXPECT_EQ(PeriodicKeep::Instance().FileOf(w), kept);
    EXPECT_TRUE(read(kept).contains("first second third fourth")) << read(kept).constData();
    QStringList files = QDir(unsavedWork().nativePath()).entryList(QDir::Files);
    files.removeAll(KeptWork::ListFileName());
    EXPECT_EQ(files, QStringList{kept.name()}) << "the window's work is in more than one file";
    const QList<KeptWork> list = listOf(unsavedWork());
    ASSERT_EQ(list.size(), 1) << "the window is listed more than once";
    EXPECT_TRUE(list[0].kept());
    EXPECT_EQ(list[0].file, kept.name());
    crash();
    disk.empty();
}

// At the end every folder of kept work and the settings folder are full:
// the error output names the window and why, and the record of what could
// not be kept goes where there is room (the runtime folder, else a folder
// of the user's own in the temporary folder), from which the next start's
// notice tells it.
TEST_F(KeptWorkInputTest, WhatCouldNotBeKeptOnAFullDiskIsToldAtTheNextStart) {
    const struct {
        const char* name;
        bool runtimeHasRoom;
    } rows[] = {{"the runtime folder has room", true}, {"only the temporary folder has room", false}};
    const tvtest::EnvironmentScope env({"XDG_RUNTIME_DIR", "TMPDIR"});
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString at = QStringLiteral("full%1").arg(++n);
        tvtest::SmallDisk disk(pathOf(at), 1024);
        useHome(at + QStringLiteral("/h"));
        roots.documents = fw::FolderItem::fromNativePath(pathOf(at + QStringLiteral("/Documents")));
        roots.preferences = fw::FolderItem::fromNativePath(pathOf(at + QStringLiteral("/config")));
        const QString runtime = pathOf(row.runtimeHasRoom ? at + QStringLiteral("-run") : at + QStringLiteral("/run"));
        const QString temp = pathOf(at + QStringLiteral("-tmp"));
        QDir().mkpath(runtime);
        QDir().mkpath(temp);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        qputenv("TMPDIR", QFile::encodeName(temp));
        start(3600);
        const QList<fw::Window*> typed = typedNewTexts({QStringLiteral("words lost")});
        ASSERT_EQ(typed.size(), 1);
        const QString title = typed[0]->shownTitle();
        disk.fill();
        const QList<fw::FolderItem> kept = App().KeepUnsavedWork();
        EXPECT_TRUE(kept.isEmpty());
        const fw::FolderItem record = row.runtimeHasRoom
                                          ? fw::FolderItem::fromNativePath(runtime).child(QStringLiteral("Tavrola"))
                                          : fw::FolderItem::fromNativePath(temp).child(
                                                QStringLiteral("tavrola-%1").arg(::geteuid()));
        const QList<KeptWork> recorded = listOf(record);
        ASSERT_EQ(recorded.size(), 1) << qPrintable(record.nativePath());
        EXPECT_FALSE(recorded[0].kept());
        EXPECT_EQ(recorded[0].title, title);
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(record.nativePath()).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << "the record's folder is not the user's alone";
        crash();

        // The next start, the disk emptied meanwhile.
        disk.empty();
        start(3600);
        KeptWorkNotice* told = nullptr;
        ASSERT_SOON((told = notice()) != nullptr);
        const QString list = told->ListLbl->text();
        EXPECT_TRUE(told->HeadingLbl->text().contains(QStringLiteral("could not be kept")))
            << qPrintable(told->HeadingLbl->text());
        EXPECT_TRUE(list.contains(title)) << qPrintable(list);
        EXPECT_TRUE(list.contains(fw::systemReason(ENOSPC))) << qPrintable(list);
        QTest::mouseClick(told->OkBtn->qt(), Qt::LeftButton);
        EXPECT_SOON_EQ(notice(), nullptr);
        EXPECT_EQ(App().TellKeptWork(), nullptr) << "told once";
        crash();
    }
}

} // namespace
