/*
 * Answers a screen reader's questions about the text at, before and after a place by asking
 * unitAt, which the derived class supplies, for the unit there. The neighbours are found by asking
 * again just outside that unit's edges. Both the span and its text are given out through answer(),
 * so the two agree.
 */
#include "framework/gui/TextUnitsAccessible.h"

#include <algorithm>

namespace fw {

TextUnitsAccessible::TextUnitsAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

void* TextUnitsAccessible::interface_cast(QAccessible::InterfaceType t) {
    // The cast comes before the void pointer is made, since each base has its own address within
    // the object.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString TextUnitsAccessible::answer(Span span, int* startOffset, int* endOffset) const {
    *startOffset = span.start;
    *endOffset = span.end;
    return text(span.start, span.end);
}

QString TextUnitsAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                                          int* endOffset) const {
    return answer(unitAt(offset, type), startOffset, endOffset);
}

QString TextUnitsAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                                              int* endOffset) const {
    // From here on only the unit's edges count, so -2 for the caret needs no case here.
    const Span at = unitAt(offset, type);
    const bool whole = type == QAccessible::NoBoundary ||
                       (oneLine() && (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary));
    if (at.start <= 0 || whole)
        return answer({0, 0}, startOffset, endOffset);
    return answer(unitAt(at.start - 1, type), startOffset, endOffset);
}

QString TextUnitsAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                                             int* endOffset) const {
    const int n = characterCount();
    const Span at = unitAt(offset, type);
    const bool whole = type == QAccessible::NoBoundary ||
                       (oneLine() && (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary));
    if (at.end >= n || whole)
        return answer({n, n}, startOffset, endOffset);
    // An empty unit, say {4, 4}, is stepped over by asking at 5; asking at 4 could find it again.
    return answer(unitAt(std::max(at.end, at.start + 1), type), startOffset, endOffset);
}

} // namespace fw
