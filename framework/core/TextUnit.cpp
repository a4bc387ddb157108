#include "framework/core/TextUnit.h"

namespace fw {

TextUnit textUnitAt(QTextBoundaryFinder::BoundaryType type, const QString& text, qsizetype place) {
    QTextBoundaryFinder finder(type, text);
    // Words count only the boundaries that begin or end a word; sentences
    // every boundary.
    const auto counts = [&finder, type] {
        if (!finder.isAtBoundary())
            return false;
        return type != QTextBoundaryFinder::Word ||
               (finder.boundaryReasons() & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem));
    };
    finder.setPosition(place);
    qsizetype start = 0;
    while (true) {
        if (counts()) {
            start = finder.position();
            break;
        }
        if (finder.toPreviousBoundary() <= 0)
            break;
    }
    finder.setPosition(start);
    qsizetype end = text.size();
    while (true) {
        const auto next = finder.toNextBoundary();
        if (next < 0 || next >= text.size())
            break;
        if (counts()) {
            end = next;
            break;
        }
    }
    return {start, end};
}

} // namespace fw
