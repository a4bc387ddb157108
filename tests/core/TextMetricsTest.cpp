#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextLayout>

#include "framework/core/Fonts.h"
#include "framework/core/TextMetrics.h"
#include "support/GeneratedLabels.h"
#include "support/TestSupport.h"

namespace {

// The fonts of a net's default types: their labels at two sizes and bold,
// and the heads' bold italic (a sans serif that kerns and joins).
const fw::TextFont kNetFonts[] = {{QStringLiteral("Arial"), 9},
                                  {QStringLiteral("Arial"), 14},
                                  {QStringLiteral("Arial"), 9, true},
                                  {QStringLiteral("Arial"), 9, true, true}};

std::string described(const fw::TextFont& font) {
    return QStringLiteral("%1 %2 bold %3 italic %4")
        .arg(font.name)
        .arg(font.size)
        .arg(font.bold)
        .arg(font.italic)
        .toStdString();
}

TEST(FontsTest, PixelSizesStayWithinBounds) {
    struct Row {
        const char* name;
        QString font;
        double size;
        int pixels;
    };
    const Row rows[] = {
        {"rounded", QStringLiteral("Geneva"), 10.6, 11},
        {"at least one", QStringLiteral("Geneva"), 0.2, 1},
        {"zero is the default", QString(), 0, 12},
        {"negative is the default", QStringLiteral("SmallSystem"), -5, 10},
        {"not a number is the default", QString(), std::nan(""), 12},
        {"the largest stays", QStringLiteral("Geneva"), 2000, 2000},
        {"beyond any int is cut to the largest", QStringLiteral("Geneva"), 9.22e18, fw::kMaxFontPixelSize},
        {"infinity is cut to the largest", QStringLiteral("Geneva"), HUGE_VAL, fw::kMaxFontPixelSize},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(fw::fontPixelSize(r.font, r.size), r.pixels);
    }
}

TEST(TextMetricsTest, FixedMetricsAreExact) {
    struct Row {
        const char* name;
        fw::TextFont font;
        QString text;
        double width, ascent, descent, height, lineHeight;
    };
    const Row rows[] = {
        {"12 px", {QStringLiteral("Geneva"), 12}, QStringLiteral("abc"), 21.6, 9.6, 2.4, 12, 14.4},
        {"bold and italic change nothing", {QStringLiteral("Times"), 12, true, true, true}, QStringLiteral("abc"),
         21.6, 9.6, 2.4, 12, 14.4},
        {"default size", {QString(), 0}, QStringLiteral("ab"), 14.4, 9.6, 2.4, 12, 14.4},
        {"small system default", {QStringLiteral("SmallSystem"), 0}, QStringLiteral("ab"), 12, 8, 2, 10, 12},
        {"sizes round to whole pixels", {QStringLiteral("Geneva"), 10.6}, QStringLiteral("a"), 6.6, 8.8, 2.2, 11,
         13.2},
        {"spacing after every character", {QStringLiteral("Geneva"), 10, false, false, false, 1.5},
         QStringLiteral("abcd"), 30, 8, 2, 10, 12},
        {"empty text", {QStringLiteral("Geneva"), 10}, QString(), 0, 8, 2, 10, 12},
    };
    const fw::FixedTextMetrics m;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(m.width(r.font, r.text), r.width);
        EXPECT_EQ(m.ascent(r.font), r.ascent);
        EXPECT_EQ(m.descent(r.font), r.descent);
        EXPECT_EQ(m.height(r.font), r.height);
        EXPECT_EQ(m.lineHeight(r.font), r.lineHeight);
    }
}

