/*
 * Feeds small RTF texts to the reader and checks what comes out of them. Most tests compare the
 * events of a parse, written as strings by rtfEvents or RecordingRtfReader, with an expected list;
 * a Text event carries its character state in brackets. Others parse with a ReaderProbe and then
 * look at what the reader still holds: attributes, fonts, colours, styles and page settings. The
 * last ones cover the command dump, very deep nesting and the log files, for which the environment
 * is changed and put back.
 */
#include <gtest/gtest.h>

#include <limits>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QImage>

#include "framework/core/Encoding.h"
#include "framework/core/Picture.h"
#include "richtext/rtf/RTFCharacterStyle.h"
#include "richtext/rtf/RTFParagraphStyle.h"
#include "richtext/rtf/RTFUtilities.h"
#include "RtfKit.h"

using tvtest::RecordingRtfReader;
using tvtest::rtfEvents;

namespace {

// What a reader left after a parse, for the state tests.
struct ReaderProbe : RecordingRtfReader {
    using RTFReader::oParagraphAttributes;
    using RTFReader::oStyleAttributes;
};

// Encodes a real image, because the picture tests expect the reader to decode the data and report
// its size.
QByteArray pngOf(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return fw::Picture(image).toPNG();
}

// Picture data in RTF is written as hex digits unless a "\bin" word announces raw bytes.
QByteArray hexOf(const QByteArray& bytes) {
    return tv::RTFUtilities::binaryToHex(bytes).toLatin1();
}

} // namespace

