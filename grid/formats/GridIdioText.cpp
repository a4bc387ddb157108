// Idiogrid's plain line form: the grid's name, a line with a type number and
// the scale, a line with the counts and the number of poles, then construct
// lines, opposite poles, ratings rows and element names, each by its place.
// Idiogrid pads names to a fixed width: their trailing blanks are dropped.
#include "framework/core/Text.h"
#include "grid/Grid.h"
#include "grid/formats/GridForeignKit.h"
#include "util/StringU.h"

namespace tv {

bool Grid::DecodeIdioGrid(const QString& whole) {
    using namespace foreign;
    QString text = whole;
    setData(QStringLiteral("Name"), paddedName(cutLine(text)));

    const QString scale = cutLine(text);
    qsizetype pos = 1;
    std::int64_t type = 0, minimum = 0, maximum = 0;
    if (!StringU::IsPosNum(scale, pos, type))
        return false;
    StringU::SkipSpaces(scale, pos);
    if (!StringU::IsInteger(scale, pos, minimum))
        return false;
    StringU::SkipSpaces(scale, pos);
    if (!StringU::IsInteger(scale, pos, maximum))
        return false;

    const QString counts = cutLine(text);
    pos = 1;
    std::int64_t nc = 0, ne = 0, poles = 0;
    if (!StringU::IsPosNum(counts, pos, nc))
        return false;
    StringU::SkipSpaces(counts, pos);
    if (!StringU::IsPosNum(counts, pos, ne))
        return false;
    StringU::SkipSpaces(counts, pos);
    if (!StringU::IsPosNum(counts, pos, poles))
        return false;
    const bool twoPoles = poles == 2;
    if (!countOK(ne, 1000) || !countOK(nc, 1000) || minimum < -99 || maximum > 99 || minimum >= maximum ||
        !withinLimits(*this, ne, nc))
        return false;
    mDecodeHeadRead = true;
    setData(QStringLiteral("MinR"), minimum);
    setData(QStringLiteral("MaxR"), maximum);
    // The construct lines, their opposites and (when there are elements to
    // rate) their rows must be there before anything is made for them.
    if (linesLeft(text) < (twoPoles ? 2 : 1) * nc + (ne > 0 ? nc : 0))
        return false;

    const std::int64_t first = Constructs->Count();
    for (std::int64_t k = 0; k < nc; ++k) {
        const QString line = paddedName(cutLine(text));
        auto c = addRatings(*this, ne, minimum, maximum);
        c->setRHP(line);
        c->setLHP(QStringLiteral("~") + line);
    }
    if (twoPoles)
        for (std::int64_t k = 0; k < nc; ++k)
            Constructs->GetConstruct(first + k)->setLHP(paddedName(cutLine(text)));
    // A rating off the scale refuses the file, once the names that say
    // which it is are read.
    bool offScale = false;
    for (std::int64_t k = 0; k < nc; ++k) {
        qsizetype at = 0;
        const QString row = cutLine(text, whole, at);
        auto c = Constructs->GetConstruct(first + k);
        pos = 1;
        for (std::int64_t j = 0; j < ne; ++j) {
            StringU::SkipSpaces(row, pos);
            const qsizetype from = pos;
            std::int64_t rating = 0;
            if (!StringU::IsInteger(row, pos, rating))
                return false;
            if (rating < minimum || rating > maximum) {
                offScale = true;
                noteOffScale(*this, first + k, j, QStringView(row).mid(from - 1, pos - from), whole, at, double(minimum));
                continue;
            }
            c->SetValue(j, rating - minimum);
        }
    }
    for (std::int64_t j = 1; j <= ne; ++j)
        addElement(*this, orDefault(paddedName(cutLine(text)), "E", j));
    if (offScale) {
        NotRead(OffScaleWhy(mDecodeOffScale));
        return false;
    }
    if (StringU::Begins(text, QStringLiteral("Notes: ")) > 0)
        setData(QStringLiteral("Annotation"), fw::rtrim(text.mid(7)));
    return true;
}

} // namespace tv