// The fonts built here by hand, as the font names map on every machine with
// DejaVu.
TEST(TextMetricsTest, QtMetricsAreThoseOfTheInstalledFont) {
    struct Row {
        const char* name;
        fw::TextFont font;
        QString family;
    };
    const Row rows[] = {
        {"sans serif", {QStringLiteral("Helvetica"), 12}, QStringLiteral("DejaVu Sans")},
        {"bold fixed", {QStringLiteral("Courier"), 10, true}, QStringLiteral("DejaVu Sans Mono")},
        {"italic serif, spaced", {QStringLiteral("Times"), 18, false, true, false, 2}, QStringLiteral("DejaVu Serif")},
    };
    const fw::QtTextMetrics m;
    const QString text = QStringLiteral("Repertory grid");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QFont f(r.family);
        f.setPixelSize(int(r.font.size));
        f.setBold(r.font.bold);
        f.setItalic(r.font.italic);
        if (r.font.spacing != 0)
            f.setLetterSpacing(QFont::AbsoluteSpacing, r.font.spacing);
        const QFontMetricsF qt(f);
        EXPECT_EQ(m.width(r.font, text), qt.horizontalAdvance(text));
        EXPECT_EQ(m.ascent(r.font), qt.ascent());
        EXPECT_EQ(m.descent(r.font), qt.descent());
        EXPECT_EQ(m.height(r.font), qt.height());
        EXPECT_EQ(m.lineHeight(r.font), qt.lineSpacing());
        EXPECT_GT(m.width(r.font, text), 0);
    }
}

// The measurer keeps the fonts and widths it measured last: whatever it
// keeps, every answer is the fresh measure of that text in that font, when
// the same text comes in another font, a font comes back after more others
// than are kept, or a text is too long to keep.
TEST(TextMetricsTest, KeptMeasuresAnswerAsFreshOnes) {
    fw::QtTextMetrics::forget();
    QList<fw::TextFont> fonts;
    for (int size = 8; size <= 18; ++size)
        fonts.append({size % 3 == 0 ? QStringLiteral("Times") : QStringLiteral("Geneva"), double(size), size % 2 == 0,
                      size % 4 == 1});
    fonts.append({QStringLiteral("Geneva"), 12, false, false, false, 3});
    const QStringList texts{QStringLiteral("Node"), QStringLiteral("Node 12"), QStringLiteral("WWW iii"),
                            QStringLiteral("of the net"), QString(),
                            QStringLiteral("a label long enough that it is measured afresh every time it comes, "
                                           "whatever was measured before it")};
    const fw::QtTextMetrics m;
    for (int round = 0; round < 3; ++round) {
        for (const fw::TextFont& font : fonts) {
            const QFontMetricsF fresh(font.toQFont());
            for (const QString& text : texts) {
                SCOPED_TRACE(QStringLiteral("round %1, %2 %3 bold %4 italic %5 spacing %6, \"%7\"")
                                 .arg(round)
                                 .arg(font.name)
                                 .arg(font.size)
                                 .arg(font.bold)
                                 .arg(font.italic)
                                 .arg(font.spacing)
                                 .arg(text)
                                 .toStdString());
                EXPECT_EQ(m.width(font, text), fresh.horizontalAdvance(text));
                EXPECT_EQ(m.ascent(font), fresh.ascent());
                EXPECT_EQ(m.height(font), fresh.height());
            }
        }
    }
}

// A font keeps the widths of thousands of short texts before it starts
// afresh: texts of every length it keeps, many more than fill its first
// table and its first block of characters, and then more than it keeps at
// all, each measure as fresh whether it was kept, found again or dropped.
TEST(TextMetricsTest, ManyKeptWidthsAnswerAsFreshOnes) {
    fw::QtTextMetrics::forget();
    const fw::TextFont font{QStringLiteral("Geneva"), 13, false, false};
    const QFontMetricsF fresh(font.toQFont());
    const fw::QtTextMetrics m;
    // A Greek letter keeps every text from being added up from its
    // characters: each goes through the kept widths.
    const auto text = [](int i) {
        return QStringLiteral("\u03b1%1").arg(i).leftJustified(1 + i % 80, QLatin1Char('w'), true);
    };
    for (const int count : {3000, 3000, 6000, 6000}) {
        for (int i = 0; i < count; ++i) {
            const QString t = text(i);
            const double w = m.width(font, t);
            if (w != fresh.horizontalAdvance(t))
                FAIL() << "text " << i << " of " << count << ": " << w << " for " << fresh.horizontalAdvance(t);
        }
    }
}

