// One class drawn as a sub-map of the class net: the link types of its
// construct terms by mode, negation and output construct, the cluster of a
// term over several categories, and the links to the classes it names.
#include <gtest/gtest.h>

#include "analysis/SubMapClass.h"
#include "framework/core/Text.h"
#include "grid/Categories.h"
#include "grid/ConstructVector.h"
#include "grid/GridFixtures.h"
#include "grid/cClasses.h"
#include "net/Link.h"
#include "net/Map.h"
#include "net/MapU.h"
#include "net/Node.h"

namespace {

using namespace tv;

// Three elements on "Colour" (red, blue, green) and "Size" (small, large).
fw::Ref<Grid> paletteGrid() {
    tvtest::initHelpers();
    auto g = Grid::New();
    for (const char* name : {"Ann", "Ben", "Cara"})
        g->AddElement1(QString::fromLatin1(name), QString(), 1);
    // The first string of each list names the construct and the rest label its categories, whose
    // indices start at 0. The tests rely on this order: construct 0 is "Colour" and construct 1 is
    // "Size", so category 0 of construct 1 reads "small Size".
    for (const QList<QString>& labels : {QList<QString>{"Colour", "red", "blue", "green"},
                                         QList<QString>{"Size", "small", "large"}}) {
        auto c = fw::Ref<Categories>::make();
        c->Constructor(g, 3, fw::Ref<fw::Array<QString>>::make(labels));
        g->Constructs->Push(c);
    }
    g->ResetSorts(true, true);
    return g;
}

// A link holds its type as an index into LinkStyles, so the net given here has to be the one that
// holds the link.
QString linkTypeName(const Map& net, const Link& link) { return net.LinkStyles[link.type[0]]->name; }

// "start label -> end label: type name", one per link of the net, in order.
QStringList linksOf(const Map& net) {
    QStringList out;
    for (const auto& l : net.Links)
        out << l->startNode->label + QStringLiteral(" -> ") + l->endNode->label + QStringLiteral(": ") +
                   linkTypeName(net, *l);
    return out;
}

TEST(SubMapClass, ConstructTermsAreLinkedByModeNegationAndOutput) {
    // An output construct takes the types of the "cases" mode even when rules is true: with rules
    // and output set and no negation the expected type is "Includes", not "Conjunct includes".
    // Negation then chooses between the including and the excluding type of that mode.
    const struct Row {
        const char* name;
        bool rules, output, negated;
        const char* type;
    } rows[] = {
        {"cases", false, false, false, "Includes"},
        {"cases, negated", false, false, true, "Excludes symmetric"},
        {"rules", true, false, false, "Conjunct includes"},
        {"rules, negated", true, false, true, "Conjunct excludes"},
        {"rules, output construct", true, true, false, "Includes"},
        {"rules, output construct, negated", true, true, true, "Excludes symmetric"},
        {"cases, output construct", false, true, false, "Includes"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = paletteGrid();
        const auto size = g->Constructs->GetConstruct(1);
        // Set before the links are made, since the output flag takes part in choosing the link
        // type.
        size->setOutput(row.output);
        auto c = cClass::New(g->Classes, QStringLiteral("Small ones"));
        c->AddConCat(size, 0, row.negated);
        fw::Ref<Map> net = MapU::MakeLogicMap();
        const auto directory = net->GetLinkDirectory();
        // A type name absent from the directory stops the row here, so it cannot be mistaken for a
        // wrong choice of type further down.
        ASSERT_TRUE(directory->hasKey(QString::fromLatin1(row.type)));
        // The sub-map is headed by an empty class, while the term sits in c. The single link
        // counted below therefore comes from the explicit AddLinksToConstructs call, and it starts
        // at "Head" rather than at "Small ones".
        SubMapClass m(*net, *cClass::New(g->Classes, QStringLiteral("Head")), row.rules, directory, {}, false);
        m.AddLinksToConstructs(*c, row.rules, directory);
        ASSERT_EQ(net->Links.count(), 1);
        // Compared with sameText because the table writes "Includes" where the cluster test reads
        // "includes" from its net.
        EXPECT_TRUE(fw::sameText(linkTypeName(*net, *net->Links[0]), QString::fromLatin1(row.type)))
            << linkTypeName(*net, *net->Links[0]).toStdString();
        // Cuts the type name off at the first colon: "Head -> small Size: Includes" leaves "Head
        // -> small Size".
        EXPECT_EQ(linksOf(*net).first().section(QStringLiteral(":"), 0, 0),
                  QStringLiteral("Head -> small Size"));
        ASSERT_EQ(m.mItems.size(), 1u);
    }
}

TEST(SubMapClass, ATermOverThreeCategoriesIsAClusterOfFourNodesWithOneLinkToItsHead) {
    auto g = paletteGrid();
    const auto colour = g->Constructs->GetConstruct(0);
    auto c = cClass::New(g->Classes, QStringLiteral("Coloured"));
    // Three terms on one construct, one for each colour, which the sub-map joins into a single
    // cluster instead of linking the class to each colour.
    for (int k = 0; k < 3; ++k)
        c->AddConCat(colour, k, false);
    fw::Ref<Map> net = MapU::MakeLogicMap();
    const auto directory = net->GetLinkDirectory();
    SubMapClass m(*net, *c, false, directory, {}, true);
    QStringList labels;
    for (const auto& n : net->Nodes)
        labels << n->label;
    // The order is part of the expectation: the class, then the node that heads the cluster, then
    // the single categories in category order.
    EXPECT_EQ(labels, (QStringList{"Coloured", "red or blue or green Colour", "red Colour", "blue Colour",
                                   "green Colour"}));
    // Members point to the cluster's head, and so does the class, whose link comes last, after
    // those of the members.
    EXPECT_EQ(linksOf(*net), (QStringList{"red Colour -> red or blue or green Colour: Disjunct includes",
                                          "blue Colour -> red or blue or green Colour: Disjunct includes",
                                          "green Colour -> red or blue or green Colour: Disjunct includes",
                                          "Coloured -> red or blue or green Colour: includes"}));
    // The cluster counts as one item, held by its head node; the three colour nodes are reached
    // through their links and are not items themselves.
    ASSERT_EQ(m.mItems.size(), 1u);
    EXPECT_EQ(SubMap::NodeOf(m.mItems[0])->label, QStringLiteral("red or blue or green Colour"));

    // Called directly, the list's last label heads the cluster and the
    // rest hang from it by the disjunct type.
    fw::Ref<Map> bare = MapU::MakeLogicMap();
    SubMapClass head(*bare, *cClass::New(g->Classes, QStringLiteral("H")), false, {}, {}, false);
    // The numbers are link types: 2 for the link from "H" to the cluster's head, 3 for the links
    // from the members. As they are passed as indices, the sub-map above can do with an empty link
    // directory.
    head.AddDisjunctiveLinkedNode({"a", "b", "c", "a or b or c"}, 2, 3);
    // Five nodes are "H" and the four labels; four links are three from the members and one from
    // "H".
    ASSERT_EQ(bare->Nodes.count(), 5);
    ASSERT_EQ(bare->Links.count(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bare->Links[i]->type[0], 3);
        EXPECT_EQ(bare->Links[i]->endNode->label, QStringLiteral("a or b or c"));
    }
    EXPECT_EQ(bare->Links[3]->type[0], 2);
    EXPECT_EQ(bare->Links[3]->startNode->label, QStringLiteral("H"));
    EXPECT_EQ(bare->Links[3]->endNode->label, QStringLiteral("a or b or c"));
}

TEST(SubMapClass, ClassTermsLinkToTheNamedClassesNodes) {
    // In the "cases" mode a negated class gets "Prefer", where a negated construct term gets
    // "Excludes symmetric". In the "rules" mode classes and constructs share their two types.
    const struct Row {
        const char* name;
        bool rules;
        const char* plain;
        const char* negated;
    } rows[] = {
        {"cases", false, "includes", "Prefer"},
        {"rules", true, "Conjunct includes", "Conjunct excludes"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = paletteGrid();
        auto warm = cClass::New(g->Classes, QStringLiteral("Warm"));
        auto big = cClass::New(g->Classes, QStringLiteral("Big"));
        auto both = cClass::New(g->Classes, QStringLiteral("Both"));
        both->AddClass(warm, false);
        both->AddClass(big, true);
        fw::Ref<Map> net = MapU::MakeLogicMap();
        const auto directory = net->GetLinkDirectory();
        // Maps a class, by its address, to the sub-map already drawn for it. Warm and Big have to
        // be entered before AddClassLinks runs, as their nodes are the ends of the links.
        SubMapClass::Directory built;
        built[warm.get()] = fw::Ref<SubMapClass>::make(*net, *warm, row.rules, directory, built, true);
        built[big.get()] = fw::Ref<SubMapClass>::make(*net, *big, row.rules, directory, built, true);
        // Headed by a second, empty class of the same name, so that the links found below stem
        // from the terms of both alone.
        SubMapClass m(*net, *cClass::New(g->Classes, QStringLiteral("Both")), row.rules, directory, built, false);
        m.AddClassLinks(*both, row.rules, directory, built);
        // Links follow the order of the AddClass calls, the plain term first and the negated one
        // second.
        EXPECT_EQ(linksOf(*net), (QStringList{QStringLiteral("Both -> Warm: ") + QString::fromLatin1(row.plain),
                                              QStringLiteral("Both -> Big: ") + QString::fromLatin1(row.negated)}));
        EXPECT_TRUE(m.mItems.empty()) << "links to other classes add no items";
    }
}

} // namespace
