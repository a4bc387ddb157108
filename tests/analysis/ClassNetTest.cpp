// The class net: which parts a choice draws, the frames' types, the links
// between the parts, the elements in rows of five, and the net starting at
// the origin with its creator noted.
#include <algorithm>

#include <gtest/gtest.h>

#include "grid/Categories.h"
#include "grid/GridFixtures.h"
#include "grid/cClasses.h"
#include "net/Link.h"
#include "net/Map.h"
#include "net/MapU.h"
#include "net/Node.h"
#include "util/cText.h"

namespace {

// Ann red, Ben blue, Cara red on "Colour", with the classes Red and NotRed
// (not red), read from the grid's own text.
fw::Ref<tv::Grid> colourClasses(const QStringList& elements = {"Ann", "Ben", "Cara"}) {
    tvtest::initHelpers();
    auto g = tv::Grid::New();
    for (const QString& name : elements)
        g->AddElement1(name, QString(), 1);
    auto c = fw::Ref<tv::Categories>::make();
    c->Constructor(g, elements.size(), fw::Ref<fw::Array<QString>>::make(QList<QString>{"Colour", "red", "blue"}));
    for (qsizetype i = 0; i < elements.size(); ++i)
        c->SetValStr(i, i % 2 ? QStringLiteral("blue") : QStringLiteral("red"));
    g->Constructs->Push(c);
    g->ResetSorts(true, true);
    g->mClassRecords.append(QStringLiteral("0\t0\t1\t0 0\tRed\t"));
    g->mClassRecords.append(QStringLiteral("1\t0\t1\t0 -0\tNotRed\t"));
    auto read = tv::Grid::New();
    EXPECT_EQ(read->Decode(fw::Ref<tv::cText>::make(g->Encode(QStringLiteral("TavroGrid")))), 0);
    return read;
}

fw::Ref<tv::Map> exported(tv::Grid& g, bool rules, bool elements, bool classes, bool constructs) {
    fw::Ref<tv::Map> net = tv::MapU::MakeLogicMap();
    g.Classes->ExportNet(*net, rules, elements, classes, constructs);
    return net;
}

QString typeName(const tv::Map& net, const tv::Node& n) { return net.Styles[n.type & 255]->name; }

// The frames' type names, sorted.
QStringList frames(const tv::Map& net) {
    QStringList out;
    for (const auto& n : net.Nodes)
        if (n->IsEnclosure())
            out << typeName(net, *n);
    out.sort();
    return out;
}

fw::Ref<tv::Node> labelled(const tv::Map& net, const QString& label) {
    for (const auto& n : net.Nodes)
        if (n->label == label)
            return n;
    return {};
}

TEST(ClassNet, ThePartsFollowTheChoices) {
    const struct Row {
        const char* name;
        bool rules, elements, classes, constructs;
        QStringList frames;
        QString linkedFrom;   // the frame linked to the construct's frame
    } rows[] = {
        {"classes alone", false, false, true, false, {"cases"}, ""},
        {"classes as rules", true, false, true, false, {"rules"}, ""},
        {"constructs and classes", false, false, true, true, {"cases", "construct"}, "cases"},
        {"constructs and elements", false, true, false, true, {"cases", "construct"}, "cases"},
        {"all three", false, true, true, true, {"cases", "collection", "construct"}, "cases"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = colourClasses();
        auto net = exported(*g, row.rules, row.elements, row.classes, row.constructs);
        EXPECT_EQ(frames(*net), row.frames);
        EXPECT_EQ(net->Data(QStringLiteral("Creator")),
                  QStringLiteral("Classes\t") + (row.rules ? QStringLiteral("Rules") : QStringLiteral("Cases")));
        EXPECT_TRUE(net->Data(QStringLiteral("File")).isEmpty());   // the grid has no file
        EXPECT_EQ(bool(labelled(*net, QStringLiteral("Red"))), row.classes);
        EXPECT_EQ(bool(labelled(*net, QStringLiteral("ε1"))), row.elements);
        QStringList linked;
        for (const auto& link : net->Links)
            if (link->endNode->IsEnclosure() && typeName(*net, *link->endNode) == QLatin1String("construct"))
                linked << typeName(*net, *link->startNode);
        EXPECT_EQ(linked.join(QLatin1Char(',')), row.linkedFrom);
        // The net starts at the origin, its nodes just inside its border.
        EXPECT_EQ(net->left, 0);
        EXPECT_EQ(net->top, 0);
        std::int64_t left = 1 << 30, top = 1 << 30;
        for (const auto& n : net->Nodes) {
            left = std::min(left, n->left);
            top = std::min(top, n->top);
        }
        EXPECT_TRUE(left >= 0 && left < 10) << left;
        EXPECT_TRUE(top >= 0 && top < 10) << top;
    }
}

TEST(ClassNet, ElementsStandInRowsOfFiveEachLinkedToItsNameAndValues) {
    auto g = colourClasses({"A1", "A2", "A3", "A4", "A5", "A6", "A7"});
    auto net = exported(*g, false, true, false, false);
    for (int i = 1; i <= 7; ++i)
        ASSERT_TRUE(labelled(*net, QStringLiteral("ε%1").arg(i))) << i;
    const auto e1 = labelled(*net, QStringLiteral("ε1"));
    EXPECT_GT(labelled(*net, QStringLiteral("ε2"))->left, e1->left);
    EXPECT_EQ(labelled(*net, QStringLiteral("ε5"))->top, e1->top);
    EXPECT_GT(labelled(*net, QStringLiteral("ε6"))->top, e1->top);
    // The shorter row is spread over the width of the longer one.
    EXPECT_GT(labelled(*net, QStringLiteral("ε6"))->left, e1->left);
    EXPECT_EQ(labelled(*net, QStringLiteral("ε7"))->top, labelled(*net, QStringLiteral("ε6"))->top);
    QStringList reached;
    for (const auto& link : net->Links)
        if (link->startNode == e1)
            reached << link->endNode->label;
    EXPECT_EQ(reached, QStringList({"A1", "red Colour"}));
}

} // namespace
