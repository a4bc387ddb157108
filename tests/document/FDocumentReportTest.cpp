// Report output written into the pane's document, read back as the
// document holds it.
#include <gtest/gtest.h>

#include <optional>

#include "DocumentReportKit.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTSoftReturn.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"

namespace {

using tv::FTag;
using tv::ParagraphFormat;
using tv::TextParagraph;
using tv::TextRun;
using tvtest::HeadlessReport;
using P = tv::ReportPane::Pair;

// Empty paragraphs stay in the list as empty strings, so its length equals the paragraph count and
// a comparison also catches a stray paragraph at either end.
QStringList texts(const HeadlessReport& r) {
    QStringList out;
    for (const TextParagraph& p : r.paragraphs())
        out << p.text();
    return out;
}

// Font and size are fixed, so two calls with the same codes ask for the same look and can end up
// in one run. The default empty separator means a backslash in the text stays ordinary text and no
// tag is made.
void explicitText(HeadlessReport& r, const QString& text, const QString& codes = QString(),
                  const QString& separator = QString()) {
    r.AppendText(text, QStringLiteral("Courier"), 10, codes, fw::Color(), separator);
}

// The items of a paragraph by kind: runs by their text, "|" a tab, "/" a soft return.
QStringList itemsOf(const HeadlessReport& r, std::int64_t paragraph) {
    QStringList out;
    const auto p = r.doc().getParagraph(paragraph);
    for (std::int64_t i = 0; i < p->getItemCount(); ++i) {
        const auto item = p->getItem(i);
        // An empty run is listed as "", which makes the gap between two tabs visible. An item of
        // another kind adds nothing to the list, so a comparison would not reveal it.
        if (const auto run = item.as<tv::FTStyleRun>())
            out << run->getText();
        else if (item.is<tv::FTTab>())
            out << QStringLiteral("|");
        else if (item.is<tv::FTSoftReturn>())
            out << QStringLiteral("/");
    }
    return out;
}

TEST(FDocumentReport, AFreshPaneWritesIntoItsOneEmptyParagraph) {
    HeadlessReport r;
    EXPECT_TRUE(r.isBlank());
    // The write must fill the paragraph the pane already holds. If it started a new one, the list
    // would begin with an empty string.
    explicitText(r, QStringLiteral("abc"));
    EXPECT_EQ(texts(r), QStringList{QStringLiteral("abc")});

    HeadlessReport styled;
    styled.addParagraphStyle(QStringLiteral("Title"), {P(QStringLiteral("Align"), QStringLiteral("C"))});
    // On a blank pane the first newParagraph takes over the existing empty paragraph, style
    // included, so "Title" is expected at index 0. The second call then has to add a paragraph.
    styled.newParagraph(QStringLiteral("Title"), QStringLiteral("T"));
    styled.newParagraph(QString(), QStringLiteral("U"));
    EXPECT_EQ(texts(styled), (QStringList{QStringLiteral("T"), QStringLiteral("U")}));
    EXPECT_EQ(styled.paragraphs()[0].format.style, QStringLiteral("Title"));
    EXPECT_EQ(styled.paragraphs()[0].format.alignment, ParagraphFormat::Alignment::Centre);
}

TEST(FDocumentReport, LineEndsOfEveryConventionStartParagraphs) {
    for (const QString& end : {QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("\r\n")}) {
        HeadlessReport r;
        // The text ends in a line end, which opens a third, empty paragraph. The later "c" goes
        // into that paragraph, so it is the last entry and not a fourth one.
        explicitText(r, QStringLiteral("a") + end + QStringLiteral("b") + end);
        EXPECT_EQ(texts(r), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QString()}));
        explicitText(r, QStringLiteral("c"));
        EXPECT_EQ(texts(r).last(), QStringLiteral("c"));
    }
    // Mixed: LF CR is two line ends, CR CR LF two as well (the LF goes with the CR before it).
    HeadlessReport mixed;
    // Traced through: LF ends "a", CR ends an empty paragraph, the next CR ends "b", and CR LF
    // ends another empty one before "c". That gives five paragraphs.
    explicitText(mixed, QStringLiteral("a\n\rb\r\r\nc"));
    EXPECT_EQ(texts(mixed), (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b"), QString(),
                                         QStringLiteral("c")}));
}

