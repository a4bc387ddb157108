#include "grid/formats/NativeRecords.h"

#include <algorithm>
#include <limits>

#include "framework/core/TextScan.h"
#include "grid/GridU.h"
#include "text/cText.h"
#include "util/GeneralU.h"
#include "util/StringU.h"
#include "util/WorkProgress.h"

namespace tv {

namespace {

// "C", "E" or "D" (in either case) and a number written as the writer writes
// it, without leading zeros: the letter in upper case and the number, or 0
// for any other key. A number too long to hold counts past every count.
char numberedKey(QStringView key, std::int64_t& number) {
    if (key.size() < 2)
        return 0;
    const char16_t first = key[0].unicode();
    const char letter = first == u'C' || first == u'c' ? 'C'
                        : first == u'E' || first == u'e' ? 'E'
                        : first == u'D' || first == u'd' ? 'D'
                                                          : 0;
    if (!letter || (key[1] == u'0' && key.size() > 2))
        return 0;
    std::int64_t n = 0;
    for (qsizetype i = 1; i < key.size(); ++i) {
        const char16_t c = key[i].unicode();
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

bool lessNumbered(const NativeRecords::Numbered& a, const NativeRecords::Numbered& b) {
    return a.letter != b.letter ? a.letter < b.letter : a.number < b.number;
}

} // namespace

NativeRecords NativeRecords::FromText(cText& source) {
    NativeRecords r;
    const QString delimiter = source.Delimiter();
    const std::int64_t length = std::max<std::int64_t>(source.Length(), 1);
    std::int64_t lines = 0;
    while (!source.EOF_()) {
        if (lines++ % WorkProgress::kEvery == 0)
            WorkProgress::reportShare(WorkProgress::Stage::Reading, double(source.GetPtr()) / double(length));
        const QStringView line = source.NextLineView();
        const qsizetype at = delimiter.isEmpty() ? -1 : line.indexOf(delimiter, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        const QStringView key = line.first(at);
        QStringView value = line.sliced(at + delimiter.size());
        std::int64_t number = 0;
        if (const char letter = numberedKey(key, number)) {
            if (fw::findChar(value, 0, StringU::kEOLMark) >= 0) {
                r.held.push_back(StringU::EOLReinstateCRLF(value.toString()));
                value = r.held.back();
            }
            r.numbered.push_back({letter, number, value});
            continue;
        }
        StringU::AddJoined(r.keyed, key.toString(), StringU::EOLReinstateCRLF(value.toString()), GeneralU::gDEL);
    }
    r.settle();
    return r;
}

NativeRecords NativeRecords::FromDictionary(const fw::Ref<fw::Dictionary>& records) {
    NativeRecords r;
    for (qsizetype i = 0; i < records->count(); ++i) {
        const QString key = GridU::TextOf(records->key(i));
        std::int64_t number = 0;
        if (const char letter = numberedKey(key, number)) {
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
            QString joined = n.value.toString();
            for (std::size_t k = i + 1; k < j; ++k) {
                joined += GeneralU::gDEL;
                joined += numbered[k].value;
            }
            held.push_back(std::move(joined));
            n.value = held.back();
        }
        numbered[out++] = n;
        i = j;
    }
    numbered.resize(out);
}

std::vector<QStringView> NativeRecords::Run(char letter, std::int64_t count) const {
    const std::span<const Numbered> inPlace = RunInPlace(letter, count);
    std::vector<QStringView> run;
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
        whole->setValue(QLatin1Char(n.letter) + QString::number(n.number), n.value.toString());
    return whole;
}

} // namespace tv
