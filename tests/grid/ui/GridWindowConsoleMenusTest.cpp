// The grid window's console with the user's own clicks: a construct's values
// offered in a menu by a click on the prompt, a menu that cannot be made, the
// script's message and undo step, and the script folders a grid stored in
// the documents folder brings along.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "document/ui/FPane.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Unhandled.h"
#include "framework/gui/Label.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/Window.h"
#include "grid/Element.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/GridWindowKit.h"
#include "richtext/FTDocument.h"
#include "script/GridScripts.h"
#include "support/DialogAnswers.h"
#include "support/PaneKit.h"
#include "text/ui/KClick.h"
#include "util/FileUTestSupport.h"
#include "util/Settings.h"
#include "util/ui/FolderConsent.h"

namespace {

// Asks for a value of construct "C", then asks again after each answer.
const QByteArray kRateScript = "Select Case ScriptState()\n"
                               "Case \"\"\n"
                               "  Output(\"*\\Rating? \")\n"
                               "  ScriptWait(\"Rated\", 4)\n"
                               "Case \"Rated\"\n"
                               "  vPush(Input(), \"answers\")\n"
                               "  Output(EOL() + \"*\\Rating? \")\n"
                               "  ScriptWait(\"Rated\", 4)\n"
                               "End Select\n";

struct ConsoleMenus : tvtest::ProgramFolders {
    void SetUp() override {
        ProgramFolders::SetUp();
        scripts = tv::AppSettings().FDoc.child(QStringLiteral("GridScripts"));
        write(scripts, QStringLiteral("Rate.tavroscript"), kRateScript);
    }
    // Shows the Scripts pane and runs the script there.
    static void runInConsole(tv::GridWindow& w, const QString& name) {
        QTest::mouseClick(w.Pane[5], Qt::LeftButton, {}, w.Pane[5]->rect().center());
        QApplication::processEvents();
        w.DoRunScript(name);
    }
    // A click of the user's on the console's last line.
    static void clickPrompt(tv::GridWindow& w) {
        tv::FPane* edit = w.EText;
        const QPoint at = tvtest::pointOf(*edit, edit->getDoc()->getParagraphCount() - 1, 2);
        ASSERT_GE(at.x(), 0);
        QTest::mouseClick(edit, Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    static QStringList answers(tv::GridScripts& s) {
        QStringList out;
        for (qint64 i = 0; i < s.vCount({QStringLiteral("answers")}); ++i)
            out << s.vGet(i, {QStringLiteral("answers")});
        return out;
    }
    fw::FolderItem scripts;
};

// A click on the prompt offers the values of construct "C" (its meta values
// in use first); the choice, or nothing when the menu is dismissed, is
// echoed and resumes the script once.
TEST_F(ConsoleMenus, AClickOnThePromptOffersTheConstructsValues) {
    tvtest::ShownGridWindow u(tvtest::threeConstructs());
    runInConsole(*u.w, QStringLiteral("Rate"));
    tv::GridScripts& s = *u.w->itsScripts;
    ASSERT_EQ(s.GetiMode(), tv::GridScripts::kCMenu) << qPrintable(u.w->EText->itsText());
    s.hSet(fw::Variant(16385), QStringLiteral("C"));   // construct 1, as the window shows it turned
    fw::TestHooks::Scope hooks;
    QStringList shown;
    fw::TestHooks::answerPopUp([&](fw::MenuItem& menu) -> fw::MenuItem* {
        for (fw::MenuItem* item : menu.items())
            shown << item->text();
        return menu.item(2);
    });
    clickPrompt(*u.w);
    const fw::Array<QString> values = u.w->Document()->GetCValues(1);
    ASSERT_EQ(shown.size(), values.count());
    for (qsizetype i = 0; i < values.count(); ++i)
        EXPECT_EQ(shown[i], values[i]);
    EXPECT_EQ(answers(s), QStringList({shown[2]}));
    EXPECT_EQ(s.GetiMode(), tv::GridScripts::kCMenu);
    EXPECT_TRUE(u.w->EText->itsText().contains(QStringLiteral("Rating? ") + shown[2]));

    fw::TestHooks::answerPopUp(QString());   // dismissed
    clickPrompt(*u.w);
    EXPECT_EQ(answers(s), QStringList({shown[2], QString()}));
    EXPECT_EQ(s.GetiMode(), tv::GridScripts::kCMenu);

    // Called with a construct, the menu offers that one's values, not C's;
    // a choice handed over directly answers the same way.
    shown.clear();
    fw::TestHooks::answerPopUp([&](fw::MenuItem& menu) -> fw::MenuItem* {
        for (fw::MenuItem* item : menu.items())
            shown << item->text();
        return menu.item(0);
    });
    s.DoCMenu({0});
    const fw::Array<QString> first = u.w->Document()->GetCValues(0);
    ASSERT_EQ(shown.size(), first.count());
    for (qsizetype i = 0; i < first.count(); ++i)
        EXPECT_EQ(shown[i], first[i]);
    EXPECT_NE(shown, QStringList(values.list())) << "the values of construct 0 are its own";
    EXPECT_EQ(answers(s).value(2), shown.value(0));
    s.DoMenu(QStringLiteral("typed"));
    EXPECT_EQ(answers(s).value(3), QStringLiteral("typed"));
    EXPECT_TRUE(u.w->EText->itsText().contains(QStringLiteral("Rating? typed")));
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
}

// A construct the grid does not have ends the dialogue with the reason in
// the console; nothing leaves the mouse event.
TEST_F(ConsoleMenus, AMenuThatCannotBeMadeEndsTheDialogue) {
    const struct Row {
        const char* name;
        fw::Ref<tv::Grid> grid;
        QString construct;   // "": "C" not set
    } rows[] = {
        {"a construct past the last", tvtest::threeConstructs(), QStringLiteral("99")},
        {"a negative construct", tvtest::threeConstructs(), QStringLiteral("-1")},
        {"no construct named, a grid without constructs", tv::Grid::New(), QString()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QStringList escaped;
        const auto previous = fw::setUnhandledExceptionHandler(
            [&](const fw::RuntimeException& e) { escaped << e.kind() + QStringLiteral(": ") + e.message(); });
        tvtest::ShownGridWindow u(r.grid);
        runInConsole(*u.w, QStringLiteral("Rate"));
        tv::GridScripts& s = *u.w->itsScripts;
        ASSERT_EQ(s.GetiMode(), tv::GridScripts::kCMenu) << qPrintable(u.w->EText->itsText());
        if (!r.construct.isEmpty())
            s.hSet(fw::Variant(r.construct.toLongLong()), QStringLiteral("C"));
        fw::TestHooks::Scope hooks;
        clickPrompt(*u.w);
        fw::setUnhandledExceptionHandler(previous);
        EXPECT_TRUE(escaped.isEmpty()) << qPrintable(escaped.join(QLatin1Char('\n')));
        const QString console = u.w->EText->itsText();
        EXPECT_TRUE(console.contains(QStringLiteral("Exception in Rate.tavroscript -- "))) << qPrintable(console);
        EXPECT_TRUE(console.contains(QStringLiteral("Script halted in "))) << qPrintable(console);
        EXPECT_EQ(s.GetiMode(), tv::GridScripts::kIdle);
        EXPECT_EQ(answers(s), QStringList());
    }
}

// The script's message shows under the console, and its undo step takes the
// grid back to where it stood when the script saved it.
TEST_F(ConsoleMenus, AScriptsMessageAndUndoStepReachTheWindow) {
    write(scripts, QStringLiteral("Mark.tavroscript"), "SetMessage(\"Renaming\")\nUndoSave(\"Before renaming\")\n");
    tvtest::ShownGridWindow u(tvtest::threeConstructs());
    const QString before = u.text();
    runInConsole(*u.w, QStringLiteral("Mark"));
    EXPECT_EQ(u.w->ScriptMessage->text(), QStringLiteral("Renaming"));
    EXPECT_EQ(u.steps(), QStringList({"Before renaming"}));
    EXPECT_TRUE(u.w->Changed);
    u.w->Document()->Elements->GetElement(0)->name = QStringLiteral("Renamed");
    EXPECT_TRUE(u.w->window()->handleMenu(fw::MenuItem(QStringLiteral("EditUndo"))));
    QApplication::processEvents();
    EXPECT_EQ(u.text(), before);
}

// A grid stored in the documents folder finds the program's own script
// folder above it: registered already, it is offered without a question.
TEST_F(ConsoleMenus, TheProgramsOwnScriptsNeedNoAgreement) {
    tv::FolderConsent::Forget();
    const fw::FolderItem studies = mkdir(tv::AppSettings().FDoc, QStringLiteral("Studies"));
    auto g = tvtest::threeConstructs();
    g->setitsFile(studies.child(QStringLiteral("study.tgrid")));
    fw::TestHooks::Scope hooks;
    tvtest::SeenDialog seen;
    tvtest::answerMessage(1, &seen);
    tvtest::ShownGridWindow u(g);
    EXPECT_EQ(seen.kind, QString());
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 1);
    fw::TestHooks::reset();
    EXPECT_EQ(*u.w->ScriptsKC->cmlist, QStringList({"Rate"}));
}

} // namespace
