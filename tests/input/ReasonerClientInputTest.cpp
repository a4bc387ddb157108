// The reasoner console driven as the user drives it, against a stand-in
// server on 127.0.0.1: clicks on its buttons and on the two zones of its
// menu buttons, the menus answered through the test hooks, the file chooser
// and the shell line's confirmation answered by clicks.
#include <QAccessible>
#include <QElapsedTimer>
#include <QRegularExpression>

#include "InputFixture.h"
#include "support/FakeReasoner.h"
#include "tools/ui/ReasonerClient.h"

namespace {

using namespace tv;
using tvtest::FakeReasoner;

// Answers as a small server would: lists, current names, and "ok <request>" for the rest.
QList<QByteArray> serverAnswer(const QByteArray& line) {
    // Requests are matched whole, parentheses included, so a request framed even slightly
    // differently falls through to the echo at the end and shows up in the reply pane.
    if (line == "(all-tboxes)")
        return {"(T2 T1)\r\n"};
    if (line == "(all-aboxes)")
        return {"(A1 A2)\r\n"};
    // The current ABox is deliberately not the first of the list (A1 A2): a caption of A2 can come
    // only from this answer, not from taking the first row.
    if (line == "(current-abox)")
        return {"A2\r\n"};
    // Again not the first name listed: (all-tboxes) begins with T2, so a caption of T1 after a
    // reload shows that this answer was used.
    if (line == "(current-tbox)")
        return {"T1\r\n"};
    // Concepts come in nested groups, unlike the flat lists of the other requests; the menu has to
    // look inside the first group to show C1.
    if (line == "(all-atomic-concepts)")
        return {"((C1 C2) (C3))\r\n"};
    if (line == "(all-individuals)")
        return {"(i1 i2)\r\n"};
    if (line == "(all-roles)")
        return {"(r1)\r\n"};
    // Echoing the request lets a test read from the reply pane both what was sent and that its
    // answer came back.
    return {"ok " + line + "\r\n"};
}

class ReasonerClientInputTest : public tvtest::InputFixture {
protected:
    // Only the address is filled in here; the tests reach the server through the window's own
    // buttons and menus.
    ReasonerClient* open(const FakeReasoner& server) {
        auto* w = new ReasonerClient;
        activate(w);
        w->AddressField->setText(server.address());
        return w;
    }
    static void click(fw::PushButton* b) { QTest::mouseClick(b->qt(), Qt::LeftButton); }
    // A press at x on a menu button, as the mouse does.
    static void pressAt(ButtonMenu* b, int x) { QTest::mouseClick(b->qt(), Qt::LeftButton, {}, QPoint(x, 11)); }
    // Four pixels in from the right edge: on a button 80 wide the press lands at x = 76, in the
    // arrow's zone, while caption() presses at x = 4.
    static void arrow(ButtonMenu* b) { pressAt(b, b->width() - 4); }
    static void caption(ButtonMenu* b) { pressAt(b, 4); }
    // The next menu chooses its row of that text.
    static void choose(const QString& row) {
        // This only queues the answer, so it has to be called before the press that opens the
        // menu. The row is captured by value because the handler runs after choose() has returned.
        // A null string finds a row with empty text, since the two compare equal in Qt.
        fw::TestHooks::answerPopUp([row](fw::MenuItem& menu) -> fw::MenuItem* {
            for (fw::MenuItem* m : menu.items())
                if (m->text() == row)
                    return m;
            return nullptr;
        });
    }
    // The pair \r\n stands first in the pattern so that it counts as one line end, not two. The
    // piece after the last line end is dropped: "one\rtwo\r" gives two lines, and an empty pane
    // gives an empty list, which the waits rely on. Blank lines in between still count.
    static QStringList replies(ReasonerClient* w) {
        QStringList lines = w->ReceiveField->text().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    // Answers the shell line's confirmation with a click on that button, keeping what it listed.
    void confirmWith(const QString& button) {
        // Queued like choose(), so it must come before the click that opens the dialog. The texts
        // are copied before the button is pressed, while the dialog is still there to read. The
        // assertion can stand here because the lambda returns nothing; on failure it leaves only
        // the lambda, not the test.
        fw::TestHooks::answerModal([this, button](fw::Window& w) {
            auto* c = dynamic_cast<ConfirmDlg*>(&w);
            ASSERT_NE(c, nullptr);
            confirmHeading = c->HeadingLbl->text();
            confirmText = c->descriptionLbl->text();
            confirmRun = c->okButton->caption();
            QTest::mouseClick(dynamic_cast<fw::PushButton*>(w.findControl(button))->qt(), Qt::LeftButton);
        });
    }

    // A window whose Send of the text found nobody listening: its pane shows the error.
    ReasonerClient* refusedSend(const QString& text) {
        // The closed port is held until the error has arrived. A function with a result cannot use
        // ASSERT, so a timeout is reported as nullptr and each caller has to check it. The window
        // comes back with its text still in the send field and one error line in the pane.
        auto* w = new ReasonerClient;
        activate(w);
        const tvtest::ClosedPort closed;
        w->AddressField->setText(QStringLiteral("127.0.0.1:%1").arg(closed.port()));
        w->SendField->setText(text);
        click(w->SendBut);
        if (!QTest::qWaitFor([&] { return !replies(w).isEmpty(); }, 5000))
            return nullptr;
        EXPECT_TRUE(replies(w).first().startsWith("Error ")) << replies(w).first().toStdString();
        return w;
    }

    // Each confirmation overwrites these, so they hold what the latest dialog showed; a line
    // refused before the question leaves them as they were.
    QString confirmHeading, confirmText, confirmRun;
};

TEST_F(ReasonerClientInputTest, TheWindowAsItOpens) {
    auto* w = new ReasonerClient;
    activate(w);
    EXPECT_EQ(w->title(), "Reasoner Client");
    EXPECT_EQ(w->contentWidth(), 600);
    EXPECT_EQ(w->contentHeight(), 500);
    EXPECT_EQ(w->AddressField->text(), "127.0.0.1:8088");
    EXPECT_EQ(w->ShellField->text(), "/reasoner -u &");
    EXPECT_EQ(w->Command->caption(), "taxonomy");
    EXPECT_EQ(w->Command->rows(), (QStringList{"taxonomy", "ancestors", "descendants", "instances", "instantiators"}));
    for (ButtonMenu* b : {w->TBox, w->Abox, w->Concept, w->Individual, w->Role}) {
        EXPECT_TRUE(b->caption().isEmpty());
        EXPECT_TRUE(b->rows().isEmpty());
    }
    EXPECT_EQ(w->SendField->bounds(), QRect(7, 18, 586, 100));
    EXPECT_EQ(w->ReceiveField->bounds(), QRect(7, 138, 586, 280));
    EXPECT_EQ(w->TBox->bounds(), QRect(112, 440, 80, 22));
    // Taller and wider: the reply pane grows both ways, the bottom row follows.
    w->setContentSize(700, 600);
    // The window grew by 100 each way, and so did this pane: 586 + 100 = 686 and 280 + 100 = 380.
    // The send field takes the extra width only and keeps its height of 100.
    EXPECT_EQ(w->ReceiveField->bounds(), QRect(7, 138, 686, 380));
    EXPECT_EQ(w->SendField->bounds(), QRect(7, 18, 686, 100));
    EXPECT_EQ(w->SendBut->bounds(), QRect(620, 570, 65, 20));
    EXPECT_EQ(w->ShellBut->bounds(), QRect(216, 570, 65, 20));
    EXPECT_EQ(w->StaticText4->bounds(), QRect(112, 420, 80, 16));
}

// Empty pieces between two line ends are skipped, so "a\r\r\rb" goes out as two lines, yet a field
// that is empty altogether still sends one bare line end. Both sends appear in a single entry of
// received(), which is how the test sees that the connection was kept.
TEST_F(ReasonerClientInputTest, SendGoesOverOneConnectionAndEachPieceIsALine) {
    FakeReasoner server([](const QByteArray& line) {
        if (line == "b")
            return QList<QByteArray>{"one", "two"};
        return QList<QByteArray>{};
    });
    ReasonerClient* w = open(server);
    w->SendField->setText(QStringLiteral("a\r\r\rb"));
    click(w->SendBut);
    // Replies to Send arrive later through the event loop and have to be waited for; those to
    // Query are there when the click returns, so the tests of Query read them directly.
    ASSERT_TRUE(QTest::qWaitFor([&] { return replies(w).size() == 2; }, 5000)) << replies(w).join('|').toStdString();
    EXPECT_EQ(replies(w), (QStringList{"one", "two"}));
    w->SendField->setText(QString());
    click(w->SendBut);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.received().value(0).endsWith("b\r\n\r\n"); }, 5000));
    EXPECT_EQ(server.received(), (QList<QByteArray>{"a\r\nb\r\n\r\n"}));
    // Clear empties the reply pane only.
    click(w->ClearBut);
    EXPECT_TRUE(w->ReceiveField->text().isEmpty());
    EXPECT_TRUE(w->SendField->text().isEmpty());
    EXPECT_EQ(w->AddressField->text(), server.address());
}

