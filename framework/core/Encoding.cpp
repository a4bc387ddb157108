// Bytes to text and back: UTF-8 with the Mac Roman fallback, and the named
// encodings the system's foreign formats use.
#include "framework/core/Encoding.h"

#include <array>
#include <cstring>
#include <string_view>
#include <type_traits>

#include <QByteArrayView>
#include <QHash>
#include <QStringView>
#include <QStringDecoder>
#include <QStringEncoder>

#include "framework/core/Exceptions.h"

namespace fw {

namespace {

// Turns bytes into QString and back by way of one name lookup: decode, encode and isKnownEncoding
// each ask lookup for a Kind and branch on it. Single-byte pages go through tables built once and
// shared, while other names get a Qt converter made for each call. A name with no usable converter
// ends in UnsupportedFormatException, except in isKnownEncoding, which answers false. Apart from
// that lookup stand the helpers for string pieces and the pair that carries unpaired surrogates
// through bytes.
constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
constexpr char16_t kBom = 0xFEFF;

// A single-byte code page whose lower half is ASCII. The upper half comes from
// the platform's converters (ICU), read once; bytes below 0x80 are taken as
// ASCII here because ICU's IBM tables swap a few control characters (0x1A,
// 0x1C, 0x7F), which would garble plain text.
class SingleByteCodePage {
public:
    // Leaves the page invalid when the platform has no such converter or its answer does not fit
    // the table; codePage then gives null for it.
    explicit SingleByteCodePage(const char* icuName) {
        QStringDecoder decoder(icuName, QStringConverter::Flag::Stateless);
        if (!decoder.isValid())
            return;
        QByteArray upper;
        for (int b = 0x80; b <= 0xFF; ++b)
            upper.append(char(b));
        const QString chars = decoder.decode(upper);
        // One character for each byte is what lets index i stand for byte 0x80 + i. Any other
        // count would shift the entries after the odd one.
        if (chars.size() != 128)
            return;
        for (int i = 0; i < 128; ++i) {
            upper_[size_t(i)] = chars[i];
            // Should two bytes decode to the same character, the later insert replaces the
            // earlier, so encode writes the higher byte.
            reverse_.insert(chars[i].unicode(), char(0x80 + i));
        }
        valid_ = true;
    }

    bool isValid() const { return valid_; }

    QString decode(QByteArrayView bytes) const {
        // Each byte gives exactly one UTF-16 unit, so the size is known beforehand and the loop
        // fills every unit left uninitialized here.
        QString out(bytes.size(), Qt::Uninitialized);
        QChar* p = out.data();
        for (const char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            *p++ = b < 0x80 ? QChar(b) : upper_[b - 0x80];
        }
        return out;
    }

