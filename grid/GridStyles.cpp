// The grid's report styles and the power of its match computations.
#include "grid/Grid.h"

#include <cmath>

#include "framework/core/Numbers.h"
#include "util/OStyle.h"
#include "util/Settings.h"

namespace tv {

namespace {

std::int64_t wholeNumberOf(const QString& text) { return fw::toInt64(std::trunc(fw::val(text))); }

} // namespace

// A style shorter than the field read or written is left as it is there.
fw::Array<QString> Grid::GetStyles(bool applyColourFlags) {
    fw::Array<QString> fields(Data(QStringLiteral("Style")).toString().split(QLatin1Char(',')));
    // The flags are the 17th field, and this count also covers the indexes 2 to 14 overwritten
    // below.
    if (!applyColourFlags || fields.count() < 17)
        return fields;
    // The two bits are tested separately, so 3 applies both changes. They alter only the returned
    // list, never the stored value.
    const std::int64_t flags = wholeNumberOf(fields[16]);
    if (flags & 1)
        fields[2] = QStringLiteral("ffffff");
    if (flags & 2) {
        const char* grey[] = {"000000", "000000", "000000", "000000", "000000", "ffffff",
                              "dcdcdc", "b4b4bf", "000000", "000000", "000000", "000000"};
        // Indexes 3 to 14 are replaced, so k = 5 turns index 8 white.
        for (int k = 0; k < 12; ++k)
            fields[3 + k] = QString::fromLatin1(grey[k]);
    }
    return fields;
}

fw::Array<fw::Ref<OStyle>> Grid::GetNumStyles() {
    const QStringList fields = Data(QStringLiteral("Style")).toString().split(QLatin1Char(','));
    const std::int64_t mainSize = wholeNumberOf(fields.value(0));
    // value() gives an empty font name when the style has a single field, where an index would be
    // out of range.
    const QString mainFont = fields.value(1);
    std::int64_t textSize = 10;
    QString textFont = AppSettings().FontFW;
    // Size and font are taken together or not at all: with 26 fields the size at index 25 is
    // ignored too, and 10 with FontFW stays.
    if (fields.size() >= 27) {
        textSize = wholeNumberOf(fields[25]);
        textFont = fields[26];
    }
    fw::Array<fw::Ref<OStyle>> styles;
    styles.append(fw::Ref<OStyle>::make(textFont, textSize, QString(), 0u));
    styles.append(fw::Ref<OStyle>::make(mainFont, mainSize, QStringLiteral("B"), 0u));
    return styles;
}

// The field numbers count from 1, so 6 is index 5. Each key is handled by itself: one that is too
// short is skipped and the others are still written.
void Grid::SetPower(const QString& power) {
    const struct {
        const char* key;
        int field;
    } rows[] = {{"Focus", 6}, {"Compare", 6}, {"Match", 4}};
    for (const auto& row : rows) {
        const QString key = QString::fromLatin1(row.key);
        QStringList fields = Data(key).toString().split(QLatin1Char(','));
        if (fields.size() < row.field)
            continue;
        // The text goes in as given, so it must hold no comma, which would move the later fields
        // along.
        fields[row.field - 1] = power;
        setData(key, fields.join(QLatin1Char(',')));
    }
}

} // namespace tv