// The text is cut at the first line end and put in parentheses unless it has them already:
// "describe x\rsecond line" becomes (describe x), while (already framed) goes out unchanged.
TEST_F(ReasonerClientInputTest, QuerySendsTheFirstLineAndShowsTheReply) {
    FakeReasoner server(serverAnswer);
    ReasonerClient* w = open(server);
    w->SendField->setText(QStringLiteral("describe x\rsecond line"));
    click(w->QueryBut);
    w->SendField->setText(QStringLiteral("(already framed)"));
    click(w->QueryBut);
    EXPECT_EQ(server.lines(), (QList<QByteArray>{"(describe x)", "(already framed)"}));
    EXPECT_EQ(replies(w), (QStringList{"ok (describe x)", "ok (already framed)"}));
    // Nothing listening: the failure at once.
    const tvtest::ClosedPort closed;
    w->AddressField->setText(QStringLiteral("127.0.0.1:%1").arg(closed.port()));
    click(w->QueryBut);
    EXPECT_EQ(replies(w).last(), "*** Connect failure");
}

TEST_F(ReasonerClientInputTest, MenusBrowseTheServer) {
    FakeReasoner server(serverAnswer);
    ReasonerClient* w = open(server);
    // A press on an empty caption fetches nothing and opens the empty menu.
    caption(w->TBox);
    EXPECT_TRUE(server.lines().isEmpty());
    // The arrow fetches the list; choosing T2 makes it current and refreshes.
    choose(QStringLiteral("T2"));
    arrow(w->TBox);
    EXPECT_EQ(w->TBox->caption(), "T2");
    // The order matters: T2 has to be made current before the ABoxes, concepts and individuals are
    // asked for, or the answers would belong to the TBox that was current before.
    EXPECT_EQ(server.lines(), (QList<QByteArray>{"(all-tboxes)", "(in-tbox T2 :init nil)", "(all-aboxes)",
                                                 "(current-abox)", "(all-atomic-concepts)", "(all-individuals)"}));
    // A2 is the server's current ABox, second in its list; concept and individual have no such
    // request and show their first entry.
    EXPECT_EQ(w->Abox->caption(), "A2");
    EXPECT_EQ(w->Concept->caption(), "C1");
    EXPECT_EQ(w->Individual->caption(), "i1");
    // Choosing a TBox does not ask for the roles, so this menu stays empty until its own arrow is
    // pressed. Nor do requests made for the menus write to the reply pane, as the next check
    // shows.
    EXPECT_TRUE(w->Role->rows().isEmpty());
    EXPECT_TRUE(replies(w).isEmpty());

    // Choosing an ABox: two requests.
    const qsizetype before = server.lines().size();
    choose(QStringLiteral("A1"));
    arrow(w->Abox);
    // The first of the three is the arrow fetching its list; the choice itself adds the other two.
    // The concepts are not asked for again, only the individuals.
    EXPECT_EQ(server.lines().mid(before), (QList<QByteArray>{"(all-aboxes)", "(in-abox A1)", "(all-individuals)"}));

    // A press on a caption describes the item.
    caption(w->TBox);
    caption(w->Concept);
    caption(w->Individual);
    EXPECT_EQ(replies(w),
              (QStringList{"ok (describe-tbox T2)", "ok (describe-concept C1)", "ok (describe-individual i1)"}));
    // The role menu fills from its arrow; its caption sends nothing.
    choose(QStringLiteral("r1"));
    arrow(w->Role);
    // Counted after the arrow has made its own request, so that only the caption's press is
    // measured.
    const qsizetype sent = server.lines().size();
    caption(w->Role);
    EXPECT_EQ(server.lines().size(), sent);
}

