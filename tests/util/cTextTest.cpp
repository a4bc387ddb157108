/*
 * Feeds a text source from bytes, files and plain texts, then reads it back through one pointer
 * that counts from 1. The line, tag and mailbox readers share that pointer, so the order of calls
 * in a test matters: what one read takes, the next no longer sees. Failed reads are checked for
 * what they leave behind as well as for their result. Later tests cover the choice of encoding,
 * text decoded on another thread, and the kind number and delimiter worked out from a file's
 * extension or its content.
 */
#include "util/cText.h"

#include <gtest/gtest.h>

#include <thread>

#include <QTemporaryDir>

#include "support/TestSupport.h"
#include "util/GeneralU.h"
#include "util/StringU.h"

namespace {

using namespace tv;

// Reads from wherever the pointer stands and uses the source up, so a second call on the same
// source finds nothing. EOF_ is asked before each read, which is why an empty text gives an empty
// list and not one empty line.
QStringList allLines(cText& t) {
    QStringList lines;
    while (!t.EOF_())
        lines << t.NextLine();
    return lines;
}

TEST(cTextTest, LinesAfterNormalising) {
    struct Row {
        const char* name;
        QString text;
        QStringList lines;
    };
    // A line end closes a line and does not open another: the CR after "b" in the first row adds
    // no third line, while the two LFs in the second row enclose an empty one.
    const Row rows[] = {
        {"CR LF and a final CR", QStringLiteral("a\r\nb\r"), {"a", "b"}},
        {"two LFs make an empty line", QStringLiteral("a\n\nb"), {"a", "", "b"}},
        {"lone CRs", QStringLiteral("a\rb"), {"a", "b"}},
        {"empty", QString(), {}},
        {"byte-order mark dropped", QString(QChar(0xFEFF)) + QStringLiteral("x"), {"x"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        cText t(row.text);
        EXPECT_EQ(allLines(t), row.lines);
        // Reading past the end gives an empty string, just as an empty line does, so a caller has
        // to ask EOF_ to tell the two apart.
        EXPECT_EQ(t.NextLine(), QString());
        EXPECT_TRUE(t.EOF_());
    }
    cText t(QStringLiteral("a\r\nb\nc"));
    EXPECT_EQ(t.GetData(), QStringLiteral("a\rb\rc"));
    EXPECT_EQ(GeneralU::gFeol, QStringLiteral("\r"));
}

// Line ends are made CR where the text stands; the result is the line-end
// replacer's, from a decoded file's bytes as from a text the caller keeps
// (which stays as it was).
TEST(cTextTest, LineEndsMadeCRInPlace) {
    // Runs such as LF CR or CR CR LF can be paired in more than one way, and the pairing decides
    // how many CRs come out. The expected text is therefore taken from ReplaceLineEnds and not
    // spelt out here.
    const char* const texts[] = {"\n",        "\r\n",         "\n\r",  "\r\r\n", "\r\n\n",   "a\nb\r\nc\rd\n\ne",
                                 "\n\nabc", "abc\r\n\r\n", "x\r",  "\r\nx\n", "no ends", "\n\r\n\r\r\n\n\n"};
    for (const char* text : texts) {
        const QString kept = QString::fromLatin1(text);
        SCOPED_TRACE(kept.toStdString());
        const QString expected = StringU::ReplaceLineEnds(kept, QStringLiteral("\r"));
        EXPECT_EQ(cText(kept).GetData(), expected);
        // QString copies share one buffer until one of them is written to, so an edit in place
        // that skipped the detach would change the caller's text too. The comparison uses a
        // freshly built string for that reason.
        EXPECT_EQ(kept, QString::fromLatin1(text));
        EXPECT_EQ(cText(QByteArray(text)).GetData(), expected);
        EXPECT_EQ(cText(QByteArray("\xEF\xBB\xBF") + text).GetData(), expected);
    }
}

TEST(cTextTest, NonEmptyLinesAndPointers) {
    cText t(QStringLiteral("\n\n  \nx"));
    // Two spaces count as content; the two lines skipped before them have no characters at all.
    EXPECT_EQ(t.NextNonEmpty(), QStringLiteral("  "));
    EXPECT_EQ(t.NextNonEmpty(), QStringLiteral("x"));
    EXPECT_EQ(t.NextNonEmpty(), QString());
    std::int64_t old = 0;
    // After the line ends are converted the text has six characters: CR, CR, two spaces, CR and x.
    // The pointer at 7 is one past the end, and the old pointer, 6, is where "x" starts.
    EXPECT_EQ(t.GetPtr(old), 7);
    EXPECT_EQ(old, 6);
}

TEST(cTextTest, NextBetweenIgnoresCase) {
    cText t(QStringLiteral("x<B>bold</b>y"));
    // The text before the opening tag is dropped, the result is also left in str, and the pointer
    // ends up behind the closing tag, so the next line read is "y".
    EXPECT_EQ(t.NextBetween(QStringLiteral("<b>"), QStringLiteral("</b>")), QStringLiteral("bold"));
    EXPECT_EQ(t.str, QStringLiteral("bold"));
    EXPECT_EQ(t.NextLine(), QStringLiteral("y"));

    cText open(QStringLiteral("x<b>bold"));
    // Without a closing tag nothing is taken and the pointer stays at 1, so the same text can
    // still be read another way.
    EXPECT_EQ(open.NextBetween(QStringLiteral("<b>"), QStringLiteral("</b>")), QString());
    EXPECT_EQ(open.GetPtr(), 1);
}

TEST(cTextTest, MailboxRecords) {
    // The header runs to the first empty line and the body to the empty line before the next "From
    // ". In the converted text "hello" fills positions 15 to 19, two CRs follow, and the pointer
    // stops at 22, on the F of "From c".
    cText t(QStringLiteral("From a\nTo: b\n\nhello\n\nFrom c\n\nbye"));
    QString header, body;
    ASSERT_TRUE(t.NextMBoxItem(header, body));
    EXPECT_EQ(header, QStringLiteral("From a\rTo: b"));
    EXPECT_EQ(body, QStringLiteral("hello"));
    // The pointer counts from 1 and mid from 0, hence the minus 1.
    EXPECT_EQ(t.GetData().mid(int(t.GetPtr()) - 1, 6), QStringLiteral("From c"));
    ASSERT_TRUE(t.NextMBoxItem(header, body));
    EXPECT_EQ(header, QStringLiteral("From c"));
    EXPECT_EQ(body, QStringLiteral("bye"));
    EXPECT_TRUE(t.EOF_());
    EXPECT_FALSE(t.NextMBoxItem(header, body));
    // A failed call leaves the header of the previous record in place, so the return value has to
    // be checked before the header is used.
    EXPECT_EQ(header, QStringLiteral("From c"));

    // A message with an empty body ends at its header's empty line.
    cText empty(QStringLiteral("From a\nSubject: one\n\nFrom b\nSubject: two\n\nbody\n"));
    ASSERT_TRUE(empty.NextMBoxItem(header, body));
    EXPECT_EQ(header, QStringLiteral("From a\rSubject: one"));
    // If a second empty line were needed before "From b", that whole record would be swallowed as
    // this body.
    EXPECT_EQ(body, QString());
    ASSERT_TRUE(empty.NextMBoxItem(header, body));
    EXPECT_EQ(header, QStringLiteral("From b\rSubject: two"));
    // The last body runs to the end of the text and keeps its final CR, whereas "hello" above lost
    // the line ends that separated it from the next record.
    EXPECT_EQ(body, QStringLiteral("body\r"));
    EXPECT_FALSE(empty.NextMBoxItem(header, body));

    cText lower(QStringLiteral("from x\n\nbody"));
    // The word "from" is matched in either case. The empty line after the header is required,
    // though: without it the call fails and the pointer stays at 1.
    EXPECT_TRUE(lower.NextMBoxItem(header, body));
    cText noGap(QStringLiteral("From x\nbody"));
    EXPECT_FALSE(noGap.NextMBoxItem(header, body));
    EXPECT_EQ(noGap.GetPtr(), 1);
}

TEST(cTextTest, FieldsOfTheCurrentLineStayText) {
    cText t(QStringLiteral("\tG\t12"));
    // The kind is known before any line has been read, but the fields belong to the current line,
    // so NextLine has to come before Count and Get.
    EXPECT_EQ(t.GetType(), cText::kGrid);
    t.NextLine();
    // The leading TAB makes an empty first field, giving "", "G" and "12". Get counts from 1, so
    // field 3 is "12", and a number past the last field gives an empty text.
    EXPECT_EQ(t.Count(), 3);
    const fw::Variant v = t.Get(3);
    EXPECT_TRUE(v.isString());
    EXPECT_EQ(v.toString(), QStringLiteral("12"));
    EXPECT_EQ(t.Get(9).toString(), QString());
    EXPECT_EQ(t.GetFileName(true), QString());
    EXPECT_EQ(t.Path(), QString());
}

TEST(cTextTest, FilesMissingAndPresent) {
    QTemporaryDir dir;
    const auto folder = fw::FolderItem::fromNativePath(dir.path());
    cText missing(folder.child(QStringLiteral("none.tgrid")));
    // A missing file is not at its end until one read has been tried. A loop on EOF_ therefore
    // gets one empty line from it, where an empty text gives none.
    EXPECT_FALSE(missing.EOF_());
    EXPECT_EQ(missing.NextLine(), QString());
    EXPECT_EQ(missing.GetPtr(), 1);
    EXPECT_TRUE(missing.EOF_());
    EXPECT_EQ(missing.GetType(), 0);
    EXPECT_TRUE(missing.del.isEmpty());
    // The source does not keep the item it was given when no file is there; a folder is treated
    // the same way below.
    EXPECT_TRUE(missing.file.isNull());

    cText ofFolder(folder);
    EXPECT_TRUE(ofFolder.file.isNull());

    const auto f = folder.child(QStringLiteral("my.grid.tgrid"));
    // The bytes passed here have no byte-order mark, yet RawBytes finds one at the end of the
    // test: the second argument has it written in front.
    f.writeAll(QByteArray("\tGrid\tx\r\n"), true);
    cText t(f);
    EXPECT_EQ(t.GetData(), QStringLiteral("\tGrid\tx\r"));
    EXPECT_EQ(t.GetType(), cText::kGrid);
    EXPECT_EQ(t.del, QStringLiteral("\t"));
    // The short name is cut at the first dot, not the last, so "my.grid.tgrid" becomes "my" and
    // not "my.grid".
    EXPECT_EQ(t.GetFileName(true), QStringLiteral("my"));
    EXPECT_EQ(t.GetFileName(false), QStringLiteral("my.grid.tgrid"));
    EXPECT_EQ(t.Path(), f.nativePath());
    EXPECT_TRUE(t.RawBytes().startsWith("\xEF\xBB\xBF"));
}

TEST(cTextTest, BytesThatAreNotUtf8AreMacRoman) {
    // 0x8E is "é" in Mac Roman and not valid UTF-8 on its own.
    cText t(QByteArray("caf\x8E"));
    EXPECT_EQ(t.GetData(), QString::fromUtf8("café"));
    EXPECT_EQ(t.RawBytes(), QByteArray("caf\x8E"));
    cText old;
    // Constructor1 refills an object that already exists, and each call replaces the text of the
    // one before.
    old.Constructor1(QByteArray("caf\x8E"));
    EXPECT_EQ(old.GetData(), QString::fromUtf8("café"));
    // The literal is split because a hex escape takes in as many hex digits as follow, and c, a
    // and f are hex digits too.
    old.Constructor1(QByteArray("\xEF\xBB\xBF" "caf\xC3\xA9"));
    EXPECT_EQ(old.GetData(), QString::fromUtf8("café"));
    // A named encoding is used instead of the guess between UTF-8 and Mac Roman. One byte must
    // still give one character.
    old.Constructor1(QByteArray("\x8E"), QStringLiteral("IBM775"));
    EXPECT_EQ(old.GetData().size(), 1);
}

// The text decoded on another thread (the worker that read the file) and
// handed to the source is the source made of the bytes.
TEST(cTextTest, TextDecodedOnAnotherThreadIsTheSourceTheBytesMake) {
    const struct Row {
        const char* name;
        QByteArray bytes;
    } rows[] = {
        {"UTF-8 with its mark and CR LF", QByteArray("\xEF\xBB\xBF" "caf\xC3\xA9\r\nline\n\rend")},
        {"Mac Roman and lone CRs", QByteArray("caf\x8E\rnext\r")},
        {"no bytes", QByteArray()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        cText::Decoded decoded;
        // The join comes before decoded is used: it ends the thread's write to that variable and
        // makes the result visible here.
        std::thread([&] { decoded = cText::Decode(row.bytes); }).join();
        cText handed;
        handed.TakeDecoded(row.bytes, std::move(decoded));
        cText made(row.bytes);
        EXPECT_EQ(handed.GetData(), made.GetData());
        EXPECT_EQ(handed.Encoding(), made.Encoding());
        EXPECT_EQ(handed.RawBytes(), made.RawBytes());
        EXPECT_EQ(handed.HoldsRawBytes(), made.HoldsRawBytes());
        EXPECT_EQ(handed.GetType(), made.GetType());
        // The lines are compared last because reading them uses up both sources.
        EXPECT_EQ(allLines(handed), allLines(made));
    }
}

// One source and what is expected of it. In the rows judged by content, del is the first character
// after any byte-order mark; where the extension settles the kind it stays empty.
struct KindCase {
    const char* name;
    QString text;
    QString fileName; // "" for a source made from a text
    std::int64_t kind;
    QString del;
};

TEST(cTextTest, FileKinds) {
    const QString bom = QString(QChar(0xFEFF));
    // The extension is looked at first: "notes.RTF" holds a native grid and is still 17, while
    // ".tgrids" settles nothing and the content gives 14. Some markers outrank others: with both
    // web markers present the kind is 3, not 15, and a quoted start is 11 unless "grid" and a TAB
    // begin a later line, which makes it 7.
    const KindCase cases[] = {
        {"native grid", "\tGrid\tx", "", 4, "\t"},
        {"native grid lower case", "\tg", "", 4, "\t"},
        {"web grid record", "\tNimbrel\t", "", 4, "\t"},
        {"unknown letter after TAB", "\tx", "", 0, "\t"},
        {"digit after TAB", "\t7", "", 2, "\t"},
        {"lone TAB", "\t", "", 0, "\t"},
        {"collection after comma", ",S", "", 14, ","},
        {"net", "\tC", "", 5, "\t"},
        {"integer data", "\tI", "", 6, "\t"},
        {"induction", "\tD", "", 8, "\t"},
        {"above z", "~G", "", 4, "~"},
        {"Idiogrid INI", "[Idiogrid", "", 13, "["},
        {"html", "<html>", "", 9, "<"},
        {"web form", "<html>/NB/Nimbrel.css", "", 3, "<"},
        {"GridSuite", "<x xmlns:noNameSpaceLocation=\"Grid.xsd\">", "", 15, "<"},
        {"both markers", "<x /nb/nimbrel.css xmlns:noNameSpaceLocation=\"Grid.xsd\">", "", 3, "<"},
        {"Flexi", "3,\"a\"", "", 10, "3"},
        {"older grid", "3,a", "", 1, "3"},
        {"digit without comma", "3", "", 1, "3"},
        {"spreadsheet", "Name\tx\nGrid\t", "", 7, "N"},
        {"quoted with Grid TAB", "\"x\ngrid\t", "", 7, "\""},
        {"GPack", "\"x\"", "", 11, "\""},
        {"Idiogrid text", "hello /* type", "", 12, "h"},
        {"plain", "hello", "", 0, "h"},
        {"empty", "", "", 0, ""},
        {"byte-order mark first", bom + "\tG", "", 4, "\t"},
        {"RTF by extension", "\tGrid\t", "notes.RTF", 17, ""},
        {"document by extension", "x", "a.Tavrodoc", 16, ""},
        {"script by extension", "x", "s.tavroscript", 18, ""},
        {"other extension sniffs", "\tS", "c.tgrids", 14, "\t"},
    };
    QTemporaryDir dir;
    const auto folder = fw::FolderItem::fromNativePath(dir.path());
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<cText> t;
        if (row.fileName.isEmpty()) {
            t = std::make_unique<cText>(row.text);
        } else {
            const auto f = folder.child(row.fileName);
            f.writeAll(row.text.toUtf8());
            t = std::make_unique<cText>(f);
        }
        EXPECT_EQ(t->GetType(), row.kind);
        EXPECT_EQ(t->del, row.del);
    }
}

} // namespace
