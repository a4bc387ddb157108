// The meta values on the Options page: the row control on its own (what it
// raises and when), and in the grid window (ticks without steps, symbol and
// name edits as steps that undo exactly, refused symbols, what the value
// menus then offer).
#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "framework/gui/CheckBox.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/TextField.h"
#include "framework/gui/Window.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/GridWindowKit.h"
#include "grid/ui/cMetavalue.h"
#include "support/DialogAnswers.h"
#include "text/cUndo.h"

namespace {

// Selects the field's text and types over it.
void typeOver(fw::TextField* f, const QString& s) {
    // The keys go to the widget that focusTarget() returns, and it must have the focus first. Once
    // all text is selected, the next key replaces it; otherwise "y" would be inserted beside the
    // old symbol.
    QWidget* t = f->focusTarget();
    t->setFocus();
    QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
    // keyClicks sends no key at all for an empty string, so the old text would stay; Delete
    // removes the selection instead.
    if (s.isEmpty())
        QTest::keyClick(t, Qt::Key_Delete);
    else
        QTest::keyClicks(t, s);
}

// --- the row on a window of its own: no grid, so its current symbol is its
// code and its current name empty.

struct LoneRow : ::testing::Test {
    // Builds the row beside a second field that exists to take the focus. The three handlers turn
    // each report into a line of text, so one list comparison checks kind, order and number of
    // reports.
    void SetUp() override {
        window = new fw::Window(fw::WindowKind::Document, 300, 60);
        row = window->add<tv::cMetavalue>(QStringLiteral("Row"), 10, 10, 100, 20);
        after = window->add<fw::TextField>(QStringLiteral("After"), 10, 35, 100, 20);
        row->metaChanged.bind([this](const QString& m, bool on) { raised << m + (on ? " on" : " off"); });
        row->symbolChanged.bind([this](const QString& m, const QString& s) { raised << m + " symbol " + s; });
        row->nameChanged.bind([this](const QString& m, const QString& n) { raised << m + " name " + n; });
        window->showWindow();
        window->activateWindow();
        // Key events need an active window. A failed ASSERT here skips the test body, while
        // TearDown still deletes the window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        row->SetSilent(QStringLiteral("?"), QStringLiteral("?"), QString(), false);
    }
    void TearDown() override { delete window; }
    // Commits a pending edit by moving the focus out of the row. Events are processed before the
    // caller reads what was raised.
    void leave() {
        after->focusTarget()->setFocus();
        QApplication::processEvents();
    }

