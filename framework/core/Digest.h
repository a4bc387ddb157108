#pragma once
// A digest of a file's bytes, to tell whether the bytes differ from others
// seen before without keeping them: 160 bits of BLAKE2b, so that two
// different contents never share one in practice.
//
// The bytes are taken in blocks of a fixed size, each block's digest made on
// its own (on several threads when there are many) and the digest of those
// digests is the result, so that the check at the Save of a file at the
// largest size the program reads adds little to the write itself. The same
// bytes give the same digest whether they are in memory or in a file, in one
// piece or in several.
#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>
#include <QString>
#include <QStringView>

#include <initializer_list>

namespace fw {

// The digest of the pieces' bytes one after another (a byte-order mark
// and the text after it give the digest of the file they make).
QByteArray digestOf(std::initializer_list<QByteArrayView> pieces);

// The same digest of bytes given piece by piece as they are written, so
// that they are never held whole: add(a), add(b) gives digestOf({a, b}).
class ByteDigest {
public:
    ByteDigest();
    void add(QByteArrayView piece);
    qint64 size() const { return size_; }
    QByteArray result();

private:
    QCryptographicHash block_;
    qint64 size_ = 0;
    qint64 inBlock_ = 0;
    QByteArray digests_;
};

// The digest of the regular file at `path` when it holds exactly `size`
// bytes; an empty array when it is no regular file (nothing there, a folder,
// a named pipe), cannot be read, or holds more or fewer bytes. Only `size`
// bytes and one more are ever read.
QByteArray digestOfFile(const QString& path, qint64 size);

// The digest of a text given piece by piece, to tell whether a text is one
// seen before without keeping it. It is made of the text's UTF-16 code
// units as they stand (a lone surrogate counts too), so the same text gives
// the same digest wherever it is cut; it is for comparing in memory, not
// for keeping in a file.
//
//   fw::TextDigest d;
//   d.add(u"ab");
//   d.add(u"c");
//   d.result() == fw::digestOfText(u"abc");   // true
class TextDigest {
public:
    TextDigest();
    void add(QStringView piece);
    QByteArray result() const { return hash_.result(); }

private:
    QCryptographicHash hash_;
};

QByteArray digestOfText(QStringView text);

} // namespace fw
