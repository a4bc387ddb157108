// The XML cursor commands: building, walking, reading, and their errors.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "framework/core/Exceptions.h"
#include "framework/gui/TestHooks.h"
#include "script/cScriptContext.h"
#include "util/GeneralU.h"

namespace {

using tv::Names;

// The cursor lives in the context, so each command starts from the node where the one before left
// it. The first value names the command; s reads its answer as text, i as a whole number.
struct XmlCursor : ::testing::Test {
    tv::cScriptContext c;
    QString s(const Names& t) { return c.xml(t); }
    qint64 i(const Names& t) { return c.xmlI(t); }
};

TEST_F(XmlCursor, BuildsADocumentWithTagsOnLinesOfTheirOwn) {
    c.xmlX({QStringLiteral("NewDocument")});
    // Down answers with the number of children. A new document has none, so the cursor stays on
    // the document itself, node type 9 in the DOM.
    EXPECT_EQ(i({QStringLiteral("Down")}), 0);
    EXPECT_EQ(i({QStringLiteral("Type")}), 9);
    // Command names match whatever their case. NewElement also moves the cursor onto the new
    // element, which is why the two attributes that follow land on root and item becomes its
    // child.
    c.xmlX({QStringLiteral("newelement"), QStringLiteral("root"), QString()});
    c.xmlX({QStringLiteral("NewAttribute"), QStringLiteral("b"), QStringLiteral("1")});
    c.xmlX({QStringLiteral("NewAttribute"), QStringLiteral("a"), QStringLiteral("2")});
    c.xmlX({QStringLiteral("NewElement"), QStringLiteral("item"), QStringLiteral("x & y")});
    // Back from item to root, whose attributes are read next.
    c.xmlX({QStringLiteral("Up")});
    // Attributes count from 0 in the order they were added, not by name: b is 0 and a is 1. An
    // index outside that range, here 2 or -1, gives no name instead of an error.
    EXPECT_EQ(s({QStringLiteral("AttributeName"), QStringLiteral("0")}), QStringLiteral("b"));
    EXPECT_EQ(s({QStringLiteral("AttributeName"), QStringLiteral("2")}), QString());
    EXPECT_TRUE(c.xmlv({fw::Variant(QStringLiteral("AttributeName")), fw::Variant(-1)}).isNil());
    EXPECT_EQ(i({QStringLiteral("AttributeCount")}), 2);
    EXPECT_EQ(s({QStringLiteral("Attribute"), QStringLiteral("a")}), QStringLiteral("2"));
    // Top goes to the document, not to root, so String gives the whole text with its XML
    // declaration.
    c.xmlX({QStringLiteral("Top")});
    const QString& eol = tv::GeneralU::gEOL;
    const QString text = s({QStringLiteral("String")});
    // Line ends stand between tags only: none is put around the text of item, where it would
    // become part of the content, and none follows the last tag.
    EXPECT_EQ(text, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + eol +
                        QStringLiteral("<root b=\"1\" a=\"2\">") + eol + QStringLiteral("<item>x &amp; y</item>") + eol +
                        QStringLiteral("</root>"));
    // What "String" gives is well-formed XML.
    const QString lint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    // Where xmllint is not installed this check is skipped. The "-" makes it read standard input,
    // so the write channel must be closed for it to see the end of the text and finish.
    if (!lint.isEmpty()) {
        QProcess p;
        p.start(lint, {QStringLiteral("--noout"), QStringLiteral("-")});
        p.write(text.toUtf8());
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    }
}

// Emptying the objects (as the web server does after each request) drops
// the cursor and its document, as often as it runs; an empty context's
// cursor is none, and a new document starts from nothing.
TEST(XmlCursorEmptied, EmptyingTheObjectsDropsTheCursorAndItsDocument) {
    // The using line makes EmptyObjects callable from the test.
    struct Context : tv::cScriptContext {
        using cScriptContext::EmptyObjects;
    } c;
    const auto s = [&c](const Names& t) { return c.xml(t); };
    const auto i = [&c](const Names& t) { return c.xmlI(t); };
    // Emptying must also work before there is any cursor.
    c.EmptyObjects();
    EXPECT_TRUE(c.XmlCursor().isNull());
    // The second round begins with the document the first one left behind, so it also covers
    // emptying a context that has been used before.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        c.xmlX({QStringLiteral("NewDocument")});
        c.xmlX({QStringLiteral("NewElement"), QStringLiteral("visitor"), QStringLiteral("kept?")});
        EXPECT_FALSE(c.XmlCursor().isNull());
        c.EmptyObjects();
        EXPECT_TRUE(c.XmlCursor().isNull());
        c.EmptyObjects();
        EXPECT_TRUE(c.XmlCursor().isNull());
        // With no cursor Down answers -1, which a script can tell from the 0 of a node without
        // children.
        EXPECT_EQ(i({QStringLiteral("Down")}), -1);
        c.xmlX({QStringLiteral("NewDocument")});
        EXPECT_EQ(i({QStringLiteral("Down")}), 0);
        EXPECT_FALSE(s({QStringLiteral("String")}).contains(QStringLiteral("visitor")));
    }
}

