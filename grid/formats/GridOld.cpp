// The old positional grid text: a header of counts and scale, up to three
// grid texts, one rating line per construct, two pole lines per construct,
// one name line per element, four word lines, a spare line and an empty end.
#include <cmath>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/Grid.h"
#include "grid/formats/GridForeignKit.h"
#include "util/cText.h"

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
    mDecodeHeadRead = true;
    setData(QStringLiteral("MinR"), minimum);
    setData(QStringLiteral("MaxR"), maximum);

    qsizetype at = 0;   // where `line` begins in the text
    QString line = cutLine(text, whole_, at);
    for (const char* key : {"Context", "Name", "Note"}) {
        if (isRatingLine(line, ne))
            break;
        setData(QString::fromLatin1(key), line);
        line = cutLine(text, whole_, at);
    }
    for (std::int64_t k = 1; k <= nc; ++k) {
        if (k > 1)
            line = cutLine(text, whole_, at);
        auto c = addRatings(*this, ne, minimum, maximum);
        const RatingRow row(line);
        for (std::int64_t j = 1; j <= ne; ++j) {
            const QString token = row.token(j);
            fw::Variant value;
            if (!oldToken(token, double(minimum), value))
                return false;
            c->SetValue(j - 1, value);
            noteIfOffScale(*this, *c, k - 1, j - 1, value, token, whole_, at, double(minimum));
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

std::int64_t Grid::DecodeBlock(cText& source) {
    using namespace foreign;
    const std::int64_t ne = Elements->Count();
    const std::int64_t minimum = Data(QStringLiteral("MinR")).toInt64();
    const std::int64_t maximum = Data(QStringLiteral("MaxR")).toInt64();
    for (std::int64_t k = 0; k < Constructs->Count(); ++k) {
        const QString line = source.NextLine();
        if (line.isEmpty())
            return 1;
        const RatingRow row(line);
        const std::int64_t count = row.count();
        if (count < ne)
            return 3;
        if (count > ne)
            return 4;
        auto c = Constructs->GetConstruct(k);
        // Our choice: a rating is stored as its offset from the construct's
        // scale minimum, as DecodeOld and every construct of the grid keep it,
        // rather than as the value less one, which agrees only on scales
        // that start at 1.
        const std::int64_t bottom = c->Ranges.count() > 0 ? fw::toInt64(c->Ranges[0]->Min) : minimum;
        for (std::int64_t j = 1; j <= ne; ++j) {
            const QString token = row.token(j);
            if (fw::compareText(token, QStringLiteral("0")) >= 0 && fw::compareText(token, QStringLiteral("9")) <= 0) {
                const std::int64_t n = whole(token);
                if (n < minimum || n > maximum)
                    return 5;
                c->SetValue(j - 1, n - bottom);
            } else if (!token.isEmpty() && QStringLiteral("?!*^~").contains(token.at(0))) {
                c->SetValue(j - 1, QString(token.at(0)));
            } else {
                return 5;
            }
        }
    }
    return source.NextLine().isEmpty() ? 0 : 2;
}

} // namespace tv
