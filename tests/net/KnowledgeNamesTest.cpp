// Type maps, node names and truth symbols of knowledge nets.
#include <gtest/gtest.h>

#include "net/knowledge/KU.h"

namespace {

TEST(KnowledgeNames, TypeMapsGiveTheKthNamedTypeRoleK) {
    // The result has one entry per name: the position, from 1, of the matching entry in the type
    // list, or 0 for none. Case is ignored but spaces are not, so "Concept; Context" misses
    // Context. When an entry or a name occurs twice, the last one wins: "Context;Context" gives 2.
    const struct {
        const char* typeList;
        QStringList names;
        QList<std::int64_t> map;
    } rows[] = {
        {"Concept;Context", {"Note", "Concept", "Context"}, {0, 1, 2}},
        {";Context", {"Note", "Concept", "Context"}, {0, 0, 2}},
        {"Context;Context", {"Note", "Concept", "Context"}, {0, 0, 2}},
        {"context", {"Note", "Concept", "Context"}, {0, 0, 1}},
        {"Concept; Context", {"Note", "Concept", "Context"}, {0, 1, 0}},
        {"A", {"A", "B", "A"}, {0, 0, 1}},
        {"A;B", {"A", "B", "A"}, {0, 2, 1}},
        {"", {"A", "B"}, {0, 0}},
        {"", {"", "B"}, {1, 0}},   // an empty list is one empty entry
        {"A;B", {}, {}},
    };
    for (const auto& row : rows) {
        fw::Array<std::int64_t> map;
        tv::KU::SetupTypeMap(map, QString::fromUtf8(row.typeList), row.names);
        EXPECT_EQ(map.list(), row.map) << row.typeList;
    }
}

TEST(KnowledgeNames, LabelsBecomeNamesAndEmptyOnesAreNumbered) {
    const struct {
        QString text;
        QString name;
    } rows[] = {
        {"a b", "a_b"},
        {"x$", "x_"},
        {"two\rlines", "two_lines"},
        {"two\r\nlines", "two_lines"},
        {"Lamp\r", "Lamp"},
        {"Lamp\r\n\n", "Lamp"},
        {"  ", "__"},
        {"Red lamp", "Red_lamp"},
        {QString::fromUtf8("Hall\u00B7Lamp\t"), QString::fromUtf8("Hall\u00B7Lamp\t")},
    };
    // Line ends at the end of a label are dropped, while one inside becomes a single underscore,
    // even as a pair. The counter must stay at 5, since a label with text left needs no number.
    for (const auto& row : rows) {
        std::int64_t counter = 5;
        EXPECT_EQ(tv::KU::CleanStr(row.text, counter, "_", "$"), row.name);
        EXPECT_EQ(counter, 5);
    }
    std::int64_t counter = 0;
    // The label "\r" is empty once its line end is dropped, so it takes the next number too. A "$"
    // in a label turns into "_", which keeps labels from looking like these numbered names.
    EXPECT_EQ(tv::KU::CleanStr("", counter, "_", "$"), "$1");
    EXPECT_EQ(tv::KU::CleanStr("\r", counter, "_", "$"), "$2");
    EXPECT_EQ(counter, 2);
}

TEST(KnowledgeNames, SymbolsShowTheTruthValue) {
    // The first argument says whether the true bit is set, the second the false bit. Neither gives
    // the open sign, both the inconsistent one, and plain true has no sign at all.
    EXPECT_EQ(tv::KU::SymStr(false, false).toUtf8(), QByteArray("\xE2\x83\x9F"));
    EXPECT_EQ(tv::KU::SymStr(false, true), QStringLiteral("\u00AC"));
    EXPECT_EQ(tv::KU::SymStr(true, true), QStringLiteral("\u2295"));
    EXPECT_EQ(tv::KU::SymStr(true, false), QString());
}

} // namespace
