// A document window's pane used as a console, as a host such as the grid
// window's script context uses one: a prompt written as a tagged line, the
// answer typed after it and read back, Backspace refused at the prompt, a
// click's position handed to the host, drag steps the host forbids, and
// the File and Edit items that follow the pane's changed flag and the
// host's Select All rule.
#include <QTest>

#include "DocumentInputFixture.h"
#include "document/ui/FWindow.h"
#include "framework/core/Clock.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"

namespace {

using namespace tv;

class DocumentConsoleInputTest : public tvtest::DocumentInputFixture {
protected:
    void SetUp() override {
        DocumentInputFixture::SetUp();
        ASSERT_TRUE(newDocument(false));
        // The host refuses a Backspace the pane does not allow and takes
        // the typed line at Return, as a console does.
        pane->DoCommand.bind([this](const QString& command) {
            if (command == QLatin1String("deleteBackward:"))
                return !pane->isDeleteOK();
            if (command == QLatin1String("insertNewline:")) {
                answers << pane->getInput();
                return true;
            }
            return false;
        });
    }
    void TearDown() override {
        if (pane)
            pane->XChanged = false;
        DocumentInputFixture::TearDown();
    }

    // A prompt line: the code before the separator tags the paragraph, the
    // rest shows; the caret after it, where the user types.
    void prompt(const QString& line) {
        pane->AppendText(line, QStringLiteral("Courier"), 12, QString(), fw::Color(), QStringLiteral("\\"));
        pane->Finalize();
    }
    std::pair<std::int64_t, std::int64_t> caret() const {
        const auto at = pane->getDoc()->getInsertionOffset();
        return {at->paragraph, at->offset};
    }
    QString line() const { return pane->getDoc()->getParagraph(0)->getText(false); }
    void focusPane() {
        QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(pane->hasFocus());
    }
    bool enabled(const char* item) const {
        fw::MenuBar::updateEnabling(window);
        return fw::MenuBar::model().find(QString::fromLatin1(item))->enabled();
    }