// Short Latin lines are added up from their characters' advances where the
// font neither kerns nor joins a pair of them: every line a label breaks
// into, in the fonts nets use, must still measure exactly as Qt shapes it,
// with kerned pairs ("AV", "Te", "To"), ligatures ("fi", "ffl"), digits and
// punctuation inside and around the words, lines without a letter, runs of
// spaces, accented letters and characters that are always shaped.
// Each label's lines as line breaking could try them: cut at each blank
// into the part before and the part after, and whole.
QStringList linesOfLabels(const QStringList& labels) {
    QStringList lines;
    for (const QString& label : labels) {
        for (qsizetype space = label.indexOf(QLatin1Char(' ')); space >= 0;
             space = label.indexOf(QLatin1Char(' '), space + 1))
            lines.append(label.left(space)), lines.append(label.mid(space + 1));
        lines.append(label);
    }
    return lines;
}

TEST(TextMetricsTest, AddedUpLinesMeasureAsShapedOnes) {
    const QStringList words{
        QStringLiteral("Node"), QStringLiteral("AVATAR"), QStringLiteral("Te"), QStringLiteral("To"),
        QStringLiteral("Wave"), QStringLiteral("fi"), QStringLiteral("office"), QStringLiteral("waffle"),
        QStringLiteral("17"), QStringLiteral("1,000.50"), QStringLiteral("(a)"), QStringLiteral("\"net\""),
        QStringLiteral("L'Yeux"), QStringLiteral("r."), QStringLiteral("F."), QStringLiteral("-"),
        QStringLiteral("x/y"), QStringLiteral("ÉTÉ"), QStringLiteral("façade"), QStringLiteral("Ærø"),
        QStringLiteral("1/2"), QStringLiteral("T,"), QStringLiteral("P."), QStringLiteral("Yo!"),
        QStringLiteral("—dash"), QStringLiteral("中"), QStringLiteral("tab\there"), QString(),
        QStringLiteral("11"), QStringLiteral("77"), QStringLiteral(".."), QStringLiteral("%$#@"),
        QStringLiteral("\u00e9"), QStringLiteral("e\u0301"), QStringLiteral("ﬁ"), QStringLiteral("«»")};
    // Every line of generated labels that line breaking could try.
    QStringList lines = linesOfLabels(tvtest::generatedLabels(words, 400, 6, 7, false));
    for (const QString& word : words)
        lines.append(word);
    for (char16_t a = 0x20; a < 0x7f; ++a)
        for (char16_t b : {u'A', u'V', u'T', u'e', u'o', u'f', u'i', u'1', u'7', u'.', u',', u' ', u'-', u'é'})
            lines.append(QString(QChar(a)) + QChar(b)), lines.append(QString(QChar(b)) + QChar(a));
    const fw::TextFont fonts[] = {
        {QStringLiteral("Geneva"), 9},   {QStringLiteral("Geneva"), 10},  {QStringLiteral("Geneva"), 12},
        {QStringLiteral("Geneva"), 12, true}, {QStringLiteral("Geneva"), 14, false, true},
        {QStringLiteral("Times"), 12},   {QStringLiteral("Times"), 24, true, true},
        {QStringLiteral("Courier"), 10}, {QStringLiteral("Chicago"), 12},
        {QStringLiteral("Liberation Sans"), 12}, {QStringLiteral("Liberation Serif"), 13, false, true},
        {QStringLiteral("Geneva"), 12, false, false, false, 1.5}};
    // The fixture holds pairs that the sans serif font does kern.
    const QFontMetricsF sans(fw::TextFont{QStringLiteral("Geneva"), 12}.toQFont());
    EXPECT_NE(sans.horizontalAdvance(QStringLiteral("AV")),
              sans.horizontalAdvance(QLatin1Char('A')) + sans.horizontalAdvance(QLatin1Char('V')));
    const fw::QtTextMetrics m;
    for (const fw::TextFont& font : fonts) {
        fw::QtTextMetrics::forget();
        const QFontMetricsF fresh(font.toQFont());
        for (int round = 0; round < 2; ++round)
            for (const QString& line : lines)
                ASSERT_EQ(m.width(font, line), fresh.horizontalAdvance(line))
                    << font.name.toStdString() << " " << font.size << " bold " << font.bold << " italic "
                    << font.italic << " spacing " << font.spacing << ", \"" << line.toStdString() << "\"";
    }
}

