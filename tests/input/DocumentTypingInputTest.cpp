// Typing into a document window as a user of a dead key or an input method
// does: the keys, the compositions and commits the input method sends (as
// Qt's input-method events), what the input method is told back, and undo;
// and the bold chosen with Ctrl+B for the caret, along a line and across
// Return, as the saved file keeps it.
#include <QInputMethodEvent>
#include <QPrintDialog>
#include <QTimer>
#include <QXmlStreamReader>

#include "DocumentInputFixture.h"
#include "app/ManagerWindow.h"
#include "document/ui/FWindow.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/TestHooks.h"
#include "richtext/FTDocument.h"
#include "richtext/undo/FTCUndoManager.h"

namespace {

using namespace tv;

class DocumentTypingInputTest : public tvtest::DocumentInputFixture {
protected:
    static void imEvent(FPane* pane, const QString& preedit, const QString& commit) {
        QInputMethodEvent e(preedit, {});
        if (!commit.isEmpty())
            e.setCommitString(commit);
        QApplication::sendEvent(pane, &e);
    }
};

// The runs of a saved document, each as its text with "*" around it when bold.
QStringList savedRuns(const QByteArray& xml) {
    QStringList runs;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("FTStyleRun"))
            continue;
        const auto a = reader.attributes();
        const QString text = a.value(QLatin1String("t")).toString();
        if (!text.isEmpty())
            runs << (a.value(QLatin1String("b")) == QLatin1String("true") ? QLatin1Char('*') + text + QLatin1Char('*')
                                                                            : text);
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return runs;
}