    QStringList answers;
    double micros = 1e9;
    fw::Clock::Override clock{{[this] { return micros; }, {}}};
};

TEST_F(DocumentConsoleInputTest, TheAnswerTypedAfterAPromptIsTheInputAndBackspaceStopsAtThePrompt) {
    focusPane();
    prompt(QStringLiteral("*\\? "));
    ASSERT_EQ(line(), QStringLiteral("? "));
    QTest::keyClicks(pane, QStringLiteral("abc"));
    EXPECT_EQ(line(), QStringLiteral("? abc"));
    EXPECT_EQ(pane->getInput(), QStringLiteral("abc"));

    // Wherever the caret stands in the answer, the input is all of it.
    QTest::keyClick(pane, Qt::Key_Left);
    QTest::keyClick(pane, Qt::Key_Left);
    EXPECT_EQ(caret(), (std::pair<std::int64_t, std::int64_t>(0, 3)));
    EXPECT_EQ(pane->getInput(), QStringLiteral("abc"));
    EXPECT_TRUE(pane->isDeleteOK());

    // Right after the prompt a Backspace would eat into it: refused.
    QTest::keyClick(pane, Qt::Key_Left);
    ASSERT_EQ(caret(), (std::pair<std::int64_t, std::int64_t>(0, 2)));
    EXPECT_FALSE(pane->isDeleteOK());
    QTest::keyClick(pane, Qt::Key_Backspace);
    EXPECT_EQ(line(), QStringLiteral("? abc"));

    // One character further it deletes what was typed, and a selection
    // may always go, even one over the prompt.
    QTest::keyClick(pane, Qt::Key_Right);
    QTest::keyClick(pane, Qt::Key_Backspace);
    EXPECT_EQ(line(), QStringLiteral("? bc"));
    QTest::keyClick(pane, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_TRUE(pane->isDeleteOK());

    // Return hands the host the typed line.
    QTest::keyClick(pane, Qt::Key_End);
    QTest::keyClick(pane, Qt::Key_Return);
    EXPECT_EQ(answers, QStringList{QStringLiteral("bc")});
}

TEST_F(DocumentConsoleInputTest, AnUntaggedLineHasNoInputAndNoBackspace) {
    focusPane();
    prompt(QStringLiteral("plain text"));
    EXPECT_EQ(pane->getInput(), QString());
    EXPECT_FALSE(pane->isDeleteOK());
    QTest::keyClick(pane, Qt::Key_Backspace);
    EXPECT_EQ(line(), QStringLiteral("plain text"));
}

TEST_F(DocumentConsoleInputTest, TheFirstClickOnlyFocusesAndLaterClicksGoToTheHostWithTheirPosition) {
    prompt(QStringLiteral("*\\Name? Ann"));
    QList<std::pair<std::int64_t, std::int64_t>> heard;
    bool consume = true;
    pane->MouseDown.bind([&](int x, int y) {
        const auto at = pane->getClickIO(x, y);
        heard.append(at ? std::pair(at->paragraph, at->offset) : std::pair<std::int64_t, std::int64_t>(-1, -1));
        return consume;
    });
    pane->updateDisplay(true, true);
    const QPoint onN = pointOf(pane, 0, 3);
    pane->clearFocus();
    ASSERT_FALSE(pane->focusState());
    const auto before = caret();

    QTest::mouseClick(pane, Qt::LeftButton, {}, onN);
    EXPECT_TRUE(pane->hasFocus());
    EXPECT_EQ(caret(), before);
    EXPECT_TRUE(heard.isEmpty());

    // Focused, the press goes to the host, which takes it: the caret stays.
    QTest::mouseClick(pane, Qt::LeftButton, {}, onN);
    EXPECT_EQ(heard, (QList<std::pair<std::int64_t, std::int64_t>>{{0, 3}}));
    EXPECT_EQ(caret(), before);

    // A host that lets it pass leaves the press to the control.
    consume = false;
    micros += 1e6;
    QTest::mouseClick(pane, Qt::LeftButton, {}, onN);
    EXPECT_EQ(heard.size(), 2);
    EXPECT_EQ(caret(), (std::pair<std::int64_t, std::int64_t>(0, 3)));
}

TEST_F(DocumentConsoleInputTest, DragStepsTheHostForbidsSelectNothing) {
    prompt(QStringLiteral("*\\? hello world"));
    // Drags may reach only the first word.
    pane->locForbidden.bind([this](int x, int y) {
        const auto at = pane->getClickIO(x, y);
        return !at || at->offset > 7;
    });
    focusPane();
    micros += 1e6;
    QTest::mousePress(pane, Qt::LeftButton, {}, pointOf(pane, 0, 2), 0);
    QTest::mouseMove(pane, pointOf(pane, 0, 10));
    EXPECT_FALSE(pane->getDoc()->isSelected());
    QTest::mouseMove(pane, pointOf(pane, 0, 5));
    EXPECT_EQ(offsetSelection(pane), QStringLiteral("(0,2)-(0,5)"));
    QTest::mouseMove(pane, pointOf(pane, 0, 12));
    EXPECT_EQ(offsetSelection(pane), QStringLiteral("(0,2)-(0,5)"));
    QTest::mouseRelease(pane, Qt::LeftButton, {}, pointOf(pane, 0, 5));
}

TEST_F(DocumentConsoleInputTest, SaveWaitsForAChangeAndSelectAllForTheHostsLeave) {
    focusPane();
    EXPECT_FALSE(enabled("FileSave"));
    EXPECT_TRUE(enabled("FileSaveAs"));
    EXPECT_TRUE(enabled("FilePrint"));
    EXPECT_TRUE(enabled("EditSelectAll"));

    QTest::keyClicks(pane, QStringLiteral("x"));
    EXPECT_TRUE(pane->XChanged);
    EXPECT_TRUE(enabled("FileSave"));

    pane->selallForbidden.bind([] { return true; });
    EXPECT_FALSE(enabled("EditSelectAll"));
    QTest::keyClick(pane, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(pane->getDoc()->isSelected());
    pane->selallForbidden.bind([] { return false; });
    QTest::keyClick(pane, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(offsetSelection(pane), QStringLiteral("(0,0)-(0,1)"));
}

} // namespace
