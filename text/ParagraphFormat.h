#pragma once
// What a report sets on a paragraph of a formatted pane: the named paragraph
// style, the alignment, the space before it, its tab stops and its tag. Only
// the fields that are set change; a style, when set, replaces the whole
// format of the paragraph before the other fields apply.
//
//   tv::ParagraphFormat change;
//   change.alignment = tv::ParagraphFormat::alignmentOf(QStringLiteral("CR"));   // centred
//   change.spaceBefore = 6.0 / 72;                                               // 6 points
#include <optional>

#include <QList>
#include <QString>

#include "text/TabStop.h"

namespace tv {

struct ParagraphFormat {
    enum class Alignment { Left, Centre, Right };

    // The paragraph style of that name; "" is a plain paragraph.
    std::optional<QString> style;
    std::optional<Alignment> alignment;
    // In inches, the document's unit.
    std::optional<double> spaceBefore;
    std::optional<QList<TabStop>> tabStops;
    // A text kept with the paragraph and not shown.
    std::optional<QString> tag;

    // The alignment the style letters ask for: "C" before "R" before "L"
    // (either case); none when they hold none of them.
    static std::optional<Alignment> alignmentOf(const QString& letters) {
        const auto has = [&](char letter) { return letters.contains(QLatin1Char(letter), Qt::CaseInsensitive); };
        if (has('C'))
            return Alignment::Centre;
        if (has('R'))
            return Alignment::Right;
        if (has('L'))
            return Alignment::Left;
        return std::nullopt;
    }
};

} // namespace tv
