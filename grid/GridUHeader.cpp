// The one-line summary of a grid file read from its header lines alone, for
// the listings of grid files that server scripts make.
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/GridU.h"
#include "util/cText.h"
#include "util/GeneralUConstants.h"

namespace tv::GridU {

namespace {

bool isGridKey(const QString& key) {
    return fw::sameText(key, QStringLiteral("Grid")) || fw::sameText(key, QStringLiteral("Nimbrel"));
}

} // namespace

QString DecodeHeader(cText& text) {
    // The current header: TAB, the key, the version and "#", then the eight
    // summary fields on the same line.
    const QStringList first = text.NextLine().split(GeneralU::gDEL);
    if (!isGridKey(first.value(1)))
        return QString();
    if (first.value(2).endsWith(QLatin1Char('#'))) {
        if (first.size() < 11)
            return QString();
        return first.mid(3, 8).join(GeneralU::gDEL);
    }

    // The older header: date, time and place on the first line, then a "Head"
    // line whose version places the status and the counts, then a "Labels"
    // line with the name and the note. Its fields are split by the text's own
    // delimiter.
    const QString date = text.Get(5).toString();
    const QString time = text.Get(6).toString();
    const QString place = text.Get(7).toString();

    text.NextLine();
    if (!fw::sameText(text.Get(1).toString(), QStringLiteral("Head")))
        return QString();
    const std::int64_t version = fw::toInt64(fw::val(text.Get(2).toString()));
    const std::int64_t status = version > 4 ? 4 : 3;
    const std::int64_t counts = status + (version > 5 ? 1 : 0) + (version > 1 ? 1 : 0) + (version > 2 ? 1 : 0);
    const QString statusText = text.Get(status).toString();
    const QString constructs = text.Get(counts + 2).toString();
    const QString elements = text.Get(counts + 3).toString();

    text.NextLine();
    if (!fw::sameText(text.Get(1).toString(), QStringLiteral("Labels")))
        return QString();
    return QStringList{constructs, elements, text.Get(2).toString(), text.Get(5).toString(), statusText, date, time,
                       place}
        .join(GeneralU::gDEL);
}

} // namespace tv::GridU
