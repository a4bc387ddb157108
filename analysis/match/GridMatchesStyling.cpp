// The paragraph style of a styled match table (its tab stops centre the
// table on the page and narrow its label columns to fit) and the shortening
// of labels to a column.
#include <algorithm>

#include <QStringList>

#include "analysis/match/GridMatches.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
#include "framework/core/TextMetrics.h"
#include "util/OStream.h"
#include "util/GeneralUFonts.h"
#include "util/NumU.h"
#include "util/StringU.h"

namespace tv {

namespace {

// Measures in bold while it lives when asked; the font's weight as before after.
class BoldWhile {
public:
    explicit BoldWhile(bool bold) : font_(GeneralU::GraphicsW()), was_(font_.bold) {
        if (bold)
            font_.bold = true;
    }
    ~BoldWhile() { font_.bold = was_; }
    BoldWhile(const BoldWhile&) = delete;
    BoldWhile& operator=(const BoldWhile&) = delete;

private:
    fw::TextFont& font_;
    bool was_;
};

QString stop(const char* kind, double position, const QString& rest = QString()) {
    return QLatin1String(kind) + QLatin1Char(':') + fw::str(position) + rest;
}

} // namespace

bool GridMatches::SetupStyling(bool elements, bool withIndex) {
    if (!OS)
        throw fw::NilObjectException(QStringLiteral("The match table has no output to write its style to"));
    const fw::TextFont& font = GeneralU::GraphicsW();
    const auto s = std::int64_t(float(font.size));
    const double g = double(s) / 3;
    const double wm = StringU::TextWidth(withIndex ? QStringLiteral("100.0% H9.9") : QStringLiteral("100.0%"));
    const double wd = StringU::TextWidth(QString(QChar(0x2014)) + QLatin1Char(' '));
    double height = 0;
    const double page = OS->GetPageSize(height);

    // The spacing, the dash and the match column keep their widths; only the
    // label columns give way, in proportion to their widths.
    const double fixed = 4 * g + wm + (elements ? 0 : wd);
    const double labels = elements ? x1 : x1 + x2;
    double f = 1;
    double width = fixed + labels;
    // A stream without a page, or columns without width, has nothing to narrow.
    if (width > page && page > 0 && labels > 0) {
        scaling = NumU::RoundDP(100 * page / width, 2);
        f = std::max(0.0, (page - fixed) / labels);
        x1 *= f;
        if (!elements)
            x2 *= f;
        // The page exactly; wider only when the fixed columns alone are.
        width = std::max(page, fixed);
    }
    // Wider than the page even so: from the left margin.
    const double a = std::max(0.0, (page - width) / 2);
    const double b = a + width;

    QStringList stops;
    stops << stop("B", a, QStringLiteral(":bl")) << stop("B", a, QStringLiteral(":rl"));
    double c = 0;
    if (elements) {
        c = a + 2 * g + x1;
        stops << stop("C", (a + c) / 2);
    } else {
        const double h1 = a + g + x1;
        c = a + 2 * g + x1 + wd + x2;
        stops << stop("R", h1) << stop("C", h1 + wd / 2) << stop("L", h1 + wd);
    }
    const double e = c + g + 1;
    stops << stop("B", c, QStringLiteral("::Rule")) << stop("B", c, QStringLiteral(":rr:Rule")) << stop("L", e)
          << stop("B", b, elements ? QStringLiteral(":br:Element Box") : QStringLiteral(":br:Construct Box"));

    using Pair = OStream::Pair;
    OS->ensureParagraphStyle(elements ? QStringLiteral("Element Matches") : QStringLiteral("Construct Matches"),
                             {Pair(QStringLiteral("Font"), font.name),
                              Pair(QStringLiteral("Size"), fw::Variant::fromInt64(s)),
                              Pair(QStringLiteral("Before"), fw::Variant::fromInt64(4)),
                              Pair(QStringLiteral("After"), fw::Variant::fromInt64(4)),
                              Pair(QStringLiteral("TabStops"), stops.join(QStringLiteral(", ")))});
    return f < 1;
}

QString GridMatches::Truncate(const QString& label, double width, bool bold) {
    const BoldWhile weight(bold);
    const double full = StringU::TextWidth(label);
    if (width >= full)
        return label;
    // A first guess by proportion, then a character at a time; a column
    // narrower than the ellipsis keeps no character at all.
    const double avail = width - ellipsisWidth;
    const qsizetype n = label.size();
    qsizetype k = full > 0 && avail > 0 ? std::clamp<qsizetype>(qsizetype(double(n) * avail / full), 0, n) : 0;
    QString prefix = label.left(k);
    const double w = StringU::TextWidth(prefix);
    if (w > avail) {
        while (k > 0 && StringU::TextWidth(prefix) > avail)
            prefix = label.left(--k);
    } else if (w < avail) {
        while (k < n) {
            const QString longer = label.left(k + 1);
            if (StringU::TextWidth(longer) > avail)
                break;
            prefix = longer;
            ++k;
        }
    }
    return prefix + ellipsis;
}

} // namespace tv