TEST_F(ReasonerClientInputTest, TheKeyboardAndAScreenReaderReachWhatAClickReaches) {
    FakeReasoner server(serverAnswer);
    ReasonerClient* w = open(server);
    const auto name = [](QWidget* widget) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(widget);
        return i ? i->text(QAccessible::Name) : QString();
    };
    QStringList told;
    // Collects the names of notifications as they are shown, which is how a reply is told to a
    // screen reader; other accessibility events are passed over. The listener writes to a local
    // list by reference, so it is taken off again at the end of the test.
    fw::setAccessibleListener([&](QAccessibleEvent& e) {
        QAccessibleInterface* about = e.accessibleInterface();
        if (e.type() == QAccessible::ObjectShow && about && about->role() == QAccessible::Notification)
            told << about->text(QAccessible::Name);
    });
    // Tab goes from the reply pane through the six menu buttons, each read
    // as the label over it and the row it shows, to the unlabelled fields.
    w->ReceiveField->qt()->setFocus(Qt::TabFocusReason);
    // A button with no row chosen is read by its label alone, as "TBox"; one with a row adds it
    // after a colon, as "Command: taxonomy".
    const struct {
        ButtonMenu* button;
        const char* name;
    } ring[] = {{w->Command, "Command: taxonomy"}, {w->TBox, "TBox"},         {w->Abox, "ABox"},
                {w->Concept, "Concept"},           {w->Individual, "Individual"}, {w->Role, "Role"}};
    for (const auto& r : ring) {
        // The key goes to whatever has the focus now, so every step starts where the last one
        // ended and one wrong stop shows in those after it too.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), r.button->qt()) << r.name;
        EXPECT_EQ(name(r.button->qt()), QString::fromLatin1(r.name));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->AddressField->focusTarget());
    EXPECT_EQ(name(w->AddressField->focusTarget()), "Reasoner address");
    EXPECT_EQ(name(w->ShellField->focusTarget()), "Shell command");

    // Down opens the menu, as the arrow does; the row chosen is read.
    w->TBox->qt()->setFocus(Qt::TabFocusReason);
    choose(QStringLiteral("T2"));
    QTest::keyClick(w->TBox->qt(), Qt::Key_Down);
    EXPECT_EQ(w->TBox->caption(), "T2");
    EXPECT_EQ(name(w->TBox->qt()), "TBox: T2");
    EXPECT_EQ(w->Concept->caption(), "C1");
    // Space presses the caption: the item is described, and its reply told.
    told.clear();
    QTest::keyClick(w->TBox->qt(), Qt::Key_Space);
    EXPECT_EQ(replies(w).value(0), "ok (describe-tbox T2)");
    // The reply is in the pane at once, but its announcement comes later and is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return told.contains(QStringLiteral("ok (describe-tbox T2)")); }))
        << told.join('|').toStdString();
    // A screen reader's press does what the click does.
    QAccessibleInterface* conceptButton = QAccessible::queryAccessibleInterface(w->Concept->qt());
    ASSERT_NE(conceptButton, nullptr);
    ASSERT_NE(conceptButton->actionInterface(), nullptr);
    // The press goes through the accessibility interface with no mouse position, and must still
    // act as a press on the caption, not on the arrow. Its result is waited for, not expected when
    // the call returns.
    conceptButton->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return replies(w).size() == 2; })) << replies(w).join('|').toStdString();
    EXPECT_EQ(replies(w).value(1), "ok (describe-concept C1)");
    fw::setAccessibleListener(nullptr);
}

