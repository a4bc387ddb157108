#include "tools/mail/MailHeader.h"

#include <algorithm>
#include <optional>

#include <QByteArray>

#include "framework/core/Encoding.h"
#include "framework/core/Numbers.h"

namespace tv::MailHeader {

namespace {

struct Word {
    qsizetype end = 0;   // just behind its "?="
    QString charset;
    QByteArray bytes;
};

std::optional<QByteArray> decodeQ(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('_')) {
            bytes += ' ';
        } else if (c == QLatin1Char('=')) {
            const int high = i + 2 < text.size() ? fw::hexDigitValue(text[i + 1].unicode()) : -1;
            const int low = high < 0 ? -1 : fw::hexDigitValue(text[i + 2].unicode());
            if (low < 0)
                return std::nullopt;
            bytes += char(high * 16 + low);
            i += 2;
        } else if (c.unicode() > 0x20 && c.unicode() < 0x7f) {
            bytes += char(c.unicode());
        } else {
            return std::nullopt;
        }
    }
    return bytes;
}

// A blank, a control or a character outside ASCII (which toLatin1 makes
// '?' or a byte above 0x7e) is no Base64 character, and the abort refuses it.
std::optional<QByteArray> decodeB(QStringView text) {
    const auto r = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!r)
        return std::nullopt;
    return *r;
}

// Far longer than the 75 characters a word may have, so that the words of
// careless writers are read too; an "=?" whose end lies further off stays
// as it stands.
constexpr qsizetype kLongestWord = 4096;

// Where the first "?=" at or after a place stands, -1 when none. The one
// found last serves every place up to it, so that a line of many "=?"
// before one end, or without any, is searched once and not from each.
class Ends {
public:
    explicit Ends(QStringView value) : value_(value) {}
    qsizetype from(qsizetype place) {
        const bool known = searched_ >= 0 && searched_ <= place && (found_ < 0 || found_ >= place);
        if (!known) {
            searched_ = place;
            found_ = value_.indexOf(QLatin1String("?="), place);
        }
        return found_;
    }

private:
    QStringView value_;
    qsizetype searched_ = -1;   // where the last search began, -1 before the first
    qsizetype found_ = -1;      // the first "?=" from there, -1 when none
};

// The encoded-word that starts at `at` ("=?"), when one does.
std::optional<Word> wordAt(QStringView value, qsizetype at, Ends& ends) {
    if (value.mid(at, 2) != QLatin1String("=?"))
        return std::nullopt;
    const QStringView v = value.left(std::min(value.size(), at + kLongestWord));
    const qsizetype q1 = v.indexOf(QLatin1Char('?'), at + 2);
    if (q1 < 0 || q1 == at + 2 || q1 + 2 >= v.size() || v[q1 + 2] != QLatin1Char('?'))
        return std::nullopt;
    const qsizetype textStart = q1 + 3;
    // The end must lie within the longest word, as a search of `v` finds it.
    const qsizetype close = ends.from(textStart);
    if (close < 0 || close + 2 > v.size())
        return std::nullopt;
    QStringView charset = v.mid(at + 2, q1 - at - 2);
    // A language after "*" does not change the bytes.
    const qsizetype star = charset.indexOf(QLatin1Char('*'));
    if (star >= 0)
        charset = charset.left(star);
    for (const QChar c : charset)
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f)
            return std::nullopt;
    const QString name = charset.toString();
    if (name.isEmpty() || !fw::isKnownEncoding(name))
        return std::nullopt;
    const QStringView text = v.mid(textStart, close - textStart);
    const char16_t kind = v[q1 + 1].toUpper().unicode();
    std::optional<QByteArray> bytes = kind == u'B' ? decodeB(text) : kind == u'Q' ? decodeQ(text) : std::nullopt;
    if (!bytes)
        return std::nullopt;
    return Word{close + 2, name, std::move(*bytes)};   // `v` starts where `value` does
}

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

} // namespace

QString DecodeWords(QStringView value) {
    if (!value.contains(QLatin1String("=?")))
        return value.toString();
    QString out;
    out.reserve(value.size());
    QString charset;   // of the words whose bytes wait in `pending`
    QByteArray pending;
    const auto flush = [&] {
        if (!charset.isEmpty())
            out += fw::decode(pending, charset);
        charset.clear();
        pending.clear();
    };
    Ends ends(value);
    qsizetype i = 0;
    while (i < value.size()) {
        std::optional<Word> word;
        if (!charset.isEmpty() && isBlank(value[i])) {
            // Blanks after a word wait: they go when another word follows.
            qsizetype j = i;
            while (j < value.size() && isBlank(value[j]))
                ++j;
            word = wordAt(value, j, ends);
            if (!word) {
                // They stay, all at once, and so does the character behind
                // them, which starts no word either.
                flush();
                const qsizetype end = std::min(value.size(), j + 1);
                out += value.sliced(i, end - i);
                i = end;
                continue;
            }
        } else {
            word = wordAt(value, i, ends);
        }
        if (!word) {
            flush();
            out += value[i];
            ++i;
            continue;
        }
        if (QString::compare(word->charset, charset, Qt::CaseInsensitive) != 0)
            flush();
        charset = word->charset;
        pending += word->bytes;
        i = word->end;
    }
    flush();
    return out;
}

} // namespace tv::MailHeader
