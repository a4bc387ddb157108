// The store of shaped texts: which texts it takes, the glyphs it makes, how
// a kept shape is found again, and how the stores together stay within
// their budget by giving up the shapes drawn least recently.
#include <algorithm>
#include <thread>

#include <gtest/gtest.h>

#include <QFont>
#include <QGuiApplication>

#include "framework/core/ShapedTexts.h"

namespace {

using fw::ShapedTexts;

TEST(ShapedTexts, TakesTextsThatDrawTheSameFromTheirGlyphs) {
    // Drawn in the painter's direction, and as a stretch of one direction
    // (whose placing is that direction's, whatever its letters).
    struct Row {
        const char* text;
        bool shapeable;
        bool inOneDirection;
    };
    const Row rows[] = {
        {"plain words", true, true},
        {"na\u00efve caf\u00e9 \ufb01ne \u0391\u03b2\u03b3 \u65e5\u672c", true, true},
        {"an emoji \U0001F600 in a pair", true, true},
        {"", true, true},
        {"a\ttab", false, false},
        {"a line\nend", false, false},
        {"soft\u00adhyphen", false, false},
        {"line\u2028separator", false, false},
        {"\u05e9\u05dc\u05d5\u05dd written right to left", false, true},
        {"\u0627\u0644\u0639\u0631\u0628\u064a\u0629 \u0661\u0662", false, true},
        {"\u200d\u0644\u0645 joined to the run before", false, true},
        {"a \u202eturned\u202c part", false, false},
        {"an \u2067isolate\u2069", false, false},
        {"a \u200fright-to-left mark", false, true},
        {"an object \ufffc", false, false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ShapedTexts::shapeable(QString::fromUtf8(row.text)), row.shapeable) << row.text;
        EXPECT_EQ(ShapedTexts::shapeableInOneDirection(QString::fromUtf8(row.text)), row.inOneDirection) << row.text;
    }
}

TEST(ShapedTexts, ShapesSitOnTheBaselineFromXZero) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    const auto glyphs = ShapedTexts::shape(QStringLiteral("Tavro grid"), font, Qt::LeftToRight);
    ASSERT_FALSE(glyphs.isEmpty());
    qsizetype count = 0;
    double lastX = -1;
    for (const auto& run : glyphs) {
        for (const QPointF& p : run.positions()) {
            EXPECT_EQ(p.y(), 0);
            EXPECT_GT(p.x(), lastX);
            lastX = p.x();
        }
        count += run.glyphIndexes().size();
    }
    EXPECT_EQ(glyphs.front().positions().front().x(), 0);
    EXPECT_EQ(count, 10);
    EXPECT_TRUE(ShapedTexts::shape(QString(), font, Qt::LeftToRight).isEmpty());
}

class ShapedTextsStores : public ::testing::Test {
protected:
    const std::size_t budget_ = ShapedTexts::budget();
    const fw::TextFont font_{QStringLiteral("DejaVu Sans"), 12};
    const ShapedTexts::Context context_{96, 96, Qt::LeftToRight, QFont()};

    void SetUp() override { ShapedTexts::clearAll(); }
    void TearDown() override { ShapedTexts::setBudget(budget_); }
    // A text of ten characters kept without glyphs: each costs the same.
    static QString text(int k) { return QStringLiteral("text %1").arg(k, 5, 10, QLatin1Char('0')); }
    void keep(ShapedTexts& s, int k) { s.keep(font_, text(k), context_, {}); }
    bool has(ShapedTexts& s, int k) {
        QList<QGlyphRun> glyphs;
        return s.find(font_, text(k), context_, glyphs);
    }
};

TEST_F(ShapedTextsStores, AShapeIsFoundByFontTextAndContext) {
    ShapedTexts s;
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    const auto glyphs = ShapedTexts::shape(text(1), f, Qt::LeftToRight);
    s.keep(font_, text(1), context_, glyphs);
    QList<QGlyphRun> found;
    ASSERT_TRUE(s.find(font_, text(1), context_, found));
    EXPECT_EQ(found, glyphs);
    fw::TextFont bold = font_;
    bold.bold = true;
    const ShapedTexts::Context dense{192, 192, Qt::LeftToRight, QFont()};
    EXPECT_FALSE(s.find(bold, text(1), context_, found));
    EXPECT_FALSE(s.find(font_, text(2), context_, found));
    EXPECT_FALSE(s.find(font_, text(1), dense, found));
    // The painter resolves the font against its device: a window whose own
    // font leaves kerning off gives the same settings other glyph places.
    ShapedTexts::Context unkerned = context_;
    unkerned.resolved.setKerning(false);
    EXPECT_FALSE(s.find(font_, text(1), unkerned, found));
    // Qt's font engines belong to their thread: another thread shapes its own.
    bool elsewhere = true;
    std::thread([&] { elsewhere = s.find(font_, text(1), context_, found); }).join();
    EXPECT_FALSE(elsewhere);
    // A view of a longer text is kept as its own copy.
    QString longer = QStringLiteral("xx") + text(3);
    s.keep(font_, QStringView(longer).mid(2), context_, {});
    longer.fill(QLatin1Char('y'));
    EXPECT_TRUE(has(s, 3));
}

