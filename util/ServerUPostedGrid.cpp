// Whether a grid posted to the web grid server reached it whole.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/core/Variant.h"
#include "util/ServerU.h"
#include "util/StringU.h"

namespace tv::ServerU {

namespace {

// A form field's value as a record: a value that is an object holds none.
QString postedRecord(const fw::Ref<fw::Dictionary>& form, const QString& key) {
    const fw::Variant v = form->lookup(key, QString());
    return v.isObject() ? QString() : v.toString();
}

// A count of the native head: its whole part, 0 for none or a negative one.
std::int64_t postedCount(const QString& text) {
    const double v = std::trunc(fw::val(text.trimmed()));
    return v > 0 ? fw::toInt64(v) : 0;
}

// What the head tells of the element records.
struct PostedLayout {
    std::int64_t constructs = 0;
    std::int64_t elements = 0;
    qsizetype skipped = 0;   // the fields before the values
    bool weighted = false;   // they are the weight and the status
};

} // namespace

QString PostedGridCut(const fw::Ref<fw::Dictionary>& form, const QString& delimiter) {
    if (!form)
        return {};
    PostedLayout layout;
    if (form->hasKey(QStringLiteral("Head"))) {
        // The older keyed layout: its head's fields move with its version.
        const QString head = postedRecord(form, QStringLiteral("Head"));
        const std::int64_t v = StringU::vai(head, delimiter, 1);
        qsizetype k = v > 4 ? 3 : 2;
        k += v > 5 ? 2 : 1;
        if (v > 1)
            k += v > 2 ? 2 : 1;
        layout.constructs = std::max<std::int64_t>(0, StringU::vai(head, delimiter, k + 1));
        layout.elements = std::max<std::int64_t>(0, StringU::vai(head, delimiter, k + 2));
        layout.skipped = v >= 8 ? 2 : 1;
    } else {
        const QString head = postedRecord(form, QStringLiteral("Grid"));
        if (head.isEmpty())
            return {};
        const fw::Fields fields(head, delimiter);
        const std::int64_t version = fw::toInt64(std::trunc(fw::val(fields.text(1).trimmed())));
        layout.constructs = postedCount(fields.text(2).simplified().section(QLatin1Char(' '), 0, 0));
        layout.elements = postedCount(fields.text(3));
        layout.weighted = version >= 9;
        layout.skipped = layout.weighted ? 2 : 1;
    }
    // No record holds more fields than characters: a head claiming more
    // constructs than that is held to it, which keeps the sum in range.
    const std::int64_t whole =
        std::min<std::int64_t>(layout.constructs, std::numeric_limits<qsizetype>::max() / 2) + layout.skipped + 1;
    for (std::int64_t i = 0; i < layout.elements; ++i) {
        const QString key = QStringLiteral("E") + QString::number(i);
        const QString record = postedRecord(form, key);
        if (record.isEmpty())
            break;
        const qsizetype fields = fw::countFields(record, delimiter);
        if (fields >= whole)
            continue;
        const QString before =
            layout.weighted ? QStringLiteral("its weight, its status")
                            : (layout.skipped == 1 ? QStringLiteral("the field before its values")
                                                   : QStringLiteral("the two fields before its values"));
        return QStringLiteral("element record %1 is cut short: it holds %2 %3, and an element's record in a grid "
                              "of %4 %5 holds %6 (%7, a value for each construct and its name) before its note")
            .arg(key)
            .arg(fields)
            .arg(fields == 1 ? QStringLiteral("field") : QStringLiteral("fields"))
            .arg(layout.constructs)
            .arg(layout.constructs == 1 ? QStringLiteral("construct") : QStringLiteral("constructs"))
            .arg(whole)
            .arg(before);
    }
    return {};
}

QString PostedPageCut(const fw::Ref<fw::Dictionary>& form) {
    if (!form)
        return {};
    static const QString action = QStringLiteral("NimbrelAction");
    static const QString mark = QStringLiteral("NimbrelToken");
    constexpr qsizetype kMarkDigits = 32;
    if (!form->hasKey(action))
        return QStringLiteral("the post ends before the fields its page sends after the grid's records (the "
                              "action %1 and the page's mark %2): it was cut short on its way")
            .arg(action, mark);
    if (!form->hasKey(mark))
        return {};
    const QString digits = postedRecord(form, mark);
    const bool hexadecimal = std::all_of(digits.begin(), digits.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
    });
    if (hexadecimal && digits.size() < kMarkDigits)
        return QStringLiteral("the page's mark %1 is cut short: it holds %2 of its %3 digits")
            .arg(mark)
            .arg(digits.size())
            .arg(kMarkDigits);
    return {};
}

} // namespace tv::ServerU