TEST_F(ReasonerClientInputTest, ChoosingTheEmptyTBoxSendsNothing) {
    // Two blanks in a list give an empty name, which the menu shows as an empty row.
    FakeReasoner server([](const QByteArray& line) {
        return line == "(all-tboxes)" ? QList<QByteArray>{"(T1  T2)\r\n"} : serverAnswer(line);
    });
    ReasonerClient* w = open(server);
    choose(QString());
    arrow(w->TBox);
    // The empty name stands first, not between T1 and T2 where the two blanks were, so the rows do
    // not simply follow the order of the reply.
    EXPECT_EQ(w->TBox->rows(), (QStringList{QString(), QStringLiteral("T1"), QStringLiteral("T2")}));
    EXPECT_EQ(w->TBox->caption(), QString());
    // Only the arrow's own fetch went out: with no name there is no in-tbox request, and without
    // that no refresh, so the ABox menu stays empty.
    EXPECT_EQ(server.lines(), (QList<QByteArray>{"(all-tboxes)"}));
    EXPECT_TRUE(w->Abox->rows().isEmpty());
}

TEST_F(ReasonerClientInputTest, CommandVerbsActOnTheConceptOrIndividual) {
    FakeReasoner server(serverAnswer);
    ReasonerClient* w = open(server);
    caption(w->Command);
    // Choosing a verb only changes the caption.
    choose(QStringLiteral("ancestors"));
    arrow(w->Command);
    EXPECT_EQ(w->Command->caption(), "ancestors");
    caption(w->Command);
    // Setup fills the menu without asking the server, and its first row becomes the caption the
    // command reads.
    w->Concept->Setup({QStringLiteral("C1")});
    caption(w->Command);
    w->Individual->Setup({QStringLiteral("i7")});
    choose(QStringLiteral("instantiators"));
    arrow(w->Command);
    caption(w->Command);
    // Four presses on the caption, four requests; the arrow sends none. taxonomy takes no name,
    // ancestors takes the concept, and instantiators the individual. With no concept chosen the
    // request still goes out, with nothing after the blank.
    EXPECT_EQ(server.lines(), (QList<QByteArray>{"(taxonomy)", "(concept-ancestors )", "(concept-ancestors C1)",
                                                 "(instantiators i7)"}));
    w->DoCommand(QStringLiteral("unknown"));
    // An unknown verb neither sends a request nor writes a line, so both counts stay at four.
    EXPECT_EQ(server.lines().size(), 4);
    EXPECT_EQ(replies(w).size(), 4);
}

