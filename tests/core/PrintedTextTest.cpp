// Text printed into a PDF from a colour bitmap font, which a PDF cannot draw
// from: each such character is drawn from a monochrome font that has it, in
// the text's colour and within the room the layout gave it, or as a picture
// of its colour glyph where no font has it; never left blank. The fonts the
// test needs come with it (squares, tests/support/SquareFonts.h): red
// pictures in the colour font, outlines in the other. The pages are read
// back as pdftoppm draws them.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextLayout>

#include "framework/core/Fonts.h"
#include "framework/core/Graphics.h"
#include "framework/core/PdfDocument.h"
#include "framework/core/PrintedText.h"
#include "framework/core/VectorPicture.h"
#include "support/PdfWords.h"
#include "support/SquareFonts.h"

namespace {

const QString kColourSquares = QStringLiteral("Tavro Colour Squares");
const QString kOutlineSquares = QStringLiteral("Tavro Outline Squares");

// Characters of the private use area beyond U+FFFF, which no installed font
// is expected to have: the first the outline font has, the second only the
// colour font.
constexpr char32_t kInOutlineFont = 0xF0010;
constexpr char32_t kInColourFontOnly = 0xF0011;

// The man, woman, girl and boy of the family sequence, a thumb and its skin tone.
const std::vector<char32_t> kEmoji = {0x1F468, 0x1F469, 0x1F467, 0x1F466, 0x1F44D, 0x1F3FD, 0x200D};

std::vector<char32_t> with(std::vector<char32_t> list, std::initializer_list<char32_t> more) {
    list.insert(list.end(), more);
    return list;
}

QString text(std::u32string_view s) { return QString::fromUcs4(s.data(), qsizetype(s.size())); }

enum class Ink { Text, Picture };

// The text's colour, and the colour font's.
const QColor kTextColour(0, 0, 255);
const QColor kPictureColour(255, 0, 0);

bool isInk(QRgb p, Ink ink) {
    return ink == Ink::Text ? qBlue(p) > 128 && qRed(p) < 160 && qGreen(p) < 160
                            : qRed(p) > 128 && qGreen(p) < 100 && qBlue(p) < 100;
}

bool isBlank(QRgb p) { return qRed(p) > 240 && qGreen(p) > 240 && qBlue(p) > 240; }

class PrintedText : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            GTEST_SKIP() << "pdftoppm (poppler-utils, installed by dev/install-deps) is missing";
        ASSERT_TRUE(fonts_.allAdded());
    }

    tvtest::AddedFonts fonts_{{tvtest::colourSquareFont(kColourSquares, with(kEmoji, {kInOutlineFont, kInColourFontOnly}),
                                                        kPictureColour),
                               tvtest::outlineSquareFont(kOutlineSquares, with(kEmoji, {kInOutlineFont}))}};
    QTemporaryDir dir_;
};

TEST_F(PrintedText, ACharacterOfAColourFontIsDrawnFromAnotherNeverLeftBlank) {
    enum class Way { Line, Wrapped, VectorPicture };
    struct Row {
        const char* what;
        QString text;
        Way way;
        Ink ink;
    };
    const Row rows[] = {
        {"a man", text(U"\U0001F468"), Way::Line, Ink::Text},
        {"a family joined by zero-width joiners", text(U"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"),
         Way::Line, Ink::Text},
        {"a thumb with its skin tone", text(U"\U0001F44D\U0001F3FD"), Way::Line, Ink::Text},
        {"a character only the test's outline font has", text(U"\U000F0010"), Way::Line, Ink::Text},
        {"a character no monochrome font has", text(U"\U000F0011"), Way::Line, Ink::Picture},
        {"a family in a wrapped text", text(U"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"),
         Way::Wrapped, Ink::Text},
        {"a man in a vector picture's text", text(U"\U0001F468"), Way::VectorPicture, Ink::Text},
        {"a picture in a vector picture's text", text(U"\U000F0011"), Way::VectorPicture, Ink::Picture},
    };
    constexpr double kLeft = 20, kSize = 20, kLine = 40;
    const double pageHeight = kLine * (std::size(rows) + 1);
    fw::PdfDocument pdf(300, pageHeight);
    std::vector<double> rooms;
    {
        fw::Graphics g(pdf);
        g.setTextFont(kColourSquares);
        g.setTextSize(kSize);
        g.setForeColor(kTextColour);
        for (std::size_t i = 0; i < std::size(rows); ++i) {
            const Row& row = rows[i];
            const double baseline = kLine * double(i + 1);
            rooms.push_back(QFontMetricsF(g.font()).horizontalAdvance(row.text));
            switch (row.way) {
            case Way::Line:
                g.drawText(row.text, kLeft, baseline);
                break;
            case Way::Wrapped:
                g.drawText(row.text, kLeft, baseline, 250);
                break;
            case Way::VectorPicture: {
                fw::StringShape s;
                s.text = row.text;
                s.textFont = kColourSquares;
                s.textSize = kSize;
                s.fillColor = kTextColour;
                s.x = kLeft + rooms.back() / 2; // drawn centred on its place
                s.y = baseline;
                g.drawObject(s, 0, 0);
                break;
            }
            }
        }
    }
    const QString path = dir_.filePath(QStringLiteral("text.pdf"));
    pdf.save(path);
    const QImage page = tvtest::pdfPagePicture(path);
    ASSERT_FALSE(page.isNull());
    ASSERT_EQ(page.height(), int(pageHeight));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.what);
        const int baseline = int(kLine * double(i + 1));
        const int top = baseline - int(kSize), bottom = baseline + 4;
        const int left = int(kLeft), right = int(std::ceil(kLeft + rooms[i]));
        ASSERT_GT(right - left, 4);
        int inked = 0, outside = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QRgb p = page.pixel(x, y);
                if (x >= left - 1 && x <= right + 1)
                    inked += isInk(p, row.ink) ? 1 : 0;
                else
                    outside += isBlank(p) ? 0 : 1;
            }
        // Each square, or a glyph of the monochrome font that has the
        // character, covers many pixels; a blank gap none.
        EXPECT_GE(inked, 40);
        EXPECT_EQ(outside, 0) << "drawn beyond the room the layout gave it";
    }
}

