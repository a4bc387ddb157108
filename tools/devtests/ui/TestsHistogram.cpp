// The histogram self-test: a two-group chart with known counts drawn into a
// new net window, for looking at the chart's layout.
#include "analysis/charts/cHistoGraph.h"
#include "framework/core/Array2D.h"
#include "net/Map.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "tools/devtests/ui/TestWindow.h"

namespace tv {

void TestWindow::TestHistogram() {
    // One row for each group and one column for each label: the first group adds up to 21, the
    // second to 32. A change to the number of columns needs the same change in labels, and a new
    // row needs an entry in groups.
    const fw::Array2D<double> counts{{4, 8, 3, 3, 2, 1, 0}, {2, 2, 4, 4, 5, 7, 8}};
    const fw::Array<QString> labels{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                    QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")};
    const fw::Array<std::int64_t> groups{1, 2};

    // Made with new and not deleted here, so the window stays up after the method returns.
    auto* window = new MapWindow;
    // The canvas already has its map; the chart goes into that same object, so what is added to
    // net belongs to this window.
    const fw::Ref<Map> net = window->itsMapCanvas().itsMap;
    const std::pair<const char*, fw::Color> types[] = {
        {"Scale", fw::rgb(0x88, 0, 0)}, {"_Male", fw::rgb(0xFF, 0, 0)}, {"_Female", fw::rgb(0, 0xFF, 0)},
        {"Side", fw::rgb(0, 0, 0xAA)},  {"Bottom", fw::rgb(0xFF, 0, 0)}, {"Top", fw::rgb(0, 0xAA, 0)},
    };
    // The styles are in the net before the chart is made and plotted. Each uses its one colour in
    // three of the arguments.
    for (const auto& [name, colour] : types)
        net->AddStyle(QString::fromLatin1(name), 0, 0, QStringLiteral("Arial"), colour, 12, 48, colour,
                      fw::rgb(0xFF, 0xFF, 0xFF), 0, colour, 0, 0, 0, QString());
    auto chart = fw::Ref<cHistoGraph>::make(net, QString(), fw::Ref<fw::Object>());
    chart->Plot(counts, 0, groups, labels, 3, 3, 1, 10, 10, true);
    chart->AddLabel(QStringLiteral("L"), QStringLiteral("lazy"), 3, 0);
    chart->AddLabel(QStringLiteral("R"), QStringLiteral("energetic"), 3, 0);
    chart->AddLabel(QStringLiteral("B"), QStringLiteral("Test Case"), 4, 0);
    chart->AddLabel(QStringLiteral("T"), QStringLiteral("First Histogram Experiments"), 5, 0);
    net->AddGraph(chart, -1, false);
    net->AddDefaults();
    net->SurroundRectNormal();
    window->itsMapCanvas().CenterPos();
    window->Init();
    window->SplitPosition(0, false);
    // Comes last, so that the flag ends up false whatever the building steps above did to it.
    net->XChanged = false;
}

} // namespace tv
