// A grid saved under a name the disk refuses, as a FAT stick through FUSE
// refuses one (its EPERM, "Operation not permitted", played by a seam):
// the words say which characters of the name it refuses, and say that the
// grid is still marked as changed only of a grid that has changes.
#include <cerrno>

#include "KindFiles.h"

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

} // namespace
