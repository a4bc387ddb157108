// The principal-components options: opened from the grid window's button,
// or over an analysis whose components are given, and driven with clicks and
// keys: the string and its completion, the scree bits, the switches that
// enable others, the axis menus and the recomputation.
#include <gtest/gtest.h>

#include "OptionDialogKit.h"
#include "support/LocaleScope.h"
#include "analysis/ui/PrinComDia.h"
#include "framework/core/Exceptions.h"
#include "framework/gui/Label.h"
#include "framework/gui/TestHooks.h"
#include "numeric/DoubleMatrixSquareEigen.h"

namespace {

using tvtest::OptionsUser;

// An analysis whose components have the given per cents; it records what
// the dialog asks of it.
struct FakeAnalysis {
    explicit FakeAnalysis(fw::Array<double> percents) {
        eigen->EVPerCent = percents;
        for (qsizetype i = 0; i < percents.count(); ++i)
            eigen->EigenValues.append(percents[i]);
    }
    tv::PrinComAnalysis link() {
        tv::PrinComAnalysis pc;
        pc.CalcPrinCom = [this](const QString& type, const QString& power) {
            calls << type + QLatin1Char(' ') + power;
            if (fail)
                throw fw::InvalidArgumentException(QStringLiteral("The matrix holds a value that is no number"));
        };
        pc.EIGMAT = [this] { return eigen; };
        pc.SetParam = [this](const QString& p, const QString& q) { handed << p << q; };
        pc.Output = [this] { ++outputs; };
        return pc;
    }
    fw::Ref<tv::DoubleMatrixSquareEigen> eigen = fw::Ref<tv::DoubleMatrixSquareEigen>::make();
    QStringList calls, handed;
    int outputs = 0;
    bool fail = false;
};

QStringList rows(const fw::PopupMenu& menu) {
    QStringList texts;
    for (int i = 0; i < menu.listCount(); ++i)
        texts << menu.list(i);
    return texts;
}

const QStringList kMapBoxes = {"DPlot",   "DTitle",   "DAxes",      "DDimensions", "DElements", "DConstructs",
                               "DRHorizontal", "DRVertical", "DRDepth", "D3D", "DNumbers", "DENotes",
                               "DCNotes", "DAxesLabels", "DVariance", "DMeans", "DSpread", "DVoronoi",
                               "DEWrap",  "DCWrap",   "DELocate",   "DCLocate"};

TEST(PrinComDia, TheDefaultStringOpensAsStoredAndIsWrittenBackUnchanged) {
    OptionsUser u;
    auto* d = u.open<tv::PrinComDia>(tvtest::RidiRereButton);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->DMessage->text(), "RidiRere Map  4 elements and 3 constructs");
    QMap<QString, bool> expected;
    for (const QString& n : kMapBoxes)
        expected[n] = QStringList{"DPlot", "DTitle", "DAxes", "DDimensions", "DElements", "DConstructs", "DAxesLabels",
                                  "DVariance", "DMeans", "DSpread"}
                          .contains(n);
    EXPECT_EQ(tvtest::boxes(*d, kMapBoxes), expected);
    EXPECT_EQ(tvtest::boxes(*d, {"DData", "DDVariance", "DDElements", "DDConstructs", "CScree", "CCompare", "CTitle"}),
              (QMap<QString, bool>{{"DData", false}, {"DDVariance", true}, {"DDElements", true},
                                   {"DDConstructs", true}, {"CScree", true}, {"CCompare", true}, {"CTitle", true}}));
    const QStringList texts = {d->DScale->text(),   d->DRotH->text(),    d->DRotV->text(), d->DRotD->text(),
                               d->DCutoff->text(),  d->DCERatio->text(), d->DPower->text(), d->DMargins->text(),
                               d->CScreeScale->text()};
    EXPECT_EQ(texts, QStringList({"100", "45", "30", "0", "1.0", "1.0", "1.0", "20 V", "2"}));
    EXPECT_EQ(d->DType->text(), "Covariances");
    EXPECT_FALSE(d->DPower->isVisible());
    EXPECT_FALSE(d->DPowerT->isVisible());
    EXPECT_EQ(d->DAxisH->listIndex(), 1);
    EXPECT_EQ(d->DAxisV->listIndex(), 2);
    const QStringList titles = OptionsUser::windowsOpenedBy([&] { OptionsUser::ok(d); });
    EXPECT_TRUE(OptionsUser::anyNamed(titles, "RidiRere Map ")) << titles.join(" | ").toStdString();
    // The power is written as the power rule gives it.
    EXPECT_EQ(u.stored("RidiRere"), "63,14,100,0,1,2,45,30,0,1.0,1.0,V,1,20 V");
    EXPECT_EQ(u.stored("Scree"), "7,2");

