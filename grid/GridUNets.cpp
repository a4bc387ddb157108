// Analysis nets: fresh styled nets, in a new net window or free-standing,
// and the titles and footers of their pictures.
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "net/Map.h"
#include "net/MapWindowInterface.h"
#include "net/Node.h"
#include "util/GeneralUConstants.h"

namespace tv::GridU {

namespace {

// With a title a new net window and the net its canvas made, without one
// (or without a window library) no window and a net of its own; dataAt
// says where the chart's numbers are.
fw::Ref<Map> windowOrNet(fw::Ref<MapWindowInterface>& window, const QString& title, const QString& dataAt) {
    window = nullptr;
    if (!title.isEmpty() && MapWindowInterface::Construct)
        window = MapWindowInterface::Construct();
    if (!window)
        return Map::New();
    window->setTitle(title);
    window->ShowsChart(dataAt);
    return window->itsMap();
}

void prepareWindow(const fw::Ref<MapWindowInterface>& window) {
    if (!window)
        return;
    window->CenterPos();
    window->Init();
    window->SplitPosition(0, false);
}

// The centre x of a title or footer: the given one, or that of the net's
// contents for kCentred. Makes the net's own rectangle their bounds.
std::int64_t centreOf(Map& net, std::int64_t x) {
    net.SurroundRect(nullptr, false);
    return x == kCentred ? net.left + net.width / 2 : x;
}

} // namespace

fw::Ref<Map> MakeAnalysisMap(fw::Ref<MapWindowInterface>& window, const fw::Ref<Grid>& grid, std::int64_t flags,
                             const QString& title) {
    (void)*grid;   // a missing grid fails here, before a window opens
    fw::Ref<Map> net = windowOrNet(
        window, title,
        QStringLiteral("the analysis's Data report, a text window, which a grid window opens with the chart when "
                       "Data is ticked in the analysis's options (the small mark at the right end of the analysis's "
                       "button, or Alt+Return on that button)."));
    MakeGridStyles(net, grid, flags);
    prepareWindow(window);
    // The stored fill: a picture made while a black-and-white net is being
    // painted keeps its own colours.
    net->SetBackColor(net->Styles[0]->fillc);
    net->XChanged = false;
    return net;
}

fw::Ref<Map> MakeSOCIOMap(fw::Ref<MapWindowInterface>& window, const fw::Ref<Map>& source, const QString& detail,
                          const QString& title) {
    const Map& from = *source;
    fw::Ref<Map> net =
        windowOrNet(window, title,
                    QStringLiteral("the report that the Data button beside Socionets opens, in the collection "
                                   "window's group Socionets."));
    net->CopyStyles(from, fw::Array<std::int64_t>{0, 1}, fw::Array<std::int64_t>());
    net->AddMissingStyles(from, {QStringLiteral("Grid"), QStringLiteral("Title")}, 0);
    net->AddMissingLinkStyles(from, {QStringLiteral("Line"), QStringLiteral("Arrow"), QStringLiteral("Arrow-")}, 0);
    net->AddDefaults();
    net->AddCreator(QStringLiteral("Socionets"), detail, fw::FolderItem(), fw::FolderItem());
    prepareWindow(window);
    net->XChanged = false;
    return net;
}

fw::Ref<Node> DrawTitle(const fw::Ref<Map>& net, const QString& title, const QString& subtitle, std::int64_t x,
                        std::int64_t y) {
    x = centreOf(*net, x);
    QString label = title + GeneralU::gCR;
    if (!subtitle.isEmpty())
        label += QLatin1Char('"') + subtitle + QLatin1Char('"');
    auto node = net->AddNode(0, x, net->top + y, 0, 0, label, QStringLiteral("T"), 0, false);
    node->Place(1, 2, 0, 0);
    return node;
}

void DrawFooter(const fw::Ref<Map>& net, const QString& text, std::int64_t x, std::int64_t y) {
    x = centreOf(*net, x);
    auto node = net->AddNode(0, x, net->top + net->height + y, 0, 0, text, QStringLiteral("F"), 0, false);
    node->Place(1, 0, 0, 0);
}

} // namespace tv::GridU
