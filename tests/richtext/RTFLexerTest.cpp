/*
 * Checks how the lexer cuts RTF bytes into tokens: their kind, name, parameter and the stretch of
 * input each one covers. lexTokens runs NextToken over a text and writes the tokens as strings, so
 * the table test can compare whole lists. The other tests drive the lexer directly, to go back to
 * a token with Rewind and to take a parameter out as bytes or as text.
 */
#include <gtest/gtest.h>

#include "framework/core/Exceptions.h"
#include "richtext/rtf/RTFLexer.h"

using tv::RTFLexer;

namespace {

// Every token of a text as "kind name|param @offset+length".
QStringList lexTokens(const QByteArray& text) {
    RTFLexer lexer(text);
    RTFLexer::Token t;
    QStringList out;
    // Indexed by t.kind, so the order must be that of the lexer's enum: a kind inserted there
    // shifts the names here.
    static const char* kinds[] = {"Word", "Symbol", "{", "}", "Text", "Hex", "EOF", "Error"};
    bool more = true;
    while (more) {
        more = lexer.NextToken(t);
        // An Error token that comes with a false return is still listed before the loop ends; just
        // the end marker is left out.
        if (!more && t.kind == RTFLexer::EOF_)
            break;
        out << QStringLiteral("%1 %2|%3 @%4+%5")
                   .arg(QString::fromLatin1(kinds[t.kind]), lexer.GetText(t.name()), lexer.GetText(t.param()))
                   .arg(t.offset)
                   .arg(t.length);
    }
    return out;
}

} // namespace

TEST(RtfLexer, CutsTextIntoTokens) {
    struct Row {
        const char* name;
        QByteArray text;
        QStringList tokens;
    };
    // A length counts the input a token used up, not what it shows. In "\fs24 Hello" the word
    // takes 5 characters plus its delimiting blank, so the text starts at 6. In "\par\r\nHello"
    // the text takes 2 line end bytes plus 5 letters, 7 in all. "\bin3 a}bc" takes 6 for the word
    // and 3 for its data, so the brace is data and closes no group.
    const Row rows[] = {
        {"empty", "", {}},
        {"word, line ends dropped", "\\par\r\nHello", {"Word \\par| @0+4", "Text |Hello @4+7"}},
        {"one blank delimits", "\\fs24 Hello", {"Word \\fs|24 @0+6", "Text |Hello @6+5"}},
        {"a second blank is text", "\\fs24  Hello", {"Word \\fs|24 @0+6", "Text | Hello @6+6"}},
        {"negative, no delimiter", "\\fs-8x", {"Word \\fs|-8 @0+5", "Text |x @5+1"}},
        {"lone minus", "\\b-", {"Word \\b|- @0+3"}},
        {"unicode and fallback", "\\u8364?", {"Word \\u|8364 @0+6", "Text |? @6+1"}},
        {"symbols", "\\\\\\{\\}\\~\\*\\A\\1",
         {"Symbol \\\\| @0+2", "Symbol \\{| @2+2", "Symbol \\}| @4+2", "Symbol \\~| @6+2", "Symbol \\*| @8+2",
          "Symbol \\A| @10+2", "Symbol \\1| @12+2"}},
        {"backslash and line end", "\\\nx", {"Symbol \\\n| @0+2", "Text |x @2+1"}},
        {"40 letters", "\\" + QByteArray(40, 'a'),
         {"Word \\" + QString(32, QLatin1Char('a')) + "| @0+33", "Text |aaaaaaaa @33+8"}},
        {"hex", "\\'e9\\'E9", {"Hex \\'|e9 @0+4", "Hex \\'|E9 @4+4"}},
        {"bad hex digit", "\\'g1", {"Error \\'|g @0+3", "Text |1 @3+1"}},
        {"bad second digit", "\\'4g", {"Error \\'|g @0+4"}},
        {"hex cut off", "\\'4", {"Error \\'|4 @0+3"}},
        {"binary data", "\\bin3 a}bc", {"Word \\bin|a}b @0+9", "Text |c @9+1"}},
        {"binary past the end", "\\bin10 ab", {"Error \\bin|10 @0+7", "Text |ab @7+2"}},
        // A negative count moved the lexer backwards for ever, and a huge
        // one overflowed the end position.
        {"negative binary count", "\\bin-5 ab", {"Error \\bin|-5 @0+7", "Text |ab @7+2"}},
        {"huge binary count", "\\bin99999999999999999999 ab",
         {"Error \\bin|99999999999999999999 @0+25", "Text |ab @25+2"}},
        {"braces", "{a}", {"{ | @0+1", "Text |a @1+1", "} | @2+1"}},
        {"trailing line ends", "}\r\n", {"} | @0+1"}},
        {"backslash at the end", "a\\", {"Text |a @0+1", "Error |\\ @1+0"}},
        // A zero byte is text, wherever it stands: it ends a word's letters
        // and digits as any other byte does.
        {"zero bytes", QByteArray("a\0b\\par\0\r\n\0x\\fs1\0", 17),
         {QStringLiteral("Text |a\u0000b @0+3"), "Word \\par| @3+4", QStringLiteral("Text |\u0000 @7+1"),
          QStringLiteral("Text |\u0000x @8+4"), "Word \\fs|1 @12+4", QStringLiteral("Text |\u0000 @16+1")}},
        // Raw data ends at its size, not at the bytes after it: the lexer
        // copies it, for the zero byte its runs stop at.
        {"raw data, word", QByteArray::fromRawData("\\fs24\\b1", 4), {"Word \\fs|2 @0+4"}},
        {"raw data, text", QByteArray::fromRawData("abc", 2), {"Text |ab @0+2"}},
        {"raw data, line ends", QByteArray::fromRawData("}\r\nx", 3), {"} | @0+1"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(lexTokens(row.text), row.tokens);
    }
}

TEST(RtfLexer, RewindReadsTheSameTokenAgain) {
    RTFLexer lexer(QByteArray("\\b \r\n\\i x"));
    RTFLexer::Token first, second, again;
    ASSERT_TRUE(lexer.NextToken(first));
    ASSERT_TRUE(lexer.NextToken(second));
    lexer.Rewind(second);
    ASSERT_TRUE(lexer.NextToken(again));
    EXPECT_EQ(again.offset, second.offset);
    EXPECT_EQ(again.length, second.length);
    EXPECT_EQ(lexer.GetText(again.name()), QStringLiteral("\\i"));
    RTFLexer::Token outside;
    // The text has 9 bytes, so an offset of 100 lies outside it.
    outside.offset = 100;
    EXPECT_THROW(lexer.Rewind(outside), fw::RuntimeException);
    // The refused Rewind must leave the position alone, right behind the token read last.
    EXPECT_EQ(lexer.position(), again.offset + again.length);
}

TEST(RtfLexer, GetDataKeepsBytes) {
    RTFLexer lexer(QByteArray("caf\xe9"));
    RTFLexer::Token t;
    ASSERT_TRUE(lexer.NextToken(t));
    // GetData hands back the byte as it stood, for a caller that decodes it in another encoding;
    // GetText turns each byte into the Latin-1 character of the same number.
    EXPECT_EQ(lexer.GetData(t.param()), QByteArray("caf\xe9"));
    EXPECT_EQ(lexer.GetText(t.param()), QString::fromLatin1("caf\xe9"));
}
