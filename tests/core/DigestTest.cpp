// The digest of bytes: the same for the same bytes whether they are in
// memory, in pieces or in a file, different when one byte differs, and none
// for what is not a regular file of the size asked.
#include "framework/core/Digest.h"

#include "support/TestSupport.h"

#include <set>
#include <string>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

class DigestTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tmp_.isValid()); }
    QString put(const QString& name, const QByteArray& bytes) {
        const QString path = tmp_.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }
    QTemporaryDir tmp_;
};

// Sizes around the blocks the bytes are taken in (4 MiB): none, within
// one, exactly one, one byte into the next, and several; whole, in two
// pieces, as they are written and from a file.
TEST_F(DigestTest, TheSameBytesGiveTheSameDigestInMemoryInPiecesAndInAFile) {
    constexpr qsizetype kBlock = qsizetype(4) << 20;
    for (const qsizetype size : {qsizetype(0), qsizetype(1), qsizetype(1000), kBlock, kBlock + 1, 3 * kBlock + 17}) {
        SCOPED_TRACE(size);
        QByteArray bytes(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            bytes[i] = char((i * 131 + i / 7) & 0xFF);
        const QByteArray whole = fw::digestOf({bytes});
        EXPECT_EQ(whole.size(), 20);
        const qsizetype cut = std::min<qsizetype>(3, size);
        EXPECT_EQ(fw::digestOf({bytes.first(cut), bytes.sliced(cut)}), whole);
        EXPECT_EQ(fw::digestOfFile(put(QStringLiteral("f"), bytes), size), whole);
        // Given as it is written, in pieces that fall across the blocks.
        for (const qsizetype piece : {qsizetype(1) << 16, qsizetype(1000003)}) {
            fw::ByteDigest written;
            for (qsizetype from = 0; from < size; from += piece)
                written.add(QByteArrayView(bytes).sliced(from, std::min(piece, size - from)));
            EXPECT_EQ(written.size(), size);
            EXPECT_EQ(written.result(), whole) << piece;
        }
        if (size > 0) {
            QByteArray other = bytes;
            other[size - 1] = char(other[size - 1] ^ 1);
            EXPECT_NE(fw::digestOf({other}), whole);
            EXPECT_NE(fw::digestOfFile(put(QStringLiteral("g"), other), size), whole);
        }
    }
    // A run of bytes and a longer one that begins with it differ.
    EXPECT_NE(fw::digestOf({"ab"}), fw::digestOf({"abc"}));
}

TEST_F(DigestTest, NothingIsDigestedButARegularFileOfTheSizeAsked) {
    const QString file = put(QStringLiteral("f"), "twelve bytes");
    EXPECT_FALSE(fw::digestOfFile(file, 12).isEmpty());
    const QString fifo = tmp_.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        const char* name;
        QString path;
        qint64 size;
    } rows[] = {
        {"shorter than asked", file, 13},
        {"longer than asked", file, 11},
        {"nothing there", tmp_.filePath(QStringLiteral("missing")), 0},
        {"a folder", tmp_.path(), 0},
        {"a named pipe (never waited for)", fifo, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(fw::digestOfFile(row.path, row.size).isEmpty());
    }
}

} // namespace

namespace {

// A text's digest is the same wherever the text is cut (in a surrogate
// pair too), and differs for every other text: a letter's case, a lone
// surrogate or the character that replaces it, one more line end.
TEST(TextDigest, TheSameTextGivesOneDigestWhereverItIsCutAndAnyOtherAnother) {
    const QString lone = QString(QChar(0xD800));
    const QString texts[] = {
        QString(),
        QStringLiteral("Print x\rEnd"),
        QStringLiteral("print x\rEnd"),
        QStringLiteral("Print x\rEnd\r"),
        QStringLiteral("Print \"\u00e4\u20ac\U0001F600\""),
        QStringLiteral("Print \"\u00e4\u20ac\U0001F601\""),
        QStringLiteral("a") + lone,
        QStringLiteral("a") + QString(QChar(0xDC00)),
        QStringLiteral("a") + QString(QChar(0xFFFD)),
    };
    std::set<QByteArray> seen;
    for (const QString& text : texts) {
        const QByteArray whole = fw::digestOfText(text);
        EXPECT_TRUE(seen.insert(whole).second) << text.toStdString();
        for (qsizetype cut = 0; cut <= text.size(); ++cut) {
            SCOPED_TRACE(text.toStdString() + " cut at " + std::to_string(cut));
            fw::TextDigest d;
            d.add(QStringView(text).first(cut));
            d.add(QStringView(text).sliced(cut));
            EXPECT_EQ(d.result(), whole);
        }
    }
}

} // namespace
