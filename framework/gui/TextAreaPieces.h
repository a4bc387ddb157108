#pragma once
// The way a text area's document holds its text, shared by the area and its
// view: long lines held in pieces, characters that would end Qt's paragraph
// held as marked line separators, and the layout that draws a paragraph at
// its own alignment.
#include <utility>
#include <vector>

#include <QString>
#include <QTextFormat>

class QAbstractTextDocumentLayout;
class QTextBlock;
class QTextDocument;

namespace fw::textarea {

// Qt's document ends a paragraph at U+2029 and at its frame marks (U+FDD0,
// U+FDD1), and breaks a line at U+2028, which is also what Shift+Return
// types, a line end of the text. A text's own such character is held as a
// line separator (drawn as a line break) whose format names the character it
// stands for, so that the text reads back as it was given
// (TextAreaTest.KeepsEveryCharacterItWasGiven); a line separator without
// the mark reads as a line end.
constexpr int kTextAreaStandsFor = QTextFormat::UserProperty + 0x2029;
// The format of a paragraph end that is no character of the text: the
// paragraph after it continues the line of the one before, as a piece of a
// long line. The mark goes with the paragraph end (the paragraph's block
// character format), so that deleting it joins the pieces and deleting up to
// it from another line leaves that line's own end as it was.
constexpr int kTextAreaContinues = QTextFormat::UserProperty + 0x2030;
// The view lays out a paragraph whole when it shows any of it and again at
// each change in it, in a time that grows faster than its length: a line
// longer than this is held in pieces of at most this many characters.
constexpr qsizetype kTextAreaPiece = 4096;
// A line of a text laid out without wrapping has a width this large or larger.
constexpr qreal kTextAreaUnwrapped = 1e7;

// A text (Qt's line ends) as the document holds it.
struct DocumentText {
    // Long lines split into pieces by line feeds, every character that
    // would end a paragraph made a line separator.
    QString text;
    // Offsets of the characters made line separators, and what each was.
    std::vector<std::pair<int, char16_t>> held;
    // Offsets at which a piece continues the line before it.
    std::vector<int> pieceStarts;
};

// Whether the paragraph continues the line of the one before it.
bool continuesLine(const QTextBlock& b);
// The format without the marks of a held character or of a piece's end.
QTextCharFormat unmarked(QTextCharFormat f);
// Where the piece of the line [at, end) that starts at `at` ends.
qsizetype pieceEnd(const QString& s, qsizetype at, qsizetype end);
// lineEnd: the character that ends its lines, a line feed (Qt's) or a
// carriage return (the system's, which the document takes as well: a text
// read from a file goes in without a copy that turns one into the other).
DocumentText documentText(const QString& qtText, QChar lineEnd = QLatin1Char('\n'));
// Marks the paragraph end before the position as the end of a piece.
void markPiece(QTextDocument* doc, int position);
// Marks the line separator at the position as standing for the character.
void holdCharacter(QTextDocument* doc, int position, char16_t character);
// The far side of a place where one piece ends and the next begins.
int pastPieceStarts(const QTextDocument* doc, int pos);
int pastPieceEnds(const QTextDocument* doc, int pos);
// The plain layout that draws a paragraph aligned on its own at its alignment.
QAbstractTextDocumentLayout* newLayout(QTextDocument* doc);

} // namespace fw::textarea
