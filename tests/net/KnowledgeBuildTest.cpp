// Building a knowledge net from a net: nodes, names, containers, links,
// the preference closure and the listing in the log.
#include <gtest/gtest.h>

#include <QFile>

#include "KnowledgeKit.h"
#include "net/NetException.h"

namespace {

using knettest::KnowledgeNet;

using KnowledgeBuild = KnowledgeNet;

// Each row reads: list, index of the other node, two flags, relation. List 0 is what the log
// prints as Forward, 1 is Backward and 6 is Prefers. The index n counts knowledge nodes, which can
// differ from the order of nodes in the net, since notes get none and shared names fall together.
std::vector<tv::KLinks::Row> linksOf(tv::KNet& k, std::int64_t n) { return (*k.mNodes)[n].GetLinks(); }

TEST_F(KnowledgeBuild, TheLogListsEveryNodeWithItsLinks) {
    node("Rain");
    node("Wet");
    link("Rain", "Wet", 1);
    // The log is shared and keeps growing, so the tests note its length first and compare only
    // what the build appended.
    const qsizetype before = tv::GeneralU::Log().Text().size();
    auto k = build();
    EXPECT_EQ(tv::GeneralU::Log().Text().mid(before),
              QStringLiteral("Rain\tRain\t00000000\t00000000\t(0)\n  Forward\n    \u2014\u2014>\tWet\n"
                             "Wet\tWet\t00000000\t00000000\t(1)\n  Backward\n    <\u2014\u2014\tRain\n\n\n"));
    // A second construction lists again and makes an independent net.
    const QString first = tv::GeneralU::Log().Text().mid(before);
    auto again = build();
    // The listing depends only on the net, so building twice appends the same text twice.
    EXPECT_EQ(tv::GeneralU::Log().Text().mid(before), first + first);
    set(*again, {"TV", "0", "1"});
    // Setting node 0 in the second net must not show in the first, or the two would share their
    // nodes.
    EXPECT_EQ(tv(*k, 0), 0u);
}

// A larger listing, byte for byte: two houses of three nested rooms, the
// same names at every depth and outside (so inner nodes link to their outer
// namesakes), all thirteen relations with some links both ways, marks, a
// note, an unnamed node and labels that need cleaning.
TEST_F(KnowledgeBuild, TheListingOfNestedContextsAndManyLinksIsPinned) {
    // Only nodes put in this list are linked. It ends with 29: two houses of three rooms with four
    // ideas each make 24, then come two ideas outside, the unnamed node and the two labels to
    // clean. The order matters, because marks and links pick nodes by position.
    std::vector<fw::Ref<tv::Node>> concepts;
    for (int house = 0; house < 2; ++house) {
        const int x = 1000 * house;
        for (int room = 0; room < 3; ++room)
            at(QStringLiteral("Room %1.%2").arg(house).arg(room), 1, x + 30 * room, 30 * room, 900 - 60 * room,
               900 - 60 * room);
        for (int room = 0; room < 3; ++room)
            for (int k = 0; k < 4; ++k) {
                // Inside this room, left of the next one.
                const int left = x + 30 * room + 5, top = 30 * room + 40 + 60 * k;
                // Room 0 of house 0 starts at x = 0 and room 1 at x = 30, so an idea spanning 5 to
                // 25 lies in room 0 alone. With a larger offset or width it could touch or enter
                // the next room, and its prefix would change.
                concepts.push_back(at(QStringLiteral("Idea %1").arg(k), 0, left, top, 20, 20));
            }
        at("Plan", 2, x + 100, 100, 20, 20);
    }
    for (int k = 0; k < 2; ++k)
        concepts.push_back(at(QStringLiteral("Idea %1").arg(k), 0, 3000 + 100 * k, 0, 20, 20));
    concepts.push_back(at("", 0, 3300, 0, 20, 20));
    concepts.push_back(at("a$b", 0, 3400, 0, 20, 20));
    concepts.push_back(at("Lamp\r", 0, 3500, 0, 20, 20));
    concepts[3]->mark = 0x00310000;
    concepts[7]->mark = 0x00220000;
    const auto n = std::int64_t(concepts.size());
    // The step of 7 spreads the ends over all 29 nodes. Both ends repeat after 29 links while the
    // relation repeats after 13, so links 0 and 29 join the same pair, node 0 to node 3, with
    // relations 0 and 3. Every fifth link also carries a second relation; the others pass -1.
    for (std::int64_t j = 0; j < 60; ++j) {
        const std::int64_t second = j % 5 == 0 ? (j / 5) % 13 : -1;
        net->AddLink(concepts[std::size_t(j % n)], concepts[std::size_t((j * 7 + 3) % n)], j % 13, second, 0,
                     QString());
    }
    const qsizetype before = tv::GeneralU::Log().Text().size();
    auto k = build();
    // Any change to the positions, order or link formula above changes the listing, so this file
    // has to change with it.
    QFile expected(QStringLiteral(TAVRO_TEST_DATA "/knowledge-listing.txt"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(tv::GeneralU::Log().Text().mid(before), QString::fromUtf8(expected.readAll()));
}

// A name is prefixed with all the contexts around the node, but a link goes only to the innermost
// one: the inner Lamp links to Kitchen and to its outer namesake, not to Hall. Being inside is
// strict, so Edge, sharing Hall's corner, keeps its plain name and has no links.
TEST_F(KnowledgeBuild, ContextsPrefixNamesAndLinkTheirInnerNodesOnce) {
    at("Hall", 1, 0, 0, 300, 300);
    at("Kitchen", 1, 10, 10, 200, 200);
    at("Lamp", 0, 20, 20, 50, 30);
    at("Lamp", 0, 400, 0, 50, 30);
    at("Plan", 2, 100, 100, 20, 20);   // a Note: no knowledge node
    at("Edge", 0, 0, 0, 40, 40);       // on Hall's border: not inside
    auto k = build();
    EXPECT_EQ(k->GetNodeNames().list(),
              QStringList({"Hall", QStringLiteral("Hall\u00B7Kitchen"), QStringLiteral("Hall\u00B7Kitchen\u00B7Lamp"),
                           "Lamp", "Edge"}));
    // One entry per node of the net, in its order. The note has -1, so Edge, node 5 of the net, is
    // knowledge node 4.
    EXPECT_EQ(k->mNodeMap.list(), QList<std::int64_t>({0, 1, 2, 3, -1, 4}));
    using Rows = std::vector<tv::KLinks::Row>;
    EXPECT_EQ(linksOf(*k, 2), Rows({{0, 1, 1, 0, 1}, {0, 3, 1, 0, 1}}));
    EXPECT_EQ(linksOf(*k, 1), Rows({{0, 0, 1, 0, 1}, {1, 2, 1, 0, 1}}));
    EXPECT_EQ(linksOf(*k, 4), Rows());
}

// The first spelling met, Lamp, names the merged node, and the mark given to that one counts for
// both. An empty label gets a made-up name starting with $, and a $ inside a label becomes an
// underscore.
TEST_F(KnowledgeBuild, NamesSharedAcrossCaseMakeOneNode) {
    node("Lamp", 0, 0x00310000);
    node("lamp");
    link("Lamp", "lamp", 1);
    node("");
    node("A$B");
    auto k = build();
    EXPECT_EQ(k->GetNodeNames().list(), QStringList({"Lamp", "$1", "A_B"}));
    EXPECT_EQ(k->mNodeMap.list(), QList<std::int64_t>({0, 0, 1, 2}));
    EXPECT_EQ((*k->mNodes)[0].GetData(), std::vector<std::int64_t>({0x00310031, 0x00310000, 0, 1}));
    EXPECT_TRUE((*k->mNodes)[0].IsTrue);
    // Both ends of the link fell into node 0, so it holds the forward and the backward row itself.
    EXPECT_EQ(linksOf(*k, 0), (std::vector<tv::KLinks::Row>{{0, 0, 1, 0, 1}, {1, 0, 1, 0, 1}}));
}

// S is node 0 and T node 1, and each entry gives the rows expected at either end. Relation 9, for
// instance, files T in lists 0 and 2 of S, and S in lists 1 and 4 of T. Relation 2 reads the same
// from both ends, while 13 leaves nothing at T.
TEST_F(KnowledgeBuild, RelationsFileTheirLinksByRole) {
    const struct {
        std::int64_t role;
        std::vector<tv::KLinks::Row> s, t;
    } rows[] = {
        {1, {{0, 1, 1, 0, 1}}, {{1, 0, 1, 0, 1}}},
        {2, {{0, 1, 1, 0, 2}, {1, 1, 1, 0, 2}}, {{0, 0, 1, 0, 2}, {1, 0, 1, 0, 2}}},
        {3, {{0, 1, 0, 0, 3}}, {{0, 0, 0, 1, 3}}},
        {5, {{1, 1, 0, 1, 5}}, {{1, 0, 0, 0, 5}}},
        {9, {{0, 1, 1, 0, 9}, {2, 1, 1, 0, 9}}, {{1, 0, 1, 0, 9}, {4, 0, 1, 0, 9}}},
        {10, {{0, 1, 0, 0, 10}, {2, 1, 0, 0, 10}}, {{0, 0, 0, 1, 10}, {4, 0, 0, 0, 10}}},
        {11, {{0, 1, 1, 0, 11}, {5, 1, 1, 0, 11}}, {{1, 0, 1, 0, 11}, {3, 0, 1, 0, 11}}},
        {12, {{1, 1, 0, 1, 12}, {5, 1, 0, 0, 12}}, {{1, 0, 0, 0, 12}, {3, 0, 0, 0, 12}}},
        {13, {{6, 1, 0, 0, 13}}, {}},
    };
    for (const auto& row : rows) {
        freshNet();
        node("S");
        node("T");
        link("S", "T", row.role);
        auto k = build();
        EXPECT_EQ(linksOf(*k, 0), row.s) << row.role;
        EXPECT_EQ(linksOf(*k, 1), row.t) << row.role;
    }
}

// A prefers B and B prefers C, so A also gets C, with both flags set to tell the derived row from
// a drawn one. Following the cycle once more would lead from A back to A, and that row must not
// appear. The log marks derived rows with a star.
TEST_F(KnowledgeBuild, APreferenceCycleIsClosedWithoutSelfLinks) {
    node("A");
    node("B");
    node("C");
    link("A", "B", 13);
    link("B", "C", 13);
    link("C", "A", 13);
    const qsizetype before = tv::GeneralU::Log().Text().size();
    auto k = build();
    using Rows = std::vector<tv::KLinks::Row>;
    EXPECT_EQ(linksOf(*k, 0), Rows({{6, 1, 0, 0, 13}, {6, 2, 1, 1, 13}}));
    EXPECT_EQ(linksOf(*k, 1), Rows({{6, 2, 0, 0, 13}, {6, 0, 1, 1, 13}}));
    EXPECT_EQ(linksOf(*k, 2), Rows({{6, 0, 0, 0, 13}, {6, 1, 1, 1, 13}}));
    EXPECT_TRUE(tv::GeneralU::Log().Text().mid(before).contains(
        QStringLiteral("  Prefers\n    \u2014<\u2014\tB\n    \u2014<\u2014*\tC\n")));
}

TEST_F(KnowledgeBuild, APreferenceChainGetsItsClosure) {
    node("A");
    node("B");
    node("C");
    link("A", "B", 13);
    link("B", "C", 13);
    auto k = build();
    using Rows = std::vector<tv::KLinks::Row>;
    EXPECT_EQ(linksOf(*k, 0), Rows({{6, 1, 0, 0, 13}, {6, 2, 1, 1, 13}}));
    EXPECT_EQ(linksOf(*k, 1), Rows({{6, 2, 0, 0, 13}}));
}

TEST_F(KnowledgeBuild, ATypeOutsideTheListsIsRefusedInWords) {
    node("Rain");
    auto bad = node("Odd");
    bad->type = 7;
    const qsizetype before = tv::GeneralU::Log().Text().size();
    try {
        build();
        ADD_FAILURE() << "no error";
    } catch (const tv::NetException& e) {
        EXPECT_TRUE(e.message().contains("Odd")) << qPrintable(e.message());
        EXPECT_TRUE(e.message().contains("7")) << qPrintable(e.message());
    }
    // The type is put back so that the link's relation is the one thing wrong in the second build.
    bad->type = 0;
    node("Wet");
    net->AddLink(find("Rain"), find("Wet"), 40, -1, 0, QString());
    try {
        build();
        ADD_FAILURE() << "no error";
    } catch (const tv::NetException& e) {
        EXPECT_TRUE(e.message().contains("\"Rain\" to \"Wet\"")) << qPrintable(e.message());
        EXPECT_TRUE(e.message().contains("40")) << qPrintable(e.message());
    }
    // One check covers both refusals, as the length was noted before the first: neither may leave
    // part of a listing behind.
    EXPECT_EQ(tv::GeneralU::Log().Text().size(), before);
}

// Contexts nested as deep as the limit read as ever; one more, or names
// within contexts past the budget, are refused in words before anything is
// listed, as a type outside the lists is.
TEST_F(KnowledgeBuild, ContextsPastTheLimitsAreRefusedInWords) {
    // A row with depth 0 has no nested contexts, and one with labelLength 0 has no long-named
    // context. The last two rows close in on the character budget from both sides: 100 prefixes of
    // 300,000 characters still build, 100 of 400,000 do not.
    struct Row {
        const char* name;
        std::int64_t depth;       // contexts one inside the other, each named "x"
        qsizetype labelLength;    // of one more context around 100 concepts
        const char* refusal;      // what the message holds, or none
    };
    const std::int64_t limit = tv::KNet::kMaxContextDepth;
    const Row rows[] = {
        {"as deep as the limit", limit, 0, nullptr},
        {"one deeper", limit + 1, 0, "lies inside more than 64 contexts"},
        {"a long name around many", 0, 400000, "more than 67108864 characters"},
        {"a shorter name around as many", 0, 300000, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        freshNet();
        // Each context is 2 further in on every side than the one before. At d = 64 it still spans
        // 128 to 872, so the concept at 490 to 500 lies inside all of them.
        for (std::int64_t d = 0; d < row.depth; ++d)
            at("x", 1, 2 * d, 2 * d, 1000 - 4 * d, 1000 - 4 * d);
        at("x", 0, 490, 490, 10, 10);
        if (row.labelLength > 0) {
            at(QString(row.labelLength, QLatin1Char('c')), 1, 2000, 0, 10000, 100);
            for (int i = 0; i < 100; ++i)
                at(QStringLiteral("n%1").arg(i), 0, 2010 + 90 * i, 10, 50, 30);
        }
        const qsizetype before = tv::GeneralU::Log().Text().size();
        if (!row.refusal) {
            const auto k = build();
            const QStringList names = k->GetNodeNames().list();
            // The contexts were added first and take indices 0 to depth - 1, so the concept is at
            // depth. At 64 deep its name is 65 times x with 64 dots between, 2 * 64 + 1 = 129
            // characters.
            const QString innermost = names[row.depth];
            EXPECT_EQ(innermost.count(QChar(0x00B7)), row.depth);
            EXPECT_EQ(innermost.size(), 2 * row.depth + 1);
            continue;
        }
        try {
            build();
            ADD_FAILURE() << "no error";
        } catch (const tv::NetException& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(row.refusal))) << qPrintable(e.message());
        }
        EXPECT_EQ(tv::GeneralU::Log().Text().size(), before);
    }
}

TEST_F(KnowledgeBuild, TheNetIsHeldWeakly) {
    node("Rain");
    auto k = build();
    EXPECT_EQ(k->mMap(), net);
    // The fixture's reference is the last one that keeps the net alive. The knowledge net goes on
    // answering from its own nodes.
    net = nullptr;
    EXPECT_FALSE(k->mMap());
    EXPECT_EQ(get(*k, {"NN"}), "1");
}

} // namespace