    // Characters the code page does not hold become "?"; a surrogate pair is
    // one character.
    QByteArray encode(const QString& text) const {
        QByteArray out;
        out.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t u = text[i].unicode();
            if (u < 0x80) {
                out.append(char(u));
                continue;
            }
            // Steps over the low half, while the lookup below still uses the high half in u. That
            // is in no table, so the whole pair gives a single "?".
            if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            out.append(reverse_.value(u, '?'));
        }
        return out;
    }

private:
    std::array<QChar, 128> upper_{};
    QHash<char16_t, char> reverse_;
    bool valid_ = false;
};

// SingleByte means a cached SingleByteCodePage, Converter a Qt converter found by name.
enum class Kind { Utf8, Utf16, Latin1, SingleByte, Converter };

struct Named {
    Kind kind;
    QByteArray converterName; // for SingleByte and Converter
};

// Whether a name, read without blanks, "-" and "_" and in lower case, is the
// key (lower case already). Readers decode one escaped character at a time,
// so the lookup makes no string of its own.
bool squeezedIs(QStringView name, std::string_view key) {
    // Counts the characters of the key matched so far. "Shift_JIS" skips its "_" and matches all 8
    // of "shiftjis".
    std::size_t k = 0;
    for (const QChar c : name) {
        if (c == u' ' || c == u'-' || c == u'_')
            continue;
        // The size test comes first, so that a name longer than the key fails before key[k] is
        // read past its end.
        if (k == key.size() || c.toLower() != QLatin1Char(key[k]))
            return false;
        ++k;
    }
    // A name that ends early is no match: "utf-" stops at 3 of the 4 characters of "utf8".
    return k == key.size();
}

// Keys in the table must be written squeezed and in lower case, or squeezedIs can never match
// them: "ISO-8859-1" is found as "iso88591".
Named lookup(const QString& encodingName) {
    struct Known {
        std::string_view key;
        Kind kind;
        const char* converter;
    };
    static constexpr Known known[] = {
        {"utf8", Kind::Utf8, nullptr},
        {"utf16", Kind::Utf16, nullptr},
        {"iso88591", Kind::Latin1, nullptr},
        {"latin1", Kind::Latin1, nullptr},
        {"macintosh", Kind::SingleByte, "macintosh"},
        {"macroman", Kind::SingleByte, "macintosh"},
        {"xmacroman", Kind::SingleByte, "macintosh"},
        {"windows1252", Kind::SingleByte, "windows-1252"},
        {"cp1252", Kind::SingleByte, "windows-1252"},
        {"ibm437", Kind::SingleByte, "IBM437"},
        {"cp437", Kind::SingleByte, "IBM437"},
        {"ibm775", Kind::SingleByte, "IBM775"},
        {"cp775", Kind::SingleByte, "IBM775"},
        {"ibm850", Kind::SingleByte, "IBM850"},
        {"cp850", Kind::SingleByte, "IBM850"},
        {"shiftjis", Kind::Converter, "Shift_JIS"},
        {"sjis", Kind::Converter, "Shift_JIS"},
    };
    // The converter names are wrapped without a copy. They are string literals, so the bytes
    // outlive every Named and end in the zero that constData() callers rely on.
    for (const Known& k : known)
        if (squeezedIs(encodingName, k.key))
            return {k.kind, k.converter ? QByteArray::fromRawData(k.converter, qsizetype(std::strlen(k.converter)))
                                        : QByteArray()};
    // An unlisted name goes on to Qt as it was spelled. Nothing is checked here; the caller finds
    // out when it makes the converter.
    return {Kind::Converter, encodingName.toUtf8()};
}

// The first call builds all five pages, whichever is asked for. Names are compared exactly, so a
// new SingleByte row in lookup needs its converter name here too, or it counts as unsupported.
const SingleByteCodePage* codePage(const QByteArray& name) {
    // Built on first use; the function-local statics are thread-safe.
    static const SingleByteCodePage macRoman("macintosh");
    static const SingleByteCodePage windows1252("windows-1252");
    static const SingleByteCodePage ibm437("IBM437");
    static const SingleByteCodePage ibm775("IBM775");
    static const SingleByteCodePage ibm850("IBM850");
    const SingleByteCodePage* page = name == "macintosh"      ? &macRoman
                                     : name == "windows-1252" ? &windows1252
                                     : name == "IBM437"       ? &ibm437
                                     : name == "IBM775"       ? &ibm775
                                     : name == "IBM850"       ? &ibm850
                                                              : nullptr;
    return page && page->isValid() ? page : nullptr;
}

// Being noreturn, it may stand at the end of decode and encode in place of a return value.
[[noreturn]] void unsupported(const QString& encodingName) {
    throw UnsupportedFormatException(QStringLiteral("The text encoding \"%1\" is not supported.").arg(encodingName));
}

// The reference stays good until the program ends, since the pages are statics of codePage.
const SingleByteCodePage& requireCodePage(const Named& named, const QString& encodingName) {
    const SingleByteCodePage* page = codePage(named.converterName);
    if (!page)
        unsupported(encodingName);
    return *page;
}

// Takes off one mark at most; a further U+FEFF stays as text.
QString dropBom(QString s) {
    if (!s.isEmpty() && s[0] == QChar(kBom))
        s.remove(0, 1);
    return s;
}

} // namespace

bool isValidUtf8(const QByteArray& bytes) { return QByteArrayView(bytes).isValidUtf8(); }

QString decodeText(const QByteArray& bytes) { return decodeText(QByteArrayView(bytes)); }

