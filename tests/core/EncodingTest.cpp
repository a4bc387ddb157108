/*
 * Runs the text decoding and encoding functions of `fw` over tables of bytes and texts and
 * compares the results exactly. Decoding without a named encoding tries UTF-8 and falls back to
 * Mac Roman for the whole text, decoding and encoding by name must undo each other, and a separate
 * UTF-8 pair carries lone surrogate halves. The tests share no state but one constant character
 * and can run in any order. In the tables a scoped trace names the row that failed.
 */
#include "framework/core/Encoding.h"
#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// U+FFFD is what a Unicode decoder commonly puts where it could not read a byte, so finding it in
// a result means that input was lost.
const QChar kPlaceholder(0xFFFD);

struct DecodeCase {
    const char* name;
    QByteArray bytes;
    QString text;
};

TEST(Encoding, DecodeTextValidatesAndFallsBackToMacRoman) {
    // A hex escape takes every hex digit that follows, so literals are split before a letter such
    // as b: "\xBD" "b" is two bytes. In the row with one bad byte, C3 A9 alone would be é, but the
    // stray 8E makes the whole text invalid UTF-8, so C3 and A9 are read as √ and ©.
    const DecodeCase cases[] = {
        {"plain ASCII", "grid", "grid"},
        {"valid UTF-8", "caf\xC3\xA9 \xE2\x82\xAC", QString::fromUtf8("café €")},
        {"UTF-8 placeholder for a line end is kept", "a\xEF\xBF\xBD" "b", QStringLiteral("a") + kPlaceholder + u'b'},
        {"byte-order mark dropped", "\xEF\xBB\xBF" "abc", "abc"},
        {"only a byte-order mark", "\xEF\xBB\xBF", ""},
        {"a second mark is text", "\xEF\xBB\xBF\xEF\xBB\xBF" "a", QString(QChar(0xFEFF)) + u'a'},
        {"Mac Roman e-acute", "caf\x8E", QString::fromUtf8("café")},
        {"one bad byte turns the whole text to Mac Roman", "\xC3\xA9 \x8E",
         QString::fromUtf8("√© é")},
        {"cut-off sequence", "ab\xE2\x82", QString::fromUtf8("ab‚Ç")},
        {"overlong form", "\xC0\xAF", QString::fromUtf8("¿Ø")},
        {"encoded surrogate", "\xED\xA0\x80", QString::fromUtf8("Ì†Ä")},
        {"mark then bad bytes: the rest as Mac Roman", "\xEF\xBB\xBF\xA5", QString::fromUtf8("•")},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before = c.bytes;
        const QString text = fw::decodeText(c.bytes);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(c.bytes, before);
        // Input that itself spells U+FFFD as EF BF BD is valid UTF-8 and must keep it, so such
        // rows are left out of this check.
        if (!c.bytes.contains("\xEF\xBF\xBD")) {
            EXPECT_FALSE(text.contains(kPlaceholder));
        }
    }
}

// This can hold because Mac Roman has a character for each of the 256 byte values, so the fallback
// has nothing it cannot read.
TEST(Encoding, NoByteSequenceYieldsThePlaceholder) {
    // Every single byte, alone and after a valid lead-in, decodes without U+FFFD.
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        EXPECT_FALSE(fw::decodeText(QByteArray(1, char(b))).contains(kPlaceholder));
        // C3 A9 is a complete é, so a byte from 80 up after it is a stray or cut-off sequence and
        // sends all three bytes to Mac Roman: C3 A9 80 becomes √©Ä.
        EXPECT_FALSE(fw::decodeText(QByteArray("\xC3\xA9") + char(b)).contains(kPlaceholder));
    }
}