TEST(FDocumentReport, TabsSeparateCellsAndVerticalTabsAreSoftReturns) {
    HeadlessReport r;
    explicitText(r, QStringLiteral("x\t\ty"));
    EXPECT_EQ(itemsOf(r, 0), (QStringList{"x", "|", "", "|", "y"}));
    // x, two tabs and y make 4. A tab counts as one position, and the empty run between the tabs
    // adds nothing.
    EXPECT_EQ(r.doc().getParagraph(0)->getLength(), 4);

    HeadlessReport soft;
    soft.AppendText(QStringLiteral("p") + QChar(11) + QStringLiteral("q"), QString(), QString());
    EXPECT_EQ(itemsOf(soft, 0), (QStringList{"p", "/", "q"}));
    // The soft return is an item inside the paragraph, and reading the text gives character 11
    // back, not a paragraph break.
    EXPECT_EQ(soft.itsText(), QStringLiteral("p") + QChar(11) + QStringLiteral("q"));
}

TEST(FDocumentReport, RunsOfTheSameLookJoin) {
    HeadlessReport r;
    explicitText(r, QStringLiteral("a"));
    explicitText(r, QStringLiteral("b"));
    explicitText(r, QStringLiteral("c"), QStringLiteral("B"));
    // "a" and "b" arrive in separate calls but share font, size and codes, so they become one run.
    // The code B makes "c" differ in bold, which is enough to start a second run.
    EXPECT_EQ(itemsOf(r, 0), (QStringList{"ab", "c"}));
    const auto runs = r.paragraphs()[0].runs;
    // The size is asserted because the lines below index both runs. A failed expectation alone
    // would let them read past the end of the list.
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0].bold, false);
    EXPECT_EQ(runs[1].bold, true);
    EXPECT_EQ(runs[1].font, QStringLiteral("Courier"));
    EXPECT_EQ(runs[1].size, 10);
}

TEST(FDocumentReport, CodesSetTheLookAndTheAlignment) {
    struct Row {
        const char* codes;
        bool bold, italic, underline;
        ParagraphFormat::Alignment align;
    };
    using A = ParagraphFormat::Alignment;
    // The last two rows give two alignment letters at once, and the expected alignment is that of
    // the first letter: CR centres and RL aligns right. No alignment letter leaves the paragraph
    // at Left.
    const Row rows[] = {
        {"I", false, true, false, A::Left},
        {"BU", true, false, true, A::Left},
        {"CR", false, false, false, A::Centre},
        {"RL", false, false, false, A::Right},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.codes);
        HeadlessReport r;
        explicitText(r, QStringLiteral("t"), QLatin1String(row.codes));
        const TextParagraph p = r.paragraphs()[0];
        ASSERT_EQ(p.runs.size(), 1);
        EXPECT_EQ(p.runs[0].bold, row.bold);
        EXPECT_EQ(p.runs[0].italic, row.italic);
        EXPECT_EQ(p.runs[0].underline, row.underline);
        EXPECT_EQ(p.format.alignment, row.align);
    }
}

TEST(FDocumentReport, AnAlignmentCarriesOnToTheFollowingLines) {
    HeadlessReport r;
    explicitText(r, QStringLiteral("a\rb"), QStringLiteral("C"));
    explicitText(r, QStringLiteral("\rc"));
    // The leading CR leaves an empty first line, which still belongs to the paragraph holding "c".
    // That paragraph was centred by copying the one before and now turns Right, although no
    // character is added to it.
    explicitText(r, QStringLiteral("\rd\re"), QStringLiteral("R"));
    // "f" joins the paragraph of "e" and carries no codes, so the alignment there stays Right and
    // the number of paragraphs stays five.
    explicitText(r, QStringLiteral("f"));
    // Codes align every paragraph their lines touch, the one the first
    // line continues too; lines without codes copy the paragraph before.
    using A = ParagraphFormat::Alignment;
    QList<A> aligns;
    for (const TextParagraph& p : r.paragraphs())
        aligns << p.format.alignment.value();
    EXPECT_EQ(aligns, (QList<A>{A::Centre, A::Centre, A::Right, A::Right, A::Right}));
}

