// A document's files as the user handles them: typed into a new document,
// the style area and the ruler switched by their keys, saved under a name
// through the file dialog, opened again through File › Open with its window
// as it was, and the question before closing answered with a click.
#include "DocumentInputFixture.h"

#include "document/ui/cTabRule.h"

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

} // namespace