// The choice is made for the whole text: one malformed byte sends all of it to Mac Roman. 63 61 66
// C3 A9 is valid UTF-8 and gives "café"; 63 61 66 8E is not, and gives "café" through Mac Roman.
// The mark is cut first, so it never shows up as Mac Roman letters.
QString decodeText(QByteArrayView bytes) {
    QByteArrayView rest(bytes);
    if (rest.startsWith(kUtf8Bom))
        rest = rest.sliced(3);
    if (rest.isValidUtf8()) {
        // Only one mark is dropped; Qt's plain fromUtf8 would drop a second.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return utf8.decode(rest);
    }
    return requireCodePage(lookup(QStringLiteral("macintosh")), QStringLiteral("macintosh")).decode(rest);
}

QString textOfPiece(QAnyStringView piece) {
    return piece.visit([](auto view) -> QString {
        if constexpr (std::is_same_v<decltype(view), QStringView> || std::is_same_v<decltype(view), QLatin1StringView>) {
            return view.toString();
        } else {
            // What is left here is UTF-8. A leading mark is kept as U+FEFF, which fromUtf8 would
            // drop; the length then agrees with utf16SizeOfPiece, which counts those three bytes
            // as one unit.
            const QByteArrayView bytes(view.data(), view.size());
            if (!bytes.startsWith(kUtf8Bom))
                return QString::fromUtf8(bytes);
            QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
            return utf8.decode(bytes);
        }
    });
}

// Gives the length textOfPiece would have, without making the string. For UTF-8 this counts on
// well-formed bytes, as only lead bytes are looked at.
qsizetype utf16SizeOfPiece(QAnyStringView piece) {
    return piece.visit([](auto view) -> qsizetype {
        if constexpr (std::is_same_v<decltype(view), QStringView> || std::is_same_v<decltype(view), QLatin1StringView>) {
            return view.size();
        } else {
            // One character for each byte that starts a sequence, two for
            // one of four bytes (a surrogate pair).
            qsizetype n = 0;
            for (const char c : view) {
                const auto b = static_cast<unsigned char>(c);
                // Continuation bytes (80 to BF) add nothing. For "a€😀" the leads 61, E2 and F0 add
                // 1, 1 and 2, giving 4.
                n += (b & 0xC0) != 0x80 ? 1 + (b >= 0xF0) : 0;
            }
            return n;
        }
    });
}

// With the mark asked for, an empty text still gives its three bytes.
QByteArray encodeText(const QString& text, bool withBom) {
    QByteArray out = withBom ? QByteArray(kUtf8Bom) : QByteArray();
    out += text.toUtf8();
    return out;
}

// Bytes named as UTF-8 take the route of decodeText, so malformed ones are read as Mac Roman and
// not refused.
QString decode(QByteArrayView bytes, const QString& encodingName) {
    const Named named = lookup(encodingName);
    switch (named.kind) {
    case Kind::Utf8: return decodeText(bytes);
    case Kind::Utf16: {
        // With a byte-order mark the decoder follows it (and drops it);
        // without one the bytes are little-endian.
        const bool marked = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
        // FE FF 00 41 is read as big-endian and 41 00, unmarked, as little-endian; both give "A".
        QStringDecoder decoder(marked ? QStringConverter::Utf16 : QStringConverter::Utf16LE,
                               QStringConverter::Flag::Stateless);
        return dropBom(decoder.decode(bytes));
    }
    case Kind::Latin1: return QString::fromLatin1(bytes);
    case Kind::SingleByte: return dropBom(requireCodePage(named, encodingName).decode(bytes));
    case Kind::Converter: {
        QStringDecoder decoder(named.converterName.constData(), QStringConverter::Flag::Stateless);
        if (!decoder.isValid())
            unsupported(encodingName);
        return dropBom(decoder.decode(bytes));
    }
    }
    unsupported(encodingName);
}

