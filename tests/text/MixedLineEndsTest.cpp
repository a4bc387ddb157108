#include "text/MixedLineEnds.h"

#include <gtest/gtest.h>

#include "util/cText.h"

namespace {

using namespace tv;

// The file's bytes, the text as edited (lines at LF, as a text window holds
// them), and what Save writes with CR LF for the lines that take the first
// end.
TEST(MixedLineEnds, EachLineLeftAsItWasKeepsItsOwnEnd) {
    const struct Row {
        const char* name;
        QByteArray file;
        QString edited;
        QString saved;
    } rows[] = {
        {"unchanged", "a\r\nb\nc\rd\n", "a\nb\nc\nd\n", "a\r\nb\nc\rd\n"},
        {"a line changed in the middle", "a\r\nb\nc\rd", "a\nB\nc\nd", "a\r\nB\r\nc\rd"},
        {"a line added in the middle", "a\nb\r\nc", "a\nnew\nb\nc", "a\nnew\r\nb\r\nc"},
        {"lines removed", "a\nb\rc\r\nd\n", "a\nd\n", "a\nd\n"},
        {"a line added at the end", "a\nb\r\n", "a\nb\nc", "a\nb\r\nc"},
        {"the last end removed", "a\nb\r\n", "a\nb", "a\nb"},
        {"the first line changed", "a\nb\r\nc\r", "A\nb\nc\n", "A\r\nb\r\nc\r"},
        // Every line of the file, its last without an end, matched at the
        // head: the line added after it once took an end past the record's.
        {"a line added after a last line without an end", "a\r\nb\nc", "a\nb\nc\nd", "a\r\nb\nc\r\nd"},
        {"a lone CR before a CR LF", "a\r\r\nb\nc", "a\n\nb\nc", "a\r\r\nb\nc"},
        // Only the lines around one changed part are matched: a second
        // change between them takes the first end for what lies between.
        {"two changes apart", "a\nb\rc\nd\re", "A\nb\nc\nd\nE", "A\r\nb\r\nc\r\nd\r\nE"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const cText source(r.file);
        const MixedLineEnds ends = MixedLineEnds::Of(source);
        ASSERT_FALSE(ends.isEmpty());
        EXPECT_EQ(ends.apply(r.edited, QStringLiteral("\r\n")), r.saved);
    }
}

// Only a file of mixed ends, whose bytes are held whole and line up with its
// text, keeps a record.
TEST(MixedLineEnds, NoRecordUnlessTheEndsAreMixedAndLineUp) {
    EXPECT_TRUE(MixedLineEnds::Of(cText(QByteArray("a\r\nb\r\n"))).isEmpty());
    EXPECT_TRUE(MixedLineEnds::Of(cText(QByteArray("a\nb"))).isEmpty());
    EXPECT_TRUE(MixedLineEnds::Of(cText(QByteArray("a\rb\r"))).isEmpty());
    EXPECT_TRUE(MixedLineEnds::Of(cText(QString("a\r\nb\n"))).isEmpty());
    EXPECT_TRUE(MixedLineEnds::Of(QByteArray("a\r\nb\nc"), u"a\rb").isEmpty());
    cText released(QByteArray(9000, 'x') + "\r\nb\nc");
    released.ReleaseRawBytes();
    EXPECT_TRUE(MixedLineEnds::Of(released).isEmpty());
}

} // namespace
