#pragma once
// One crossplot of a grid: its elements drawn as points against two chosen
// constructs (flat) or three (a turned box), each position the element's
// rating on that axis's construct, the axis ends labelled with the poles.
// The settings are the grid's "Crossplot" text; the picture is an analysis
// net, in a new net window or kept in `itsMap` for the caller.
//
//   tv::GridCrossplot plot(grid);
//   plot.OutputMap(QString());   // no window: plot.itsMap holds the net
//
// Choosing the axis constructs turns them as the settings ask; the grid's
// order lists and its constructs' reversals are put back when the drawing
// is done, since a window may be showing them. A grid without constructs
// is refused (DataException) before anything is made.
//
// The operations live in GridCrossplot.cpp (settings, positions, the run)
// and GridCrossplotPoints.cpp (points, labels and axes).
#include <cstdint>

#include <QString>

#include "framework/core/Array.h"
#include "framework/core/Ref.h"
#include "numeric/Double3.h"
#include "numeric/Double33.h"

namespace tv {

class Construct;
class Grid;
class Map;
class Node;
class cLocation;

class GridCrossplot : public fw::Object {
public:
    explicit GridCrossplot(const fw::Ref<Grid>& grid) { GridCrossplot::Constructor(grid); }
    QString className() const override { return QStringLiteral("GridCrossplot"); }

    virtual void Constructor(const fw::Ref<Grid>& grid);
    // The drawing position of p (rounded) and, in three dimensions, of its
    // shadow on the base plane.
    virtual void CalcCoord(std::int64_t& x, std::int64_t& y, std::int64_t& sx, std::int64_t& sy, const Double3& p);
    // Every element as a dot with its label.
    virtual void PlotE(bool numbers, bool notes);
    // The crossplot in a new analysis net, in a window titled `title` (none
    // for the empty title); the net, moved to start at (0, 0), stays in `itsMap`.
    virtual void OutputMap(const QString& title);
    // Every axis that has a construct, with its pole labels; the base plane
    // after the depth axis.
    virtual void PlotC(bool numbers, bool notes);
    virtual void PlotPlane();
    // OutputMap titled "Crossplot " and the grid's identifier.
    virtual void Output();
    // Stores the settings text in the grid (the default removes its own entry).
    virtual void SetParam(const QString& settings);
    virtual void PlotVoronoi(const QString& margins);

    // --- state (names as the crossplot's design gives them) ------------------------
    fw::Ref<Grid> itsGrid;
    fw::Ref<Map> itsMap;
    std::int64_t ne = 0;
    std::int64_t nc = 0;
    bool D2 = false;
    fw::Array<Double3> E;
    double mult = 0;
    Double33 ROT;
    fw::Ref<Construct> CX;
    fw::Ref<Construct> CY;
    fw::Ref<Construct> CZ;
    std::int64_t stat = 0;
    std::int64_t xcomp = 0;
    std::int64_t ycomp = 0;
    std::int64_t zcomp = 0;
    bool hor = false;
    bool Z1 = false;
    bool vert = false;
    fw::Array<fw::Ref<cLocation>> vora;
    fw::Array<fw::Ref<Node>> fixnodes;

private:
    // The construct of an axis index, turned when `reversed`; the blank
    // construct for an index below 0. An index not below nc means 0.
    fw::Ref<Construct> chooseAxis(std::int64_t& index, bool reversed, const fw::Ref<Construct>& blank);
    void drawMap(const QString& title);
};

} // namespace tv
