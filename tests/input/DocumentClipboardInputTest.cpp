// The Edit menu and the clipboard of a document window as the user meets
// them: text typed and selected with keys, made bold, copied and pasted back
// bold; an editor's plain text pasted as paragraphs; a hostile file URL on
// the clipboard changes nothing; after a context menu closed with no choice
// the keys type again.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <sys/stat.h>

#include "DocumentInputFixture.h"
#include "app/ManagerWindow.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/undo/FTCUndoManager.h"

namespace {

using namespace tv;

class DocumentClipboardInputTest : public tvtest::DocumentInputFixture {
protected:
    void SetUp() override {
        DocumentInputFixture::SetUp();
        ASSERT_TRUE(newDocument());
    }
    bool enabled(const char* item) {
        fw::MenuBar::updateEnabling(window);
        return fw::MenuBar::model().find(QString::fromLatin1(item))->enabled();
    }
    QString itemText(const char* item) {
        fw::MenuBar::updateEnabling(window);
        return fw::MenuBar::model().find(QString::fromLatin1(item))->text();
    }
    // The paragraphs' runs joined by "|", "*" around each bold one.
    QString marked() const {
        QStringList paragraphs;
        const auto d = pane->getDoc();
        for (std::int64_t i = 0; i < d->getParagraphCount(); ++i) {
            QString out;
            for (const auto& item : d->getParagraph(i)->items())
                if (const auto run = item.as<FTStyleRun>())
                    out += run->bold ? QLatin1Char('*') + run->getText() + QLatin1Char('*') : run->getText();
            paragraphs << out;
        }
        return paragraphs.join(QLatin1Char('|'));
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(pane, k, mods); }

};

TEST_F(DocumentClipboardInputTest, BoldTextCopiedPastesBoldAndAnEditorsTextPastesAsParagraphs) {
    QTest::keyClicks(pane, QStringLiteral("Hi there"));
    key(Qt::Key_Home);   // one line: its start and the document's
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_TRUE(pane->getDoc()->isSelected());
    ASSERT_TRUE(enabled("TextBold"));
    ASSERT_TRUE(choose("TextBold"));
    ASSERT_TRUE(enabled("EditCopy"));
    ASSERT_TRUE(choose("EditCopy"));
    const QMimeData* m = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->hasFormat(QStringLiteral("application/x-tavro-FTCx")));
    EXPECT_TRUE(m->data(QStringLiteral("text/rtf")).startsWith("{\\rtf"));
    EXPECT_EQ(m->text(), QStringLiteral("Hi"));

    key(Qt::Key_Right);   // the selection ends, the caret after "Hi"
    ASSERT_FALSE(pane->getDoc()->isSelected());
    ASSERT_TRUE(enabled("EditPaste"));
    ASSERT_TRUE(choose("EditPaste"));
    // Two bold runs side by side read as one here.
    EXPECT_EQ(marked().remove(QStringLiteral("**")), QStringLiteral("*HiHi* there"));
    EXPECT_EQ(itemText("EditUndo"), QStringLiteral("&Undo Paste"));
    ASSERT_TRUE(choose("EditUndo"));
    EXPECT_EQ(marked(), QStringLiteral("*Hi* there"));

    // A plain editor's copy: lines with line feeds.
    QGuiApplication::clipboard()->setText(QStringLiteral("one\ntwo"));
    ASSERT_TRUE(choose("EditPaste"));
    EXPECT_EQ(pane->getDoc()->getText(), QStringLiteral("Hione") + QChar(13) + QStringLiteral("two there"));
}

TEST_F(DocumentClipboardInputTest, AHostileFileUrlOnTheClipboardChangesNothing) {
    QTest::keyClicks(pane, QStringLiteral("keep"));
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    for (const QString& path : {pipe, QStringLiteral("/dev/zero"), dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        auto* mime = new QMimeData;
        mime->setUrls({QUrl::fromLocalFile(path)});
        QGuiApplication::clipboard()->setMimeData(mime);
        EXPECT_FALSE(enabled("EditPaste"));
        pane->editPasteAction();   // even when asked directly: nothing is opened
        EXPECT_EQ(pane->getDoc()->getText(), QStringLiteral("keep"));
        EXPECT_EQ(pane->getUndoManager()->getUndoName(), QStringLiteral("Typing"));
    }
}

TEST_F(DocumentClipboardInputTest, AfterAContextMenuClosedWithNoChoiceKeysTypeAgain) {
    QTest::keyClicks(pane, QStringLiteral("ab"));
    fw::TestHooks::answerPopUp([](fw::MenuItem&) -> fw::MenuItem* { return nullptr; });
    // Through the window, as the platform delivers it: the press and then
    // the contextual-menu event.
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, pane->mapTo(window, QPoint(5, 5)));
    QApplication::processEvents();
    EXPECT_FALSE(pane->inMouseDownEvent);
    QTest::keyClicks(pane, QStringLiteral("c"));
    EXPECT_EQ(pane->getDoc()->getText(), QStringLiteral("abc"));
}

} // namespace
