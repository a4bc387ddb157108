// An element: its record and dictionary forms and its labels.
#include "grid/Element.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <type_traits>
#include <vector>

#include "framework/core/Encoding.h"
#include "framework/core/Fields.h"
#include "framework/core/NumberWriter.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/Construct.h"
#include "grid/Grid.h"
#include "util/StringU.h"
#include "util/WorkProgress.h"

namespace tv {

namespace {

// Names and notes travel in TAB-separated records, so a TAB in them would
// split the record: it becomes a blank.
QString recordSafe(const QString& text) {
    QString t = text;
    return t.replace(QLatin1Char('\t'), QLatin1Char(' '));
}

} // namespace

void Element::Constructor(const fw::Ref<Grid>& grid, const QString& name, const QString& note, double weight) {
    grid_ = grid;
    this->name = recordSafe(name.trimmed());
    this->note = recordSafe(note.trimmed());
    Weight = weight;
}

void Element::Constructor(const fw::Ref<Grid>& grid, const fw::Ref<fw::Dictionary>& dictionary,
                          const QString& suffix) {
    Constructor(grid, QString(), QString(), 1);
    SetDictionary(dictionary, suffix);
}

namespace {

// Where the values of an element record start, and whether the element's
// weight and status stand before them (fields 1 and 2).
struct Layout {
    qsizetype first;
    bool weighted;
};

Layout layoutOf(const Grid& grid, bool olderLayout) {
    if (olderLayout)
        return {grid.mForm >= 8 ? 3 : 2, false};
    return grid.mForm >= 9 ? Layout{3, true} : Layout{2, false};
}

// Element `first` + j's value on every construct from records[j], which are
// split once: a wide grid has thousands of values in a record. The columns
// of a few constructs are gathered together, so that each record's fields
// are read in order rather than one field of every record at a time.
void storeValues(std::int64_t first, std::span<const fw::Fields> records, const Layout& layout,
                 const std::vector<fw::Ref<Construct>>& constructs) {
    constexpr std::size_t kColumns = 8;
    const std::size_t rows = records.size();
    std::vector<QStringView> columns(kColumns * rows);
    for (std::size_t k0 = 0; k0 < constructs.size(); k0 += kColumns) {
        const std::size_t m = std::min(kColumns, constructs.size() - k0);
        QStringView* const out = columns.data();
        for (std::size_t j = 0; j < rows; ++j)
            records[j].eachView(qsizetype(k0) + layout.first, qsizetype(m),
                                [&](qsizetype c, QStringView field) { out[std::size_t(c) * rows + j] = field; });
        for (std::size_t c = 0; c < m; ++c)
            constructs[k0 + c]->DecodeValStrs(first, std::span<const QStringView>(columns.data() + c * rows, rows));
    }
}

// Weight and status before the values, name and note after them.
void readOwnFields(Element& e, const fw::Ref<Grid>& grid, const fw::Fields& record, const Layout& layout,
                   qsizetype values) {
    double weight = 1;
    if (layout.weighted) {
        weight = fw::val(record.view(1));
        e.mStatus = fw::toInt64(std::round(fw::val(record.view(2))));
    }
    e.Constructor(grid, record.text(values + layout.first), record.text(values + layout.first + 1), weight);
}

void readRecord(Element& e, const fw::Ref<Grid>& grid, std::int64_t index, const QString& record,
                const QString& delimiter, const Layout& layout) {
    const fw::Fields fields(record, delimiter);
    const std::vector<fw::Ref<Construct>> constructs = grid->Constructs->GetConstructs();
    storeValues(index, {&fields, 1}, layout, constructs);
    readOwnFields(e, grid, fields, layout, qsizetype(constructs.size()));
}

} // namespace

void Element::Constructor(const fw::Ref<Grid>& grid, std::int64_t index, const QString& record,
                          const QString& delimiter) {
    readRecord(*this, grid, index, record, delimiter, layoutOf(*grid, false));
}

void Element::Constructor(const fw::Ref<Grid>& grid, const fw::Ref<fw::Dictionary>& lines, std::int64_t index,
                          const QString& delimiter) {
    const QString record = lines->lookup(QStringLiteral("E") + QString::number(index), QString()).toString();
    readRecord(*this, grid, index, record, delimiter, layoutOf(*grid, true));
}

void Element::ReadRecords(const fw::Ref<Grid>& grid, std::int64_t first, std::span<const QAnyStringView> records,
                          const QString& delimiter, const std::vector<fw::Ref<Construct>>& constructs,
                          bool olderLayout) {
    // A block is at most kBlock records and, past its first, kBlockChars
    // characters: each split record keeps a field start for every
    // character, and a block of wide records would hold more of them than
    // the values they give.
    constexpr std::size_t kBlock = 64;
    constexpr qsizetype kBlockChars = qsizetype(1) << 15;
    const Layout layout = layoutOf(*grid, olderLayout);
    std::vector<fw::Fields> split(std::min(kBlock, records.size()));
    std::vector<QString> decoded(split.size());
    for (std::size_t b = 0; b < records.size();) {
        WorkProgress::reportShare(WorkProgress::Stage::Composing, double(b) / double(records.size()));
        std::size_t n = 0;
        for (qsizetype chars = 0; b + n < records.size() && n < kBlock && (n == 0 || chars < kBlockChars); ++n)
            chars += records[b + n].size();
        const std::span<fw::Fields> block(split.data(), n);
        for (std::size_t j = 0; j < n; ++j) {
            const QAnyStringView record = records[b + j];
            const QStringView text = record.visit([&](auto view) -> QStringView {
                if constexpr (std::is_same_v<decltype(view), QStringView>)
                    return view;
                decoded[j] = fw::textOfPiece(view);
                return decoded[j];
            });
            block[j].assign(text, delimiter);
        }
        storeValues(first + std::int64_t(b), block, layout, constructs);
        for (const fw::Fields& record : block) {
            auto e = fw::Ref<Element>::make();
            readOwnFields(*e, grid, record, layout, qsizetype(constructs.size()));
            grid->Elements->Push(fw::Variant(e));
        }
        b += n;
    }
}

void Element::ReadRecords(const fw::Ref<Grid>& grid, std::int64_t first, const QStringList& records,
                          const QString& delimiter, const std::vector<fw::Ref<Construct>>& constructs,
                          bool olderLayout) {
    const std::vector<QAnyStringView> views(records.begin(), records.end());
    ReadRecords(grid, first, std::span<const QAnyStringView>(views), delimiter, constructs, olderLayout);
}

namespace {

const QChar kTab = QLatin1Char('\t');

// A record being written: its text grows by doubling and holds more
// characters than are written, so that each value's digits go straight
// into it.
struct RecordText {
    QString text;
    qsizetype used = 0;

