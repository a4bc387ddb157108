// The completion pop-up on its own, served by a recording owner that closes
// it the way the control does. Keys and clicks are real events sent to the
// list's view and viewport, which hold the focus and take the mouse.
#include "richtext/ui/FTAutoCompleteWindow.h"

#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTreeView>

#include "framework/core/TextMetrics.h"
#include "framework/gui/ListBox.h"
#include "support/OneScreenTest.h"
#include "support/TestSupport.h"

namespace {

// Records what the pop-up asks; hideAutoComplete closes it, as the control does.
class PopupOwner : public tv::FTAutoCompleteWindow::Owner {
public:
    // With no answer set, both references go back as they came in, which is how a test plays a
    // control that has nothing to offer.
    void getAutoCompleteOptions(QString& prefix, QStringList& options) override {
        if (answer)
            answer(prefix, options);
    }
    // Like the control: only a shown pop-up is hidden, and hiding it twice
    // does nothing more.
    void hideAutoComplete() override {
        // The pointer is also null once the window has been destroyed, so a late call ends here
        // too.
        if (!popup)
            return;
        ++hides;
        auto* closing = popup.data();
        // Cleared before closeWindow, so a second request that arrives while the window closes
        // meets the guard above and hides counts one closing once.
        popup = nullptr;
        closing->closeWindow();
    }
    void insertText(const QString& text) override { inserted << text; }
    bool callKeyDown(const QString& key) override {
        keys << key;
        return takesKeys;
    }
    int controlHeight() const override { return height; }

    QPointer<tv::FTAutoCompleteWindow> popup;
    std::function<void(QString&, QStringList&)> answer;
    QStringList inserted, keys;
    int hides = 0;
    // What callKeyDown returns: false plays a control that refuses the key.
    bool takesKeys = true;
    int height = 400;
};

class AutoCompletePopup : public tvtest::OneScreenTest {
protected:
    // Returns void because the ASSERT macros leave the function with a plain return. The window
    // must be active before the focus check, as Qt gives a focus widget only within the active
    // window.
    void open(const QString& prefix, const QStringList& options) {
        owner.popup = new tv::FTAutoCompleteWindow(owner, nullptr);
        owner.popup->Display(prefix, options);
        owner.popup->showWindow();
        owner.popup->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(owner.popup));
        ASSERT_EQ(QApplication::focusWidget(), list()->view());
    }
    // Goes through owner.popup, which hideAutoComplete sets to null. Once the pop-up has closed, a
    // test may read only what the owner recorded, not list(), rows() or key().
    fw::ListBox* list() const { return owner.popup->optionList(); }
    QStringList rows() const {
        QStringList r;
        for (int i = 0; i < list()->rowCount(); ++i)
            r << list()->cell(i, 0);
        return r;
    }
    void key(Qt::Key k) { QTest::keyClick(list()->view(), k); }
    void type(const QString& text) { QTest::keyClicks(list()->view(), text); }
    void clickRow(int x, int y) {
        QWidget* viewport = list()->view()->viewport();
        // x and y are in the list box's coordinates, as cellRect gives them, while the event needs
        // those of the viewport inside it.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, viewport->mapFrom(list(), QPoint(x, y)));
    }

    PopupOwner owner;
    // Past the shared "app" the endings differ ("le", "lication", "ly"), so the inserted text
    // tells which row was accepted.
    const QStringList apps{QStringLiteral("apple"), QStringLiteral("application"), QStringLiteral("apply")};
};

TEST_F(AutoCompletePopup, ListsTheOptionsInOrderWithTheFirstSelectedAndAcceptsWithReturn) {
    open(QStringLiteral("app"), apps);
    EXPECT_EQ(rows(), apps);
    EXPECT_EQ(list()->listIndex(), 0);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(list()->listIndex(), 2);
    key(Qt::Key_Return);
    // Only the part after the prefix is inserted: two steps down from row 0 reach "apply", and
    // without its first three letters "ly" is left.
    EXPECT_EQ(owner.inserted, QStringList{QStringLiteral("ly")});
    EXPECT_EQ(owner.hides, 1);
    EXPECT_TRUE(owner.keys.isEmpty());   // the keys of the list never reach the control
}

