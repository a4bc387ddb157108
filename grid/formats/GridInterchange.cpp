// The interchange text: the older keyed layout headed by "Grid", "Head" and
// "Labels" lines. Written on a script's request; read whenever the records of
// a native text hold a "Head" line.
#include <cmath>
#include <vector>

#include <QScopeGuard>

#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/Categories.h"
#include "grid/Floats.h"
#include "grid/formats/NativeRecords.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/Integers.h"
#include "grid/Ratings.h"
#include "text/LogStream.h"
#include "util/GeneralU.h"
#include "util/StringU.h"

namespace tv {

namespace {

// A few element lines may be missing and read as empty; more missing lines
// than this are a head that does not belong to its lines.
constexpr std::int64_t kFreeMissingLines = 1000;

// The element index of a key "E" + index as the reader looks it up (decimal,
// no leading zeros); -1 for any other key.
std::int64_t elementIndex(const QString& key) {
    if (key.size() < 2 || !fw::sameText(key.left(1), QStringLiteral("E")))
        return -1;
    const QString digits = key.mid(1);
    bool ok = false;
    const qlonglong j = digits.toLongLong(&ok);
    return ok && j >= 0 && fw::sameExact(QString::number(j), digits) ? j : -1;
}

// The interchange text also names categories "U".
fw::Ref<Construct> constructOfKind(const QString& record) {
    const QString code = record.left(1);
    return Construct::OfKind(fw::sameText(code, QStringLiteral("U")) ? QStringLiteral("C") : code);
}

// A construct in the record layout of head version 7, the version the writer
// declares, so that the reader lays the fields out as they were written: the
// type code, the flag bits from 128 up, the level, then by kind
//   rating scale   minimum, maximum and name of the scale, the two poles
//   categories     the number of categories, the construct's name, the labels
//   numbers        "places bins", the number of ranges, the ranges
// and the note last. That layout has no place for a construct's weight or for
// a rating scale's further ranges.
QString recordIV(const fw::Ref<Construct>& construct) {
    Construct& c = *construct;
    const QString d = GeneralU::gDEL;
    QString r = c.GetTypeCodeStr() + d + QString::number(c.mPriority & ~127u) + d + QString::number(c.mPriority & 127u) + d;
    auto categories = fw::Ref<Construct>(construct).as<Categories>();
    auto ratings = fw::Ref<Construct>(construct).as<Ratings>();
    bool labelList = false;
    if (categories) {
        labelList = c.Ranges.count() > 1;
        for (qsizetype i = 1; labelList && i < c.Ranges.count(); ++i)
            labelList = c.Ranges[i]->Computed() && c.Ranges[i]->Min == double(i) && c.Ranges[i]->Max == double(i);
    }
    if (labelList) {
        r += QString::number(c.Ranges.ubound()) + d + cRange::CleanName(c.Ranges[0]->Name);
        for (qsizetype i = 1; i < c.Ranges.count(); ++i)
            r += d + cRange::CleanName(c.Ranges[i]->Name);
    } else if (ratings) {
        const cRange& scale = *c.Ranges[0];
        r += fw::str(scale.Min) + d + fw::str(scale.Max) + d + cRange::CleanName(scale.Name) + d +
             cRange::CleanName(c.LHP()) + d + cRange::CleanName(c.RHP());
    } else {
        r += c.EncodeRanges();
    }
    return r + d + QString(c.note).replace(QLatin1Char('\t'), QLatin1Char(' '));
}

} // namespace

QString Grid::EncodeIV() {
    const QString d = GeneralU::gDEL;
    const QString eol = GeneralU::gEOL;
    auto value = [this](const char* key) { return GridU::TextOf(Data(QString::fromLatin1(key))); };
    auto line = [&](const QString& key, const QString& v) { return key + d + StringU::EOLSubstitute(v) + eol; };
    const std::int64_t nc = Constructs->Count();
    const std::int64_t ne = Elements->Count();

    QString out = d;
    out += line(QStringLiteral("Grid"), QStringList{QStringLiteral("40"), value("UID"), value("Date"), value("Time"),
                                                    value("Place")}
                                            .join(d));
    QString head = QStringLiteral("7") + d;
    for (const char* key : {"Script", "Status", "Control", "Types", "Switch", "Meta"})
        head += value(key) + d;
    // The reader takes the two ends after the "R" marker as the grid's rating
    // range: without own ends written there, the grid's range goes instead of
    // empty fields that would read as 0 to 0.
    auto end = [&](const char* own, const char* range) {
        const QString v = value(own);
        return v.isEmpty() ? value(range) : v;
    };
    head += QString::number(nc) + d + QString::number(ne) + d + QStringLiteral("R") + d + end("DefRMin", "MinR") + d +
            end("DefRMax", "MaxR") + d;
    out += line(QStringLiteral("Head"), head);
    QStringList labels;
    for (const char* key : {"Name", "Domain", "Context", "Note", "Origin", "SingC", "PluralC", "SingE", "PluralE"})
        labels.append(value(key));
    out += line(QStringLiteral("Labels"), labels.join(d));
    const std::vector<fw::Ref<Construct>> constructs = Constructs->GetConstructs();
    for (std::int64_t i = 0; i < nc; ++i) {
        out += line(QStringLiteral("C") + QString::number(i), recordIV(constructs[std::size_t(i)]));
    }
    // Element records of version 7: a field the reader passes over (the
    // weight), the raw values in construct order, name and note.
    Element::EncodeRecords(self(), constructs, [&](std::int64_t j, const QString& record) {
        out += line(QStringLiteral("E") + QString::number(j), record.section(d, 0, 0) + d + record.section(d, 2));
    });
    return out + QStringLiteral("--") + eol;
}

bool Grid::DecodeOld(const fw::Ref<fw::Dictionary>& records, const QString& delimiter) {
    auto entry = [&](const QString& key) { return GridU::TextOf(records->lookup(key, QString())); };
    auto text = [&](const QString& record, int n) { return fw::nthField(record, delimiter, n); };
    auto number = [&](const QString& record, int n) { return StringU::vai(record, delimiter, n); };

    QString gridLine = entry(QStringLiteral("Grid"));
    if (gridLine.isEmpty())
        gridLine = entry(QStringLiteral("Nimbrel"));
    if (gridLine.isEmpty())
        return false;
    mDecodeHeadRead = true;
    setData(QStringLiteral("UID"), text(gridLine, 2));
    setData(QStringLiteral("Date"), text(gridLine, 3));
    setData(QStringLiteral("Time"), text(gridLine, 4));
    setData(QStringLiteral("Place"), text(gridLine, 5));

    const QString head = entry(QStringLiteral("Head"));
    if (head.isEmpty())
        return false;
    const std::int64_t v = number(head, 1);
    mForm = v;
    int k = v > 4 ? 3 : 2;
    setData(QStringLiteral("Status"), fw::Variant::fromInt64(number(head, k)));
    k += v > 5 ? 2 : 1;
    if (v > 1) {
        // Old heads hold an index 0 to 3 into the sets of construct kinds; the
        // writer puts the kinds' bits here, so a larger value is taken as bits
        // (only the four known kinds).
        static const std::int64_t types[] = {0, 1, 3, 15};
        const std::int64_t index = number(head, k);
        const std::int64_t kinds = index < 0 ? 0 : index <= 3 ? types[index] : (index & 15);
        setData(QStringLiteral("Types"), fw::Variant::fromInt64(kinds));
        ++k;
        if (v > 2)
            ++k;
    }
    setData(QStringLiteral("Meta"), fw::Variant::fromInt64(number(head, k)));
    const std::int64_t nc = std::max<std::int64_t>(0, number(head, k + 1));
    const std::int64_t ne = std::max<std::int64_t>(0, number(head, k + 2));
    if (fw::sameText(text(head, k + 3), QStringLiteral("R"))) {
        setData(QStringLiteral("MinR"), fw::Variant::fromInt64(number(head, k + 4)));
        setData(QStringLiteral("MaxR"), fw::Variant::fromInt64(number(head, k + 5)));
    }

    const QString labels = entry(QStringLiteral("Labels"));
    if (labels.isEmpty())
        return false;
    const fw::Fields labelFields(labels, delimiter);
    qsizetype n = 1;
    for (const char* key : {"Name", "Domain", "Context", "Note", "Origin", "C", "Cs", "E", "Es"})
        setData(QString::fromLatin1(key), labelFields.text(n++));

    // The counts are checked against the limits and the lines present before
    // any construct is sized by them.
    if (ne > mLimitE || nc > mLimitC) {
        mDecodeOver = ne > mLimitE ? 2 : 3;
        NotRead(QStringLiteral("more elements or constructs than the grid's limits"));
        return false;
    }
    for (std::int64_t i = 0; i < nc; ++i) {
        const QString r = entry(QStringLiteral("C") + QString::number(i));
        if (r.isEmpty() || !constructOfKind(r))
            return false;
    }
    // Element lines may be missing (they read as empty), so only the lines
    // present can vouch for a large grid: for its cells, and for the
    // elements themselves, each of which is made whether its line is there
    // or not.
    std::int64_t elementText = 0;
    std::int64_t linesPresent = 0;
    for (qsizetype i = 0; i < records->count(); ++i) {
        const std::int64_t j = elementIndex(GridU::TextOf(records->key(i)));
        if (j < 0 || j >= ne)
            continue;
        ++linesPresent;
        elementText += GridU::TextOf(records->valueAt(i)).size();
    }
    if (ne - linesPresent > kFreeMissingLines) {
        NotRead(QStringLiteral("the head counts far more elements than there are element lines"));
        return false;
    }
    if (!GridU::CellsVouchedFor(nc * ne, elementText)) {
        NotRead(QStringLiteral("the element lines are too short for the counts of the head"));
        return false;
    }
    // As in the native layout: a record past the head's counts would be
    // passed over, and the grid saved again without it.
    const NativeRecords numbered = NativeRecords::FromDictionary(records);
    const struct {
        char letter;
        std::int64_t count;
        const char* what;
    } kinds[] = {{'C', nc, "constructs"}, {'E', ne, "elements"}};
    for (const auto& kind : kinds) {
        if (const QString why = numbered.PastCount(kind.letter, kind.count, kind.what); !why.isEmpty()) {
            NotRead(why);
            return false;
        }
    }

    const fw::Ref<Grid> grid = self();
    // The values are made as the element records are read; however the
    // reading ends, every construct holds ne values, "?" where none was read.
    const auto endValues = qScopeGuard([this] { EndDecodedValuesLeaving(); });
    for (std::int64_t i = 0; i < nc; ++i) {
        const QString r = entry(QStringLiteral("C") + QString::number(i));
        auto c = constructOfKind(r);
        c->Constructor(grid, 0, r, delimiter);
        c->BeginValues(ne);
        if (!c->WithinBounds()) {
            NotRead(QStringLiteral("a construct with more scale points, bins or decimal places than a grid can show"));
            return false;
        }
        Constructs->Push(fw::Variant(c));
    }
    // A missing element line reads as an empty one.
    QStringList elementLines;
    for (std::int64_t j = 0; j < ne; ++j)
        elementLines.append(entry(QStringLiteral("E") + QString::number(j)));
    Element::ReadRecords(grid, 0, elementLines, delimiter, Constructs->GetConstructs(), true);
    setData(QStringLiteral("Annotation"), entry(QStringLiteral("Annotation")));
    EndDecodedValues();
    return true;
}

} // namespace tv
