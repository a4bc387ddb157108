// Saving a grid from its window: Save As asks for the file through the
// chooser, and the window's title and changed mark follow what was written.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "framework/gui/TestHooks.h"
#include "grid/GridFormatFixtures.h"
#include "grid/ui/GridWindow.h"

using gridformat::smallGrid;

namespace {

TEST(GridFormatSave, SaveAsFromAWindow) {
    QTemporaryDir dir;
    fw::TestHooks::Scope hooks;
    auto g = smallGrid();
    auto window = tv::GridWindow::New(g);
    window->setTitle(QStringLiteral("Family"));

    fw::TestHooks::answerFileDialog(QString());   // cancelled
    EXPECT_FALSE(g->SaveAs(window));
    EXPECT_TRUE(g->itsFile().isNull());
    EXPECT_EQ(window->Title(), QStringLiteral("Family"));

    const QString path = dir.filePath(QStringLiteral("a.b.tgrid"));
    fw::TestHooks::answerFileDialog(path);
    EXPECT_TRUE(g->Save(window));   // no file yet: asks
    EXPECT_EQ(g->itsFile().nativePath(), path);
    EXPECT_EQ(window->Title(), QStringLiteral("a"));
    EXPECT_TRUE(fw::FolderItem::fromNativePath(path).exists());

    // With a file, Save writes it without asking.
    g->setData(QStringLiteral("Note"), QStringLiteral("changed"));
    EXPECT_TRUE(g->Save(window));
    EXPECT_NE(fw::FolderItem::fromNativePath(path).readAll().indexOf("_Note\tchanged"), -1);
    window->Close();
}

// The window's changed flag follows the file: cleared only when the text was
// written. A Save As that writes nothing keeps the old file and title.
TEST(GridFormatSave, ChangedFlagFollowsWhatWasWritten) {
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("family.tgrid"));
    const QString noFolder = dir.filePath(QStringLiteral("missing/other.tgrid"));
    const QString firstFile = dir.filePath(QStringLiteral("first.tgrid"));
    struct Row {
        const char* name;
        QString ownFile;   // "" none
        bool saveAs;
        QString answer;    // the dialog's answer; "" cancels
        bool saved;
        QString fileAfter, titleAfter;
    };
    const Row rows[] = {
        {"save as written", {}, true, good, true, good, "family"},
        {"save as cancelled", {}, true, {}, false, {}, "Family"},
        {"save as into a missing folder", {}, true, noFolder, false, {}, "Family"},
        {"save as failing keeps the old file", firstFile, true, noFolder, false, firstFile, "Family"},
        {"save without a file asks", {}, false, good, true, good, "family"},
        {"save without a file, cancelled", {}, false, {}, false, {}, "Family"},
        {"save to its own file", firstFile, false, {}, true, firstFile, "Family"},
        {"save to a file in a missing folder", noFolder, false, {}, false, noFolder, "Family"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fw::TestHooks::Scope hooks;
        auto g = smallGrid();
        if (!row.ownFile.isEmpty())
            g->setitsFile(fw::FolderItem::fromNativePath(row.ownFile));
        auto window = tv::GridWindow::New(g);
        window->setTitle(QStringLiteral("Family"));
        window->Changed = true;
        const bool asks = row.saveAs || row.ownFile.isEmpty();
        if (asks)
            fw::TestHooks::answerFileDialog(row.answer);
        EXPECT_EQ(row.saveAs ? g->SaveAs(window) : g->Save(window), row.saved);
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
        EXPECT_EQ(window->Changed, !row.saved);
        EXPECT_EQ(g->itsFile().isNull() ? QString() : g->itsFile().nativePath(), row.fileAfter);
        EXPECT_EQ(window->Title(), row.titleAfter);
        window->Close();
    }
    // Without a window there is nothing to ask from: no dialog, no file.
    fw::TestHooks::Scope hooks;
    auto g = smallGrid();
    EXPECT_FALSE(g->Save(fw::Ref<tv::GridWindow>()));
    EXPECT_TRUE(g->itsFile().isNull());
}

} // namespace