TEST_F(AutoCompletePopup, TabAcceptsTheSelectedOptionOnce) {
    open(QStringLiteral("app"), apps);
    key(Qt::Key_Down);
    key(Qt::Key_Tab);
    EXPECT_EQ(owner.inserted, QStringList{QStringLiteral("lication")});
    EXPECT_EQ(owner.hides, 1);
}

TEST_F(AutoCompletePopup, ArrowsStopAtTheFirstAndLastRows) {
    open(QStringLiteral("app"), apps);
    key(Qt::Key_Up);
    EXPECT_EQ(list()->listIndex(), 0);
    // Two presses reach the last row; the other two would show a wrap to the top or a step past
    // the end.
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Down);
    EXPECT_EQ(list()->listIndex(), 2);
    // The window's own handler, for keys that reach it without the list.
    EXPECT_FALSE(owner.popup->Event_KeyDown(QString(QChar(31))));
    EXPECT_EQ(list()->listIndex(), 2);
    // Character 30 moves the selection up one row, from 2 to 1. Like 31 above, it is handled with
    // a return of false.
    EXPECT_FALSE(owner.popup->Event_KeyDown(QString(QChar(30))));
    EXPECT_EQ(list()->listIndex(), 1);
}

TEST_F(AutoCompletePopup, EscapeClosesWithoutInserting) {
    open(QStringLiteral("app"), apps);
    // A pointer of the test's own, since closing clears the owner's; it turns null when the window
    // is deleted.
    QPointer<tv::FTAutoCompleteWindow> popup = owner.popup;
    key(Qt::Key_Escape);
    EXPECT_EQ(owner.hides, 1);
    EXPECT_TRUE(owner.inserted.isEmpty());
    // The deletion is looked for only after this, so the window need not die inside its own key
    // event.
    settle();
    EXPECT_TRUE(popup.isNull());
}

TEST_F(AutoCompletePopup, FocusMovingToAnotherWindowClosesWithoutInserting) {
    open(QStringLiteral("app"), apps);
    fw::Window other(fw::WindowKind::Document, 200, 100);
    other.showWindow();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(owner.hides, 1);
    EXPECT_TRUE(owner.inserted.isEmpty());
}

TEST_F(AutoCompletePopup, OtherKeysGoToTheControlAndTheListFollowsThePrefix) {
    open(QStringLiteral("app"), apps);
    // Set after open(), which hands its options to Display directly; the owner is asked again only
    // after a key. "application" also begins with "appl" but is left out here, so the rows checked
    // below must come from this answer and not from filtering the old list.
    owner.answer = [](QString& prefix, QStringList& options) {
        prefix = QStringLiteral("appl");
        options = {QStringLiteral("apple"), QStringLiteral("apply")};
    };
    type(QStringLiteral("l"));
    EXPECT_EQ(owner.keys, QStringList{QStringLiteral("l")});
    EXPECT_EQ(owner.popup->prefix(), QStringLiteral("appl"));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("apple"), QStringLiteral("apply")}));
    EXPECT_EQ(list()->listIndex(), 0);
    EXPECT_EQ(owner.hides, 0);   // refilling keeps the focus in the list

    // A space leaves no prefix: no options, and the pop-up closes.
    owner.answer = nullptr;
    type(QStringLiteral(" "));
    EXPECT_EQ(owner.keys.last(), QStringLiteral(" "));
    EXPECT_EQ(owner.hides, 1);
    EXPECT_TRUE(owner.inserted.isEmpty());
}

TEST_F(AutoCompletePopup, AKeyTheControlRefusesLeavesTheListAlone) {
    open(QStringLiteral("app"), apps);
    owner.takesKeys = false;
    // Runs only if the pop-up asks for options, so a refused key must end the handling before
    // that.
    owner.answer = [](QString&, QStringList&) { FAIL() << "asked for options after a refused key"; };
    type(QStringLiteral("x"));
    EXPECT_EQ(owner.keys, QStringList{QStringLiteral("x")});
    EXPECT_EQ(rows(), apps);
    EXPECT_EQ(owner.hides, 0);
}

