// The native grid text: keyed records, one per line, written by Encode and
// read back by the keyed reader Decode(records, delimiter).
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <QList>
#include <QScopeGuard>
#include <QStringList>

#include "framework/core/Encoding.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/Categories.h"
#include "grid/cClasses.h"
#include "grid/formats/NativeRecords.h"
#include "grid/Floats.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/Integers.h"
#include "grid/Ratings.h"
#include "text/LogStream.h"
#include "util/cText.h"
#include "util/ExtendsU.h"
#include "util/GeneralU.h"
#include "util/StringU.h"
#include "util/VersionU.h"
#include "util/WorkProgress.h"

namespace tv {

namespace {

std::int64_t countOf(const QString& text) {
    const double v = std::trunc(fw::val(text.trimmed()));
    return v > 0 ? fw::toInt64(v) : 0;
}

} // namespace

QString Grid::EncodeField(const QString& key, const QString& value, bool web) {
    if (web) {
        // "&", "<" and ">" are written as entities so that a browser shows and
        // posts the value as it stands; the page reader decodes them.
        QString escaped = StringU::QuoteEOLSubstitute(value);
        escaped.replace(QLatin1Char('&'), QLatin1String("&amp;"))
            .replace(QLatin1Char('<'), QLatin1String("&lt;"))
            .replace(QLatin1Char('>'), QLatin1String("&gt;"));
        return QStringLiteral("<input type=\"hidden\" name=\"") + key.toHtmlEscaped() + QStringLiteral("\" value=\"") +
               escaped + QStringLiteral("\">") + GeneralU::gCRLF;
    }
    // One text of the whole line: a chain of + would copy a long record once
    // for every part.
    const QString v = StringU::EOLSubstitute(value);
    QString line;
    line.reserve(key.size() + GeneralU::gDEL.size() + v.size() + GeneralU::gEOL.size());
    line += key;
    line += GeneralU::gDEL;
    line += v;
    line += GeneralU::gEOL;
    return line;
}

QString Grid::Encode(const QString& tag) {
    QString out;
    EncodeInPieces(tag, [&](QStringView piece) { out += piece; });
    return out;
}

void Grid::EncodeInPieces(const QString& tag, const std::function<void(QStringView)>& put) {
    const bool web = fw::sameText(tag, QStringLiteral("Nimbrel"));
    if (!web)
        put(GeneralU::gDEL);
    EncodeEach(tag, [&](const QString& key, const QString& value) {
        put(EncodeField(key, value, web));
        return true;
    });
}

void Grid::EncodeEach(const QString& tag, const std::function<bool(const QString& key, const QString& value)>& each) {
    EncodeEach(tag, each, [&each](const QString& key, Construct& c) { return each(key, c.Encode()); });
}

void Grid::EncodeEach(const QString& tag, const std::function<bool(const QString& key, const QString& value)>& each,
                      const std::function<bool(const QString& key, Construct& construct)>& eachConstruct) {
    sRecordWalks.fetch_add(1, std::memory_order_relaxed);
    // Class lines name constructs by their places, which sorting and deleting
    // constructs change: a class list in use writes them afresh.
    if (Classes && Classes->Count() > 0)
        Classes->Store();
    const std::int64_t nc = Constructs->Count();
    const std::int64_t ne = Elements->Count();
    const std::int64_t ncl = mClassRecords.count();
    const QString headTag = tag.isEmpty() ? QStringLiteral("TavroGrid") : tag;
    const QString d = GeneralU::gDEL;

    QString head = QStringLiteral("9#") + d + QString::number(nc);
    if (ncl > 0)
        head += QStringLiteral(" ") + QString::number(ncl);
    head += d + QString::number(ne);
    for (const char* key : {"Name", "Note", "Status", "Date", "Time", "Place"})
        head += d + GridU::TextOf(Data(QString::fromLatin1(key)));
    head += d + QStringLiteral("Tavrola V") + VersionU::gShortVersion + d + headTag;

    if (!each(QStringLiteral("Grid"), head))
        return;
    // Class records name constructs by idx: every construct is numbered
    // first, whether or not the walk goes on to write them all.
    const std::vector<fw::Ref<Construct>> constructs = Constructs->GetConstructs();
    for (std::int64_t k = 0; k < nc; ++k)
        constructs[std::size_t(k)]->idx = k;
    for (std::int64_t k = 0; k < nc; ++k)
        if (!eachConstruct(QStringLiteral("C") + QString::number(k), *constructs[std::size_t(k)]))
            return;
    // The element records are made in blocks: once the walk is stopped the
    // rest of a block is made but not handed on.
    bool going = true;
    Element::EncodeRecords(self(), constructs, [&](std::int64_t i, const QString& record) {
        going = going && each(QStringLiteral("E") + QString::number(i), record);
    });
    if (!going)
        return;
    for (std::int64_t j = 0; j < ncl; ++j)
        if (!each(QStringLiteral("D") + QString::number(j), mClassRecords[j]))
            return;
    for (qsizetype i = 0; i < mData->count(); ++i) {
        const fw::Variant value = mData->valueAt(i);
        if (value.isObject())
            continue;
        if (!each(QStringLiteral("_") + GridU::TextOf(mData->key(i)), value.toString()))
            return;
    }
}

std::int64_t Grid::EncodedRecords() const {
    std::int64_t records = 1 + Constructs->Count() + Elements->Count() + mClassRecords.count();
    for (qsizetype i = 0; i < mData->count(); ++i)
        if (!mData->valueAt(i).isObject())
            ++records;
    return records;
}

bool Grid::Decode(const fw::Ref<fw::Dictionary>& records, const QString& delimiter) {
    mDecodeOver = 0;
    if (records->hasKey(QStringLiteral("Head")))
        return DecodeOld(records, delimiter);
    NativeRecords native = NativeRecords::FromDictionary(records);
    return DecodeNative(std::move(native), delimiter);
}

bool Grid::DecodeNative(cText& source, const QString& delimiter) {
    mDecodeOver = 0;
    NativeRecords native = NativeRecords::FromText(source);
    if (native.keyed->hasKey(QStringLiteral("Head")))
        return DecodeOld(native.Whole(), delimiter);
    return DecodeNative(std::move(native), delimiter);
}

bool Grid::DecodeNative(NativeRecords&& records, const QString& delimiter) {
    const fw::Ref<fw::Dictionary>& keyed = records.keyed;
    const QString head = GridU::TextOf(keyed->lookup(QStringLiteral("Grid"), QString()));
    if (head.isEmpty())
        return false;
    mDecodeHeadRead = true;
    // The key of a keyed value from a posted form, a web page or a text
    // whose fields are not parted by TABs may hold a line end or a TAB,
    // which the grid's own text could not keep: such records are not read,
    // and say why.
    if (const QString why = GridU::KeyRefusalAmong(keyed); !why.isEmpty()) {
        NotRead(StringU::sCapitalize(why));
        return false;
    }
    auto field = [&](const QString& record, int n) { return fw::nthField(record, delimiter, n); };

    mForm = fw::toInt64(std::trunc(fw::val(field(head, 1).trimmed())));
    const QStringList counts = field(head, 2).simplified().split(QLatin1Char(' '));
    const std::int64_t nc = countOf(counts.value(0));
    const std::int64_t ncl = countOf(counts.value(1));
    const std::int64_t ne = countOf(field(head, 3));

    // The counts come from the text and decide how much is allocated: they
    // are checked against the limits, and the cells they claim against the
    // element records present, before any construct is sized by them.
    if (ne > mLimitE || nc > mLimitC) {
        mDecodeOver = ne > mLimitE ? 2 : 3;
        NotRead(QStringLiteral("more elements or constructs than the grid's limits"));
        return false;
    }
    // A record past the head's counts would be passed over, and the grid
    // saved again without it: a text holding more than its head counts is
    // no whole grid.
    const struct {
        char letter;
        std::int64_t count;
        const char* what;
    } kinds[] = {{'C', nc, "constructs"}, {'E', ne, "elements"}, {'D', ncl, "classes"}};
    for (const auto& kind : kinds) {
        if (const QString why = records.PastCount(kind.letter, kind.count, kind.what); !why.isEmpty()) {
            NotRead(why);
            return false;
        }
    }
    // Only the element records before the first missing one are read, so
    // only they can vouch for the cells (and a head claiming a million
    // elements costs one look-up, not a million).
    const std::vector<QAnyStringView> elementRecords = records.Run('E', ne);
    std::int64_t elementText = 0;
    for (const QAnyStringView r : elementRecords)
        elementText += fw::utf16SizeOfPiece(r);
    if (!GridU::CellsVouchedFor(nc * ne, elementText)) {
        NotRead(QStringLiteral("the element records are too short for the counts of the head"));
        return false;
    }

    const fw::Ref<Grid> grid = self();
    // The values are made as the element records are read; however the
    // reading ends, every construct holds ne values, "?" where none was read.
    const auto endValues = qScopeGuard([this] { EndDecodedValuesLeaving(); });
    const std::span<const NativeRecords::Numbered> constructRecords = records.RunInPlace('C', nc);
    for (std::int64_t k = 0; k < nc; ++k) {
        // Many constructs are a long part of the making: a listener answers
        // its events meanwhile.
        if (k % WorkProgress::kEvery == 0)
            WorkProgress::reportWorking(WorkProgress::Stage::Composing);
        if (k >= std::int64_t(constructRecords.size()))
            return false;
        const QString r = fw::textOfPiece(constructRecords[std::size_t(k)].value);
        auto c = Construct::OfKind(r.left(1));
        if (!c)
            return false;
        c->Constructor(grid, 0, r, delimiter);
        c->BeginValues(ne);
        if (!c->WithinBounds()) {
            NotRead(QStringLiteral("a construct with more scale points, bins or decimal places than a grid can show"));
            return false;
        }
        Constructs->Push(fw::Variant(c));
    }
    // Each class record's first field is its place in the class list: the
    // records must name every place once. The head's count is believed only
    // as far as records are present, so a head announcing a billion classes
    // costs one look-up, not a billion-entry table.
    const std::vector<QAnyStringView> classViews = records.Run('D', ncl);
    if (std::int64_t(classViews.size()) < ncl) {
        NotRead(QStringLiteral("class record D%1 is missing").arg(classViews.size()));
        return false;
    }
    QStringList classRecords;
    for (const QAnyStringView r : classViews)
        classRecords.append(fw::textOfPiece(r));
    // The element records are listed already: the table of every record
    // goes before the values are made.
    std::vector<NativeRecords::Numbered>().swap(records.numbered);
    // A vector, not a QList made at its size: that one writes into a block
    // it never got when memory runs out.
    std::vector<bool> numbered(std::size_t(classRecords.size()), false);
    for (qsizetype j = 0; j < classRecords.size(); ++j) {
        bool ok = false;
        const qlonglong n = field(classRecords[j], 1).trimmed().toLongLong(&ok);
        if (!ok || n < 0 || n >= qlonglong(numbered.size()) || numbered[std::size_t(n)]) {
            NotRead(QStringLiteral("class record D%1: a wrong class number").arg(j));
            return false;
        }
        numbered[std::size_t(n)] = true;
        mClassRecords.append(classRecords[j]);
    }
    // The records before the first missing one are read all the same.
    Element::ReadRecords(grid, 0, std::span<const QAnyStringView>(elementRecords), delimiter,
                         Constructs->GetConstructs(), false);
    if (std::int64_t(elementRecords.size()) < ne)
        return false;
    ExtendsU::CopyPrefixed(mData, keyed, QStringLiteral("_"));
    // The classes' terms name constructs and classes: read once both exist.
    if (const QString reason = Classes->Load(); !reason.isEmpty()) {
        NotRead(reason);
        return false;
    }
    EndDecodedValues();
    return true;
}

} // namespace tv
