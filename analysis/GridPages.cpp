// Analysis outputs for pages: a script or a server page asks the grid for an
// analysis result it can put on a web page. Each call builds the analysis
// afresh, lets it draw into a net that belongs to no window, takes what it
// needs (size, click map, the PNG bytes in memory) and empties the net;
// nothing is cached. A text form is its fields joined by TAB with the
// picture's bytes last, so its result is bytes and never passes through a
// text. The order lists stay as the selection bits of the flags rebuilt them.
//
// This file: the display and the synopsis with its histograms, and what all
// outputs share (GridPageKit). The comparison waits for the comparison of
// grids to be built.
#include <cmath>

#include "analysis/GridDisplay.h"
#include "analysis/GridPageKit.h"
#include "analysis/GridSynopsis.h"
#include "framework/core/Clock.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/Grid.h"
#include "grid/GridException.h"
#include "net/Map.h"
#include "net/MapExport.h"
#include "net/Node.h"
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

QString TickName() { return QString::number(fw::Clock::ticks()) + QStringLiteral(".png"); }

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

using namespace GridPageKit;

namespace {

[[noreturn]] void comparisonNotYet() {
    throw GridException(QStringLiteral("The comparison of grids is not available yet."));
}

} // namespace

QByteArray Grid::MakeDisplayStr(std::int64_t flags) {
    ApplySelection(*this, flags);
    GridDisplay display(self(), WeighElements(flags), WeighConstructs(flags));
    display.OutputMap(QString());
    const NetEmptier emptier(display.itsMap);
    Map& net = *display.itsMap;
    return Joined(Size(net) << display.GetLocStr(), MapExport::MakePNGStr(net));
}

QString Grid::MakeDisplayFile(std::int64_t flags, const QString& picturePath, const QString& pictureFolder) {
    const QString name = TickName();
    ApplySelection(*this, flags);
    GridDisplay display(self(), WeighElements(flags), WeighConstructs(flags));
    display.OutputMap(QString());
    const NetEmptier emptier(display.itsMap);
    Map& net = *display.itsMap;
    if (!WritePicture(net, picturePath, pictureFolder, name))
        return {};
    return (QStringList{name} << Size(net) << display.GetLocStr()).join(QLatin1Char('\t'));
}

QByteArray Grid::MakeCompareStr(std::int64_t, const QString&, const QString&) { comparisonNotYet(); }

QString Grid::MakeCompareFile(std::int64_t, const QString&, const QString&, const QString&, const QString&) {
    comparisonNotYet();
}

QByteArray Grid::MakeHistoStr(std::int64_t flags) {
    ApplySelection(*this, flags);
    GridSynopsis synopsis(self(), WeighElements(flags), WeighConstructs(flags));
    synopsis.OutputMap(QString());
    const NetEmptier emptier(synopsis.itsMap);
    return Joined(Size(*synopsis.itsMap), MapExport::MakePNGStr(*synopsis.itsMap));
}

QString Grid::MakeHistoClick(std::int64_t flags, std::int64_t x, std::int64_t y) {
    ApplySelection(*this, flags);
    GridSynopsis synopsis(self(), WeighElements(flags), WeighConstructs(flags));
    synopsis.OutputMap(QString());
    const NetEmptier emptier(synopsis.itsMap);
    return NoteAt(*synopsis.itsMap, x, y);
}

} // namespace tv
