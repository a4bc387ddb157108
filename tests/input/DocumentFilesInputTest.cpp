// A document's files as the user handles them: typed into a new document,
// the style area and the ruler switched by their keys, saved under a name
// through the file dialog, opened again through File › Open with its window
// as it was, and the question before closing answered with a click.
#include "DocumentInputFixture.h"

#include <QRegularExpression>
#include <QScopeGuard>

#include "app/App.h"
#include "document/ui/cTabRule.h"
#include "framework/gui/Printing.h"

namespace {

using namespace tv;

class DocumentFilesInputTest : public tvtest::DocumentInputFixture {};

TEST_F(DocumentFilesInputTest, SavedUnderANameReopensAsItWasAndAsksBeforeLosingAnEdit) {
    ASSERT_NE(newDocument(), nullptr);
    QTest::keyClicks(pane, QStringLiteral("Minutes"));
    QTest::keyClick(pane, Qt::Key_Y, Qt::ControlModifier);   // Style: the style area at 100
    QTest::keyClick(window, Qt::Key_R, Qt::ControlModifier);   // Ruler
    EXPECT_EQ(window->getFTCtop(), 100);
    EXPECT_TRUE(window->TabRule()->getUse());
    EXPECT_TRUE(pane->XChanged);

    // Ctrl+S on a document without a file goes through Save As.
    chooseFile(pathOf(QStringLiteral("minutes.tavrodoc")));
    QTest::keyClick(pane, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(fileRequests.size(), 1);
    EXPECT_EQ(fileRequests[0].suggestedName, QStringLiteral("Untitled.tavrodoc"));
    EXPECT_EQ(window->title(), QStringLiteral("minutes"));
    EXPECT_FALSE(pane->XChanged);
    const QByteArray saved = read(fw::FolderItem::fromNativePath(pathOf(QStringLiteral("minutes.tavrodoc"))));
    EXPECT_TRUE(saved.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(saved.contains("dt=\"7 0 100;"));
    EXPECT_TRUE(saved.contains(";1 1\"")) << saved.left(300).toStdString();
    // Unchanged, it closes without a question.
    EXPECT_TRUE(window->closeWindow());
    EXPECT_TRUE(shown.isEmpty());
    closeAll();

    chooseFile(pathOf(QStringLiteral("minutes.tavrodoc")));
    ASSERT_TRUE(choose("FileOpen"));
    window = dynamic_cast<FWindow*>(fw::Window::windows().value(0));
    ASSERT_NE(window, nullptr);
    pane = window->ftc();
    activate(window);
    EXPECT_EQ(window->title(), QStringLiteral("minutes"));
    EXPECT_EQ(pane->itsText(), QStringLiteral("Minutes"));
    EXPECT_EQ(window->getFTCtop(), 100);
    EXPECT_TRUE(window->TabRule()->getUse());
    EXPECT_FALSE(pane->XChanged);

    // An edit, then the close box: Cancel keeps it, Save writes and closes.
    QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(pane, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(pane, QStringLiteral(" kept"));
    ASSERT_TRUE(pane->XChanged);
    clickInDialog(QStringLiteral("CancelBtn"));
    EXPECT_FALSE(window->closeWindow());
    EXPECT_TRUE(window->isVisible());
    clickInDialog(QStringLiteral("SaveBtn"));
    EXPECT_TRUE(window->closeWindow());
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].heading, QStringLiteral("The text has changed"));
    EXPECT_EQ(shown[1].description, QStringLiteral("Do you want to save \"minutes\"?"));
    EXPECT_EQ(fileRequests.size(), 2);   // the open chooser; Save needed none
    EXPECT_TRUE(read(fw::FolderItem::fromNativePath(pathOf(QStringLiteral("minutes.tavrodoc")))).contains("Minutes kept"));
}

// The page a saved document names: "width x height" in inches.
QString pageOf(const QByteArray& saved) {
    const QString text = QString::fromUtf8(saved);
    const auto side = [&](const char* name) {
        return QRegularExpression(QStringLiteral("\\b%1=\"([^\"]*)\"").arg(QLatin1String(name))).match(text).captured(1);
    };
    return side("pw") + QStringLiteral(" x ") + side("ph");
}

// A document keeps the page it was saved with over the printer's paper: a
// Letter document saved with its window state, the page setup then on A4,
// the document opened again, a letter typed and taken back, Ctrl+S: the
// file still says Letter.
TEST_F(DocumentFilesInputTest, ADocumentOpenedAndSavedAgainKeepsItsOwnPage) {
    const QString setupBefore = App().PageSetupStr;
    const auto putBack = qScopeGuard([&] { App().PageSetupStr = setupBefore; });
    ASSERT_NE(newDocument(), nullptr);
    fw::PrinterSetup letter;
    letter.setPageSize(QSizeF(612, 792));
    window->takePageSize(letter, false);
    QTest::keyClicks(pane, QStringLiteral("Dear friend"));
    const fw::FolderItem file = fw::FolderItem::fromNativePath(pathOf(QStringLiteral("letter.tavrodoc")));
    chooseFile(file.nativePath());
    QTest::keyClick(pane, Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(pane->XChanged);
    ASSERT_EQ(pageOf(read(file)), QStringLiteral("8.5 x 11"));
    closeAll();

    fw::PrinterSetup a4;
    a4.setPageSize(QSizeF(595, 842));
    App().PageSetupStr = a4.setupString();
    window = dynamic_cast<FWindow*>(openInFront(file));
    ASSERT_NE(window, nullptr);
    pane = window->ftc();
    QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(pane, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(pane, Qt::Key_X);
    QTest::keyClick(pane, Qt::Key_Backspace);
    ASSERT_TRUE(pane->XChanged);
    QTest::keyClick(pane, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(pane->XChanged);
    EXPECT_EQ(pageOf(read(file)), QStringLiteral("8.5 x 11"));
    EXPECT_TRUE(shown.isEmpty());
}

} // namespace
