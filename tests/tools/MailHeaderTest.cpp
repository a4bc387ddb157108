/*
 * Feeds header text to tv::MailHeader::DecodeWords and compares the result with the text a reader
 * should see. The first test walks short rows: what is decoded, which blanks between words vanish,
 * and which malformed words come back unchanged. The second builds inputs up to about two million
 * characters long, so that a decoder that rescans or recurses over its input would show itself. No
 * row depends on another, so rows can be added or moved freely.
 */
#include "MailKit.h"
#include "tools/mail/MailHeader.h"

namespace {

TEST(MailHeaderTest, EncodedWordsAreDecoded) {
    const struct {
        const char* name;
        const char* value;
        // For a row that "stays" this repeats the value: a word that cannot be decoded must come
        // back character for character. A character split between two words needs their bytes
        // joined before conversion, as neither half is whole. With two charsets side by side each
        // part goes by its own, so =E9 and =C3=A9 both give é.
        QString decoded;
    } rows[] = {
        {"B in UTF-8", "=?UTF-8?B?R3LDvMOfZSBhdXMgS8O2bG4=?=", QStringLiteral("Grüße aus Köln")},
        {"Q in Latin-1, _ a blank", "=?ISO-8859-1?Q?Caf=E9_cr=E8me?=", QStringLiteral("Café crème")},
        {"lower-case kind and charset", "=?utf-8?q?J=C3=B6rg?=", QStringLiteral("Jörg")},
        {"text around a word keeps its blanks", "Re: =?UTF-8?Q?J=C3=B6rg?= says", QStringLiteral("Re: Jörg says")},
        {"the blanks between two words go", "=?UTF-8?Q?a?=  \t=?UTF-8?Q?b?=", QStringLiteral("ab")},
        {"a character split between two words", "=?UTF-8?B?5pel5g==?= =?UTF-8?B?nKzoqp4=?=",
         QStringLiteral("日本語")},
        {"another code page", "=?KOI8-R?B?8NLJ18XU?=", QStringLiteral("Привет")},
        {"windows-1252", "=?windows-1252?Q?=80_5?=", QStringLiteral("€ 5")},
        {"a language after the charset", "=?UTF-8*de?Q?Gr=C3=BC=C3=9Fe?=", QStringLiteral("Grüße")},
        {"two charsets side by side", "=?ISO-8859-1?Q?=E9?= =?UTF-8?Q?=C3=A9?=", QStringLiteral("éé")},
        {"an unknown charset stays", "=?x-unknown?Q?abc?=", QStringLiteral("=?x-unknown?Q?abc?=")},
        {"an unknown kind stays", "=?UTF-8?X?abc?=", QStringLiteral("=?UTF-8?X?abc?=")},
        {"a bad hex pair stays", "=?UTF-8?Q?a=ZZ?=", QStringLiteral("=?UTF-8?Q?a=ZZ?=")},
        {"bad Base64 stays", "=?UTF-8?B?!!!!?=", QStringLiteral("=?UTF-8?B?!!!!?=")},
        {"a blank in Base64 stays", "=?UTF-8?B?QU JD?=", QStringLiteral("=?UTF-8?B?QU JD?=")},
        {"a character outside ASCII in Base64 stays", "=?UTF-8?B?QUJ\xC3\xA9?=",
         QStringLiteral("=?UTF-8?B?QUJ\u00E9?=")},
        {"a character outside Latin-1 in Base64 stays", "=?UTF-8?B?QUJ\xE2\x82\xAC?=",
         QStringLiteral("=?UTF-8?B?QUJ\u20AC?=")},
        {"no end stays", "=?UTF-8?Q?abc", QStringLiteral("=?UTF-8?Q?abc")},
        {"plain text", "Hello = world?", QStringLiteral("Hello = world?")},
        {"blanks before plain text stay", "=?UTF-8?Q?a?= b", QStringLiteral("a b")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The value is read as UTF-8, so the escaped bytes C3 A9 reach the decoder as the one
        // character U+00E9, not as two.
        EXPECT_EQ(tv::MailHeader::DecodeWords(QString::fromUtf8(r.value)), r.decoded);
    }
}

// However long a run of blanks or of starts without an end, the text is
// decoded as a short one is.
TEST(MailHeaderTest, LongRunsAreDecodedAsShortOnesAre) {
    constexpr qsizetype kLong = qsizetype(1) << 20;
    const QString blanks(kLong, QLatin1Char(' '));
    const QString word = QStringLiteral("=?UTF-8?Q?a?=");
    QString starts;
    // 1048576 / 16 gives 65536 starts of 12 characters, 786432 in all. Searching the rest of the
    // text again from each start would take some 25 billion steps.
    for (qsizetype k = 0; k < kLong / 16; ++k)
        starts += QStringLiteral("=?UTF-8?Q?x ");
    const struct {
        const char* name;
        QString value;
        QString decoded;
    } rows[] = {
        {"blanks after a start without a word", QStringLiteral("=?") + blanks + QStringLiteral("b"),
         QStringLiteral("=?") + blanks + QStringLiteral("b")},
        {"blanks after a word before text", word + blanks + QStringLiteral("b"),
         QStringLiteral("a") + blanks + QStringLiteral("b")},
        {"blanks after a word at the end", word + blanks, QStringLiteral("a") + blanks},
        {"blanks between two words", word + blanks + word, QStringLiteral("aa")},
        {"many starts before one end", starts + QStringLiteral("?="), starts + QStringLiteral("?=")},
        {"many starts and a word", starts + word, starts + QStringLiteral("a")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(tv::MailHeader::DecodeWords(r.value), r.decoded);
    }
}

} // namespace
