// A composed line as a record: trimming the spaces off lined runs, its
// items by position, emptiness, and its measures on the fixed metrics
// (size 10: 6 points a character, ascent 8, height 10).
#include <gtest/gtest.h>

#include <functional>

#include "LayoutKit.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTSoftReturn.h"

namespace {

class Lines : public ::testing::Test, public tvtest::LayoutKit {
protected:
    Lines() { setWrap(600); }
    fw::Ref<tv::FTStyleRun> underlined(const QString& text) {
        auto r = run(text);
        r->underline = true;
        return r;
    }
    void softReturn() { p->appendItem(fw::Ref<tv::FTSoftReturn>::make(control, true)); }
    // The first line's pieces: "_text_" for one drawn with lines, "text" for
    // one without, "SR" for a soft return; then each piece's first and last
    // position in the paragraph.
    QString pieces() const {
        QStringList out;
        for (const auto& piece : p->getLine(0)->pieces()) {
            QString t = piece.item.as<tv::FTSoftReturn>() ? QStringLiteral("SR") : piece.text();
            if (piece.hasLines())
                t = QLatin1Char('_') + t + QLatin1Char('_');
            out << t;
        }
        return out.join(QLatin1Char('|'));
    }
    QString positions() const {
        QStringList out;
        for (const auto& piece : p->getLine(0)->pieces()) {
            const auto start = piece.item->getStartPosition() + piece.from - 1;
            out << QStringLiteral("%1-%2").arg(start).arg(start + piece.length() - 1);
        }
        return out.join(QLatin1Char(' '));
    }
};

TEST_F(Lines, TrimmingSplitsTheSpacesOfLinedRunsOffWithoutTheirLines) {
    struct Row {
        const char* name;
        std::function<void()> build;
        const char* pieces;
        const char* positions;
    };
    const Row rows[] = {
        {"spaces at both ends of one underlined run",
         [this] { underlined(QStringLiteral("  Hello  ")); }, "  |_Hello_|  ", "1-2 3-7 8-9"},
        {"a lined run of spaces only loses its lines whole",
         [this] { underlined(QStringLiteral("   ")); }, "   ", "1-3"},
        {"runs without lines are left as they are", [this] { run(QStringLiteral("  Hello  ")); },
         "  Hello  ", "1-9"},
        {"the leading pass walks past a run without lines",
         [this] {
             run(QStringLiteral("Hello"));
             underlined(QStringLiteral("  world"));
         },
         "Hello|  |_world_", "1-5 6-7 8-12"},
        // The tail stays right after its run, before the soft return, so
        // the pieces keep the order of the text.
        {"trailing spaces before a soft return",
         [this] {
             underlined(QStringLiteral("abc  "));
             softReturn();
         },
         "_abc_|  |SR", "1-3 4-5 6-6"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        p->clearItems(-1);
        row.build();
        const auto length = p->getLength();
        compose();
        const auto line = p->getLine(0);
        EXPECT_EQ(pieces(), QString::fromUtf8(row.pieces));
        EXPECT_EQ(positions(), QString::fromUtf8(row.positions));
        EXPECT_EQ(line->getLength(), length);
        EXPECT_EQ(line->getAlignment(), std::int64_t(tv::FTParagraph::Alignment_Type::Left));
    }
    // The run keeps its own underline: only the pieces are drawn without it.
    EXPECT_TRUE(p->getItem(0)->underline);
}

TEST_F(Lines, ItemsByPositionAndEmptiness) {
    run(QStringLiteral("ab"));
    tab();
    run(QStringLiteral("c"));
    compose();
    const auto line = p->getLine(0);
    EXPECT_EQ(line->getText(), QStringLiteral("ab\tc"));
    EXPECT_EQ(line->getItemFromOffset(2).get(), p->getItem(0).get());
    EXPECT_EQ(line->getItemFromOffset(3).get(), p->getItem(1).get());
    EXPECT_EQ(line->getItemFromOffset(4).get(), p->getItem(2).get());
    EXPECT_FALSE(line->getItemFromOffset(5));
    EXPECT_FALSE(line->isEmpty(true));
    EXPECT_TRUE(line->dump().startsWith(QStringLiteral("ab<tab-")));

    p->clearItems(-1);
    run(QStringLiteral("  "));
    compose();
    EXPECT_FALSE(p->getLine(0)->isEmpty(true));
    EXPECT_TRUE(p->getLine(0)->isEmpty(false));
}

TEST_F(Lines, AnEmptyRunGivesWayToTheFirstItemButNotToASoftReturn) {
    auto line = tv::FTLine::make(control, p, 1, 1.0);
    auto empty = fw::Ref<tv::FTStyleRun>::make(control, QString(), true);
    line->addObject(empty);
    line->addObject(fw::Ref<tv::FTSoftReturn>::make(control, true));
    EXPECT_EQ(line->getItemCount(), 2);
    EXPECT_EQ(line->getLength(), 1);
    EXPECT_TRUE(line->hasSoftReturn());

    auto other = tv::FTLine::make(control, p, 1, 1.0);
    other->addObject(empty);
    auto word = fw::Ref<tv::FTStyleRun>::make(control, QStringLiteral("abc"), true);
    other->addObject(word);
    ASSERT_EQ(other->getItemCount(), 1);
    EXPECT_EQ(other->getLength(), 3);
    EXPECT_EQ(word->getStartPosition(), 1);
    EXPECT_EQ(word->getEndPosition(), 3);
    EXPECT_EQ(word->paragraph().get(), p.get());
}

TEST_F(Lines, MeasuresCountTheSpacingAndTheParagraphSpaces) {
    run(QStringLiteral("abc"));
    compose();
    const auto line = p->getLine(0);
    line->lineSpacing = 1.5;
    EXPECT_DOUBLE_EQ(line->getHeight(2), 30);
    EXPECT_DOUBLE_EQ(line->getAscent(2), 16);
    EXPECT_DOUBLE_EQ(line->getDescent(2), 14);   // the spacing's extra height below the baseline
    line->setLineType(tv::FTLine::Line_Type::Only, 0.5, 0.25);
    EXPECT_DOUBLE_EQ(line->getLineHeight(true, 1), 15 + 36 + 18);
    EXPECT_DOUBLE_EQ(line->getLineHeight(false, 1), 15 + 18);
    EXPECT_DOUBLE_EQ(line->getOffsetWidth(0, 1), 0);
    EXPECT_DOUBLE_EQ(line->getOffsetWidth(2, 1), 12);
    EXPECT_DOUBLE_EQ(line->getOffsetWidth(line->getLength() + 5, 1), line->getOffsetWidth(line->getLength(), 1));

    // A line whose items have no height takes the control's default size.
    auto bare = tv::FTLine::make(control, p, 1, 1.5);
    control->defaultFontSize = 12;
    EXPECT_DOUBLE_EQ(bare->getHeight(2), 36);
    EXPECT_GE(bare->getDescent(2), 0);
}

TEST_F(Lines, TheOffsetAscentPassesOverSoftReturns) {
    auto big = run(QStringLiteral("ab"));
    big->setFontSize(20);
    softReturn();
    compose();
    const auto line = p->getLine(0);
    ASSERT_EQ(line->getItemCount(), 2);
    // Offset 3 is the soft return's: the run before it answers.
    EXPECT_DOUBLE_EQ(line->getOffsetAscent(3, 1), big->getAscent(1));
    EXPECT_DOUBLE_EQ(line->getOffsetDescent(9, 1), big->getDescent(1));
}

} // namespace