    // Opened again on what it wrote, OK changes nothing.
    u.w->Changed = false;
    d = u.open<tv::PrinComDia>(tvtest::RidiRereButton);
    ASSERT_NE(d, nullptr);
    OptionsUser::ok(d);
    EXPECT_FALSE(u.w->Changed);
    EXPECT_EQ(u.steps(), QStringList{"Change RidiRere Options"});
}

// A short stored string is completed to distances as the dialog opens and
// kept so, without marking the window changed, whether or not OK follows.
TEST(PrinComDia, AShortStringIsCompletedOnOpening) {
    OptionsUser u;
    u.grid()->setData("RidiRere", "63,14,100,0,1,2,45,30,0,1.0,1.0");
    u.w->Changed = false;
    auto* d = u.open<tv::PrinComDia>(tvtest::RidiRereButton);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->DType->text(), "Minkowski");
    EXPECT_TRUE(d->DPower->isVisible());
    EXPECT_EQ(d->DPower->text(), "1.0");
    EXPECT_EQ(d->DMargins->text(), "20 V");
    EXPECT_EQ(u.stored("RidiRere"), "63,14,100,0,1,2,45,30,0,1.0,1.0,D,1.0,20 V");
    OptionsUser::cancel(d);
    EXPECT_EQ(u.stored("RidiRere"), "63,14,100,0,1,2,45,30,0,1.0,1.0,D,1.0,20 V");
    EXPECT_FALSE(u.w->Changed);
    EXPECT_TRUE(u.steps().isEmpty());
}

TEST(PrinComDia, StoredFieldsAndScreeBits) {
    const tvtest::LocaleScope pointLocale("en_US");   // the decimal mark a point
    const struct Row {
        const char* name;
        QString stored, scree;
        QStringList on;   // of CScree, CCompare, CTitle
        QString margins;  // as shown
        QString typedMargins, typedScree;   // null: left
        QString written, writtenScree;
    } table[] = {
        {"fifteen fields", "0,0,100,-1,1,2,45,30,0,1.0,1.0,V,1.0,20 V,15", "23,2", {"CScree", "CCompare"}, "20 V",
         {}, {}, "0,0,100,-1,1,2,45,30,0,1.0,1.0,V,1,20 V", "23,2"},
        {"margins with a bar", "63,14,100,0,1,2,45,30,0,1.0,1.0,V,1.0,20|5 V", "7,2",
         {"CScree", "CCompare", "CTitle"}, "20,5 V", "10, 4", "", "63,14,100,0,1,2,45,30,0,1.0,1.0,V,1,10| 4", "7,1"},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        OptionsUser u;
        u.grid()->setData("RidiRere", row.stored);
        u.grid()->setData("Scree", row.scree);
        FakeAnalysis pc({50, 30, 20});
        auto* d = new tv::PrinComDia(u.w, u.grid(), pc.link());
        const auto shown = tvtest::boxes(*d, {"CScree", "CCompare", "CTitle"});
        for (const QString& n : shown.keys())
            EXPECT_EQ(shown[n], row.on.contains(n)) << n.toStdString();
        EXPECT_EQ(d->DMargins->text(), row.margins);
        if (!row.typedMargins.isNull())
            OptionsUser::type(d->DMargins, row.typedMargins);
        if (!row.typedScree.isNull())
            OptionsUser::type(d->CScreeScale, row.typedScree);
        OptionsUser::ok(d);
        EXPECT_EQ(u.stored("RidiRere"), row.written);
        EXPECT_EQ(u.stored("Scree"), row.writtenScree);
    }
}

// Unchecked, a switch disables the switches that only matter with it, which
// keep their marks and are written as they stand.
TEST(PrinComDia, SwitchesEnableTheirDependants) {
    OptionsUser u;
    auto* d = u.open<tv::PrinComDia>(tvtest::RidiRereButton);
    ASSERT_NE(d, nullptr);
    OptionsUser::click(d->DElements);
    EXPECT_FALSE(d->DENotes->isEnabled());
    EXPECT_FALSE(d->DVoronoi->isEnabled());
    EXPECT_TRUE(d->DEWrap->isEnabled());
    EXPECT_TRUE(d->DELocate->isEnabled());
    OptionsUser::click(d->DConstructs);
    EXPECT_FALSE(d->DDimensions->isEnabled());
    EXPECT_FALSE(d->DCNotes->isEnabled());
    EXPECT_FALSE(d->DMeans->isEnabled());
    EXPECT_TRUE(d->DCWrap->isEnabled());
    OptionsUser::click(d->CScree);
    EXPECT_FALSE(d->CTitle->isEnabled());
    EXPECT_FALSE(d->CCompare->isEnabled());
    EXPECT_FALSE(d->CScreeScale->isEnabled());
    OptionsUser::click(d->DAxes);
    EXPECT_FALSE(d->DAxesLabels->isEnabled());
    EXPECT_TRUE(d->DAxesLabels->value());
    OptionsUser::click(d->DAxes);
    EXPECT_TRUE(d->DAxesLabels->isEnabled());
    // Boxes without rules change nothing else.
    OptionsUser::click(d->D3D);
    OptionsUser::click(d->DData);
    EXPECT_TRUE(d->DRotH->isEnabled());
    EXPECT_TRUE(d->DDVariance->isEnabled());
    OptionsUser::ok(d);
    EXPECT_EQ(u.stored("RidiRere"), QString::number(63 - 16 - 32 + 512) + ",15,100,0,1,2,45,30,0,1.0,1.0,V,1,20 V");
    EXPECT_EQ(u.stored("Scree"), "6,2");
}

