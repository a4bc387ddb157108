/*
 * Pins down the text codecs by worked values: Base64 with and without line wrapping, URL component
 * escapes, and JSON read and written. Malformed Base64 and URL escapes are expected to give a
 * result all the same, while malformed JSON must throw InvalidArgumentException with a message
 * that says what is wrong. Where an encoder and a decoder both exist, a round trip ties them
 * together, so a change to one side has to keep the other in step.
 */
#include "framework/core/Codecs.h"
#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <QJsonArray>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

TEST(Codecs, Base64OneLineAndSeventySixColumns) {
    EXPECT_EQ(fw::encodeBase64(QByteArray()), QString());
    EXPECT_EQ(fw::encodeBase64(QByteArray("abc")), S("YWJj"));
    EXPECT_EQ(fw::encodeBase64(QByteArray("a")), S("YQ=="));

    const QByteArray data(200, 'x');
    const QString flat = fw::encodeBase64(data);
    EXPECT_FALSE(flat.contains(u'\n'));
    const QString wrapped = fw::encodeBase64(data, 76);
    const QStringList lines = wrapped.split(S("\r\n"));
    // 200 bytes make 67 groups of three, the last one padded, so 67 * 4 = 268 letters: three full
    // lines and one of 40. A line end after the last line would give a fifth, empty piece here.
    // The assertion must stop the test, as lines[3] is read below.
    ASSERT_EQ(lines.size(), 4);   // 268 characters
    EXPECT_EQ(lines[0].size(), 76);
    EXPECT_EQ(lines[2].size(), 76);
    EXPECT_EQ(lines[3].size(), 268 - 3 * 76);
    EXPECT_EQ(lines.join(QString()), flat);
    // 57 bytes are 19 groups of three, 19 * 4 = 76 letters.
    EXPECT_EQ(fw::encodeBase64(QByteArray(57, 'y'), 76).size(), 76);   // exactly one line, no line end
}

TEST(Codecs, Base64DecodingSkipsLineBreaksAndStrays) {
    const QByteArray data("The quick brown fox jumps over the lazy dog, twice over and once more.");
    EXPECT_EQ(fw::decodeBase64(fw::encodeBase64(data, 76)), data);
    EXPECT_EQ(fw::decodeBase64(S(" YW\nJj\r\n ")), QByteArray("abc"));
    EXPECT_EQ(fw::decodeBase64(S("YQ")), QByteArray("a"));   // padding may be missing
    // Text without a single letter of the alphabet gives empty bytes, not an exception.
    EXPECT_EQ(fw::decodeBase64(S("!!!")), QByteArray());
}

// The decoder reads the text in one pass; Qt's decoder, given the letters of
// the alphabet and '=' alone, is the measure for texts with padding in the
// middle, tails of every length, strays and characters beyond ASCII.
TEST(Codecs, Base64DecodingAgreesWithQtsDecoder) {
    // "-_-_" is made of strays only: the filter below drops '-' and '_', so the expected result is
    // empty.
    const QString cases[] = {
        S(""), S("Q"), S("QU"), S("QUI"), S("QUJD"), S("QUJDRA"), S("QUJDRA=="), S("QUJDREU="),
        S("QU=JD"), S("==QUJD"), S("Q=U=J=D="), S("QUJD\u00e9RA"), S("\u00c1QU\u4e00JDRA"),
        S("Q U\tJ\nD\r\nR A"), S("+/+/"), S("-_-_"), S("////////AAAA"), S("a!b@c#d$e%"),
    };
    for (const QString& c : cases) {
        SCOPED_TRACE(c.toStdString());
        QByteArray letters;
        for (const QChar ch : c)
            if (ch.unicode() < 128 && (ch.isLetterOrNumber() || ch == u'+' || ch == u'/' || ch == u'='))
                letters += char(ch.unicode());
        EXPECT_EQ(fw::decodeBase64(c), QByteArray::fromBase64(letters));
    }
}

struct UrlCase {
    const char* name;
    const char* encoded;
    const char* decoded;
};

