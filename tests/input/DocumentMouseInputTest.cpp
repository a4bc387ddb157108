// A new document window as the user meets it with the mouse: double and
// triple clicks select words and paragraphs, a Shift-click extends the
// selection, and a click places the caret where typing goes on.
#include <QTest>

#include "DocumentInputFixture.h"
#include "app/ManagerWindow.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "framework/core/Clock.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"

namespace {

using namespace tv;

class DocumentMouseInputTest : public tvtest::DocumentInputFixture {
protected:
    // The point where a press puts the caret at that offset of the first paragraph.
    static QPoint at(FPane* pane, std::int64_t offset) { return pointOf(pane, 0, offset); }
    static QString selection(FPane* pane) { return offsetSelection(pane); }

    // A new series of quick presses at that offset, five ticks apart.
    void quickClicks(FPane* pane, std::int64_t offset, int count) {
        now += 100;
        const QPoint point = at(pane, offset);
        for (int i = 0; i < count; ++i) {
            QTest::mouseClick(pane, Qt::LeftButton, {}, point);
            now += 5;
        }
    }

    std::int64_t now = 1000;
    fw::Clock::Override clock{{[this] { return (double(now) + 0.5) * 1e6 / 60.0; }, {}}};
};

TEST_F(DocumentMouseInputTest, ClicksSelectWordsAndParagraphsAndShiftClicksExtend) {
    ASSERT_TRUE(fw::MenuBar::choose(*fw::MenuBar::model().find(QStringLiteral("NewDocument")),
                                    fw::Window::frontWindow()));
    auto* w = dynamic_cast<FWindow*>(fw::Window::windows().value(0));
    ASSERT_NE(w, nullptr);
    activate(w);
    FPane* pane = w->ftc();
    QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(QApplication::focusWidget(), pane);
    QTest::keyClicks(pane, QStringLiteral("say don't_go"));
    QTest::keyClick(pane, Qt::Key_Return);
    QTest::keyClicks(pane, QStringLiteral("more"));
    pane->updateDisplay(true, true);

    // A double click in "don't" selects the word, apostrophe and all.
    quickClicks(pane, 6, 2);
    EXPECT_EQ(selection(pane), QStringLiteral("(0,4)-(0,9)"));
    // A third quick press takes the paragraph, up to its last character.
    quickClicks(pane, 6, 3);
    EXPECT_EQ(selection(pane), QStringLiteral("(0,0)-(0,12)"));
    // The last word ends at the paragraph's length.
    quickClicks(pane, 11, 2);
    EXPECT_EQ(selection(pane), QStringLiteral("(0,10)-(0,12)"));

    // A click places the caret; a Shift-click selects from there.
    now += 100;
    QTest::mouseClick(pane, Qt::LeftButton, {}, at(pane, 8));
    EXPECT_EQ(selection(pane), QStringLiteral("none"));
    now += 100;
    QTest::mouseClick(pane, Qt::LeftButton, Qt::ShiftModifier, at(pane, 2));
    EXPECT_EQ(selection(pane), QStringLiteral("(0,2)-(0,8)"));

    // Typing replaces what the mouse selected.
    QTest::keyClicks(pane, QStringLiteral("X"));
    EXPECT_EQ(pane->getDoc()->getParagraph(0)->getText(false), QStringLiteral("saXt_go"));
    clickInDialog(QStringLiteral("NoSaveBtn"));
    EXPECT_TRUE(w->closeWindow());
}

} // namespace
