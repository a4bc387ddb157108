/*
 * Checks how an OStyle fills in values from a base. An empty font, size 0, style "-" and colour
 * kInherit are markers that ask for the base's value; anything else is taken as given. The table
 * builds every row over two kinds of base, another OStyle and a node type, and the later tests
 * cover the constructor without a base, independence from the base, and a nil base.
 */
#include "util/OStyle.h"

#include <gtest/gtest.h>

#include "framework/core/Exceptions.h"

namespace {

using tv::OStyle;

// A net node type as the style reads it.
struct NodeType {
    // There is no style member here, unlike in OStyle, so a "-" over this base comes out as the
    // empty, plain style.
    QString font = QStringLiteral("Geneva");
    std::int64_t size = 14;
    quint32 colour = 0x00336699;
    quint32 text() const { return colour; }
};

struct Row {
    const char* name;
    QString font;
    std::int64_t size;
    QString style;
    quint32 colour;
    OStyle fromStyle;   // expected with the OStyle base
    OStyle fromNode;    // expected with the node-type base
};

TEST(OStyleTest, MarkedArgumentsTakeTheBasesValue) {
    const auto base = fw::Ref<OStyle>::make(QStringLiteral("Times"), 12, QStringLiteral("BI"), 0x00112233);
    const auto node = fw::Ref<NodeType>::make();
    // The markers work one by one: with size -3 and the rest marked, the OStyle base still
    // supplies Times, "BI" and its colour. Only 0 marks the size, and an empty style means plain
    // rather than inherited. Colour 0 is a real black.
    const Row rows[] = {
        {"all inherit", "", 0, "-", OStyle::kInherit, OStyle("Times", 12, "BI", 0x00112233),
         OStyle("Geneva", 14, "", 0x00336699)},
        {"all given", "Courier", 9, "U", 0x00FF0000, OStyle("Courier", 9, "U", 0x00FF0000),
         OStyle("Courier", 9, "U", 0x00FF0000)},
        {"empty style is plain", "", 0, "", OStyle::kInherit, OStyle("Times", 12, "", 0x00112233),
         OStyle("Geneva", 14, "", 0x00336699)},
        {"negative size kept", "", -3, "-", OStyle::kInherit, OStyle("Times", -3, "BI", 0x00112233),
         OStyle("Geneva", -3, "", 0x00336699)},
        {"translucent white is no marker", "", 0, "-", 0x01FFFFFF, OStyle("Times", 12, "BI", 0x01FFFFFF),
         OStyle("Geneva", 14, "", 0x01FFFFFF)},
        {"black", "", 0, "-", 0, OStyle("Times", 12, "BI", 0), OStyle("Geneva", 14, "", 0)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const OStyle a(base, r.font, r.size, r.style, r.colour);
        const OStyle b(node, r.font, r.size, r.style, r.colour);
        // Both results go through the same four comparisons, paired with their own expected
        // column.
        for (const auto& [got, want] : {std::pair{&a, &r.fromStyle}, std::pair{&b, &r.fromNode}}) {
            EXPECT_EQ(got->mFont, want->mFont);
            EXPECT_EQ(got->mSize, want->mSize);
            EXPECT_EQ(got->mStyle, want->mStyle);
            EXPECT_EQ(got->mColor, want->mColor);
        }
    }
}

TEST(OStyleTest, PlainConstructorInterpretsNothingAndCopiesAreIndependent) {
    // Without a base there is nothing to inherit from, so the markers are stored as they are.
    const OStyle plain(QString(), 0, QStringLiteral("-"), OStyle::kInherit);
    EXPECT_EQ(plain.mFont, QString());
    EXPECT_EQ(plain.mSize, 0);
    EXPECT_EQ(plain.mStyle, QStringLiteral("-"));
    EXPECT_EQ(plain.mColor, OStyle::kInherit);

    auto base = fw::Ref<OStyle>::make(QStringLiteral("Times"), 12, QStringLiteral("B"), 0u);
    const OStyle copy(base, QString(), 0, QStringLiteral("-"), OStyle::kInherit);
    // The font was taken when copy was built, so a later change to the base must not reach it.
    base->mFont = QStringLiteral("Courier");
    EXPECT_EQ(copy.mFont, QStringLiteral("Times"));
}

TEST(OStyleTest, NilBaseIsReadOnlyWhenAnArgumentInherits) {
    const fw::Ref<OStyle> none;
    // No argument is a marker, colour 0 included, so the nil base is never read.
    const OStyle given(none, QStringLiteral("Geneva"), 12, QStringLiteral("B"), 0);
    EXPECT_EQ(given.mFont, QStringLiteral("Geneva"));
    EXPECT_EQ(given.mSize, 12);
    // One marker is enough to need the base: the empty font here, size 0 in the next check.
    EXPECT_THROW(OStyle(none, QString(), 12, QStringLiteral("B"), 0), fw::NilObjectException);
    EXPECT_THROW(OStyle(fw::Ref<NodeType>(), QStringLiteral("Geneva"), 0, QStringLiteral("B"), 0),
                 fw::NilObjectException);
}

} // namespace
