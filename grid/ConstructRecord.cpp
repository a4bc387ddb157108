// The construct's record in the native grid text: the head (type code, weight,
// flag word) read here by grid-file version, the range block and the note.
#include "grid/Construct.h"

#include <cmath>

#include "framework/core/Numbers.h"
#include "grid/Grid.h"
#include "util/GeneralU.h"
#include "util/StringU.h"

namespace tv {

// Without a grid, or with a version not handled below, the weight stays 1 and the flags 0. The
// record's remaining fields are not read here.
void Construct::Constructor(const fw::Ref<Grid>& grid, std::int64_t count, const QString& record,
                            const QString& delimiter) {
    double weight = 1;
    std::uint32_t flags = 0;
    const std::int64_t version = grid ? grid->mForm : 0;
    if (version == 9) {
        // The whole flag word in field 3, the weight in field 2.
        weight = StringU::va(record, delimiter, 2);
        flags = std::uint32_t(fw::toInt64(std::trunc(StringU::va(record, delimiter, 3))));
    } else if (version == 7 || version == 8) {
        // Field 2 held the flag bits from 128 up, field 3 the level.
        const std::int64_t high = fw::toInt64(std::trunc(StringU::va(record, delimiter, 2)));
        const double level = StringU::va(record, delimiter, 3);
        // The low seven bits of field 2 are cleared before the level takes their place: 133 with
        // level 3 gives 128 + 3 = 131.
        flags = std::uint32_t(fw::toInt64(std::trunc(level + double(high & ~std::int64_t(127)))));
    }
    Constructor(grid, count, weight, flags);
}

namespace {

void appendPiece(QString& s, QStringView piece, Construct::RecordPiece how) {
    const qsizetype at = s.size();
    s += piece;
    if (how == Construct::RecordPiece::AsItStands)
        return;
    // Only the characters just added are converted, so earlier pieces keep their own treatment.
    for (qsizetype i = at; i < s.size(); ++i)
        s[i] = QChar(Construct::RecordChar(s[i].unicode(), how));
}

} // namespace

char16_t Construct::RecordChar(char16_t c, RecordPiece how) {
    switch (how) {
    case RecordPiece::AsItStands:
        return c;
    case RecordPiece::TabsAsBlanks:
        return c == u'\t' ? u' ' : c;
    case RecordPiece::CleanName:
        return cRange::CleanChar(c);
    }
    return c;
}

QString Construct::Encode() {
    QString s;
    EncodeInPieces([&s](QStringView piece, RecordPiece how) { appendPiece(s, piece, how); });
    return s;
}

// Hands the record to `put` piece by piece, in order. Some pieces are views of temporary strings
// that end with the call, so `put` must use or copy a piece before it returns. Weight and
// mPriority go out as fields 2 and 3, where the version 9 branch of Constructor reads them.
void Construct::EncodeInPieces(const RecordPieces& put) {
    const QString& d = GeneralU::gDEL;
    put(GetTypeCodeStr(), RecordPiece::AsItStands);
    put(d, RecordPiece::AsItStands);
    put(fw::str(Weight), RecordPiece::AsItStands);
    put(d, RecordPiece::AsItStands);
    put(QString::number(mPriority), RecordPiece::AsItStands);
    put(d, RecordPiece::AsItStands);
    EncodeRangesInPieces(put);
    put(d, RecordPiece::AsItStands);
    // The note follows a range block of varying length, so its place in the record depends on the
    // count written there.
    put(note, RecordPiece::TabsAsBlanks);
}

QString Construct::EncodeRanges() {
    QString s;
    // The qualified name ties the call to this class's own range block, whatever a derived class
    // defines.
    Construct::EncodeRangesInPieces([&s](QStringView piece, RecordPiece how) { appendPiece(s, piece, how); });
    return s;
}

void Construct::EncodeRangesInPieces(const RecordPieces& put) {
    const QString& d = GeneralU::gDEL;
    // The count includes entry 0, so a construct with just two poles writes 3.
    put(QString::number(Ranges.count()), RecordPiece::AsItStands);
    for (const auto& r : Ranges) {
        put(d, RecordPiece::AsItStands);
        put(r->EncodeBounds(), RecordPiece::AsItStands);
        put(r->Name, RecordPiece::CleanName);
    }
}

} // namespace tv
