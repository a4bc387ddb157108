// Printing a new document as the user does it: text typed with real keys,
// File › Print by its shortcut, the print dialog confirmed; without a
// printer the PDF proposed beside the document's file holds the text, read
// back with pdftotext.
#include <QDir>
#include <QPrinter>
#include <QStandardPaths>

#include "DocumentInputFixture.h"
#include "framework/core/Folders.h"
#include "framework/gui/Dialogs.h"
#include "framework/gui/Printing.h"
#include "support/PdfWords.h"

namespace {

using namespace tv;

class DocumentPrintInputTest : public tvtest::DocumentInputFixture {
protected:
    void SetUp() override {
        DocumentInputFixture::SetUp();
        fw::PrinterSetup letter;
        letter.setPageSize(QSizeF(612, 792));
        App().PageSetupStr = letter.setupString();
        fw::PrintDialogHooks::printersInstalled = [] { return false; };
        fw::PrintDialogHooks::print = [this](QPrinter& p) {
            proposed = p.outputFileName();
            return true;
        };
    }
    void TearDown() override {
        fw::PrintDialogHooks::print = nullptr;
        fw::PrintDialogHooks::printersInstalled = nullptr;
        App().PageSetupStr.clear();
        DocumentInputFixture::TearDown();
    }

    QString proposed;
};

TEST_F(DocumentPrintInputTest, ThePrintShortcutWritesTheProposedPdf) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils, installed by dev/install-deps) is missing";
    ASSERT_TRUE(newDocument());
    // As after a save: the document has its file in the test's folder.
    pane->itsFile = write(QStringLiteral("printed.tavrodoc"), QByteArray());
    window->setTitle(QStringLiteral("printed"));
    QTest::keyClicks(pane, QStringLiteral("Printed words"));
    QTest::keyClick(pane, Qt::Key_P, Qt::ControlModifier);
    const QString expected = pathOf(QStringLiteral("printed.pdf"));
    ASSERT_EQ(QDir::cleanPath(proposed), QDir::cleanPath(expected));
    const auto pages = tvtest::pdfWordBoxes(proposed);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].texts.join(' ').contains(QStringLiteral("Printed words")));
}

// A document without a file proposes its title in Documents, as a net
// without one does, whatever folder was chosen last.
TEST_F(DocumentPrintInputTest, ANewDocumentsPrintProposesItsTitleInDocuments) {
    ASSERT_TRUE(newDocument());
    window->setTitle(QStringLiteral("Plan"));
    chooseFile(pathOf(QStringLiteral("s.tscript")));
    ASSERT_FALSE(fw::Dialogs::saveFile({}, QStringLiteral("s.tscript")).isEmpty());
    fw::PrintDialogHooks::print = [this](QPrinter& p) {
        proposed = p.outputFileName();
        return false;
    };
    QTest::keyClick(pane, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(QDir::cleanPath(proposed), QDir::cleanPath(fw::Folders::documents().nativePath() + QStringLiteral("/Plan.pdf")));
}

} // namespace
