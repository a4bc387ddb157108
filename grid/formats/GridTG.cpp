// The kind-2 positional grid text: every line is cut into fields at the text's
// first character, and each line and field is known by its place. Rating
// constructs only; the counts are checked against the lines present before
// anything is made, so a huge count cannot make the reader build from nothing.
#include <cmath>
#include <vector>

#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/formats/GridForeignKit.h"

namespace tv {

namespace {

// A rating field: "?" and "U" open, "B" any, "N" inapplicable, else the
// number less one (the scale's lowest point is 1 whatever the construct says).
fw::Variant tgValue(const QString& field) {
    if (fw::sameText(field, QStringLiteral("?")) || fw::sameText(field, QStringLiteral("U")))
        return QStringLiteral("?");
    if (fw::sameText(field, QStringLiteral("B")))
        return QStringLiteral("*");
    if (fw::sameText(field, QStringLiteral("N")))
        return QStringLiteral("~");
    return std::round(fw::val(field)) - 1;   // whole points, as typed ratings
}

} // namespace

bool Grid::DecodeTG(const QString& whole) {
    using namespace foreign;
    QString text = whole;
    const QString d = whole.left(1);
    auto field = [&d](const QString& line, std::int64_t n) { return n < 1 ? QString() : fw::nthField(line, d, n); };
    auto rounded = [&field](const QString& line, std::int64_t n) { return fw::toInt64(fw::roundHalfAway(fw::val(field(line, n)))); };
    auto count = [&field](const QString& line, std::int64_t n) {
        return fw::toInt64(std::trunc(fw::val(field(line, n))));
    };

    const QString head = cutLine(text);
    if (rounded(head, 3) != 2 || rounded(head, 4) != 4 || rounded(head, 5) != 3)
        return false;
    mDecodeHeadRead = true;
    for (const char* key : {"Note", "Context", "Name"})
        setData(QString::fromLatin1(key), field(cutLine(text), 2));
    cutLine(text);

    const QString cline = cutLine(text);
    const std::int64_t nc = std::max<std::int64_t>(0, count(cline, 2));
    setData(QStringLiteral("MinR"), rounded(cline, 6));
    setData(QStringLiteral("MaxR"), rounded(cline, 7));
    setData(QStringLiteral("C"), field(cline, 8));
    setData(QStringLiteral("Cs"), field(cline, 9));
    // Four lines per construct block, then the element count line.
    if (!withinLimits(*this, 0, nc) || nc * 4 + 1 > linesLeft(text))
        return false;
    for (std::int64_t k = 0; k < nc; ++k) {
        const QString line = cutLine(text);
        auto c = addRatings(*this, 0, rounded(line, 5), rounded(line, 6));
        c->setLHP(noTabs(field(cutLine(text), 3)));
        cutLine(text);
        c->setRHP(noTabs(field(cutLine(text), 3)));
    }

    const QString eline = cutLine(text);
    const std::int64_t ne = std::max<std::int64_t>(0, count(eline, 2));
    setData(QStringLiteral("E"), field(eline, 6));
    setData(QStringLiteral("Es"), field(eline, 7));
    if (!withinLimits(*this, ne, 0) || ne > linesLeft(text))
        return false;
    // Every element line gives a value to every construct, however few
    // fields it holds: as in the native reader, the lines left must vouch for
    // the cells beyond the free ones.
    if (!GridU::CellsVouchedFor(nc * ne, text.size())) {
        NotRead(QStringLiteral("the element lines are too short for the counts of the head"));
        return false;
    }
    const std::vector<fw::Ref<Construct>> constructs = Constructs->GetConstructs();
    for (std::int64_t j = 0; j < ne; ++j) {
        qsizetype at = 0;
        const fw::Fields line(cutLine(text, whole, at), d);
        addElement(*this, line.text(nc + 4));
        for (std::int64_t k = 0; k < nc; ++k) {
            Construct& c = *constructs[std::size_t(k)];
            const QString token = line.text(k + 4);
            const fw::Variant value = tgValue(token);
            c.Push(value);
            // The file numbers every scale from 1.
            noteIfOffScale(*this, c, k, j, value, token, whole, at, 1);
        }
    }
    cutLine(text);
    cutLine(text);
    return cutLine(text).isEmpty();
}

} // namespace tv