TEST(FDocumentReport, CharacterStylesAndTheirCodes) {
    struct Row {
        const char* codes;
        std::int64_t size;
        bool bold;
    };
    // A number at the front of the codes overrides the style's size when it is positive: 14BC
    // gives 14. With 0, a negative number or no number, the style's 12 stands.
    const Row rows[] = {{"14BC", 14, true}, {"B", 12, true}, {"0B", 12, true}, {"-3", 12, false}, {"", 12, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.codes);
        HeadlessReport r;
        // The style sets italic and size but not bold, so bold in the result can come from the
        // codes alone, while italic shows that the codes leave the rest of the style in place.
        r.addCharacterStyle(QStringLiteral("Em"), {P(QStringLiteral("Italic"), true), P(QStringLiteral("Size"), 12)});
        // The style is asked for as "em" and the run reports "Em": the lookup ignores case, and
        // the name read back is the one the style was added under.
        r.AppendText(QStringLiteral("w"), QStringLiteral("em"), QLatin1String(row.codes));
        const auto runs = r.paragraphs()[0].runs;
        ASSERT_EQ(runs.size(), 1);
        EXPECT_EQ(runs[0].characterStyle, QStringLiteral("Em"));
        EXPECT_EQ(runs[0].italic, true);
        EXPECT_EQ(runs[0].size, double(row.size));
        EXPECT_EQ(runs[0].bold, row.bold);
    }
}

TEST(FDocumentReport, AnUnknownCharacterStyleWritesInTheParagraphStyle) {
    HeadlessReport r;
    r.addParagraphStyle(QStringLiteral("Big"), {P(QStringLiteral("Size"), 20), P(QStringLiteral("Bold"), true)});
    r.newParagraph(QStringLiteral("Big"), QString());
    // "Nothing" was not added as a style. The text is still written, without a character style
    // name, and takes size 20 and bold from the paragraph style "Big".
    r.AppendText(QStringLiteral("w"), QStringLiteral("Nothing"), QString());
    const auto runs = r.paragraphs()[0].runs;
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].characterStyle, QString());
    EXPECT_EQ(runs[0].size, 20);
    EXPECT_EQ(runs[0].bold, true);
}

TEST(FDocumentReport, TagsRecordTheLengthAfterThePrompt) {
    HeadlessReport r;
    explicitText(r, QStringLiteral("so far "));
    // The first line continues a paragraph that already has text, yet its code still becomes that
    // paragraph's tag. The second line starts with the separator, so its code is empty.
    explicitText(r, QStringLiteral("k1\\Name? \r\\x"), QString(), QStringLiteral("\\"));
    ASSERT_EQ(texts(r), (QStringList{QStringLiteral("so far Name? "), QStringLiteral("x")}));
    const auto first = r.doc().getParagraph(0)->tag.toRef<FTag>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->mCode, QStringLiteral("k1"));
    // The length is counted from the start of the paragraph, not from the start of this call: "so
    // far " is 7 characters and "Name? " is 6, together 13.
    EXPECT_EQ(first->mLength, 13);
    const auto second = r.doc().getParagraph(1)->tag.toRef<FTag>();
    // A tag with an empty code is still a tag. An empty and a null QString compare equal, so the
    // existence of the tag has to be checked apart from its code.
    ASSERT_TRUE(second);
    EXPECT_EQ(second->mCode, QString());
    EXPECT_EQ(second->mLength, 1);
    EXPECT_EQ(r.paragraphs()[0].format.tag, QStringLiteral("k1"));

    HeadlessReport plain;
    explicitText(plain, QStringLiteral("k1\\Name"));
    EXPECT_EQ(texts(plain), QStringList{QStringLiteral("k1\\Name")});
    EXPECT_TRUE(plain.doc().getParagraph(0)->tag.isNil());
}

TEST(FDocumentReport, TheSeparatorSplitsCodeFromShownText) {
    // In code, std::nullopt means no tag is expected, while an empty string means a tag whose code
    // is empty.
    struct Row {
        QString line;
        QString separator;
        QString shown;
        std::optional<QString> code;
    };
    // A second separator ends the shown text: a\b\c shows "b" and drops "c". A separator at the
    // very end leaves nothing to show, yet the tag is made, with length 0.
    const Row rows[] = {
        {QStringLiteral("k1\\Name"), QStringLiteral("\\"), QStringLiteral("Name"), QStringLiteral("k1")},
        {QStringLiteral("a\\b\\c"), QStringLiteral("\\"), QStringLiteral("b"), QStringLiteral("a")},
        {QStringLiteral("\\x"), QStringLiteral("\\"), QStringLiteral("x"), QString()},
        {QStringLiteral("abc\\"), QStringLiteral("\\"), QString(), QStringLiteral("abc")},
        {QStringLiteral("a\\b\\c"), QString(), QStringLiteral("a\\b\\c"), std::nullopt},
        {QStringLiteral("plain"), QStringLiteral("\\"), QStringLiteral("plain"), std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line.toStdString() + " / " + row.separator.toStdString());
        HeadlessReport r;
        explicitText(r, row.line, QString(), row.separator);
        EXPECT_EQ(texts(r), QStringList{row.shown});
        const auto tag = r.doc().getParagraph(0)->tag.toRef<FTag>();
        // This has to be an assertion, because the code is dereferenced below whenever a tag
        // exists, and that needs the row to hold a value.
        ASSERT_EQ(bool(tag), row.code.has_value());
        if (tag) {
            EXPECT_EQ(tag->mCode, *row.code);
            // The pane was blank before the write, so the recorded length equals the shown text
            // alone, with no earlier characters to add.
            EXPECT_EQ(tag->mLength, row.shown.size());
        }
    }
}