TEST(PrinComDia, AxisMenusFollowTheCutOffAndKeepTheUsersPicks) {
    OptionsUser u;
    FakeAnalysis pc({52.04, 21.5, 7.96});
    auto* d = new tv::PrinComDia(u.w, u.grid(), pc.link());
    const QStringList all = {"None", "1: 52.0%", "2: 21.5%", "3: 8.0%"};
    EXPECT_EQ(rows(*d->DAxisH), all);
    EXPECT_EQ(rows(*d->DAxisD), all);
    EXPECT_EQ(QList<int>({d->DAxisH->listIndex(), d->DAxisV->listIndex(), d->DAxisD->listIndex()}),
              QList<int>({1, 2, 3}));

    OptionsUser::type(d->DCutoff, "10");
    EXPECT_EQ(rows(*d->DAxisV), all.mid(0, 3));
    EXPECT_EQ(d->DAxisD->listIndex(), 2);   // beyond the rows: the last
    OptionsUser::type(d->DCutoff, "60");
    EXPECT_EQ(rows(*d->DAxisH), QStringList{"None"});
    EXPECT_EQ(d->DAxisH->listIndex(), 0);
    OptionsUser::type(d->DCutoff, "1.0");
    EXPECT_EQ(d->DAxisD->listIndex(), 3);

    tvtest::chooseWithKeys(*d->DAxisH, 3);   // the third component across
    OptionsUser::type(d->DCutoff, "1");
    EXPECT_EQ(d->DAxisH->listIndex(), 3);
    OptionsUser::type(d->DCutoff, "10");   // no longer offered: the stored one
    EXPECT_EQ(d->DAxisH->listIndex(), 1);
    OptionsUser::type(d->DCutoff, "1");
    EXPECT_EQ(d->DAxisH->listIndex(), 3);
    tvtest::chooseWithKeys(*d->DAxisV, 0);
    EXPECT_TRUE(pc.calls.isEmpty());
    OptionsUser::ok(d);
    EXPECT_EQ(u.stored("RidiRere"), "63,14,100,2,-1,2,45,30,0,1,1.0,V,1,20 V");
    EXPECT_EQ(pc.handed, QStringList({u.stored("RidiRere"), "7,2"}));
    EXPECT_EQ(pc.outputs, 1);
}

// The type recomputes at once; the power when its editing ends, held to its
// range; a computation that fails is said in the dialog, and OK then fails
// with nothing stored.
TEST(PrinComDia, TypeAndPowerRecompute) {
    OptionsUser u;
    FakeAnalysis pc({60, 30, 10});
    fw::TestHooks::Scope hooks;   // an alert would have no answer
    auto* d = new tv::PrinComDia(u.w, u.grid(), pc.link());
    tvtest::chooseWithKeys(*d->DType, 1);
    EXPECT_EQ(pc.calls, QStringList{"D 1"});
    EXPECT_TRUE(d->DPower->isVisible());
    EXPECT_TRUE(d->DPowerT->isVisible());

    OptionsUser::type(d->DPower, "250");
    EXPECT_EQ(pc.calls.size(), 1);   // nothing while typing
    OptionsUser::click(d->DScale);   // the editing ends
    EXPECT_EQ(pc.calls.last(), "D 100");
    EXPECT_TRUE(d->DStatus->text().isEmpty());

    pc.fail = true;
    OptionsUser::type(d->DPower, "");
    OptionsUser::click(d->DScale);
    EXPECT_EQ(pc.calls.last(), "D 0.01");
    EXPECT_EQ(d->DStatus->text(), "The matrix holds a value that is no number");
    EXPECT_THROW(d->OKBut->push(), fw::InvalidArgumentException);
    EXPECT_FALSE(u.grid()->DataExists("RidiRere"));
    EXPECT_EQ(pc.outputs, 0);

    pc.fail = false;
    tvtest::chooseWithKeys(*d->DType, 0);
    EXPECT_EQ(pc.calls.last(), "V 0.01");
    EXPECT_FALSE(d->DPower->isVisible());
    EXPECT_TRUE(d->DStatus->text().isEmpty());
    OptionsUser::ok(d);
    EXPECT_EQ(u.stored("RidiRere"), "63,14,100,0,1,2,45,30,0,1.0,1.0,V,0.01,20 V");
    EXPECT_EQ(pc.outputs, 1);
}

} // namespace
