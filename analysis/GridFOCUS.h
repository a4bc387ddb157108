#pragma once
// The FOCUS cluster analysis of one grid: a match matrix for the elements
// and one for the constructs, each chained by best matches, the grid's
// orders replaced by the chain orders, and the result drawn as the
// reordered grid with an element tree and a construct tree (the FOCUS map),
// written as a text report, or handed to scripts as texts by key. Every
// switch comes from the grid's "Focus" string.
//
//   tv::GridFOCUS f(grid, false, false);
//   f.CalcFOCUS();                      // both matrices and their chains
//   f.Output();                         // the map (and the report when asked)
//
// CalcFOCUS must run before any output or tree. ReplaceSorts (run by the map
// and the report) rewrites the grid's order lists; Output puts them and the
// constructs' poles back when it ends, so that a window showing the grid
// shows it as before.
#include <cstdint>
#include <utility>
#include <functional>

#include <QString>

#include "analysis/GridDisplay.h"
#include "framework/core/Array.h"
#include "framework/core/Dictionary.h"

namespace tv {

class MatchMatrix;
class MatchVector;
class OStream;

class GridFOCUS : public GridDisplay {
public:
    GridFOCUS(const fw::Ref<Grid>& grid, bool weightElements, bool weightConstructs);
    ~GridFOCUS() override;

    // --- parameters, calculation and reordering (GridFOCUSCalc.cpp) -----------------
    // Stores the text as the grid's "Focus" value.
    virtual void SetParam(const QString& text);
    // Reads "Focus", builds both match matrices (elements compared over the
    // constructs' weights, constructs over the elements') and chains the
    // construct matrix, then the element matrix.
    virtual void CalcFOCUS();
    // The grid's element and construct orders become the chain orders, with
    // as few reversed constructs as possible and the quadrant of highest
    // values at the bottom right.
    virtual void ReplaceSorts();

    // --- outputs (GridFOCUSMap.cpp) -------------------------------------------------
    // The text report and the map, as "Focus" asks; the grid's order lists
    // and constructs' poles are as before afterwards.
    void Output() override;
    // The FOCUS map drawn with the parameter text into a new analysis net;
    // an empty title makes the net without a window. (The display's own
    // form, with the title alone, draws the grid without trees.)
    using GridDisplay::OutputMap;
    virtual void OutputMap(const QString& parameters, const QString& title);
    // The element and construct trees' lengths for 100 points from the "Focus"
    // text's scales: each doubled and held to a picture that can be shown; a
    // construct length of 0 takes the element tree's.
    static std::pair<std::int64_t, std::int64_t> TreeLengths(const QString& parameters);

    // --- trees (GridFOCUSTrees.cpp) -----------------------------------------------------
    // The chain of a matrix as a tree: right of the rows, right of the list
    // of column names, or on top of the columns. `scale` units span 100
    // points; links below the cut-off are not drawn, and the cut-off comes
    // back as the last match drawn (100 when none).
    virtual void DrawConstructTreeC(std::int64_t scale, std::int64_t& cutOff);
    virtual void DrawElementTreeRight(std::int64_t scale, std::int64_t& cutOff);
    virtual void DrawElementTreeTop(std::int64_t scale, std::int64_t& cutOff);
    virtual void DrawConstructTreeRight(std::int64_t scale, std::int64_t& cutOff);
    virtual void DrawElementTreeE(std::int64_t scale, std::int64_t& cutOff);
    virtual void DrawConstructTreeTop(std::int64_t scale, std::int64_t& cutOff);

    // --- texts (GridFOCUSText.cpp) --------------------------------------------------------
    // The results by key: entry bits 2 "EMatch", 4 "ELink", 8 "ESort",
    // 16 "CMatch", 32 "CLink", 64 "CSort"; label bits 64 and 128 add the
    // element and construct notes. Every line ends with `eol`; keys not asked
    // for are left as they are.
    virtual void OutputText(std::int64_t entries, std::int64_t labels, const fw::Ref<fw::Dictionary>& results,
                            const QString& eol);
    // The text report in a new document window: the two match tables, the
    // two chains and the two orders, each where its switch is set; the
    // last two switches add the element and construct notes to the labels.
    virtual void OutputText(bool elementMatches, bool constructMatches, bool elementLinks, bool constructLinks,
                            bool elementSort, bool constructSort, bool elementNotes, bool constructNotes,
                            const QString& title);
    // One label per matrix row, appended: the element (construct) that the
    // row stands for, with its note's first line and its weight on request.
    virtual void SetupENames(fw::Array<QString>& names, bool notes, bool weights);
    virtual void SetupCNames(fw::Array<QString>& names, bool notes, bool weights);

    fw::Ref<MatchMatrix> EMatch;
    fw::Ref<MatchMatrix> CMatch;
    double power = 1;
    bool interior = false;


private:
    // The one tree routine behind the six drawers.
    enum class Tree { RowsRight, ListRight, Top };
    void drawTree_(bool constructs, Tree placement, std::int64_t scale, std::int64_t& cutOff);
};

} // namespace tv
