// The reasoner's wire: the framing of requests and replies, the list
// parsers, the address, and queries against a stand-in server on 127.0.0.1.
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include "framework/gui/TestHooks.h"
#include "framework/gui/Window.h"
#include "support/FakeReasoner.h"
#include "tools/ReasonerSocket.h"
#include "tools/ReasonerUtilities.h"
#include "tools/ui/ButtonMenu.h"

namespace {

using namespace tv;
using namespace tv::ReasonerUtilities;
using tvtest::FakeReasoner;

// Shortens the query deadline for one test.
struct ShortDeadline {
    // The deadline is a static member shared by every ReasonerSocket, so it has to be put back
    // when the test ends, or later tests in the same process would run with it. The destructor
    // writes 0 and not the earlier value, so an inner ShortDeadline would also end an outer one.
    explicit ShortDeadline(int ms) { ReasonerSocket::deadlineForTests = ms; }
    ~ShortDeadline() { ReasonerSocket::deadlineForTests = 0; }
};

// Makes a new socket for each query, so nothing left over from one reply can reach the next.
QString query(const QString& command, const QString& address) { return ReasonerSocket().Query(command, address, 10); }

TEST(ReasonerWire, RequestsGoInParenthesesWithCRLF) {
    FakeReasoner server([](const QByteArray&) { return QList<QByteArray>{"ok\r\n"}; });
    for (const char* command : {"all-tboxes", "(x y)", "", "ü"})
        EXPECT_EQ(query(QString::fromUtf8(command), server.address()), "ok");
    // A command already in parentheses is sent as it is, any other is wrapped, and an empty one
    // becomes "()". The text goes out as UTF-8, so "ü" takes two bytes.
    EXPECT_EQ(server.received(), (QList<QByteArray>{"(all-tboxes)\r\n", "(x y)\r\n", "()\r\n", "(\xc3\xbc)\r\n"}));
}

TEST(ReasonerWire, TheReplyIsTheFirstLine) {
    // The pieces are what the server sends one after another, and the reply must not depend on
    // where they are cut. In "w1\nw2\rmore" the carriage return ends the line although a line feed
    // comes earlier, so the reply keeps the line feed; without a carriage return the first line
    // feed ends it. The UTF-8 row needs the bytes joined before they are decoded: c3 and a9 give
    // one letter across two pieces, while the lone e9 becomes the replacement character.
    const struct Row {
        const char* name;
        QList<QByteArray> pieces;
        QString reply;
    } rows[] = {
        {"a list", {"(b a  c)\r\n"}, "(b a  c)"},
        {"the carriage return wins", {"w1\nw2\rmore"}, "w1\nw2"},
        {"a line feed alone", {"w1\nw2"}, "w1"},
        {"in three pieces", {"(a", " b", ")\n"}, "(a b)"},
        {"UTF-8 split between pieces", {"\xc3", "\xa9t\xe9\r"}, QString::fromUtf8("\xc3\xa9t\xef\xbf\xbd")},
        {"what follows is dropped", {"first\r\nsecond\r\n"}, "first"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeReasoner server([&row](const QByteArray&) { return row.pieces; });
        EXPECT_EQ(query(QStringLiteral("x"), server.address()), row.reply);
    }
}

TEST(ReasonerWire, FailuresStandInForTheReply) {
    {
        // Accepts and never ends a line: the deadline.
        const ShortDeadline shortDeadline(600);
        // Text does arrive here, so it is the missing line end, not silence, that lets the
        // deadline run out.
        FakeReasoner silent([](const QByteArray&) { return QList<QByteArray>{"no line end"}; });
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(query(QStringLiteral("x"), silent.address()), kDataFailure);
        // The lower bound shows that the query really waited; it lies 100 ms under the deadline to
        // leave room for the timers.
        EXPECT_GE(t.elapsed(), 500);
    }
    {
        // Closes without a line end.
        FakeReasoner closing([](const QByteArray&) { return QList<QByteArray>{"partial"}; }, 40, 100);
        // The text received before the close is dropped rather than passed off as a reply.
        EXPECT_EQ(query(QStringLiteral("x"), closing.address()), kDataFailure);
    }
    // Nothing listening: at once, not after the whole time-out.
    const tvtest::ClosedPort closed;
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(query(QStringLiteral("x"), QStringLiteral("127.0.0.1:%1").arg(closed.port())), kConnectFailure);
    // A refused connection is known at once; the bound is wide so that a slow machine does not
    // fail the test.
    EXPECT_LT(t.elapsed(), 3000);
}

TEST(ReasonerWire, AFirstLineOverTheCapIsNoReply) {
    ReplyLine line;
    // Sixteen chunks of 65,536 bytes make 1,048,576 bytes, which is still within the cap. The next
    // byte goes over it and finishes the line as a failure, although no line end has come, so an
    // endless line cannot grow the buffer without limit.
    const QByteArray chunk(64 * 1024, 'x');
    for (int i = 0; i < 16; ++i)
        line.append(chunk);
    EXPECT_FALSE(line.done());
    line.append("y");
    ASSERT_TRUE(line.done());
    EXPECT_EQ(line.reply(), kDataFailure);

    ReplyLine exact;
    // The line end does not count towards the cap: a line of exactly kMaxReplyLine bytes is still
    // a reply.
    exact.append(QByteArray(kMaxReplyLine, 'x') + "\r");
    ASSERT_TRUE(exact.done());
    EXPECT_EQ(exact.reply().size(), kMaxReplyLine);
}

TEST(ReasonerWire, AddressesGiveHostAndPort) {
    // Port 80 stands in wherever no usable port can be read: none given, no digits, zero, negative
    // or above 65535. Reading stops at the first character that is not a digit, so "12.7" gives 12
    // and "8088:x" gives 8088. An empty host is handed on as it is.
    const struct Row {
        const char* text;
        const char* host;
        quint16 port;
    } rows[] = {
        {"127.0.0.1:8088", "127.0.0.1", 8088}, {"h", "h", 80},         {"h:", "h", 80},
        {"h:abc", "h", 80},                    {"h:0", "h", 80},       {"h:8088:x", "h", 8088},
        {"h:12.7", "h", 12},                   {"h:70000", "h", 80},   {"h:-5", "h", 80},
        {":81", "", 81},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const Address a = ParseAddress(QString::fromUtf8(row.text));
        EXPECT_EQ(a.host, row.host);
        EXPECT_EQ(a.port, row.port);
    }
}

TEST(ReasonerLists, ParsersGiveSortedNames) {
    // A plain list ends at the first closing parenthesis, which is why "((x y) (z))" read as one
    // gives "(x" and "y", and "(a a) (z)" never reaches z. Two blanks in a row enclose an empty
    // name, which sorts to the front, and names given twice are kept. Names beginning with "*" or
    // "%" are left out here. A reply without the expected parentheses, such as a failure text,
    // gives an empty list.
    const struct Row {
        const char* reply;
        bool listOfLists;
        QStringList names;
    } rows[] = {
        {"(b a  c)", false, {"", "a", "b", "c"}},
        {"((x y) (z))", true, {"x", "y", "z"}},
        {"((x y) (z))", false, {"(x", "y"}},
        {"(*b %c a)", false, {"a"}},
        {"(x y)", true, {}},
        {"word", false, {}},
        {"*** Connect failure", true, {}},
        {") (a)", false, {}},
        {"))((a b))", true, {}},
        {"()", false, {}},
        {"(())", true, {}},
        {"(a a) (z)", false, {"a", "a"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reply);
        const QString reply = QString::fromUtf8(row.reply);
        EXPECT_EQ(row.listOfLists ? ReasonerListListToArray(reply, false, false) : ReasonerListToArray(reply, false, false),
                  row.names);
    }
    // With both flags set the marked names are kept, and they sort by character code: "%" before
    // "*" before the letters.
    EXPECT_EQ(ReasonerListToArray(QStringLiteral("(*b %c a)"), true, true), (QStringList{"%c", "*b", "a"}));
}

TEST(ReasonerLists, StockQueriesAskTheirRequests) {
    // Any request not named here, the two that set something included, gets the same plain list,
    // so each query below receives an answer and none waits for its deadline.
    FakeReasoner server([](const QByteArray& line) {
        if (line == "(all-atomic-concepts)")
            return QList<QByteArray>{"((C2 C1) (top))\r\n"};
        if (line == "(current-tbox)")
            return QList<QByteArray>{"T2\r\n"};
        return QList<QByteArray>{"(Z A)\r\n"};
    });
    const QString at = server.address();
    EXPECT_EQ(ReasonerTBoxes(at), (QStringList{"A", "Z"}));
    // The concepts come as a list of lists, which is flattened before sorting.
    EXPECT_EQ(ReasonerConcepts(at), (QStringList{"C1", "C2", "top"}));
    EXPECT_EQ(ReasonerTBox(at), "T2");
    ReasonerSetTbox(QStringLiteral("T1"), at);
    ReasonerSetABox(QStringLiteral("A1"), at);
    // The results of these calls are ignored; what counts is the request each one sends, checked
    // below in the order of the calls.
    ReasonerABoxes(at);
    ReasonerIndividuals(at);
    ReasonerRoles(at);
    ReasonerABox(at);
    EXPECT_EQ(server.lines(), (QList<QByteArray>{"(all-tboxes)", "(all-atomic-concepts)", "(current-tbox)",
                                                 "(in-tbox T1 :init nil)", "(in-abox A1)", "(all-aboxes)",
                                                 "(all-individuals)", "(all-roles)", "(current-abox)"}));
    // A server that cannot be reached gives empty lists and the failure as a name.
    const tvtest::ClosedPort closed;
    const QString none = QStringLiteral("127.0.0.1:%1").arg(closed.port());
    EXPECT_TRUE(ReasonerTBoxes(none).isEmpty());
    // The single-name queries hand the reply on unparsed, so a caller sees the failure text where
    // a name would be. The list queries lose it, since it holds no parentheses.
    EXPECT_EQ(ReasonerABox(none), kConnectFailure);
}

TEST(ReasonerWire, SocketErrorsInWords) {
    // A close by the other side has no words of its own, and an error outside the table falls back
    // on the text passed in, as the proxy row shows.
    const struct Row {
        QAbstractSocket::SocketError error;
        const char* text;
    } rows[] = {
        {QAbstractSocket::RemoteHostClosedError, ""},
        {QAbstractSocket::HostNotFoundError, "address unresolvable"},
        {QAbstractSocket::AddressInUseError, "address/port in use"},
        {QAbstractSocket::OperationError, "state invalid for operation"},
        {QAbstractSocket::SocketAccessError, "port not available"},
        {QAbstractSocket::NetworkError, "driver problem"},
        {QAbstractSocket::SocketResourceError, "driver problem"},
        {QAbstractSocket::ProxyConnectionRefusedError, "the platform's words"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ClientSocket::ErrorText(row.error, QStringLiteral("the platform's words")), row.text);
}

// --- the menu bevel button ----------------------------------------------------------

class ButtonMenuTest : public ::testing::Test {
protected:
    // The handlers write to one shared list, so the tests can check the order of events as well as
    // their number. They are bound before the window is shown.
    void SetUp() override {
        window = new fw::Window(fw::WindowKind::Document, 200, 100);
        button = window->add<ButtonMenu>(QStringLiteral("B"), 10, 10, 80, 22);
        button->CreateMenu.bind([this](ButtonMenu*) { events << "CreateMenu"; });
        button->Command.bind([this](const QString& c) { events << "Command " + c; });
        button->Selected.bind([this](const QString& c) { events << "Selected " + c; });
        window->showWindow();
    }
    void TearDown() override { delete window; }
    // The x is counted from the button's own left edge; 11 is half of its height of 22.
    void pressAt(int x) { QTest::mouseClick(button->qt(), Qt::LeftButton, {}, QPoint(x, 11)); }

    fw::Window* window = nullptr;
    ButtonMenu* button = nullptr;
    QStringList events;
};

TEST_F(ButtonMenuTest, PressZones) {
    fw::TestHooks::Scope hooks;
    button->Setup({QStringLiteral("T1"), QStringLiteral("T2")});
    ASSERT_EQ(button->caption(), "T1");
    // The arrow zone: refill first, then the menu.
    fw::TestHooks::answerPopUp([this](fw::MenuItem& menu) {
        events << "menu";
        return menu.items().value(1);
    });
    // The button is 80 wide and its last 12 pixels are the arrow zone, so 68 is the first position
    // in it and 67, pressed further down, the last one of the caption zone.
    pressAt(68);
    // CreateMenu has to come before the menu opens, since its handler is where the rows can be
    // filled afresh.
    EXPECT_EQ(events, (QStringList{"CreateMenu", "menu", "Selected T2"}));
    EXPECT_EQ(button->caption(), "T2");
    // The caption zone: the caption as a command, no menu.
    events.clear();
    pressAt(67);
    EXPECT_EQ(events, (QStringList{"Command T2"}));
    // With an empty caption: the menu, no event.
    button->setCaption(QString());
    events.clear();
    fw::TestHooks::answerPopUp([this](fw::MenuItem&) {
        events << "menu";
        // A null item stands for a menu closed without a choice, so neither Selected nor a change
        // of caption follows.
        return nullptr;
    });
    pressAt(5);
    EXPECT_EQ(events, (QStringList{"menu"}));
}

TEST_F(ButtonMenuTest, AnEmptyRowGivesAnEmptyCaption) {
    fw::TestHooks::Scope hooks;
    button->Setup({QString(), QStringLiteral("T1")}, QStringLiteral("T1"));
    ASSERT_EQ(button->caption(), "T1");
    EXPECT_EQ(button->rows(), (QStringList{QString(), QStringLiteral("T1")}));
    fw::TestHooks::answerPopUp([](fw::MenuItem& menu) { return menu.items().value(0); });
    // That is x 76 on a button 80 wide, well inside the arrow zone.
    pressAt(button->width() - 4);
    EXPECT_EQ(button->caption(), QString());
    // An empty row is still a choice: Selected is sent with an empty name, unlike a dismissed
    // menu.
    EXPECT_EQ(events, (QStringList{"CreateMenu", "Selected "}));
}

TEST_F(ButtonMenuTest, SetupChoosesTheRowShown) {
    QStringList six;
    for (int i = 0; i < 6; ++i)
        six << QStringLiteral("r%1").arg(i);
    // The wanted caption is matched without regard to case, so "R5" finds "r5".
    button->Setup(six, QStringLiteral("R5"));
    EXPECT_EQ(button->selectedRow(), 5);
    // With no caption asked for, the row number is carried over. Row 5 does not exist among three
    // rows, so the last one, row 2, is shown.
    button->Setup({"a", "b", "c"});
    EXPECT_EQ(button->selectedRow(), 2);
    EXPECT_EQ(button->caption(), "c");
    button->Setup({"b", "x", "b", "y"}, QStringLiteral("b"));
    // Of the two rows named "b", at 0 and 2, it is row 2 that is shown.
    EXPECT_EQ(button->selectedRow(), 2);
    // A caption that is not found falls back on the row number too: 2 is cut down to 1, which is
    // "x".
    button->Setup({"b", "x"}, QStringLiteral("none"));
    EXPECT_EQ(button->caption(), "x");
    button->Setup({});
    // With no rows left the caption stays as it was.
    EXPECT_EQ(button->caption(), "x");
    EXPECT_TRUE(button->rows().isEmpty());
    button->Setup({}, QStringLiteral("x"));
    EXPECT_EQ(button->caption(), "x");
    // Setup changes the caption without telling anyone; only a press by the user sends events.
    EXPECT_TRUE(events.isEmpty());

    auto* fresh = window->add<ButtonMenu>(QStringLiteral("C"), 100, 10, 80, 22);
    // A new button has no earlier row to keep, so it starts at row 0.
    fresh->Setup({"a", "b", "c"});
    EXPECT_EQ(fresh->selectedRow(), 0);
}

} // namespace