TEST(Codecs, UrlComponentDecodingTable) {
    // An escape that cannot be decoded stays as written, and decoding goes on right after it: in
    // "%%41" the first percent has no two hex digits behind it and stays, then "%41" gives "A".
    // Bytes that are not valid UTF-8 keep their escapes in the same way, so "%FF%C3%A9" becomes
    // "%FFé".
    const UrlCase cases[] = {
        {"plus is a blank", "a+b", "a b"},
        {"escaped plus", "a%2Bb", "a+b"},
        {"lower-case hex", "%c3%a9", "é"},
        {"upper-case hex", "%C3%A9t%C3%A9", "été"},
        {"malformed escape stays", "100%zz", "100%zz"},
        {"percent at the end", "50%", "50%"},
        {"one digit at the end", "x%4", "x%4"},
        {"lone percent before an escape", "%%41", "%A"},
        {"invalid UTF-8 keeps its escapes", "a%FFb%C3", "a%FFb%C3"},
        {"truncated sequence then ASCII", "%E2%82x", "%E2%82x"},
        {"valid after invalid", "%FF%C3%A9", "%FFé"},
        {"overlong form refused", "%C0%AF", "%C0%AF"},
        {"four-byte character", "%F0%9F%98%80", "😀"},
        {"unescaped non-ASCII passes", "é+x", "é x"},
    };
    for (const UrlCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fw::decodeURLComponent(S(c.encoded)), S(c.decoded));
    }
}

TEST(Codecs, UrlComponentEncoding) {
    EXPECT_EQ(fw::encodeURLComponent(S("AZaz09-_.~")), S("AZaz09-_.~"));
    // A blank is written as "%20", not as the "+" that the decoder also accepts.
    EXPECT_EQ(fw::encodeURLComponent(S("a b+c/d?e&f=g%")), S("a%20b%2Bc%2Fd%3Fe%26f%3Dg%25"));
    EXPECT_EQ(fw::encodeURLComponent(S("é😀")), S("%C3%A9%F0%9F%98%80"));
    const QString any = S("Grid \"one\" & two: 100% é\t😀+");
    // Holds only because "+" and "%" are themselves escaped; a bare "+" would come back as a
    // blank.
    EXPECT_EQ(fw::decodeURLComponent(fw::encodeURLComponent(any)), any);
}

TEST(Codecs, JsonParsesAndWrites) {
    const QJsonObject o = fw::parseJsonObject(S("{\"Mode\": \"0\", \"Number\": true, \"List\": [1, 2.5, null]}"));
    EXPECT_EQ(o.value(S("Mode")).toString(), S("0"));
    EXPECT_TRUE(o.value(S("Number")).toBool());
    EXPECT_EQ(o.value(S("List")).toArray().size(), 3);
    EXPECT_EQ(fw::parseJson(S(" 42 ")).toDouble(), 42);
    EXPECT_EQ(fw::parseJson(S("\"x\"")).toString(), S("x"));

    // QJsonObject keeps its keys sorted, so "a" comes first although "b" was given first.
    EXPECT_EQ(fw::toJson(QJsonObject{{S("b"), 1}, {S("a"), S("x")}}), S("{\"a\":\"x\",\"b\":1}"));
    EXPECT_EQ(fw::toJson(QJsonObject{{S("a"), true}}, true), S("{\n    \"a\": true\n}"));
    EXPECT_EQ(fw::toJson(QJsonValue(S("q\"\n"))), S("\"q\\\"\\n\""));
    EXPECT_EQ(fw::parseJsonObject(fw::toJson(o, true)), o);
}

struct JsonBadCase {
    const char* name;
    const char* text;
    // A fragment the message must contain, not the whole message.
    const char* where;
};

TEST(Codecs, BadJsonRaisesInWords) {
    const JsonBadCase cases[] = {
        {"trailing comma", "{\"a\": 1,}", "line 1"},
        {"missing comma on line 3", "{\n  \"a\": 1\n  \"b\": 2\n}", "line 3"},
        {"empty text", "", "no JSON value"},
        {"two values", "1, 2", "more than one"},
    };
    for (const JsonBadCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            fw::parseJson(S(c.text));
            // Reached only if the bad text was accepted; without it such a case would pass
            // unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const fw::InvalidArgumentException& e) {
            EXPECT_TRUE(e.message().contains(S(c.where))) << e.message().toStdString();
        }
    }
    // Valid JSON, but an array at the top: parseJsonObject refuses it with the same exception
    // type.
    EXPECT_THROW(fw::parseJsonObject(S("[1]")), fw::InvalidArgumentException);
}

} // namespace