TEST_F(XmlCursor, WalksChildrenAndComesBackToTheParent) {
    c.xmlX({QStringLiteral("NewDocument")});
    c.xmlX({QStringLiteral("NewElement"), QStringLiteral("r"), QString()});
    c.xmlX({QStringLiteral("NewElement"), QStringLiteral("a"), QStringLiteral("one")});
    c.xmlX({QStringLiteral("Up")});
    c.xmlX({QStringLiteral("NewElement"), QStringLiteral("b"), QString()});
    c.xmlX({QStringLiteral("Up")});
    // The cursor is on r, which holds a and b. Down counts both and moves to the first.
    EXPECT_EQ(i({QStringLiteral("Down")}), 2);
    EXPECT_EQ(s({QStringLiteral("Name")}), QStringLiteral("a"));
    EXPECT_EQ(s({QStringLiteral("Text")}), QStringLiteral("one"));
    EXPECT_TRUE(c.xmlB({QStringLiteral("Next")}));
    // Next moves from a to b, then finds no further sibling, answers false and puts the cursor on
    // the parent. A loop of Down and then Next until false therefore ends on the node where it
    // began.
    EXPECT_FALSE(c.xmlB({QStringLiteral("Next")}));
    EXPECT_EQ(s({QStringLiteral("Name")}), QStringLiteral("r"));
    EXPECT_EQ(i({QStringLiteral("Down")}), 2);
    c.xmlX({QStringLiteral("Down")});   // into a's text node
    EXPECT_EQ(i({QStringLiteral("Type")}), 3);
    // A text node has no attributes to count: the variant form says so with nil, which the number
    // form turns into 0.
    EXPECT_TRUE(c.xmlv({fw::Variant(QStringLiteral("AttributeCount"))}).isNil());
    EXPECT_EQ(i({QStringLiteral("AttributeCount")}), 0);
    c.xmlX({QStringLiteral("Top")});
    c.xmlX({QStringLiteral("Up")});   // the document has no parent: no cursor
    // Without a cursor the commands answer -1, false or an empty text and do not throw.
    EXPECT_EQ(i({QStringLiteral("Down")}), -1);
    EXPECT_FALSE(c.xmlB({QStringLiteral("Next")}));
    EXPECT_EQ(s({QStringLiteral("Text")}), QString());
    c.xmlX({QStringLiteral("NewElement"), QStringLiteral("x"), QString()});   // nothing happens
}

