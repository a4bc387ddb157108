// What a print and Page Setup leave of a window's changed-mark, in every
// kind of window, with real keys and clicks: a print the disk refuses (a
// full disk) says why and leaves the window as unchanged as it was, in
// each window that prints; the Print shortcut of a window that does not
// print (a grid's, a collection's) changes nothing; Page Setup's Cancel
// changes neither the stored page nor any window.
#include <cerrno>

#include <QPageSize>
#include <QPrinter>

#include "KindFiles.h"
#include "framework/gui/Printing.h"
#include "support/RefusedWrites.h"

namespace {

using namespace tv;

class PrintMarksInputTest : public tvtest::KindFilesFixture {
protected:
    void SetUp() override {
        KindFilesFixture::SetUp();
        fw::PrinterSetup letter;
        letter.setPageSize(QSizeF(612, 792));
        App().PageSetupStr = letter.setupString();
        fw::PrintDialogHooks::printersInstalled = [] { return false; };
    }
    void TearDown() override {
        fw::PrintDialogHooks::print = nullptr;
        fw::PrintDialogHooks::pageSetup = nullptr;
        fw::PrintDialogHooks::printersInstalled = nullptr;
        App().PageSetupStr.clear();
        KindFilesFixture::TearDown();
    }

    enum class Kind { Document, Script, Text, Net, Grid, Collection };
    struct WindowKind {
        const char* name;
        Kind kind;
        bool prints;
    };
    static constexpr WindowKind kKinds[] = {
        {"a document window", Kind::Document, true}, {"a script window", Kind::Script, true},
        {"a text window", Kind::Text, true},         {"a net window", Kind::Net, true},
        {"a grid window", Kind::Grid, false},        {"a collection window", Kind::Collection, false},
    };

    // A saved file of the kind, opened in front.
    fw::Window* openKind(Kind kind) {
        switch (kind) {
        case Kind::Document:
            return openInFront(write(QStringLiteral("letter.tavrodoc"),
                                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><version c=\"Tavrola\" ft=\"\" "
                                     "fv=\"\" dt=\"\"/><FTDocument pw=\"8.5\" ph=\"11\" lm=\"1\" rm=\"1\" tm=\"1\" "
                                     "bm=\"1\"/><Paragraphs><FTParagraph a=\"1\"><FTStyleRun t=\"Printed "
                                     "once.\"/></FTParagraph></Paragraphs></root>"));
        case Kind::Script:
            return openInFront(write(QStringLiteral("steps.tavroscript"), "n = 2\nIf n Then Print \"two\"\n"));
        case Kind::Text: return openInFront(write(QStringLiteral("notes.txt"), "A line of notes.\n"));
        case Kind::Net: return openInFront(planNet());
        case Kind::Grid: return openInFront(studyGrid());
        case Kind::Collection: return openInFront(teamCollection());
        }
        return nullptr;
    }
    // openKind, and the window as the open left it: unchanged (null when
    // it is not).
    fw::Window* openUnchanged(Kind kind) {
        fw::Window* w = openKind(kind);
        QApplication::processEvents();
        EXPECT_TRUE(w && !w->hasUnsavedChanges()) << "changed by its open";
        return w && !w->hasUnsavedChanges() ? w : nullptr;
    }
    // The key pressed where the window's keys go.
    static void press(fw::Window* w, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        activate(w);
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : static_cast<QWidget*>(w), key, modifiers);
    }
};

// Each window kind opened unchanged, printed (Ctrl+P) to a full disk: a
// window that prints says the disk is full and nothing was written; none
// is changed, in its mark or its title, and the PDF printed before stays.
TEST_F(PrintMarksInputTest, APrintToAFullDiskChangesNoWindowsMark) {
    const QString pdf = pathOf(QStringLiteral("printed.pdf"));
    fw::PrintDialogHooks::print = [&pdf](QPrinter& printer) {
        printer.setOutputFileName(pdf);
        return true;
    };
    for (const WindowKind& row : kKinds) {
        SCOPED_TRACE(row.name);
        fw::Window* w = openUnchanged(row.kind);
        ASSERT_NE(w, nullptr);
        const QString title = w->windowTitle();
        write(QStringLiteral("printed.pdf"), "the PDF printed before");
        shown.clear();
        if (row.prints)
            clickInDialog(QStringLiteral("okBtn"));
        {
            const tvtest::RefusedWrite full(tvtest::kRefusedWrites[0]);
            press(w, Qt::Key_P, Qt::ControlModifier);
            QApplication::processEvents();
        }
        if (row.prints) {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown[0].kind, QStringLiteral("Alert"));
            EXPECT_TRUE(shown[0].heading.endsWith(QStringLiteral("could not be printed"))) << qPrintable(shown[0].heading);
            EXPECT_TRUE(shown[0].description.contains(fw::systemReason(ENOSPC))) << qPrintable(shown[0].description);
            EXPECT_TRUE(shown[0].description.endsWith(QStringLiteral("Nothing was written.")))
                << qPrintable(shown[0].description);
        } else {
            EXPECT_TRUE(shown.isEmpty());
        }
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
        EXPECT_FALSE(w->hasUnsavedChanges());
        EXPECT_EQ(w->windowTitle(), title);
        EXPECT_EQ(root.child(QStringLiteral("printed.pdf")).readAll(), QByteArray("the PDF printed before"));
        EXPECT_EQ(QDir(root.nativePath()).entryList({QStringLiteral(".tavro-new-*")}, QDir::Files | QDir::Hidden),
                  QStringList());
        closeAll();
    }
}

// Each window kind's File › Page Setup, another paper picked in the dialog
// and Cancel clicked: the stored page is as it was, and the window
// unchanged.
TEST_F(PrintMarksInputTest, PageSetupCancelChangesNoWindowsMark) {
    const QString stored = App().PageSetupStr;
    for (const WindowKind& row : kKinds) {
        SCOPED_TRACE(row.name);
        fw::Window* w = openUnchanged(row.kind);
        ASSERT_NE(w, nullptr);
        const QString title = w->windowTitle();
        int asked = 0;
        fw::PrintDialogHooks::pageSetup = [&asked](QPrinter& printer) {
            ++asked;
            printer.setPageSize(QPageSize(QPageSize::A5));
            return false;
        };
        activate(w);
        clickMenuEntry(w, QStringLiteral("File"), QStringLiteral("Page Setup"));
        QApplication::processEvents();
        fw::PrintDialogHooks::pageSetup = nullptr;
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(App().PageSetupStr, stored);
        EXPECT_FALSE(w->hasUnsavedChanges());
        EXPECT_EQ(w->windowTitle(), title);
        closeAll();
    }
}

} // namespace