TEST(FDocumentReport, InputAndDeletingAfterThePrompt) {
    HeadlessReport r;
    // The tag's length becomes 6, the size of "Name? ". "Kelly" is added without a separator,
    // which leaves that length as it was and makes offsets 6 to 11 the answer.
    explicitText(r, QStringLiteral("*\\Name? "), QString(), QStringLiteral("\\"));
    explicitText(r, QStringLiteral("Kelly"));
    struct Row {
        const char* name;
        std::int64_t offset;
        bool deleteOK;
    };
    // With a caret, deleting is allowed strictly beyond the prompt: offset 8 passes, but 6, where
    // the prompt ends, does not.
    const Row rows[] = {{"right after the prompt", 6, false}, {"inside the prompt", 2, false}, {"in the answer", 8, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        r.doc().setInsertionPoint(std::int64_t(0), row.offset, false);
        // The input is measured from the tag and not from the caret, so the whole answer comes
        // back even with the caret inside the prompt.
        EXPECT_EQ(r.getInput(), QStringLiteral("Kelly"));
        EXPECT_EQ(r.isDeleteOK(), row.deleteOK);
    }
    r.doc().selectSegment(0, 1, 0, 3);
    // A selection is judged differently from a bare caret: deleting is allowed here although the
    // selected characters belong to the prompt.
    EXPECT_TRUE(r.isDeleteOK());

    HeadlessReport untagged;
    explicitText(untagged, QStringLiteral("Kelly"));
    // Without a tag nothing marks where an answer begins, so the input is empty and deleting is
    // refused even with the caret behind typed text.
    untagged.setInsertionEnd();
    EXPECT_EQ(untagged.getInput(), QString());
    EXPECT_FALSE(untagged.isDeleteOK());
}

TEST(FDocumentReport, SelectLastTextTakesWhatFollowsThePrompt) {
    struct Row {
        const char* name;
        QString text;
        QString separator;
        std::int64_t start, end;
    };
    const Row rows[] = {
        {"untagged: all of it", QStringLiteral("abc"), QString(), 0, 3},
        {"tagged: after the prompt", QStringLiteral("t\\ab"), QStringLiteral("\\"), 2, 2},
        {"an empty last paragraph", QStringLiteral("abc\r"), QString(), 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HeadlessReport r;
        explicitText(r, row.text, QString(), row.separator);
        // The tagged row gets a second write after its prompt. "ab" gives the tag length 2 and
        // "xy" makes the paragraph 4 long, so the selection should run from 2 to 4.
        if (!row.separator.isEmpty())
            explicitText(r, QStringLiteral("xy"));
        r.SelectLastText();
        fw::Ref<tv::FTInsertionOffset> start, end;
        r.doc().getSelectionRange(start, end);
        const std::int64_t last = r.doc().getParagraphCount() - 1;
        const std::int64_t length = r.doc().getParagraph(last)->getLength();
        // A row of 0 and 0 stands for an empty last paragraph, where nothing can be selected and a
        // plain caret at its start is expected. The tagged row's 2 and 2 does not match this.
        if (row.start == row.end && row.end == 0) {
            EXPECT_FALSE(r.doc().isSelected());
            EXPECT_EQ(r.doc().getInsertionOffset()->paragraph, last);
            EXPECT_EQ(r.doc().getInsertionOffset()->offset, 0);
            continue;
        }
        ASSERT_TRUE(start && end);
        EXPECT_EQ(start->paragraph, last);
        EXPECT_EQ(start->offset, row.start);
        // For a tagged row the end is compared with the paragraph's actual length, so the row's
        // own end value is not used there.
        EXPECT_EQ(end->offset, row.separator.isEmpty() ? row.end : length);
    }
}

TEST(FDocumentReport, ContinuingTheLastRun) {
    struct Row {
        const char* name;
        QString before;
        QString chars;
        QString after;
    };
    const Row rows[] = {
        {"after a run", QStringLiteral("a"), QStringLiteral("z"), QStringLiteral("az")},
        {"in a paragraph's only empty run", QStringLiteral("a\r"), QStringLiteral("z"), QStringLiteral("a\rz")},
        {"after a tab item", QStringLiteral("a\t"), QStringLiteral("z"), QStringLiteral("a\tz")},
        {"a text with a TAB", QStringLiteral("a"), QStringLiteral("y\tz"), QStringLiteral("ay\tz")},
        {"a text with a line end", QStringLiteral("a"), QStringLiteral("y\nz"), QStringLiteral("ay\rz")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HeadlessReport r;
        explicitText(r, row.before);
        r.AppendChars(row.chars);
        // The text reads back with CR between paragraphs whichever line end was written, which is
        // why "y\nz" after "a" is expected as "ay\rz".
        EXPECT_EQ(r.itsText(), row.after);
    }
}

TEST(FDocumentReport, SpaceBeforeCarriesOnUntilSetAgain) {
    HeadlessReport r;
    explicitText(r, QStringLiteral("head\r"));
    // The line end after "head" has left an empty last paragraph. Newln gives that one its spacing
    // and adds no further paragraph, so "a" is written into it.
    r.Newln(8);
    explicitText(r, QStringLiteral("a\rb\rc\r"));
    // The line end after "c" opened a paragraph that copied the 8. Setting 0 before "d" is written
    // changes that paragraph and leaves the ones above alone.
    r.Newln(0);
    explicitText(r, QStringLiteral("d"));
    QList<double> before;
    for (const TextParagraph& p : r.paragraphs())
        before << p.format.spaceBefore.value();
    // Spacing goes in as points and reads back divided by 72, so 8 becomes 8.0 / 72.
    EXPECT_EQ(before, (QList<double>{0, 8.0 / 72, 8.0 / 72, 8.0 / 72, 0}));
}

TEST(FDocumentReport, FormatsReadBackAndAStyleReplacesThemAll) {
    HeadlessReport r;
    r.addParagraphStyle(QStringLiteral("Title"),
                        {P(QStringLiteral("Align"), QStringLiteral("Right")), P(QStringLiteral("Before"), 36)});
    r.newParagraph(QStringLiteral("title"), QStringLiteral("a"));
    const QList<tv::TabStop> stops{{tv::TabStop::Kind::Right, 1}, {tv::TabStop::Kind::Decimal, 2.5}};
    // Only the fields given a value are applied. This change names tab stops and a tag, so the
    // style, its alignment and its spacing must survive.
    ParagraphFormat change;
    change.tabStops = stops;
    change.tag = QStringLiteral("t");
    r.formatParagraph(change);
    TextParagraph p = r.paragraphs()[0];
    EXPECT_EQ(p.format.style, QStringLiteral("Title"));
    EXPECT_EQ(p.format.alignment, ParagraphFormat::Alignment::Right);
    EXPECT_DOUBLE_EQ(p.format.spaceBefore.value(), 0.5);
    EXPECT_EQ(p.format.tabStops, stops);
    EXPECT_EQ(p.format.tag, QStringLiteral("t"));

    ParagraphFormat plain;
    // Setting the style, even to the empty name, counts as choosing one. It resets alignment,
    // spacing, tab stops and the tag together and leaves the text as it is.
    plain.style = QString();
    r.formatParagraph(plain);
    // p is a copy taken before the change, so it has to be read again to show the new format.
    p = r.paragraphs()[0];
    EXPECT_EQ(p.format.style, QString());
    EXPECT_EQ(p.format.alignment, ParagraphFormat::Alignment::Left);
    EXPECT_DOUBLE_EQ(p.format.spaceBefore.value(), 0);
    EXPECT_EQ(p.format.tabStops, QList<tv::TabStop>());
    EXPECT_EQ(p.format.tag, QString());
    EXPECT_EQ(p.text(), QStringLiteral("a"));
}

TEST(FDocumentReport, ReplacingTheTextPutsTheCaretAtTheEnd) {
    HeadlessReport r;
    explicitText(r, QStringLiteral("old"));
    r.setItsText(QStringLiteral("one\rtwo"));
    EXPECT_EQ(texts(r), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    // Paragraphs count from 0, so the caret sits in "two", behind its third character.
    EXPECT_EQ(r.doc().getInsertionOffset()->paragraph, 1);
    EXPECT_EQ(r.doc().getInsertionOffset()->offset, 3);
    r.setBackColor(fw::rgb(250, 240, 230));
    EXPECT_EQ(r.BackColor(), fw::rgb(250, 240, 230));
}

} // namespace
