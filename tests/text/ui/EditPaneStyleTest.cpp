// The plain text pane with the real text-style dialog, and printing with the
// application's page setup.
#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPointer>
#include <QPrinter>

#include "app/App.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Printing.h"
#include "framework/gui/TextField.h"
#include "text/ui/EditPane.h"
#include "text/ui/TextDialog.h"
#include "util/GeneralU.h"

namespace {

using namespace tv;

// The dialog functions, the print hook and the stored page setup are shared by the whole process,
// so each test's teardown puts them back; otherwise they would carry over into later tests.
class EditPaneStyleTest : public ::testing::Test {
protected:
    void SetUp() override {
        GeneralU::Init();
        TextDialog::InstallForEditPanes();
        window = new fw::Window(fw::WindowKind::Document, 300, 200);
        pane = window->add<EditPane>(QStringLiteral("txt"), 0, 0, 300, 200);
        pane->Init(QStringLiteral("plain bold"));
        savedSetup = App().PageSetupStr;
    }
    void TearDown() override {
        App().PageSetupStr = savedSetup;
        fw::PrintDialogHooks::print = nullptr;
        // The dialog goes first, while its pane still exists, and only if a test opened one.
        if (pane->itsTextDialog)
            delete pane->itsTextDialog.data();
        EditPane::makeTextDialog = nullptr;
        EditPane::updateTextDialog = nullptr;
        delete window.data();
    }
    void select(int start, int length) {
        pane->setSelStart(start);
        pane->setSelLength(length);
    }

    QPointer<fw::Window> window;
    EditPane* pane = nullptr;
    QString savedSetup;
};

TEST_F(EditPaneStyleTest, TheDialogFollowsTheSelectionAndAppliesToIt) {
    // In "plain bold", characters 6 to 9 are the word "bold"; only they get bold and 18, so the
    // two words differ in what the dialog must show.
    select(6, 4);
    pane->setSelBold(true);
    pane->setSelTextSize(18);
    select(0, 5);
    pane->OpenDialog();
    auto* dialog = dynamic_cast<TextDialog*>(pane->itsTextDialog.data());
    ASSERT_NE(dialog, nullptr);
    pane->OpenDialog();   // at most one per pane
    EXPECT_EQ(pane->itsTextDialog.data(), dialog);

    struct Row {
        const char* name;
        int start, length;
        bool bold;
        const char* size;
    };
    const Row rows[] = {
        {"bold word", 6, 4, true, "18"},
        {"plain word", 0, 5, false, nullptr},
        {"insertion point in the bold word", 8, 0, true, "18"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Moving the selection is all that happens here: the open dialog has to follow without
        // being told.
        select(row.start, row.length);
        EXPECT_EQ(dialog->TBold->value(), row.bold);
        // The plain word's size is whatever the pane starts with, so its row names none and the
        // check is skipped.
        if (row.size) {
            EXPECT_EQ(dialog->TSize->text(), QString::fromLatin1(row.size));
        }
    }

    select(0, 5);
    dialog->TItalic->setValue(true);
    dialog->TSize->setText(QStringLiteral("24"));
    // The controls only hold the wanted style until this call puts it on the selection.
    dialog->DoApply();
    EXPECT_TRUE(pane->selItalic());
    EXPECT_EQ(pane->selTextSize(), 24.0);
    select(6, 4);
    EXPECT_FALSE(pane->selItalic());   // only the selection took the style
}

// The stored setup must already be in the printer when the print dialog would appear; with none
// stored, the page is portrait.
TEST_F(EditPaneStyleTest, PrintingStartsFromTheStoredPageSetup) {
    struct Row {
        const char* name;
        QString stored;
        QPageLayout::Orientation expected;
    };
    fw::PrinterSetup landscape;
    landscape.setLandscape(true);
    const Row rows[] = {
        {"stored landscape", landscape.setupString(), QPageLayout::Landscape},
        {"none stored", QString(), QPageLayout::Portrait},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        App().PageSetupStr = row.stored;
        int asked = 0;
        // Takes the dialog's place and returns false, as a cancelled dialog would, so nothing is
        // printed.
        fw::PrintDialogHooks::print = [&](QPrinter& printer) {
            ++asked;
            EXPECT_EQ(printer.pageLayout().orientation(), row.expected);
            return false;
        };
        pane->DoPrint();
        // Proves that the hook ran; without a call, the orientation check inside it would be
        // skipped unnoticed.
        EXPECT_EQ(asked, 1);
    }
}

} // namespace
