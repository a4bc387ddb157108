// A character is one step in a document window and in a script window, as
// the user meets it: text pasted from the clipboard, the caret moved with
// the arrows, a letter typed, Backspace and Delete pressed, all as real keys
// on the focused pane; then Ctrl+S through the file dialog, and the file
// read back. Nothing is cut in half and nothing is written as "?".
#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>

#include "DocumentInputFixture.h"
#include "ScriptWindowFixture.h"
#include "framework/core/TextUnit.h"
#include "script/FSPane.h"

namespace {

using namespace tv;

const QString kEmojiLine = QString::fromUtf8("A😀B");
const QString kFamilyLine = QString::fromUtf8("x👍🏽y👨‍👩‍👧‍👦z🏳️‍🌈");

// What is pasted and pressed in either window: "AZ😀B", then on a line of
// its own the family line less the rainbow of its flag (Backspace takes
// the last code point), less its skin-toned thumb (Delete takes it whole).
const QString kTyped = QString::fromUtf8("AZ😀B");
const QString kEdited = QString::fromUtf8("xy👨‍👩‍👧‍👦z🏳️‍");

void paste(QWidget* pane, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(pane, Qt::Key_V, Qt::ControlModifier);
}

void pasteMoveTypeAndDelete(QWidget* pane) {
    paste(pane, kEmojiLine);
    QTest::keyClick(pane, Qt::Key_Left);
    QTest::keyClick(pane, Qt::Key_Left);   // before the emoji, not inside it
    QTest::keyClicks(pane, QStringLiteral("Z"));
    QTest::keyClick(pane, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(pane, Qt::Key_Return);
    paste(pane, kFamilyLine);
    QTest::keyClick(pane, Qt::Key_Backspace);   // the rainbow: the flag's last code point
    QTest::keyClick(pane, Qt::Key_Home);
    QTest::keyClick(pane, Qt::Key_Right);
    QTest::keyClick(pane, Qt::Key_Delete);      // the thumb with its skin tone
}

class DocumentCharactersInputTest : public tvtest::DocumentInputFixture {};

TEST_F(DocumentCharactersInputTest, PastedEmojiAreStepsAndTheSavedFileHoldsThemWhole) {
    ASSERT_NE(newDocument(), nullptr);
    pasteMoveTypeAndDelete(pane);
    const QString expected = kTyped + QChar(13) + kEdited;
    ASSERT_EQ(pane->getDoc()->getText(), expected);

    const QString path = pathOf(QStringLiteral("emoji.tavrodoc"));
    chooseFile(path);
    QTest::keyClick(pane, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(fileRequests.size(), 1);
    const fw::FolderItem file = fw::FolderItem::fromNativePath(path);
    const QByteArray saved = read(file);
    // The runs hold their text as it is, in UTF-8: no run needed its
    // Base64 form (which a cut character would take), and no "?" stands in
    // any run's text.
    EXPECT_FALSE(saved.contains("te=\"true\"")) << saved.toStdString();
    EXPECT_TRUE(saved.contains(QString::fromUtf8("😀").toUtf8()));
    EXPECT_TRUE(saved.contains(QString::fromUtf8("👨‍👩‍👧‍👦z🏳️‍").toUtf8()));
    const QRegularExpression runText(QStringLiteral("<FTStyleRun [^>]*\\bt=\"([^\"]*)\""));
    for (auto m = runText.globalMatch(QString::fromUtf8(saved)); m.hasNext();)
        EXPECT_FALSE(m.next().captured(1).contains(QLatin1Char('?')));
    EXPECT_TRUE(window->closeWindow());
    closeAll();

    auto* opened = dynamic_cast<FWindow*>(openInFront(file));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->ftc()->getDoc()->getText(), expected);
}

class ScriptCharactersInputTest : public tvtest::ScriptWindowFixture {};

TEST_F(ScriptCharactersInputTest, PastedEmojiAreStepsAndTheSavedScriptHoldsThemWhole) {
    FSWindow* w = newScript();
    ASSERT_NE(w, nullptr);
    FSPane* pane = w->ftc();
    QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(5, 5));
    pasteMoveTypeAndDelete(pane);
    ASSERT_EQ(pane->itsText(), kTyped + QChar(13) + kEdited);

    const QString path = pathOf(QStringLiteral("emoji.tavroscript"));
    chooseFile(path);
    QTest::keyClick(pane, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(fileRequests.size(), 1);
    const fw::FolderItem file = fw::FolderItem::fromNativePath(path);
    EXPECT_EQ(read(file), (kTyped + QLatin1Char('\n') + kEdited).toUtf8());
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(w->closeWindow());

    auto* opened = dynamic_cast<FSWindow*>(openInFront(file));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->ftc()->itsText(), kTyped + QChar(13) + kEdited);
}

// A text holding half of a pair (a script's output cut in the middle of a
// character) is refused in words when it is saved, never written with "?".
TEST_F(ScriptCharactersInputTest, HalfOfACharacterIsRefusedInWordsAndNothingIsWritten) {
    const fw::FolderItem file = write(QStringLiteral("half.tavroscript"), QByteArray("old"));
    auto* opened = dynamic_cast<FSWindow*>(openInFront(file));
    ASSERT_NE(opened, nullptr);
    opened->ftc()->setText(QStringLiteral("Print 1\rPrint \"") + kEmojiLine.left(2) + QStringLiteral("\""));
    QTest::mouseClick(opened->ftc(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(opened->ftc(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(opened->ftc(), QStringLiteral(" "));
    ASSERT_TRUE(opened->ftc()->TextChanged());
    clickInDialog(QStringLiteral("okBtn"));
    QTest::keyClick(opened->ftc(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].heading, QStringLiteral("\"half.tavroscript\" could not be saved"));
    EXPECT_TRUE(shown[0].description.startsWith(QStringLiteral("Line 2 holds half of a character (the lone UTF-16 unit U+D83D)")))
        << shown[0].description.toStdString();
    EXPECT_EQ(read(file), QByteArray("old"));
}

} // namespace