// The brackets after a text hold the formatting in force when it was read: b, i, u and s for the
// toggles, "^" and "_" for super- and subscript, and nothing for plain text. Neighbouring pieces
// of one run, such as two escaped bytes, come as one event.
TEST(RtfReader, RaisesEventsInReadingOrder) {
    struct Row {
        const char* name;
        QByteArray rtf;
        QStringList events;
    };
    const Row rows[] = {
        {"paragraphs", "{\\rtf1\\ansi Hello\\par World}",
         {"Start", "Text Hello []", "NewParagraph", "Text World []", "End"}},
        // "}" gives back the state its "{" saved: C stays bold (the reset to
        // plain lost the formatting of the text after every group).
        {"groups restore", "{\\rtf1\\ansi \\b A{\\i B}C}", {"Start", "Text A [b]", "Text B [b i]", "Text C [b]", "End"}},
        {"script level restored", "{\\rtf1 x{\\super 2}y}", {"Start", "Text x []", "Text 2 [^]", "Text y []", "End"}},
        {"comment group dropped", "{\\rtf1\\ansi {\\*\\generator Gen;}Text}", {"Start", "Text Text []", "End"}},
        {"symbols inside a comment group", "{\\*\\x \\~}", {"Start", "NonbreakingSpace", "End"}},
        {"escaped byte run", "{\\rtf1\\ansi \\'e9\\'e8}", {"Start", QStringLiteral("Text \u00E9\u00E8 []"), "End"}},
        {"run across a line end", "{\\rtf1\\ansi \\'e9\r\n\\'e8}", {"Start", QStringLiteral("Text \u00E9\u00E8 []"), "End"}},
        {"run broken by text", "\\ansi \\'e9 \\'e8",
         {"Start", QStringLiteral("Text \u00E9 []"), "Text   []", QStringLiteral("Text \u00E8 []"), "End"}},
        {"unicode with fallback byte", "{\\rtf1\\ansi\\uc1\\u8364\\'80}", {"Start", QStringLiteral("Text \u20AC []"), "End"}},
        {"negative unicode", "\\u-3913?", {"Start", QStringLiteral("Text \uF0B7 []"), "End"}},
        {"surrogate pair", "\\u-10179?\\u-8704?", {"Start", QStringLiteral("Text \U0001F600 []"), "End"}},
        {"lone surrogate", "\\u-10179?x", {"Start", QStringLiteral("Text \uFFFDx []"), "End"}},
        {"fallback stops at a brace", "\\uc2\\u8364{\\b x}", {"Start", QStringLiteral("Text \u20AC []"), "Text x [b]", "End"}},
        // The rest of a cut fallback follows its Unicode run, as in the text.
        {"fallback rest in source order", "\\uc1\\u8364Xab", {"Start", QStringLiteral("Text \u20ACab []"), "End"}},
        {"backslash and LF", "a\\\nb\\\rc", {"Start", "Text a []", "NewParagraph", "Text b []", "Text c []", "End"}},
        {"escaped characters", "\\\\\\{\\}", {"Start", "Escaped \\", "Escaped {", "Escaped }", "End"}},
        {"special characters", "\\~\\_\\-", {"Start", "NonbreakingSpace", "NonbreakingHyphen", "HyphenationPoint", "End"}},
        {"no header needed, extra brace", "a}}b", {"Start", "Text a []", "Text b []", "End"}},
        {"ends in a backslash", "{\\b x\\", {"Start", "Text x [b]", "End"}},
        {"ends inside an escape", "{x\\'4", {"Start", "Text x []", "End"}},
        {"special words", "\\tab\\lquote\\rdblquote\\bullet\\qmspace\\line",
         {"Start", "Text \t []", "Text ' []", "Text \" []", QStringLiteral("Text \u2022 []"),
          QStringLiteral("Text \u2001 []"), "Text \v []", "End"}},
        {"math group dropped", "{\\mmath{\\mr x}}y", {"Start", "Text y []", "End"}},
        {"unknown destination read", "{\\header Page}", {"Start", "Text Page []", "End"}},
        {"info dropped", "{\\info{\\title T}{\\author A}}x", {"Start", "Text x []", "End"}},
        {"plain drops the script level", "{\\super 2\\plain y}", {"Start", "Text 2 [^]", "Text y []", "End"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Comparing the whole list also catches events too many, such as text leaking out of a
        // dropped group.
        EXPECT_EQ(rtfEvents(row.rtf), row.events);
    }
}

// Each row sets character words in front of a single "x" and checks the state this x is reported
// with, so a word that must have no effect shows as empty brackets.
TEST(RtfReader, CharacterWords) {
    struct Row {
        const char* name;
        QByteArray rtf;
        QString state;
    };
    const Row rows[] = {
        {"toggles on", "{\\b\\i\\ul\\strike x}", "b i u s"},
        {"toggle texts", "{\\b1\\i2\\ul00\\strike-0 x}", "b i u s"},
        {"toggles off", "{\\b\\b0\\i\\i0\\ul\\ul0\\strike\\strike0 x}", ""},
        {"ulnone", "{\\ul\\ulnone x}", ""},
        {"longer words are not taken", "{\\uldb\\ulw x}", ""},
        {"fs24", "{\\fs24 x}", "sz=12"},
        {"fs23 rounds up", "{\\fs23 x}", "sz=12"},
        {"fs25 rounds up", "{\\fs25 x}", "sz=13"},
        {"huge size held", "{\\fs99999999999999999999 x}", "sz=1638"},
        {"super", "{\\super x}", "^"},
        {"super0", "{\\super0 x}", ""},
        {"sub", "{\\sub x}", "_"},
        {"nosupersub", "{\\sub\\nosupersub x}", ""},
        {"colour 1", "{\\colortbl;\\red255\\green0\\blue0;}{\\cf1 x}", "cf=255,0,0"},
        {"colour 0", "{\\colortbl;\\red255\\green0\\blue0;}{\\cf0 x}", "cf=0,0,0"},
        {"colour past the table", "{\\colortbl;\\red255\\green0\\blue0;}{\\cf999999999999 x}", "cf=0,0,0"},
        {"font", "{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset0 Times New Roman;}}{\\f1 x}", "f=Times New Roman"},
        {"unknown font", "{\\fonttbl{\\f0 Arial;}}{\\f7 x}", ""},
        {"symbol font", "{\\fonttbl{\\f0 Arial;}}{\\f2147483647 x}", "f=Symbol"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto events = rtfEvents(row.rtf);
        // Start, the text and End make three events. With fewer, the index below could fall
        // outside the list, so the test stops here.
        ASSERT_GE(events.size(), 3);
        // The text of interest is the last event before End. Counting from the back keeps this
        // independent of the tables some rows begin with.
        EXPECT_EQ(events[events.size() - 2], QStringLiteral("Text x [") + row.state + QLatin1Char(']'));
    }
}

TEST(RtfReader, NumbersOfTheCharacterState) {
    ReaderProbe r;
    // Both spacing samples fit one unit for 2.4 twips: 240 gives 100, and -60 further down gives
    // -25. Shadow offsets and blur go from twips to points, 20 to one, with the sign kept: 40
    // gives 2, -20 gives -1, 100 gives 5. "\shado" runs the other way round from opacity: 0 is
    // fully opaque.
    r.parse("\\expndtw240\\shado0\\shadx40\\shady-20\\shadr100\\cs5 ");
    EXPECT_EQ(r.oStyleAttributes.characterSpacing, 100);
    EXPECT_EQ(r.oStyleAttributes.shadowOpacity, 100);
    EXPECT_EQ(r.oStyleAttributes.shadowX, 2);
    EXPECT_EQ(r.oStyleAttributes.shadowY, -1);
    EXPECT_EQ(r.oStyleAttributes.shadowBlur, 5);
    EXPECT_EQ(r.oStyleAttributes.characterStyle, 5);
    ReaderProbe s;
    // A second reader, so that nothing set by the first text can hide a word that is not read. 255
    // is the other end of the "\shado" range and gives opacity 0.
    s.parse("\\expndtw-60\\shado255\\uc-3");
    EXPECT_EQ(s.oStyleAttributes.characterSpacing, -25);
    EXPECT_EQ(s.oStyleAttributes.shadowOpacity, 0);
    EXPECT_EQ(s.oStyleAttributes.unicodeSkipCount, 0);   // a negative count skips nothing
}

TEST(RtfReader, ParagraphWordsAndTabStops) {
    struct Row {
        const char* name;
        QByteArray rtf;
        QStringList tabs;
    };
    // The kind and leader words wait for the next "\tx", which makes an entry from them and puts
    // both back to the default: after "\tqr\tldot\tx1440" the next "\tx2880" is a plain left stop,
    // "1;;2880". "\tb" makes its own entry of kind 5 and leaves a waiting kind alone. "\pard"
    // empties the list but not the waiting kind, so the stop after it is still a right one. The
    // upper limit is 200 inches of 1440 twips, 288000.
    const Row rows[] = {
        {"right dot then left", "\\tqr\\tldot\\tx1440\\tx2880", {"3;.;1440", "1;;2880"}},
        {"bar keeps the pending kind", "\\tqc\\tb720\\tx1440", {"5;0;720", "2;;1440"}},
        {"pard empties, kind pending", "\\tqr\\pard\\tx720", {"3;;720"}},
        {"middle dot and underline", "\\tlmdot\\tx1\\tlul\\tx2\\tlhyph\\tqdec\\tx3",
         {QStringLiteral("1;\u00B7;1"), "1;_;2", "4;-;3"}},
        {"held to 200 inches", "\\tx999999999", {"1;;288000"}},
    };
    // The entries read, as "kind;leader;twips".
    const auto texts = [](const std::vector<tv::RTFTabEntry>& entries) {
        QStringList out;
        for (const auto& e : entries)
            out << QStringLiteral("%1;%2;%3").arg(e.kind).arg(e.leader).arg(e.twips);
        return out;
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ReaderProbe r;
        r.parse(row.rtf);
        EXPECT_EQ(texts(r.oParagraphAttributes.tabStops), row.tabs);
    }
    ReaderProbe many;
    QByteArray rtf;
    for (int i = 0; i < 300; ++i)
        rtf += "\\tx" + QByteArray::number(i);
    many.parse(rtf);
    // 300 stops were asked for and the list ends at 100, so a text full of "\tx" words cannot make
    // it grow without bound.
    EXPECT_EQ(many.oParagraphAttributes.tabStops.size(), 100u);

    ReaderProbe p;
    // The units differ by field. Space before and after stays in twips, while margins and the
    // first indent become inches: 720 / 1440 is 0.5, and -360 / 1440 is -0.25, a hanging indent.
    p.parse("\\sa240\\sb120\\li720\\ri1440\\fi-360\\sl-360\\slmult1\\qc\\qj");
    EXPECT_EQ(p.oParagraphAttributes.afterspace, 240);
    EXPECT_EQ(p.oParagraphAttributes.beforeSpace, 120);
    EXPECT_EQ(p.oParagraphAttributes.leftMargin, 0.5);
    EXPECT_EQ(p.oParagraphAttributes.rightMargin, 1);
    EXPECT_EQ(p.oParagraphAttributes.firstIndent, -0.25);
    // The line spacing loses its sign: "\sl-360" is kept as 360.
    EXPECT_EQ(p.oParagraphAttributes.lineSpacing, 360);
    EXPECT_EQ(p.oParagraphAttributes.alignment, tv::RTFUtilities::Center);   // \qj is not read
    EXPECT_TRUE(p.oParagraphAttributes.tabStops.empty());
    ReaderProbe q;
    // "\pard" takes back the alignment too, to None and not to left.
    q.parse("\\qr\\pard");
    EXPECT_EQ(q.oParagraphAttributes.alignment, tv::RTFUtilities::None);
}

TEST(RtfReader, PageBreakIsSeenByItsParagraphEnd) {
    // The flag has to be looked at while the paragraph event runs, since it is cleared again by
    // the time parse returns. The override therefore copies it at each event.
    struct Breaks : ReaderProbe {
        QList<bool> seen;
        void Event_NewParagraph() override { seen << oParagraphAttributes.pageBreak; }
    } r;
    r.parse("\\page\\par\\par\\pagebb\\par");
    // One entry for each "\par". The first sees the "\page" before it, the second shows that a
    // break counts for one paragraph only, and the third gets its own from "\pagebb".
    EXPECT_EQ(r.seen, (QList<bool>{true, false, true}));
    EXPECT_FALSE(r.oParagraphAttributes.pageBreak);
}

TEST(RtfReader, PageSettingsAreHeldToASanePage) {
    struct Row {
        const char* name;
        QByteArray rtf;
        std::int64_t w, h, l, r, t, b;
    };
    // A value that is refused gives the default, not the nearest allowed one: a height of 288001
    // is one twip over 200 inches and becomes 15840. The defaults are 8.5 by 11 inches with
    // margins of one inch. A left margin of 6120 is exactly half of the 12240 page width and is
    // already too wide, as is a top margin of 8000 on a height of 15840; a negative margin is
    // refused as well.
    const Row rows[] = {
        {"defaults", "", 12240, 15840, 1440, 1440, 1440, 1440},
        {"A4", "\\paperw11906\\paperh16838\\margl720\\margr720\\margt360\\margb360", 11906, 16838, 720, 720, 360, 360},
        // A zero page would make layout loop.
        {"zero page", "\\paperw0\\paperh-5", 12240, 15840, 1440, 1440, 1440, 1440},
        {"huge page", "\\paperw99999999999\\paperh288001", 12240, 15840, 1440, 1440, 1440, 1440},
        {"margins too wide", "\\margl6120\\margr-1\\margt8000", 12240, 15840, 1440, 1440, 1440, 1440},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ReaderProbe r;
        r.parse(row.rtf);
        // Page settings belong to the document and not to a group, so they are read from the
        // reader once the parse is over.
        const auto& d = r.documentAttributes();
        EXPECT_EQ(d.pageWidth, row.w);
        EXPECT_EQ(d.pageHeight, row.h);
        EXPECT_EQ(d.leftMargin, row.l);
        EXPECT_EQ(d.rightMargin, row.r);
        EXPECT_EQ(d.topMargin, row.t);
        EXPECT_EQ(d.bottomMargin, row.b);
    }
}

TEST(RtfReader, TextEncodings) {
    struct Row {
        const char* name;
        QByteArray rtf;
        QString text;
    };
    // The same letter has a different byte in each set: e9 in the Windows set, 8e in the Mac one,
    // 82 in the PC one. A raw high byte must read like its escape. In the Shift JIS row the
    // escapes 82 and a0 make one character, so a run of bytes has to be collected before it is
    // decoded. A font's character set goes before that of the document.
    const Row rows[] = {
        {"ansi", "{\\rtf1\\ansi caf\\'e9}", QStringLiteral("caf\u00E9")},
        {"mac", "{\\rtf1\\mac caf\\'8e}", QStringLiteral("caf\u00E9")},
        {"pc", "{\\rtf1\\pc \\'82}", QStringLiteral("\u00E9")},
        {"no character set", "caf\\'e9", QStringLiteral("caf\u00E9")},
        {"raw high bytes", "{\\rtf1\\ansi caf\xe9}", QStringLiteral("caf\u00E9")},
        {"font character set 128", "{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}{\\f0 \\'82\\'a0}", QStringLiteral("\u3042")},
        {"code page 1251", "{\\rtf1\\ansi\\ansicpg1251 \\'c0}", QStringLiteral("\u0410")},
        {"cyrillic font", "{\\fonttbl{\\f0\\fcharset204 Arial;}}{\\f0 \\'c0}", QStringLiteral("\u0410")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingRtfReader r;
        r.parse(row.rtf);
        EXPECT_EQ(r.text(), row.text);
    }
    EXPECT_EQ(tv::RTFReader::GetCharacterSetEncoding(0), QStringLiteral("windows-1252"));
    EXPECT_EQ(tv::RTFReader::GetCharacterSetEncoding(77), QStringLiteral("macintosh"));
    EXPECT_EQ(tv::RTFReader::GetCharacterSetEncoding(128), QStringLiteral("Shift_JIS"));
    // Set 5 has no entry, and the empty name says so.
    EXPECT_EQ(tv::RTFReader::GetCharacterSetEncoding(5), QString());
}

// Shift JIS and the Korean sets are used only where a converter has them;
// without one the text reads in the document's encoding instead of the
// whole read failing on an unknown encoding.
TEST(RtfReader, ACharacterSetWithoutItsConverterReadsInTheDocumentsEncoding) {
    const QStringList missing = {QStringLiteral("Shift_JIS"), QStringLiteral("windows-949"), QStringLiteral("EUC-KR")};
    // Plays a system without these converters: the three names are refused, and other names go to
    // the real check. The table is built from the answers, so this needs no change to the
    // installed converters.
    const auto without = tv::RTFReader::characterSetEncodings(
        [&](const QString& name) { return !missing.contains(name) && fw::isKnownEncoding(name); });
    // A set whose converter is missing gets no entry at all, and a lookup cannot hand out a name
    // that would fail later.
    EXPECT_FALSE(without.contains(128));
    EXPECT_FALSE(without.contains(129));
    EXPECT_EQ(without.value(78), QStringLiteral("macintosh"));   // Mac Japanese falls back to Mac Roman
    EXPECT_EQ(without.value(0), QStringLiteral("windows-1252"));
    // Each encoding still in the table must have a converter, also those that came in as a
    // replacement.
    for (const auto& [set, name] : without.asKeyValueRange())
        EXPECT_TRUE(fw::isKnownEncoding(name)) << set << " " << name.toStdString();
    // With the real check Shift JIS is back, so the gap above came from the predicate. This line
    // needs a system that has the converter.
    const auto with = tv::RTFReader::characterSetEncodings(fw::isKnownEncoding);
    EXPECT_EQ(with.value(128), QStringLiteral("Shift_JIS"));
    // A set the table does not hold takes the document's encoding.
    RecordingRtfReader r;
    // The byte 8e tells the two encodings apart: it is U+00E9 in Mac Roman but another letter in
    // windows-1252. Reading U+00E9 shows that "\mac" was used and not a fixed default.
    r.parse("{\\rtf1\\mac{\\fonttbl{\\f0\\fcharset5 X;}}{\\f0 caf\\'8e}}");
    EXPECT_EQ(r.text(), QStringLiteral("caf\u00E9"));
}

// Names outside code page 1252 are written as "\u" escapes, each with its
// fallback: the font and style tables read them as the text does, with
// the "\uc" count in force, and escaped bytes and text between them in the
// entry's own encoding.
TEST(RtfReader, TableNamesReadUnicodeEscapes) {
    struct Fonts : ReaderProbe {};
    struct Row {
        const char* name;
        QByteArray rtf;
        QString font;   // font 0's name
    };
    const Row fonts[] = {
        {"escapes with fallbacks", "{\\fonttbl{\\f0\\fcharset204 \\u1064?\\u1088?\\u1080?\\u1092?\\u1090?;}}",
         QStringLiteral("\u0428\u0440\u0438\u0444\u0442")},
        {"fallbacks of two", "{\\fonttbl{\\f0\\uc2 \\u1064\\'d8\\'d8x;}}", QStringLiteral("\u0428x")},
        {"no fallback", "{\\fonttbl{\\f0\\uc0 \\u1064 A;}}", QStringLiteral("\u0428A")},
        {"the writer's escaped fallback", "{\\fonttbl{\\f0 Caf\\'e9 \\u8364\\'80;}}", QStringLiteral("Caf\u00E9 \u20AC")},
        {"a surrogate pair", "{\\fonttbl{\\f0 A\\u-10179?\\u-8704?;}}", QStringLiteral("A\U0001F600")},
        {"the count of an entry stays in it", "{\\fonttbl{\\f1\\uc0 x;}{\\f0 \\u1064?;}}", QStringLiteral("\u0428")},
    };
    for (const auto& row : fonts) {
        SCOPED_TRACE(row.name);
        Fonts r;
        // The text added behind the table shows that reading goes on as normal: no piece of a name
        // may turn up in it, and the group level must be back at 0.
        r.parse(row.rtf + "after");
        EXPECT_EQ(r.LookUpFont(0)->font, row.font);
        EXPECT_EQ(r.text(), QStringLiteral("after"));
        EXPECT_EQ(r.groupLevel(), 0);
    }
    ReaderProbe styles;
    styles.parse("{\\stylesheet{\\s1 \\u1047?\\u1072?\\u1075?;}{\\*\\cs2 \\additive \\uc2\\u1050\\'ca\\'ca\\u1088??;}"
                 "{\\s3 Plain;}}after");
    EXPECT_EQ(styles.text(), QStringLiteral("after"));
    const auto paragraphs = styles.getParagraphStyles();
    // Character styles are kept in a list of their own, so just "\s1" and "\s3" are counted here.
    // The assertion also guards the indexing below.
    ASSERT_EQ(paragraphs.size(), 2u);
    EXPECT_EQ(paragraphs[0]->getStyleName(), QStringLiteral("\u0417\u0430\u0433"));
    EXPECT_EQ(paragraphs[1]->getStyleName(), QStringLiteral("Plain"));
    const auto characters = styles.getCharacterStyles();
    ASSERT_EQ(characters.size(), 1u);
    EXPECT_EQ(characters[0]->getStyleName(), QStringLiteral("\u041A\u0440"));
}

TEST(RtfReader, FontAndColourTables) {
    struct Fonts : ReaderProbe {
        using RTFReader::dictFonts;
    };
    Fonts r;
    // Covers the forms an entry can take: in a group of its own, with a nested "\*\panose" group
    // whose digits stay out of the name, with a line end inside the name, which is dropped, and
    // without a group, where the ";" alone ends it. Font 1 is given twice.
    r.parse("{\\fonttbl{\\f0\\froman Times;}{\\f1{\\*\\panose 020b0604}Ar\\'efal;}{\\f1 Later;}"
            "\\fcharset5 {\\f2 Split\r\nName;}\\f3 Bare;\\f4 Also;}after");
    EXPECT_EQ(r.LookUpFont(0)->font, QStringLiteral("Times"));
    EXPECT_EQ(r.LookUpFont(1)->font, QStringLiteral("Later"));   // the later entry wins
    EXPECT_EQ(r.LookUpFont(2)->font, QStringLiteral("SplitName"));
    EXPECT_EQ(r.LookUpFont(3)->font, QStringLiteral("Bare"));
    EXPECT_EQ(r.LookUpFont(4)->font, QStringLiteral("Also"));
    // This number stands for the built-in Symbol font, which the table above does not list.
    EXPECT_EQ(r.LookUpFont(2147483647)->characterSet, 77);
    // An unknown number still gives an object that can be read; its character set of -1 marks it
    // as not found.
    EXPECT_EQ(r.LookUpFont(9)->characterSet, -1);
    // The table's group closes exactly: what follows is text again.
    EXPECT_EQ(r.text(), QStringLiteral("after"));
    EXPECT_EQ(r.groupLevel(), 0);
    // A name interrupted by an escape keeps all of it.
    Fonts escaped;
    escaped.parse("{\\fonttbl{\\f0 Caf\\'e9 Sans;}}");
    EXPECT_EQ(escaped.LookUpFont(0)->font, QStringLiteral("Caf\u00E9 Sans"));

    struct Row {
        const char* name;
        QByteArray table;
        std::vector<fw::Color> colors;
    };
    // An empty first entry, the automatic colour, adds nothing to the list, so colors() starts
    // with red while the text calls it "\cf1". An entry that lacks a component is not closed by
    // its ";": "\red9\green9;" waits, and "\blue7;" completes it to 9,9,7. A table without any
    // full colour still gives a list with one black entry.
    const Row rows[] = {
        {"auto first", "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}",
         {fw::rgb(255, 0, 0), fw::rgb(0, 0, 255)}},
        {"full first", "{\\colortbl\\red1\\green2\\blue3;}", {fw::rgb(1, 2, 3)}},
        {"missing component carries", "{\\colortbl;\\red9\\green9;\\blue7;\\red1\\green1\\blue1;}",
         {fw::rgb(9, 9, 7), fw::rgb(1, 1, 1)}},
        {"only auto", "{\\colortbl;}", {fw::rgb(0, 0, 0)}},
        {"minus one not given", "{\\colortbl\\red-1\\green0\\blue0;}", {fw::rgb(0, 0, 0)}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ReaderProbe c;
        c.parse(row.table);
        EXPECT_EQ(c.colors(), row.colors);
    }
    ReaderProbe none;
    // Without a colour table a lookup gives black, also for a negative number.
    none.parse("x");
    EXPECT_EQ(none.LookUpColor(0), fw::rgb(0, 0, 0));
    EXPECT_EQ(none.LookUpColor(-1), fw::rgb(0, 0, 0));
}

TEST(RtfReader, Stylesheet) {
    ReaderProbe r;
    // Holds the odd entries next to plain ones: a character style behind "\*", a second "Heading
    // 1", a name without its ";", an entry with an empty name and a table style.
    r.parse("{\\colortbl;\\red255\\green0\\blue0;}{\\fonttbl{\\f0 Arial;}}"
            "{\\stylesheet{\\s0\\ql Normal;}{\\s1\\qc\\li720\\sb240\\sl360\\f0\\fs28\\b\\i0\\cf1 Heading 1;}"
            "{\\*\\cs10\\additive\\b0\\ul Strong;}{\\s2\\sbasedon1 Heading 1;}{\\s3 no name}{\\s4 ;}"
            "{\\*\\ts11\\tsrowd Table;}}after");
    EXPECT_EQ(r.text(), QStringLiteral("after"));
    const auto styles = r.getParagraphStyles();
    // Four remain of the six that are not character styles: the two named "Heading 1" count once,
    // and "\s4" with its empty name is left out. The table style is listed among the paragraph
    // styles.
    ASSERT_EQ(styles.size(), 4u);
    EXPECT_EQ(styles[0]->getStyleName(), QStringLiteral("Normal"));
    // Two entries with one name: the later one.
    const auto& h = *styles[1];
    EXPECT_EQ(h.getStyleName(), QStringLiteral("Heading 1"));
    // The number 2 shows that the entry of "\s2" took the place of "\s1", whose centring is gone
    // with it.
    EXPECT_EQ(h.getStyleNumber(), 2);
    EXPECT_FALSE(h.isAlignmentDefined());   // nothing comes from the style it is based on
    EXPECT_EQ(styles[2]->getStyleName(), QStringLiteral("no name"));
    EXPECT_EQ(styles[3]->getStyleName(), QStringLiteral("Table"));
    EXPECT_EQ(r.LookUpStyle(QStringLiteral("Normal")), QStringLiteral("Normal"));
    const auto chars = r.getCharacterStyles();
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0]->getStyleNumber(), 10);
    EXPECT_EQ(chars[0]->getStyleName(), QStringLiteral("Strong"));
    // "\b0" in a style is not bold.
    EXPECT_TRUE(chars[0]->isBoldDefined());
    // Whether a property was given and its value are two things: "\b0" makes bold defined with the
    // value false, unlike a style that does not mention bold.
    EXPECT_FALSE(chars[0]->getBold());
    EXPECT_TRUE(chars[0]->getUnderline());

    ReaderProbe one;
    // A stylesheet with one entry, so that its values can be checked without a later entry of the
    // same name replacing it.
    one.parse("{\\colortbl;\\red255\\green0\\blue0;}{\\fonttbl{\\f0 Arial;}}"
              "{\\stylesheet{\\s1\\qc\\li720\\sb240\\sl360\\f0\\fs28\\b\\i0\\cf1\\f9 Heading;}}");
    const auto& s = *one.getParagraphStyles().at(0);
    EXPECT_EQ(s.getAlignment(), 2);
    EXPECT_EQ(s.getLeftMargin(), 0.5);
    // In a style the space before is in inches, 240 / 1440, whereas the paragraph attributes of
    // the reader keep the 240 twips.
    EXPECT_EQ(s.getBeforeSpace(), 240 / 1440.0);
    // 240 is one line, so "\sl360" makes 1.5 lines.
    EXPECT_EQ(s.getLineSpacing(), 1.5);
    EXPECT_EQ(s.getFontSize(), 14);
    EXPECT_TRUE(s.getBold());
    EXPECT_TRUE(s.isItalicDefined());
    EXPECT_FALSE(s.getItalic());
    EXPECT_EQ(s.getTextColor(), fw::rgb(255, 0, 0));
    // "\f9" comes after "\f0" and wins, although it names no font: the name counts as given, but
    // it is empty.
    EXPECT_TRUE(s.isFontNameDefined());
    EXPECT_EQ(s.getFontName(), QString());   // \f9 is not in the table
}

TEST(RtfReader, HyperlinkFields) {
    struct Row {
        const char* name;
        QByteArray rtf;
        QStringList events;
    };
    // The address travels in the state of the text, as "link=", so a link is one Text event for
    // the whole result. Formatting inside the result then holds for all of it: "{\b Caf\'e9} more"
    // is reported bold throughout. A link whose result is empty or cut off shows the text ERROR. A
    // field that is no link loses its result text, and reading goes on behind it. The blank
    // between the closing quote and a switch stays in the address, hence "link= u ]".
    const Row rows[] = {
        {"plain target", "{\\field{\\*\\fldinst{HYPERLINK notes.txt}}{\\fldrslt \\ul here}}",
         {"Start", "Text here [u link= notes.txt]", "End"}},
        {"quoted target", "{\\field{\\*\\fldinst{HYPERLINK \"notes.txt\"}}{\\fldrslt \\ul here}}",
         {"Start", "Text here [u link= notes.txt]", "End"}},
        {"lower case", "{\\field{\\*\\fldinst hyperlink x}{\\fldrslt y}}", {"Start", "Text y [link= x]", "End"}},
        {"empty result", "{\\field{\\*\\fldinst{HYPERLINK a.txt}}{\\fldrslt }}", {"Start", "Text ERROR [link= a.txt]", "End"}},
        {"other field dropped", "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}more", {"Start", "Text more []", "End"}},
        // The whole result with its escapes (only the last piece was kept,
        // and escapes dropped), and the state before the field comes back.
        {"result pieces joined", "\\ansi {\\field{\\*\\fldinst HYPERLINK \"u\" \\\\o \"tip\"}{\\fldrslt{\\b Caf\\'e9}\r\n more}}after",
         {"Start", QStringLiteral("Text Caf\u00E9 more [b link= u ]"), "Text after []", "End"}},
        {"formatting words", "{\\colortbl;\\red1\\green2\\blue3;}{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt \\b\\fs25\\cf1 y}}",
         {"Start", "Text y [b sz=13 cf=1,2,3 link= x]", "End"}},
        {"data field dropped", "{\\field{\\*\\fldinst HYPERLINK x {\\*\\datafield 00ff}}{\\fldrslt y}}",
         {"Start", "Text y [link= x ]", "End"}},
        // Escaped characters inside a quoted address belong to it (its rest
        // after "\{" was lost); after the closing quote a switch stays out.
        {"escaped brace in the address",
         "{\\field{\\*\\fldinst HYPERLINK \"http://h/a\\{b\\}c\" \\\\o \"tip\"}{\\fldrslt y}}",
         {"Start", "Text y [link= http://h/a{b}c ]", "End"}},
        {"escaped backslash in the address", "{\\field{\\*\\fldinst HYPERLINK \"C:\\\\d\\\\a.txt\"}{\\fldrslt y}}",
         {"Start", "Text y [link= C:\\d\\a.txt]", "End"}},
        {"cut off inside the address", "{\\field{\\*\\fldinst HYPERLINK \"a\\{b",
         {"Start", "Text ERROR [link= a{b]", "End"}},
        // The field's word in a result is text: it neither starts another
        // address nor makes another field a link.
        {"the word in the result", "{\\field{\\*\\fldinst{HYPERLINK \"x\"}}{\\fldrslt see HYPERLINK \"y\"}}",
         {"Start", "Text see HYPERLINK \"y\" [link= x]", "End"}},
        {"the word only in another field's result", "{\\field{\\*\\fldinst PAGE}{\\fldrslt HYPERLINK x}}more",
         {"Start", "Text more []", "End"}},
        // Characters outside ASCII in a quoted address, as the writer gives
        // them: the text after a character's fallback holds the closing quote,
        // and the result's escaped brace stays in the visible text.
        {"escaped characters in the address",
         "\\ansi {\\field{\\*\\fldinst{HYPERLINK \"a\\'e9\\u8594?b\\u8594?\"}}{\\fldrslt x\\{y}}",
         {"Start", QStringLiteral("Text x{y [link= a\u00E9\u2192b\u2192]"), "End"}},
        // Inside a quoted address the word is part of it, also where an
        // escape puts it in a piece of its own (it began a new, empty
        // address, and the link and its text were lost).
        {"the word inside a quoted address",
         "\\ansi {\\field{\\*\\fldinst{HYPERLINK \"\\'ffHYPERLINK \\{HYPERLINK\"}}{\\fldrslt y}}",
         {"Start", QStringLiteral("Text y [link= \u00FFHYPERLINK {HYPERLINK]"), "End"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(rtfEvents(row.rtf), row.events);
    }
}

TEST(RtfReader, Pictures) {
    // The tests share this 40 by 30 image, so "Picture 40x30" in a row means that the picture kept
    // its own size.
    const QByteArray png = hexOf(pngOf(40, 30));
    // The same digits cut into lines of 64, as the line ends inside picture data must not break it
    // up.
    QByteArray split;
    for (qsizetype i = 0; i < png.size(); i += 64)
        split += png.mid(i, 64) + "\r\n";
    // The rows with these metafile digits expect no picture event, just the text that follows.
    const QByteArray wmf = "010009000003" + QByteArray(40, '0');
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QByteArray jpeg = hexOf(fw::Picture(image).toJPEG());
    struct Row {
        const char* name;
        QByteArray rtf;
        QStringList events;
    };
    // After "\pngblip" or "\jpegblip" the decoded size counts and "\picw" is ignored. Without such
    // a word the size given is used: a goal is in twips, so 2880 / 20 is 144 and 1440 / 20 is 72.
    // The goal of 180000 makes 9000 a side, which is too much as a product, 81 million pixels. The
    // count after "\bin" must be the exact number of raw bytes, as the lexer takes that many
    // without looking for braces. Data that is cut off or cannot be decoded gives no event.
    const Row rows[] = {
        {"png keeps its size", "{\\pict\\pngblip\\picw10\\pich10 " + png + "}x", {"Start", "Picture 40x30", "Text x []", "End"}},
        {"split over lines", "{\\pict\\pngblip\r\n" + split + "}", {"Start", "Picture 40x30", "End"}},
        {"goal size", "{\\pict\\picwgoal2880\\pichgoal1440 " + png + "}", {"Start", "Picture 144x72", "End"}},
        {"picture size", "{\\pict\\picw100\\pich50 " + png + "}", {"Start", "Picture 100x50", "End"}},
        // A goal of 100 million pixels a side was allocated; the picture
        // keeps the size it was decoded at.
        {"huge goal: own size", "{\\pict\\picwgoal2000000000\\pichgoal2000000000 " + png + "}after",
         {"Start", "Picture 40x30", "Text after []", "End"}},
        {"goal too many pixels in all: own size", "{\\pict\\picwgoal180000\\pichgoal180000 " + png + "}",
         {"Start", "Picture 40x30", "End"}},
        {"metafile dropped", "{\\pict\\wmetafile8\\picw100\\pich50 " + wmf + "}after", {"Start", "Text after []", "End"}},
        {"properties and destinations", "{\\pict{\\*\\picprop{\\sp{\\sn wzName}{\\sv Picture 1}}}{\\*\\blipuid 0123abcd}\\pngblip " + png + "}",
         {"Start", "Picture 40x30", "End"}},
        // Word processors write the picture as "\*\shppict" with a metafile
        // twin under "\nonshppict": the picture vanished.
        {"shppict pair", "{\\*\\shppict{\\pict\\pngblip " + png + "}}{\\nonshppict{\\pict\\wmetafile8 " + wmf + "}}x",
         {"Start", "Picture 40x30", "Text x []", "End"}},
        {"shppict in a field", "{\\field{\\*\\fldinst SHAPE}{\\fldrslt{\\*\\shppict{\\pict\\pngblip " + png + "}}{\\nonshppict{\\pict\\wmetafile8 " + wmf + "}}}}x",
         {"Start", "Picture 40x30", "Text x []", "End"}},
        {"binary data", "{\\pict\\pngblip\\bin" + QByteArray::number(pngOf(4, 3).size()) + " " + pngOf(4, 3) + "}",
         {"Start", "Picture 4x3", "End"}},
        {"jpeg", "{\\pict\\jpegblip\\picw1\\pich1 " + jpeg + "}", {"Start", "Picture 40x30", "End"}},
        {"cut off", "{\\pict\\pngblip " + png.left(100), {"Start", "End"}},
        {"not a picture", "{\\pict\\pngblip 0011223344}y", {"Start", "Text y []", "End"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Rows with text after the picture also check that its group was closed properly, so that
        // no hex digits come out as text.
        EXPECT_EQ(rtfEvents(row.rtf), row.events);
    }
}

TEST(RtfReader, DiagnosticsAreOffByDefault) {
    EXPECT_FALSE(tv::RTFReader::kDiagnostics);
    // The exact count has to be changed here whenever a command is added to the set or taken out.
    EXPECT_EQ(tv::RTFReader::KnownCommands().size(), 194);
    EXPECT_TRUE(tv::RTFReader::KnownCommands().contains(QStringLiteral("\\rsidroot")));
    // A control word is listed as name, colon and parameter; without a parameter the part after
    // the colon stays blank, as for "\b" below.
    EXPECT_EQ(tv::RTFReader::CommandDump("{\\rtf1 Hi}"),
              (QStringList{"Group Begin: Level 1", "ControlWord: \\rtf: 1", "Text: Hi ", "Group End:  Level 1"}));
    // A group's end shows the level it closes, so a "}" too many is listed as level 0 and does not
    // stop the dump.
    EXPECT_EQ(tv::RTFReader::CommandDump("{\\b\\'e9}}"),
              (QStringList{"Group Begin: Level 1", "ControlWord: \\b: ", "HexValue: e9", "Group End:  Level 1",
                           "Group End:  Level 0"}));
    EXPECT_EQ(tv::RTFReader::CommandDump("\\'g"), (QStringList{"Error: \\'"}));
}

// Hostile nesting: a million groups read whole, without running out of
// stack (the time it takes, at two depths, is BM_RtfDeepGroups's).
TEST(RtfReader, DeepNestingIsReadWhole) {
    // The small depth tells a plain fault in group handling from one that shows up only when the
    // nesting is extreme.
    for (const int depth : {1000, 1'000'000}) {
        SCOPED_TRACE(depth);
        const QByteArray rtf = QByteArray(depth, '{') + "x" + QByteArray(depth, '}');
        RecordingRtfReader r;
        r.parse(rtf);
        // The single x sits in the innermost group, so it arrives only if the opening braces
        // before it were all read.
        EXPECT_EQ(r.text(), QStringLiteral("x"));
    }
}

// The command logs go to the Desktop folder: the dump replaces its file,
// the missing-command log adds a line each time.
TEST(RtfReader, CommandLogsGoToTheDesktop) {
    // A temporary folder acts as the home folder, so the test neither writes to the user's desktop
    // nor finds older logs there. It is deleted at the end of the test.
    QTemporaryDir home;
    // Kept for putting back below, because the environment is shared by the tests that run later
    // in this process.
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toUtf8());
    // On Linux the desktop folder can be set in a file of the configuration folder. Pointing that
    // at a place without such a file makes the one under HOME count.
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    // Opening a file for writing does not create its folder.
    QDir(home.path()).mkpath(QStringLiteral("Desktop"));
    // Makes the logging method callable from the test.
    struct Logger : tv::RTFReader {
        using RTFReader::LogMissingCommands;
    } r;
    r.LogAllCommands("{\\rtf1 Hi}");
    // A second, different dump: if the file were added to instead of replaced, the text of the
    // first would still be in it.
    r.LogAllCommands("{\\b}");
    r.LogMissingCommands(QStringLiteral("RTFReader.ParseControlWord: \\zzz"));
    // The same line once more, since a repeated command must be logged again and not be left out
    // as already known.
    r.LogMissingCommands(QStringLiteral("RTFReader.ParseControlWord: \\zzz"));
    // A file that cannot be opened gives "(none)", so that a missing log is not mistaken for an
    // empty one.
    const auto read = [&](const char* name) {
        QFile f(home.path() + QStringLiteral("/Desktop/") + QLatin1String(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("(none)");
    };
    // Both logs are read before the environment is restored and before anything is compared.
    const QString dump = read("RTF Command Log.txt");
    const QString missing = read("RTF Missing Commands.txt");
    qputenv("HOME", oldHome);
    // qgetenv gives an empty value for a variable that was not set. Writing that back would leave
    // it set but empty, so it is removed instead.
    if (oldConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
    // Only the second dump is left, one entry to a line with a line end after the last. The blank
    // after "\b:" is where a parameter would stand.
    EXPECT_EQ(dump, QStringLiteral("Group Begin: Level 1\nControlWord: \\b: \nGroup End:  Level 1\n"));
    EXPECT_EQ(missing, QStringLiteral("RTFReader.ParseControlWord: \\zzz\nRTFReader.ParseControlWord: \\zzz\n"));
}
