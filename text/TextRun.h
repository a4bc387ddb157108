#pragma once
// A run of text as a report hands it to a formatted pane: the text, the
// document's named character style it starts from, and the attributes set on
// top of that style. An attribute left unset keeps the style's.
//
//   tv::TextRun run{QStringLiteral("Total")};
//   run.size = 12;
//   run.setLetters(QStringLiteral("B"), true);   // bold, not italic, not underlined
//
// The text holds no paragraph break; a line break within the paragraph is
// U+2028 and a TAB advances to the next tab stop.
#include <optional>

#include <QString>

#include "framework/core/Color.h"

namespace tv {

struct TextRun {
    QString text;
    // The character style of that name; "" is the document's plain style.
    QString characterStyle;
    // A font name as given ("monospace"), drawn through the framework's font rule.
    std::optional<QString> font;
    // In points.
    std::optional<double> size;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<fw::Color> color;

    // The style letters "B", "I", "U" (either case) make the run bold, italic,
    // underlined; with `clearOthers` the missing ones are cleared, otherwise
    // they are left as they are.
    void setLetters(const QString& letters, bool clearOthers) {
        const auto apply = [&](std::optional<bool>& attribute, char letter) {
            const bool has = letters.contains(QLatin1Char(letter), Qt::CaseInsensitive);
            if (has || clearOthers)
                attribute = has;
        };
        apply(bold, 'B');
        apply(italic, 'I');
        apply(underline, 'U');
    }
};

} // namespace tv
