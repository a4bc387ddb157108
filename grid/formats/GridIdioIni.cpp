// Idiogrid's INI-like grid files: a header of "key = value" lines, then
// bracketed sections for the constructs, their opposite poles, the elements,
// the ratings and optional notes. Every key and marker must stand exactly in
// its place, so counts that disagree with the lines always fail at a marker.
// Idiogrid pads names to a fixed width: their trailing blanks are dropped.
#include <cmath>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/Grid.h"
#include "grid/formats/GridForeignKit.h"
#include "util/StringU.h"

namespace tv {

namespace {

// The value behind a key prefix at the start of the line; false without it.
bool keyed(const QString& line, const char* prefix, QString& value) {
    const qsizetype pos = StringU::Begins(line, QString::fromLatin1(prefix));
    if (pos == 0)
        return false;
    value = line.mid(pos - 1);
    return true;
}

bool isMarker(const QString& line, const char* marker) { return fw::sameText(line, QString::fromLatin1(marker)); }

std::int64_t headerNumber(const QString& value) { return fw::toInt64(std::trunc(fw::val(value))); }

} // namespace

bool Grid::DecodeIdioGridN(const QString& whole) {
    using namespace foreign;
    QString text = whole;
    QString value;
    if (StringU::Begins(cutLine(text), QStringLiteral("[Idiogrid")) == 0)
        return false;
    mDecodeHeadRead = true;
    if (!keyed(cutLine(text), "Grid Label = ", value))
        return false;
    setData(QStringLiteral("Name"), paddedName(value));
    if (!keyed(cutLine(text), "Grid File Name = ", value) || !keyed(cutLine(text), "Grid Type = ", value))
        return false;
    if (!keyed(cutLine(text), "Number of Constructs = ", value))
        return false;
    const std::int64_t nc = headerNumber(value);
    if (!keyed(cutLine(text), "Number of Elements = ", value))
        return false;
    const std::int64_t ne = headerNumber(value);
    if (!keyed(cutLine(text), "Number of Poles = ", value))
        return false;
    const bool twoPoles = value.startsWith(QLatin1Char('2'));
    if (!keyed(cutLine(text), "Grid Min = ", value))
        return false;
    const std::int64_t minimum = headerNumber(value);
    if (!keyed(cutLine(text), "Grid Max = ", value))
        return false;
    const std::int64_t maximum = headerNumber(value);
    if (!countOK(ne, 1000) || !countOK(nc, 1000) || minimum < -99 || maximum > 99 || minimum >= maximum ||
        !withinLimits(*this, ne, nc))
        return false;
    setData(QStringLiteral("MinR"), minimum);
    setData(QStringLiteral("MaxR"), maximum);

    // Each section is counted: with the counts trusted, a marker ends up where
    // a record was due only when the file lies, and the next marker test fails.
    if (linesLeft(text) < (twoPoles ? 3 : 2) * nc + ne + 8)
        return false;
    const std::int64_t first = Constructs->Count();
    if (!isMarker(cutLine(text), "[BEGIN Constructs]"))
        return false;
    for (std::int64_t k = 0; k < nc; ++k) {
        const QString line = paddedName(cutLine(text));
        auto c = addRatings(*this, ne, minimum, maximum);
        c->setRHP(line);
        c->setLHP(QStringLiteral("~") + line);
    }
    if (!isMarker(cutLine(text), "[END Constructs]") || !isMarker(cutLine(text), "[BEGIN Construct Opposites]"))
        return false;
    if (twoPoles)
        for (std::int64_t k = 0; k < nc; ++k)
            Constructs->GetConstruct(first + k)->setLHP(paddedName(cutLine(text)));
    if (!isMarker(cutLine(text), "[END Construct Opposites]") || !isMarker(cutLine(text), "[BEGIN Elements]"))
        return false;
    for (std::int64_t j = 0; j < ne; ++j)
        addElement(*this, paddedName(cutLine(text)));
    if (!isMarker(cutLine(text), "[END Elements]") || !isMarker(cutLine(text), "[BEGIN Grid Data]"))
        return false;
    bool offScale = false;
    for (std::int64_t k = 0; k < nc; ++k) {
        qsizetype at = 0;
        const QString row = cutLine(text, whole, at);
        auto c = Constructs->GetConstruct(first + k);
        qsizetype pos = 1;
        for (std::int64_t j = 0; j < ne; ++j) {
            StringU::SkipSpaces(row, pos);
            const qsizetype from = pos;
            double number = 0;
            if (!StringU::IsNumber(row, pos, number))
                return false;
            const std::int64_t rating = fw::toInt64(std::trunc(number));
            if (rating < minimum || rating > maximum) {
                offScale = true;
                noteOffScale(*this, first + k, j, QStringView(row).mid(from - 1, pos - from), whole, at, double(minimum));
                continue;
            }
            c->SetValue(j, rating - minimum);
        }
    }
    if (offScale) {
        NotRead(OffScaleWhy(mDecodeOffScale));
        return false;
    }
    if (!isMarker(cutLine(text), "[END Grid Data]"))
        return false;
    if (!isMarker(cutLine(text), "[BEGIN Notes]"))
        return true;
    const qsizetype end = text.indexOf(QStringLiteral("[END Notes]"), 0, Qt::CaseInsensitive);
    if (end < 0)
        return false;
    // The notes text opens with a seven-character label and its last line end
    // stands before the closing marker; neither belongs to the annotation.
    const qsizetype length = end - 8;
    setData(QStringLiteral("Annotation"), length > 0 ? fw::rtrim(text.mid(7, length)) : QString());
    return true;
}

} // namespace tv
