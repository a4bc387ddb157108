// The grid window's console: tagged output, a dialogue that waits for a
// typed answer and a click without blocking, the modes after each answer,
// the blocked deletes and drags, and the reports that halt the console.
// The console is a real formatted-text pane; clicks arrive at its points.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/TestHooks.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "script/GridScripts.h"
#include "util/FileUTestSupport.h"
#include "richtext/FTParagraph.h"
#include "support/DialogAnswers.h"
#include "support/PaneKit.h"
#include "util/ui/CursorU.h"
#include "util/Settings.h"

namespace {

using tv::GridScripts;

struct Console : tvtest::ProgramFolders {
    void SetUp() override {
        ProgramFolders::SetUp();
        window = new tv::FWindow;
        window->resize(500, 400);
        window->show();
        pane = window->ftc();
        scripts = std::make_unique<GridScripts>(nullptr, pane);
    }
    void TearDown() override {
        scripts.reset();
        delete window.data();
        ProgramFolders::TearDown();
    }
    void script(const QString& name, const QByteArray& source) {
        write(tv::AppSettings().FDoc.child(QStringLiteral("GridScripts")), name + QStringLiteral(".tavroscript"), source);
        scripts->ScriptFolderAdd(QStringLiteral("GridScripts"));
    }
    // The pane point at the offset of the paragraph.
    QPoint at(int paragraph, int offset) const { return tvtest::pointOf(*pane, paragraph, offset); }
    bool click(int paragraph, int offset) {
        const QPoint p = at(paragraph, offset);
        return scripts->DoClick(p.x(), p.y());
    }
    // What a user types, put at the end of the text.
    void typeAtEnd(const QString& text) {
        const auto doc = pane->getDoc();
        const auto last = doc->getParagraph(doc->getParagraphCount() - 1);
        doc->setInsertionPoint(last, last->getLength(), false);
        doc->insertString(text, {});
        pane->updateDisplay(true, true);
    }
    QString text() const { return pane->itsText().replace(QLatin1Char('\r'), QLatin1Char('\n')); }
    // The script's vector "answers".
    QStringList answers() const {
        QStringList out;
        for (qint64 i = 0; i < scripts->vCount({QStringLiteral("answers")}); ++i)
            out << scripts->vGet(i, {QStringLiteral("answers")});
        return out;
    }

    QPointer<tv::FWindow> window;
    tv::FPane* pane = nullptr;
    std::unique_ptr<GridScripts> scripts;
};

TEST_F(Console, APromptIsOneParagraphTaggedWithItsLength) {
    scripts->Output(QStringLiteral("*\\Name? "));
    tv::ConsolePane& console = *scripts->console();
    EXPECT_EQ(console.LastParagraph(), 0);
    EXPECT_EQ(console.ParagraphText(0), QStringLiteral("Name? "));
    ASSERT_TRUE(console.TagOf(0));
    EXPECT_EQ(console.TagOf(0)->code, QStringLiteral("*"));
    EXPECT_EQ(console.TagOf(0)->length, 6);
    // Two separators: only the middle part shows; no separator: no tag.
    scripts->Output(QStringLiteral("\na\\b\\c\nplain"));
    EXPECT_EQ(console.ParagraphText(1), QStringLiteral("b"));
    EXPECT_EQ(console.TagOf(1)->code, QStringLiteral("a"));
    EXPECT_FALSE(console.TagOf(2));
    EXPECT_EQ(console.ParagraphText(2), QStringLiteral("plain"));
}

TEST_F(Console, StylesApplyForOneOutputOrUntilChanged) {
    scripts->StyleAdd(QStringLiteral("Big"), QStringLiteral("Helvetica"), 14, QStringLiteral("B"), fw::Color(255, 0, 0));
    scripts->OutputStyled(QStringLiteral("loud"), QStringLiteral("big"));
    scripts->StyleSet(QStringLiteral("Never added"));
    scripts->Output(QStringLiteral("plain"));
    const QList<tv::TextRun> runs = pane->paragraphs().value(0).runs;
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0].text, QStringLiteral("loud"));
    EXPECT_EQ(runs[0].bold, true);
    EXPECT_EQ(runs[0].size, 14);
    EXPECT_EQ(runs[0].color, fw::Color(255, 0, 0));
    EXPECT_EQ(runs[1].text, QStringLiteral("plain"));
    EXPECT_EQ(runs[1].bold, false);
    EXPECT_EQ(runs[1].size, 9);
}