TEST_F(ReasonerClientInputTest, OpenReadsAFileIntoTheServer) {
    FakeReasoner server(serverAnswer);
    ReasonerClient* w = open(server);
    chooseFile(QStringLiteral("/tmp/k b/x.kb"));
    click(w->OpenBut);
    // A file may change everything the server holds, so all but the roles are loaded again. Here
    // the server is asked which TBox is current, whereas a choice in the menu tells it.
    EXPECT_EQ(server.lines(), (QList<QByteArray>{"(racer-read-file \"/tmp/k b/x.kb\")", "(all-tboxes)",
                                                 "(current-tbox)", "(all-aboxes)", "(current-abox)",
                                                 "(all-atomic-concepts)", "(all-individuals)"}));
    EXPECT_EQ(replies(w), (QStringList{"ok (racer-read-file \"/tmp/k b/x.kb\")"}));
    EXPECT_EQ(w->TBox->caption(), "T1");
    // A name the request could not carry is refused, nothing sent.
    for (const char* path : {"/tmp/a\"b.kb", "/tmp/a\\b.kb", "/tmp/a\nb.kb"}) {
        SCOPED_TRACE(path);
        // The path travels between double quotes in a one-line request: a quote would end it
        // early, a backslash is an escape in Lisp strings, and a line break would cut the request
        // in two. The count is taken afresh for each name.
        const qsizetype sent = server.lines().size();
        chooseFile(QString::fromUtf8(path));
        click(w->OpenBut);
        EXPECT_EQ(server.lines().size(), sent);
        EXPECT_EQ(replies(w).last(), "*** This file's name cannot be sent to the server");
    }
    // Cancelled: nothing.
    const qsizetype sent = server.lines().size();
    chooseFile(QString());
    click(w->OpenBut);
    EXPECT_EQ(server.lines().size(), sent);
}

