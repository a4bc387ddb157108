// The Socio commands of the collection window's context: a script's key
// list goes to the window (GridsWindow::SocioGet, SocioSet and the array
// getters, which know the keys), the answer comes back in the command's
// type; an empty answer is the script's Nil.
#include "analysis/GridVector.h"
#include "collection/ui/GridsWindow.h"
#include "grid/Grid.h"
#include "script/GridsScripts.h"
#include "script/ScriptArrays.h"

namespace tv {

namespace {

// Carries a script's key list to the window and brings the answer back in the type the command
// promises. The scalar getters take one variant from SocioGetV and convert it, while the array
// getters receive an optional answer and return a Nil array when it holds nothing. SocioData
// instead works from lineUp, which reads ratings and codes together and may move the current grid.
fw::script::ArrayRef<double, 3> cubeArray(const fw::Array3D<double>& cube) {
    auto out = fw::script::ArrayRef<double, 3>::create();
    // redim takes last indexes, not counts: a cube of 2 by 3 by 4 is dimensioned with 1, 2, 3, and
    // the loops then run from 0 up to those bounds.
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
    // When the line-up names no first grid, the current grid stays as it was instead of becoming
    // nil.
    if (first)
        mGrid = first;
    return data;
}

// The scalar getters differ only in the conversion they apply to this result, so a change in what
// the window is given belongs here.
fw::Variant GridsScripts::SocioGetV(const Names& keys) {
    return window()->SocioGet(ScriptArrays::ValueArray(keys), HStore(), VStore());
}

QString GridsScripts::SocioGet(const Names& keys) { return SocioGetV(keys).toString(); }
bool GridsScripts::SocioGetB(const Names& keys) { return SocioGetV(keys).toBool(); }
qint64 GridsScripts::SocioGetI(const Names& keys) { return SocioGetV(keys).toInt64(); }
double GridsScripts::SocioGetD(const Names& keys) { return SocioGetV(keys).toDouble(); }

void GridsScripts::SocioSet(const Names& keys) {
    window()->SocioSet(ScriptArrays::ValueArray(keys), HStore(), VStore(), mGrid);
}

fw::script::ArrayRef<QString> GridsScripts::SocioGetA(const Names& keys) {
    const std::optional<QStringList> ids = window()->SocioGetA(ScriptArrays::ValueArray(keys));
    // No answer gives a Nil array; a list that is present but has no entries still goes through
    // FromList.
    return ids ? ScriptArrays::FromList(*ids) : fw::script::ArrayRef<QString>();
}

fw::script::ArrayRef<qint64> GridsScripts::SocioGetAI(const Names& keys) {
    const auto rows = window()->SocioGetAI(ScriptArrays::ValueArray(keys));
    return rows ? ScriptArrays::FromArray<qint64>(*rows) : fw::script::ArrayRef<qint64>();
}

fw::script::ArrayRef<double> GridsScripts::SocioGetAD(const Names& keys) {
    const auto values = window()->SocioGetAD(ScriptArrays::ValueArray(keys));
    return values ? ScriptArrays::FromArray<double>(*values) : fw::script::ArrayRef<double>();
}

fw::script::ArrayRef<qint64, 2> GridsScripts::SocioGetA2I(const Names& keys) {
    const auto table = window()->SocioGetA2I(ScriptArrays::ValueArray(keys));
    return table ? ScriptArrays::FromTable<qint64>(*table) : fw::script::ArrayRef<qint64, 2>();
}

fw::script::ArrayRef<double, 2> GridsScripts::SocioGetA2D(const Names& keys) {
    const auto table = window()->SocioGetA2D(ScriptArrays::ValueArray(keys));
    return table ? ScriptArrays::FromTable<double>(*table) : fw::script::ArrayRef<double, 2>();
}

fw::script::ArrayRef<double, 3> GridsScripts::SocioGetA3D(const Names& keys) {
    // Unlike the other array getters, this one also hands the window the current grid.
    const auto data = window()->SocioGetA3D(ScriptArrays::ValueArray(keys), mGrid);
    return data ? cubeArray(*data) : fw::script::ArrayRef<double, 3>();
}

fw::script::ArrayRef<double, 3> GridsScripts::SocioData(fw::script::ArrayRef<quint8, 3> codes) {
    window();
    fw::Array3D<std::uint8_t> found;
    const fw::Array3D<double> data = lineUp(found);
    // A script that passes Nil for the codes still gets the ratings; only the filling of the codes
    // is skipped.
    if (!codes.isNil()) {
        // Shape and loops both come from found, so each code is written within the bounds just
        // set, whatever size the script's array had before.
        codes.redim(found.ubound(1), found.ubound(2), found.ubound(3));
        for (qsizetype g = 0; g < found.count(1); ++g)
            for (qsizetype c = 0; c < found.count(2); ++c)
                for (qsizetype e = 0; e < found.count(3); ++e)
                    codes.set(found(g, c, e), g, c, e);
    }
    return cubeArray(data);
}

} // namespace tv