    // Room for n more characters at the end of what is written.
    char16_t* room(qsizetype n) {
        if (used + n > text.size())
            text.resize(std::max(2 * text.size(), used + n));
        return reinterpret_cast<char16_t*>(text.data()) + used;
    }
    void append(QStringView part) {
        std::copy(part.begin(), part.end(), reinterpret_cast<QChar*>(room(part.size())));
        used += part.size();
    }
    // The written text alone.
    const QString& finish() {
        text.truncate(used);
        return text;
    }
};

// Weight and status, each followed by a TAB.
QString recordHead(const Element& e) { return fw::str(e.Weight) + kTab + QString::number(e.mStatus) + kTab; }

// The stored values of elements first.. (one record each) on the construct,
// each followed by a TAB. Numbers are written by the construct's mask read
// once; those without its plain form, and meta codes, as texts.
void appendValues(std::span<RecordText> records, std::int64_t first, const Construct& c) {
    if (records.empty())
        return;
    // The first and the last are asked for as any value is, so that a store
    // too short raises as it always did; those between are read in place.
    (void)c.Value(first);
    (void)c.Value(first + std::int64_t(records.size()) - 1);
    const fw::NumberWriter writer(c.mDPForm());
    QString general;   // a value the writer leaves to the general form
    const auto number = [&](RecordText& r, double x) {
        char16_t* const at = r.room(fw::NumberWriter::kRoom + 1);
        if (char16_t* end = writer.write(x, at)) {
            *end++ = u'\t';
            r.used += end - at;
            return;
        }
        general.clear();
        fw::appendFormat(general, x, c.mDPForm());
        r.append(general);
        r.append(QStringView(&kTab, 1));
    };
    if (const std::int16_t* const codes = c.CompactCodes()) {
        for (std::size_t j = 0; j < records.size(); ++j) {
            const std::int16_t code = codes[std::size_t(first) + j];
            RecordText& r = records[j];
            if (ValueCode::isNumber(code)) {
                number(r, double(code));
                continue;
            }
            r.append(ValueCode::text(code));
            r.append(QStringView(&kTab, 1));
        }
        return;
    }
    const fw::Variant* const column = c.GeneralValues() + first;
    for (std::size_t j = 0; j < records.size(); ++j) {
        const fw::Variant& v = column[j];
        RecordText& r = records[j];
        if (v.isNumeric()) {
            number(r, v.toDouble());
            continue;
        }
        r.append(v.toString());
        r.append(QStringView(&kTab, 1));
    }
}

QString recordTail(const Element& e) { return recordSafe(e.name) + kTab + recordSafe(e.note); }

} // namespace

QString Element::Encode(std::int64_t index) {
    RecordText r;
    r.append(recordHead(*this));
    for (const auto& c : itsGrid()->Constructs->GetConstructs())
        appendValues({&r, 1}, index, *c);
    r.append(recordTail(*this));
    return r.finish();
}

void Element::EncodeRecords(const fw::Ref<Grid>& grid, const std::vector<fw::Ref<Construct>>& constructs,
                            const std::function<void(std::int64_t index, const QString& record)>& write) {
    constexpr std::int64_t kBlock = 64;
    const std::int64_t ne = grid->Elements->Count();
    std::vector<fw::Ref<Element>> elements;
    std::vector<RecordText> records(std::size_t(std::min(kBlock, ne)));
    for (std::int64_t b = 0; b < ne; b += kBlock) {
        const std::int64_t n = std::min(kBlock, ne - b);
        const std::span<RecordText> block(records.data(), std::size_t(n));
        elements.clear();
        for (std::int64_t j = 0; j < n; ++j) {
            elements.push_back(grid->Elements->ReadElement(b + j));
            block[std::size_t(j)].used = 0;
            block[std::size_t(j)].append(recordHead(*elements.back()));
        }
        for (const auto& c : constructs)
            appendValues(block, b, *c);
        for (std::int64_t j = 0; j < n; ++j) {
            RecordText& r = block[std::size_t(j)];
            r.append(recordTail(*elements[std::size_t(j)]));
            write(b + j, r.finish());
        }
    }
}

bool Element::SameElement(const fw::Ref<Element>& other) { return fw::sameText(name, other->name); }

void Element::GetDictionary(const fw::Ref<fw::Dictionary>& dictionary, const QString& suffix) {
    dictionary->setValue(QStringLiteral("Name") + suffix, name);
    dictionary->setValue(QStringLiteral("Note") + suffix, note);
    dictionary->setValue(QStringLiteral("Weight") + suffix, fw::str(Weight));
    dictionary->setValue(QStringLiteral("Select") + suffix, Selected());
}

void Element::SetDictionary(const fw::Ref<fw::Dictionary>& dictionary, const QString& suffix) {
    const QString nameKey = QStringLiteral("Name") + suffix;
    const QString noteKey = QStringLiteral("Note") + suffix;
    const QString weightKey = QStringLiteral("Weight") + suffix;
    const QString selectKey = QStringLiteral("Select") + suffix;
    if (dictionary->hasKey(nameKey))
        name = StringU::CleanGridStr(dictionary->value(nameKey).toString());
    if (dictionary->hasKey(noteKey))
        note = StringU::CleanGridStr(dictionary->value(noteKey).toString());
    if (dictionary->hasKey(weightKey)) {
        const fw::Variant& w = dictionary->value(weightKey);
        Weight = w.isString() ? fw::val(w.toString()) : w.toDouble();
    }
    if (dictionary->hasKey(selectKey))
        setSelected(dictionary->value(selectKey).toBool());
}

QString Element::Note1stLine() {
    const qsizetype cr = note.indexOf(QLatin1Char('\r'));
    return cr < 0 ? note : note.left(cr);
}

QString Element::GetNameNote(bool withNote) {
    if (withNote && !note.isEmpty())
        return name + QStringLiteral(" (") + Note1stLine() + QLatin1Char(')');
    return name;
}

QString Element::GetIdentifier(std::int64_t index, bool numberFirst, bool number, bool withNote, bool weight) {
    QStringList parts;
    if (number)
        parts << QString::number(index + 1);
    parts << name;
    const QString first = Note1stLine();
    if (withNote && !first.isEmpty())
        parts << QLatin1Char('(') + first + QLatin1Char(')');
    if (weight)
        parts << QLatin1Char('[') + fw::str(Weight) + QLatin1Char(']');
    if (!numberFirst)
        std::reverse(parts.begin(), parts.end());
    return parts.join(QLatin1Char(' '));
}

} // namespace tv
