// A question answered under a QuestionStaysUp: it stays up while what its
// answer opens shows, that window takes input and the activation from it,
// and it goes once that window is active. Each question is answered by a
// click on its button.
#include <functional>

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <QWindow>

#include "framework/gui/PushButton.h"
#include "framework/gui/QuestionStaysUp.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/Window.h"
#include "support/Soon.h"

namespace {

class Question : public fw::Window {
public:
    explicit Question(const QString& title) : fw::Window(fw::WindowKind::Modal, 240, 80) {
        setTitle(title);
        setAttribute(Qt::WA_DeleteOnClose);
        ok = add<fw::PushButton>(QStringLiteral("OK"), 150, 40, 80, 24);
        bind(ok->Action, &Question::OK_Action);
    }
    void OK_Action() {
        ++answers;
        closeWindow();
    }
    // Shows it modally, answered by a click on OK once it is active and
    // `readyToAnswer` holds (waited for a few seconds).
    void ask(std::function<bool()> readyToAnswer = [] { return true; }) {
        ready_ = std::move(readyToAnswer);
        fw::TestHooks::answerModal([this](fw::Window&) { clickWhenShown(); });
        showModal();
    }
    fw::PushButton* ok;
    int answers = 0;

private:
    void clickWhenShown() {
        if (!QTest::qWaitForWindowExposed(this))
            ADD_FAILURE() << "the question never showed";
        (void)QTest::qWaitFor(ready_);
        QTest::mouseClick(ok->qt(), Qt::LeftButton);
    }
    std::function<bool()> ready_;
};

class Opened : public fw::Window {
public:
    Opened() : fw::Window(fw::WindowKind::Document, 240, 100) {
        setTitle(QStringLiteral("Opened"));
        button = add<fw::PushButton>(QStringLiteral("Press"), 10, 10, 80, 24);
        bind(button->Action, &Opened::Press_Action);
    }
    void Press_Action() { ++pressed; }
    // A click as the window system hands it to the window, which a modal
    // window holds back from the windows it blocks.
    void clickThroughTheWindow() {
        QTest::mouseClick(windowHandle(), Qt::LeftButton, {}, button->qt()->geometry().center());
        QCoreApplication::processEvents();
    }
    fw::PushButton* button;
    int pressed = 0;
};

// The fault: the question closed at its answer, and the window the answer
// opened came only after, the activation passing through whatever the
// window system chose meanwhile. With the hold, the question is still up
// when the window shows, the window takes the activation and input past
// it, and the question goes at the hold's end, leaving it an ordinary
// window (no transient of a question gone).
TEST(QuestionStaysUpTest, TheAnsweredQuestionStaysUpUntilTheWindowItOpenedIsActive) {
    fw::TestHooks::Scope hooks;
    QPointer<Question> question = new Question(QStringLiteral("Read-only?"));
    auto* opened = new Opened;
    {
        const fw::QuestionStaysUp staysUp;
        question->ask();
        ASSERT_TRUE(question);
        EXPECT_EQ(question->answers, 1);
        EXPECT_TRUE(question->isVisible()) << "the question went at its answer";
        opened->showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(opened));
        EXPECT_TRUE(question && question->isVisible()) << "the question went before the window was active";
        opened->clickThroughTheWindow();
        EXPECT_EQ(opened->pressed, 1) << "the question held back the window opened from it";
    }
    EXPECT_SOON(!question || !question->isVisible());
    EXPECT_TRUE(opened->isActiveWindow());
    EXPECT_EQ(opened->windowHandle()->transientParent(), nullptr);
    opened->clickThroughTheWindow();
    EXPECT_EQ(opened->pressed, 2);
    delete opened;
}

// Every other question closes at its answer as before: without a hold,
// and the one asked while a question stays up, which closes that one as
// soon as it is active itself and, answered, stays up in its place.
TEST(QuestionStaysUpTest, WithoutAHoldOrUnderANewQuestionTheAnsweredOneGoes) {
    fw::TestHooks::Scope hooks;
    QPointer<Question> alone = new Question(QStringLiteral("Alone"));
    alone->ask();
    EXPECT_TRUE(!alone || !alone->isVisible()) << "a question stayed up without a hold";

    QPointer<Question> first = new Question(QStringLiteral("First"));
    QPointer<Question> second = new Question(QStringLiteral("Second"));
    {
        const fw::QuestionStaysUp staysUp;
        first->ask();
        ASSERT_TRUE(first && first->isVisible());
        second->ask([&] { return !first || !first->isVisible(); });
        EXPECT_TRUE(!first || !first->isVisible()) << "the first question stayed up under the second";
        EXPECT_TRUE(second && second->isVisible()) << "the second question went at its answer";
    }
    EXPECT_SOON(!second || !second->isVisible());
}

} // namespace
