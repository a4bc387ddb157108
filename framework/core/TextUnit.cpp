#include "framework/core/TextUnit.h"

#include <algorithm>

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

namespace fw {

namespace {

// A character that nothing before it joins with: not half of a surrogate
// pair, no mark and no format character (the joiners). Qt's rules that look
// further back than the character before a place (an emoji's joined parts,
// pairs of regional indicators, a consonant's conjunct) never reach past such
// a character, so the finder may begin reading at it and still decide every
// place after it as it would over the whole text. A long text is then
// looked at only around the caret.
bool opensCharacterContext(QChar c) {
    if (c.isSurrogate())
        return false;
    switch (c.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format: return false;
    default: return true;
    }
}

// The latest place at or before `at` (< text size) where the finder may begin.
qsizetype characterContextAt(QStringView text, qsizetype at) {
    while (at > 0 && !opensCharacterContext(text[at]))
        --at;
    return at;
}

// The finder over [from, to), `to` moved past a pair it would cut: each
// place is decided by the whole code point after it.
QTextBoundaryFinder characterFinder(QStringView text, qsizetype from, qsizetype& to) {
    to = outsideSurrogatePair(text, to);
    return QTextBoundaryFinder(QTextBoundaryFinder::Grapheme, reinterpret_cast<const QChar*>(text.data()) + from,
                               to - from);
}

// How far past a place the first look reads; it doubles until the finder's
// answer lies before the end of what it read (or at the text's end).
constexpr qsizetype kCharacterLookAhead = 32;

} // namespace

qsizetype nextCharacterBoundary(QStringView text, qsizetype place) {
    const qsizetype n = text.size();
    if (place >= n)
        return n;
    place = std::max<qsizetype>(place, 0);
    const qsizetype from = characterContextAt(text, place);
    for (qsizetype ahead = kCharacterLookAhead;; ahead *= 2) {
        qsizetype to = ahead >= n - place ? n : place + ahead;
        auto finder = characterFinder(text, from, to);
        finder.setPosition(place - from);
        const qsizetype found = finder.toNextBoundary();
        // The end of what was read is a boundary to the finder only: the
        // character there may go on.
        if (found > 0 && (from + found < to || to == n))
            return from + found;
        if (to == n)
            return n;
    }
}

qsizetype previousCharacterBoundary(QStringView text, qsizetype place) {
    const qsizetype n = text.size();
    if (place <= 0)
        return 0;
    place = std::min(place, n);
    qsizetype from = characterContextAt(text, place - 1);
    for (;;) {
        qsizetype to = place;
        auto finder = characterFinder(text, from, to);
        finder.setPosition(place - from);
        const qsizetype found = finder.toPreviousBoundary();
        // Where the finder began is a boundary to it alone: the character
        // there may continue one begun before.
        if (found > 0 || from == 0)
            return from + std::max<qsizetype>(found, 0);
        from = characterContextAt(text, from - 1);
    }
}

bool isCharacterBoundary(QStringView text, qsizetype place) {
    const qsizetype n = text.size();
    if (place <= 0 || place >= n)
        return true;
    const qsizetype from = characterContextAt(text, place - 1);
    qsizetype to = place + 1;
    auto finder = characterFinder(text, from, to);
    finder.setPosition(place - from);
    return finder.isAtBoundary();
}

qsizetype nearestCharacterBoundary(QStringView text, qsizetype place) {
    if (isCharacterBoundary(text, place))
        return std::clamp<qsizetype>(place, 0, text.size());
    const qsizetype before = previousCharacterBoundary(text, place);
    const qsizetype after = nextCharacterBoundary(text, place);
    return place - before < after - place ? before : after;
}

TextUnit characterAt(QStringView text, qsizetype place) {
    const qsizetype start = isCharacterBoundary(text, place) ? place : previousCharacterBoundary(text, place);
    return {start, nextCharacterBoundary(text, start)};
}

qsizetype previousCodePoint(QStringView text, qsizetype place) {
    place = std::min(place, text.size());
    if (place <= 0)
        return 0;
    if (place >= 2 && text[place - 1].isLowSurrogate() && text[place - 2].isHighSurrogate())
        return place - 2;
    return place - 1;
}

qsizetype firstLoneSurrogate(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text[i].isSurrogate())
            continue;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else
            return i;
    }
    return -1;
}

qsizetype outsideSurrogatePair(QStringView text, qsizetype place) {
    if (place > 0 && place < text.size() && text[place - 1].isHighSurrogate() && text[place].isLowSurrogate())
        return place + 1;
    return place;
}

} // namespace fw