TEST_F(XmlCursor, ReadingTextLetsWaitingEventsRunPastEachOtherChild) {
    c.xmlX({QStringLiteral("NewDocument")});
    c.xmlX({QStringLiteral("NewElement"), QStringLiteral("r"), QString()});
    c.xmlX({QStringLiteral("NewElement"), QStringLiteral("a"), QStringLiteral("inner")});
    c.xmlX({QStringLiteral("Up")});
    c.xmlX({QStringLiteral("Top")});
    c.xmlX({QStringLiteral("Down")});   // on r, whose one child holds no text of r's own
    int ran = 0;
    // A queued call runs only when events are processed, so the counter shows whether reading the
    // text let them run. The child of r is the element a, so Text steps past it, runs the events
    // once and finds nothing.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&ran] { ++ran; }, Qt::QueuedConnection);
    EXPECT_TRUE(c.xmlv({fw::Variant(QStringLiteral("Text"))}).isNil());
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(s({QStringLiteral("Name")}), QStringLiteral("r"));   // the cursor stays
    // A text child first: found at once, nothing else runs.
    c.xmlX({QStringLiteral("Down")});
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&ran] { ++ran; }, Qt::QueuedConnection);
    EXPECT_EQ(s({QStringLiteral("Text")}), QStringLiteral("inner"));
    EXPECT_EQ(ran, 1);
    // The second call was still waiting. Running it now shows that it had been queued, so the
    // unchanged count above means something.
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 2);
}

TEST_F(XmlCursor, OpeningADocumentReadsTheChosenFileOrLeavesNoCursor) {
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("a.xml"));
    const QString bad = dir.filePath(QStringLiteral("b.xml"));
    for (const auto& [path, bytes] : {std::pair{good, QByteArray("<r k=\"v\"><i>t</i></r>")},
                                      std::pair{bad, QByteArray("<r><i></r>")}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The answer has to be set before the command that asks for the file.
    fw::TestHooks::answerFileDialog(good);
    c.xmlX({QStringLiteral("OpenDocument")});
    // The cursor starts on the document, whose one child is r. Down moves onto r, where the
    // attribute k can be read.
    EXPECT_EQ(i({QStringLiteral("Down")}), 1);
    EXPECT_EQ(s({QStringLiteral("Attribute"), QStringLiteral("k")}), QStringLiteral("v"));
    // Cancelled: no cursor.
    fw::TestHooks::answerFileDialog(QString());
    c.xmlX({QStringLiteral("OpenDocument")});
    // The cursor into a.xml is gone as well: a cancelled dialog does not keep the document opened
    // before.
    EXPECT_EQ(i({QStringLiteral("Down")}), -1);
    // Not well-formed: an error that names the command; no cursor either.
    fw::TestHooks::answerFileDialog(bad);
    try {
        c.xmlX({QStringLiteral("OpenDocument")});
        ADD_FAILURE();
    } catch (const fw::RuntimeException& e) {
        // Only the end is compared, as the words before the command's name describe the parsing
        // error.
        EXPECT_TRUE(e.message().endsWith(QStringLiteral(" XML(OpenDocument)"))) << qPrintable(e.message());
    }
    EXPECT_EQ(i({QStringLiteral("Down")}), -1);
}

TEST_F(XmlCursor, ErrorsCarryTheCommandsValues) {
    // The message lists the values as given, joined by a comma and a space. A known command with a
    // value too many, such as Down with "1", fails in the same way as an unknown one.
    const struct {
        Names texts;
        const char* message;
    } rows[] = {
        {{}, " XML()"},
        {{"a", "b", "c", "d"}, " XML(a, b, c, d)"},
        {{"Nonsense"}, " XML(Nonsense)"},
        {{"Down", "1"}, " XML(Down, 1)"},
    };
    for (const auto& r : rows) {
        try {
            c.xmlX(r.texts);
            ADD_FAILURE() << r.message;
        } catch (const fw::XMLException& e) {
            EXPECT_EQ(e.message(), QString::fromLatin1(r.message));
        }
    }
    // With nobody at the screen to choose a file, OpenDocument throws.
    c.SetNoUserAtScreen(true);
    EXPECT_THROW(c.xmlX({QStringLiteral("OpenDocument")}), fw::XMLException);
}

} // namespace
