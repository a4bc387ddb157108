// The grid style dialog, opened from the grid window's Style button and
// answered with clicks, keys and real drops of grid files: it shows the
// grid's "Style" value, OK stores what the controls show as the undo step
// "Change Style" only when it changed, Cancel changes nothing, a dropped
// grid file's style fills the controls and a file that is no grid is said.
#include <gtest/gtest.h>

#include <functional>

#include <QTemporaryDir>

#include "OptionDialogKit.h"
#include "analysis/ui/GridStyleDia.h"
#include "framework/gui/TestHooks.h"
#include "grid/AnalysisStrings.h"
#include "support/DialogAnswers.h"
#include "support/TestSupport.h"
#include "text/ui/Swatch.h"

namespace {

using tvtest::OptionsUser;

// The default "Style" value with fields replaced (by number).
QString styleWith(const QMap<int, QString>& fields) {
    auto p = tv::StyleParams::parse(tv::StyleParams::defaultText());
    for (auto it = fields.begin(); it != fields.end(); ++it)
        p.setField(it.key(), it.value());
    return p.format();
}

const QStringList kIdBoxes = {"IDID", "IDName", "IDNote", "IDDate", "IDTime"};

struct StyleUser : OptionsUser {
    tv::GridStyleDia* openStyle() { return open<tv::GridStyleDia>(tvtest::StyleButton); }
    // A grid file of that style.
    QString gridFile(const QString& name, const QString& style) {
        auto g = tvtest::optionsGrid(2, 2);
        g->setData(QStringLiteral("Style"), style);
        return tvtest::writeFile(dir.path(), name, g->Encode(QStringLiteral("TavroGrid")).toUtf8());
    }
    QTemporaryDir dir;
};

TEST(GridStyleDia, ShowsTheStyleAndStoresItOnlyWhenChanged) {
    const struct Row {
        const char* name;
        QString stored;   // null: the grid has none of its own
        QStringList idOn;
        bool back, bw;
        QString font, vorColour;
        std::function<void(tv::GridStyleDia*)> act;
        QString written;   // null: the default, no own entry
        bool changed;
    } rows[] = {
        {"the default, unchanged", QString(), {}, true, false, "Sans-serif", "FF7E80", nullptr, QString(), false},
        {"no background and monochrome", QString(), {}, true, false, "Sans-serif", "FF7E80",
         [](tv::GridStyleDia* d) {
             OptionsUser::click(d->BackChk);
             OptionsUser::click(d->BWChk);
         },
         styleWith({{17, "3"}}), true},
        {"identifier bits beyond the five: written as 0, the default again", styleWith({{16, "256"}}), {}, true, false,
         "Sans-serif", "FF7E80", nullptr, QString(), true},
        {"ID and name", styleWith({{16, "3"}, {17, "2"}}), {"IDID", "IDName"}, true, true, "Sans-serif", "FF7E80",
         [](tv::GridStyleDia* d) { OptionsUser::click(d->IDDate); }, styleWith({{16, "11"}, {17, "2"}}), true},
        {"no Voronoi colour: the element colour", styleWith({{28, ""}}), {}, true, false, "Sans-serif", "C80000",
         nullptr, styleWith({{28, "C80000"}}), true},
        {"a font not installed: shown and kept", styleWith({{2, "No Such Font 42"}}), {}, true, false,
         "No Such Font 42", "FF7E80", nullptr, styleWith({{2, "No Such Font 42"}}), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StyleUser u;
        if (!row.stored.isNull())
            u.grid()->setData("Style", row.stored);
        u.w->Changed = false;
        auto* d = u.openStyle();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->title(), "Set Grid Style");
        QMap<QString, bool> expected;
        for (const QString& n : kIdBoxes)
            expected[n] = row.idOn.contains(n);
        EXPECT_EQ(tvtest::boxes(*d, kIdBoxes), expected);
        EXPECT_EQ(d->BackChk->value(), row.back);
        EXPECT_EQ(d->BWChk->value(), row.bw);
        EXPECT_EQ(d->FontSize->text(), "12");
        EXPECT_EQ(d->FontMenu->text(), row.font);
        EXPECT_EQ(d->FontSizeT->text(), "9");
        EXPECT_EQ(d->FontMenuT->text(), "Monospace");
        EXPECT_EQ(d->ETextC->col(), "C80000");
        EXPECT_EQ(d->VorC->col(), row.vorColour);
        if (row.act)
            row.act(d);
        OptionsUser::click(d->OKBut);
        EXPECT_EQ(tvtest::openDialog<tv::GridStyleDia>(), nullptr);
        EXPECT_EQ(u.grid()->DataExists("Style"), !row.written.isNull());
        EXPECT_EQ(u.stored("Style"), row.written.isNull() ? tv::StyleParams::defaultText() : row.written);
        EXPECT_EQ(u.w->Changed, row.changed);
        EXPECT_EQ(u.steps(), row.changed ? QStringList{"Change Style"} : QStringList{});
    }
}

// Cancel and Escape leave the grid, its undo steps and the changed mark;
// Return is OK. Sizes take numbers only: a comma would shift the fields.
TEST(GridStyleDia, CancelEscapeReturnAndTypedSizes) {
    StyleUser u;
    u.w->Changed = false;
    auto* d = u.openStyle();
    ASSERT_NE(d, nullptr);
    OptionsUser::click(d->BWChk);
    OptionsUser::click(d->CancelBut);
    EXPECT_EQ(tvtest::openDialog<tv::GridStyleDia>(), nullptr);

    d = u.openStyle();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->BWChk->value());
    OptionsUser::click(d->BWChk);
    QTest::keyClick(d->BWChk->focusTarget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(tvtest::openDialog<tv::GridStyleDia>(), nullptr);
    EXPECT_FALSE(u.grid()->DataExists("Style"));
    EXPECT_FALSE(u.w->Changed);
    EXPECT_TRUE(u.steps().isEmpty());

    d = u.openStyle();
    ASSERT_NE(d, nullptr);
    OptionsUser::type(d->FontSize, "1,4\t");
    OptionsUser::type(d->FontSizeT, "x10");
    EXPECT_EQ(d->FontSize->text(), "1.4");   // a typed comma is the point
    QTest::keyClick(d->FontSizeT->focusTarget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(tvtest::openDialog<tv::GridStyleDia>(), nullptr);
    EXPECT_EQ(u.stored("Style"), styleWith({{1, "1.4"}, {26, "10"}}));
    EXPECT_EQ(tv::StyleParams::of(*u.grid()).count(), tv::StyleParams::FieldCount);
    EXPECT_EQ(u.steps(), QStringList{"Change Style"});
}

// Dropped grid files fill the controls with their style (the last one's
// when several are dropped at once); the font menus list every font once
// however often styles are dropped; a file that is no grid is said in an
// alert and the controls keep what they showed. The grid is touched only
// by OK.
TEST(GridStyleDia, DroppedGridFiles) {
    StyleUser u;
    u.w->Changed = false;
    auto* d = u.openStyle();
    ASSERT_NE(d, nullptr);
    const QStringList fonts = tvtest::menuRows(*d->FontMenu);
    EXPECT_EQ(fonts.mid(0, 4), QStringList({"Serif", "Sans-serif", "Monospace", "-"}));
    for (const QString& f : fonts)
        EXPECT_TRUE(tv::AnalysisStrings::isOneField(f)) << f.toStdString();
    const QString first = u.gridFile("first.tgrid", styleWith({{1, "14"}, {4, "112233"}}));
    const QString second = u.gridFile("second.tgrid", styleWith({{1, "16"}, {2, "Serif"}, {17, "1"}}));
    EXPECT_NE(tvtest::dropFiles(d, {first, second}), Qt::IgnoreAction);
    EXPECT_EQ(d->FontSize->text(), "16");
    EXPECT_EQ(d->FontMenu->text(), "Serif");
    EXPECT_FALSE(d->BackChk->value());
    EXPECT_EQ(d->TitleC->col(), "400000");
    tvtest::dropFiles(d, {first});
    EXPECT_EQ(d->FontSize->text(), "14");
    EXPECT_EQ(d->TitleC->col(), "112233");
    EXPECT_EQ(tvtest::menuRows(*d->FontMenu), fonts);
    EXPECT_FALSE(u.grid()->DataExists("Style"));

    const QString notAGrid = tvtest::writeFile(u.dir.path(), "notes.txt", "just a line of text\n");
    {
        fw::TestHooks::Scope hooks;
        tvtest::SeenDialog seen;
        tvtest::answerMessage(0, &seen);
        tvtest::dropFiles(d, {notAGrid});
        EXPECT_EQ(seen.heading, "Not a grid: notes.txt");
    }
    EXPECT_EQ(d->FontSize->text(), "14");

    OptionsUser::click(d->OKBut);
    EXPECT_EQ(u.stored("Style"), styleWith({{1, "14"}, {4, "112233"}}));
    EXPECT_TRUE(u.w->Changed);
}

// The dialog leaves the grid window usable; asking again brings it forward.
TEST(GridStyleDia, OnePerWindow) {
    StyleUser u;
    auto* d = u.openStyle();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowModality(), Qt::NonModal);
    EXPECT_EQ(u.openStyle(), d);
    EXPECT_EQ(tvtest::openCount<tv::GridStyleDia>(), 1);
    OptionsUser::click(d->CancelBut);
}

} // namespace
