/*
 * Checks two XML readers of a grid, DecodeGridSuite and the older DecodeGridSuite1, on small
 * documents put together from common pieces. A ratings section turns the constructs listed so far
 * into the grid's constructs and then places its ratings, so the order and number of sections
 * matter. DecodeGridSuite places ratings by ids and falls back to their position, while
 * DecodeGridSuite1 stops at an unknown id. A rating is expected as its distance from the minimum,
 * so 4 on a scale from 1 to 5 appears as 3.
 */
#include <gtest/gtest.h>

#include "grid/GridFormatForeignKit.h"

namespace {

using tvtest::cells;
using tvtest::data;
using tvtest::freshGrid;

QString doc(const QString& body) {
    return QStringLiteral("<?xml version=\"1.0\"?>\n<grid xmlns:noNameSpaceLocation=\"Grid.xsd\">\n") + body +
           QStringLiteral("\n</grid>\n");
}

// The second, empty date must not replace the first: the expected annotation still shows
// 2020-01-02.
const QString kHeader = QStringLiteral(
    "<header><topic>Friends</topic><name>My grid</name><date>2020-01-02</date>"
    "<interviewer>Kim</interviewer><comment>A note</comment><date></date></header>");
// The first comment comes before any element and has none to belong to. Of the two after Ann the
// later one becomes the note, and the blanks around the name are trimmed.
const QString kElements = QStringLiteral(
    "<elements><comment id=\"0\">lost</comment><element id=\"e1\"> Ann </element>"
    "<comment>first</comment><comment>note of Ann</comment><element id=\"e2\">Bob</element></elements>");
// A construct uses two poles: the third, x, is passed over, and c2 with a single pole gets an
// empty right one.
const QString kConstructs = QStringLiteral(
    "<constructs><construct id=\"c1\"><pole>warm</pole><pole>cold</pole><pole>x</pole><comment>cn</comment>"
    "</construct><construct id=\"c2\"><pole>quiet</pole></construct></constructs>");

TEST(GridFormatSuiteXml, WholeDocumentPlacedByIds) {
    auto g = freshGrid();
    // The ids choose the cell: e2 with c1 is the second cell of the first construct, where 4 gives
    // 3 because the minimum 1.9 is cut to 1. The 9 lies above the scale and ends as ?, like a cell
    // that no rating names.
    ASSERT_TRUE(g->DecodeGridSuite(doc(kHeader + kElements + kConstructs +
                                       "<ratings min=\"1.9\" max=\"5\"><r ele_id=\"e2\" con_id=\"c1\">4</r>"
                                       "<r ele_id=\"e1\" con_id=\"c2\">?</r><r ele_id=\"e2\" con_id=\"c2\">9</r>"
                                       "</ratings>")));
    EXPECT_EQ(data(g, "Context"), "Friends");
    EXPECT_EQ(data(g, "Name"), "My grid");
    EXPECT_EQ(data(g, "Note"), "A note");
    EXPECT_EQ(data(g, "Annotation"), "GridSuite:  Date = \"2020-01-02\"  Interviewer = \"Kim\"");
    EXPECT_EQ(g->Data("MinR").toInt64(), 1);
    EXPECT_EQ(tvtest::names(g), QStringList({"Ann", "Bob"}));
    EXPECT_EQ(g->Elements->GetElement(0)->note, "note of Ann");
    EXPECT_EQ(tvtest::poles(g), QStringList({"warm|cold", "quiet|"}));
    EXPECT_EQ(cells(g, 0), QStringList({"?", "3"}));
    EXPECT_EQ(cells(g, 1), QStringList({"?", "?"}));
}

TEST(GridFormatSuiteXml, UnknownIdPlacesEveryRatingByPosition) {
    auto g = freshGrid();
    // One unknown id, zz, makes even the ratings with known ids go by position, construct after
    // construct: 4 and 2 fill the first construct as 3 and 1, and 5 starts the second as 4.
    ASSERT_TRUE(g->DecodeGridSuite(doc(kElements + kConstructs +
                                       "<ratings min=\"1\" max=\"5\"><r ele_id=\"e2\" con_id=\"c1\">4</r>"
                                       "<r ele_id=\"e1\" con_id=\"zz\">2</r><r ele_id=\"e1\" con_id=\"c1\">5</r>"
                                       "</ratings>")));
    EXPECT_EQ(cells(g, 0), QStringList({"3", "1"}));
    EXPECT_EQ(cells(g, 1), QStringList({"4", "?"}));
}

TEST(GridFormatSuiteXml, MalformedDocumentsAnswerFalse) {
    // The construct id x is unknown, so copies of this rating are placed by position. Two elements
    // and two constructs give four cells, which leaves no room for a fifth copy.
    const QString five = QStringLiteral("<r ele_id=\"e1\" con_id=\"x\">1</r>");
    // A range may reach from -99 to 99, but its ends must differ. A self-closing tag makes the
    // read fail for an element, a pole or a rating, while a header child may be empty.
    const struct {
        const char* name;
        QString text;
        bool ok;
    } rows[] = {
        {"only a header", doc(kHeader), true},
        {"no ratings", doc(kHeader + kElements + kConstructs), true},
        {"not well-formed", QStringLiteral("<grid><header></grid>"), false},
        {"range 5 to 5", doc(kElements + kConstructs + "<ratings min=\"5\" max=\"5\"/>"), false},
        {"range -99 to 99", doc(kElements + kConstructs + "<ratings min=\"-99\" max=\"99\"/>"), true},
        {"max 100", doc(kElements + kConstructs + "<ratings min=\"1\" max=\"100\"/>"), false},
        {"no range", doc(kElements + kConstructs + "<ratings/>"), false},
        {"self-closing element", doc("<elements><element id=\"e1\"/></elements>"), false},
        {"self-closing pole", doc("<constructs><construct id=\"c\"><pole/></construct></constructs>"), false},
        {"self-closing header child passed over", doc("<header><name/></header>"), true},
        {"self-closing rating",
         doc(kElements + kConstructs + "<ratings min=\"1\" max=\"5\"><r ele_id=\"e1\" con_id=\"c1\"/></ratings>"),
         false},
        {"more ratings than cells",
         doc(kElements + kConstructs + "<ratings min=\"1\" max=\"5\">" + five + five + five + five + five +
             "</ratings>"),
         false},
        {"ratings before the elements",
         doc(kConstructs + "<ratings min=\"1\" max=\"5\"><r ele_id=\"e1\" con_id=\"c1\">1</r></ratings>" + kElements),
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = freshGrid();
        EXPECT_EQ(g->DecodeGridSuite(row.text), row.ok);
    }
}

TEST(GridFormatSuiteXml, SecondRatingsAndDuplicateIds) {
    auto g = freshGrid();
    // Both elements have the id e and the later one, B, takes the ratings. The second ratings
    // section adds c1 and c2 again at indexes 2 and 3, so its 5 for c2 is found at index 3.
    ASSERT_TRUE(g->DecodeGridSuite(doc(
        "<elements><element id=\"e\">A</element><element id=\"e\">B</element></elements>" + kConstructs +
        "<ratings min=\"1\" max=\"5\"><r ele_id=\"e\" con_id=\"c1\">2</r></ratings>"
        "<ratings min=\"1\" max=\"5\"><r ele_id=\"e\" con_id=\"c2\">5</r></ratings>")));
    ASSERT_EQ(g->Constructs->Count(), 4);
    EXPECT_EQ(cells(g, 0), QStringList({"?", "1"}));
    EXPECT_EQ(cells(g, 3), QStringList({"?", "4"}));
}

// `ne` elements and `nc` constructs in the order `order` names them ('e'
// elements, 'c' constructs, 'r' an empty ratings section).
QString sized(int ne, int nc, const QString& order) {
    QString body;
    for (QChar part : order) {
        if (part == QLatin1Char('e')) {
            body += QStringLiteral("<elements>");
            for (int i = 0; i < ne; ++i)
                body += QStringLiteral("<element id=\"e%1\">E%1</element>").arg(i);
            body += QStringLiteral("</elements>");
        } else if (part == QLatin1Char('c')) {
            body += QStringLiteral("<constructs>");
            for (int k = 0; k < nc; ++k)
                body += QStringLiteral("<construct id=\"c%1\"><pole>a</pole><pole>b</pole></construct>").arg(k);
            body += QStringLiteral("</constructs>");
        } else {
            body += QStringLiteral("<ratings min=\"1\" max=\"5\"/>");
        }
    }
    return doc(body);
}

// Every ratings section makes the constructs listed so far again, and an
// element after the ratings adds a value to every construct: beyond the
// free cells plus the document's length, or beyond the grid's limit of
// constructs, the document is refused before the constructs or the element
// are made.
TEST(GridFormatSuiteXml, CellsTheDocumentDoesNotHoldAreRefused) {
    const QString cellsReason = QStringLiteral("the ratings sections and elements make more cells than the document holds");
    // Three sections of 900 by 500 would make 1,350,000 cells and are refused. Sections over no
    // elements would make no cells, yet 100 of them with 200 constructs each are refused for the
    // same reason, so repeated constructs count too. Two sections of 30 make 60 constructs, which
    // is beyond a limit of 50 but allowed at exactly 60.
    const struct {
        const char* name;
        QString text;
        std::int64_t limitC;
        bool ok;
        std::int64_t over;   // mDecodeOver
        QString reason;
        std::int64_t ne, nc;   // read, when ok
    } rows[] = {
        {"ratings sections making the constructs again", sized(900, 500, "ecrrr"), 1000000, false, 0, cellsReason, 0, 0},
        {"ratings sections over no elements", sized(0, 200, "c" + QString(100, QLatin1Char('r'))), 1000000, false, 0,
         cellsReason, 0, 0},
        {"elements after the ratings", sized(1100, 1000, "cre"), 1000000, false, 0, cellsReason, 0, 0},
        {"one section over more cells than the text", sized(1100, 1000, "ecr"), 1000000, false, 0, cellsReason, 0, 0},
        {"sections beyond the grid's limit of constructs", sized(2, 30, "ecrr"), 50, false, 3, {}, 0, 0},
        {"two sections within both", sized(2, 30, "ecrr"), 60, true, 0, {}, 2, 60},
        {"elements after the ratings within both", sized(3, 20, "cre"), 1000000, true, 0, {}, 3, 20},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = freshGrid();
        g->mLimitC = row.limitC;
        EXPECT_EQ(g->DecodeGridSuite(row.text), row.ok);
        // The two refusals are told apart here: too many constructs sets mDecodeOver to 3 and
        // gives no reason, while too many cells leaves it at 0 and fills mDecodeReason.
        EXPECT_EQ(g->mDecodeOver, row.over);
        EXPECT_EQ(g->mDecodeReason, row.reason);
        if (row.ok) {
            EXPECT_EQ(g->Elements->Count(), row.ne);
            ASSERT_EQ(g->Constructs->Count(), row.nc);
            // The sections hold no ratings, so the last construct must have one ? for each
            // element, including elements that came after the ratings.
            EXPECT_EQ(cells(g, row.nc - 1), QStringList(row.ne, QStringLiteral("?")));
        }
    }
}

} // namespace

namespace {

// The older reader shares header, elements, constructs and the range check,
// and places ratings by ids only: the first unknown id stops the read.
TEST(GridFormatSuiteXml, OlderReaderPlacesByIdsAndStopsAtUnknownId) {
    const QString ratings = QStringLiteral("<ratings min=\"1\" max=\"5\">");
    // An empty first list marks a read that must end with no constructs in the grid. In the zz
    // case the 4 placed earlier stays as 3, and the 5 after the unknown id is not reached, so its
    // cell remains ?.
    const struct {
        const char* name;
        QString text;
        bool ok;
        QStringList first, second;
    } rows[] = {
        {"every id known",
         doc(kHeader + kElements + kConstructs + ratings +
             "<r ele_id=\"e2\" con_id=\"c1\">4</r><r ele_id=\"e1\" con_id=\"c2\">2</r></ratings>"),
         true, {"?", "3"}, {"1", "?"}},
        {"unknown construct id keeps what came before",
         doc(kElements + kConstructs + ratings +
             "<r ele_id=\"e2\" con_id=\"c1\">4</r><r ele_id=\"e1\" con_id=\"zz\">2</r>"
             "<r ele_id=\"e1\" con_id=\"c1\">5</r></ratings>"),
         false, {"?", "3"}, {"?", "?"}},
        {"unknown element id", doc(kElements + kConstructs + ratings + "<r ele_id=\"e9\" con_id=\"c1\">4</r></ratings>"),
         false, {"?", "?"}, {"?", "?"}},
        {"range refused", doc(kElements + kConstructs + "<ratings min=\"1\" max=\"100\"/>"), false, {}, {}},
        {"not well-formed", QStringLiteral("<grid><elements>"), false, {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = freshGrid();
        EXPECT_EQ(g->DecodeGridSuite1(row.text), row.ok);
        if (row.first.isEmpty()) {
            EXPECT_EQ(g->Constructs->Count(), 0);
            continue;
        }
        // Names and poles are compared for failed reads too, since an unknown id is met only after
        // the elements and constructs are in the grid.
        EXPECT_EQ(tvtest::names(g), QStringList({"Ann", "Bob"}));
        EXPECT_EQ(tvtest::poles(g), QStringList({"warm|cold", "quiet|"}));
        EXPECT_EQ(cells(g, 0), row.first);
        EXPECT_EQ(cells(g, 1), row.second);
    }
}

} // namespace
