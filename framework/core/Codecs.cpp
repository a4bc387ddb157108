#include "framework/core/Codecs.h"

#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"

#include <array>
#include <cstdint>

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace fw {

// --- Base64 -------------------------------------------------------------------------------

QString encodeBase64(const QByteArray& data, int lineLength) {
    const QString flat = QString::fromLatin1(data.toBase64());
    if (lineLength <= 0 || flat.size() <= lineLength)
        return flat;
    QString out;
    out.reserve(flat.size() + (flat.size() / lineLength) * 2);
    for (qsizetype i = 0; i < flat.size(); i += lineLength) {
        if (i > 0)
            out += QLatin1String("\r\n");
        out += QStringView(flat).mid(i, lineLength);
    }
    return out;
}

QByteArray decodeBase64(QStringView text) {
    // One pass straight from the text: a document's pictures are most of
    // its bytes, and copying the letters aside for Qt's decoder cost as much
    // as the decoding. Characters outside the alphabet are skipped, '='
    // among them, as Qt's decoder skips them: four letters make three bytes,
    // and a tail of two or three letters one or two.
    static constexpr auto kValues = [] {
        std::array<signed char, 128> v{};
        v.fill(-1);
        for (int i = 0; i < 26; ++i) {
            v[size_t('A' + i)] = static_cast<signed char>(i);
            v[size_t('a' + i)] = static_cast<signed char>(26 + i);
        }
        for (int i = 0; i < 10; ++i)
            v[size_t('0' + i)] = static_cast<signed char>(52 + i);
        v[size_t('+')] = 62;
        v[size_t('/')] = 63;
        return v;
    }();
    QByteArray out(text.size() * 3 / 4 + 3, Qt::Uninitialized);
    char* o = out.data();
    std::uint32_t bits = 0;
    int count = 0;
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    const auto value = [](char16_t u) { return u < 128 ? int(kValues[u]) : -1; };
    while (p < end) {
        // Four letters in a row, as nearly all are, make three bytes at once.
        if (count == 0 && end - p >= 4 && (p[0] | p[1] | p[2] | p[3]) < 128) {
            const int a = kValues[p[0]], b = kValues[p[1]], c = kValues[p[2]], d = kValues[p[3]];
            if ((a | b | c | d) >= 0) {
                const std::uint32_t v = std::uint32_t(a) << 18 | std::uint32_t(b) << 12 | std::uint32_t(c) << 6 | std::uint32_t(d);
                *o++ = char(v >> 16);
                *o++ = char(v >> 8);
                *o++ = char(v);
                p += 4;
                continue;
            }
        }
        const int d = value(*p++);
        if (d < 0)
            continue;
        bits = (bits << 6) | std::uint32_t(d);
        if (++count == 4) {
            *o++ = char(bits >> 16);
            *o++ = char(bits >> 8);
            *o++ = char(bits);
            bits = 0;
            count = 0;
        }
    }
    if (count >= 2) {
        bits <<= 6 * (4 - count);
        *o++ = char(bits >> 16);
        if (count == 3)
            *o++ = char(bits >> 8);
    }
    out.truncate(o - out.constData());
    return out;
}

// --- URL components -------------------------------------------------------------------------

QString encodeURLComponent(const QString& text) {
    // QUrl's default leaves exactly the unreserved characters and writes
    // upper-case hexadecimal digits.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

namespace {

int hexValue(QChar c) { return hexDigitValue(c.unicode()); }

// The length of the valid UTF-8 sequence at bytes[i], 0 when there is none.
int utf8Length(const QByteArray& bytes, qsizetype i) {
    const auto b = [&](qsizetype k) { return uchar(bytes[k]); };
    const uchar lead = b(i);
    if (lead < 0x80)
        return 1;
    int n = 0;
    uchar lo = 0x80, hi = 0xBF;   // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        if (lead == 0xE0)
            lo = 0xA0;   // no overlong forms
        if (lead == 0xED)
            hi = 0x9F;   // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        if (lead == 0xF0)
            lo = 0x90;
        if (lead == 0xF4)
            hi = 0x8F;   // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (i + n > bytes.size() || b(i + 1) < lo || b(i + 1) > hi)
        return 0;
    for (int k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF)
            return 0;
    return n;
}

// Decodes a run of escaped bytes; a byte that starts no valid sequence keeps
// its escape text.
void appendEscapedRun(QString& out, const QByteArray& bytes, const QStringList& escapes) {
    for (qsizetype i = 0; i < bytes.size();) {
        const int n = utf8Length(bytes, i);
        if (n == 0) {
            out += escapes[i];
            ++i;
        } else {
            out += QString::fromUtf8(bytes.constData() + i, n);
            i += n;
        }
    }
}

} // namespace

QString decodeURLComponent(const QString& text) {
    QString out;
    out.reserve(text.size());
    QByteArray run;
    QStringList escapes;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c == u'%' && i + 2 < text.size()) {
            const int h = hexValue(text[i + 1]);
            const int l = hexValue(text[i + 2]);
            if (h >= 0 && l >= 0) {
                run += char(h * 16 + l);
                escapes += text.mid(i, 3);
                i += 3;
                continue;
            }
        }
        if (!run.isEmpty()) {
            appendEscapedRun(out, run, escapes);
            run.clear();
            escapes.clear();
        }
        out += c == u'+' ? QChar(u' ') : c;
        ++i;
    }
    appendEscapedRun(out, run, escapes);
    return out;
}