TEST(Encoding, IsValidUtf8) {
    EXPECT_TRUE(fw::isValidUtf8(QByteArray()));
    EXPECT_TRUE(fw::isValidUtf8("\xF0\x9F\x98\x80"));
    // These bytes work out to 110000 hex, one past the last code point.
    EXPECT_FALSE(fw::isValidUtf8("\xF4\x90\x80\x80"));   // above U+10FFFF
    EXPECT_FALSE(fw::isValidUtf8("\xC0\x80"));           // overlong
    EXPECT_FALSE(fw::isValidUtf8("\xFF"));
}

TEST(Encoding, ByteOrderMarkOnlyOnRequest) {
    const QString text = QString::fromUtf8("é");
    EXPECT_EQ(fw::encodeText(text), QByteArray("\xC3\xA9"));
    EXPECT_EQ(fw::encodeText(text, true), QByteArray("\xEF\xBB\xBF\xC3\xA9"));
    EXPECT_EQ(fw::decodeText(fw::encodeText(text, true)), text);
    // Without a mark, UTF-16 is written little-endian, é (U+00E9) as E9 00. The length is given
    // because a literal without it would end at its first zero byte.
    EXPECT_EQ(fw::encode(text, QStringLiteral("UTF-16")), QByteArray("\xE9\x00", 2));
    EXPECT_EQ(fw::encode(text, QStringLiteral("UTF-16"), true), QByteArray("\xFF\xFE\xE9\x00", 4));
}

struct NamedCase {
    const char* name;
    const char* encoding;
    QByteArray bytes;
    QString text;
};

TEST(Encoding, NamedEncodingsRoundTrip) {
    // Each row is compared in both directions, so its bytes must be the very ones the encoder
    // picks for that text. In IBM437, for instance, E1 has to be ß and ß has to give E1 again.
    const NamedCase cases[] = {
        {"Mac Roman", "macintosh", "caf\x8E \xDB \xA5", QString::fromUtf8("café € •")},
        {"Mac Roman by its other name", "Mac Roman", "\x80\x9F\xD2", QString::fromUtf8("Äü“")},
        {"windows-1252", "windows-1252", "caf\xE9 \x80 \x93", QString::fromUtf8("café € “")},
        {"windows-1252 unassigned byte kept", "windows-1252", "\x81", QString(QChar(0x81))},
        {"IBM437", "IBM437", "\x82\xC9\xB0\xE1", QString::fromUtf8("é╔░ß")},
        {"IBM437 keeps ASCII controls", "IBM437", "\x1A\x1C\x7F", QString::fromUtf8("\x1A\x1C\x7F")},
        {"IBM775", "IBM775", "\x80\x88\xD0", QString::fromUtf8("Ćłą")},
        {"IBM850", "IBM850", "\x82\x9B\xD5", QString::fromUtf8("éøı")},
        {"Shift_JIS", "Shift_JIS", "\x82\xA0\x93\xFA\x96\x7B", QString::fromUtf8("あ日本")},
        {"ISO-8859-1", "ISO-8859-1", "\xE9\xFF", QString::fromUtf8("éÿ")},
        {"UTF-8 by name", "UTF-8", "\xC3\xA9", QString::fromUtf8("é")},
        {"UTF-16 little-endian without a mark", "UTF-16", QByteArray("A\x00\xE9\x00", 4), QString::fromUtf8("Aé")},
        {"names ignore case, blanks and dashes", "cp 1252", "\xE9", QString::fromUtf8("é")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString encoding = QString::fromLatin1(c.encoding);
        EXPECT_TRUE(fw::isKnownEncoding(encoding));
        EXPECT_EQ(fw::decode(c.bytes, encoding), c.text);
        EXPECT_EQ(fw::encode(c.text, encoding), c.bytes);
    }
}

TEST(Encoding, DecodeByNameDropsLeadingMark) {
    // The mark sets the byte order as well as being dropped: after FE FF the bytes 00 41 are
    // big-endian and give A, while the next line has the same letter the other way round.
    EXPECT_EQ(fw::decode(QByteArray("\xFE\xFF\x00\x41", 4), QStringLiteral("UTF-16")), QStringLiteral("A"));
    EXPECT_EQ(fw::decode(QByteArray("\xFF\xFE\x41\x00", 4), QStringLiteral("UTF-16")), QStringLiteral("A"));
    EXPECT_EQ(fw::decode("\xEF\xBB\xBF" "a", QStringLiteral("UTF-8")), QStringLiteral("a"));
}

TEST(Encoding, UnrepresentableCharactersBecomeQuestionMarks) {
    // The emoji is two UTF-16 units in a QString but one character, so it must give one question
    // mark, not two.
    const QString text = QString::fromUtf8("a一b😀c");
    for (const char* name : {"macintosh", "windows-1252", "IBM437", "IBM775", "IBM850", "Shift_JIS"}) {
        SCOPED_TRACE(name);
        // Shift_JIS has 一 as 88 EA, so there only the emoji is replaced.
        const QByteArray expected = QByteArray(name) == "Shift_JIS" ? QByteArray("a\x88\xEA" "b?c") : QByteArray("a?b?c");
        EXPECT_EQ(fw::encode(text, QString::fromLatin1(name)), expected);
    }
}

TEST(Encoding, UnknownEncodingIsRefused) {
    EXPECT_FALSE(fw::isKnownEncoding(QStringLiteral("no-such-encoding")));
    EXPECT_THROW(fw::decode("x", QStringLiteral("no-such-encoding")), fw::UnsupportedFormatException);
    EXPECT_THROW(fw::encode(QStringLiteral("x"), QStringLiteral("no-such-encoding")), fw::UnsupportedFormatException);
}

} // namespace