// The dialogue of the grid window: a typed answer, then a click on a
// clickable paragraph; each answer resumes the script once.
TEST_F(Console, ADialogueAsksForATypedAnswerAndAClick) {
    script(QStringLiteral("Ask"),
           "Select Case ScriptState()\n"
           "Case \"\"\n"
           "  Output(\"*\\Name? \")\n"
           "  ScriptWait(\"Answer\", 3)\n"
           "Case \"Answer\"\n"
           "  hSet(Input(), \"name\")\n"
           "  Output(EOL() + \"Q1\\Pick me\" + EOL() + \"*\\Or type: \")\n"
           "  ScriptWait(\"Clicked\", 3)\n"
           "Case \"Clicked\"\n"
           "  hSet(InCode() + \":\" + Input(), \"picked\")\n"
           "  vPush(1, \"runs\")\n"
           "End Select\n");
    scripts->ScriptStart(QStringLiteral("/Ask/"), {});
    EXPECT_EQ(scripts->GetiMode(), GridScripts::kText);
    EXPECT_EQ(scripts->DumpStack(), QStringLiteral("Stack:\n  1: /Ask.tavroscript/Answer\n"));
    // Inside the prompt a click answers nothing; after it the caret goes there.
    EXPECT_TRUE(click(0, 2));
    EXPECT_FALSE(click(0, 6));
    EXPECT_EQ(scripts->GetiMode(), GridScripts::kText);
    // Deletes stop at the prompt; drags reach only the typed part.
    typeAtEnd(QStringLiteral("Ann"));
    EXPECT_FALSE(scripts->DoCommand(QStringLiteral("deleteBackward:")));
    QPoint p = at(0, 3);
    EXPECT_TRUE(scripts->DoLocForbidden(p.x(), p.y()));
    p = at(0, 7);
    EXPECT_FALSE(scripts->DoLocForbidden(p.x(), p.y()));
    EXPECT_TRUE(scripts->DoCommand(QStringLiteral("moveLeft:")));
    EXPECT_TRUE(scripts->DoCommand(QStringLiteral("insertNewline:")));
    EXPECT_EQ(scripts->hGet({QStringLiteral("name")}), QStringLiteral("Ann"));
    EXPECT_EQ(scripts->GetiMode(), GridScripts::kText);
    // Caret right after the new prompt: a delete is blocked.
    EXPECT_TRUE(scripts->DoCommand(QStringLiteral("deleteBackward:")));
    // A click on the clickable paragraph answers with its code, once.
    EXPECT_TRUE(click(1, 1));
    EXPECT_EQ(scripts->hGet({QStringLiteral("picked")}), QStringLiteral("Q1:Pick me"));
    EXPECT_EQ(scripts->vCount({QStringLiteral("runs")}), 1);
    // The last state neither waited nor halted: the dialogue is over and
    // clicks are ordinary again.
    EXPECT_EQ(scripts->GetiMode(), GridScripts::kIdle);
    EXPECT_FALSE(click(1, 1));
    EXPECT_EQ(scripts->vCount({QStringLiteral("runs")}), 1);
}

