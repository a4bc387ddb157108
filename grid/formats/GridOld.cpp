// The old positional grid text: a header of counts and scale, up to three
// grid texts, one rating line per construct, two pole lines per construct,
// one name line per element, four word lines, a spare line and an empty end.
#include <cmath>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/Grid.h"
#include "grid/formats/GridForeignKit.h"

namespace tv {

namespace {

const QString kRatingChars = QStringLiteral("0123456789BNU?!^*~");

std::int64_t whole(const QString& text) { return fw::toInt64(std::trunc(fw::val(text))); }

// A rating line for ne elements: ne comma fields, or ne value characters.
bool isRatingLine(const QString& line, std::int64_t ne) {
    if (line.contains(QLatin1Char(',')))
        return fw::countFields(line, QStringLiteral(",")) == ne;
    if (line.size() != ne)
        return false;
    for (const QChar ch : line)
        if (!kRatingChars.contains(ch, Qt::CaseInsensitive))
            return false;
    return true;
}

} // namespace

bool Grid::DecodeOld(const QString& whole_) {
    using namespace foreign;
    QString text = whole_;
    const QString first = cutLine(text);
    std::int64_t ne = 0, nc = 0, minimum = 1, maximum = 0;
    if (first.contains(QLatin1Char(','))) {
        const QString comma = QStringLiteral(",");
        ne = whole(fw::nthField(first, comma, 1));
        nc = whole(fw::nthField(first, comma, 2));
        minimum = whole(fw::nthField(first, comma, 3));
        maximum = whole(fw::nthField(first, comma, 4));
    } else {
        ne = whole(first);
        nc = whole(cutLine(text));
        maximum = whole(cutLine(text));
    }
    if (!countOK(ne, 1000) || !countOK(nc, 1000) || minimum < -99 || maximum > 99 || minimum >= maximum ||
        !withinLimits(*this, ne, nc))
        return false;
    setData(QStringLiteral("MinR"), minimum);
    setData(QStringLiteral("MaxR"), maximum);

    QString line = cutLine(text);
    for (const char* key : {"Context", "Name", "Note"}) {
        if (isRatingLine(line, ne))
            break;
        setData(QString::fromLatin1(key), line);
        line = cutLine(text);
    }
    for (std::int64_t k = 1; k <= nc; ++k) {
        if (k > 1)
            line = cutLine(text);
        auto c = addRatings(*this, ne, minimum, maximum);
        const bool commas = line.contains(QLatin1Char(','));
        for (std::int64_t j = 1; j <= ne; ++j) {
            fw::Variant value;
            if (!oldToken(rowToken(line, commas, j), double(minimum), value))
                return false;
            (*c)[j - 1] = value;
        }
    }
    for (std::int64_t k = 1; k <= nc; ++k) {
        auto c = Constructs->GetConstruct(k - 1);
        c->setLHP(noTabs(orDefault(cutLine(text), "L", k)));
        c->setRHP(noTabs(orDefault(cutLine(text), "R", k)));
    }
    for (std::int64_t j = 1; j <= ne; ++j) {
        auto e = addElement(*this, QString());
        e->name = noTabs(orDefault(cutLine(text), "E", j));
    }
    for (const char* key : {"E", "Es", "C", "Cs"})
        setData(QString::fromLatin1(key), cutLine(text));
    cutLine(text);
    return cutLine(text).isEmpty();
}

} // namespace tv
