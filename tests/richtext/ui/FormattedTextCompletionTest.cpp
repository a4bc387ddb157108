// Completing the word before the caret in the drawn control: the prefix,
// the search of the sorted option list, the host's own answer, the Tab
// key's three outcomes and the pop-up's life beside the caret.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTreeView>

#include "framework/gui/ListBox.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/ui/FTAutoCompleteWindow.h"
#include "richtext/undo/FTCUndoManager.h"
#include "support/TestSupport.h"
#include "ControlKit.h"

namespace {

// Each test sets a text and a caret, hands over an option list and then enters by one of three
// ways: the option query, a direct call of handleAutoCompleteKey, or key events sent to the
// control or to the pop-up's list. A pop-up opens in two steps: the key creates it hidden, and
// PositionAutoCompleteWindow, which the tests call themselves with a point in the control, places
// and shows it. The pointer m_wAutoComplete and the flag m_bAutoCompleteVisible are shared state
// that has to agree whenever the pop-up opens or closes.
class Completion : public ::testing::Test {
protected:
    void SetUp() override {
        kit.open();
        // With this off, Tab types a plain tab and a pop-up is never placed, so the fixture turns
        // it on and single tests switch it off where that is their subject.
        kit.control->AutoComplete = true;
    }
    // Not called by the test framework: a test that ends with its pop-up still open calls this
    // itself.
    void tearDownPopup() { kit.control->hideAutoComplete(); }
    tv::FormattedText& text() { return *kit.control; }
    tv::FTDocument& doc() { return *kit.doc(); }
    // The text in one paragraph, the caret at the offset.
    void typed(const QString& s, std::int64_t caret) {
        kit.setText(s);
        // The caret comes after the text, since the offset counts in the new paragraph.
        doc().setInsertionPoint(std::int64_t(0), caret, true);
    }
    // The list is taken by value because setAutoCompleteOptions sorts the list it is handed in
    // place; the copy lets a test pass the const lists of its case table.
    void options(QStringList list) { text().setAutoCompleteOptions(list); }
    QStringList optionsAtCaret(QString* prefix = nullptr) {
        QString p;
        QStringList o;
        text().getAutoCompleteOptions(p, o);
        if (prefix)
            *prefix = p;
        return o;
    }
    // The control focused in its active window, as the user types into it.
    void focus() {
        // Activation and focus come before the events are processed, so that the focus change is
        // complete when the first key is sent.
        kit.window->activateWindow();
        QApplication::setActiveWindow(kit.window.get());
        kit.control->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    // Null when no pop-up is open, so the tests also use it as the question whether one is. It
    // reads the control's pointer afresh on each call, as a later pop-up is another object.
    tv::FTAutoCompleteWindow* popup() const {
        return dynamic_cast<tv::FTAutoCompleteWindow*>(kit.control->m_wAutoComplete.data());
    }

    tvtest::ControlKit kit{400, 300};
};

// An option equal to the prefix is left out, as it has no rest to insert: "apple" against
// {"apple", "apples"} gives only "apples". Letter case is ignored in matching, then the options
// are recased: "App" ends in a small letter and turns "Application" into "application", while
// "APP" turns it into "APPLICATION".
TEST_F(Completion, OptionsFollowTheListsOrderInTheCaseOfThePrefixsLastLetter) {
    QStringList given{"apply", "Application", "apple", "banana"};
    text().setAutoCompleteOptions(given);
    // The order ignores letter case: a case-sensitive sort would put "Application" first. The
    // prefix search is a binary one and depends on this order.
    EXPECT_EQ(given, (QStringList{"apple", "Application", "apply", "banana"}));   // left sorted
    struct Case {
        const char* typed;
        QStringList list;
        QStringList options;
    };
    const Case cases[] = {
        {"App", {"apply", "Application", "apple", "banana"}, {"apple", "application", "apply"}},
        {"APP", {"apply", "Application", "apple", "banana"}, {"APPLE", "APPLICATION", "APPLY"}},
        {"apple", {"apple", "apples"}, {"apples"}},
        {"apple", {"apple"}, {}},
        {"cherry", {"apple", "banana"}, {}},
        {"x9", {"x9a", "X9b"}, {"x9a", "x9b"}},   // a digit last counts as small
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        options(c.list);
        typed(QString::fromLatin1(c.typed), std::int64_t(qstrlen(c.typed)));
        QString prefix;
        EXPECT_EQ(optionsAtCaret(&prefix), c.options);
        EXPECT_EQ(prefix, QString::fromLatin1(c.typed));
    }
}

// The prefix is read backwards from the caret until a character is neither matched by the first
// pattern nor the extra full stop. In "x = obj.ne" with the caret at 10 it passes "ne", the stop
// and "obj" and ends at the space, giving "obj.ne". Text after the caret plays no part: "hello
// world" at 3 gives "hel".
TEST_F(Completion, ThePrefixIsTheRunOfWordCharactersAndFullStopsBeforeTheCaret) {
    struct Case {
        const char* name;
        const char* text;
        std::int64_t caret;
        const char* prefix;
    };
    const Case cases[] = {
        {"a member", "x = obj.ne", 10, "obj.ne"},
        {"a hyphen ends it", "x-ne", 4, "ne"},
        {"paragraph start", "apple", 0, ""},
        {"after a space", "apple ", 6, ""},
        {"after a comma", "apple,", 6, ""},
        {"a word at the start, not past the caret", "hello world", 3, "hel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        typed(QString::fromLatin1(c.text), c.caret);
        EXPECT_EQ(text().getAutoCompletePrefix(*doc().getInsertionPoint(), QStringLiteral("\\w"), QStringLiteral(".")),
                  QString::fromLatin1(c.prefix));
    }
    // An empty prefix gives no option, whatever the list holds.
    options({"apple"});
    typed(QStringLiteral("apple "), 6);
    EXPECT_TRUE(optionsAtCaret().isEmpty());
}

TEST_F(Completion, APictureBeforeTheWordEndsThePrefix) {
    text().AllowPictures = true;
    typed(QStringLiteral("xyab"), 2);
    doc().insertObject(fw::Ref<tv::FTPicture>::make(text().link(), QImage(4, 4, QImage::Format_ARGB32), true, false));
    ASSERT_EQ(doc().getParagraph(0)->getText(true), QStringLiteral("xy") + QChar(0) + QStringLiteral("ab"));
    // The picture takes one position of its own, shown as a null character in the text, so "ab"
    // now runs from 3 to 5 and the caret belongs at 5, not 4.
    doc().setInsertionPoint(std::int64_t(0), 5, true);
    EXPECT_EQ(text().getAutoCompletePrefix(*doc().getInsertionPoint(), QStringLiteral("\\w"), QStringLiteral(".")),
              QStringLiteral("ab"));
}

// The result is the first match, not just one that the halving happens to hit: "b" in {"a", "b",
// "b", "c"} is 1, never 2. Where nothing matches, the place found holds a larger entry ("d" for
// "c") or lies past the end ("z"), and both must give -1.
TEST_F(Completion, TheSearchFindsTheFirstEntryThatBeginsWithThePrefix) {
    struct Case {
        const char* name;
        QStringList list;
        const char* prefix;
        qsizetype index;
    };
    const Case cases[] = {
        {"empty list", {}, "a", -1},
        {"first of two", {"a", "b", "b", "c"}, "b", 1},
        {"letter case ignored", {"Apple", "apply", "beta"}, "APPL", 0},
        {"none", {"a", "b", "d"}, "c", -1},
        {"past the last", {"a", "b"}, "z", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tv::FormattedText::PrefixBinarySearch(c.list, QString::fromLatin1(c.prefix)), c.index);
    }
}

TEST_F(Completion, AHostHandlerAnswersOnlyWhenItSaysSo) {
    options({"apple", "apply"});
    typed(QStringLiteral("app"), 3);
    bool answer = true;
    // The handler writes its prefix and options whatever it returns, so the false case proves that
    // the control drops them and works out its own. The variable answer is captured by reference,
    // so changing it below needs no second bind.
    text().AutoCompleteOptions.bind([&](tv::FTInsertionPoint* caret, QString& prefix, QStringList& options) {
        EXPECT_EQ(caret, doc().getInsertionPoint());
        prefix = QStringLiteral("host");
        options = {QStringLiteral("hostile")};
        return answer;
    });
    QString prefix;
    EXPECT_EQ(optionsAtCaret(&prefix), QStringList{"hostile"});
    EXPECT_EQ(prefix, QStringLiteral("host"));
    answer = false;
    EXPECT_EQ(optionsAtCaret(&prefix), (QStringList{"apple", "apply"}));
    EXPECT_EQ(prefix, QStringLiteral("app"));
}

// Only the missing end is inserted and the typed letters stay as they are: "App" with the option
// "apple" becomes "Apple", not "apple".
TEST_F(Completion, TabInsertsTheRestOfASingleOptionOrATabWithNone) {
    options({"apple", "banana"});
    typed(QStringLiteral("App"), 3);
    text().handleAutoCompleteKey();
    EXPECT_EQ(doc().getText(), QStringLiteral("Apple"));
    EXPECT_FALSE(popup());
    EXPECT_FALSE(text().m_bAutoCompleteVisible);

    // "Apple" is complete: no option, so a tab.
    text().handleAutoCompleteKey();
    EXPECT_EQ(doc().getText(), QStringLiteral("Apple\t"));
    EXPECT_FALSE(popup());
}

TEST_F(Completion, SeveralOptionsOpenThePopupWhichTheNextCaretDrawingPlaces) {
    options({"apple", "application", "apply"});
    typed(QStringLiteral("app"), 3);
    text().handleAutoCompleteKey();
    ASSERT_TRUE(popup());
    EXPECT_TRUE(text().m_bAutoCompleteVisible);
    EXPECT_FALSE(popup()->isVisible());   // shown only once placed
    EXPECT_EQ(popup()->optionList()->rowCount(), 3);
    EXPECT_EQ(doc().getText(), QStringLiteral("app"));

    // The point is in the control's coordinates and the pop-up's place in the screen's, ten pixels
    // to the right of the mapped point and level with it.
    text().PositionAutoCompleteWindow(40, 20);
    ASSERT_TRUE(popup()->isVisible());
    const QPoint caret = text().mapToGlobal(QPoint(40, 20));
    EXPECT_EQ(popup()->left(), caret.x() + 10);
    EXPECT_EQ(popup()->top(), caret.y());
    tearDownPopup();
}

TEST_F(Completion, ThePopupIsPlacedOnlyWhileCompletionIsOnAndShown) {
    options({"apple", "apply"});
    typed(QStringLiteral("app"), 3);
    text().PositionAutoCompleteWindow(40, 20);   // nothing shown: nothing
    EXPECT_FALSE(popup());
    text().handleAutoCompleteKey();
    // Switching completion off here leaves the pop-up in existence but hidden; switched on again,
    // the next placing shows it.
    text().AutoComplete = false;
    text().PositionAutoCompleteWindow(40, 20);
    EXPECT_FALSE(popup()->isVisible());
    text().AutoComplete = true;
    text().PositionAutoCompleteWindow(40, 20);
    EXPECT_TRUE(popup()->isVisible());
    tearDownPopup();
}

TEST_F(Completion, HidingTwiceIsHarmlessAndShowingAgainMakesAFreshPopup) {
    text().hideAutoComplete();
    text().showAutoComplete(QStringLiteral("app"), {QStringLiteral("apple"), QStringLiteral("apply")});
    QPointer<tv::FTAutoCompleteWindow> first = popup();
    ASSERT_TRUE(first);
    text().hideAutoComplete();
    text().hideAutoComplete();
    EXPECT_FALSE(popup());
    EXPECT_FALSE(text().m_bAutoCompleteVisible);
    // An object given to deleteLater goes only when its DeferredDelete event is handled, and no
    // event loop runs here, so the test sends those events itself before it looks at the QPointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    text().showAutoComplete(QStringLiteral("app"), {QStringLiteral("apple"), QStringLiteral("apply")});
    ASSERT_TRUE(popup());
    tearDownPopup();
}

TEST_F(Completion, ReturnInThePopupInsertsTheChosenRestAndClosesIt) {
    options({"apple", "application", "apply"});
    typed(QStringLiteral("app"), 3);
    text().handleAutoCompleteKey();
    text().PositionAutoCompleteWindow(40, 20);
    ASSERT_TRUE(QTest::qWaitForWindowActive(popup()));
    QWidget* list = popup()->optionList()->view();
    // Two steps down reach "apply", the third entry, so the list must open with its first row
    // current. Return then adds "ly" to "app".
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(doc().getText(), QStringLiteral("apply"));
    EXPECT_FALSE(popup());
    EXPECT_FALSE(text().m_bAutoCompleteVisible);
    // Typing goes on in the control.
    ASSERT_TRUE(QTest::qWaitForWindowActive(kit.window.get()));
    EXPECT_EQ(QApplication::focusWidget(), kit.control);
    QTest::keyClicks(kit.control, QStringLiteral("!"));
    EXPECT_EQ(doc().getText(), QStringLiteral("apply!"));
}

TEST_F(Completion, ThePopupGoesWithItsControl) {
    options({"apple", "apply"});
    typed(QStringLiteral("app"), 3);
    text().handleAutoCompleteKey();
    text().PositionAutoCompleteWindow(40, 20);
    QPointer<tv::FTAutoCompleteWindow> shown = popup();
    ASSERT_TRUE(shown);
    // The test destroys the control itself and clears the kit's pointer, so that nothing later
    // reaches a deleted object. No deferred events are sent before the check: the pop-up must be
    // gone as soon as the control is.
    kit.control->closeControl();
    delete kit.control;
    kit.control = nullptr;
    EXPECT_TRUE(shown.isNull());
}

TEST_F(Completion, TheTabKeyCompletesOrTypesATab) {
    struct Case {
        const char* name;
        QStringList list;
        bool completion;
        const char* after;
    };
    const Case cases[] = {
        {"one option: its rest", {"apple", "banana"}, true, "Apple"},
        {"no option: a tab", {"banana"}, true, "App\t"},
        {"completion off: a tab", {"apple"}, false, "App\t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        options(c.list);
        text().AutoComplete = c.completion;
        typed(QStringLiteral("App"), 3);
        focus();
        // A real key event, unlike the direct calls above, also covers the control's own choice
        // between completing and typing a tab. With completion off, "apple" would match and must
        // still not be used.
        QTest::keyClick(kit.control, Qt::Key_Tab);
        EXPECT_EQ(doc().getText(), QString::fromLatin1(c.after));
        EXPECT_FALSE(popup());
    }
}

TEST_F(Completion, ACompletionIsAStepOfItsOwnThatUndoTakesBack) {
    options({"apple", "banana"});
    typed(QString(), 0);
    focus();
    // The letters are typed as keys, not set as text, so that there is an earlier typing step with
    // which the completion could be merged. One undo must remove "ple" alone and leave "ap".
    QTest::keyClicks(kit.control, QStringLiteral("ap"));
    QTest::keyClick(kit.control, Qt::Key_Tab);
    ASSERT_EQ(doc().getText(), QStringLiteral("apple"));
    auto* undo = kit.control->getUndoManager();
    EXPECT_EQ(undo->getUndoName(), QStringLiteral("Typing"));
    undo->undo();
    EXPECT_EQ(doc().getText(), QStringLiteral("ap"));
    undo->redo();
    EXPECT_EQ(doc().getText(), QStringLiteral("apple"));
}

TEST_F(Completion, AReadOnlyControlTakesNoCompletion) {
    options({"apple"});
    typed(QStringLiteral("ap"), 2);
    text().ReadOnly = true;
    focus();
    QTest::keyClick(kit.control, Qt::Key_Tab);
    EXPECT_EQ(doc().getText(), QStringLiteral("ap"));
    // Neither the completion nor the plain tab may be recorded, although "apple" matches "ap".
    EXPECT_FALSE(kit.control->getUndoManager()->isUndoable());
}

TEST_F(Completion, TypingIntoTheOpenPopupGoesOnInTheTextAndTheListFollows) {
    options({"apple", "application", "apply"});
    typed(QStringLiteral("app"), 3);
    focus();
    QTest::keyClick(kit.control, Qt::Key_Tab);
    ASSERT_TRUE(popup());
    text().PositionAutoCompleteWindow(40, 20);
    ASSERT_TRUE(QTest::qWaitForWindowActive(popup()));
    // This one view receives all the keys below, so the open pop-up has to be refilled and not
    // replaced. After "l" all three options still match; after "i" one is left and the pop-up
    // stays open without inserting it; the space empties the prefix, which closes it.
    QWidget* list = popup()->optionList()->view();
    QTest::keyClicks(list, QStringLiteral("l"));
    EXPECT_EQ(doc().getText(), QStringLiteral("appl"));
    ASSERT_TRUE(popup());
    EXPECT_EQ(popup()->prefix(), QStringLiteral("appl"));
    EXPECT_EQ(popup()->optionList()->rowCount(), 3);
    QTest::keyClicks(list, QStringLiteral("i"));   // only "application" is left
    EXPECT_EQ(popup()->optionList()->rowCount(), 1);
    QTest::keyClicks(list, QStringLiteral(" "));
    EXPECT_EQ(doc().getText(), QStringLiteral("appli "));
    EXPECT_FALSE(popup());
    EXPECT_FALSE(text().m_bAutoCompleteVisible);
}

// The answer needs both the switch and at least one option: "app" fails with completion off, and
// "cherry" fails with it on because no entry begins with it.
TEST_F(Completion, TheCaretDrawingIsToldWhetherTabWouldComplete) {
    options({"apple", "apply"});
    typed(QStringLiteral("app"), 3);
    EXPECT_TRUE(text().link()->hasAutoCompleteOptions());
    text().AutoComplete = false;
    EXPECT_FALSE(text().link()->hasAutoCompleteOptions());
    text().AutoComplete = true;
    typed(QStringLiteral("cherry"), 6);
    EXPECT_FALSE(text().link()->hasAutoCompleteOptions());
}

TEST_F(Completion, AnotherWindowTakingTheFocusClosesThePopupAndKeepsTheFocus) {
    options({"apple", "apply"});
    typed(QStringLiteral("app"), 3);
    text().handleAutoCompleteKey();
    text().PositionAutoCompleteWindow(40, 20);
    ASSERT_TRUE(QTest::qWaitForWindowActive(popup()));
    fw::Window other(fw::WindowKind::Document, 200, 100);
    other.showWindow();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(popup());
    EXPECT_FALSE(text().m_bAutoCompleteVisible);
    // Gives a late attempt to activate the control's window the chance to happen before the check.
    // Closing after Return hands the focus back to the control; closing because of another window
    // must not.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &other);
    EXPECT_EQ(doc().getText(), QStringLiteral("app"));
}

} // namespace