TEST_F(AutoCompletePopup, ClickingARowAcceptsThatRowAndBelowTheRowsNothing) {
    open(QStringLiteral("app"), apps);
    // Room below the rows, where a click finds none.
    const int rowHeight = list()->defaultRowHeight();
    // Three rows in a list six rows high: a click at five row heights lies inside the list but
    // under its last row.
    list()->setBounds(0, 0, 150, rowHeight * 6);
    const QRect third = list()->cellRect(2, 0);
    ASSERT_GT(third.height(), 0);
    clickRow(10, rowHeight * 5);
    EXPECT_TRUE(owner.inserted.isEmpty());
    EXPECT_EQ(owner.hides, 0);
    // Row 0 is still selected, so "ly" shows that the click itself chooses the row.
    clickRow(10, third.center().y());
    EXPECT_EQ(owner.inserted, QStringList{QStringLiteral("ly")});
    EXPECT_EQ(owner.hides, 1);
}

TEST_F(AutoCompletePopup, AnOptionNoLongerThanThePrefixInsertsNothing) {
    // Both have five letters, so nothing is left after the prefix. The different case is not
    // corrected in the text, yet Return still closes the pop-up.
    open(QStringLiteral("apple"), {QStringLiteral("APPLE")});
    key(Qt::Key_Return);
    EXPECT_EQ(owner.hides, 1);
    EXPECT_TRUE(owner.inserted.isEmpty());
}

TEST_F(AutoCompletePopup, WidthFollowsTheWidestOfTheFirstHundredOptionsWithinBounds) {
    // The fixed measurer: 7.2 points a character in the system font.
    const fw::FixedTextMetrics fixed;
    // Must be in force before Display, which works out the width.
    const fw::ScopedTextMetrics use(fixed);
    const QString longWord(60, QLatin1Char('w'));
    QStringList hundredShort;
    for (int i = 0; i < 100; ++i)
        hundredShort << QStringLiteral("w%1").arg(i);
    struct Case {
        const char* name;
        QStringList options;
        int width;
    };
    // At 7.2 a character, three letters make 21.6 and are raised to 150, while sixty make 432 and
    // are cut to 300. In the last case the long word is at index 100; if measured, it would give
    // 300.
    const Case cases[] = {
        {"short options", {QStringLiteral("ab"), QStringLiteral("abc")}, 150},
        {"21 characters, rounded up", {QString(21, QLatin1Char('w'))}, 152},   // 151.2
        {"very long", {QStringLiteral("ab"), longWord}, 300},
        {"the 101st is not measured", hundredShort + QStringList{longWord}, 150},
    };
    // One pop-up, never shown, serves all cases, so each Display must also shrink it again, as
    // from 300 to 150 at the end.
    owner.popup = new tv::FTAutoCompleteWindow(owner, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner.popup->Display(QStringLiteral("a"), c.options);
        EXPECT_EQ(owner.popup->contentWidth(), c.width);
        EXPECT_EQ(list()->width(), c.width);
    }
}

TEST_F(AutoCompletePopup, HeightIsTheRowsPlusFourButNoTallerThanTheControl) {
    owner.popup = new tv::FTAutoCompleteWindow(owner, nullptr);
    const int rowHeight = list()->defaultRowHeight();
    owner.popup->Display(QStringLiteral("a"), {QStringLiteral("ab"), QStringLiteral("ac")});
    EXPECT_EQ(owner.popup->contentHeight(), 2 * rowHeight + 4);
    QStringList many;
    for (int i = 0; i < 60; ++i)
        many << QStringLiteral("a%1").arg(i);
    // Set before Display, which takes the owner's height as the limit.
    owner.height = 120;
    owner.popup->Display(QStringLiteral("a"), many);
    EXPECT_EQ(owner.popup->contentHeight(), 120);
    EXPECT_EQ(list()->height(), 120);
    // The limit cuts the window, not the list: all sixty options remain as rows.
    EXPECT_EQ(list()->rowCount(), 60);
}

} // namespace
