/*
 * Checks that each picture accessor opens its resource once, hands out the same image afterwards,
 * and yields the expected size or pixels. The fixture puts its own opener in the global
 * gPictureOpener, which counts the requests by name and can act as if a picture were missing.
 * Pictures are kept between calls, so they are forgotten before and after each test; otherwise the
 * counts would depend on which tests ran earlier.
 */
#include "util/ui/Pictures.h"

#include <gtest/gtest.h>

#include <QHash>

#include "support/TestSupport.h"

namespace {

using Accessor = tv::PictureRef (*)();

struct Named {
    const char* name;
    Accessor get;
};

// Each name must be the one its accessor passes to the opener, since the counts are looked up by
// it. An accessor asking for another name leaves a count of 0 here.
const Named kAll[] = {
    {"PArrow2", &tv::PArrow2},           {"PArrow22H", &tv::PArrow22H},
    {"PArrowL", &tv::PArrowL},           {"PArrowR", &tv::PArrowR},
    {"PArrowR2H", &tv::PArrowR2H},       {"PArrowRThick", &tv::PArrowRThick},
    {"PBigStar", &tv::PBigStar},         {"PBlob", &tv::PBlob},
    {"PBotLeft", &tv::PBotLeft},         {"PBotRight", &tv::PBotRight},
    {"PButton", &tv::PButton},           {"PButtonMid", &tv::PButtonMid},
    {"PButtonSmall", &tv::PButtonSmall}, {"PDiamond2", &tv::PDiamond2},
    {"PDiamondR", &tv::PDiamondR},       {"PDoubArrow", &tv::PDoubArrow},
    {"PDoubArrow2H", &tv::PDoubArrow2H}, {"PDoubDiamond", &tv::PDoubDiamond},
    {"PEraze", &tv::PEraze},             {"PHand", &tv::PHand},
    {"PHandPM", &tv::PHandPM},           {"PLine", &tv::PLine},
    {"PLine2", &tv::PLine2},             {"PNegArrowL", &tv::PNegArrowL},
    {"PNegArrowR", &tv::PNegArrowR},     {"PNegArrowR2H", &tv::PNegArrowR2H},
    {"PNegDiamondR", &tv::PNegDiamondR}, {"PNegDoubArrow", &tv::PNegDoubArrow},
    {"PNegDoubArrow2H", &tv::PNegDoubArrow2H}, {"PNegDoubDiamond", &tv::PNegDoubDiamond},
    {"PNegLine", &tv::PNegLine},         {"PNormal", &tv::PNormal},
    {"PNormalPM", &tv::PNormalPM},       {"PSplitterH", &tv::PSplitterH},
    {"PSplitterV", &tv::PSplitterV},     {"PStar", &tv::PStar},
    {"PStarPM", &tv::PStarPM},           {"PTopLeft", &tv::PTopLeft},
    {"PTopRight", &tv::PTopRight},       {"PX", &tv::PX},
    {"Tavrola", &tv::Tavrola},           {"TavrolaHeadingBrioso", &tv::TavrolaHeadingBrioso},
};

class PicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        tv::ForgetPictures();
        tv::gPictureOpener = [this](const QString& name) -> tv::PictureRef {
            ++opened[name];
            // The list is read at each call, so a test can take a picture away and bring it back
            // midway.
            return missing.contains(name) ? nullptr : tv::DrawPictureResource(name);
        };
    }
    void TearDown() override {
        // The opener holds this fixture's address, so it must be gone before the fixture is
        // destroyed.
        tv::gPictureOpener = nullptr;
        tv::ForgetPictures();
    }
    QHash<QString, int> opened;
    QStringList missing;
};

TEST_F(PicturesTest, EachAccessorOpensItsPictureOnceAndSharesIt) {
    for (const Named& n : kAll) {
        SCOPED_TRACE(n.name);
        const tv::PictureRef first = n.get();
        ASSERT_TRUE(first);
        EXPECT_FALSE(first->isNull());
        EXPECT_EQ(n.get(), first);   // the same object
        EXPECT_EQ(opened.value(QString::fromLatin1(n.name)), 1);
        // Pictures whose names start with "Tavrola" are compared with their own size here, which
        // always holds; their real sizes are checked below and in the heading's test.
        const QSize expected = QString::fromLatin1(n.name).startsWith(QLatin1String("Tavrola")) ? first->size() : QSize(16, 16);
        EXPECT_EQ(first->size(), expected);
    }
    // A new picture needs a row in kAll, and both counts of 42 raised with it.
    EXPECT_EQ(opened.size(), 42);
    EXPECT_EQ(tv::PictureResourceNames().size(), 42);
    EXPECT_EQ(tv::Tavrola()->size(), QSize(80, 80));
}

TEST_F(PicturesTest, MissingPictureGivesNullAndIsTriedAgain) {
    missing << QStringLiteral("Tavrola");
    EXPECT_FALSE(tv::Tavrola());
    EXPECT_FALSE(tv::Tavrola());
    // A failed open is not remembered: two calls make two requests. Once the picture is back, the
    // third request succeeds and the call after it is served without a fourth, so the count stays
    // at 3.
    EXPECT_EQ(opened.value(QStringLiteral("Tavrola")), 2);
    missing.clear();
    const tv::PictureRef logo = tv::Tavrola();
    ASSERT_TRUE(logo);
    EXPECT_EQ(tv::Tavrola(), logo);
    EXPECT_EQ(opened.value(QStringLiteral("Tavrola")), 3);
}

TEST_F(PicturesTest, UnknownNameIsNoPicture) {
    EXPECT_FALSE(tv::DrawPictureResource(QStringLiteral("PNothing")));
    EXPECT_FALSE(tv::DrawPictureResource(QStringLiteral("Normal")));   // names carry their "P"
}

// The heading shows its artwork as the picture holds it: every pixel with its
// alpha, in the format the well draws from.
TEST_F(PicturesTest, TheHeadingIsItsArtworkPixelForPixel) {
    const QImage artwork(tvtest::dataPath(QStringLiteral("../../util/ui/TavrolaHeadingBrioso.png")));
    ASSERT_FALSE(artwork.isNull());
    const tv::PictureRef heading = tv::TavrolaHeadingBrioso();
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->size(), QSize(320, 48));
    EXPECT_EQ(heading->format(), QImage::Format_ARGB32);
    // QImage's equality takes the format into account, so the artwork is converted first.
    EXPECT_EQ(*heading, artwork.convertToFormat(QImage::Format_ARGB32));
}

TEST_F(PicturesTest, NegativeCursorsAreTheInverseOfTheirBase) {
    const QImage base = tv::PArrowR()->convertToFormat(QImage::Format_ARGB32);
    const QImage neg = tv::PNegArrowR()->convertToFormat(QImage::Format_ARGB32);
    QImage inverted = base;
    // Only the colours are inverted and alpha stays: opaque black 0xFF000000 becomes opaque white
    // 0xFFFFFFFF.
    inverted.invertPixels(QImage::InvertRgb);
    EXPECT_EQ(neg, inverted);
    EXPECT_NE(*tv::PNormalPM(), *tv::PNormal());   // the menu badge
}

} // namespace