// Hebrew text without points is added up from its characters' advances as
// Latin text is, in lines of Hebrew alone and of both scripts (each pair as
// Qt shapes it in its script's run, a blank or digit in either): every line
// must measure to the bit as Qt shapes the whole of it, whether the font
// learnt from the first line or only after shaping a few, in fonts that
// kern differently: Hebrew words, numbers and punctuation among them, the
// hyphen and abbreviation marks of Hebrew, brackets (drawn mirrored in
// right-to-left runs), Latin words beside them, and lines shaped whole all
// the same (points, Arabic).
TEST(TextMetricsTest, HebrewLinesAndLinesOfBothScriptsMeasureAsShapedOnes) {
    const QStringList words{
        QStringLiteral("שלום"), QStringLiteral("עולם"), QStringLiteral("המשתתפים"), QStringLiteral("מתארים"),
        QStringLiteral("2027"), QStringLiteral("Tavro"), QStringLiteral("AV"), QStringLiteral("office"),
        QStringLiteral("תל־אביב"), QStringLiteral("צה״ל"), QStringLiteral("ח׳"), QStringLiteral("(יפה)"),
        QStringLiteral("[1]"), QStringLiteral("«ציטוט»"), QStringLiteral("3.14,"), QStringLiteral("-"),
        QStringLiteral("שָׁלוֹם"), QStringLiteral("مرحبا"), QStringLiteral("ך."), QStringLiteral("ף!"),
        QStringLiteral("ן:"), QStringLiteral("וְ"), QStringLiteral("1999"), QStringLiteral("x/y")};
    QStringList lines = linesOfLabels(tvtest::generatedLabels(words, 300, 5, 11, false));
    // Every pair of Hebrew letters, and each letter beside a blank, a digit,
    // a comma and a Latin letter.
    for (char16_t a = 0x05d0; a <= 0x05ea; ++a) {
        for (char16_t b = 0x05d0; b <= 0x05ea; ++b)
            lines.append(QString(QChar(a)) + QChar(b));
        for (char16_t b : {u' ', u'7', u',', u'a', u'T'})
            lines.append(QString(QChar(a)) + QChar(b)), lines.append(QString(QChar(b)) + QChar(a));
    }
    const fw::TextFont fonts[] = {{QStringLiteral("DejaVu Sans"), 12},       {QStringLiteral("DejaVu Sans"), 11, true},
                                  {QStringLiteral("Liberation Sans"), 12},   {QStringLiteral("Geneva"), 12},
                                  {QStringLiteral("Times"), 14, false, true}, {QStringLiteral("Courier"), 10}};
    const fw::QtTextMetrics m;
    for (const bool many : {true, false})
        for (const fw::TextFont& font : fonts) {
            SCOPED_TRACE(described(font) + (many ? ", learning at once" : ", learning later"));
            std::optional<fw::MeasuringManyTexts> ahead;
            if (many)
                ahead.emplace();
            fw::QtTextMetrics::forget();
            const QFontMetricsF fresh(font.toQFont());
            for (int round = 0; round < 2; ++round)
                for (const QString& line : lines)
                    ASSERT_EQ(m.width(font, line), fresh.horizontalAdvance(line)) << "\"" << line.toStdString() << "\"";
        }
}

