// GPack line lists: the grid's name, a counts line, one name line per element,
// the poles of each construct (on one line joined by quote, comma, quote, or
// on two lines) and then one rating a line on the fixed scale 1 to 7, 0, "?"
// or an empty line for an open rating.
#include <cmath>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/Grid.h"
#include "grid/formats/GridForeignKit.h"

namespace tv {

bool Grid::DecodeGPack(const QString& whole) {
    using namespace foreign;
    QString text = whole;
    const QString comma = QStringLiteral(",");
    setData(QStringLiteral("Name"), noTabs(unquote(cutLine(text))));
    const QString counts = cutLine(text);
    const std::int64_t nc = fw::toInt64(std::trunc(fw::val(fw::nthField(counts, comma, 1))));
    const std::int64_t ne = fw::toInt64(std::trunc(fw::val(fw::nthField(counts, comma, 2))));
    setData(QStringLiteral("MinR"), std::int64_t(1));
    setData(QStringLiteral("MaxR"), std::int64_t(7));
    if (!countOK(ne, 100) || !countOK(nc, 100) || !withinLimits(*this, ne, nc))
        return false;
    mDecodeHeadRead = true;

    for (std::int64_t j = 1; j <= ne; ++j)
        addElement(*this, orDefault(unquote(cutLine(text)), "E", j));
    for (std::int64_t k = 1; k <= nc; ++k) {
        auto c = addRatings(*this, ne, 1, 7);
        const QString line = cutLine(text);
        QString left, right;
        if (line.contains(QStringLiteral("\",\""))) {
            left = unquote(fw::nthField(line, comma, 1));
            right = unquote(fw::nthField(line, comma, 2));
        } else {
            left = unquote(line);
            right = unquote(cutLine(text));
        }
        c->setLHP(noTabs(orDefault(left, "L", k)));
        c->setRHP(noTabs(orDefault(right, "R", k)));
    }
    for (std::int64_t k = 0; k < nc; ++k) {
        auto c = Constructs->GetConstruct(k);
        for (std::int64_t j = 0; j < ne; ++j) {
            qsizetype at = 0;
            const QString token = cutLine(text, whole, at);
            // Rating 0 is an open rating: the grid holds its own open value
            // there. The file may write it as "?"; an empty or non-numeric
            // line, or one past the text's end, reads as 0 too.
            const QString rating = token.trimmed();
            const double point = std::round(fw::val(rating));   // whole points, as typed ratings
            if (rating == QLatin1String("?") || point == 0) {
                c->SetValue(j, fw::Variant(QStringLiteral("?")));
                continue;
            }
            const double stored = point - 1;
            c->SetValue(j, stored);
            noteIfOffScale(*this, *c, k, j, stored, token, whole, at, 1);
        }
    }
    return true;
}

} // namespace tv
