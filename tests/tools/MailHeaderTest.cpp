#include "MailKit.h"
#include "tools/mail/MailHeader.h"

namespace {

TEST(MailHeaderTest, EncodedWordsAreDecoded) {
    const struct {
        const char* name;
        const char* value;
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
        {"no end stays", "=?UTF-8?Q?abc", QStringLiteral("=?UTF-8?Q?abc")},
        {"plain text", "Hello = world?", QStringLiteral("Hello = world?")},
        {"blanks before plain text stay", "=?UTF-8?Q?a?= b", QStringLiteral("a b")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(tv::MailHeader::DecodeWords(QString::fromUtf8(r.value)), r.decoded);
    }
}

} // namespace
