// How a grid's elements fall into its classes and categories, written out:
// the classification report, the cover dump in the log, and a class's case
// added to the grid as an element.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "analysis/AnalysisFixtures.h"
#include "analysis/RecordingStream.h"
#include "grid/Element.h"
#include "grid/cClasses.h"
#include "grid/cRange.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"

namespace {

// The second record differs in its number, its name and the minus sign in the fourth field. With
// that sign the class takes Ben, who is blue, where the first class takes Ann and Dan.
const QStringList kRedClasses = {"0\t0\t1\t0 0\tRed\t", "1\t0\t1\t0 -0\tNotRed\t"};

// The test rows fill this by position, so the field order matters: {true, true, false, true} asks
// for the element and class sections and limits them to selected elements. A row that stops early
// leaves the remaining flags false.
struct Flags {
    bool byElements = false, byClasses = false, byConstructs = false;
    bool selectedElements = false, selectedConstructs = false, selectedClasses = false;
};

QStringList report(tv::Grid& g, const Flags& f, const QString& wildCards = QStringLiteral("?")) {
    tvtest::StyledRecordingStream out;
    g.WriteClassification(out, wildCards, f.byElements, f.byClasses, f.byConstructs, f.selectedElements,
                          f.selectedConstructs, f.selectedClasses);
    return out.lines();
}

// The section headings of a report, in their order.
QStringList headings(const QStringList& lines) {
    QStringList out;
    // mid(7) drops the seven characters of the Title tag. A heading that ends the report would
    // keep the closing "changed 0" mark, so reports compared through here need a body line last.
    for (const QString& line : lines)
        if (line.startsWith(QStringLiteral("<Title>")))
            out << line.mid(7);
    return out;
}

TEST(ClassReport, ListsDefiniteMembersSectionBySection) {
    // Cara's "?" is a listed meta code: undecided everywhere, so listed nowhere.
    auto g = tvtest::withClasses(kRedClasses);
    // Numbers in the construct section pair construct and category, so 1.2 is the second category
    // of the first construct. The doubled backslash is a backslash and an n in the recorded text;
    // it closes each section, and the changed mark follows the last one. Cara keeps her numbered
    // line among the elements, with nothing after the colon.
    const QStringList expected = {
        "<Title>Classification by Classes",
        "<Body>{Title}  1: {Class B}Red: {Element}Ann{Element}, Dan",
        "<Body>{Title}  2: {Class B}NotRed: {Element}Ben\\n",
        "<Title>Classification by Constructs",
        "<Body>{Title}  1.1: {Value B}red{Construct B} Colour{+}: {Element}Ann{+}, {Element}Dan",
        "<Body>{Title}  1.2: {Value B}blue{Construct B} Colour{+}: {Element}Ben\\n",
        "<Title>Classification by Elements",
        "<Body>{Title}  1: {Element B}Ann: {Value}red{Construct} Colour{+}, {Class}Red",
        "<Body>{Title}  2: {Element B}Ben: {Value}blue{Construct} Colour{+}, {Class}NotRed",
        "<Body>{Title}  3: {Element B}Cara: ",
        "<Body>{Title}  4: {Element B}Dan: {Value}red{Construct} Colour{+}, {Class}Red\\n<changed 0>",
    };
    // The sections come in their own order, not the order of the flags.
    EXPECT_EQ(report(*g, {true, true, true}), expected);
    // Run again: the same report once more (a window appends it).
    EXPECT_EQ(report(*g, {true, true, true}), expected);
}

// With no section asked for, the report falls back to classes, or to constructs when the grid has
// no classes. Asking for classes that do not exist also gives constructs, while asking for
// elements gives that section alone, with or without classes.
TEST(ClassReport, FlagsChooseTheSections) {
    const QString classes = "Classification by Classes", constructs = "Classification by Constructs",
                  elements = "Classification by Elements";
    const struct Row {
        const char* name;
        QStringList classLines;
        Flags flags;
        QStringList headings;
    } rows[] = {
        {"nothing asked, with classes", kRedClasses, {}, {classes}},
        {"nothing asked, no classes", {}, {}, {constructs}},
        {"classes asked, no classes", {}, {false, true, false}, {constructs}},
        {"elements asked, no classes", {}, {true, false, false}, {elements}},
        {"elements asked, with classes", kRedClasses, {true, false, false}, {elements}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = tvtest::withClasses(row.classLines);
        EXPECT_EQ(headings(report(*g, row.flags)), row.headings);
    }
}

TEST(ClassReport, SelectionsEmptyNamesAndEmptyLists) {
    const struct Row {
        const char* name;
        std::function<void(tv::Grid&)> change;
        Flags flags;
        QStringList lines;
    } rows[] = {
        {"no class selected: the heading alone", [](tv::Grid&) {}, {false, true, false, false, false, true},
         {"<Title>Classification by Classes\\n<changed 0>"}},
        // Numbers keep their places when items are skipped.
        {"selected elements only",
         [](tv::Grid& g) { g.Elements->GetElement(3)->setSelected(true); },
         {true, true, false, true},
         {"<Title>Classification by Classes", "<Body>{Title}  1: {Class B}Red: {Element}Dan",
          "<Body>{Title}  2: {Class B}NotRed: \\n", "<Title>Classification by Elements",
          "<Body>{Title}  4: {Element B}Dan: {Value}red{Construct} Colour{+}, {Class}Red\\n<changed 0>"}},
        {"selected class only",
         [](tv::Grid& g) { g.Classes->GetClass(1)->setSelected(true); },
         {false, true, false, false, false, true},
         {"<Title>Classification by Classes", "<Body>{Title}  2: {Class B}NotRed: {Element}Ben\\n<changed 0>"}},
        {"a construct without a name",
         [](tv::Grid& g) { g.Constructs->GetConstruct(0)->Ranges[0]->Name.clear(); },
         {true, false, true},
         {"<Title>Classification by Constructs", "<Body>{Title}  1.1: {Value B}red{+}: {Element}Ann{+}, {Element}Dan",
          "<Body>{Title}  1.2: {Value B}blue{+}: {Element}Ben\\n", "<Title>Classification by Elements",
          "<Body>{Title}  1: {Element B}Ann: {Value}red{+}, {Class}Red",
          "<Body>{Title}  2: {Element B}Ben: {Value}blue{+}, {Class}NotRed", "<Body>{Title}  3: {Element B}Cara: ",
          "<Body>{Title}  4: {Element B}Dan: {Value}red{+}, {Class}Red\\n<changed 0>"}},
        {"no elements: no elements section, no members",
         [](tv::Grid& g) {
             // Index 0 is valid as long as the count is above zero. Counting upwards instead would
             // skip elements, as the later ones move down after each removal.
             while (g.Elements->Count() > 0)
                 g.RemoveElement(0);
         },
         {true, true, true},
         {"<Title>Classification by Classes", "<Body>{Title}  1: {Class B}Red: ",
          "<Body>{Title}  2: {Class B}NotRed: \\n", "<Title>Classification by Constructs",
          "<Body>{Title}  1.1: {Value B}red{Construct B} Colour{+}: ",
          "<Body>{Title}  1.2: {Value B}blue{Construct B} Colour{+}: \\n<changed 0>"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = tvtest::withClasses(kRedClasses);
        row.change(*g);
        EXPECT_EQ(report(*g, row.flags), row.lines);
    }
}

// The log's lines, from a fresh log.
QStringList dump(tv::Grid& g, const QString& coverMeta) {
    // Closing first keeps text from earlier tests out of the result. The text is taken before the
    // second close, which leaves nothing behind for the next test.
    tv::GeneralU::CloseLog();
    g.DumpCover(coverMeta);
    QString text = tv::GeneralU::Log().Text();
    tv::GeneralU::CloseLog();
    // The split keeps empty parts, so a dump that ends in a blank line gives two empty strings at
    // the end: four elements make six entries.
    return text.remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
}

// Unlike the classification report, which leaves Cara out of the member lists, the dump shows
// possible membership. When X replaces ? as the listed code, her value matches neither category,
// so the braces are empty and no class follows.
TEST(CoverDump, EveryElementWithTheRangesAndClassesThatMayHoldIt) {
    const struct Row {
        const char* name;
        QString coverMeta;
        QStringList lines;
    } rows[] = {
        // Listed: Cara undecided on every range, and so on both classes.
        {"a listed meta code", "?",
         {"  1: Ann: {Colour, red}, Red", "  2: Ben: {Colour, blue}, NotRed", "  3: Cara: {Colour, red, blue}, Red, NotRed",
          "  4: Dan: {Colour, red}, Red", "", ""}},
        {"no meta code listed", "X",
         {"  1: Ann: {Colour, red}, Red", "  2: Ben: {Colour, blue}, NotRed", "  3: Cara: {}", "  4: Dan: {Colour, red}, Red",
          "", ""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = tvtest::withClasses(kRedClasses);
        EXPECT_EQ(dump(*g, row.coverMeta), row.lines);
    }
}

// Numbers are padded to three places and grow beyond that without being cut, which 999 and 1000
// show. Names count from zero and lines from one, hence 999 beside E998. With no constructs,
// nothing follows the colon after the name.
TEST(CoverDump, ElementsWithoutConstructsAndFourDigitNumbers) {
    auto g = tvtest::ratingsGrid({}, 1000);
    const QStringList lines = dump(*g, QStringLiteral("X"));
    // A thousand element lines and two empty ones. A wrong size must stop the test, because the
    // indexes below reach 1000.
    ASSERT_EQ(lines.size(), 1002);
    EXPECT_EQ(lines[0], QStringLiteral("  1: E0:"));
    EXPECT_EQ(lines[998], QStringLiteral("999: E998:"));
    EXPECT_EQ(lines[999], QStringLiteral("1000: E999:"));
    EXPECT_EQ(lines[1000], QString());
}

// A case's ranges match the constructs by position. A missing range, whether left unset or beyond
// the end of a shorter case, becomes the value *. The last check counts the red elements: Ann and
// Dan make 2, and a red case makes 3.
TEST(GridAddCase, AppendsASelectedElementWithTheCasesValues) {
    const struct Row {
        const char* name;
        // Category numbers start at 1, because Ranges[0] belongs to the construct itself.
        std::vector<qsizetype> ranges;   // per construct: range number, or -1 for none
        QString value;                   // the new element's value on the construct
    } rows[] = {
        {"no ranges", {-1}, "*"},
        {"an empty case", {}, "*"},
        {"the category blue", {2}, "blue"},
        {"the category red", {1}, "red"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = tvtest::withClasses({});
        const auto colour = g->Constructs->GetConstruct(0);
        tv::cCase c(std::int64_t(row.ranges.size()));
        for (std::size_t k = 0; k < row.ranges.size(); ++k)
            if (row.ranges[k] >= 0)
                c.mRanges[k] = colour->Ranges[row.ranges[k]];
        g->AddCase(QStringLiteral("Case"), QStringLiteral("prefer red"), c);
        ASSERT_EQ(g->Elements->Count(), 5);
        const auto e = g->Elements->GetElement(4);
        EXPECT_EQ(e->name, QStringLiteral("Case"));
        EXPECT_EQ(e->note, QStringLiteral("prefer red"));
        EXPECT_TRUE(e->Selected());
        EXPECT_EQ(e->Weight, 1);
        EXPECT_EQ(colour->GetValStr(4, true), row.value);
        // The covers follow the new element at once.
        EXPECT_EQ(g->QueryN(QStringLiteral("k\t0\t0"), QStringLiteral("X")), row.value == "red" ? 3 : 2);
    }
}

} // namespace
