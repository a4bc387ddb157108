// Writing into named streams and reading them back, colours as text and
// the pop-up menu of an item list.
#include <gtest/gtest.h>

#include "framework/core/Color.h"
#include "framework/gui/TestHooks.h"
#include "script/cScriptContext.h"

namespace {

// Calls the output commands directly on a context: text written into streams kept by name and read
// back, colours turned into text, and a menu built from one string. A stream comes into being with
// the first write to its name, not by reading it. wGetStream empties what it returns, while
// wGetStreamClear does so only if told to, so the order of reads decides what later checks see.
TEST(OutputCommands, MemoryStreamsCollectUntilReadBack) {
    tv::cScriptContext c;
    const QString m = QStringLiteral("m");
    EXPECT_EQ(c.wGetStreamClear(QStringLiteral("never"), true), QString());
    EXPECT_FALSE(c.WStore()->hasKey(QStringLiteral("never")));
    c.writeI(42, m);
    EXPECT_EQ(c.wGetStream(m), QStringLiteral("42"));
    EXPECT_EQ(c.wGetStream(m), QString());
    // Integers are padded to the width of two that a new stream starts with: 42 fills it, 7 gets a
    // leading space.
    c.writeI(7, m);
    EXPECT_EQ(c.wGetStreamClear(m, false), QStringLiteral(" 7"));
    EXPECT_EQ(c.wGetStreamClear(m, false), QStringLiteral(" 7"));
    const QString n = QStringLiteral("n");
    // The answer equals the length of the format in use: 2 for the initial "-0", 5 for "#.000".
    EXPECT_EQ(c.wFormat(QString(), n), 2);
    EXPECT_EQ(c.wFormat(QStringLiteral("#.000"), n), 5);
    // A new stream's integer format is as wide as its number format "-0".
    c.writeSW(QStringLiteral("ab"), 3, QStringLiteral("s"));
    EXPECT_EQ(c.wGetStream(QStringLiteral("s")), QStringLiteral("   ab"));
    c.writeS(QStringLiteral("a"), QStringLiteral("t"));
    EXPECT_EQ(c.wGetStream(QStringLiteral("t")), QStringLiteral(" a"));
    c.write1(QStringLiteral("x"));
    c.wFlush1(QStringLiteral("y"));
    EXPECT_EQ(c.wGetStream(QString()), QString());
    // A memory stream takes no fonts, whole texts or modes.
    c.wGetStream(m);
    c.writeS(QStringLiteral("z"), m);
    c.wSetFont(QStringLiteral("serif"), 12, QStringLiteral("b"), fw::Color::fromValue(0xFF0000), m);
    c.wSetText(QStringLiteral("replaced"), m);
    c.wSetMode(2, m);
    qint64 size = 9;
    QString style = QStringLiteral("i");
    fw::Color colour = fw::Color::fromValue(1);
    // The by-reference arguments keep their values when the stream has no font to tell.
    EXPECT_EQ(c.wGetFont(size, style, colour, m), QString());
    EXPECT_EQ(size, 9);
    EXPECT_EQ(c.wGetStream(m), QStringLiteral(" z"));
}

TEST(OutputCommands, ColoursAsText) {
    tv::cScriptContext c;
    const fw::Color red = fw::Color::fromValue(0x00FF0000);
    EXPECT_EQ(c.ColStr(red, false), QStringLiteral("FF0000"));
    EXPECT_EQ(c.ColStr(red, true), QStringLiteral("FF000000"));
    // The top byte of the value moves to the end of the text, so 0x80FF0000 reads FF000080; when
    // it is zero it is written only if the second argument is true.
    EXPECT_EQ(c.ColStr(fw::Color::fromValue(0x80FF0000), false), QStringLiteral("FF000080"));
}

TEST(OutputCommands, AMenuAnswersTheChosenItemsTag) {
    tv::cScriptContext c;
    // A backslash separates items, # adds an entry to a submenu and @ gives the tag to answer. An
    // untagged submenu entry answers with its parent's name in front, "Export PDF".
    const QString items = QStringLiteral("Open\\Save@S\\Export#PDF#PNG@P");
    const struct {
        const char* chosen;
        const char* tag;
    } rows[] = {{"Open", "Open"}, {"Save", "S"}, {"PDF", "Export PDF"}, {"PNG", "P"}, {"", ""}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.chosen);
        fw::TestHooks::answerPopUp(QString::fromLatin1(r.chosen));
        EXPECT_EQ(c.Menu(items), QString::fromLatin1(r.tag));
    }
    // With nobody at the screen to choose, the menu throws instead of answering.
    c.SetNoUserAtScreen(true);
    EXPECT_THROW(c.Menu(items), fw::RuntimeException);
}

} // namespace