// --- JSON ------------------------------------------------------------------------------------

QJsonValue parseJson(const QString& text) {
    // QJsonDocument reads only objects and arrays, so the text is read as the
    // one item of an array.
    const QByteArray utf8 = text.toUtf8();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson('[' + utf8 + ']', &error);
    if (error.error != QJsonParseError::NoError) {
        const qsizetype at = std::clamp<qsizetype>(error.offset - 1, 0, utf8.size());
        const QString before = QString::fromUtf8(utf8.left(at));
        const qsizetype lineStart = before.lastIndexOf(u'\n') + 1;
        throw InvalidArgumentException(QStringLiteral("The text is not valid JSON: %1 at line %2, column %3")
                                           .arg(error.errorString())
                                           .arg(before.count(u'\n') + 1)
                                           .arg(before.size() - lineStart + 1));
    }
    const QJsonArray items = doc.array();
    if (items.size() != 1)
        throw InvalidArgumentException(items.isEmpty() ? QStringLiteral("The text holds no JSON value")
                                                       : QStringLiteral("The text holds more than one JSON value"));
    return items.first();
}

QJsonObject parseJsonObject(const QString& text) {
    const QJsonValue v = parseJson(text);
    if (!v.isObject())
        throw InvalidArgumentException(QStringLiteral("The JSON text is not an object"));
    return v.toObject();
}

QString toJson(const QJsonValue& value, bool indented) {
    const auto format = indented ? QJsonDocument::Indented : QJsonDocument::Compact;
    QByteArray out;
    if (value.isObject()) {
        out = QJsonDocument(value.toObject()).toJson(format);
    } else if (value.isArray()) {
        out = QJsonDocument(value.toArray()).toJson(format);
    } else {
        out = QJsonDocument(QJsonArray{value.isUndefined() ? QJsonValue() : value}).toJson(QJsonDocument::Compact);
        out = out.mid(1, out.size() - 2);
    }
    if (out.endsWith('\n'))
        out.chop(1);
    return QString::fromUtf8(out);
}

QString toJsonOrdered(const QList<QPair<QString, QJsonValue>>& members) {
    QString out(QLatin1Char('{'));
    for (qsizetype i = 0; i < members.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(',');
        out += toJson(QJsonValue(members[i].first));
        out += QLatin1Char(':');
        out += toJson(members[i].second);
    }
    out += QLatin1Char('}');
    return out;
}

} // namespace fw
