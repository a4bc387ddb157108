// The link types of old decoration codes and old link lines.
#include "NetKit.h"

namespace {

using namespace tv;
using nettest::NetTest;

using OldLinks = NetTest;

TEST_F(OldLinks, ATypePerCodeWithItsBaseFirst) {
    struct Row {
        const char* name;
        std::int64_t code, index;
        QStringList names;
    };
    // A negated code needs its base type, which is made first and takes index 0, leaving 1 for the
    // negated one. A code without a name is called by its number.
    const Row rows[] = {
        {"a negated arrow", 5, 1, {"Arrow", "Negated Arrow"}},
        {"a negated solid arrow", 21, 1, {"Solid Arrow", "Negated Solid Arrow"}},
        {"a code without a name", 2, 0, {"2"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto net = Map::New();
        EXPECT_EQ(net->GetLinkStyleByDec(row.code), row.index);
        EXPECT_EQ(net->GetStyleNamesLines(), row.names);
        EXPECT_EQ(net->GetLinkStyleByDec(row.code), row.index);  // found, not made again
        EXPECT_EQ(net->LinkStyles.count(), row.names.size());
    }
    const auto net = Map::New();
    // The type is found by its code whatever its name, so code 4 gives "Mine"; code 0 is not there
    // yet and is added behind it.
    net->AddLinkStyle(QStringLiteral("Mine"), 4, fw::Color(), fw::Color());
    EXPECT_EQ(net->GetLinkStyleByDec(4), 0);
    EXPECT_EQ(net->GetLinkStyleByDec(0), 1);
    EXPECT_EQ(net->GetStyleNamesLines(), QStringList({"Mine", "Line"}));
}

TEST_F(OldLinks, OldLinesBecomeTodaysRecords) {
    struct Row {
        const char* name;
        std::int64_t version;
        QString line, want;
    };
    // Version 6 has a decoration code in the third field, which becomes the index of a type: code
    // 3 gives 0 in a net without link types. A fourth field is a level in hundredths and turns
    // into flag 1 and a label, so 75 becomes 0.75; an empty one reads as 0. Fields after the
    // fourth are dropped.
    const Row rows[] = {
        {"version 7, three fields", 7, "0;1; 3", "0;1; 3"},
        {"version 6 maps the code", 6, "0;1;3", "0;1;0"},
        {"a level in hundredths", 7, "0;1;0;75", "0;1;0;1;0.75"},
        {"above one", 7, "0;1;0;150", "0;1;0;1;1.50"},
        {"empty", 7, "0;1;0;", "0;1;0;1;0.00"},
        {"seven fields", 7, "0;1;0;5;x;y;z", "0;1;0;1;0.05"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto net = Map::New();
        EXPECT_EQ(net->FixOldLink(row.line, QStringLiteral(";"), row.version), row.want);
    }
}

TEST_F(OldLinks, AnOldLinkLine) {
    const auto net = boxNet();
    // Emptied so that the type made for the line's code lands at index 0.
    net->LinkStyles.clear();
    const auto a = box(net, 0, 0, 10, 10), b = box(net, 50, 0, 10, 10);
    net->AddLinkOld(QStringLiteral("0\t1\t1"), QStringLiteral("\t"));
    ASSERT_EQ(net->Links.count(), 1);
    const Link& l = *net->Links[0];
    EXPECT_TRUE(l.startNode == a && l.endNode == b);
    // Code 1 made "Arrow" at index 0; -1 says there is no second link type.
    EXPECT_EQ(l.type, (std::array<std::int64_t, 2>{0, -1}));
    EXPECT_EQ(l.flags, 0);
    EXPECT_EQ(net->GetStyleNamesLines(), QStringList({"Arrow"}));
}

} // namespace
