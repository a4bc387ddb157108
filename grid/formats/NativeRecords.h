#pragma once
// The records of a native grid text as the keyed reader takes them, made from
// the text's lines or from a keyed dictionary (a web page's inputs, a posted
// form). The construct, element and class records ("C", "E", "D" and a number
// from 0) are views: a file's records stay where they stand in its text, or
// in the UTF-8 bytes it was decoded from, which the caller keeps until the
// read is over, so that reading a large grid holds the file once and not a
// second copy of every record; a record's view of bytes is decoded to text
// only as it is read (fw::textOfPiece). Every other record goes into
// `keyed`, as the line reader makes it.
//
//   tv::NativeRecords r = tv::NativeRecords::FromText(source);   // cursor past the leading TAB
//   grid->DecodeNative(r, delimiter);
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include <QAnyStringView>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include "framework/core/Dictionary.h"
#include "framework/core/Ref.h"

namespace tv {

class cText;

struct NativeRecords {
    // One numbered record: its letter in upper case, its number, its value.
    struct Numbered {
        char letter;
        std::int64_t number;
        QAnyStringView value;
    };

    // The lines from the source's cursor to its end, each split at the
    // source's delimiter into key and value (a line without it is passed
    // over), line ends inside values given back as CR LF, and the values of
    // a key met twice joined with a TAB, as StringU::TextDict reads them.
    // A source that holds its bytes whole, read from just past its first
    // character, is read from its bytes when they are valid UTF-8 and its
    // delimiter an ASCII character that is no letter: its text is let go
    // (cText::ReleaseText) and made again only when asked for. A source
    // read as text lets go of its bytes but their head.
    static NativeRecords FromText(cText& source);
    // The records of a dictionary, which must live while they are read.
    static NativeRecords FromDictionary(const fw::Ref<fw::Dictionary>& records);

    // The records numbered 0, 1, … of a letter, up to the first missing one
    // and never more than `count`.
    std::vector<QAnyStringView> Run(char letter, std::int64_t count) const;
    // The same records where they stand in `numbered` (each one's value):
    // a reader of a million of them makes no list of its own.
    std::span<const Numbered> RunInPlace(char letter, std::int64_t count) const;
    // Why a text holding a record of the letter numbered `count` or more is
    // no whole grid ("it holds more elements than its head counts (3;
    // record E3 is past them)"), `what` naming the records; "" when it holds
    // none. A read would pass such a record over and a save lose it.
    QString PastCount(char letter, std::int64_t count, const char* what) const;
    // Every record again in one dictionary, for the older keyed layout.
    fw::Ref<fw::Dictionary> Whole() const;

    fw::Ref<fw::Dictionary> keyed = fw::Dictionary::create();
    // Sorted by letter and number, each once.
    std::vector<Numbered> numbered;
    // Texts of values the source does not hold as they are read (joined,
    // or with their line ends given back).
    std::deque<QString> held;

private:
    void readBytes(QByteArrayView bytes, char delimiter);
    void add(QAnyStringView key, QAnyStringView value);
    static bool holdsEOLMark(QAnyStringView value);
    void settle();
};

} // namespace tv
