// A right-to-left paragraph in RTF: it says so ("\rtlpar"), gives the side
// the window shows its lines at as other programs read the alignment words
// (the right, unless it is centred), gives its right-to-left runs' font
// words again after "\rtlch", and reads back as it was; LibreOffice lays it
// out in the order and at the side the window shows.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextLayout>

#include "DocumentKit.h"
#include "OfficeKit.h"
#include "framework/core/Text.h"
#include "richtext/FTDocument.h"
#include "richtext/items/FTStyleRun.h"
#include "support/TestSupport.h"

namespace {

using tvtest::at;
using tvtest::documentWith;
using Align = tv::FTParagraph::Alignment_Type;

// One paragraph per text, each with its alignment, and `bold` (where not
// empty) made bold where it first stands in its paragraph.
struct DirectedParagraph {
    QString text;
    Align alignment;
    QString bold;
};

fw::Ref<tv::HeadlessTextControl> directedDocument(const std::vector<DirectedParagraph>& paragraphs) {
    QStringList texts;
    for (const auto& p : paragraphs)
        texts << p.text;
    auto control = documentWith(texts);
    const auto doc = control->getDoc();
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        const auto& p = paragraphs[i];
        doc->getParagraph(std::int64_t(i))->setAlignment(p.alignment);
        if (!p.bold.isEmpty()) {
            const auto from = p.text.indexOf(p.bold);
            doc->changeBoldStyle(at(doc, std::int64_t(i), from), at(doc, std::int64_t(i), from + p.bold.size()), true);
        }
    }
    return control;
}

// The texts of the paragraph's bold runs.
QStringList boldRuns(const tv::FTParagraph& p) {
    QStringList out;
    for (const auto& item : p.items())
        if (const auto run = item.as<tv::FTStyleRun>(); run && run->bold && !run->getText().isEmpty())
            out << run->getText();
    return out;
}

// The side the window shows the paragraph's lines at.
Align shownSide(const tv::FTParagraph& p) {
    return p.startsAtRight() ? Align::Right : p.drawnAlignment();
}

TEST(RtfDirection, ARightToLeftParagraphGoesOutAsOneAndComesBackAsItWas) {
    const struct Row {
        const char* what;
        DirectedParagraph paragraph;
        const char* words;   // how the paragraph's RTF begins
        int rtlRuns;         // runs that give their font words again after "\rtlch"
        int ltrAfter;        // of them, those that go on left to right ("\ltrch")
        Align back;
    } rows[] = {
        {"a Hebrew sentence of no alignment starts at the right",
         {QStringLiteral("שלום 2027 Tavro"), Align::None, {}}, "{\\pard \\rtlpar \\qr ", 1, 0, Align::Left},
        {"aligned left, with a bold word, starts at the right",
         {QStringLiteral("שלום עולם 2027 Tavro"), Align::Left, QStringLiteral("עולם")}, "{\\pard \\rtlpar \\qr ", 2,
         0, Align::Left},
        {"an Arabic sentence aligned right stands at the right, as one aligned to its start",
         {QStringLiteral("مرحبا بالعالم 42 Tavro"), Align::Right, {}}, "{\\pard \\rtlpar \\qr ", 1, 0, Align::Left},
        {"centred stays centred",
         {QStringLiteral("שלום 2027"), Align::Center, {}}, "{\\pard \\rtlpar \\qc ", 1, 0, Align::Center},
        {"a Latin sentence holding a Hebrew word reads left to right",
         {QStringLiteral("Tavro שלום 2027"), Align::Left, {}}, "{\\pard \\ql ", 1, 1, Align::Left},
        {"a Latin sentence aligned right is written as before",
         {QStringLiteral("Tavro 2027"), Align::Right, QStringLiteral("2027")}, "{\\pard \\qr ", 0, 0, Align::Right},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const auto control = directedDocument({row.paragraph});
        const auto doc = control->getDoc();
        const QString rtf = doc->getRTF();
        const auto body = rtf.indexOf(QStringLiteral("{\\pard "));
        ASSERT_GE(body, 0) << rtf.toStdString();
        EXPECT_TRUE(rtf.mid(body).startsWith(QLatin1String(row.words))) << rtf.mid(body).toStdString();
        EXPECT_EQ(rtf.count(QStringLiteral("\\rtlch ")), row.rtlRuns) << rtf.toStdString();
        EXPECT_EQ(rtf.count(QStringLiteral("\\ltrch ")), row.ltrAfter) << rtf.toStdString();

        auto other = tv::HeadlessTextControl::make();
        ASSERT_TRUE(other->getDoc()->insertRtfString(rtf));
        const auto p = other->getDoc()->getParagraph(0);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->getText(false), row.paragraph.text);
        EXPECT_EQ(p->isRightToLeft(), doc->getParagraph(0)->isRightToLeft());
        EXPECT_EQ(p->getAlignment(), row.back);
        EXPECT_EQ(shownSide(*p), shownSide(*doc->getParagraph(0)));
        EXPECT_EQ(boldRuns(*p), boldRuns(*doc->getParagraph(0)));
    }
}

