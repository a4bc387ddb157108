// Measuring what follows a right, centre or decimal tab: the width up to the
// next tab or soft return, or up to a number's decimal point. The running
// sum is kept in whole points.
#include <cmath>

#include "richtext/FTParagraph.h"
#include "richtext/FTUtilities.h"
#include "richtext/items/FTStyleRun.h"

namespace tv {

namespace {

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

qsizetype FTParagraph::numberMatchLength(const QString& text) {
    // The greedy match of .*(\d)(\d|,)* : through the text's last digit and
    // the digits and commas right after it; -1 without a digit. Digits are
    // 0 to 9, as the pattern takes them.
    qsizetype last = -1;
    for (qsizetype i = text.size() - 1; i >= 0; --i)
        if (isAsciiDigit(text.at(i))) {
            last = i;
            break;
        }
    if (last < 0)
        return -1;
    qsizetype end = last + 1;
    while (end < text.size() && (isAsciiDigit(text.at(end)) || text.at(end) == QLatin1Char(',')))
        ++end;
    return end;
}

double FTParagraph::widthToTerminator(std::int64_t first, std::int64_t last, double limit) const {
    double sum = 0;
    for (auto i = std::max<std::int64_t>(first, 0); i <= last && i < getItemCount(); ++i) {
        const auto& item = items_[size_t(i)];
        if (item->isTerminator())
            return sum;
        sum = std::trunc(sum + item->getWidth(1, 0));
        if (sum > limit)
            return sum;
    }
    return sum;
}

double FTParagraph::widthToNumber(std::int64_t first, std::int64_t last, double limit) const {
    double sum = 0;
    bool digitsSeen = false;
    for (auto i = std::max<std::int64_t>(first, 0); i <= last && i < getItemCount(); ++i) {
        const auto& item = items_[size_t(i)];
        if (item->isTerminator())
            return sum;
        const double before = sum;
        if (const auto* run = kindCast<FTStyleRun>(item.get())) {
            const QString t = run->getText();
            if (const auto point = t.indexOf(QLatin1Char('.')); point >= 0)
                return std::trunc(before + FTUtilities::getStringWidth(*run, t.left(point), 1));
            const auto match = numberMatchLength(t);
            if (match >= 0) {
                sum = std::trunc(before + FTUtilities::getStringWidth(*run, t.left(match), 1));
                if (match < t.size())
                    return sum;
                digitsSeen = true;
                continue;
            }
            if (digitsSeen)
                return sum;
        }
        sum = std::trunc(before + item->getWidth(1, 0));
        if (sum > limit)
            return sum;
    }
    return sum;
}

} // namespace tv