// The pairs of a font are learnt many at a time, from the characters met so
// far, in strings long enough to be cut into pieces: whatever order lines come
// in, and however many new characters the first one brings, every line of two
// or three characters of an alphabet full of kerned and joined pairs ("AV",
// "Te", "fi", "ffl", "r.") must measure as Qt shapes it, in fonts that kern and
// join differently.
TEST(TextMetricsTest, PairsLearntManyAtATimeMeasureAsShapedOnes) {
    const QString alphabet = QStringLiteral("AVTWYLPFfilrtoey.,-' 1704()\"/ÉÀàçæ");
    QStringList lines;
    for (const QChar a : alphabet)
        for (const QChar b : alphabet) {
            lines.append(QString(a) + b);
            for (const QChar c : QStringLiteral("fiVA. 1"))
                lines.append(QString(a) + b + c);
        }
    // The fixture: the sans serif font joins "fi" into one glyph and kerns "AV".
    const QFont sansFont = fw::TextFont{QStringLiteral("Geneva"), 12}.toQFont();
    QTextLayout joined(QStringLiteral("fi"), sansFont);
    joined.beginLayout();
    joined.createLine();
    joined.endLayout();
    ASSERT_EQ(joined.glyphRuns().size(), 1);
    EXPECT_EQ(joined.glyphRuns()[0].glyphIndexes().size(), 1);
    const QFontMetricsF sans(sansFont);
    EXPECT_NE(sans.horizontalAdvance(QStringLiteral("AV")),
              sans.horizontalAdvance(QLatin1Char('A')) + sans.horizontalAdvance(QLatin1Char('V')));
    struct Order {
        const char* name;
        // The first line measured, then the pairs in their order or reversed.
        QString first;
        bool reversed;
    };
    const Order orders[] = {
        {"pair by pair", QString(), false},
        {"backwards", QString(), true},
        {"all characters at once", alphabet + alphabet, false},
        {"all but the letters' line first", QStringLiteral("1704 .,-' ()/"), true},
    };
    const fw::TextFont fonts[] = {{QStringLiteral("Geneva"), 12},
                                  {QStringLiteral("Times"), 17, true, false},
                                  {QStringLiteral("Liberation Sans"), 12},
                                  {QStringLiteral("Liberation Serif"), 24, false, true}};
    const fw::QtTextMetrics m;
    for (const fw::TextFont& font : fonts) {
        const QFontMetricsF fresh(font.toQFont());
        for (const Order& order : orders)
            for (const bool many : {false, true}) {
                SCOPED_TRACE(font.name.toStdString() + ", " + order.name + (many ? ", many texts ahead" : ""));
                fw::QtTextMetrics::forget();
                // A font shapes its first few texts one by one and learns
                // pairs from the next: single characters, which teach no
                // pair, use those up, so that learning starts at the order's
                // first line. Where many texts are announced, a font learns
                // from its first.
                std::optional<fw::MeasuringManyTexts> ahead;
                if (many)
                    ahead.emplace();
                for (qsizetype i = 0; i < (many ? 0 : fw::QtTextMetrics::kShapedBeforeLearning); ++i) {
                    const QString single(QChar(char16_t(0x100 + i)));
                    ASSERT_EQ(m.width(font, single), fresh.horizontalAdvance(single));
                }
                if (!order.first.isEmpty()) {
                    ASSERT_EQ(m.width(font, order.first), fresh.horizontalAdvance(order.first));
                }
                for (qsizetype i = 0; i < lines.size(); ++i) {
                    const QString& line = lines[order.reversed ? lines.size() - 1 - i : i];
                    ASSERT_EQ(m.width(font, line), fresh.horizontalAdvance(line))
                        << "\"" << line.toStdString() << "\"";
                }
            }
    }
}

