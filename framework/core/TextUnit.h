#pragma once
// The word or sentence around a place of a text, as a screen reader asks for
// it, by QTextBoundaryFinder's boundaries: words and the spaces between them
// are units of their own.
#include <QString>
#include <QTextBoundaryFinder>

namespace fw {

struct TextUnit {
    qsizetype start = 0, end = 0;
};

// The unit of the kind holding `place` (0 <= place < text size).
TextUnit textUnitAt(QTextBoundaryFinder::BoundaryType type, const QString& text, qsizetype place);

} // namespace fw
