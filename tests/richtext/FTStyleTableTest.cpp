#include "richtext/FTStyleTable.h"

#include <set>

#include <gtest/gtest.h>

#include "RichTextFixture.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/rtf/FtcRtfReader.h"

using tv::FTCharacterStyle;
using tv::FTParagraphStyle;

namespace {

class StyleTableTest : public ::testing::Test {
protected:
    fw::Ref<tv::HeadlessTextControl> control = tv::HeadlessTextControl::make();

    fw::Ref<FTCharacterStyle> style(const QString& name, std::int64_t id) {
        auto s = fw::Ref<FTCharacterStyle>::make(control, name);
        s->setId(id);
        return s;
    }
};

TEST_F(StyleTableTest, NamesAndIdsFindTheFirstStyleThatHoldsThem) {
    tv::FTStyleTable<FTCharacterStyle> table;
    const auto a = style(QStringLiteral("Quote"), 7), b = style(QStringLiteral("QUOTE"), 8),
               c = style(QStringLiteral("Note"), 7), d = style(QStringLiteral("Émphase"), 9);
    for (const auto& s : {a, b, c, d})
        table.push_back(s);
    struct Case {
        QString name;
        fw::Ref<FTCharacterStyle> found;
    };
    for (const Case& k : {Case{QStringLiteral("quote"), a}, Case{QStringLiteral("Quote"), a},
                          Case{QStringLiteral("nOTE"), c}, Case{QStringLiteral("émphase"), d},
                          Case{QStringLiteral("Quote "), {}}, Case{QString(), {}}}) {
        SCOPED_TRACE(k.name.toStdString());
        EXPECT_EQ(table.named(k.name), k.found);
    }
    EXPECT_EQ(table.withId(7), a);
    EXPECT_EQ(table.withId(8), b);
    EXPECT_EQ(table.withId(10), nullptr);
    EXPECT_EQ(table.positionOf(QStringLiteral("note")), 2u);
    EXPECT_EQ(table.positionOf(QStringLiteral("none")), table.size());
    EXPECT_EQ(table.positionOfId(9), 3u);
    EXPECT_EQ(table.positionOfId(1), table.size());
}

TEST_F(StyleTableTest, TheLookupsFollowEveryChangeOfTheTableAndOfAnId) {
    tv::FTStyleTable<FTCharacterStyle> table;
    const auto a = style(QStringLiteral("A"), 1), b = style(QStringLiteral("B"), 2);
    table.push_back(a);
    table.push_back(b);
    ASSERT_EQ(table.named(QStringLiteral("b")), b);   // the indexes are made
    ASSERT_EQ(table.withId(2), b);

    // An id changed in place, while the table holds the style.
    b->setId(5);
    EXPECT_EQ(table.withId(2), nullptr);
    EXPECT_EQ(table.withId(5), b);

    // A style that takes another's place under another name and id.
    const auto c = style(QStringLiteral("C"), 3);
    table.replace(0, c);
    EXPECT_EQ(table.named(QStringLiteral("a")), nullptr);
    EXPECT_EQ(table.named(QStringLiteral("c")), c);
    EXPECT_EQ(table.withId(1), nullptr);
    EXPECT_EQ(table.withId(3), c);
    // The style it replaced is in no index: its id may change freely.
    a->setId(3);
    EXPECT_EQ(table.withId(3), c);

    // A copy has its own indexes, and follows its own changes.
    tv::FTStyleTable<FTCharacterStyle> copy = table;
    copy.push_back(style(QStringLiteral("D"), 4));
    EXPECT_EQ(copy.withId(4)->getStyleName(), QStringLiteral("D"));
    EXPECT_EQ(table.withId(4), nullptr);
    c->setId(30);
    EXPECT_EQ(copy.withId(30), c);
    EXPECT_EQ(table.withId(30), c);

    table = std::vector<fw::Ref<FTCharacterStyle>>{b};
    EXPECT_EQ(table.named(QStringLiteral("c")), nullptr);
    EXPECT_EQ(table.withId(5), b);
    table.clear();
    EXPECT_EQ(table.named(QStringLiteral("b")), nullptr);
    EXPECT_EQ(table.withId(5), nullptr);
}

// A document's tables through its own calls: a paragraph style of a held
// name takes that one's place, a character style of a held id too, and the
// lookups by name and id find what the tables hold after each.
TEST_F(StyleTableTest, ADocumentsStylesAreFoundByNameAndIdAfterEachChange) {
    auto doc = control->getDoc();
    auto heading = fw::Ref<FTParagraphStyle>::make(control, QStringLiteral("Heading"));
    doc->addParagraphStyle(heading);
    ASSERT_EQ(doc->getParagraphStyleByName(QStringLiteral("heading")), heading);
    auto again = fw::Ref<FTParagraphStyle>::make(control, QStringLiteral("HEADING"));
    doc->addParagraphStyle(again);
    EXPECT_EQ(doc->getParagraphStyleByName(QStringLiteral("Heading")), again);
    EXPECT_EQ(doc->paragraphStyles().size(), 1u);
    EXPECT_EQ(doc->getParagraphStyle(again->getId()), again);

    const auto first = style(QStringLiteral("First"), 41);
    doc->addCharacterStyle(first);
    ASSERT_EQ(doc->getCharacterStyle(41), first);
    const auto other = style(QStringLiteral("Other"), 41);
    doc->addCharacterStyle(other);
    EXPECT_EQ(doc->getCharacterStyle(41), other);
    EXPECT_FALSE(doc->hasCharacterStyle(QStringLiteral("first")));
    EXPECT_TRUE(doc->hasCharacterStyle(QStringLiteral("OTHER")));
    other->setId(42);
    EXPECT_EQ(doc->getCharacterStyle(41), nullptr);
    EXPECT_EQ(doc->getCharacterStyle(42), other);
}

// An RTF stylesheet of many styles of which some share a name or a number:
// every name arrives once, the last definition of a name standing, and each
// character style under an id of its own.
TEST_F(StyleTableTest, AnRtfStylesheetOfManyStylesArrivesWhole) {
    constexpr int kStyles = 3000;
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\stylesheet ";
    for (int i = 1; i <= kStyles; ++i)
        rtf += "{\\s" + QByteArray::number(i) + "\\fs" + QByteArray::number(i > kStyles / 2 ? 22 : 20) + " Para " +
               QByteArray::number(i % (kStyles / 2)) + ";}";
    for (int i = 1; i <= kStyles; ++i)
        rtf += "{\\*\\cs" + QByteArray::number(i % 100 == 0 ? 1 : i) + "\\b Char " + QByteArray::number(i) + ";}";
    rtf += "}\\pard\\s5 styled {\\cs7 run}\\par}";
    auto doc = control->getDoc();
    tv::FtcRtfReader reader(doc, true, true);
    reader.parse(rtf);

    EXPECT_EQ(doc->paragraphStyles().size(), std::size_t(kStyles / 2));
    // "Para 1" is defined by entries 1 (10 pt) and 1501 (11 pt): the later
    // one stands.
    const auto para = doc->getParagraphStyleByName(QStringLiteral("para 1"));
    ASSERT_TRUE(para);
    EXPECT_EQ(para->getFontSize(), 11);
    ASSERT_EQ(doc->characterStyles().size(), std::size_t(kStyles));
    std::set<std::int64_t> ids;
    for (const auto& s : doc->characterStyles()) {
        ids.insert(s->getId());
        EXPECT_EQ(doc->getCharacterStyle(s->getId()), s);
        EXPECT_EQ(doc->getCharacterStyleByName(s->getStyleName()), s);
    }
    EXPECT_EQ(ids.size(), std::size_t(kStyles));
}

} // namespace
