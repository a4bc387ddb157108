#pragma once
// What the net text readers of every version share: lines cut from the front
// of the remaining text, section heads whose counts are checked against the
// lines that follow, and failures raised as NetException with the reason in
// words (Map::Decode turns them into false and ReadError).
#include <cstdint>
#include <optional>

#include <QString>

#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "framework/core/TextScan.h"
#include "net/NetException.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"

namespace tv {

class Map;

namespace nettext {

// Texts reach the readers through cText, whose line ends are one CR.
inline QString lineEnd() { return QStringLiteral("\r"); }
inline QString nextLine(QString& text) { return GeneralU::NextLine(text, lineEnd()); }

inline qsizetype linesIn(const QString& text) { return text.isEmpty() ? 0 : text.count(QLatin1Char('\r')) + 1; }

// The next line end in `text` from `from` on, or -1. Every line's end is
// found twice, by the section's count check and by the cut: found here, not
// by a call into Qt's search for each.
inline qsizetype lineEndFrom(const QString& text, qsizetype from) {
    return fw::findChar(text, from, u'\r');
}

// Lines cut from the front of a text as nextLine cuts them, without a copy
// of each: a line is handed as a view of the text's own characters, for a
// record read at once. The text must not change while lines are cut; sync()
// (and the end of the object's life) removes the lines cut, leaving the text
// as nextLine would have.
class LineCuts {
public:
    explicit LineCuts(QString& text) : text_(text) {}
    ~LineCuts() { sync(); }
    LineCuts(const LineCuts&) = delete;
    LineCuts& operator=(const LineCuts&) = delete;

    QStringView next() {
        const qsizetype end = lineEndFrom(text_, at_);
        const qsizetype to = end < 0 ? text_.size() : end;
        const QStringView line(text_.constData() + at_, to - at_);
        at_ = end < 0 ? to : end + 1;
        return line;
    }
    void sync() {
        if (at_ > 0)
            text_.remove(0, at_);
        at_ = 0;
    }

private:
    QString& text_;
    qsizetype at_ = 0;
};

// A record standing on the characters of a line cut by LineCuts, as the
// record readers take it: no copy is made, so it must be read before the
// text changes.
inline QString onLine(QStringView line) { return QString::fromRawData(line.data(), line.size()); }

// A field that is a plain whole number ("-12", "417", most of them), read
// straight from its digits: up to fifteen, which val reads exactly as well.
inline std::optional<std::int64_t> plainInteger(QStringView s) {
    const qsizetype n = s.size();
    const qsizetype from = n > 0 && s[0] == u'-' ? 1 : 0;
    if (n == from || n - from > 15)
        return std::nullopt;
    std::int64_t v = 0;
    for (qsizetype i = from; i < n; ++i) {
        if (s[i] < u'0' || s[i] > u'9')
            return std::nullopt;
        v = v * 10 + (s[i].unicode() - u'0');
    }
    return from ? -v : v;
}

// A number as fw::val reads it, made whole.
inline std::int64_t integer(QStringView s) {
    if (const std::optional<std::int64_t> plain = plainInteger(s))
        return *plain;
    return fw::toInt64(fw::val(s));
}

inline std::int64_t number(const fw::Fields& f, qsizetype n) { return integer(f.view(n)); }

// A field of hexadecimal digits (a mark word), its low 32 bits; 0 when empty.
// Up to thirteen ASCII digits are read straight from it (exact, as val reads
// them); anything else goes through val.
inline std::uint32_t hexWord(QStringView digits) {
    if (digits.size() <= 13) {
        std::int64_t v = 0;
        qsizetype i = 0;
        for (; i < digits.size(); ++i) {
            const int d = fw::hexDigitValue(digits[i].unicode());
            if (d < 0)
                break;
            v = v * 16 + d;
        }
        if (i == digits.size())
            return std::uint32_t(v);
    }
    return std::uint32_t(fw::toInt64(fw::val(QStringLiteral("&h") + digits.toString())));
}

[[noreturn]] inline void fail(const QString& detail) { throw NetException(detail); }

// The net's nodes counted in words, for the refusals that name them.
inline QString nodesStr(qsizetype nodes) {
    return StringU::CountStr(nodes, QStringLiteral("node"), QStringLiteral("nodes"));
}

// A link whose end is none of the net's nodes.
[[noreturn]] inline void failLinkEnd(std::int64_t link, qsizetype nodes) {
    fail(QStringLiteral("link %1 names a node the net does not have (%2)").arg(link).arg(nodesStr(nodes)));
}

// A count read from the text, refused when negative or larger than the
// lines that follow (every item takes one line at least).
// Only as much of the rest is scanned as the count needs: each section's
// check looks at its own lines, not at the whole text after it again.
inline std::int64_t checkedCount(std::int64_t count, const QString& rest, const char* what) {
    const auto enough = [&] {
        // count <= lines + 1, where a non-empty rest holds one line more than its CRs.
        if (count <= 1)
            return true;
        if (rest.isEmpty())
            return false;
        qsizetype at = -1;
        for (std::int64_t breaks = 0; breaks < count - 2; ++breaks)
            if ((at = lineEndFrom(rest, at + 1)) < 0)
                return false;
        return true;
    };
    if (count < 0 || !enough()) {
        const qsizetype present = linesIn(rest);
        fail(QStringLiteral("the %1 section names %2, but only %3")
                 .arg(QLatin1String(what),
                      StringU::CountStr(count, QStringLiteral("item"), QStringLiteral("items")),
                      StringU::CountStr(present, QStringLiteral("line follows"), QStringLiteral("lines follow"))));
    }
    return count;
}

// The checked count of a head line "letter, count, …" (field 2). A missing
// required head fails; a missing optional one gives -1.
inline std::int64_t sectionCount(const QString& line, QChar letter, const QString& delimiter, const QString& rest,
                                 const char* what, bool required) {
    if (!line.startsWith(letter)) {
        if (!required)
            return -1;
        fail(QStringLiteral("the %1 section (\"%2\") is missing").arg(QLatin1String(what), letter));
    }
    return checkedCount(number(fw::Fields(line, delimiter), 2), rest, what);
}

// A section of one line per item: its head (as sectionCount), then every
// item line handed to add(line, index); leaves the line after the section in
// `line`. False, with nothing read, when an optional section is absent.
template <class Add>
bool readSection(QString& line, QString& text, QChar letter, const QString& delimiter, const char* what,
                 bool required, Add&& add) {
    const std::int64_t n = sectionCount(line, letter, delimiter, text, what, required);
    if (n < 0)
        return false;
    line = nextLine(text);
    for (std::int64_t i = 0; i < n; ++i, line = nextLine(text))
        add(line, i);
    return true;
}

// The optional net data ("D") and the node, link and mark types ("T", "A",
// "M") of versions 7 to 9, leaving the line after them in `line`.
void readDataAndTypes(Map& net, QString& line, QString& text, const QString& delimiter, bool withData,
                      bool withLinkAndMarkTypes);

} // namespace nettext

} // namespace tv