    fw::Window* window = nullptr;
    tv::cMetavalue* row = nullptr;
    fw::TextField* after = nullptr;
    // Reports in order of arrival, such as "? on", "? symbol x" or "? name Open". An emptied
    // symbol gives "? symbol " with the blank at its end.
    QStringList raised;
};

// Each case types, checks that the field is already cut to one character with nothing raised, then
// commits with Return and again by leaving. A report made on both occasions would appear twice in
// the list and fail.
TEST_F(LoneRow, TheSymbolKeepsOneCharacterAndIsReportedOnceWhenCommittedChanged) {
    const struct Row {
        const char* name;
        std::function<void(tv::cMetavalue&)> type;
        const char* shown;
        QStringList raised;   // after Return and leaving the field
    } rows[] = {
        {"typed in front",
         [](tv::cMetavalue& r) {
             // Home puts the cursor before the "?", so the text becomes "x?" and its first
             // character, "x", is kept.
             r.symtxt()->focusTarget()->setFocus();
             QTest::keyClick(r.symtxt()->focusTarget(), Qt::Key_Home);
             QTest::keyClicks(r.symtxt()->focusTarget(), QStringLiteral("x"));
         },
         "x", {"? symbol x"}},
        {"typed after",
         [](tv::cMetavalue& r) {
             // Here the text becomes "?x" and is cut back to "?". That equals the current symbol,
             // so the commit reports nothing.
             r.symtxt()->focusTarget()->setFocus();
             QTest::keyClick(r.symtxt()->focusTarget(), Qt::Key_End);
             QTest::keyClicks(r.symtxt()->focusTarget(), QStringLiteral("x"));
         },
         "?", {}},
        {"pasted, several characters",
         [](tv::cMetavalue& r) {
             // A paste brings several characters in one change, so the cut must hold for "abc" as
             // a whole and not just key by key.
             QApplication::clipboard()->setText(QStringLiteral("abc"));
             r.symtxt()->focusTarget()->setFocus();
             QTest::keyClick(r.symtxt()->focusTarget(), Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(r.symtxt()->focusTarget(), Qt::Key_V, Qt::ControlModifier);
         },
         "a", {"? symbol a"}},
        {"an ampersand is refused", [](tv::cMetavalue& r) { typeOver(r.symtxt(), QStringLiteral("&")); }, "?", {}},
        {"another character, then the old one again",
         [](tv::cMetavalue& r) {
             // The commit compares the final text with the current symbol, so passing through "y"
             // on the way back to "?" counts as no change.
             typeOver(r.symtxt(), QStringLiteral("y"));
             typeOver(r.symtxt(), QStringLiteral("?"));
         },
         "?", {}},
        {"emptied", [](tv::cMetavalue& r) { typeOver(r.symtxt(), QString()); }, "", {"? symbol "}},
        {"a name", [](tv::cMetavalue& r) { typeOver(r.namTxt(), QStringLiteral("Open")); }, "?", {"? name Open"}},
        {"tabbing through",
         [](tv::cMetavalue& r) {
             r.metChk()->focusTarget()->setFocus();
             // The focused widget is asked for anew on each pass because every Tab moves the
             // focus.
             for (int i = 0; i < 3; ++i)
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
         },
         "?", {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        row->SetSilent(QStringLiteral("?"), QStringLiteral("?"), QString(), false);
        // All cases share one row, and SetSilent leaves the marks of a pending edit standing. They
        // are cleared by hand so that one case cannot leak into the next.
        row->symbolChanging = row->nameChanging = false;
        raised.clear();
        r.type(*row);
        EXPECT_EQ(row->symtxt()->text(), QString::fromLatin1(r.shown));
        EXPECT_TRUE(raised.isEmpty());   // nothing before the commit
        if (QWidget* focused = QApplication::focusWidget())
            QTest::keyClick(focused, Qt::Key_Return);
        leave();
        EXPECT_EQ(raised, r.raised);
    }
}

TEST_F(LoneRow, TicksAreReportedAtOnceAndSettingFromCodeRaisesNothing) {
    // The click is aimed near the left edge, at (5, 10), instead of the centre that mouseClick
    // takes by default.
    QTest::mouseClick(row->metChk()->focusTarget(), Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_EQ(raised, QStringList{"? on"});
    // This also turns the tick off again, yet the count stays at the one report from the click.
    row->SetSilent(QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("Any"), false);
    EXPECT_EQ(raised.size(), 1);

    // A pending edit keeps its mark through a silent setting; the commit
    // compares the field's new text with the current symbol.
    typeOver(row->symtxt(), QStringLiteral("z"));
    // The field's "z" is replaced by "*" while the mark stays set. On leaving, "*" is compared
    // with the current symbol "*", so the mark is cleared and nothing is raised.
    row->SetSilent(QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("Any"), false);
    EXPECT_TRUE(row->symbolChanging);
    leave();
    EXPECT_FALSE(row->symbolChanging);
    EXPECT_EQ(raised.size(), 1);
}

// --- the rows in the grid window.

struct MetaWindow : tvtest::ShownGridWindow {
    // g and the window share one grid, so the tests can read directly what an edit in the window
    // has stored.
    explicit MetaWindow(const fw::Ref<tv::Grid>& grid) : ShownGridWindow(grid), g(grid) {}
    // The click takes the focus from the edited field and so commits it. The tests that list the
    // undo steps rely on the click adding none itself.
    void leave() {
        QTest::mouseClick(w->SContext->focusTarget(), Qt::LeftButton);
        QApplication::processEvents();
    }
    void tick(tv::cMetavalue* row) {
        QTest::mouseClick(row->metChk()->focusTarget(), Qt::LeftButton, {}, QPoint(5, 10));
    }
    // The meta values at the head of the construct's menu of ratings (the
    // construct's own ratings follow, each beginning with its number).
    QStringList offered(int construct) {
        const fw::Array<QString> all = g->GetCValues(construct);
        QStringList out;
        // ubound() is the last valid index, hence the <=. front() needs a non-empty entry, and the
        // first entry that begins with a digit ends the meta values.
        for (int i = 0; i <= all.ubound() && !all[i].front().isDigit(); ++i)
            out << all[i];
        return out;
    }
    fw::Ref<tv::Grid> g;
};

// Construct 0 holds "?" and "!", construct 1 only ratings.
fw::Ref<tv::Grid> metaGrid() {
    // Reading the grid back from its own text gives it the form that an undo restores, so the
    // texts before an edit and after its undo can be compared exactly.
    auto g = tvtest::smallGrid();
    auto c = g->Constructs->GetConstruct(0);
    c->SetValue(0, QStringLiteral("?"));
    c->SetValue(1, QStringLiteral("!"));
    return tvtest::readBack(g);
}

TEST(GridWindowMeta, ANewGridShowsTheDefaultsAndTicksAreNoSteps) {
    MetaWindow m(metaGrid());
    const struct {
        tv::cMetavalue* row;
        const char* code;
        const char* name;
    } rows[] = {{m.w->SMOpen, "?", "Open"},   {m.w->SMAny, "*", "Any"},   {m.w->SMInapplicable, "~", "Inapplicable"},
                {m.w->SMUnknown, "!", "Unknown"}, {m.w->SMNone, "^", "None"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.code);
        const QString code = QLatin1String(r.code);
        EXPECT_EQ(r.row->metavalue, code);
        EXPECT_EQ(r.row->symtxt()->text(), code);
        EXPECT_EQ(r.row->namTxt()->text(), QString::fromLatin1(r.name));
        EXPECT_FALSE(r.row->metChk()->value());
        EXPECT_FALSE(m.g->DataExists(code));
        EXPECT_FALSE(m.g->DataExists(code + code));
    }
    EXPECT_FALSE(m.g->DataExists("Meta"));
    // Offered: what a construct holds, none to the other.
    EXPECT_EQ(m.offered(0), (QStringList{"? Open", "! Unknown"}));
    EXPECT_EQ(m.offered(1), QStringList());

    m.tick(m.w->SMOpen);
    m.tick(m.w->SMAny);
    // The ticks share one number under "Meta". They mark the grid as changed although no undo step
    // is recorded.
    EXPECT_EQ(m.g->Data("Meta").toInt64(), 3);
    EXPECT_TRUE(m.w->UndoData.isEmpty());
    EXPECT_EQ(m.w->currState, 0);
    EXPECT_TRUE(m.w->Changed);
    // Construct 0 already holds "?", so ticking Open adds no second entry, and "* Any" follows the
    // values held. Construct 1 holds neither and gains both.
    EXPECT_EQ(m.offered(0), (QStringList{"? Open", "! Unknown", "* Any"}));
    EXPECT_EQ(m.offered(1), (QStringList{"? Open", "* Any"}));
    // A second click unticks. With no tick left the entry is removed, not kept as 0.
    m.tick(m.w->SMOpen);
    m.tick(m.w->SMAny);
    EXPECT_FALSE(m.g->DataExists("Meta"));

    // The step before a tick takes it back; the rows follow the grid.
    const QString before = m.text();
    typeOver(m.w->SMAny->namTxt(), QStringLiteral("Whatever"));
    m.leave();
    m.tick(m.w->SMNone);
    // The name edit is the only step, and it restores the grid as it was before that edit. The
    // later tick of None therefore disappears with it.
    m.pressUndo();
    EXPECT_EQ(m.text(), before);
    EXPECT_FALSE(m.w->SMNone->metChk()->value());
    EXPECT_EQ(m.w->SMAny->namTxt()->text(), QStringLiteral("Any"));
}

// The table names the row by member pointer because each case opens a new window. Exactly one
// caption is expected even where Return has committed the edit before the focus leaves.
TEST(GridWindowMeta, SymbolAndNameEditsAreStepsThatUndoToTheExactText) {
    const struct Row {
        const char* name;
        tv::cMetavalue* tv::GridWindow::*row;
        bool symbol;
        const char* typed;
        bool byReturn;
        const char* key;
        const char* caption;
    } rows[] = {
        {"a symbol, by Return", &tv::GridWindow::SMOpen, true, "x", true, "?", "Change Metavalue Symbol"},
        {"an empty symbol", &tv::GridWindow::SMAny, true, "", false, "*", "Change Metavalue Symbol"},
        {"a name, by leaving", &tv::GridWindow::SMNone, false, "Nothing", false, "^^", "Change Metavalue Name"},
        {"a name in other letter case", &tv::GridWindow::SMOpen, false, "open", true, "??", "Change Metavalue Name"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MetaWindow m(metaGrid());
        tv::cMetavalue* r = m.w.get()->*row.row;
        fw::TextField* field = row.symbol ? r->symtxt() : r->namTxt();
        // Taken from the field, not from the grid, since a default symbol or name has no entry
        // there.
        const QString shown = field->text();
        const QString before = m.text();
        typeOver(field, QLatin1String(row.typed));
        if (row.byReturn)
            QTest::keyClick(field->focusTarget(), Qt::Key_Return);
        m.leave();
        EXPECT_EQ(m.g->Data(QString::fromLatin1(row.key)).toString(), QString::fromLatin1(row.typed));
        // An empty symbol is stored as an entry of its own, which differs from having no entry and
        // showing the default. The text comparison alone does not establish that.
        EXPECT_TRUE(m.g->DataExists(QLatin1String(row.key)));
        EXPECT_EQ(m.steps(), QStringList{QString::fromLatin1(row.caption)});
        EXPECT_TRUE(m.w->Changed);
        m.pressUndo();
        EXPECT_EQ(m.text(), before);
        EXPECT_EQ(field->text(), shown);
    }
}

TEST(GridWindowMeta, ANewSymbolIsShownAndReadAndTheOldOneRemovesTheEntry) {
    MetaWindow m(metaGrid());
    typeOver(m.w->SMOpen->symtxt(), QStringLiteral("o"));
    m.leave();
    auto open = m.g->Constructs->GetConstruct(0);
    EXPECT_EQ(open->GetValStr(0, true), QStringLiteral("o"));
    // The symbol is translated in both directions: a stored "?" is shown as "o", and a typed "o"
    // is read as "?". Changing a symbol therefore rewrites no ratings.
    EXPECT_EQ(m.g->DecodeVal(QStringLiteral("o"), true).toString(), QStringLiteral("?"));
    EXPECT_EQ(open->Value(0).toString(), QStringLiteral("?"));   // stored ratings keep the code

    typeOver(m.w->SMNone->namTxt(), QStringLiteral("Nothing"));
    m.leave();
    m.tick(m.w->SMNone);
    // Construct 1 is offered only the ticked None, under its new name. Giving Open another symbol
    // does not tick it.
    EXPECT_EQ(m.offered(1), QStringList{"^ Nothing"});

    typeOver(m.w->SMOpen->symtxt(), QStringLiteral("?"));
    m.leave();
    // Typing the code itself returns to the default, so the entry is removed instead of storing
    // "?" under "?". It is still a step, the third in the list below; the tick is not among them.
    EXPECT_FALSE(m.g->DataExists("?"));
    EXPECT_EQ(open->GetValStr(0, true), QStringLiteral("?"));
    EXPECT_EQ(m.steps(), (QStringList{"Change Metavalue Symbol", "Change Metavalue Name", "Change Metavalue Symbol"}));
}

// Ratings are typed as numbers, so a symbol such as "5" or "-" would clash with them, and "*"
// already stands for Any. A refusal must leave the field, grid text, undo steps and Changed as
// they were.
TEST(GridWindowMeta, ASymbolThatWouldTakeOverTypedRatingsIsRefusedWithAMessage) {
    const struct Row {
        const char* name;
        const char* typed;
    } rows[] = {
        {"a digit", "5"}, {"a minus", "-"}, {"a plus", "+"}, {"a point", "."}, {"a blank", " "},
        {"another meta value's code", "*"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MetaWindow m(metaGrid());
        const QString before = m.text();
        fw::TestHooks::Scope hooks;
        tvtest::SeenDialog seen;
        // The answer is queued before the Return that brings up the alert, and seen receives what
        // the alert showed.
        tvtest::answerMessage(0, &seen);
        typeOver(m.w->SMOpen->symtxt(), QLatin1String(row.typed));
        QTest::keyClick(m.w->SMOpen->symtxt()->focusTarget(), Qt::Key_Return);
        m.leave();
        EXPECT_EQ(seen.kind, QStringLiteral("Alert"));
        EXPECT_EQ(seen.heading, QStringLiteral("\"%1\" cannot be the symbol of Open").arg(QString::fromLatin1(row.typed)));
        EXPECT_TRUE(seen.description.endsWith(QStringLiteral("The symbol stays \"?\".")));
        // No answer left over means that the alert really came and used the queued one.
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
        EXPECT_EQ(m.w->SMOpen->symtxt()->text(), QStringLiteral("?"));
        EXPECT_EQ(m.text(), before);
        EXPECT_TRUE(m.w->UndoData.isEmpty());
        EXPECT_FALSE(m.w->Changed);
    }
}

} // namespace
