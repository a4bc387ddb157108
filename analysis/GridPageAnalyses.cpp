// Analysis outputs for pages: FOCUS, principal components and the crossplot,
// each as a text form (the PNG bytes last), a file form (the picture written
// as "<ticks>.png", its name first) and, for the two plots, a click form.
// FOCUS and principal components read their switches from the grid's
// parameters ("Focus", "RidiRere": field 1 bit 1 draws the picture, field 5
// or field 2 bit 1 stores the text tables in the caller's results
// dictionary); their text forms catch every failure and report it only as
// the "Error" entry.
#include <cstdlib>

#include "analysis/GridFOCUS.h"
#include "analysis/GridPageKit.h"
#include "analysis/princom/GridCrossplot.h"
#include "analysis/princom/GridPrinCom.h"
#include "grid/Grid.h"
#include "net/Map.h"
#include "net/MapExport.h"
#include "net/Node.h"

namespace tv {

namespace {

const QString kNoAnalysis = QStringLiteral("No analysis is possible.");

// The FOCUS output: fields of the picture (none when field 1 asks for no
// picture), the tables when field 5 asks. `file` is the name to write the
// picture under, or null for the text form; `written` tells whether a file
// item could be made.
struct FocusResult {
    QStringList fields;
    QByteArray picture;
    bool drawn = false;
    bool written = true;
};

FocusResult focusOutput(Grid& g, std::int64_t flags, const fw::Ref<fw::Dictionary>& results,
                        const QString& lineEnd, const QString* file, const QString& path, const QString& folder) {
    const QString parameter = g.Data(QStringLiteral("Focus")).toString();
    const std::int64_t draw = GridPageKit::ParamField(parameter, 1);
    const std::int64_t output = GridPageKit::ParamField(parameter, 5);
    GridPageKit::ApplySelection(g, flags);
    GridFOCUS focus(g.self(), GridPageKit::WeighElements(flags), GridPageKit::WeighConstructs(flags));
    focus.CalcFOCUS();
    FocusResult r;
    if (draw & 1) {
        focus.OutputMap(parameter, QString());
        const GridPageKit::NetEmptier emptier(focus.itsMap);
        Map& net = *focus.itsMap;
        r.drawn = true;
        if (file) {
            if (!GridPageKit::WritePicture(net, path, folder, *file)) {
                r.written = false;
                return r;
            }
            r.fields = QStringList{*file} << GridPageKit::Size(net) << focus.GetLocStr();
        } else {
            r.fields = GridPageKit::Size(net) << focus.GetLocStr();
            r.picture = MapExport::MakePNGStr(net);
        }
    }
    if (output & 1) {
        if (!r.drawn)
            focus.ReplaceSorts();
        focus.OutputText(output, draw, results, lineEnd);
    }
    return r;
}

// The principal-component output; the picture and its size when field 1
// asks for it.
struct PrinComResult {
    QString width = QStringLiteral("0"), height = QStringLiteral("0");
    QString variance;
    QByteArray picture;
    bool drawn = false;
    bool written = true;
};

PrinComResult prinComOutput(Grid& g, std::int64_t flags, const fw::Ref<fw::Dictionary>& results,
                            const QString& lineEnd, const QString* file, const QString& path,
                            const QString& folder) {
    const QString parameter = g.Data(QStringLiteral("RidiRere")).toString();
    const std::int64_t draw = GridPageKit::ParamField(parameter, 1);
    const std::int64_t output = GridPageKit::ParamField(parameter, 2);
    GridPageKit::ApplySelection(g, flags);
    auto pc = fw::Ref<GridPrinCom>::make(g.self());
    pc->CalcPrinCom(GridPageKit::WeighElements(flags), GridPageKit::WeighConstructs(flags));
    PrinComResult r;
    if (draw & 1) {
        pc->OutputMap(GridPageKit::WeighElements(flags), GridPageKit::WeighConstructs(flags), QString());
        const GridPageKit::NetEmptier emptier(pc->itsMap);
        Map& net = *pc->itsMap;
        r.drawn = true;
        r.width = QString::number(net.width);
        r.height = QString::number(net.height);
        if (file) {
            if (!GridPageKit::WritePicture(net, path, folder, *file)) {
                r.written = false;
                return r;
            }
        } else {
            r.picture = MapExport::MakePNGStr(net);
        }
    }
    r.variance = pc->GetEVStr();
    if (output & 1)
        pc->OutputText(output, results, lineEnd);
    return r;
}

// Runs a text form; any failure becomes the "Error" entry and "".
template <class F>
QByteArray caught(const fw::Ref<fw::Dictionary>& results, F&& output) {
    try {
        return output();
    } catch (...) {
        if (results)
            results->setValue(QStringLiteral("Error"), kNoAnalysis);
        return {};
    }
}

QByteArray prinComText(Grid& g, std::int64_t flags, const fw::Ref<fw::Dictionary>& results, const QString& lineEnd,
                       bool emptyWithoutPicture) {
    return caught(results, [&]() -> QByteArray {
        const PrinComResult r = prinComOutput(g, flags, results, lineEnd, nullptr, {}, {});
        if (emptyWithoutPicture && r.picture.isEmpty())
            return {};
        return GridPageKit::Joined({r.width, r.height, r.variance}, r.picture);
    });
}

// The crossplot over every construct in grid order, the elements as bit 1 asks.
fw::Ref<GridCrossplot> crossplot(Grid& g, std::int64_t flags) {
    g.SetSelectedSorts((flags & 1) != 0, false);
    auto plot = fw::Ref<GridCrossplot>::make(g.self());
    plot->OutputMap(QString());
    return plot;
}

} // namespace

QByteArray Grid::MakeFocusStr(std::int64_t flags, const fw::Ref<fw::Dictionary>& results, const QString& lineEnd) {
    return caught(results, [&]() -> QByteArray {
        const FocusResult r = focusOutput(*this, flags, results, lineEnd, nullptr, {}, {});
        return r.drawn ? GridPageKit::Joined(r.fields, r.picture) : QByteArray();
    });
}

QString Grid::MakeFocusFile(std::int64_t flags, const fw::Ref<fw::Dictionary>& results, const QString& lineEnd,
                            const QString& picturePath, const QString& pictureFolder) {
    const QString name = GridPageKit::TickName();
    const FocusResult r = focusOutput(*this, flags, results, lineEnd, &name, picturePath, pictureFolder);
    if (!r.written || !r.drawn)
        return {};   // no picture, no file: nothing to name
    return r.fields.join(QLatin1Char('\t'));
}

QByteArray Grid::MakeRidiRereStr(std::int64_t flags, const fw::Ref<fw::Dictionary>& results,
                                 const QString& lineEnd) {
    return prinComText(*this, flags, results, lineEnd, false);
}

QByteArray Grid::MakeRidiRereStr1(std::int64_t flags, const fw::Ref<fw::Dictionary>& results,
                                  const QString& lineEnd) {
    return prinComText(*this, flags, results, lineEnd, true);
}

QString Grid::MakeRidiRereFile(std::int64_t flags, const fw::Ref<fw::Dictionary>& results, const QString& lineEnd,
                               const QString& picturePath, const QString& pictureFolder) {
    const QString name = GridPageKit::TickName();
    const PrinComResult r = prinComOutput(*this, flags, results, lineEnd, &name, picturePath, pictureFolder);
    if (!r.written || !r.drawn)
        return {};   // no picture, no file: nothing to name
    return name + QLatin1Char(':') + r.width + QLatin1Char(':') + r.height + QLatin1Char('|') + r.variance;
}

QString Grid::MakeRidiRereClick(std::int64_t flags, std::int64_t x, std::int64_t y) {
    GridPageKit::ApplySelection(*this, flags);
    auto pc = fw::Ref<GridPrinCom>::make(self());
    pc->CalcPrinCom(GridPageKit::WeighElements(flags), GridPageKit::WeighConstructs(flags));
    pc->OutputMap(GridPageKit::WeighElements(flags), GridPageKit::WeighConstructs(flags), QString());
    const GridPageKit::NetEmptier emptier(pc->itsMap);
    Map& net = *pc->itsMap;
    if (net.Nodes.isEmpty())
        return {};
    // The first node marks the origin of the component axes and has no note.
    const fw::Ref<Node> origin = net.Nodes[0];
    const fw::Ref<Node> hit = net.FindHitNode(x, y);
    if (hit && hit != origin)
        return hit->note;
    if (std::llabs(origin->left - x) < 10 && std::llabs(origin->top - y) < 10)
        return QStringLiteral("D");
    return {};
}

QByteArray Grid::MakeCrossplotStr(std::int64_t flags) {
    const fw::Ref<GridCrossplot> plot = crossplot(*this, flags);
    const GridPageKit::NetEmptier emptier(plot->itsMap);
    return GridPageKit::Joined(GridPageKit::Size(*plot->itsMap), MapExport::MakePNGStr(*plot->itsMap));
}

QString Grid::MakeCrossplotFile(std::int64_t flags, const QString& picturePath, const QString& pictureFolder) {
    const QString name = GridPageKit::TickName();
    const fw::Ref<GridCrossplot> plot = crossplot(*this, flags);
    const GridPageKit::NetEmptier emptier(plot->itsMap);
    Map& net = *plot->itsMap;
    if (!GridPageKit::WritePicture(net, picturePath, pictureFolder, name))
        return {};
    return name + QLatin1Char(':') + QString::number(net.width) + QLatin1Char(':') + QString::number(net.height);
}

QString Grid::MakeCrossplotClick(std::int64_t flags, std::int64_t x, std::int64_t y) {
    const fw::Ref<GridCrossplot> plot = crossplot(*this, flags);
    const GridPageKit::NetEmptier emptier(plot->itsMap);
    return GridPageKit::NoteAt(*plot->itsMap, x, y);
}

} // namespace tv