// Another program's paragraph stands at the side it names where the window
// can show it there: a right-to-left one that is not centred at its start,
// the right; one whose text reads left to right at the side named.
TEST(RtfDirection, TheSideAnotherProgramGivesIsKept) {
    const struct Row {
        const char* rtf;
        QString text;
        Align alignment;
    } rows[] = {
        {"{\\rtf1\\ansi{\\pard\\rtlpar\\qr{\\rtlch \\u1513?\\u1500?\\u1493?\\u1501? 1}\\par}}",
         QStringLiteral("שלום 1"), Align::Left},
        {"{\\rtf1\\ansi{\\pard\\rtlpar\\ql{\\rtlch \\u1513?\\u1500?\\u1493?\\u1501? 1}\\par}}",
         QStringLiteral("שלום 1"), Align::Left},
        {"{\\rtf1\\ansi{\\pard\\rtlpar\\qc{\\rtlch \\u1513?\\u1500?\\u1493?\\u1501? 1}\\par}}",
         QStringLiteral("שלום 1"), Align::Center},
        {"{\\rtf1\\ansi{\\pard\\rtlpar\\qr{Tavro \\u1513?\\u1500?\\u1493?\\u1501?}\\par}}",
         QStringLiteral("Tavro שלום"), Align::Right},
        {"{\\rtf1\\ansi{\\pard\\rtlpar{\\rtlch \\u1513?\\u1500?\\u1493?\\u1501?}\\par}}",
         QStringLiteral("שלום"), Align::Left},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.rtf);
        auto control = tv::HeadlessTextControl::make();
        ASSERT_TRUE(control->getDoc()->insertRtfString(QString::fromLatin1(row.rtf)));
        const auto p = control->getDoc()->getParagraph(0);
        EXPECT_EQ(p->getText(false), row.text);
        EXPECT_EQ(p->getAlignment(), row.alignment);
    }
}

// The words of a paragraph from left to right as the bidirectional
// algorithm lays its line out in the paragraph's own direction: what the
// window shows.
QStringList wordsAsShown(const QString& text) {
    QTextLayout layout(text);
    QTextOption option;
    option.setTextDirection(fw::textDirection(text));
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    std::vector<std::pair<double, QString>> placed;
    static const QRegularExpression word(QStringLiteral("\\S+"));
    for (auto m = word.globalMatch(text); m.hasNext();) {
        const auto w = m.next();
        const double a = line.cursorToX(int(w.capturedStart()));
        const double b = line.cursorToX(int(w.capturedEnd()));
        placed.emplace_back((a + b) / 2, w.captured());
    }
    std::sort(placed.begin(), placed.end());
    QStringList out;
    for (const auto& p : placed)
        out << p.second;
    return out;
}

struct PdfWord {
    double top, left, right;
    QString text;
};

