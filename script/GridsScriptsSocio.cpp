// The Socio commands of the collection window's context: a script's key
// list goes to the window, the answer comes back in the command's type.
// The keys are those the window answers today (its list, selection, the
// figures of the last count, the selected grids' shared ratings, and the
// script page's fields); a list it does not know fails as the keyed grid
// commands fail, GridException "gGet(" + the keys + ")".
#include "analysis/GridVector.h"
#include "collection/ui/GridsWindow.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/Grid.h"
#include "grid/GridException.h"
#include "script/GridsScripts.h"
#include "script/ScriptArrays.h"
#include "util/KeyedCall.h"

namespace tv {

namespace {

bool keyIs(const Names& keys, qsizetype count, const char* word) {
    return qsizetype(keys.size()) == count && fw::sameText(keys[0], QLatin1String(word));
}

[[noreturn]] void unknownKeys(const Names& keys) {
    throw GridException(KeyedCall::Message("gGet", ScriptArrays::ValueArray(keys)));
}

// Row or grid g of an answer, checked against the rows there are.
qsizetype indexIn(const QString& text, qsizetype count) {
    const double n = fw::val(text);
    const qint64 i = n >= 0 ? fw::toInt64(n) : -1;
    if (i < 0 || i >= count)
        throw fw::OutOfBoundsException(QStringLiteral("No grid %1").arg(text));
    return qsizetype(i);
}

template <class To, class From>
fw::script::ArrayRef<To, 2> slice(const fw::Array3D<From>& cube, qsizetype g) {
    auto out = fw::script::ArrayRef<To, 2>::create();
    out.redim(cube.ubound(2), cube.ubound(3));
    for (qsizetype c = 0; c < cube.count(2); ++c)
        for (qsizetype e = 0; e < cube.count(3); ++e)
            out.set(To(cube(g, c, e)), c, e);
    return out;
}

fw::script::ArrayRef<double, 3> cubeArray(const fw::Array3D<double>& cube) {
    auto out = fw::script::ArrayRef<double, 3>::create();
    out.redim(cube.ubound(1), cube.ubound(2), cube.ubound(3));
    for (qsizetype g = 0; g < cube.count(1); ++g)
        for (qsizetype c = 0; c < cube.count(2); ++c)
            for (qsizetype e = 0; e < cube.count(3); ++e)
                out.set(cube(g, c, e), g, c, e);
    return out;
}

} // namespace

fw::Array3D<double> GridsScripts::lineUp(fw::Array3D<std::uint8_t>& codes) {
    fw::Ref<Grid> first;
    fw::Array3D<double> data = window()->GridSet(false)->GetGridData(codes, first);
    if (first)
        mGrid = first;
    return data;
}

fw::Variant GridsScripts::SocioGetV(const Names& keys) {
    GridsWindow* w = window();
    if (keyIs(keys, 2, "Field"))
        return w->FieldRead(keys[1]);
    if (keyIs(keys, 1, "Count"))
        return fw::Variant::fromInt64(w->Grids.size());
    if (keyIs(keys, 1, "Selected"))
        return w->GetSelectedStr();
    if (keyIs(keys, 1, "Settings"))
        return w->GetSettings();
    if (keyIs(keys, 1, "Power"))
        return w->mPower;
    if (keyIs(keys, 1, "CommonE"))
        return fw::Variant::fromInt64(w->mCommonE);
    if (keyIs(keys, 1, "CommonC"))
        return fw::Variant::fromInt64(w->mCommonC);
    unknownKeys(keys);
}

QString GridsScripts::SocioGet(const Names& keys) { return SocioGetV(keys).toString(); }
bool GridsScripts::SocioGetB(const Names& keys) { return SocioGetV(keys).toBool(); }
qint64 GridsScripts::SocioGetI(const Names& keys) { return SocioGetV(keys).toInt64(); }
double GridsScripts::SocioGetD(const Names& keys) { return SocioGetV(keys).toDouble(); }

void GridsScripts::SocioSet(const Names& keys) {
    GridsWindow* w = window();
    // The keys, then the value last.
    if (keyIs(keys, 3, "Field"))
        return w->FieldWrite(keys[1], keys[2]);
    if (keyIs(keys, 2, "Configure"))
        return w->FieldsConfigure(keys[1]);
    if (keyIs(keys, 2, "Select"))
        return w->SetSelected(keys[1]);
    if (keyIs(keys, 2, "Grid")) {
        const fw::Ref<Grid> grid = w->GetGrid(int(indexIn(keys[1], w->Grids.size())));
        if (!grid)
            throw fw::NilObjectException(QStringLiteral("Row %1 holds no grid").arg(keys[1]));
        mGrid = grid;
        return;
    }
    unknownKeys(keys);
}

fw::script::ArrayRef<QString> GridsScripts::SocioGetA(const Names& keys) {
    GridsWindow* w = window();
    if (keyIs(keys, 1, "IDs"))
        return ScriptArrays::FromList(w->GetIDs());
    if (keyIs(keys, 1, "Rows")) {
        QStringList rows;
        for (int row = 0; row <= w->Bound(); ++row)
            rows.append(w->GetGridStr(row));
        return ScriptArrays::FromList(rows);
    }
    unknownKeys(keys);
}

fw::script::ArrayRef<qint64> GridsScripts::SocioGetAI(const Names& keys) {
    GridsWindow* w = window();
    if (keyIs(keys, 1, "Selected")) {
        const QList<int> rows = w->GetSelected();
        auto out = fw::script::ArrayRef<qint64>::create();
        out.redim(rows.size() - 1);
        for (qsizetype i = 0; i < rows.size(); ++i)
            out.set(rows[i], i);
        return out;
    }
    unknownKeys(keys);
}

fw::script::ArrayRef<double> GridsScripts::SocioGetAD(const Names& keys) {
    GridsWindow* w = window();
    if (keyIs(keys, 1, "Statistics")) {
        std::int64_t minE = 0, maxE = 0, minC = 0, maxC = 0;
        double meanE = 0, meanC = 0;
        w->GridSet(false)->Statistics(minE, maxE, meanE, minC, maxC, meanC);
        auto out = fw::script::ArrayRef<double>::create();
        out.redim(5);
        const double figures[] = {double(minE), double(maxE), meanE, double(minC), double(maxC), meanC};
        for (int i = 0; i < 6; ++i)
            out.set(figures[i], i);
        return out;
    }
    unknownKeys(keys);
}

fw::script::ArrayRef<qint64, 2> GridsScripts::SocioGetA2I(const Names& keys) {
    window();
    if (keyIs(keys, 2, "Codes")) {
        fw::Array3D<std::uint8_t> codes;
        lineUp(codes);
        return slice<qint64>(codes, indexIn(keys[1], codes.count(1)));
    }
    unknownKeys(keys);
}

fw::script::ArrayRef<double, 2> GridsScripts::SocioGetA2D(const Names& keys) {
    window();
    if (keyIs(keys, 2, "Ratings")) {
        fw::Array3D<std::uint8_t> codes;
        const fw::Array3D<double> data = lineUp(codes);
        return slice<double>(data, indexIn(keys[1], data.count(1)));
    }
    unknownKeys(keys);
}

fw::script::ArrayRef<double, 3> GridsScripts::SocioGetA3D(const Names& keys) {
    window();
    if (keyIs(keys, 1, "Data")) {
        fw::Array3D<std::uint8_t> codes;
        return cubeArray(lineUp(codes));
    }
    unknownKeys(keys);
}

fw::script::ArrayRef<double, 3> GridsScripts::SocioData(fw::script::ArrayRef<quint8, 3> codes) {
    window();
    fw::Array3D<std::uint8_t> found;
    const fw::Array3D<double> data = lineUp(found);
    if (!codes.isNil()) {
        codes.redim(found.ubound(1), found.ubound(2), found.ubound(3));
        for (qsizetype g = 0; g < found.count(1); ++g)
            for (qsizetype c = 0; c < found.count(2); ++c)
                for (qsizetype e = 0; e < found.count(3); ++e)
                    codes.set(found(g, c, e), g, c, e);
    }
    return cubeArray(data);
}

} // namespace tv
