// Order entries seen by a script. A grid of up to 16,383 constructs shows
// them as scripts always saw them (the number plus 16384 for the reversed
// mark); a larger grid shows the wide entry (the number plus 2^30), so that
// each entry of a grid of 20,000 constructs, sorted, partly reversed, saved
// and read back, names its own construct.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "grid/GridFixtures.h"
#include "grid/ManyConstructsGrid.h"
#include "grid/OrderFlags.h"
#include "script/cScriptContext.h"
#include "util/FileUTestSupport.h"
#include "util/Settings.h"

namespace {

class OrderRecording : public tv::cScriptContext {
public:
    QStringList reports;
    void Report(const QString& title, const QString& text) override { reports << title + QLatin1Char('|') + text; }
};

constexpr std::int64_t kWideMark = std::int64_t(1) << 30;

struct WideOrderScript : tvtest::ProgramFolders {
    fw::Ref<OrderRecording> context = fw::Ref<OrderRecording>::make();
    // Runs a script that stores gGet of each call's arguments under "a0", "a1"…
    QStringList answers(const QList<QStringList>& calls) {
        QByteArray source;
        for (qsizetype i = 0; i < calls.size(); ++i) {
            QStringList quoted;
            for (const QString& a : calls[i])
                quoted << QLatin1Char('"') + a + QLatin1Char('"');
            source += "hSet(gGet(" + quoted.join(QStringLiteral(", ")).toUtf8() + "), \"a" + QByteArray::number(i) +
                      "\")\n";
        }
        write(tv::AppSettings().FDoc.child(QStringLiteral("GridScripts")), QStringLiteral("Order.tavroscript"),
              source);
        context->ScriptFolderAdd(QStringLiteral("GridScripts"));
        context->ClearScripts();
        context->ScriptStart(QStringLiteral("/Order/"), {});
        EXPECT_EQ(context->reports, QStringList());
        QStringList out;
        for (qsizetype i = 0; i < calls.size(); ++i)
            out << context->hGet({QStringLiteral("a%1").arg(i)});
        return out;
    }
};

// Its name as shown: the left pole's text, a dash, the right pole's.
QString shownName(std::int64_t stored, std::int64_t n, bool reversed) {
    return gridformat::shownLeftPole(stored, n, reversed) + QStringLiteral("\u2014") +
           gridformat::shownLeftPole(stored, n, !reversed);
}

fw::Ref<tv::Grid> savedAndReadBack(const fw::Ref<tv::Grid>& g) {
    QTemporaryDir dir;
    const auto file = fw::FolderItem::fromNativePath(dir.path()).child(QStringLiteral("many.tgrid"));
    EXPECT_TRUE(g->Save(file));
    auto source = fw::Ref<tv::cText>::make(file);
    auto back = tv::Grid::New();
    EXPECT_EQ(back->Decode(source), 0);
    return back;
}

// A construct asked for by a script's number: in a grid 14 bits hold, bit
// 16384 is the mark, as it always was; in a larger one 16384 is a construct
// of its own and the mark is 2^30.
TEST_F(WideOrderScript, AScriptsNumberNamesTheConstructItsGridShowsByIt) {
    struct Row {
        const char* name;
        std::int64_t constructs;
        std::int64_t given;     // the number the script passes
        std::int64_t stored;    // the construct it names
        bool reversed;
    } rows[] = {
        {"narrow plain", 16383, 16382, 16382, false},
        {"narrow mark on 0", 16383, 16384, 0, true},
        {"narrow mark on the last", 16383, 16382 + 16384, 16382, true},
        {"narrow higher bit dropped", 16383, 32768 + 5, 5, false},
        {"wide 16384 is plain", 20000, 16384, 16384, false},
        {"wide last", 20000, 19999, 19999, false},
        {"wide mark", 20000, 16384 + kWideMark, 16384, true},
        {"wide mark on 0", 20000, kWideMark, 0, true},
    };
    fw::Ref<tv::Grid> grids[2];
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto& g = grids[row.constructs == 16383 ? 0 : 1];
        if (!g) {
            auto made = gridformat::manyConstructsGrid(row.constructs);
            gridformat::sortAndReverse(made);
            g = savedAndReadBack(made);
        }
        ASSERT_EQ(g->Constructs->Count(), row.constructs);
        context->mGrid = g;
        const QString n = QString::number(row.given);
        const QStringList got = answers({{"Identifier", n, "L", "true", "", ""}, {"C", n}});
        const QString left = gridformat::shownLeftPole(row.stored, row.constructs, row.reversed);
        EXPECT_EQ(got[0], QStringLiteral("%1 %2").arg(row.stored + 1).arg(left));
        EXPECT_EQ(got[1], shownName(row.stored, row.constructs, row.reversed));
    }
}

// The order an analysis leaves on a grid of 20,000 read back from its file
// (the last stored first, every fourth entry reversed) read by a script
// position by position, with the mark on a position asking for the other
// orientation.
TEST_F(WideOrderScript, TheOrderOfAGridOf20000ConstructsReachesAScriptWhole) {
    constexpr std::int64_t n = 20000;
    auto made = gridformat::manyConstructsGrid(n);
    gridformat::sortAndReverse(made);
    auto g = savedAndReadBack(made);
    ASSERT_EQ(g->Constructs->Count(), n);
    tv::VariantVector order;
    for (std::int64_t i = 0; i < n; ++i)
        order.Push(fw::Variant::fromInt64((n - 1 - i) + (i % 4 == 1 ? tv::kReversedFlag : 0)));
    g->InitCSort(order);
    context->mGrid = g;

    const struct Row {
        std::int64_t position;
        bool asked;   // the mark on the position
    } rows[] = {{0, false}, {1, false}, {16383, false}, {16384, false}, {16385, false}, {19997, false},
                {19999, false}, {1, true}, {16384, true}, {16385, true}};
    QList<QStringList> calls;
    for (const Row& row : rows)
        calls.append({"Identifier", QString::number(row.position + (row.asked ? kWideMark : 0)), "L", "true", "",
                      ""});
    const QStringList got = answers(calls);
    for (qsizetype i = 0; i < calls.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.position);
        const std::int64_t stored = n - 1 - row.position;
        const bool reversed = (row.position % 4 == 1) != row.asked;
        const QString left = gridformat::shownLeftPole(stored, n, reversed);
        EXPECT_EQ(got[i], QStringLiteral("%1 %2").arg(row.position + 1).arg(left));
        // The grid's own walk of its order (what its window's rows show).
        EXPECT_EQ(g->GetCSortNum(row.position), stored);
    }
    EXPECT_EQ(context->REVFLAG(), 16384);
}

} // namespace
