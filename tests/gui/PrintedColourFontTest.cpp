// A printer's pages (a PDF file here) show the characters of a colour bitmap
// font, which the PDF cannot draw from, both in text drawn on the job and in
// a text document printed on it (text areas, the help viewer): a character a
// monochrome font has comes out of that font in the text's colour, one no
// such font has as a picture of its colour glyph. The fonts come with the
// test (squares, tests/support/SquareFonts.h): red pictures in the colour
// font, outlines in the other.
#include <memory>

#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include "framework/core/Graphics.h"
#include "framework/gui/Printing.h"
#include "support/PdfWords.h"
#include "support/SquareFonts.h"

namespace {

TEST(PrintedColourFont, APrintersPagesDrawAColourFontsCharactersFromAnotherFontOrAsPictures) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils, installed by dev/install-deps) is missing";
    const QString colourFamily = QStringLiteral("Tavro Colour Squares");
    // Private use characters beyond U+FFFF, which no installed font is
    // expected to have: the first in both fonts, the second in the colour one alone.
    constexpr char32_t kInBoth = 0xF0010, kInColourOnly = 0xF0011;
    tvtest::AddedFonts fonts({tvtest::colourSquareFont(colourFamily, {kInBoth, kInColourOnly}, Qt::red),
                              tvtest::outlineSquareFont(QStringLiteral("Tavro Outline Squares"), {kInBoth})});
    ASSERT_TRUE(fonts.allAdded());
    const char32_t both[] = {kInBoth, U' ', kInColourOnly};
    const QString text = QString::fromUcs4(both, 3);
    const QColor blue(0, 0, 255);
    enum class Way { DrawnText, TextDocument };
    const struct {
        const char* name;
        Way way;
    } rows[] = {{"text drawn on the job", Way::DrawnText}, {"a text document", Way::TextDocument}};
    QTemporaryDir dir;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = dir.filePath(QStringLiteral("%1.pdf").arg(int(row.way)));
        fw::PrinterSetup setup;
        setup.setPageSize(QSizeF(300, 200));
        setup.setMargins(QMarginsF(10, 10, 10, 10));
        setup.setOutputFileName(path);
        {
            const std::unique_ptr<fw::Graphics> job = fw::openPrinter(setup);
            ASSERT_NE(job, nullptr);
            if (row.way == Way::DrawnText) {
                job->setTextFont(colourFamily);
                job->setTextSize(20);
                job->setForeColor(blue);
                job->drawText(text, 10, 40);
            } else {
                QTextDocument document;
                QTextCharFormat format;
                QFont font(colourFamily);
                font.setPixelSize(20);
                format.setFont(font);
                format.setForeground(blue);
                QTextCursor(&document).insertText(text, format);
                fw::printDocument(document, *job);
            }
        }
        const QImage page = tvtest::pdfPagePicture(path);
        ASSERT_FALSE(page.isNull());
        int blueInk = 0, redInk = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QRgb p = page.pixel(x, y);
                blueInk += qBlue(p) > 160 && qRed(p) < 90 && qGreen(p) < 90 ? 1 : 0;
                redInk += qRed(p) > 160 && qGreen(p) < 90 && qBlue(p) < 90 ? 1 : 0;
            }
        // Each square covers some two hundred pixels; a blank gap none.
        EXPECT_GE(blueInk, 150) << "the character a monochrome font has";
        EXPECT_GE(redInk, 150) << "the character only the colour font has";
    }
}

} // namespace
