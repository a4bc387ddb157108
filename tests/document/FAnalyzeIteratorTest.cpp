// The structural dump of a document, written to a stream.
#include <gtest/gtest.h>

#include <algorithm>

#include <QImage>

#include "DocumentReportKit.h"
#include "document/FAnalyzeIterator.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTSoftReturn.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"
#include "util/OStream.h"

namespace {

using tv::FAnalyzeIterator;
using tv::FDocument;
using tvtest::characterStyle;
using tvtest::hostedDocument;
using tvtest::paragraphStyle;

// Keeps what each flush delivers.
class RecordingStream : public tv::OStream {
public:
    RecordingStream() : OStream(QStringLiteral("-0"), 1000) {}
    // Appends instead of assigning, so text that a flush delivered during the dump stays in front
    // of what follows.
    void Flush() override { delivered += GetString(true); }
    QStringList lines() {
        // The last stretch of text may still be buffered, so it is flushed before splitting. The
        // split keeps empty lines, which the tests count on when they compare lines by position.
        Flush();
        return delivered.split(QLatin1Char('\n'));
    }
    QString delivered;
};

// One paragraph of exactly these items, no merging.
void setItems(FDocument& doc, const std::vector<fw::Ref<tv::FTObject>>& items) {
    const auto p = doc.getParagraph(0);
    // A test may refill the same paragraph for several cases, so the previous case's items go
    // first.
    p->clearItems(-1);
    for (const auto& item : items)
        p->addObjectFast(item);
    // The items were put in one by one without merging; positions, length and layout state are
    // brought up to date once, after the whole list is in.
    p->updatePositions(true);
    p->invalidateLength();
    p->makeDirty();
}

// The first match wins, so a prefix such as "      Item 0:" finds the item of the earliest
// paragraph listed. A search without a match gives a visible word that shows up in the failure
// message.
QString lineStarting(const QStringList& lines, const QString& start) {
    for (const auto& l : lines)
        if (l.startsWith(start))
            return l;
    return QStringLiteral("<none>");
}

TEST(FAnalyzeIterator, StructureAndIdChecksNameWhatIsWrong) {
    auto c = hostedDocument();
    // The id is set by hand so that two runs can share one.
    const auto run = [&](std::int64_t id) {
        auto r = fw::Ref<tv::FTStyleRun>::make(c, QStringLiteral("t"));
        r->setid(id);
        return r;
    };
    const auto picture = [&] { return fw::Ref<tv::FTPicture>::make(c, QImage(2, 2, QImage::Format_RGB32), true, true); };
    // In the first case the pictures are at positions 1 and 2, counted from 0, and the one gap
    // between them is reported from both sides. In the last case 7 occurs twice and 9 three times,
    // hence "7: 2; 9: 3"; neighbouring runs are no structural error.
    const struct {
        const char* what;
        std::vector<fw::Ref<tv::FTObject>> items;
        QString structure, ids;
    } cases[] = {
        {"run, picture, picture, run", {run(1), picture(), picture(), run(2)},
         QStringLiteral("    Missing style runs: after 1; before 2"), QStringLiteral("    ID's Distinct")},
        {"a lone tab", {fw::Ref<tv::FTTab>::make(c, true)},
         QStringLiteral("    Missing style runs: at start; at end"), QStringLiteral("    ID's Distinct")},
        {"two items with one id", {run(7), fw::Ref<tv::FTSoftReturn>::make(c, true), run(7)},
         QStringLiteral("    Structure OK"), QStringLiteral("    Duplicate ID's: 7: 2")},
        {"two ids repeated", {run(7), run(9), run(7), run(9), run(9)}, QStringLiteral("    Structure OK"),
         QStringLiteral("    Duplicate ID's: 7: 2; 9: 3")},
    };
    for (const auto& t : cases) {
        setItems(c->fdoc(), t.items);
        // A new stream for each case, or a line from an earlier dump could satisfy the checks
        // below.
        RecordingStream out;
        FAnalyzeIterator::Analyze(c, QString(), false, false, false, &out);
        const auto lines = out.lines();
        // Whole lines are compared, so an additional complaint on the same line fails the case
        // too.
        EXPECT_TRUE(lines.contains(t.structure)) << t.what << "\n" << out.delivered.toStdString();
        EXPECT_TRUE(lines.contains(t.ids)) << t.what << "\n" << out.delivered.toStdString();
    }
}

TEST(FAnalyzeIterator, TheDumpListsTablesCaretParagraphsItemsAndLines) {
    auto c = hostedDocument();
    FDocument& doc = c->fdoc();
    doc.addParagraphStyle(paragraphStyle(c, QStringLiteral("Head"), 21));
    doc.addCharacterStyle(characterStyle(c, QStringLiteral("Em"), 22));
    // 26 letters and 4 digits make the 30 characters of paragraph 0; the "\r" starts paragraph 1,
    // which holds just "x".
    doc.setText(QStringLiteral("abcdefghijklmnopqrstuvwxyz0123\rx"));
    doc.getParagraph(0)->getItem(0).as<tv::FTStyled>()->bold = true;
    doc.compose();
    doc.setInsertionPoint(std::int64_t(1), 1, false);
    RecordingStream out;
    FAnalyzeIterator::Analyze(c, QStringLiteral("T"), true, false, true, &out);
    const auto lines = out.lines();
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines.mid(0, 8), (QStringList{QStringLiteral("Paragraph Styles"), QStringLiteral("  1: Head, 21"),
                                            QString(), QStringLiteral("Character Styles"), QStringLiteral("  1: Em, 22"),
                                            QString(), QStringLiteral("Document Caret at paragraph 1 offset 1 bias False"),
                                            QStringLiteral("  Paragraph 0:   Style = 0  Len = 30  Lines = 1 TabStops: ")}));
    // The id is not fixed by the test, so the checks cover the text before and after it. Start and
    // end positions are inclusive, 1 to 30 for 30 characters, and the excerpt stops after 25 of
    // them, at "y".
    const QString item = lineStarting(lines, QStringLiteral("      Item 0: TXT  ID = "));
    EXPECT_TRUE(item.endsWith(QStringLiteral(" LEN = 30 SP = 1 EP = 30 STY = 0 Arial 12 B \"abcdefghijklmnopqrstuvwxy...\"")))
        << item.toStdString();
    // The line's text is quoted in full, unlike the item's excerpt.
    EXPECT_TRUE(lines.contains(QStringLiteral("    Line 0: Items = 1 Len = 30  \"abcdefghijklmnopqrstuvwxyz0123\"")));
    // The text part ends in an empty line, then the title and another.
    const auto title = lines.indexOf(QStringLiteral("***T***"));
    // Stops here when the title is missing, since its neighbours are indexed next.
    ASSERT_GT(title, 0);
    EXPECT_TRUE(lines[title - 1].isEmpty());
    EXPECT_TRUE(lines[title + 1].isEmpty());
}

