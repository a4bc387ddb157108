// The selection a screen reader is given is the one drawn, to the last
// letter: in the name cell a new element opens with ("Enter name" selected
// whole), in the same cell after keys that select (all, by Shift+arrows, by
// word, to the end, none), through the text interface a reader asks (its
// selection, and the text between its ends); the field's text one run of
// attributes, as a reader reads a line; and the units around a place of
// the field, answered at its end too.
#include <gtest/gtest.h>

#include <functional>

#include <QAccessible>
#include <QTest>

#include "framework/gui/ListBox.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/GridWindowKit.h"
#include "grid/ui/ListPageKit.h"
#include "text/ui/KClick.h"

namespace {

// What a reader is told of the widget's selection: "text@start-end", or
// "none".
QString toldSelection(QWidget* w) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    QAccessibleTextInterface* text = face ? face->textInterface() : nullptr;
    if (!text)
        return QStringLiteral("no text interface");
    if (text->selectionCount() == 0)
        return QStringLiteral("none");
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    return QStringLiteral("%1@%2-%3").arg(text->text(start, end)).arg(start).arg(end);
}

// What the field draws selected, in the same words.
QString drawnSelection(const QLineEdit* e) {
    if (!e->hasSelectedText())
        return QStringLiteral("none");
    return QStringLiteral("%1@%2-%3")
        .arg(e->selectedText())
        .arg(e->selectionStart())
        .arg(e->selectionStart() + e->selectedText().size());
}

// The Elements page with the name cell of a new element open, as a click
// on Add opens it ("Enter name" selected whole).
class SelectionTold : public ::testing::Test {
protected:
    void SetUp() override {
        tvtest::clickButton(page.w->EAdder);
        // The cell opens once the click has ended.
        ASSERT_TRUE(QTest::qWaitFor([&] { return page.list().activeCell() != nullptr; }));
        editor = page.list().activeCell();
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor->hasSelectedText(); }));
    }

    tvtest::ElementsWindow page{tvtest::threeElements()};
    fw::ListBoxCellEditor* editor = nullptr;
};

TEST_F(SelectionTold, AFieldsSelectionIsToldAsItIsDrawn) {
    EXPECT_EQ(toldSelection(editor), QStringLiteral("Enter name@0-10"));
    EXPECT_EQ(toldSelection(editor), drawnSelection(editor));

    const auto keys = [&](Qt::Key k, Qt::KeyboardModifiers mods = {}, int times = 1) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(editor, k, mods);
    };
    const struct {
        const char* name;
        std::function<void()> select;
        QString told;
    } cases[] = {
        {"typed over, then all by Shift+Home",
         [&] {
             QTest::keyClicks(editor, QStringLiteral("element"));
             keys(Qt::Key_Home, Qt::ShiftModifier);
         },
         QStringLiteral("element@0-7")},
        {"select all", [&] { keys(Qt::Key_A, Qt::ControlModifier); }, QStringLiteral("element@0-7")},
        {"two letters by Shift+Left from the end",
         [&] {
             keys(Qt::Key_End);
             keys(Qt::Key_Left, Qt::ShiftModifier, 2);
         },
         QStringLiteral("nt@5-7")},
        {"a word by Ctrl+Shift+Right",
         [&] {
             keys(Qt::Key_End);
             QTest::keyClicks(editor, QStringLiteral(" two"));
             keys(Qt::Key_Home);
             keys(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
         },
         QStringLiteral("element @0-8")},
        {"to the end by Shift+End",
         [&] {
             keys(Qt::Key_Home);
             keys(Qt::Key_Right, {}, 8);
             keys(Qt::Key_End, Qt::ShiftModifier);
         },
         QStringLiteral("two@8-11")},
        {"none", [&] { keys(Qt::Key_End); }, QStringLiteral("none")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.select();
        EXPECT_EQ(toldSelection(editor), c.told);
        EXPECT_EQ(drawnSelection(editor), c.told);
    }
    QTest::keyClick(editor, Qt::Key_Escape);
}

// A reader reads a line run of attributes by run, joining the runs that are
// alike (Orca joins those of one language): the field's text is one run,
// so the joined line ends at its last letter.
TEST_F(SelectionTold, AFieldsTextIsOneRunToItsLastLetter) {
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(editor)->textInterface();
    ASSERT_NE(text, nullptr);
    const int n = text->characterCount();
    ASSERT_EQ(n, 10);
    // The runs as a reader walks them, each from the end of the last.
    int joinedStart = -1, joinedEnd = -1;
    for (int offset = 0; offset < n;) {
        int start = -1, end = -1;
        text->attributes(offset, &start, &end);
        ASSERT_LE(start, offset);
        ASSERT_GT(end, offset) << "an empty run at " << offset;
        if (joinedStart < 0)
            joinedStart = start;
        joinedEnd = end;
        offset = end;
    }
    EXPECT_EQ(text->text(joinedStart, joinedEnd), QStringLiteral("Enter name"));
    int start = -1, end = -1;
    text->attributes(n, &start, &end);
    EXPECT_EQ(start, n);
    EXPECT_EQ(end, n);
    QTest::keyClick(editor, Qt::Key_Escape);
}

// A reader asks for the character, word and line around the caret, at the
// end of the text too (where the caret stands after typing), and is
// answered at once.
TEST_F(SelectionTold, AFieldsUnitsAroundAPlaceAreAnsweredAtItsEndToo) {
    QTest::keyClicks(editor, QStringLiteral("two words"));
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(editor)->textInterface();
    ASSERT_NE(text, nullptr);
    const auto unit = [&](int which, int offset, QAccessible::TextBoundaryType type) {
        int start = -2, end = -2;
        const QString t = which < 0   ? text->textBeforeOffset(offset, type, &start, &end)
                          : which > 0 ? text->textAfterOffset(offset, type, &start, &end)
                                      : text->textAtOffset(offset, type, &start, &end);
        return QStringLiteral("%1@%2-%3").arg(t).arg(start).arg(end);
    };
    using Q = QAccessible;
    const struct {
        const char* name;
        int which, offset;
        QAccessible::TextBoundaryType type;
        QString told;
    } cases[] = {
        {"the word at the end", 0, 9, Q::WordBoundary, QStringLiteral("words@4-9")},
        {"the character at the end", 0, 9, Q::CharBoundary, QStringLiteral("@9-9")},
        {"the line at the end", 0, 9, Q::LineBoundary, QStringLiteral("two words@0-9")},
        {"the sentence at the end", 0, 9, Q::SentenceBoundary, QStringLiteral("two words@0-9")},
        {"the word before the end", -1, 9, Q::WordBoundary, QStringLiteral(" @3-4")},
        {"the word after the end", 1, 9, Q::WordBoundary, QStringLiteral("@9-9")},
        {"the first word", 0, 0, Q::WordBoundary, QStringLiteral("two@0-3")},
        {"the word after the first", 1, 0, Q::WordBoundary, QStringLiteral(" @3-4")},
        {"the last letter", 0, 8, Q::CharBoundary, QStringLiteral("s@8-9")},
        {"past the end", 0, 10, Q::WordBoundary, QStringLiteral("@0-0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unit(c.which, c.offset, c.type), c.told);
    }
    // An edit a reader makes goes through the field's own editing.
    QAccessibleEditableTextInterface* editable = QAccessible::queryAccessibleInterface(editor)->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    editable->replaceText(0, 3, QStringLiteral("six"));
    editable->insertText(9, QStringLiteral("!"));
    EXPECT_EQ(editor->text(), QStringLiteral("six words!"));
    QTest::keyClick(editor, Qt::Key_Escape);
}

} // namespace