// A font that is to measure many texts learns the pairs of each line as it
// comes (every pair of digits with the first digit, a character beside a
// digit with all ten), and once it has shaped many lines, the pairs of all
// the characters it has met. Whatever it learnt from, in the fonts of a net's
// types (9 and 14 pixels, bold, and the bold italic of the heads), every line
// must measure as Qt shapes the whole of it: kerned pairs, ligatures, digits
// beside letters and punctuation, combining marks, other scripts, lines
// without letters.
TEST(TextMetricsTest, PairsLearntFromTheLinesMeasureAsShapedOnes) {
    const QStringList texts{
        QStringLiteral("Node 1999 of the net"), QStringLiteral("AVATAR To Te"), QStringLiteral("office waffle"),
        QStringLiteral("ﬁne ffl"), QStringLiteral("7 of 10"), QStringLiteral("0.50"), QStringLiteral("12:30, 1/2"),
        QStringLiteral("(19)"), QStringLiteral("T1 V7 A4"), QStringLiteral("Yo! L'Yeux"), QStringLiteral("e\u0301te\u0301"),
        QStringLiteral("Ωmega and Node"), QStringLiteral("火 and 山"), QStringLiteral("façade Ærø"),
        QStringLiteral("r. F. P."), QStringLiteral("--  .."), QStringLiteral("x/y 3x"), QStringLiteral("Node 42")};
    // All pairs of the small and capital letters, more lines to learn from
    // than a font learns one by one.
    QStringList prose;
    for (char16_t a = u'a'; a <= u'z'; ++a)
        for (char16_t b = u'A'; b <= u'Z'; ++b)
            prose.append(QString(QChar(a)) + QChar(b));
    struct Row {
        const char* name;
        QStringList before;
    };
    const Row rows[] = {
        {"from the first line", {}},
        {"digits first", {QStringLiteral("1999"), QStringLiteral("Node 0")}},
        {"kerned and joined lines first", {QStringLiteral("AV office"), QStringLiteral("To ffl")}},
        {"after many lines", prose},
    };
    const fw::QtTextMetrics m;
    const fw::MeasuringManyTexts many;
    for (const fw::TextFont& font : kNetFonts) {
        const QFontMetricsF fresh(font.toQFont());
        for (const Row& row : rows) {
            SCOPED_TRACE(described(font) + ", " + row.name);
            fw::QtTextMetrics::forget();
            for (const QString& text : row.before)
                ASSERT_EQ(m.width(font, text), fresh.horizontalAdvance(text)) << "\"" << text.toStdString() << "\"";
            for (int round = 0; round < 2; ++round)
                for (const QString& text : texts)
                    ASSERT_EQ(m.width(font, text), fresh.horizontalAdvance(text))
                        << "\"" << text.toStdString() << "\"";
        }
    }
}