TEST(FAnalyzeIterator, OnlyTheSelectedParagraphsAreWalkedAndTheSelectionIsListed) {
    auto c = hostedDocument();
    FDocument& doc = c->fdoc();
    doc.setText(QStringLiteral("zero\rone\rtwo\rthree\rfour"));
    // Paragraphs count from 0, so this runs from inside "two" to inside "three".
    doc.selectSegment(std::int64_t(2), 1, std::int64_t(3), 2);
    RecordingStream out;
    FAnalyzeIterator::Analyze(c, QString(), false, true, false, &out);
    const auto lines = out.lines();
    // Unlike indexing, value() gives an empty string when the dump is too short, so the comparison
    // fails cleanly.
    EXPECT_EQ(lines.value(1), QStringLiteral("  Selection from paragraph 2 offset 1 bias False  to paragraph 3 offset 2 "
                                             "bias False"));
    // Cut at the first colon, each heading leaves just its paragraph number to compare.
    QStringList paragraphs;
    for (const auto& l : lines)
        if (l.startsWith(QStringLiteral("  Paragraph ")))
            paragraphs << l.section(QLatin1Char(':'), 0, 0);
    EXPECT_EQ(paragraphs, (QStringList{QStringLiteral("  Paragraph 2"), QStringLiteral("  Paragraph 3")}));
}

TEST(FAnalyzeIterator, ItemLinesQuoteRunsUpTo25CharactersAndFormatOnlyStyledItems) {
    auto c = hostedDocument();
    const auto run = [&](int length) {
        return fw::Ref<tv::FTStyleRun>::make(c, QString(length, QLatin1Char('r')), true);
    };
    // The runs of 25 and 26 characters sit on either side of the excerpt limit: the first is
    // quoted whole, the second loses one character to "...".
    setItems(c->fdoc(), {run(25), fw::Ref<tv::FTTab>::make(c, true), run(26),
                         fw::Ref<tv::FTPicture>::make(c, QImage(2, 2, QImage::Format_RGB32), true, true),
                         fw::Ref<tv::FTSoftReturn>::make(c, true), run(0)});
    // The last check reads the composed lines, so the paragraph has to be laid out first.
    c->fdoc().compose();
    RecordingStream out;
    FAnalyzeIterator::Analyze(c, QString(), false, false, false, &out);
    const auto lines = out.lines();
    // Every line ends with "", so for the picture and the soft return it is the missing " STY = "
    // that is tested. For the empty run, the ending shows that not even a pair of quotes follows
    // the font.
    const struct {
        const char* start;
        const char* end;   // "" for an item line without formatting
        bool styled;
    } items[] = {
        {"      Item 0: TXT  ID = ", " Arial 12 \"rrrrrrrrrrrrrrrrrrrrrrrrr\"", true},
        {"      Item 1: TAB ", " Arial 12", true},
        {"      Item 2: TXT  ID = ", " Arial 12 \"rrrrrrrrrrrrrrrrrrrrrrrrr...\"", true},
        {"      Item 3: PIC  ID = ", "", false},
        {"      Item 4: SR  ID = ", "", false},
        {"      Item 5: TXT  ID = ", " STY = 0 Arial 12", true},   // empty: no excerpt
    };
    for (const auto& t : items) {
        const QString line = lineStarting(lines, QString::fromLatin1(t.start));
        EXPECT_TRUE(line.endsWith(QString::fromLatin1(t.end))) << line.toStdString();
        EXPECT_EQ(line.contains(QStringLiteral(" STY = ")), t.styled) << line.toStdString();
    }
    // The soft return shows in the line's text.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& l) {
        return l.startsWith(QStringLiteral("    Line ")) && l.contains(QChar(0x21B5));
    })) << out.delivered.toStdString();
}

} // namespace