// Writes a surrogate without its partner as three bytes of its own, where toUtf8 would put a
// replacement. Such bytes are not valid UTF-8, so only decodeUtf8KeepingHalves brings the half
// back.
QByteArray encodeUtf8KeepingHalves(QStringView text) {
    QByteArray out;
    qsizetype from = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (!QChar::isSurrogate(u))
            continue;
        // A proper pair stays in the pending run, which toUtf8 later writes as one four-byte
        // sequence.
        if (QChar::isHighSurrogate(u) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        // The run since the last half goes out first, to keep the order. The half D83D then
        // becomes ED A0 BD.
        out += text.sliced(from, i - from).toUtf8();
        out += char(0xE0 | (u >> 12));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
        from = i + 1;
    }
    // A half found at i sets from to i + 1, so zero means there was none and the text is converted
    // in one go.
    if (from == 0)
        return text.toUtf8();
    out += text.sliced(from).toUtf8();
    return out;
}

QString decodeUtf8KeepingHalves(QByteArrayView bytes) {
    QString out;
    qsizetype from = 0;
    const qsizetype n = bytes.size();
    const auto continuation = [&](qsizetype at) { return (quint8(bytes[at]) & 0xC0) == 0x80; };
    // The bound keeps three bytes within reach; a sequence cut short at the end is left to
    // fromUtf8.
    for (qsizetype i = 0; i + 2 < n; ++i) {
        // A surrogate's unit as three bytes: ED A0..BF 80..BF.
        if (quint8(bytes[i]) != 0xED || quint8(bytes[i + 1]) < 0xA0 || !continuation(i + 1) || !continuation(i + 2))
            continue;
        out += QString::fromUtf8(bytes.sliced(from, i - from));
        // ED A0 BD gives D000 | 0800 | 003D = D83D. Two halves written one after the other, as ED
        // A0 BD ED B8 80, come out side by side and so form an ordinary pair again.
        out += QChar(char16_t(0xD000 | ((quint8(bytes[i + 1]) & 0x3F) << 6) | (quint8(bytes[i + 2]) & 0x3F)));
        from = i + 3;
        i += 2;
    }
    if (from == 0)
        return QString::fromUtf8(bytes);
    out += QString::fromUtf8(bytes.sliced(from));
    return out;
}

// Only UTF-8 and UTF-16 heed withBom. UTF-16 is written little-endian, the order decode assumes
// where there is no mark.
QByteArray encode(const QString& text, const QString& encodingName, bool withBom) {
    const Named named = lookup(encodingName);
    switch (named.kind) {
    case Kind::Utf8: return encodeText(text, withBom);
    case Kind::Utf16: {
        QStringEncoder encoder(QStringConverter::Utf16LE,
                               withBom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
        return encoder.encode(text);
    }
    case Kind::Latin1: return text.toLatin1();
    case Kind::SingleByte: return requireCodePage(named, encodingName).encode(text);
    case Kind::Converter: {
        QStringEncoder encoder(named.converterName.constData(), QStringConverter::Flag::Stateless);
        if (!encoder.isValid())
            unsupported(encodingName);
        // The whole text is tried at once; the slow way below is taken only when some character
        // did not fit.
        QByteArray out = encoder.encode(text);
        if (!encoder.hasError())
            return out;
        // The converter's own substitute can be a two-byte code; write "?" for
        // each character it cannot hold instead, one character at a time.
        out.clear();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            // A fresh encoder for each character keeps one failure from marking the next. In
            // Shift_JIS "aあ😀" becomes 61, 82 A0 and 3F.
            QStringEncoder one(named.converterName.constData(), QStringConverter::Flag::Stateless);
            const QByteArray chunk = one.encode(QStringView(text).sliced(i, n));
            out += one.hasError() ? QByteArray("?") : chunk;
            i += n - 1;
        }
        return out;
    }
    }
    unsupported(encodingName);
}

// Tests the name as decode does, but answers false where decode would throw for it.
bool isKnownEncoding(const QString& encodingName) {
    const Named named = lookup(encodingName);
    switch (named.kind) {
    case Kind::Utf8:
    case Kind::Utf16:
    case Kind::Latin1: return true;
    case Kind::SingleByte: return codePage(named.converterName) != nullptr;
    case Kind::Converter: return QStringDecoder(named.converterName.constData()).isValid();
    }
    return false;
}

} // namespace fw
