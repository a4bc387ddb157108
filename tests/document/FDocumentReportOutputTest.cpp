// The report output's paragraphs, cells and continued runs, read back from
// the document's items.
#include <gtest/gtest.h>

#include "DocumentReportKit.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTTabStop.h"
#include "richtext/items/FTSoftReturn.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"

namespace {

using tv::FTParagraph;
using tv::TextParagraph;
using tvtest::HeadlessReport;
using P = tv::ReportPane::Pair;

// The document's items, paragraphs joined by "¶": runs by their text, "|"
// a tab, "/" a soft return, each run's text in brackets.
QString items(const HeadlessReport& r) {
    QStringList paragraphs;
    for (std::int64_t k = 0; k < r.doc().getParagraphCount(); ++k) {
        const auto p = r.doc().getParagraph(k);
        QString out;
        for (const auto& item : p->items()) {
            if (const auto run = item.as<tv::FTStyleRun>())
                out += QLatin1Char('[') + run->getText() + QLatin1Char(']');
            else if (item.is<tv::FTTab>())
                out += QLatin1Char('|');
            else if (item.is<tv::FTSoftReturn>())
                out += QLatin1Char('/');
        }
        paragraphs << out;
    }
    return paragraphs.join(QStringLiteral("¶"));
}

void boldCourier(HeadlessReport& r, const QString& text) {
    r.AppendText(text, QStringLiteral("Courier"), 14, QStringLiteral("B"), fw::rgb(0, 0, 255), QString());
}

TEST(FDocumentReportOutput, CellsLinesAndSoftReturns) {
    struct Row {
        const char* what;
        QString text;
        bool softReturns;   // the character-style AppendText, else AppendText1
        QString items;
    };
    const QChar vt(11);
    const Row rows[] = {
        {"two TABs give three cells", QStringLiteral("x\t\ty"), true, QStringLiteral("[x]|[]|[y]")},
        {"a TAB at the end gives an empty last cell", QStringLiteral("x\t"), true, QStringLiteral("[x]|[]")},
        {"a line end leaves an empty last paragraph", QStringLiteral("a\rb\r"), true,
         QStringLiteral("[a]¶[b]¶[]")},
        {"a vertical tab is a soft return", QStringLiteral("a") + vt + QStringLiteral("b"), true,
         QStringLiteral("[a]/[b]")},
        {"without soft returns it stays in the text", QStringLiteral("a") + vt + QStringLiteral("b"), false,
         QStringLiteral("[a") + vt + QStringLiteral("b]")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        HeadlessReport r;
        if (row.softReturns)
            r.AppendText(row.text, QString(), QString());
        else
            r.AppendText1(row.text, QString(), QString());
        EXPECT_EQ(items(r), row.items);
    }
}

TEST(FDocumentReportOutput, EmptyCodesKeepTheParagraphStylesLook) {
    HeadlessReport r;
    r.addParagraphStyle(QStringLiteral("Loud"), {P(QStringLiteral("Bold"), true), P(QStringLiteral("Underline"), true)});
    r.newParagraph(QStringLiteral("Loud"), QString());
    r.AppendText(QStringLiteral("kept"), QStringLiteral("Courier"), 0, QString(), fw::rgb(0, 0, 0), QString());
    r.AppendText(QStringLiteral("\rswitched"), QStringLiteral("Courier"), 0, QStringLiteral("I"), fw::rgb(0, 0, 0),
                 QString());
    const auto kept = r.paragraphs()[0].runs[0];
    EXPECT_EQ(kept.bold, true);
    EXPECT_EQ(kept.underline, true);
    // A size of 0 takes the control's default size.
    EXPECT_EQ(kept.size, double(r.control->DefaultFontSize()));
    const auto switched = r.paragraphs()[1].runs[0];
    EXPECT_EQ(switched.bold, false);
    EXPECT_EQ(switched.italic, true);
    EXPECT_EQ(switched.underline, false);
}

TEST(FDocumentReportOutput, ANewStyledParagraphCopiesNothingFromTheOneBefore) {
    HeadlessReport r;
    r.AppendText(QStringLiteral("centred"), QStringLiteral("Courier"), 10, QStringLiteral("C"), fw::Color(), QString());
    r.Newln(8);
    r.newParagraph(QString(), QStringLiteral("fresh"));
    const auto fresh = r.doc().getParagraph(1);
    EXPECT_EQ(fresh->getAlignment(), FTParagraph::Alignment_Type::Left);
    EXPECT_DOUBLE_EQ(fresh->getBeforeParagraphSpace(), r.doc().getDefaultParagraphStyle()->getBeforeSpace());
    EXPECT_DOUBLE_EQ(fresh->getAfterParagraphSpace(), 0);

    // A name the document lacks gives the default paragraph style.
    r.newParagraph(QStringLiteral("Nothing"), QStringLiteral("plain"));
    EXPECT_EQ(r.doc().getParagraph(2)->getParagraphStyle(), 0);
}

TEST(FDocumentReportOutput, NewParagraph1AlwaysStartsOneAndNextParagraphReusesABlankDocument) {
    HeadlessReport r;
    r.addParagraphStyle(QStringLiteral("Title"), {P(QStringLiteral("Align"), QStringLiteral("C"))});
    const auto p = r.newParagraph1(QStringLiteral("Title"), QStringLiteral("T"));
    EXPECT_EQ(items(r), QStringLiteral("[]¶[T]"));
    EXPECT_EQ(p, r.getLastParagraph());
    EXPECT_EQ(p->getAlignment(), FTParagraph::Alignment_Type::Center);
    // A name the document lacks leaves the style it copied.
    r.newParagraph1(QStringLiteral("Nothing"), QString());
    EXPECT_EQ(r.getLastParagraph()->getParagraphStyle(), r.doc().getParagraphStyleNum(QStringLiteral("Title")));

    HeadlessReport blank;
    const auto first = blank.nextParagraph();
    EXPECT_EQ(blank.doc().getParagraphCount(), 1);
    EXPECT_EQ(blank.nextParagraph(), first);
    blank.AppendText(QStringLiteral("a"), QString(), QString());
    blank.nextParagraph();
    EXPECT_EQ(items(blank), QStringLiteral("[a]¶[]"));
}

// Text that a stream writes with "+" as its style continues the last run:
// with cells or lines, or after a tab item, it is appended as a report line
// is, in that run's look (it used to be dropped).
TEST(FDocumentReportOutput, ContinuedTextWithCellsOrLinesKeepsTheLastRunsLook) {
    HeadlessReport r;
    r.addCharacterStyle(QStringLiteral("Em"), {P(QStringLiteral("Italic"), true)});
    r.AppendText(QStringLiteral("a\t"), QStringLiteral("Em"), QStringLiteral("18B"));
    r.AppendChars(QStringLiteral("z"));          // after a tab item
    r.AppendChars(QStringLiteral("y\tx"));       // with a TAB
    r.AppendChars(QStringLiteral("w\r\nv"));     // with a line end
    EXPECT_EQ(items(r), QStringLiteral("[a]|[zy]|[xw]¶[v]"));
    const std::int64_t em = r.doc().getCharacterStyleNum(QStringLiteral("Em"));
    for (std::int64_t k = 0; k < r.doc().getParagraphCount(); ++k)
        for (const auto& item : r.doc().getParagraph(k)->items())
            if (const auto run = item.as<tv::FTStyleRun>()) {
                SCOPED_TRACE(run->getText().toStdString());
                EXPECT_EQ(run->getCharacterStyle(), em);
                EXPECT_TRUE(run->bold);
                EXPECT_TRUE(run->italic);
                EXPECT_EQ(run->fontSize(), 18);
            }

    HeadlessReport soft;
    boldCourier(soft, QStringLiteral("a"));
    soft.AppendText(QStringLiteral("b") + QChar(11), QString(), QString());
    soft.AppendChars(QStringLiteral("c"));
    EXPECT_EQ(items(soft), QStringLiteral("[a][b]/[c]"));
}

// A tab stop's "no style" is -1 as the engine writes it, and 0 in older
// documents: a tab on either stop keeps its own character style.
TEST(FDocumentReportOutput, ATabOnAStopOfNoStyleKeepsItsStyle) {
    HeadlessReport r;
    r.addCharacterStyle(QStringLiteral("Em"), {P(QStringLiteral("Italic"), true)});
    const std::int64_t em = r.doc().getCharacterStyleNum(QStringLiteral("Em"));
    for (const std::int64_t none : {std::int64_t(-1), std::int64_t(0)}) {
        SCOPED_TRACE(none);
        auto tab = fw::Ref<tv::FTTab>::make(r.control, true);
        r.doc().getParagraph(0)->addObjectFast(tab);
        tab->changeCharacterStyle(em);
        const tv::FTTabStop stop(r.control, 0.5, 1, QString(), none);
        tab->setTabProperties(0.5, stop);
        EXPECT_EQ(tab->getCharacterStyle(), em);
        EXPECT_TRUE(tab->italic);
    }
}

} // namespace
