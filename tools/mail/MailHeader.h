#pragma once
// Header values as a mail program shows them: the encoded-words of a header
// line ("=?UTF-8?B?SGVsbG8=?=", "=?ISO-8859-1?Q?Gr=FC=DFe?=") decoded into
// text, the rest kept as written.
//
//   tv::MailHeader::DecodeWords(u"Re: =?UTF-8?Q?Gr=C3=BC=C3=9Fe?=")   // "Re: Grüße"
#include <QString>
#include <QStringView>

namespace tv::MailHeader {

// Decodes every encoded-word of the value: B (Base64) and Q (hex pairs, "_"
// for a blank) in any charset the text converters know. The blanks between
// two encoded-words go, and the bytes of neighbouring words in one charset
// are decoded together, so a character split between them comes out whole.
// A word that is not well formed, or whose charset is unknown, stays as
// written.
QString DecodeWords(QStringView value);

} // namespace tv::MailHeader