// The lines of a PDF's first page, top to bottom, each its words from left
// to right (pdftotext's boxes).
std::vector<std::vector<PdfWord>> pdfLines(const QString& pdftotext, const QString& pdf) {
    const QString html = tvtest::runProgram(pdftotext, {QStringLiteral("-bbox"), QStringLiteral("-f"),
                                                        QStringLiteral("1"), QStringLiteral("-l"),
                                                        QStringLiteral("1"), pdf, QStringLiteral("-")});
    static const QRegularExpression box(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    for (auto m = box.globalMatch(html); m.hasNext();) {
        const auto w = m.next();
        words.push_back({w.captured(2).toDouble(), w.captured(1).toDouble(), w.captured(3).toDouble(), w.captured(4)});
    }
    std::stable_sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) { return a.top < b.top; });
    // Words of one line may stand a little apart in height (a letter of
    // another script drawn from another font); the paragraphs stand a line
    // and more apart.
    std::vector<std::vector<PdfWord>> out;
    for (const auto& w : words) {
        if (out.empty() || w.top - out.back().front().top > 6)
            out.emplace_back();
        out.back().push_back(w);
    }
    for (auto& line : out)
        std::sort(line.begin(), line.end(), [](const PdfWord& a, const PdfWord& b) { return a.left < b.left; });
    return out;
}

// A PDF's text holds a right-to-left word's letters as they stand on the
// page, from the left: its own text backwards.
bool sameWord(const QString& onPage, const QString& word) {
    QString backwards = word;
    std::reverse(backwards.begin(), backwards.end());
    return onPage == word || onPage == backwards;
}

TEST(RtfDirectionInterop, LibreOfficeLaysRightToLeftParagraphsOutAsTheWindowShowsThem) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const std::vector<DirectedParagraph> paragraphs = {
        {QStringLiteral("שלום 2027 Tavro"), Align::None, QStringLiteral("שלום")},
        {QStringLiteral("עולם 42 Tavro"), Align::Right, {}},
        {QStringLiteral("Tavro 2027 שלום"), Align::Left, {}},
    };
    // Where each one stands: the right-to-left ones at the right.
    const bool atTheRight[] = {true, true, false};
    ASSERT_EQ(wordsAsShown(paragraphs[0].text),
              (QStringList{QStringLiteral("Tavro"), QStringLiteral("2027"), QStringLiteral("שלום")}));

    const auto control = directedDocument(paragraphs);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("directions.rtf"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(control->getDoc()->getRTF().toLatin1());
    }
    const QString pdf = tvtest::officeConvertedFile(soffice, file, QStringLiteral("pdf"), QStringLiteral("pdf"));
    ASSERT_FALSE(pdf.isEmpty()) << "LibreOffice made no PDF";
    const auto lines = pdfLines(pdftotext, pdf);
    ASSERT_EQ(lines.size(), paragraphs.size());
    // The page is a letter's, 612 points wide.
    const double middle = 612.0 / 2;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        SCOPED_TRACE(paragraphs[i].text.toStdString());
        const QStringList shown = wordsAsShown(paragraphs[i].text);
        ASSERT_EQ(lines[i].size(), std::size_t(shown.size()));
        for (qsizetype k = 0; k < shown.size(); ++k)
            EXPECT_TRUE(sameWord(lines[i][std::size_t(k)].text, shown[k]))
                << k << ": " << lines[i][std::size_t(k)].text.toStdString() << " for " << shown[k].toStdString();
        if (atTheRight[i])
            EXPECT_GT(lines[i].front().left, middle);
        else
            EXPECT_LT(lines[i].back().right, middle);
    }

    // A right-to-left word's weight is a setting of its own in LibreOffice.
    const QString flat =
        tvtest::officeConverted(soffice, file, QStringLiteral("fodt"), QStringLiteral("fodt"));
    const auto span = QRegularExpression(QStringLiteral("<text:span text:style-name=\"([^\"]+)\">שלום</text:span>"))
                          .match(flat);
    ASSERT_TRUE(span.hasMatch()) << flat.toStdString();
    const auto style = QRegularExpression(QStringLiteral("<style:style style:name=\"") +
                                          QRegularExpression::escape(span.captured(1)) +
                                          QStringLiteral("\"[^>]*>\\s*<style:text-properties([^>]*)>"))
                           .match(flat);
    ASSERT_TRUE(style.hasMatch()) << flat.toStdString();
    EXPECT_TRUE(style.captured(1).contains(QStringLiteral("style:font-weight-complex=\"bold\"")))
        << style.captured(1).toStdString();
}

} // namespace