namespace {

// A store of the program's own gives back every unit it was handed: half of
// a surrogate pair (a pair cut between two runs of a document) comes back
// as it went, where QString::toUtf8 writes "?"; a text without one is its
// plain UTF-8, and other bytes read as QString::fromUtf8 reads them.
TEST(Encoding, Utf8KeepingHalvesGivesBackEveryUnit) {
    // Together these halves are U+1F600, four bytes in UTF-8. Alone, each is written in the
    // three-byte form: D83D as ED A0 BD and DE00 as ED B8 80.
    const QChar high(0xD83D), low(0xDE00);
    const struct {
        const char* name;
        QString text;
        QByteArray bytes;
    } cases[] = {
        {"plain", QStringLiteral("grid"), "grid"},
        {"a whole pair", QString::fromUtf8("A😀B"), "A\xF0\x9F\x98\x80" "B"},
        {"a high half at the end", QStringLiteral("ab") + high, "ab\xED\xA0\xBD"},
        {"a low half at the start", low + QStringLiteral("c"), "\xED\xB8\x80" "c"},
        {"halves in the wrong order", QString(low) + high, "\xED\xB8\x80\xED\xA0\xBD"},
        {"a half beside a pair", QString::fromUtf8("😀") + low + QString::fromUtf8("é"),
         "\xF0\x9F\x98\x80\xED\xB8\x80\xC3\xA9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fw::encodeUtf8KeepingHalves(c.text), c.bytes);
        EXPECT_EQ(fw::decodeUtf8KeepingHalves(c.bytes), c.text);
        // None of the texts holds a question mark of its own, so one in the bytes would be a half
        // that was replaced.
        EXPECT_FALSE(fw::encodeUtf8KeepingHalves(c.text).contains('?'));
    }
    // ED A0 is the start of a half without its third byte, and ED 9F BF is U+D7FF, the last code
    // point before the surrogates: a lead byte of ED alone must not be taken for a half.
    for (const QByteArray& bytes : {QByteArray("\xFF" "a"), QByteArray("\xED\xA0"), QByteArray("caf\xC3"),
                                   QByteArray("\xED\x9F\xBF")}) {
        // The bytes are traced in hex since most of these rows are not valid UTF-8 and would not
        // print.
        SCOPED_TRACE(bytes.toHex().toStdString());
        EXPECT_EQ(fw::decodeUtf8KeepingHalves(bytes), QString::fromUtf8(bytes));
    }
}

} // namespace
