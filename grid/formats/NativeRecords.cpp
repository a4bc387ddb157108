#include "grid/formats/NativeRecords.h"

#include <algorithm>
#include <limits>
#include <type_traits>

#include "framework/core/Encoding.h"
#include "framework/core/TextScan.h"
#include "grid/GridU.h"
#include "util/cText.h"
#include "util/GeneralU.h"
#include "util/StringU.h"
#include "util/WorkProgress.h"

namespace tv {

namespace {

// "C", "E" or "D" (in either case) and a number written as the writer writes
// it, without leading zeros: the letter in upper case and the number, or 0
// for any other key. A number too long to hold counts past every count. The
// key is a text's characters or its UTF-8 bytes.
template <class View>
char numberedKey(View key, std::int64_t& number) {
    const auto at = [&](qsizetype i) -> char16_t {
        if constexpr (std::is_same_v<View, QStringView>)
            return key[i].unicode();
        else
            return char16_t(static_cast<unsigned char>(key[i]));
    };
    if (key.size() < 2)
        return 0;
    const char16_t first = at(0);
    const char letter = first == u'C' || first == u'c' ? 'C'
                        : first == u'E' || first == u'e' ? 'E'
                        : first == u'D' || first == u'd' ? 'D'
                                                          : 0;
    if (!letter || (at(1) == u'0' && key.size() > 2))
        return 0;
    std::int64_t n = 0;
    for (qsizetype i = 1; i < key.size(); ++i) {
        const char16_t c = at(i);
        if (c < u'0' || c > u'9')
            return 0;
        n = n > (std::numeric_limits<std::int64_t>::max() - 9) / 10 ? std::numeric_limits<std::int64_t>::max()
                                                                     : n * 10 + (c - u'0');
    }
    number = n;
    return letter;
}

QString pastCountReason(const char* what, std::int64_t count, char letter, std::int64_t number) {
    return QStringLiteral("it holds more %1 than its head counts (%2; record %3%4 is past them)")
        .arg(QLatin1String(what))
        .arg(count)
        .arg(QLatin1Char(letter))
        .arg(number);
}

// The bytes of a source that reads as the text it was decoded from, from
// just past its first character, which parts its records: valid UTF-8 and
// an ASCII delimiter that is no letter (so that a search of its byte finds
// what the text's search ignoring case finds); null otherwise. The marks
// the decoding drops are passed over (up to two, as it drops them).
QByteArrayView recordBytes(cText& source, const QString& delimiter) {
    if (!source.HoldsRawBytes() || source.GetPtr() != 2 || delimiter.size() != 1)
        return {};
    const char16_t d = delimiter.at(0).unicode();
    if (d >= 0x80 || (d >= u'A' && d <= u'Z') || (d >= u'a' && d <= u'z'))
        return {};
    QByteArrayView bytes(source.RawBytes());
    for (int mark = 0; mark < 2 && bytes.startsWith("\xEF\xBB\xBF"); ++mark)
        bytes = bytes.sliced(3);
    if (bytes.isEmpty() || bytes.front() != char(d) || !bytes.isValidUtf8())
        return {};
    return bytes.sliced(1);
}

bool lessNumbered(const NativeRecords::Numbered& a, const NativeRecords::Numbered& b) {
    return a.letter != b.letter ? a.letter < b.letter : a.number < b.number;
}

} // namespace

NativeRecords NativeRecords::FromText(cText& source) {
    NativeRecords r;
    const QString delimiter = source.Delimiter();
    if (const QByteArrayView bytes = recordBytes(source, delimiter); !bytes.isNull()) {
        source.ReleaseText();
        r.readBytes(bytes, char(delimiter.at(0).unicode()));
        r.settle();
        return r;
    }
    const std::int64_t length = std::max<std::int64_t>(source.Length(), 1);
    std::int64_t lines = 0;
    while (!source.EOF_()) {
        if (lines++ % WorkProgress::kEvery == 0)
            WorkProgress::reportShare(WorkProgress::Stage::Reading, double(source.GetPtr()) / double(length));
        const QStringView line = source.NextLineView();
        const qsizetype at = delimiter.isEmpty() ? -1 : line.indexOf(delimiter, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        r.add(line.first(at), line.sliced(at + delimiter.size()));
    }
    // A text the reader copies nothing of needs no bytes beside it.
    if (source.HoldsRawBytes())
        source.ReleaseRawBytes();
    r.settle();
    return r;
}

void NativeRecords::readBytes(QByteArrayView bytes, char delimiter) {
    // Lines end as the decoded text's do: at a CR LF, a lone LF or a lone CR.
    const char* const d = bytes.data();
    const qsizetype n = bytes.size();
    std::int64_t lines = 0;
    for (qsizetype from = 0; from < n;) {
        if (lines++ % WorkProgress::kEvery == 0)
            WorkProgress::reportShare(WorkProgress::Stage::Reading, double(from) / double(n));
        qsizetype end = from;
        qsizetype at = -1;
        for (; end < n && d[end] != '\r' && d[end] != '\n'; ++end)
            if (at < 0 && d[end] == delimiter)
                at = end;
        if (at >= 0)
            add(QUtf8StringView(d + from, at - from), QUtf8StringView(d + at + 1, end - at - 1));
        from = end + (end + 1 < n && d[end] == '\r' && d[end + 1] == '\n' ? 2 : 1);
    }
}

void NativeRecords::add(QAnyStringView key, QAnyStringView value) {
    std::int64_t number = 0;
    const char letter = key.visit([&](auto k) -> char {
        if constexpr (std::is_same_v<decltype(k), QLatin1StringView>)
            return numberedKey(QUtf8StringView(k.data(), k.size()), number);
        else
            return numberedKey(k, number);
    });
    if (letter) {
        if (holdsEOLMark(value)) {
            held.push_back(StringU::EOLReinstateCRLF(fw::textOfPiece(value)));
            value = held.back();
        }
        numbered.push_back({letter, number, value});
        return;
    }
    StringU::AddJoined(keyed, fw::textOfPiece(key), StringU::EOLReinstateCRLF(fw::textOfPiece(value)),
                       GeneralU::gDEL);
}

bool NativeRecords::holdsEOLMark(QAnyStringView value) {
    return value.visit([](auto v) {
        if constexpr (std::is_same_v<decltype(v), QStringView>)
            return fw::findChar(v, 0, StringU::kEOLMark) >= 0;
        else if constexpr (std::is_same_v<decltype(v), QLatin1StringView>)
            return false;
        else
            return QByteArrayView(v.data(), v.size()).contains("\xEF\xBF\xBD");
    });
}

NativeRecords NativeRecords::FromDictionary(const fw::Ref<fw::Dictionary>& records) {
    NativeRecords r;
    for (qsizetype i = 0; i < records->count(); ++i) {
        const QString key = GridU::TextOf(records->key(i));
        std::int64_t number = 0;
        if (const char letter = numberedKey(QStringView(key), number)) {
            r.held.push_back(GridU::TextOf(records->valueAt(i)));
            r.numbered.push_back({letter, number, r.held.back()});
            continue;
        }
        r.keyed->setValue(records->key(i), records->valueAt(i));
    }
    r.settle();
    return r;
}

void NativeRecords::settle() {
    // A writer writes each letter's records in order: only a text put
    // together by hand needs the sort.
    if (!std::is_sorted(numbered.begin(), numbered.end(), lessNumbered))
        std::stable_sort(numbered.begin(), numbered.end(), lessNumbered);
    // The values of one key met more than once are joined in the order met.
    std::size_t out = 0;
    for (std::size_t i = 0; i < numbered.size();) {
        std::size_t j = i + 1;
        while (j < numbered.size() && !lessNumbered(numbered[i], numbered[j]))
            ++j;
        Numbered n = numbered[i];
        if (j > i + 1) {
            QString joined = fw::textOfPiece(n.value);
            for (std::size_t k = i + 1; k < j; ++k) {
                joined += GeneralU::gDEL;
                joined += fw::textOfPiece(numbered[k].value);
            }
            held.push_back(std::move(joined));
            n.value = held.back();
        }
        numbered[out++] = n;
        i = j;
    }
    numbered.resize(out);
}

std::vector<QAnyStringView> NativeRecords::Run(char letter, std::int64_t count) const {
    const std::span<const Numbered> inPlace = RunInPlace(letter, count);
    std::vector<QAnyStringView> run;
    run.reserve(inPlace.size());
    for (const Numbered& n : inPlace)
        run.push_back(n.value);
    return run;
}

std::span<const NativeRecords::Numbered> NativeRecords::RunInPlace(char letter, std::int64_t count) const {
    const auto first = std::lower_bound(numbered.begin(), numbered.end(), Numbered{letter, 0, {}}, lessNumbered);
    auto it = first;
    for (std::int64_t n = 0; n < count && it != numbered.end() && it->letter == letter && it->number == n; ++n, ++it) {
        // An empty record is a missing one.
        if (it->value.isEmpty())
            break;
    }
    return {first, it};
}

QString NativeRecords::PastCount(char letter, std::int64_t count, const char* what) const {
    auto it = std::lower_bound(numbered.begin(), numbered.end(), Numbered{letter, count, {}}, lessNumbered);
    for (; it != numbered.end() && it->letter == letter; ++it)
        if (!it->value.isEmpty())
            return pastCountReason(what, count, letter, it->number);
    return {};
}

fw::Ref<fw::Dictionary> NativeRecords::Whole() const {
    auto whole = keyed->clone();
    for (const Numbered& n : numbered)
        whole->setValue(QLatin1Char(n.letter) + QString::number(n.number), fw::textOfPiece(n.value));
    return whole;
}

} // namespace tv