TEST_F(ReasonerClientInputTest, TheShellLineRunsAConfirmedProgram) {
    FakeReasoner server(serverAnswer);
    ReasonerClient* w = open(server);
    w->ShellField->setText(QStringLiteral("/bin/echo a;b $HOME"));
    confirmWith(QStringLiteral("okButton"));
    click(w->ShellBut);
    EXPECT_EQ(confirmHeading, "Run this program?");
    // The confirmation lists the program and each argument on a line of its own. No shell reads
    // the line, so ; and $HOME stay plain text, and echo prints them as they stand.
    EXPECT_EQ(confirmText, "/bin/echo\na;b\n$HOME");
    EXPECT_EQ(confirmRun, "Run");
    EXPECT_EQ(replies(w), (QStringList{"a;b $HOME"}));

    // Cancel runs nothing.
    const QString marker = pathOf(QStringLiteral("made"));
    // The quotes keep the path one argument even if it contains blanks; the confirmation then
    // shows it without them.
    w->ShellField->setText(QStringLiteral("/usr/bin/touch \"") + marker + QStringLiteral("\""));
    confirmWith(QStringLiteral("cancelBtn"));
    click(w->ShellBut);
    EXPECT_EQ(confirmText, "/usr/bin/touch\n" + marker);
    EXPECT_FALSE(QFileInfo::exists(marker));
    EXPECT_EQ(replies(w).size(), 1);

    // A final & is not passed on as an argument: it means the program is started and not waited
    // for, so the pane says only that it was started.
    w->ShellField->setText(QStringLiteral("/bin/true &"));
    confirmWith(QStringLiteral("okButton"));
    click(w->ShellBut);
    EXPECT_EQ(confirmText, "/bin/true");
    EXPECT_EQ(replies(w).last(), "Started /bin/true");

    // Not an absolute path: refused before anything is asked.
    w->ShellField->setText(QStringLiteral("echo x"));
    click(w->ShellBut);
    EXPECT_TRUE(replies(w).last().startsWith("*** Not run"));
    EXPECT_TRUE(server.lines().isEmpty());
}

TEST_F(ReasonerClientInputTest, TheReplyPaneKeepsItsLastLines) {
    // The limit is static and so shared by every window and test; the old value is kept here and
    // put back at the end.
    const qsizetype keep = std::exchange(ReasonerClient::replyKeep, 4000);
    auto* w = new ReasonerClient;
    activate(w);
    const QString line(1000, QLatin1Char('x'));
    for (const char* mark : {"1", "2", "3", "4", "5"})
        w->WriteLine(QString::fromLatin1(mark) + line);
    const QString text = w->ReceiveField->text();
    EXPECT_LE(text.size(), ReasonerClient::replyKeep);
    // Whole lines went from the top.
    EXPECT_TRUE(text.startsWith(QLatin1Char('3') + line.left(10))) << text.left(3).toStdString();
    EXPECT_EQ(replies(w).size(), 3);
    ReasonerClient::replyKeep = keep;
}

