// Grids by file: opening (a path in a program folder, the dialog, a file
// identifier), new grids, the named grid store, a copy in a window, checking
// grid data, the numeric data and the principal components of the current grid.
#include "framework/core/Text.h"
#include "grid/Grid.h"
#include "grid/GridException.h"
#include "grid/GridU.h"
#include "grid/GridWindowInterface.h"
#include "net/Map.h"
#include "numeric/DoubleMatrix.h"
#include "script/ScriptArrays.h"
#include "script/cScriptContext.h"
#include "util/cText.h"
#include "util/FileU.h"
#include "util/GeneralU.h"

namespace tv {

namespace {

// The file kinds that hold one grid.
bool isSingleGridKind(std::int64_t kind) {
    // A kind in this list is decoded by gValidate into one Grid. Kind 7 is left out because
    // gValidate reads it in a branch of its own that can yield several grids; for other kinds
    // gValidate answers an empty array.
    for (const std::int64_t k : {1, 2, 3, 4, 8, 10, 11, 12, 13, 15})
        if (kind == k)
            return true;
    return false;
}

// Gathers the four results of one GetEigen call, so that the three script forms can share the
// calculation and differ only in how they hand the results back.
struct PrincipalComponents {
    fw::Array<double> values, means;
    fw::Array2D<double> elements, constructs;
};

PrincipalComponents principalComponents(Grid& grid, bool elementWeights, bool constructWeights, double number) {
    PrincipalComponents pc;
    // GetEigen returns the values and fills the other three through its last arguments. The two
    // tables have the same type, so swapping them would still compile and give the script elements
    // for constructs.
    pc.values = grid.GetEigen(elementWeights, constructWeights, number, pc.means, pc.elements, pc.constructs);
    return pc;
}

// Fills the script's array with the cells, resized to their bounds: the
// script keeps its own array object. A Nil array cannot be filled (it raises).
void fillInPlace(fw::script::ArrayRef<double, 2> array, const fw::Array2D<double>& cells) {
    // redim takes upper bounds, not counts: 3 rows and 2 columns become redim(2, 1), and a table
    // without rows gives -1. Any earlier size of the script's array is replaced.
    array.redim(cells.rows() - 1, cells.columns() - 1);
    for (qsizetype i = 0; i < cells.rows(); ++i)
        for (qsizetype j = 0; j < cells.columns(); ++j)
            array.set(cells(i, j), i, j);
}

void fillInPlace(fw::script::ArrayRef<double> array, const fw::Array<double>& items) {
    array.redim(items.count() - 1);
    for (qsizetype i = 0; i < items.count(); ++i)
        array.set(items[i], i);
}

} // namespace

// A name added more than once has several forms with different parameters, so each form must keep
// a parameter list of its own. gOpen1 reaches the same method as the one-argument gOpen.
void cScriptContext::AddGridFileCommands(fw::script::CommandTable& t) {
    using C = cScriptContext;
    t.add("gOpen", &C::gOpenT)
        .add("gOpen1", &C::gOpenT)
        .add("gOpen", &C::gOpen)
        .add("gOpen", &C::gOpen0)
        .add("gOpenFID", &C::gOpenFID)
        .add("gNew", &C::gNew)
        .add("gStore", &C::gStore)
        .add("gRetrieve", &C::gRetrieve)
        .add("gCopy", &C::gCopy)
        .add("gValidate", &C::gValidate)
        .add("gGetData", &C::gGetData)
        .add("gGetEigen", &C::gGetEigen)
        .add("gGetEigen", &C::gGetEigen6)
        .add("gGetEigenOrig", &C::gGetEigenOrig);
}

// Every gOpen form ends here with the file it found. A null item, a missing file and a folder all
// answer false, and the null test stands first so that the other two are asked only of a real
// item.
bool cScriptContext::GridOpen(const fw::FolderItem& file) {
    if (file.isNull() || !file.exists() || file.isFolder())
        return false;
    // Read into a new grid: a file that is no grid leaves the current one.
    // One that is a grid but holds a value off its scale is refused as a
    // window's opener refuses it, and the script is told why.
    const fw::Ref<Grid> read = Grid::New();
    QString offScale;
    // 0 means the grid was read. Otherwise the text in offScale tells the two failures apart:
    // filled, the script gets an exception with the file's name and the reason; empty, the file is
    // no grid and the answer is just false.
    if (read->DecodeOnScale(*fw::Ref<cText>::make(file), &offScale) != 0) {
        if (!offScale.isEmpty())
            throw GridException(QStringLiteral("The grid \"%1\" is not opened: %2").arg(file.name(), offScale));
        return false;
    }
    // The current grid changes only here, after a full read, so neither the exception nor a false
    // answer disturbs it.
    mGrid = read;
    return true;
}

bool cScriptContext::gOpenT(const QString& name) { return gOpen(name, QStringLiteral("Tavro")); }

bool cScriptContext::gOpen(const QString& name, const QString& folder) {
    return GridOpen(ReachableFile(name, folder));
}

bool cScriptContext::gOpen0() { return GridOpen(ChosenFile(QStringLiteral("gOpen"))); }

bool cScriptContext::gOpenFID(QString& identifier) { return GridOpen(FileOfIdentifier(identifier)); }

// Only the context's own reference is replaced; a grid kept earlier with gStore stays in the
// store.
void cScriptContext::gNew() { mGrid = Grid::New(); }

void cScriptContext::gStore(const QString& name) {
    // The store keeps a reference, not a copy: changes made later through the current grid also
    // show in the stored one. Without a current grid, Nil is stored under the name.
    mGrids->setValue(name, mGrid ? fw::Variant(fw::Ref<fw::Object>(mGrid)) : fw::Variant());
}

void cScriptContext::gRetrieve(const QString& name) {
    const fw::Variant found = mGrids->lookup(name, fw::Variant());
    // An unknown name and a stored Nil look the same here, and both leave the context without a
    // current grid. A script that misspells a name therefore loses its current grid rather than
    // keeping it.
    mGrid = found.isNil() ? fw::Ref<Grid>() : found.toRef<Grid>();
}

void cScriptContext::gCopy() {
    if (!mGrid)
        return;
    // Comes before the copying, so that no work is done and no window is made when the check
    // raises.
    CheckUserAtScreen(QStringLiteral("gCopy"));
    const fw::Ref<Grid> copy = Grid::New();
    // The copy is made by writing the grid as text and reading it back, so the window gets a grid
    // of its own and edits there don't reach the script's grid. If the text can't be read back, no
    // window opens.
    if (copy->Decode(fw::Ref<cText>::make(mGrid->Encode(QString()))) != 0)
        return;
    // Both settings go to the copy before a window is made for it; the script's grid keeps its
    // own.
    copy->SetTimeDatePlaceUID(QString());
    copy->setData(QStringLiteral("Window"), fw::Variant(QString()));
    const fw::Ref<GridWindowInterface> window = GridU::OpenMadeGrid(copy, copy->GetFileName(true));
    if (!window)
        return;
    window->Show();
}

// Answers each grid found in the text, encoded afresh rather than as it was passed in. A text
// without a grid gives an empty array, while a single grid with a value off its scale raises. The
// current grid plays no part.
fw::script::ArrayRef<QString> cScriptContext::gValidate(const QString& text) {
    fw::Array<QString> out;
    const auto source = fw::Ref<cText>::make(text.toUtf8());
    const std::int64_t kind = source->GetType();
    if (isSingleGridKind(kind)) {
        const fw::Ref<Grid> grid = Grid::New();
        QString offScale;
        if (grid->DecodeOnScale(*source, &offScale) == 0)
            out.append(grid->Encode(QString()));
        else if (!offScale.isEmpty())
            throw GridException(QStringLiteral("The text is not a whole grid: ") + offScale);
    } else if (kind == 7) {
        // Each grid read becomes one item, in the order of the list, so three grids give three
        // texts. When the decoder answers false nothing is added.
        QList<fw::Ref<Grid>> grids;
        if (GridU::DecodeSSGridData(source->GetData(), grids))
            for (const fw::Ref<Grid>& g : grids)
                out.append(g->Encode(QString()));
    }
    return ScriptArrays::FromArray<QString>(out);
}

fw::script::ArrayRef<double, 2> cScriptContext::gGetData() {
    if (!mGrid)
        return {};
    return ScriptArrays::FromTable<double>(mGrid->MakeMatrix(false, false));
}

// The short form runs the same calculation as the longer ones and drops the means and both tables.
fw::script::ArrayRef<double> cScriptContext::gGetEigen(bool elementWeights, bool constructWeights, double number) {
    if (!mGrid)
        return {};
    return ScriptArrays::FromArray<double>(principalComponents(*mGrid, elementWeights, constructWeights, number).values);
}

fw::script::ArrayRef<double> cScriptContext::gGetEigen6(bool elementWeights, bool constructWeights, double number,
                                                        fw::script::ArrayRef<double> means,
                                                        fw::script::ArrayRef<double, 2> elementLoadings,
                                                        fw::script::ArrayRef<double, 2> constructLoadings) {
    if (!mGrid)
        return {};
    // Calculated once, before any of the script's arrays is touched. The arrays are then filled in
    // turn, so a Nil one raises after those before it have been filled.
    const PrincipalComponents pc = principalComponents(*mGrid, elementWeights, constructWeights, number);
    fillInPlace(means, pc.means);
    fillInPlace(elementLoadings, pc.elements);
    fillInPlace(constructLoadings, pc.constructs);
    return ScriptArrays::FromArray<double>(pc.values);
}

fw::script::ArrayRef<double> cScriptContext::gGetEigenOrig(bool elementWeights, bool constructWeights, double number,
                                                           fw::script::ArrayRef<double> means,
                                                           fw::script::ArrayRef<double, 2>& elementLoadings,
                                                           fw::script::ArrayRef<double, 2>& constructLoadings) {
    if (!mGrid)
        return {};
    const PrincipalComponents pc = principalComponents(*mGrid, elementWeights, constructWeights, number);
    fillInPlace(means, pc.means);
    // The means go into the script's own array, but the two tables are new arrays put into the
    // script's variables. Nil variables are therefore accepted here, and another variable that
    // holds the old array keeps the old cells.
    elementLoadings = ScriptArrays::FromTable<double>(pc.elements);
    constructLoadings = ScriptArrays::FromTable<double>(pc.constructs);
    return ScriptArrays::FromArray<double>(pc.values);
}

} // namespace tv
