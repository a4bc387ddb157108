// Table exports: values only, following the display order.
#include <gtest/gtest.h>

#include "GridFormatFixtures.h"

using gridformat::smallGrid;

namespace {

// Replaces an order list. An entry is the index of a stored item, plus kReversedFlag for a
// reversed construct; items left out are not exported.
void setOrder(const fw::Ref<tv::VariantVector>& list, std::initializer_list<std::int64_t> entries) {
    list->Empty();
    for (std::int64_t e : entries)
        list->Push(fw::Variant::fromInt64(e));
}

TEST(GridFormatExports, TablesAndList) {
    struct Row {
        const char* name;
        std::function<void(const fw::Ref<tv::Grid>&)> change;
        QString excel, excel1, mathematica;
    };
    // The Excel tables map the scale 1 to 5 onto -1 to 1, so 2 becomes -0.5 and 5 becomes 1, with
    // 0 for an open value; the second table is the first one transposed. The Mathematica list
    // keeps the scale values, and there a reversed construct turns 1, 3, 4 into 5, 3, 2.
    const Row rows[] = {
        {"stored order", [](auto&) {}, QStringLiteral("-0.5\t-1\n1\t0\n0\t0.5\n"), QStringLiteral("-0.5\t1\t0\n-1\t0\t0.5\n"),
         QStringLiteral("{{2,5,?},{1,3,4}}")},
        {"elements shown in another order", [](const fw::Ref<tv::Grid>& g) { setOrder(g->ESort, {2, 0}); },
         QStringLiteral("0\t0.5\n-0.5\t-1\n"), QStringLiteral("0\t-0.5\n0.5\t-1\n"), QStringLiteral("{{?,2},{4,1}}")},
        {"a construct shown reversed and first",
         [](const fw::Ref<tv::Grid>& g) { setOrder(g->CSort, {1 + tv::kReversedFlag, 0}); },
         QStringLiteral("-0.5\t-1\n1\t0\n0\t0.5\n"), QStringLiteral("-0.5\t1\t0\n-1\t0\t0.5\n"),
         QStringLiteral("{{5,3,2},{2,5,?}}")},
        {"an own symbol for the open value",
         [](const fw::Ref<tv::Grid>& g) {
             g->setData(QStringLiteral("?"), QStringLiteral("x"));
             // Makes the symbol maps again after the new symbol is set. Only the Mathematica list
             // shows it; the Excel tables still give 0.
             g->CreateMetaMaps();
         },
         QStringLiteral("-0.5\t-1\n1\t0\n0\t0.5\n"), QStringLiteral("-0.5\t1\t0\n-1\t0\t0.5\n"),
         QStringLiteral("{{2,5,x},{1,3,4}}")},
        {"a selection of the second construct only", [](const fw::Ref<tv::Grid>& g) { setOrder(g->CSort, {1}); },
         QStringLiteral("-1\n0\n0.5\n"), QStringLiteral("-1\t0\t0.5\n"), QStringLiteral("{{1,3,4}}")},
        {"a scale without width gives 0",
         [](const fw::Ref<tv::Grid>& g) {
             auto c = g->Constructs->GetConstruct(1);
             // With equal ends there is no width to divide by, so the whole construct is exported
             // as 0.
             c->Ranges[0]->Max = c->Ranges[0]->Min;
         },
         QStringLiteral("-0.5\t0\n1\t0\n0\t0\n"), QStringLiteral("-0.5\t1\t0\n0\t0\t0\n"), QString()},
        {"no elements", [](const fw::Ref<tv::Grid>& g) { g->ESort->Empty(); }, QString(), QStringLiteral("\n\n"),
         QStringLiteral("{{},{}}")},
        {"no constructs", [](const fw::Ref<tv::Grid>& g) { g->CSort->Empty(); }, QStringLiteral("\n\n\n"), QString(),
         QStringLiteral("{}")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new grid for each row, because the change alters it.
        auto g = smallGrid();
        row.change(g);
        EXPECT_EQ(g->MakeExcelList(), row.excel);
        EXPECT_EQ(g->MakeExcel1List(), row.excel1);
        // An empty text means that the row makes no claim about this list.
        if (!row.mathematica.isEmpty()) {
            EXPECT_EQ(g->MakeMathematicaList(), row.mathematica);
        }
    }
}

} // namespace
