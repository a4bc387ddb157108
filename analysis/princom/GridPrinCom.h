#pragma once
// The principal-components analysis of one grid: the loadings of every
// element and construct on every component, in the covariance form (the
// weighted deviations) or the Minkowski distance form (the double-centred
// element distances), with each component's per cent of the variance; its
// text report and result texts, and its map (a biplot drawn into an
// analysis net, flat or turned in three dimensions, with axes, base plane,
// Voronoi cells and a scree plot).
//
// Settings come from the grid's "RidiRere" text (completed to 14 fields and
// kept in `param`), the scree plot's from its "Scree" text.
//
//   tv::GridPrinCom pc(grid);
//   pc.CalcPrinCom(false, false);   // the loadings, from the grid's settings
//   pc.Output();                    // the report and the map, as the settings ask
//
// The computation refuses, in words (DataException), a grid whose ratings
// show no variation and weights that are not above 0 while weighting is on;
// nothing else is caught here.
//
// The operations live in the files of their topics: GridPrinCom.cpp (the
// computation), GridPrinComReport.cpp, GridPrinComCoords.cpp (points and
// bounds), GridPrinComGraph.cpp (the biplot), GridPrinComAxes.cpp (axes,
// plane and projection), GridPrinComMap.cpp (publishing and the map's net),
// GridPrinComScree.cpp, GridPrinComVoronoi.cpp.
#include <cstdint>

#include <QString>

#include "framework/core/Array.h"
#include "framework/core/Dictionary.h"
#include "framework/core/Ref.h"
#include "grid/AnalysisStrings.h"
#include "numeric/Double3.h"
#include "numeric/Double33.h"

namespace tv {

class DoubleMatrix;
class DoubleMatrixSquareEigen;
class Grid;
class Map;
class Node;
class OStream;
class cLocation;

class GridPrinCom : public fw::Object {
public:
    explicit GridPrinCom(const fw::Ref<Grid>& grid) { GridPrinCom::Constructor(grid); }
    QString className() const override { return QStringLiteral("GridPrinCom"); }
    // What every analysis of principal components says of ratings that never vary.
    static inline const QString kNoVariation = QStringLiteral(
        "The ratings of this grid show no variation, so there are no principal components to show.");

    // --- computation ------------------------------------------------------------
    // Keeps the grid and a fresh eigen solver.
    virtual void Constructor(const fw::Ref<Grid>& grid);
    // Keeps the weighting flags and the completed "RidiRere" text (stored
    // back into the grid), then computes with its form and power fields.
    virtual void CalcPrinCom(bool elementWeights, bool constructWeights);
    // Recomputes with the kept flags: form "D" (any case) the distance form
    // with the power's leading number, anything else the covariance form.
    virtual void CalcPrinCom(const QString& form, const QString& power);
    virtual void CalcPrinComVar();
    virtual void CalcPrinComDist(double power);

    // --- report and results --------------------------------------------------------
    // The report in a new document window (GeneralU::ReportStream; the log
    // without one): title, then the sections asked for.
    virtual void OutputText(bool variance, bool elementLoadings, bool constructLoadings, const QString& title);
    // The result texts "Eigen" (bit 2), "ELoad" (bit 4) and "CLoad" (bit 8),
    // every line ended by `eol`; keys whose bit is clear are left alone.
    virtual void OutputText(std::int64_t bits, const fw::Ref<fw::Dictionary>& results, const QString& eol);
    // A loadings table of at most `components` components. A value too wide
    // for the stream's number field widens every field of the table by what
    // it lacks and one blank, so that no two numbers run together.
    virtual void WriteConstructLoadings(OStream& stream, std::int64_t components);
    virtual void WriteElementLoadings(OStream& stream, std::int64_t components);
    // The per cents of the leading components not below `cutoff`, "60.5:30.3".
    virtual QString GetEVStr();

    // --- publishing and the map --------------------------------------------------------
    // The report (field 2 bit 1) and then the map in a new net window (field 1 bit 1).
    virtual void Output();
    // A new analysis net (in a window titled `title`; none for the empty
    // title) with the map drawn as the settings say; it stays in `itsMap`.
    virtual void OutputMap(bool elementWeights, bool constructWeights, const QString& title);
    virtual void GraphPrinCom(std::int64_t first, std::int64_t second, std::int64_t third, double scale,
                              double constructFactor, std::int64_t flags, bool elementWeights,
                              bool constructWeights, const QString& margins);
    // Replaces `param` and stores the scree text in the grid under "Scree".
    virtual void SetParam(const QString& parameters, const QString& scree);

    // --- points, bounds and projection ------------------------------------------------------
    virtual void SetupGraphData(std::int64_t first, std::int64_t second, std::int64_t third, double scale,
                                double constructFactor, std::int64_t flags);
    virtual void SetupECoord(std::int64_t first, std::int64_t second, std::int64_t third, double sx, double sy,
                             double sz);
    virtual void SetupCCoord(bool useMeans, std::int64_t first, std::int64_t second, std::int64_t third,
                             double mx, double my, double mz);
    virtual double CalcEMax(std::int64_t component);
    virtual double CalcCMax(bool useMeans, std::int64_t component);
    // The largest ratio of element to construct extent over the components;
    // a component on which no construct reaches out counts for nothing.
    virtual double CalcCMultiplier(bool useMeans, const fw::Array<std::int64_t>& components);
    virtual void CalcBounds(const QString& margins, bool force);
    // The drawing position of p (rounded) and, in three dimensions, of its
    // shadow on the base plane; positions beyond the integers saturate.
    virtual void CalcCoord(std::int64_t& x, std::int64_t& y, std::int64_t& sx, std::int64_t& sy, const Double3& p);

    // --- axes, plane, Voronoi cells, scree -------------------------------------------------
    virtual void GraphAxes(const fw::Ref<Map>& net, std::int64_t flags, std::int64_t first, std::int64_t second,
                           std::int64_t third);
    virtual void GraphPlane(const fw::Ref<Map>& net, const Double3& lo, const Double3& hi);
    virtual void GraphVoronoi(const fw::Array<fw::Ref<cLocation>>& sites);
    virtual void GraphScree();

    // --- state (names as the analysis's design gives them) -----------------------------------
    fw::Ref<Grid> itsGrid;
    fw::Ref<Map> itsMap;
    fw::Ref<DoubleMatrix> LoadC;
    fw::Ref<DoubleMatrix> LoadE;
    fw::Array<double> CMeans;
    std::int64_t nc = 0;
    std::int64_t ne = 0;
    fw::Array<Double3> E;
    fw::Array<Double3> L;
    fw::Array<Double3> R;
    Double33 ROT;
    fw::Ref<DoubleMatrixSquareEigen> EIGMAT;
    fw::Array<double> WE;
    fw::Array<double> WC;
    bool Ewt = false;
    bool Cwt = false;
    QString param;
    bool D2 = false;
    double cutoff = 0;
    Double3 axmin;
    Double3 axmax;
    bool EwtOK = false;
    fw::Array<fw::Ref<Node>> fixnodes;

private:
    // `param` read by field.
    RidiRereParams settings() const { return RidiRereParams::parse(param); }
    // One loadings table, its field widened for values that would fill it.
    void writeLoadings(OStream& stream, DoubleMatrix& m, const fw::Array<QString>& labels,
                       std::int64_t components);
};

} // namespace tv