// A line that the font kerns or joins somewhere is measured from its words
// where no pair with a space departs from its two advances (the words it
// kerns shaped once, and kept, the others and the spaces added up). In the
// families the program offers and installs, plain, bold, italic and both, at
// two sizes, every line must measure to the bit as Qt shapes the whole of it:
// prose with punctuation, digits and quotes, kerned pairs ("AV", "To", "Wa",
// "ke", "y.", "f)"), ligatures ("fi", "ffl"), runs of spaces, leading and
// trailing spaces, pairs with a space the font kerns (" A", "T "), words
// without letters, and lines that are shaped whole all the same (other
// scripts, marks, tabs, letter spacing); more kerned words than a font keeps.
TEST(TextMetricsTest, LinesMeasuredByTheirWordsMeasureAsShapedOnes) {
    const QStringList words =
        QStringLiteral("Entry of the list, kept as a document paragraphs. AVATAR To Wave Type Lyre say. (if) office "
                       "waffle fine 17 1,000.50 1/2 (19) \"net\" 'quoted' L'Yeux r. P. F, Yo! x/y -- .. A T Y V "
                       "ÉTÉ façade Ærø people construe topic; grid: 2026-12-31")
            .split(QLatin1Char(' '));
    QStringList lines;
    const QStringList labels = tvtest::generatedLabels(words, 1500, 16, 5, false);
    for (qsizetype i = 0; i < labels.size(); ++i)
        lines.append(i % 5 == 1   ? QStringLiteral("  ") + labels[i]
                     : i % 5 == 2 ? labels[i] + QStringLiteral("   ")
                                  : labels[i]);
    lines << QStringLiteral("Ωmega To kept") << QStringLiteral("火 and kept") << QStringLiteral("te\u0301 kept To")
          << QStringLiteral("kept\tTo AV") << QStringLiteral("1/2 .. 17 -- 3") << QStringLiteral("AV")
          << QStringLiteral(" ") << QStringLiteral("   ") << QStringLiteral("kept  ") << QStringLiteral("  To");
    // More words to shape than a font keeps widths of.
    for (int i = 0; i < 2600; ++i)
        lines.append(QStringLiteral("Entry %1 kept%1 AVA%1 of the list").arg(i));
    QList<fw::TextFont> fonts;
    for (const QString& family :
         {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Sans Mono"),
          QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Serif"), QStringLiteral("Liberation Mono"),
          QStringLiteral("Nimbus Mono PS")})
        for (const double size : {9.0, 13.0})
            for (int style = 0; style < 4; ++style)
                fonts.append({family, size, (style & 1) != 0, (style & 2) != 0});
    fonts.append({QStringLiteral("DejaVu Sans"), 12, false, false, false, 1.5});
    // The fixture holds lines the sans serif font kerns inside a word only,
    // and a pair with a space that another font kerns.
    const QFontMetricsF sans(fw::TextFont{QStringLiteral("DejaVu Sans"), 12}.toQFont());
    EXPECT_NE(sans.horizontalAdvance(QStringLiteral("ke")),
              sans.horizontalAdvance(QLatin1Char('k')) + sans.horizontalAdvance(QLatin1Char('e')));
    EXPECT_EQ(sans.horizontalAdvance(QStringLiteral("t k")), sans.horizontalAdvance(QLatin1Char('t')) +
                                                               sans.horizontalAdvance(QLatin1Char(' ')) +
                                                               sans.horizontalAdvance(QLatin1Char('k')));
    const QFontMetricsF liberation(fw::TextFont{QStringLiteral("Liberation Sans"), 12}.toQFont());
    EXPECT_NE(liberation.horizontalAdvance(QStringLiteral(" A")),
              liberation.horizontalAdvance(QLatin1Char(' ')) + liberation.horizontalAdvance(QLatin1Char('A')));
    const fw::QtTextMetrics m;
    const fw::MeasuringManyTexts many;
    for (const fw::TextFont& font : fonts) {
        SCOPED_TRACE(described(font) + " spacing " + std::to_string(font.spacing));
        fw::QtTextMetrics::forget();
        const QFontMetricsF fresh(font.toQFont());
        for (int round = 0; round < 2; ++round)
            for (const QString& line : lines)
                ASSERT_EQ(m.width(font, line), fresh.horizontalAdvance(line)) << "\"" << line.toStdString() << "\"";
    }
}

// A layout measures many stretches of one label (its words, the lines it
// tries): those the measurer adds up from sums made once for the label must
// be Qt's shaped widths to the bit, in lines with and without letters, around
// kerned and joined pairs and characters never added up, before the font has
// learnt the label's pairs and after.
TEST(TextMetricsTest, StretchesAddedUpMeasureAsShapedOnes) {
    const QStringList texts{
        QStringLiteral("Node 1999 of the net"), QStringLiteral("AVATAR To Te"), QStringLiteral("office waffle"),
        QStringLiteral("ﬁne ffl 17"), QStringLiteral("7 of 10"), QStringLiteral("12:30, 1/2"),
        QStringLiteral("T1 V7 A4"), QStringLiteral("Ωmega and Node"), QStringLiteral("façade Ærø"),
        QStringLiteral("tab\there 11"), QStringLiteral("e\u0301te\u0301 te"), QStringLiteral("r. F. P.")};
    const fw::QtTextMetrics m;
    const fw::MeasuringManyTexts many;
    for (const fw::TextFont& font : kNetFonts) {
        SCOPED_TRACE(described(font));
        fw::QtTextMetrics::forget();
        const QFontMetricsF fresh(font.toQFont());
        qsizetype added = 0;
        for (int round = 0; round < 2; ++round)
            for (const QString& text : texts) {
                fw::StretchWidths stretches;
                const bool adding = m.stretchWidths(font, text, stretches);
                for (qsizetype from = 0; from < text.size(); ++from)
                    for (qsizetype to = from + 1; to <= text.size(); ++to) {
                        const QString stretch = text.mid(from, to - from);
                        if (const std::optional<double> w = adding ? stretches.of(from, to) : std::nullopt) {
                            ++added;
                            ASSERT_EQ(*w, fresh.horizontalAdvance(stretch)) << "\"" << stretch.toStdString() << "\"";
                        }
                        // Measured as well, so that the font learns its pairs.
                        ASSERT_EQ(m.width(font, stretch), fresh.horizontalAdvance(stretch));
                    }
            }
        EXPECT_GT(added, 0) << "no stretch was added up";
    }
    // Letter spacing is added up by no stretch, and the fixed metrics add up none.
    fw::StretchWidths stretches;
    EXPECT_FALSE(m.stretchWidths({QStringLiteral("Geneva"), 12, false, false, false, 1.5}, QStringLiteral("Node 7"), stretches));
    EXPECT_FALSE(fw::FixedTextMetrics().stretchWidths({QStringLiteral("Geneva"), 10}, QStringLiteral("Node 7"), stretches));
}

