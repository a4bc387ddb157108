#pragma once
// Units of a text as the user meets them, by Qt's boundary finder (never a
// table of our own): the word or sentence around a place, as a screen
// reader asks for it (words and the spaces between them are units of their
// own), and the characters the caret steps over, as Qt's own fields step.
//
// A character here is what the user sees as one (a grapheme cluster, UAX
// #29): an emoji with its skin tone, a family joined by zero-width joiners,
// a flag, a letter with its combining marks, an ideograph beyond U+FFFF.
//
//   fw::nextCharacterBoundary(u"A😀B", 1);        // 3: past both halves
//   fw::previousCharacterBoundary(u"e\u0301x", 2); // 0: the accent is e's
//   fw::previousCodePoint(u"e\u0301", 2);          // 1: Backspace takes the accent
#include <QString>
#include <QStringView>
#include <QTextBoundaryFinder>

namespace fw {

struct TextUnit {
    qsizetype start = 0, end = 0;
};

// The unit of the kind holding `place` (0 <= place < text size).
TextUnit textUnitAt(QTextBoundaryFinder::BoundaryType type, const QString& text, qsizetype place);

// Where the character after `place` ends; the text's size at or past its end.
qsizetype nextCharacterBoundary(QStringView text, qsizetype place);
// Where the character before `place` begins; 0 at or before the start.
qsizetype previousCharacterBoundary(QStringView text, qsizetype place);
// Whether no character is cut at `place` (the ends of the text always).
bool isCharacterBoundary(QStringView text, qsizetype place);
// The character boundary nearest `place`; the later one when both are as near.
qsizetype nearestCharacterBoundary(QStringView text, qsizetype place);
// The character holding `place` (0 <= place < text size): what a screen
// reader is given for a character, as Qt's own fields give it.
TextUnit characterAt(QStringView text, qsizetype place);
// Where the code point before `place` begins (a surrogate pair whole): what
// Backspace takes in Qt's own fields, a combining mark or a joined emoji's
// last part alone.
qsizetype previousCodePoint(QStringView text, qsizetype place);
// The index of the first half of a surrogate pair that stands without its
// other half (no character: UTF-8 and every other encoding have no bytes
// for it); -1 when there is none.
qsizetype firstLoneSurrogate(QStringView text);
// `place`, or the place after the pair when it stands between the halves
// of a surrogate pair: where text may go in without cutting a code point.
qsizetype outsideSurrogatePair(QStringView text, qsizetype place);

} // namespace fw
