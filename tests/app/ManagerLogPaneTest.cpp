// The start window's server log pane over many log lines: it holds what it
// shows, and no history of every line written and of every cut of the
// oldest ones, which had kept a server's memory growing with each request.
#include "AppTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "app/ManagerWindow.h"
#include "server/cServerSocket.h"
#include "support/AssistiveClient.h"
#include "text/ui/EditPane.h"
#include "text/ui/KBase.h"

namespace {

using tvtest::AppFixture;

class ManagerLogPane : public AppFixture {};

TEST_F(ManagerLogPane, TheServerLogKeepsOnlyWhatItShows) {
    auto* manager = new tv::ManagerWindow;
    tv::EditPane* pane = manager->server().HTTPLog;
    QTextDocument* document = pane->qt()->document();
    const auto logLines = [&](int from, int count) {
        for (int i = from; i < from + count; ++i)
            manager->itsServerSocket->Log(QStringLiteral("Socket %1 GET /page.html 200").arg(i), true);
    };
    logLines(0, 3000);   // some 120,000 characters, cut again and again
    const QString text = pane->text();
    EXPECT_LE(text.size(), 25000);
    EXPECT_GE(text.size(), 20000);
    EXPECT_TRUE(text.contains(QStringLiteral("Socket 2999 GET /page.html 200")));
    EXPECT_FALSE(text.contains(QStringLiteral("Socket 10 GET")));
    EXPECT_FALSE(document->isUndoRedoEnabled());
    EXPECT_EQ(document->availableUndoSteps(), 0);
    // Emptied by the page's Clear, it goes on the same way.
    pane->setText(QString());
    logLines(3000, 50);
    EXPECT_TRUE(pane->text().startsWith(QStringLiteral("Socket 3000 GET")));
    EXPECT_FALSE(document->isUndoRedoEnabled());
    EXPECT_EQ(document->availableUndoSteps(), 0);
}

// The log is the server's to write and is read in columns: typing, pasting,
// cutting and deleting into it change nothing, and both the pane and the
// lines written into it are drawn in a fixed-pitch font.
TEST_F(ManagerLogPane, TheServerLogTakesNoTypingAndIsFixedPitch) {
    auto* manager = new tv::ManagerWindow;
    QTest::mouseClick(manager->Pane[1], Qt::LeftButton, {}, manager->Pane[1]->rect().center());
    manager->showWindow();
    QApplication::setActiveWindow(manager);
    ASSERT_TRUE(QTest::qWaitForWindowActive(manager));
    tv::EditPane* pane = manager->server().HTTPLog;
    manager->itsServerSocket->Log(QStringLiteral("Socket 1 GET /page.html 200"), true);
    manager->itsServerSocket->Log(QStringLiteral("Socket 2 GET /other.html 404"), true);
    const QString logged = pane->text();
    ASSERT_TRUE(logged.contains(QStringLiteral("Socket 2 GET")));

    QWidget* view = pane->qt();
    view->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->hasFocus(); }));
    QTest::mouseClick(pane->qt()->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClicks(view, QStringLiteral("typed"));
    for (const auto& [key, modifiers] : std::initializer_list<std::pair<int, Qt::KeyboardModifiers>>{
             {Qt::Key_Return, {}},
             {Qt::Key_Backspace, {}},
             {Qt::Key_Delete, {}},
             {Qt::Key_V, Qt::ControlModifier},
             {Qt::Key_A, Qt::ControlModifier},
             {Qt::Key_X, Qt::ControlModifier},
             {Qt::Key_Delete, {}}})
        QTest::keyClick(view, Qt::Key(key), modifiers);
    EXPECT_EQ(pane->text(), logged);
    EXPECT_FALSE(pane->XChanged);
    // Select All reached it: the log's text can still be taken.
    EXPECT_EQ(pane->selLength(), logged.size());

    EXPECT_TRUE(QFontInfo(pane->qt()->font()).fixedPitch()) << pane->qt()->font().family().toStdString();
    // Every line the server wrote, in the font it is drawn in.
    QTextDocument* document = pane->qt()->document();
    for (QTextBlock line = document->firstBlock(); line.isValid(); line = line.next())
        for (auto piece = line.begin(); !piece.atEnd(); ++piece) {
            const QFont drawn = piece.fragment().charFormat().font().resolve(document->defaultFont());
            EXPECT_TRUE(QFontInfo(drawn).fixedPitch()) << drawn.family().toStdString() << ": "
                                                       << piece.fragment().text().left(20).toStdString();
        }
}

// The server's new lines are told to a screen reader while the start
// window is in front (a request, an error), and the caret stands on the
// last line written, which a reader reads, not on the empty one after it.
TEST_F(ManagerLogPane, TheServerLogTellsItsNewLinesAndItsCaretStandsOnTheLast) {
    tvtest::AssistiveClient reader;
    const QStringList& notices = reader.notices();
    auto* manager = new tv::ManagerWindow;
    manager->showWindow();
    QApplication::setActiveWindow(manager);
    ASSERT_TRUE(QTest::qWaitForWindowActive(manager));
    tv::EditPane* pane = manager->server().HTTPLog;
    manager->itsServerSocket->Log(QStringLiteral("Socket 1 GET /page.html 200"), false);
    manager->itsServerSocket->Log(QStringLiteral("Socket 2 refused: no such page"), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.size() >= 2; }));
    EXPECT_TRUE(notices.contains(QStringLiteral("Socket 1 GET /page.html 200"))) << qPrintable(notices.join('|'));
    EXPECT_EQ(notices.last(), QStringLiteral("Socket 2 refused: no such page"));
    const QString text = pane->text();
    ASSERT_TRUE(text.endsWith(QChar(13)));
    EXPECT_EQ(text.mid(pane->selStart()), QStringLiteral("Socket 2 refused: no such page\r"));
    // Behind another window, nothing is told.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    reader.clear();
    manager->itsServerSocket->Log(QStringLiteral("Socket 3 GET /late.html 200"), false);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(notices.isEmpty()) << qPrintable(notices.join('|'));
}

} // namespace