TEST_F(PrintedText, TheRestOfTheLineStaysWhereTheLayoutPutsIt) {
    // The squares of the colour font stand between letters it lacks; on the
    // page the letters keep the places the layout measured, and copy out.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils, installed by dev/install-deps) is missing";
    const QString line = text(U"Ab \U0001F468\u200D\U0001F469 cD \U000F0011 Ef");
    fw::PdfDocument pdf(400, 60);
    QFont font;
    {
        fw::Graphics g(pdf);
        g.setTextFont(kColourSquares);
        g.setTextSize(20);
        font = g.font();
        g.drawText(line, 10, 40);
    }
    const QString path = dir_.filePath(QStringLiteral("line.pdf"));
    pdf.save(path);
    const auto pages = tvtest::pdfWordBoxes(path);
    ASSERT_EQ(pages.size(), 1);
    const QFontMetricsF metrics(font);
    const struct {
        QString word;
        qsizetype at;
    } words[] = {{QStringLiteral("Ab"), 0}, {QStringLiteral("cD"), line.indexOf(QStringLiteral("cD"))},
                 {QStringLiteral("Ef"), line.indexOf(QStringLiteral("Ef"))}};
    for (const auto& w : words) {
        SCOPED_TRACE(w.word.toStdString());
        const qsizetype found = pages[0].texts.indexOf(w.word);
        ASSERT_GE(found, 0) << pages[0].texts.join(QLatin1Char('|')).toStdString();
        EXPECT_NEAR(pages[0].words[found].left(), 10 + metrics.horizontalAdvance(line.left(w.at)), 1.5);
    }
}

TEST(PrintedTextFonts, AColourBitmapFontIsToldFromAnOutlineFont) {
    tvtest::AddedFonts fonts({tvtest::colourSquareFont(kColourSquares, kEmoji, kPictureColour),
                              tvtest::outlineSquareFont(kOutlineSquares, kEmoji)});
    ASSERT_TRUE(fonts.allAdded());
    const auto raw = [](const QString& family) {
        QFont f(family);
        f.setPixelSize(20);
        f.setStyleStrategy(QFont::NoFontMerging);
        return QRawFont::fromFont(f);
    };
    EXPECT_TRUE(fw::isColourBitmapFont(raw(kColourSquares)));
    EXPECT_FALSE(fw::isColourBitmapFont(raw(kOutlineSquares)));
    EXPECT_FALSE(fw::isColourBitmapFont(QRawFont()));
}

// The fonts of this machine, where one of them is a colour font that the
// layout takes emoji from (as a desktop with Noto Color Emoji does): the
// printed page shows every emoji of a line in an ordinary font.
TEST(PrintedTextInstalledFonts, EmojiFromTheMachinesColourFontArePrintedNotLeftBlank) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils, installed by dev/install-deps) is missing";
    const QString emoji[] = {text(U"\U0001F44D\U0001F3FD"),
                             text(U"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"),
                             text(U"\U0001F600")};
    QString line = QStringLiteral("x");
    for (const QString& e : emoji)
        line += e + QStringLiteral("x");
    QFont font = fw::makeFont(QStringLiteral("DejaVu Sans"), 24);
    {
        QImage probe(1, 1, QImage::Format_ARGB32);
        QTextLayout layout(line, font, &probe);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        if (std::none_of(runs.begin(), runs.end(), [](const QGlyphRun& r) { return fw::isColourBitmapFont(r.rawFont()); }))
            GTEST_SKIP() << "the layout takes none of these emoji from a colour font on this machine (as it does "
                            "where fonts-noto-color-emoji is installed and no monochrome emoji font comes before it)";
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("emoji.pdf"));
    fw::PdfDocument pdf(400, 60);
    {
        fw::Graphics g(pdf);
        g.setTextFont(QStringLiteral("DejaVu Sans"));
        g.setTextSize(24);
        font = g.font();
        g.drawText(line, 10, 40);
    }
    pdf.save(path);
    const QImage page = tvtest::pdfPagePicture(path);
    ASSERT_FALSE(page.isNull());
    const QFontMetricsF metrics(font);
    qsizetype at = 1;
    for (const QString& e : emoji) {
        SCOPED_TRACE(e.toStdString());
        const int left = int(10 + metrics.horizontalAdvance(line.left(at)));
        const int right = int(10 + metrics.horizontalAdvance(line.left(at + e.size())));
        at += e.size() + 1;
        int inked = 0;
        for (int y = 40 - 24; y <= 44; ++y)
            for (int x = left + 1; x < right - 1; ++x)
                inked += isBlank(page.pixel(x, y)) ? 0 : 1;
        EXPECT_GE(inked, 30) << "a blank gap from " << left << " to " << right;
    }
}

} // namespace
