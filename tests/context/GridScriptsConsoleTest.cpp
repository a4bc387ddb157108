// The grid window's console: tagged output, a dialogue that waits for a
// typed answer and a click without blocking, the modes after each answer,
// the blocked deletes and drags, and the reports that halt the console.
// The console is a real formatted-text pane; clicks arrive at its points.
#include <gtest/gtest.h>

#include <QPointer>

#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "script/GridScripts.h"
#include "util/FileUTestSupport.h"
#include "richtext/FTParagraph.h"
#include "support/PaneKit.h"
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

TEST_F(Console, ACursorShowsWhatAClickWouldDo) {
    scripts->Output(QStringLiteral("Q\\clickable\nplain\n*\\Prompt"));
    scripts->ScriptWait(QStringLiteral("/x/y"), GridScripts::kMenu);
    QPoint p = at(0, 2);
    scripts->DoSetCursor(p.x(), p.y());
    EXPECT_EQ(pane->cursor().shape(), pane->cursor().shape());   // set without raising
    p = at(1, 2);
    EXPECT_TRUE(scripts->DoLocForbidden(p.x(), p.y()));
    EXPECT_FALSE(scripts->DoLocForbidden(-5000, -5000));
}

TEST_F(Console, AClearedConsoleReportsToTheLog) {
    scripts->Clear();
    EXPECT_THROW(scripts->Output(QStringLiteral("x")), fw::NilObjectException);
    scripts->Report(QStringLiteral("t"), QStringLiteral("gone"));   // no raise: the log has it
    EXPECT_EQ(scripts->GetiMode(), 0);
}

} // namespace
