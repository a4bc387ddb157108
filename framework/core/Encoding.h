#pragma once
// Turning bytes into text and back.
//
// The native file formats are UTF-8. Reading never lets invalid bytes become
// U+FFFD, because those formats use U+FFFD as the placeholder for a line end
// inside a value: bytes that are not valid UTF-8 are read as Mac Roman, the
// whole text at once. A leading byte-order mark is dropped on reading and
// written only when asked for. Decoding never changes the bytes it is given;
// a caller that needs the raw bytes later keeps its QByteArray.
#include <QAnyStringView>
#include <QByteArray>
#include <QString>
#include <QStringView>

namespace fw {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates,
// code points above U+10FFFF or cut-off sequences). Empty bytes are valid.
bool isValidUtf8(const QByteArray& bytes);

// The text of bytes read as UTF-8: a leading byte-order mark (EF BB BF) is
// dropped; when the rest is not valid UTF-8 the whole rest is read as Mac Roman.
QString decodeText(const QByteArray& bytes);
QString decodeText(QByteArrayView bytes);

// A piece of a text held as decodeText's valid UTF-8 (cut at its ASCII
// characters) or as characters, decoded as the whole text would be: a mark
// at the piece's start is a character of it, not dropped. How many UTF-16
// characters it holds, counted without decoding it.
QString textOfPiece(QAnyStringView piece);
qsizetype utf16SizeOfPiece(QAnyStringView piece);

// The UTF-8 bytes of a text, with the byte-order mark in front only on request.
QByteArray encodeText(const QString& text, bool withBom = false);

// UTF-8 for a store of the program's own that must give back every unit it
// was handed (a document run's Base64 text): a lone surrogate, half of a
// pair whose other half is not beside it (a pair cut between two runs), is
// written as the three bytes of its unit (as generalized UTF-8 writes it),
// where QString::toUtf8 would write "?". Text without one gives exactly
// its UTF-8. The decoder reads those three bytes back as the unit and
// everything else as QString::fromUtf8 does.
QByteArray encodeUtf8KeepingHalves(QStringView text);
QString decodeUtf8KeepingHalves(QByteArrayView bytes);

// Decoding and encoding by encoding name. Names are matched ignoring case,
// blanks, "-" and "_": "UTF-8", "macintosh" (also "Mac Roman", "MacRoman"),
// "windows-1252" ("cp1252"), "IBM437" ("cp437"), "IBM775", "IBM850",
// "Shift_JIS" ("SJIS"), "ISO-8859-1" ("Latin1"), "UTF-16"; any other name the
// platform's converters know is accepted as well.
//  - "UTF-8" decodes as decodeText does (validated, Mac Roman fallback).
//  - "UTF-16" reads a byte-order mark to tell the byte order and is
//    little-endian without one; it writes little-endian (FF FE first on request).
//  - The single-byte code pages read every byte; characters they cannot hold
//    are written as "?".
//  - A leading U+FEFF is dropped from every decoded text.
// An unknown name raises UnsupportedFormatException.
QString decode(QByteArrayView bytes, const QString& encodingName);
QByteArray encode(const QString& text, const QString& encodingName, bool withBom = false);

// True when decode and encode accept the name.
bool isKnownEncoding(const QString& encodingName);

} // namespace fw