TEST_F(Console, ASecondResumeFindsTheStackEmptyAndHalts) {
    script(QStringLiteral("Wait"),
           "If ScriptState() = \"\" Then\n"
           "  Output(\"Click anywhere\")\n"
           "  ScriptWait(\"Go\", 2)\n"
           "End If\n");
    scripts->ScriptStart(QStringLiteral("/Wait/"), {});
    EXPECT_EQ(scripts->GetiMode(), GridScripts::kClick);
    EXPECT_TRUE(scripts->DoCommand(QStringLiteral("insertNewline:")));
    EXPECT_EQ(scripts->InCode(), QStringLiteral("$"));
    EXPECT_EQ(scripts->GetiMode(), GridScripts::kIdle);
    // The window resumes again as if the script had waited.
    scripts->ScriptWait(QStringLiteral("/Wait/Go"), GridScripts::kClick);
    scripts->FlowStack().clear();
    EXPECT_TRUE(click(0, 1));
    // A run from the top gave the empty name back when it ended.
    EXPECT_TRUE(text().contains(QStringLiteral("Exception in  --  Script Stack Empty -- Flow in \n")))
        << qPrintable(text());
    EXPECT_TRUE(text().contains(QStringLiteral("Script halted in ")));
    EXPECT_EQ(scripts->GetiMode(), GridScripts::kIdle);
}

TEST_F(Console, HaltAndReportWriteTheirLinesAndEndTheDialogue) {
    scripts->ScriptWait(QStringLiteral("/x/y"), 7);
    EXPECT_EQ(scripts->GetiMode(), 7);
    scripts->Halt(QString());
    EXPECT_EQ(text(), QString());
    EXPECT_EQ(scripts->GetiMode(), 0);
    scripts->Halt(QStringLiteral("Closing"));
    EXPECT_EQ(text(), QStringLiteral("\n\nClosingScript halted in \n\n"));
    scripts->TextClear();
    scripts->Report(QStringLiteral("any"), QStringLiteral("t"));
    EXPECT_EQ(text(), QStringLiteral("\n\nt\nScript halted in \n\n"));
    EXPECT_TRUE(scripts->DoCommand(QStringLiteral("cancelOperation:")));
    EXPECT_TRUE(text().endsWith(QStringLiteral("Escape key pressed\nScript halted in \n\n")));
}

TEST_F(Console, DumpShowsStateModeAndStack) {
    EXPECT_EQ(scripts->Dump(), QStringLiteral("Script Data:-   State:   Mode: 0\nStack:\n\n  Scripts:-\n"));
    const struct Row {
        const char* key;
        bool result;
    } rows[] = {{"\\", true}, {"a", false}, {"\t", true}, {"\b", false}};
    for (const Row& r : rows)
        EXPECT_EQ(scripts->DoKeyx(QString::fromLatin1(r.key)), r.result) << r.key;
}