TEST_F(ReasonerClientInputTest, AProgramShowsTheStartOfALongOutput) {
    auto* w = new ReasonerClient;
    activate(w);
    w->ShellField->setText(QStringLiteral("/usr/bin/seq 1 20000"));
    confirmWith(QStringLiteral("okButton"));
    click(w->ShellBut);
    const QString text = w->ReceiveField->text();
    // 108894 bytes in all.
    EXPECT_TRUE(text.startsWith(QStringLiteral("1\r2\r3\r"))) << text.left(12).toStdString();
    // The numbers 1 to 20000 with their line ends make 108894 bytes; the first 65536 are kept and
    // the other 43358 only counted. The program's \n line ends appear as \r in the pane.
    EXPECT_TRUE(text.endsWith(QStringLiteral("… (43358 more bytes)\r"))) << text.right(40).toStdString();
    // An absolute path alone is not enough: this file exists but is not executable, and it is
    // refused without a question, so no answer is queued.
    w->ShellField->setText(QStringLiteral("/etc/passwd"));
    click(w->ShellBut);
    EXPECT_TRUE(replies(w).last().startsWith("*** Not run"));
}

TEST_F(ReasonerClientInputTest, AProgramThatRunsTooLongIsStopped) {
    const int limit = std::exchange(ReasonerClient::programMilliseconds, 300);
    auto* w = new ReasonerClient;
    activate(w);
    // exec puts sleep in the place of the shell, so stopping the program stops the sleep itself
    // and leaves no child behind holding the output open.
    w->ShellField->setText(QStringLiteral("/bin/sh -c \"echo begun; exec sleep 20\""));
    confirmWith(QStringLiteral("okButton"));
    QElapsedTimer t;
    t.start();
    click(w->ShellBut);
    // The click returns only when the program has ended or been stopped. Five seconds leave room
    // for a slow machine and are still far below the 20 the sleep would take.
    EXPECT_LT(t.elapsed(), 5000);
    // What the program wrote before it was stopped is kept, and the limit of 300 milliseconds is
    // told as 0.3 seconds.
    EXPECT_EQ(replies(w), (QStringList{"begun", "*** Program stopped after 0.3 seconds"}));
    ReasonerClient::programMilliseconds = limit;
}

TEST_F(ReasonerClientInputTest, ARefusedSendIsNotSentAgainWithTheNext) {
    ReasonerClient* w = refusedSend(QStringLiteral("(all-tboxes)"));
    ASSERT_NE(w, nullptr);
    // With a server there, one Send delivers its request once.
    FakeReasoner server([](const QByteArray&) { return QList<QByteArray>{}; });
    w->AddressField->setText(server.address());
    click(w->SendBut);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.received().value(0).contains("(all-tboxes)"); }, 5000));
    QTest::qWait(100);   // anything more would have come by now
    // Had the refused request been kept for later, it would stand here twice. This server answers
    // nothing, so the one line in the pane is still the earlier error.
    EXPECT_EQ(server.received(), (QList<QByteArray>{"(all-tboxes)\r\n"}));
    EXPECT_EQ(replies(w).size(), 1);
}

TEST_F(ReasonerClientInputTest, SocketErrorsAndTheConnectButton) {
    // Starting from a refused send shows that the same window's socket can connect again after an
    // error.
    ReasonerClient* w = refusedSend(QStringLiteral("x"));
    ASSERT_NE(w, nullptr);

    FakeReasoner server([](const QByteArray&) { return QList<QByteArray>{}; });
    w->AddressField->setText(server.address());
    auto* connect = w->add<fw::PushButton>(QStringLiteral("ConnectBut"), 0, 0, 80, 20);
    connect->setCaption(QStringLiteral("Connect"));
    w->DoConnectx(connect);
    // The caption changes as soon as the connection is asked for, while the connection itself is
    // made later and has to be waited for. Disconnecting takes effect at once.
    EXPECT_EQ(connect->caption(), "Disconnect");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->itsSocket.isConnected(); }, 5000));
    w->DoConnectx(connect);
    EXPECT_EQ(connect->caption(), "Connect");
    EXPECT_FALSE(w->itsSocket.isConnected());
}

} // namespace
