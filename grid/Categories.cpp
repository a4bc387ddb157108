// Categories: constructors, record form, labels and value texts.
#include "grid/Categories.h"

#include <QHash>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/Grid.h"
#include "grid/RatingsShared.h"

namespace tv {

namespace {

// The separator between a label and the names of the spans that hold it in
// the offered value texts (ARABIC DECIMAL SEPARATOR).
constexpr char16_t kSpanMark = 0x066B;

// Range 0 from 1 to 2 and two unnamed categories.
void twoUnnamed(fw::Array<fw::Ref<cRange>>& ranges) {
    // Index 0 is the span of the whole scale and the categories start at index 1, so every loop
    // over categories in this file begins at 1.
    ranges.append(fw::Ref<cRange>::make(QString(), 1, 2));
    ranges.append(fw::Ref<cRange>::make(QString(), 1, 1));
    ranges.append(fw::Ref<cRange>::make(QString(), 2, 2));
}

// The point categories in range order: label and stored value.
struct Points {
    fw::Array<QString> labels;
    fw::Array<std::int64_t> values;
};

// Stored ratings count from 0 while range bounds count from 1: a point category at 3 yields the
// value 2. Spans, whose Min and Max differ, are left out.
Points pointsOf(const fw::Array<fw::Ref<cRange>>& ranges) {
    Points p;
    for (qsizetype j = 1; j <= ranges.ubound(); ++j) {
        const cRange& r = *ranges[j];
        if (r.Computed() && r.Min == r.Max) {
            p.labels.append(r.Name);
            p.values.append(kinds::truncated(r.Min) - 1);
        }
    }
    return p;
}

} // namespace

// The first label names the construct, the rest its categories: "colour", "red", "blue" gives red
// at 1, blue at 2 and range 0 from 1 to 2.
void Categories::Constructor(const fw::Ref<Grid>& grid, std::int64_t count,
                             const fw::Ref<fw::Array<QString>>& labels) {
    Construct::Constructor(grid, count, 1.0, 0u);
    Ranges.clear();
    // An empty list has not even the construct's name: it is taken as none.
    if (!labels || labels->isEmpty()) {
        twoUnnamed(Ranges);
    } else {
        const qsizetype u = labels->ubound();
        for (qsizetype i = 0; i <= u; ++i)
            Ranges.append(fw::Ref<cRange>::make(kinds::cleanLabel((*labels)[i]), double(i), double(i)));
        // The loop gave range 0 the bounds 0 to 0; it has to cover the categories instead.
        Ranges[0]->Min = 1;
        Ranges[0]->Max = double(u);
    }
    setPlotCat(true);
}

// Reads two record forms, told apart by their length. The short form has the category count x in
// field c, then the construct's name, x labels and a note, at most c + x + 2 fields. With c = 4
// and x = 3 that is 9, so a tenth field means bounds are written out and Ratings reads the record.
void Categories::Constructor(const fw::Ref<Grid>& grid, std::int64_t count, const QString& record,
                             const QString& delimiter) {
    const std::int64_t b = fw::countFields(record, QStringLiteral("\t"));
    const std::int64_t c = grid->mForm >= 7 ? 4 : 6;
    const std::int64_t x = kinds::truncated(fw::val(fw::nthField(record, delimiter, c)));
    if (c + x + 2 < b) {
        Ratings::Constructor(grid, count, record, delimiter);
        return;
    }
    Construct::Constructor(grid, count, record, delimiter);
    Ranges.clear();
    QStringList fields = fw::split(record, delimiter);
    // The last field is the note; a record that ends at its count has none.
    note = fields.size() > c ? kinds::cleanNote(fields.takeLast()) : QString();
    // The note has been taken off the list by now, otherwise it would become a category. The first
    // pass gives j = 0, the construct's name.
    for (qsizetype f = c; f < fields.size(); ++f) {   // field c + 1 on, counted from 1
        const double j = double(f - c);
        Ranges.append(fw::Ref<cRange>::make(kinds::cleanLabel(fields[f]), j, j));
    }
    if (Ranges.isEmpty()) {
        // A record without even the construct's name: the two default categories.
        twoUnnamed(Ranges);
        return;
    }
    Ranges[0]->Min = 1;
    Ranges[0]->Max = double(Ranges.ubound());
}

void Categories::Constructor(const fw::Ref<Grid>& grid, std::int64_t count,
                             const fw::Ref<fw::Dictionary>& dictionary, const QString& suffix) {
    Ratings::Constructor(grid, count, dictionary, suffix);
    setPlotCat(true);
}

// Goes straight to the Ratings reader without testing for the short form, and switches the display
// to categories whatever the record holds.
void Categories::Constructorx(const fw::Ref<Grid>& grid, std::int64_t count, const QString& record,
                              const QString& delimiter) {
    Ratings::Constructor(grid, count, record, delimiter);
    setPlotCat(true);
}

QString Categories::GetTypeCodeStr() { return QStringLiteral("C"); }

void Categories::EncodeRangesInPieces(const RecordPieces& put) { put(EncodeRanges(), RecordPiece::AsItStands); }

// The short form carries no bounds, and reading it back numbers the labels by position. It is
// therefore used only when category i is a computed point at exactly i; a single span or shifted
// point sends the whole construct to the base form.
QString Categories::EncodeRanges() {
    const qsizetype n = Ranges.ubound();
    for (qsizetype i = 1; i <= n; ++i) {
        const cRange& r = *Ranges[i];
        if (!r.Computed() || r.Min != double(i) || r.Max != double(i))
            return Construct::EncodeRanges();
    }
    QString s = fw::str(std::int64_t(n));
    for (const auto& r : Ranges)
        s += u'\t' + kinds::cleanLabel(r->Name);
    return s;
}

// Renumbers the ranges at the given indices 1, 2, 3 and so on. Positions 1 and 3 put range 1 at 1
// and range 3 at 2, and range 0 becomes 1 to 2; range 2 keeps its bounds.
void Categories::CalcLabels(const fw::Array<std::int64_t>& positions) {
    Ranges[0]->Min = 1;
    Ranges[0]->Max = double(positions.count());
    for (qsizetype i = 0; i < positions.count(); ++i) {
        cRange& r = *Ranges[positions[i]];
        r.Min = r.Max = double(i + 1);
    }
}

// Keeps the ratings with their labels when categories are reordered, added or removed. The old
// points must be taken before the base call replaces the labels.
void Categories::SetLabels(fw::Array<QString>& lines) {
    const Points before = pointsOf(Ranges);
    Construct::SetLabels(lines);
    const Points after = pointsOf(Ranges);

    auto newIndex = [&](const QString& label) -> qsizetype {
        for (qsizetype k = 0; k < after.labels.count(); ++k)
            if (fw::sameText(after.labels[k], label))
                return k;
        return -1;
    };
    if (before.labels.count() == after.labels.count()) {
        for (const auto& label : before.labels)
            if (newIndex(label) < 0)
                return;   // same number of categories, new wording: a renaming
    }
    // Changing red, blue, green to green, red, blue gives the moves 0 to 1, 1 to 2 and 2 to 0. A
    // label that is gone turns its ratings into "?".
    QHash<std::int64_t, fw::Variant> moves;
    for (qsizetype k = 0; k < before.labels.count(); ++k) {
        const std::int64_t old = before.values[k];
        const qsizetype found = newIndex(before.labels[k]);
        if (found < 0)
            moves.insert(old, fw::Variant(QStringLiteral("?")));
        else if (after.values[found] != old)
            moves.insert(old, fw::Variant::fromInt64(after.values[found]));
    }
    if (moves.isEmpty())
        return;
    // Each cell is looked up once by its old value; applying the moves one after another would
    // carry a cell from 0 to 1 and on to 2.
    for (std::int64_t i = 0; i < Count(); ++i) {
        const fw::Variant cell = Value(i);
        if (cell.isString() || cell.isNil())
            continue;
        const auto it = moves.constFind(cell.toInt64());
        if (it != moves.constEnd())
            SetValue(i, *it);
    }
}

// Accepts a text offered by GetValues, cutting off the span names after the mark. The result
// counts from 0, and a span's name gives its upper end; -1 means no match.
std::int64_t Categories::FindLabelRating(const QString& text) {
    const qsizetype mark = text.indexOf(QChar(kSpanMark));
    const QString key = mark < 0 ? text : text.left(mark);
    for (qsizetype j = 1; j <= Ranges.ubound(); ++j)
        if (fw::sameText(Ranges[j]->Name, key))
            return kinds::truncated(Ranges[j]->Max - 1);
    return -1;
}

// Only a string result of the decoding is stored as it is. Otherwise the text is looked up as a
// label, and an unknown one becomes "?".
void Categories::SetValStr(std::int64_t i, const QString& text) {
    const fw::Variant d = itsGrid()->DecodeVal(text, true);
    if (d.isString()) {
        SetValue(i, d);
        return;
    }
    const std::int64_t k = FindLabelRating(text);
    if (k == -1)
        SetValue(i, fw::Variant(QStringLiteral("?")));
    else
        SetValue(i, fw::Variant::fromInt64(k));
}

QString Categories::GetVStr(const fw::Variant& value, bool asCategory) {
    if (PlotCat() || asCategory)
        return GetVCat(value);
    // With a scale from 1 to 5, the stored value 1 shows as 2, or as 4 when reversed.
    const double v = value.toDouble();
    return fw::str(rev ? scale().Max - v : scale().Min + v);
}

void Categories::GetValues(fw::Array<QString>& list) {
    const qsizetype base = list.count();
    fw::Array<qsizetype> spans;
    for (qsizetype j = 1; j <= Ranges.ubound(); ++j) {
        if (Ranges[j]->Computed())
            list.append(Ranges[j]->Name);
        else
            spans.append(j);
    }
    // Spans come second because they are appended to labels already listed. Category v stands at
    // base + v - 1, so a span from 2 to 3 marks the second and third labels added here, and
    // entries the caller had before stay untouched.
    for (const qsizetype j : spans) {
        const cRange& r = *Ranges[j];
        // A span reaching past the offered labels marks only those it meets.
        for (std::int64_t v = std::max<std::int64_t>(1, kinds::truncated(r.Min));
             double(v) <= r.Max && base + qsizetype(v) - 1 < list.count(); ++v)
            list[base + qsizetype(v) - 1] += QChar(kSpanMark) + QStringLiteral(" ") + r.Name;
    }
}

// Plain names in range order, spans included as entries of their own and without marks.
void Categories::GetValues1(fw::Array<QString>& list) {
    for (qsizetype j = 1; j <= Ranges.ubound(); ++j)
        list.append(Ranges[j]->Name);
}

fw::Ref<Construct> Categories::Copy(const fw::Ref<Grid>& grid) { return copyOf(*this, grid); }

} // namespace tv