TEST_F(DocumentTypingInputTest, TheBoldChosenForTheCaretHoldsAlongTheLineAndAcrossReturn) {
    // "^" is Ctrl+B, "|" Return; every other character is typed.
    const struct {
        const char* name;
        const char* keys;
        QStringList runs;   // as saved
    } rows[] = {
        {"bold switched off before more of the line", "x ^B^after", {"x ", "*B*", "after"}},
        // The paragraph after Return took the bold of the text before the
        // caret, as if bold had never been switched off.
        {"bold switched off before Return", "x ^B^|after", {"x ", "*B*", "after"}},
        {"bold switched on before Return", "x ^|after", {"x ", "*after*"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        closeAll();
        App().mManager = new ManagerWindow;
        FPane* pane = newDocument();
        ASSERT_NE(pane, nullptr);
        for (const char* k = r.keys; *k; ++k) {
            if (*k == '^')
                QTest::keyClick(pane, Qt::Key_B, Qt::ControlModifier);
            else if (*k == '|')
                QTest::keyClick(pane, Qt::Key_Return);
            else
                QTest::keyClicks(pane, QString(QLatin1Char(*k)));
        }
        const QString path = pathOf(QStringLiteral("typed.tavrodoc"));
        QFile::remove(path);
        chooseFile(path);
        QTest::keyClick(pane, Qt::Key_S, Qt::ControlModifier);
        ASSERT_FALSE(pane->XChanged);
        EXPECT_EQ(savedRuns(read(fw::FolderItem::fromNativePath(path))), r.runs);
    }
}

TEST_F(DocumentTypingInputTest, ADeadKeyAndAnInputMethodTypeIntoADocumentAndUndoAsTyping) {
    FPane* pane = newDocument();
    ASSERT_NE(pane, nullptr);
    QTest::keyClicks(pane, QStringLiteral("caf"));
    // A dead key: its accent is shown, then replaced by the letter it makes.
    imEvent(pane, QStringLiteral("´"), QString());
    EXPECT_EQ(pane->itsText(), QStringLiteral("caf´"));
    imEvent(pane, QString(), QStringLiteral("é"));
    EXPECT_EQ(pane->itsText(), QStringLiteral("café"));
    // An input method: the composition changes as the user types, then commits.
    for (const char* composing : {"k", "ka", "か"})
        imEvent(pane, QString::fromUtf8(composing), QString());
    EXPECT_EQ(pane->itsText(), QStringLiteral("caféか"));
    // Qt learns the text around the cursor without the composition in it.
    EXPECT_EQ(pane->inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("café"));
    EXPECT_EQ(pane->inputMethodQuery(Qt::ImCursorPosition).toInt(), 4);
    EXPECT_FALSE(pane->inputMethodQuery(Qt::ImCursorRectangle).toRect().isNull());
    imEvent(pane, QString(), QStringLiteral("火"));
    EXPECT_EQ(pane->itsText(), QStringLiteral("café火"));
    EXPECT_EQ(pane->inputMethodQuery(Qt::ImCursorPosition).toInt(), 5);
    // A composition given up leaves nothing behind, not even an undo step.
    imEvent(pane, QStringLiteral("ka"), QString());
    imEvent(pane, QString(), QString());
    EXPECT_EQ(pane->itsText(), QStringLiteral("café火"));
    EXPECT_TRUE(pane->XChanged);

    // One Undo takes back the keys and the commits, typed as one run.
    ASSERT_TRUE(choose("EditUndo"));
    EXPECT_EQ(pane->itsText(), QString());
    ASSERT_TRUE(choose("EditRedo"));
    EXPECT_EQ(pane->itsText(), QStringLiteral("café火"));

    // Backspaces delete what the input method put in, as one step.
    QTest::keyClick(pane, Qt::Key_End);
    QTest::keyClick(pane, Qt::Key_Backspace);
    QTest::keyClick(pane, Qt::Key_Backspace);
    EXPECT_EQ(pane->itsText(), QStringLiteral("caf"));
    ASSERT_TRUE(choose("EditUndo"));
    EXPECT_EQ(pane->itsText(), QStringLiteral("café火"));
    closeAll();
}

// Ctrl+A at once after typing, before the typed letters' own drawing was due:
// what is typed is drawn before the selection paints over it, and the pane
// shows what a whole drawing of the document shows (it left the last
// letters out until the next change).
TEST_F(DocumentTypingInputTest, CtrlAAtOnceAfterTypingShowsEveryTypedLetterSelected) {
    FPane* pane = newDocument();
    ASSERT_NE(pane, nullptr);
    // The first word drawn as typing draws it, the rest typed just before the key.
    QTest::keyClicks(pane, QStringLiteral("Quick"));
    ASSERT_TRUE(QTest::qWaitFor([pane] { return !pane->updateFlag; }));
    QTest::keyClicks(pane, QStringLiteral(" brown fox"));
    QTest::keyClick(pane, Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(pane->FormattedText::getDoc()->isSelected());
    // Nothing more asked for: what the pane shows is all it will show.
    ASSERT_TRUE(QTest::qWaitFor([pane] { return !pane->updateFlag; }));
    const QImage shown = pane->grab().toImage();
    pane->updateFull(false);
    const QImage whole = pane->grab().toImage();
    ASSERT_EQ(shown.size(), whole.size());
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            differing += shown.pixel(x, y) != whole.pixel(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(pane->itsText(), QStringLiteral("Quick brown fox"));
    closeAll();
}

// The real print dialog, cancelled with Escape: once it is gone, before the
// focus comes back to the window, Edit offers Undo of the typing and no Redo,
// as before the dialog.
TEST_F(DocumentTypingInputTest, ThePrintDialogLeavesRedoOffWithNothingToRedo) {
    App().mManager = new ManagerWindow;
    FPane* pane = newDocument();
    ASSERT_NE(pane, nullptr);
    QTest::keyClicks(pane, QStringLiteral("hello"));
    fw::MenuItem* undo = fw::MenuBar::model().find(QStringLiteral("EditUndo"));
    fw::MenuItem* redo = fw::MenuBar::model().find(QStringLiteral("EditRedo"));
    ASSERT_TRUE(undo && redo);
    bool shown = false;
    QTimer escape;
    escape.setInterval(10);
    QObject::connect(&escape, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            shown = true;
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Escape);
        }
    });
    escape.start();
    fw::TestHooks::letPrintDialogOpen();
    QTest::keyClick(pane, Qt::Key_P, Qt::ControlModifier);
    escape.stop();
    ASSERT_TRUE(shown);
    fw::MenuBar::updateEnabling(fw::Window::frontWindow());
    EXPECT_TRUE(undo->enabled());
    EXPECT_FALSE(redo->enabled());
    EXPECT_FALSE(choose("EditRedo"));
    EXPECT_EQ(pane->itsText(), QStringLiteral("hello"));
}

} // namespace