// The pane keeps the cursor a code gives (null for a code without one).
TEST_F(Console, ACursorShowsWhatAClickWouldDo) {
    scripts->Output(QStringLiteral("Q\\clickable\n*\\Earlier prompt\nplain\n*\\Prompt"));
    const struct Row {
        const char* name;
        qint64 mode;
        int paragraph;   // -1: a point with no position
        int code;
    } rows[] = {
        {"a clickable code", GridScripts::kMenu, 0, 42},
        {"a prompt above the last line", GridScripts::kMenu, 1, 0},
        {"an untagged line", GridScripts::kMenu, 2, 0},
        {"the last prompt, a menu waiting", GridScripts::kMenu, 3, 1},
        {"the last prompt, a construct's values waiting", GridScripts::kCMenu, 3, 1},
        {"the last prompt, a typed line waiting", GridScripts::kText, 3, 0},
        {"no position", GridScripts::kMenu, -1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        scripts->ScriptWait(QStringLiteral("/x/y"), r.mode);
        pane->itsMouseCursor = nullptr;
        const QPoint p = r.paragraph < 0 ? QPoint(-5000, -5000) : at(r.paragraph, 2);
        scripts->DoSetCursor(p.x(), p.y());
        EXPECT_EQ(pane->itsMouseCursor, tv::CursorU::ForCode(r.code));
    }
    QPoint p = at(2, 2);
    EXPECT_TRUE(scripts->DoLocForbidden(p.x(), p.y()));
    EXPECT_FALSE(scripts->DoLocForbidden(-5000, -5000));
    // Waiting for an answer shows the normal cursor, any other mode the pane's own.
    for (const qint64 mode : {GridScripts::kClick, GridScripts::kText, GridScripts::kCMenu, GridScripts::kMenu}) {
        pane->itsMouseCursor = nullptr;
        scripts->ScriptWait(QStringLiteral("/x/y"), mode);
        EXPECT_EQ(pane->itsMouseCursor, tv::CursorU::ForCode(0)) << mode;
    }
    scripts->ScriptWait(QStringLiteral("/x/y"), 7);
    EXPECT_EQ(pane->itsMouseCursor, nullptr);
}

// A drag is blocked everywhere but after the prompt of the last line, and
// only while an answer is typed or chosen; it reads the line under it into
// the answer, keeping the answer where there is no line.
TEST_F(Console, ADragReachesOnlyTheTypedPartOfTheLastPrompt) {
    scripts->Output(QStringLiteral("Q\\clickable\nplain\n*\\Name? "));
    scripts->Output(QStringLiteral("Ann"));   // as if typed after the prompt
    const struct Row {
        const char* name;
        qint64 mode;
        int paragraph;   // -1: a point with no position
        int offset;
        bool blocked;
        const char* input;
        const char* code;
    } rows[] = {
        {"idle", GridScripts::kIdle, 2, 7, false, "Name? Ann", "*"},
        {"inside the prompt", GridScripts::kText, 2, 2, true, "Name? Ann", "*"},
        {"after the prompt", GridScripts::kText, 2, 7, false, "Name? Ann", "*"},
        {"after the prompt, a menu waiting", GridScripts::kMenu, 2, 6, false, "Name? Ann", "*"},
        {"a clickable line", GridScripts::kCMenu, 0, 1, true, "clickable", "Q"},
        {"an untagged line", GridScripts::kText, 1, 1, true, "plain", "Q"},
        {"no position", GridScripts::kText, -1, 0, true, "plain", "Q"},
        {"a click waiting", GridScripts::kClick, 2, 7, false, "Name? Ann", "*"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        scripts->ScriptWait(QStringLiteral("/x/y"), r.mode);
        const QPoint p = r.paragraph < 0 ? QPoint(-5000, -5000) : at(r.paragraph, r.offset);
        EXPECT_EQ(scripts->DoDrag(p.x(), p.y()), r.blocked);
        EXPECT_EQ(scripts->Input(), QString::fromLatin1(r.input));
        EXPECT_EQ(scripts->InCode(), QString::fromLatin1(r.code));
    }
}

// A menu the script prepared under "M": a click on the prompt pops it up,
// and each answer (a choice, or nothing when the menu is dismissed) is echoed
// after the prompt and resumes the script once.
TEST_F(Console, AScriptsMenuAnswersOnceForEachChoice) {
    script(QStringLiteral("Menu"),
           "Select Case ScriptState()\n"
           "Case \"\"\n"
           "  hSet(\"Red\\Green\", \"M\")\n"
           "  hSet(\"Q\", \"code\")\n"
           "  Output(\"*\\Colour? \")\n"
           "  ScriptWait(\"Chosen\", 5)\n"
           "Case \"Chosen\"\n"
           "  vPush(Input(), \"answers\")\n"
           "  Output(EOL() + hGet(\"code\") + \"\\Again: \")\n"
           "  ScriptWait(\"Chosen\", 5)\n"
           "End Select\n");
    fw::TestHooks::Scope hooks;
    scripts->ScriptStart(QStringLiteral("/Menu/"), {});
    ASSERT_EQ(scripts->GetiMode(), GridScripts::kMenu) << qPrintable(text());
    QStringList shown;
    fw::TestHooks::answerPopUp([&](fw::MenuItem& menu) -> fw::MenuItem* {
        for (fw::MenuItem* item : menu.items())
            shown << item->text();
        return menu.item(1);
    });
    EXPECT_TRUE(click(0, 2));
    EXPECT_EQ(shown, QStringList({"Red", "Green"}));
    EXPECT_EQ(scripts->Input(), QStringLiteral("Green"));
    EXPECT_EQ(answers(), QStringList({"Green"}));
    EXPECT_EQ(scripts->console()->ParagraphText(0), QStringLiteral("Colour? Green"));
    // The new prompt carries a clickable code: the menu's answer still
    // resumes once, not once more for the code.
    scripts->hSet(fw::Variant(QStringLiteral("*")), QStringLiteral("code"));
    fw::TestHooks::answerPopUp(QString());   // dismissed
    EXPECT_TRUE(click(1, 2));
    EXPECT_EQ(answers(), QStringList({"Green", ""}));
    EXPECT_EQ(scripts->GetiMode(), GridScripts::kMenu);
    // No menu under "M": a click on the prompt changes nothing.
    scripts->hSet(fw::Variant(QString()), QStringLiteral("M"));
    EXPECT_TRUE(click(2, 2));
    EXPECT_EQ(scripts->vCount({QStringLiteral("answers")}), 2);
    EXPECT_EQ(scripts->GetiMode(), GridScripts::kMenu);
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
}

// What the user types after a selected answer replaces it.
TEST_F(Console, AnOfferedAnswerIsSelectedAndTheBackgroundSet) {
    scripts->Output(QStringLiteral("*\\Name? "));
    scripts->OutputSelect(QStringLiteral("Ann"));
    fw::Ref<tv::FTInsertionOffset> start, end;
    pane->getDoc()->getSelectionRange(start, end);
    EXPECT_EQ(start->paragraph, 0);
    EXPECT_EQ(start->offset, 6);
    EXPECT_EQ(end->offset, 9);
    scripts->DoSetFocus();
    QTest::keyClicks(pane, QStringLiteral("Bob"));
    EXPECT_EQ(scripts->console()->ParagraphText(0), QStringLiteral("Name? Bob"));
    EXPECT_EQ(scripts->console()->Input(), QStringLiteral("Bob"));

    scripts->SetBackColor(fw::Color(200, 220, 240));
    EXPECT_EQ(pane->BackColor(), fw::Color(200, 220, 240));
}

// An alert the user closes with Escape ends the dialogue; one closed with
// OK lets the script go on.
TEST_F(Console, AnAlertClosedWithEscapeHaltsTheConsole) {
    script(QStringLiteral("Warn"), "Alert(\"Careful\", \"It is late\")\nOutput(\"went on\")\n");
    const struct Row {
        const char* name;
        int answer;   // 0 OK, 1 Escape
        bool halted;
    } rows[] = {{"OK", 0, false}, {"Escape", 1, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        scripts->TextClear();
        scripts->ScriptWait(QStringLiteral("/x/y"), GridScripts::kText);
        fw::TestHooks::Scope hooks;
        tvtest::SeenDialog seen;
        tvtest::answerMessage(r.answer, &seen);
        scripts->ClearScripts();
        scripts->ScriptStart(QStringLiteral("/Warn/"), {});
        EXPECT_EQ(seen.heading, QStringLiteral("Careful"));
        EXPECT_EQ(text().contains(QStringLiteral("Escape key pressed\nScript halted in Warn.tavroscript")), r.halted)
            << qPrintable(text());
        EXPECT_TRUE(text().contains(QStringLiteral("went on"))) << "Halt stops no running script";
        EXPECT_EQ(scripts->GetiMode() == GridScripts::kIdle, r.halted);
    }
}

// Emptying the context is the window's business when it closes: a script
// that names it gets a compile error, and the console goes on.
TEST_F(Console, AScriptCannotEmptyItsConsolesContext) {
    script(QStringLiteral("Wipe"), "Clear\nOutput(\"not here\")\n");
    scripts->ScriptStart(QStringLiteral("/Wipe/"), {});
    EXPECT_TRUE(text().contains(QStringLiteral("Script halted in "))) << qPrintable(text());
    EXPECT_FALSE(text().contains(QStringLiteral("not here")));
    EXPECT_NO_THROW(scripts->Output(QStringLiteral("still here")));
    EXPECT_TRUE(text().endsWith(QStringLiteral("still here"))) << qPrintable(text());
}

TEST_F(Console, AClearedConsoleReportsToTheLog) {
    scripts->Clear();
    EXPECT_THROW(scripts->Output(QStringLiteral("x")), fw::NilObjectException);
    scripts->Report(QStringLiteral("t"), QStringLiteral("gone"));   // no raise: the log has it
    EXPECT_EQ(scripts->GetiMode(), 0);
}

} // namespace
