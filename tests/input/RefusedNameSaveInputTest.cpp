// A grid saved under a name the disk refuses, as a FAT stick through FUSE
// refuses one (its EPERM, "Operation not permitted", played by a seam):
// the words say which characters of the name it refuses, and say that the
// grid is still marked as changed only of a grid that has changes. A Save
// As of a typed-in window refused so changes nothing of the window: its
// file, its title and its changes stay, and its next Save writes its own file.
#include <cerrno>
#include <functional>

#include "KindFiles.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "script/FSPane.h"
#include "script/FSWindow.h"
#include "text/ui/EditPane.h"
#include "text/ui/TextWindow.h"

namespace {

using namespace tv;

// Each row closes its window.
using RefusedNameSaveInputTest = tvtest::KindFilesFixture;

TEST_F(RefusedNameSaveInputTest, TheWordsNameTheRefusedCharactersAndTheChangesOnlyWhereThereAreAny) {
    const struct {
        const char* name;
        bool edited;
        const char* fileName;
        const char* refused;   // the characters the words name
    } rows[] = {
        {"an unchanged grid", false, "plan: May?.tgrid", "\u201C:\u201D, \u201C?\u201D"},
        {"a grid with a new element typed", true, "plan: June.tgrid", "\u201C:\u201D"},
        {"a name of letters outside plain ASCII", false, "r\u00E9sum\u00E9 \u65E5.tgrid",
         "\u201C\u00E9\u201D, \u201C\u65E5\u201D"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fw::Window* w = openInFront(studyGrid());
        ASSERT_NE(w, nullptr);
        GridWindow* g = GridWindow::OfWindow(w);
        if (row.edited) {
            typeNewElement(w, QStringLiteral("Cleo"));
            QTest::keyClick(g->LElements->activeCell(), Qt::Key_Return);
            ASSERT_SOON(g->XChanged());
        }
        ASSERT_EQ(g->XChanged(), row.edited);
        const QString target = pathOf(QString::fromUtf8(row.fileName));
        shown.clear();
        chooseFile(target);
        clickInDialog(QStringLiteral("okBtn"));
        {
            // Every character outside plain ASCII refused too, as fusefat does.
            const fw::NameRefusal fat(QStringLiteral(":?*\"<>|\\\u00E9\u65E5"), EPERM);
            activate(w);
            clickMenuEntry(w, QStringLiteral("File"), QStringLiteral("Save As..."));
        }
        ASSERT_EQ(shown.size(), 1);
        const QString words = shown[0].description;
        EXPECT_TRUE(words.contains(QStringLiteral("its name \u201C%1\u201D holds characters that this disk does not "
                                                  "take in a file's name: %2")
                                       .arg(QString::fromUtf8(row.fileName), QString::fromUtf8(row.refused))))
            << words.toStdString();
        EXPECT_FALSE(words.contains(fw::systemReason(EPERM))) << words.toStdString();
        EXPECT_EQ(words.contains(QStringLiteral("still marked as changed")), row.edited) << words.toStdString();
        EXPECT_FALSE(QFileInfo::exists(target));
        EXPECT_EQ(g->XChanged(), row.edited);
        EXPECT_EQ(w->title(), QStringLiteral("study"));
        g->Close();
        QApplication::processEvents();
    }
}

// A text, a script and a document typed into, then Save As under a name
// the disk refuses: the alert says why, and the window keeps its own file,
// its title and the mark of its changes; File › Save then writes the typing
// into the window's own file, asking for no other, and nothing of the
// refused name is made.
TEST_F(RefusedNameSaveInputTest, ARefusedSaveAsOfATypedWindowLeavesItsFileAndTitleAsTheyWere) {
    // The widget a click goes to and the one that takes the keys.
    using Typing = std::function<std::pair<QWidget*, QWidget*>(fw::Window*)>;
    const struct {
        const char* name;
        const char* fileName;
        const char* saved;
        const char* refusedName;
        Typing typing;
    } rows[] = {
        {"a text", "notes.txt", "Notes\n", "notes: May?.txt",
         [](fw::Window* w) -> std::pair<QWidget*, QWidget*> {
             auto* t = dynamic_cast<TextWindow*>(w);
             return {t ? t->txt()->qt()->viewport() : nullptr, t ? t->txt()->qt() : nullptr};
         }},
        {"a script", "run.tavroscript", "Dim n As Integer\n", "run: May?.tavroscript",
         [](fw::Window* w) -> std::pair<QWidget*, QWidget*> {
             auto* s = dynamic_cast<FSWindow*>(w);
             return {s ? s->ftc() : nullptr, s ? s->ftc() : nullptr};
         }},
        {"a document", "letter.tavrodoc",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><TavroDocument><version c=\"Tavro\"/>"
         "<Paragraphs><FTParagraph><FTStyleRun t=\"Dear\"/></FTParagraph></Paragraphs></TavroDocument>",
         "letter: May?.tavrodoc",
         [](fw::Window* w) -> std::pair<QWidget*, QWidget*> {
             auto* d = dynamic_cast<FWindow*>(w);
             return {d ? d->ftc() : nullptr, d ? d->ftc() : nullptr};
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        closeAll();
        shown.clear();
        fileRequests.clear();
        const fw::FolderItem file = write(QString::fromUtf8(row.fileName), row.saved);
        fw::Window* w = openInFront(file);
        ASSERT_NE(w, nullptr);
        const auto [clicked, keys] = row.typing(w);
        ASSERT_NE(keys, nullptr);
        typeInto(w, clicked, keys, QStringLiteral("Typed"));
        ASSERT_SOON(w->hasUnsavedChanges());
        const QString title = w->title();
        const QString refused = pathOf(QString::fromUtf8(row.refusedName));
        chooseFile(refused);
        clickInDialog(QStringLiteral("okBtn"));
        {
            const fw::NameRefusal fat(QStringLiteral(":?"));
            activate(w);
            clickMenuEntry(w, QStringLiteral("File"), QStringLiteral("Save As..."));
        }
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].kind, QStringLiteral("Alert"));
        EXPECT_TRUE(shown[0].description.contains(QStringLiteral("holds characters that this disk does not take")))
            << shown[0].description.toStdString();
        EXPECT_EQ(w->title(), title);
        EXPECT_TRUE(w->hasUnsavedChanges());
        EXPECT_FALSE(QFileInfo::exists(refused));
        EXPECT_EQ(read(file), QByteArray(row.saved));
        // The next Save is the window's own file's.
        activate(w);
        clickMenuEntry(w, QStringLiteral("File"), QStringLiteral("Save"));
        EXPECT_EQ(fileRequests.size(), 1);
        EXPECT_EQ(shown.size(), 1);
        EXPECT_TRUE(read(file).contains("Typed")) << read(file).constData();
        EXPECT_FALSE(w->hasUnsavedChanges());
        EXPECT_EQ(w->title(), title);
        EXPECT_FALSE(QFileInfo::exists(refused));
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    }
    closeAll();
}

} // namespace
