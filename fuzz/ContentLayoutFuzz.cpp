// Reads arbitrary bytes as the content analysis record of a collection file
// ("A" line, grid line, match-target line, item and group lines) over two
// small grids, as the collection window does. A refusal must be the
// reader's own, with a reason; a layout that reads must write a record
// that reads again to the same text. Crashes, sanitizer reports, deep
// recursion and any other exception are faults.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "analysis/GridVector.h"
#include "analysis/content/ContentHost.h"
#include "analysis/content/ContentLayoutException.h"
#include "analysis/content/ContentRowsView.h"
#include "analysis/content/GridContent.h"
#include "framework/core/Encoding.h"
#include "framework/core/Text.h"
#include "fuzz/FuzzSupport.h"
#include "grid/Grid.h"
#include "grid/Ratings.h"
#include "util/GeneralU.h"

namespace {

QList<fw::Ref<tv::Grid>> grids;

fw::Ref<tv::Grid> smallGrid(int seed) {
    auto g = tv::Grid::New();
    for (const char* name : {"Ann", "Ben", "Cara"})
        g->AddElement1(QString::fromLatin1(name), QString(), 1);
    for (int k = 0; k < 3; ++k) {
        auto c = fw::Ref<tv::Ratings>::make();
        c->Constructor(g, 3, 1, 5, QStringLiteral("l%1").arg(k), QStringLiteral("r%1").arg(k), QString(), QString());
        for (int i = 0; i < 3; ++i)
            c->SetValue(i, fw::Variant::fromInt64((i + k + seed) % 5));
        g->Constructs->Push(c);
    }
    g->ResetSorts(true, true);
    return g;
}

QStringList record(tv::GridContent& list) {
    QStringList numbers;
    const auto set = list.GetGrids();
    for (std::int64_t g = 0; g < set->Count(); ++g)
        numbers << QString::number(grids.indexOf(set->GetGrid(g)));
    return list.EncodeRecord(numbers);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    tv::GeneralU::Init();
    grids = {smallGrid(0), smallGrid(1)};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = fw::decodeText(tavrofuzz::bytes(data, size));
    QStringList lines = fw::splitLines(text);
    tv::ContentHost host;
    tv::ContentRowsView view;
    std::shared_ptr<tv::GridContent> list;
    try {
        list = tv::GridContent::FromRecord(view, host, lines, grids);
    } catch (const tv::ContentLayoutException& e) {
        if (e.message().isEmpty())
            std::abort();
        return 0;
    }
    const QStringList written = record(*list);
    tv::ContentRowsView again;
    const auto reread = tv::GridContent::FromRecord(again, host, written, grids);
    if (record(*reread) != written)
        std::abort();
    return 0;
}
