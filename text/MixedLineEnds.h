#pragma once
// The line ends of a text file that mixes them (some lines ending in LF,
// others in CR LF or CR), kept so that Save writes every line the user left
// as it was with its own end, and only the lines the user changed or added
// with the file's first kind of end. A file of one kind of end needs no
// record: all its lines are written with that end.
//
// The lines left as they were are the common head and tail of lines of the
// text as read and the text as saved: the usual edit (lines changed, added
// or removed in one place) keeps every other line's end, and finding them
// is one pass over each text whatever its size. A line that matches only
// elsewhere (moved, or an edit in two places) takes the first end. Each
// line is held as a hash and its end, not as its text.
//
//   const tv::MixedLineEnds ends = tv::MixedLineEnds::Of(source);   // empty unless mixed
//   if (!ends.isEmpty())
//       written = ends.apply(text, QStringLiteral("\r\n"));
#include <cstddef>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

namespace tv {

class cText;

class MixedLineEnds {
public:
    // No record: a text of one kind of end, or a new text.
    MixedLineEnds() = default;
    // The ends of the file `source` was read from, when its bytes (held
    // whole) mix them and its text has a line for each; else none. The
    // bytes are read as an encoding of single bytes for CR and LF (UTF-8,
    // Mac Roman, the other code pages); any other gives no record.
    static MixedLineEnds Of(const cText& source);
    // The same from bytes and the text they were read as, its lines split at
    // CR (as cText holds it).
    static MixedLineEnds Of(const QByteArray& bytes, QStringView linesAtCR);

    bool isEmpty() const { return ends_.isEmpty(); }
    // The text, its lines split at any line end (CR LF counted once), with
    // each line's end: its own for a line of the head and the tail the text
    // shares with the file's, `otherEnd` for the rest. The last line gets none.
    QString apply(QStringView text, const QString& otherEnd) const;

private:
    QList<std::size_t> lines_;   // each line's hash, the one after the last end included
    QByteArray ends_;            // each line's end: 'n' LF, 'r' CR, 'b' CR LF
};

} // namespace tv
