// Analysis outputs for pages: a script or a server page asks the grid for an
// analysis result it can put on a web page. Each call builds the analysis
// afresh, lets it draw into a net that belongs to no window, takes what it
// needs (size, click map, the PNG bytes in memory) and empties the net;
// nothing is cached. A text form is its fields joined by TAB with the
// picture's bytes last, so its result is bytes and never passes through a
// text. The order lists stay as the selection bits of the flags rebuilt them.
//
// This file: the display, the comparison with a second grid read from a
// file, the synopsis with its histograms, and what all outputs share
// (GridPageKit).
#include <atomic>
#include <cmath>

#include "analysis/GridCompare.h"
#include "analysis/GridDisplay.h"
#include "analysis/GridPageKit.h"
#include "analysis/GridSynopsis.h"
#include "framework/core/Clock.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/AnalysisStrings.h"
#include "grid/Grid.h"
#include "grid/GridException.h"
#include "net/Map.h"
#include "net/MapExport.h"
#include "net/Node.h"
#include "util/cText.h"
#include "util/FileU.h"

namespace tv {

namespace GridPageKit {

void ApplySelection(Grid& grid, std::int64_t flags) { grid.SetSelectedSorts((flags & 1) != 0, (flags & 2) != 0); }

QByteArray Joined(const QStringList& fields, const QByteArray& picture) {
    QByteArray out = fields.join(QLatin1Char('\t')).toUtf8();
    out += '\t';
    out += picture;
    return out;
}

QStringList Size(const Map& net) { return {QString::number(net.width), QString::number(net.height)}; }

QString NoteAt(Map& net, std::int64_t x, std::int64_t y) {
    const fw::Ref<Node> hit = net.FindHitNode(x, y);
    return hit ? hit->note : QString();
}

QString TickName() {
    // Two pictures written within one tick would share a name, the second
    // overwriting the first that a page may still show: the number only grows.
    static std::atomic<std::int64_t> last{0};
    const std::int64_t now = fw::Clock::ticks();
    std::int64_t seen = last.load();
    std::int64_t name = 0;
    do
        name = now > seen ? now : seen + 1;
    while (!last.compare_exchange_weak(seen, name));
    return QString::number(name) + QStringLiteral(".png");
}

bool WritePicture(Map& net, const QString& path, const QString& folder, const QString& name) {
    const fw::FolderItem file = FileU::MakeFolderItem(path + QLatin1Char('/') + name, folder, false);
    if (file.isNull())
        return false;
    const QByteArray png = MapExport::MakeImageStr(net, QStringLiteral("png"), 1.0, false);
    if (png.isEmpty())
        throw fw::IOException(QStringLiteral("The analysis gives no picture to write."));
    file.writeAll(png);
    return true;
}

std::int64_t ParamField(const QString& parameter, std::int64_t n) {
    return fw::toInt64(std::trunc(fw::val(fw::nthField(parameter, QStringLiteral(","), n))));
}

NetEmptier::~NetEmptier() {
    if (net_)
        net_->Clear();
}

} // namespace GridPageKit

namespace {

// The second grid of a comparison from its file (the documents folder, then
// the application's, when no folder is named); nil when there is no file.
fw::Ref<Grid> comparedGrid(const QString& path, const QString& folder) {
    const fw::Ref<cText> text = FileU::GetFileText(path, folder);
    if (!text)
        return {};
    auto grid = Grid::New();
    // A text that is no whole grid leaves it empty: nothing to compare.
    return grid->DecodeOnScale(*text) == 0 ? grid : Grid::New();
}

// The comparison's own fields of a drawn comparison: case, common elements
// and constructs of the first grid's, the choice drawn.
QStringList compareCounts(const GridCompare& c) {
    return {QString::number(c.opt), QString::number(c.cne) + QLatin1Char('/') + QString::number(c.tne),
            QString::number(c.cnc) + QLatin1Char('/') + QString::number(c.tnc), QString::number(c.XPoss)};
}

} // namespace

QByteArray Grid::MakeDisplayStr(std::int64_t flags) {
    GridPageKit::ApplySelection(*this, flags);
    GridDisplay display(self(), GridPageKit::WeighElements(flags), GridPageKit::WeighConstructs(flags));
    display.OutputMap(QString());
    const GridPageKit::NetEmptier emptier(display.itsMap);
    Map& net = *display.itsMap;
    return GridPageKit::Joined(GridPageKit::Size(net) << display.GetLocStr(), MapExport::MakePNGStr(net));
}

QString Grid::MakeDisplayFile(std::int64_t flags, const QString& picturePath, const QString& pictureFolder) {
    const QString name = GridPageKit::TickName();
    GridPageKit::ApplySelection(*this, flags);
    GridDisplay display(self(), GridPageKit::WeighElements(flags), GridPageKit::WeighConstructs(flags));
    display.OutputMap(QString());
    const GridPageKit::NetEmptier emptier(display.itsMap);
    Map& net = *display.itsMap;
    if (!GridPageKit::WritePicture(net, picturePath, pictureFolder, name))
        return {};
    return (QStringList{name} << GridPageKit::Size(net) << display.GetLocStr()).join(QLatin1Char('\t'));
}

QByteArray Grid::MakeCompareStr(std::int64_t flags, const QString& gridPath, const QString& gridFolder) {
    const fw::Ref<Grid> second = comparedGrid(gridPath, gridFolder);
    if (!second)
        return {};
    const CompareParams p = CompareParams::of(*this);
    GridPageKit::ApplySelection(*this, flags);
    auto compare = fw::Ref<GridCompare>::make(self());
    compare->SetSecondGrid(second);
    compare->SetupGridVector(p.has(CompareParams::Reverse));
    if (compare->SetupCompareData() == 0) {
        const fw::Ref<Grid> other = compare->itsGrids->GetGrid(1);
        return (QStringList{QString::number(compare->tne), QString::number(compare->tnc),
                            QString::number(other->Getne()), QString::number(other->Getnc()),
                            QString::number(compare->cne), QString::number(compare->cnc), compare->GetID(0),
                            compare->GetID(1)})
            .join(QLatin1Char('\t'))
            .toUtf8();
    }
    compare->OutputCompareMap(Data(CompareParams::key()).toString(), QString(), {});
    if (!compare->itsMap)
        return {};
    const GridPageKit::NetEmptier emptier(compare->itsMap);
    Map& net = *compare->itsMap;
    return GridPageKit::Joined(GridPageKit::Size(net) << compareCounts(*compare) << compare->GetID(0) << compare->GetID(1)
                            << compare->itsLocStr,
                  MapExport::MakePNGStr(net));
}

QString Grid::MakeCompareFile(std::int64_t flags, const QString& gridPath, const QString& gridFolder,
                              const QString& picturePath, const QString& pictureFolder) {
    const CompareParams p = CompareParams::of(*this);
    GridPageKit::ApplySelection(*this, flags);
    auto compare = fw::Ref<GridCompare>::make(self());
    const fw::Ref<Grid> second = comparedGrid(gridPath, gridFolder);
    if (!second)
        return {};
    compare->SetSecondGrid(second);
    compare->SetupGridVector(p.has(CompareParams::Reverse));
    if (compare->SetupCompareData() == 0 || !p.has(CompareParams::Always))
        return {};
    const QString name = GridPageKit::TickName();
    compare->OutputCompareMap(Data(CompareParams::key()).toString(), QString(), {});
    if (!compare->itsMap)
        return {};
    const GridPageKit::NetEmptier emptier(compare->itsMap);
    Map& net = *compare->itsMap;
    if (!GridPageKit::WritePicture(net, picturePath, pictureFolder, name))
        return {};
    const fw::Ref<Grid> first = compare->itsGrids->GetGrid(0);
    const QString secondID = compare->itsGrids->GetGrid(1)->MakeGridID(first->itsID(), QString());
    return (QStringList{name} << GridPageKit::Size(net) << compareCounts(*compare) << secondID << compare->itsLocStr)
        .join(QLatin1Char('\t'));
}

QByteArray Grid::MakeHistoStr(std::int64_t flags) {
    GridPageKit::ApplySelection(*this, flags);
    GridSynopsis synopsis(self(), GridPageKit::WeighElements(flags), GridPageKit::WeighConstructs(flags));
    synopsis.OutputMap(QString());
    const GridPageKit::NetEmptier emptier(synopsis.itsMap);
    return GridPageKit::Joined(GridPageKit::Size(*synopsis.itsMap), MapExport::MakePNGStr(*synopsis.itsMap));
}

QString Grid::MakeHistoClick(std::int64_t flags, std::int64_t x, std::int64_t y) {
    GridPageKit::ApplySelection(*this, flags);
    GridSynopsis synopsis(self(), GridPageKit::WeighElements(flags), GridPageKit::WeighConstructs(flags));
    synopsis.OutputMap(QString());
    const GridPageKit::NetEmptier emptier(synopsis.itsMap);
    return GridPageKit::NoteAt(*synopsis.itsMap, x, y);
}

} // namespace tv