// The estimates shape nothing: the characters' own advances, close to the
// shaped width of ordinary text, and a fit that agrees with the estimated
// width of every prefix. The fixed metrics have none (their width is quick).
TEST(TextMetricsTest, EstimatesAddUpTheCharactersOwnAdvances) {
    const fw::QtTextMetrics m;
    const QString text = QStringLiteral("Élément, construct and grid: people construe a topic – 火 and 山 too");
    for (const fw::TextFont& font : {fw::TextFont{QStringLiteral("Helvetica"), 12},
                                     fw::TextFont{QStringLiteral("Times"), 18, true, true, false, 2}}) {
        SCOPED_TRACE(font.name.toStdString());
        const auto whole = m.estimatedWidth(font, text);
        ASSERT_TRUE(whole);
        EXPECT_NEAR(*whole, m.width(font, text), 0.03 * m.width(font, text));
        for (qsizetype n = 0; n <= text.size(); n += 7) {
            const auto prefix = m.estimatedWidth(font, QStringView(text).left(n));
            ASSERT_TRUE(prefix);
            EXPECT_EQ(m.estimatedFit(font, text, *prefix).value_or(-1), std::max<qsizetype>(n, 0)) << n;
        }
        EXPECT_EQ(m.estimatedFit(font, text, 1e9), text.size());
        EXPECT_EQ(m.estimatedFit(font, text, -1), 0);
        EXPECT_EQ(m.estimatedWidth(font, QString()), 0.0);
    }
    const fw::FixedTextMetrics fixed;
    EXPECT_FALSE(fixed.estimatedWidth({QStringLiteral("Geneva"), 12}, text));
    EXPECT_FALSE(fixed.estimatedFit({QStringLiteral("Geneva"), 12}, text, 100));
}

TEST(TextMetricsTest, TheProcessMeasurerIsQtUntilATestInstallsAnother) {
    const fw::FixedTextMetrics fixed;
    const fw::FixedTextMetrics inner;
    EXPECT_EQ(&fw::textMetrics(), &fw::qtTextMetrics());
    {
        fw::ScopedTextMetrics use(fixed);
        EXPECT_EQ(&fw::textMetrics(), &fixed);
        {
            fw::ScopedTextMetrics nested(inner);
            EXPECT_EQ(&fw::textMetrics(), &inner);
        }
        EXPECT_EQ(&fw::textMetrics(), &fixed);
    }
    EXPECT_EQ(&fw::textMetrics(), &fw::qtTextMetrics());
    // Null puts the Qt measurer back and says which one it replaced.
    EXPECT_EQ(fw::setTextMetrics(&fixed), &fw::qtTextMetrics());
    EXPECT_EQ(fw::setTextMetrics(nullptr), &fixed);
    EXPECT_EQ(&fw::textMetrics(), &fw::qtTextMetrics());
}

} // namespace
