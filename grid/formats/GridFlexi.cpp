// Flexi comma lists: a header of counts, scale top and name, one rating row
// per construct, one pole line per construct (poles joined by quote, comma,
// quote) and one name line per element. The files come from DOS, so the bytes
// are read as code page 775 whatever the text source made of them.
#include <cmath>

#include "framework/core/Encoding.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/Grid.h"
#include "grid/formats/GridForeignKit.h"
#include "util/cText.h"
#include "util/StringU.h"

namespace tv {

bool Grid::DecodeFlexi(cText& source) {
    const QByteArray& bytes = source.RawBytes();
    if (bytes.isEmpty())
        return DecodeFlexi(source.GetData());
    return DecodeFlexi(StringU::ReplaceLineEnds(fw::decode(bytes, QStringLiteral("IBM775")), QStringLiteral("\r")));
}

bool Grid::DecodeFlexi(const QString& whole) {
    using namespace foreign;
    QString text = whole;
    const QString comma = QStringLiteral(",");
    auto number = [&comma](const QString& line, qsizetype n) {
        return fw::toInt64(std::trunc(fw::val(fw::nthField(line, comma, n))));
    };
    const QString head = unquote(cutLine(text));
    const std::int64_t ne = number(head, 1);
    const std::int64_t nc = number(head, 3);
    const std::int64_t top = number(head, 5);
    if (!countOK(ne, 1000) || !countOK(nc, 1000) || top < 2 || top > 99 || !withinLimits(*this, ne, nc))
        return false;
    mDecodeHeadRead = true;
    setData(QStringLiteral("MinR"), std::int64_t(1));
    setData(QStringLiteral("MaxR"), top);
    setData(QStringLiteral("Name"), noTabs(fw::nthField(head, comma, 6)));

    for (std::int64_t k = 1; k <= nc; ++k) {
        auto c = addRatings(*this, ne, 1, top);
        qsizetype at = 0;
        const RatingRow row(unquote(cutLine(text, whole, at)));
        for (std::int64_t j = 1; j <= ne; ++j) {
            const QString token = row.token(j);
            fw::Variant value;
            if (!oldToken(token, 1, value))
                return false;
            c->SetValue(j - 1, value);
            noteIfOffScale(*this, *c, k - 1, j - 1, value, token, whole, at, 1);
        }
    }
    const QString separator = QStringLiteral("\",\"");
    for (std::int64_t k = 1; k <= nc; ++k) {
        const QString line = cutLine(text);
        auto c = Constructs->GetConstruct(k - 1);
        c->setLHP(noTabs(orDefault(unquote(fw::nthField(line, separator, 1)), "L", k)));
        c->setRHP(noTabs(orDefault(unquote(fw::nthField(line, separator, 2)), "R", k)));
    }
    for (std::int64_t j = 1; j <= ne; ++j)
        addElement(*this, orDefault(unquote(cutLine(text)), "E", j));
    cutLine(text);
    return cutLine(text).isEmpty();
}

} // namespace tv