TEST_F(ShapedTextsStores, TheStoresDrawnFromLeastRecentlyGiveUpTheirShapesBeyondTheBudget) {
    ShapedTexts a, b, c;
    keep(a, 1);
    const auto one = ShapedTexts::totalBytes();
    ASSERT_GT(one, 0u);
    ShapedTexts::setBudget(2 * one);
    keep(b, 2);
    EXPECT_TRUE(has(a, 1));   // drawn from: now the most recent
    keep(c, 3);               // three do not fit: b goes
    EXPECT_TRUE(has(a, 1));
    EXPECT_EQ(b.size(), 0u);
    EXPECT_TRUE(has(c, 3));
    EXPECT_EQ(ShapedTexts::totalBytes(), 2 * one);
    // The store kept into last keeps its shape even alone over the budget.
    ShapedTexts::setBudget(one / 2);
    EXPECT_EQ(ShapedTexts::totalBytes(), 0u);
    keep(b, 4);
    EXPECT_TRUE(has(b, 4));
}

TEST_F(ShapedTextsStores, CopiesStartEmptyAndAGoneStoreGivesItsBytesBack) {
    auto a = std::make_unique<ShapedTexts>();
    keep(*a, 1);
    const auto one = ShapedTexts::totalBytes();
    ShapedTexts copy(*a);
    EXPECT_EQ(copy.size(), 0u);
    ShapedTexts assigned;
    keep(assigned, 2);
    assigned = *a;
    EXPECT_EQ(assigned.size(), 0u);
    EXPECT_EQ(ShapedTexts::totalBytes(), one);
    a.reset();
    EXPECT_EQ(ShapedTexts::totalBytes(), 0u);
}

TEST_F(ShapedTextsStores, AStoreOfManyTextsStartsAfresh) {
    struct Row {
        const char* name;
        std::size_t madeFor;
    };
    const Row rows[] = {
        {"a run's store", ShapedTexts::kDefaultTexts},
        {"a net's store, made for its labels", 3000},
        {"a store made for none holds one", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ShapedTexts s(row.madeFor);
        const int room = int(std::max<std::size_t>(1, row.madeFor));
        for (int k = 0; k < room; ++k)
            keep(s, k);
        EXPECT_EQ(s.size(), std::size_t(room));
        // Every one is found among the many, and nothing else is.
        for (int k = 0; k < room; k += std::max(1, room / 50))
            EXPECT_TRUE(has(s, k)) << k;
        EXPECT_FALSE(has(s, room));
        keep(s, room);
        EXPECT_EQ(s.size(), 1u);
        EXPECT_TRUE(has(s, room));
        EXPECT_FALSE(has(s, 0));
        // Started afresh, it finds each of its texts again as it grows past
        // a few of them, and none of those it gave up.
        if (room < 20)
            continue;
        for (int k = room + 1; k <= room + 19; ++k) {
            keep(s, k);
            for (int j = room; j <= k; ++j)
                EXPECT_TRUE(has(s, j)) << k << " " << j;
            EXPECT_FALSE(has(s, k + 1)) << k;
            EXPECT_FALSE(has(s, 1)) << k;
        }
    }
    // Made for fewer than it holds, a store starts afresh at once; a copy
    // is made for as many.
    ShapedTexts s(8);
    for (int k = 0; k < 8; ++k)
        keep(s, k);
    EXPECT_EQ(ShapedTexts(s).maxTexts(), 8u);
    s.setMaxTexts(16);
    EXPECT_EQ(s.size(), 8u);
    s.setMaxTexts(4);
    EXPECT_EQ(s.size(), 0u);
    EXPECT_EQ(ShapedTexts::totalBytes(), 0u);
}

TEST_F(ShapedTextsStores, ANewFontDatabaseDropsEveryShape) {
    ShapedTexts s;
    keep(s, 1);
    emit qGuiApp->fontDatabaseChanged();
    EXPECT_EQ(s.size(), 0u);
    EXPECT_EQ(ShapedTexts::totalBytes(), 0u);
    keep(s, 2);
    const QFont before = QGuiApplication::font();
    QFont larger = before;
    larger.setPixelSize(before.pixelSize() > 0 ? before.pixelSize() + 2 : 30);
    QGuiApplication::setFont(larger);
    EXPECT_EQ(s.size(), 0u);
    QGuiApplication::setFont(before);
}

} // namespace
