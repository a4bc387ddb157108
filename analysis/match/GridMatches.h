#pragma once
// The match tables of one grid: which elements match which, and which
// constructs match which, as per cent values best first. One object is one
// run: it holds the grid, the window's selection and weighting switches and
// the options of the grid's "Match" value, opens the output (a result window
// through GeneralU::gReportWindowMaker, or an HTML page), has each requested table computed
// and written, and closes the output.
//
//   auto run = fw::Ref<tv::GridMatches>::make(grid, false, false, false, false);
//   run->OutputMatches();   // "Match <identifier>": the element and construct tables
//
// The element table is computed over the construct selection and weights,
// the construct table over the element selection and weights; which items
// stand as rows and columns comes from "Match" field 2 (typ). Matches are in
// hundredths of a per cent; in a construct table a negative stored value is
// a match with one construct reversed, and kReversedFlag on an item index
// shows that construct with its poles exchanged.
//
// Layouts: "together" lists every pair once over the whole table, best
// first, in tie groups of equal matches; "separate" gives every row item a
// block of its own. Both styled layouts write paragraphs in the styles
// "Element Matches" / "Construct Matches", whose tab stops SetupStyling
// computes from measured label widths (points, on the shared measuring
// font that the report set-up takes from the grid's "Style").
//
// Files: GridMatchesRun.cpp (run, text head and tail, headings),
// GridMatchesItems.cpp (rows and columns, labels, thirds),
// GridMatchesStyling.cpp (paragraph style, shortening),
// GridMatchesStyled.cpp (the two styled layouts), GridMatchesHTML.cpp (the
// page), GridMatchesPlain.cpp (the tab-separated writer).
#include <cstdint>
#include <functional>

#include <QSet>
#include <QString>

#include "framework/core/Array.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Ref.h"

namespace tv {

class Grid;
class Int16MatrixT;
class OStream;
namespace matchlists {
struct MatchList;
}

class GridMatches : public fw::Object {
public:
    // Switches packed as bits: 1 esel, 2 ewt, 4 csel, 8 cwt.
    GridMatches(const fw::Ref<Grid>& grid, std::int64_t switches) { GridMatches::Constructor(grid, switches); }
    GridMatches(const fw::Ref<Grid>& grid, bool esel, bool ewt, bool csel, bool cwt) {
        GridMatches::Constructor(grid, esel, ewt, csel, cwt);
    }

    QString className() const override { return QStringLiteral("GridMatches"); }

    virtual void Constructor(const fw::Ref<Grid>& grid, std::int64_t switches);
    virtual void Constructor(const fw::Ref<Grid>& grid, bool esel, bool ewt, bool csel, bool cwt);

    // --- the run ---------------------------------------------------------------------
    // Reads "Match", opens the output, writes the element table and then the
    // construct table as asked, closes the output. The grid's order lists
    // hold every item in ascending order afterwards; when a step fails they
    // are put back as they were before the run and the error goes on.
    virtual void OutputMatches();
    // The tables the run writes, computed first (the longest part of the
    // run; on a thread of its own, over a grid nothing else touches): the
    // run then writes them instead of computing them. The grid's order
    // lists are as before afterwards.
    void ComputeTables();

    // --- text output -------------------------------------------------------------------
    // The result window with the report's styles and the title paragraph;
    // styled: the character styles "Element Box" and "Construct Box", else
    // the paragraph styles "Match" and "Match+".
    virtual void TextHead(const QString& title, bool styled);
    // Hands the text on and marks the window unchanged.
    virtual void TextTail(bool unused);
    // The styled writer (TableMatches) or the plain one.
    virtual void TextMatches(const Int16MatrixT& table, bool elements, bool styled);
    // The plain tab-separated writer: paragraphs "Match" and "Match+".
    virtual void TextMatches(const Int16MatrixT& table, bool elements);
    // The heading paragraph, then the layout that `sep` chooses.
    virtual void TableMatches(const Int16MatrixT& table, bool elements);
    // " (at least 80%, based on selected & weighted constructs, power 2)";
    // the threshold in per cent.
    virtual QString MatchesSelWtStr(bool selected, bool weighted, bool elements, double power, double threshold);
    // Writes without a line end.
    virtual void P(const QString& text);

    // --- rows, columns, labels and thirds -----------------------------------------------
    // The row and column items of a table of `bound` + 1 items, from typ: 0
    // every item, 1 the selected ones, 2 the unselected ones; another choice
    // leaves its list as passed.
    virtual void SetupComparison(bool elements, std::int64_t bound, fw::Array<std::int64_t>& rows,
                                 fw::Array<std::int64_t>& cols);
    virtual fw::Array<std::int64_t> SetupAll(std::int64_t bound);
    // "3 Anna (sister)": the number from 1 when asked, the name, the note.
    virtual QString GetE(std::int64_t index, bool number, bool note);
    // The left pole's label (with the number when asked); `right` gets the
    // right pole's (with the note when asked). kReversedFlag on the index
    // exchanges the poles; the construct itself is left as it was.
    virtual QString GetC(std::int64_t index, bool number, bool note, QString& right);
    // The thirds of an ascending list: lo the last position of the bottom
    // third, hi the first of the top third; equal values on one side.
    virtual void SetupTriage(const fw::Array<std::int64_t>& values, std::int64_t& lo, std::int64_t& hi);
    virtual QString MakeMarker(std::int64_t position, std::int64_t lo, std::int64_t hi);

    // --- styled tables ---------------------------------------------------------------------
    // Defines "Element Matches" or "Construct Matches" (font, size, spacing,
    // tab stops); narrows x1 (and x2) when the table is wider than the page
    // and then answers true with `scaling` set.
    virtual bool SetupStyling(bool elements, bool withIndex);
    // The label when it fits in `width` points, else its longest prefix
    // that fits with the ellipsis, followed by it. Measured in bold when
    // asked; the measuring font is left plain.
    virtual QString Truncate(const QString& label, double width, bool bold);
    virtual void TMTogether(const Int16MatrixT& table, bool elements, const QString& kind);
    virtual void TMTogetherMeasure(const fw::Array<std::int64_t>& matches, const fw::Array<std::int64_t>& firsts,
                                   const fw::Array<std::int64_t>& seconds, bool elements);
    virtual void TMSeparate(const Int16MatrixT& table, bool elements, const QString& kind);
    virtual void TMSeparateMeasure(const Int16MatrixT& table, bool elements);
    // The widest label: all of `labels` in bold when both sets are one,
    // else in plain type those of `labels` that `boldLabels` lacks.
    virtual double MeasureWidth(const QSet<QString>& labels, const QSet<QString>& boldLabels);

    // --- the HTML page ---------------------------------------------------------------------
    virtual void HTMLHead(const QString& title);
    // Writes the line and CR LF.
    virtual void O(const QString& line);
    virtual void HTMLMatches(const Int16MatrixT& table, bool elements);
    // Saves the page (atomically, readable by the user alone) as
    // "TavroTemp.html" in PageFolder, or else in "ServerDocs" of the
    // documents folder (made when missing), replacing the last one, and
    // opens it in the browser. A page that cannot be saved opens nothing,
    // and one that no browser shows stays where it is: the user is told.
    virtual void HTMLTail();
    static inline fw::FolderItem PageFolder;
    // The page the last HTMLTail saved; a null item when it could not.
    fw::FolderItem pageFile;

    // --- properties ---------------------------------------------------------------------
    fw::Ref<Grid> mGrid;
    bool esel = false;
    bool csel = false;
    bool ewt = false;
    bool cwt = false;
    std::int64_t typ = 0;
    bool ematch = false;
    bool cmatch = false;
    bool num = false;
    bool nte = false;
    double thr = 0;
    double power = 0;
    bool sep = false;
    fw::Ref<OStream> OS;
    fw::Array<QString> mstyles;
    bool ntc = false;
    bool idx = false;
    double x1 = 0;
    double x2 = 0;
    QString ellipsis = QString(QChar(0x2026));
    double ellipsisWidth = 0;
    double scaling = 0;

private:
    // The switches of the grid's "Match" value; whether the run writes HTML.
    bool readOptions_();
    // The element table over the construct selection, the construct table
    // over the element selection, the order lists set for it.
    fw::Ref<Int16MatrixT> table_(bool elements);
    // The tables ComputeTables made: elements, constructs.
    fw::Ref<Int16MatrixT> computed_[2];
    // The label of a construct in one text: left, the joint, right.
    QString constructLabel_(std::int64_t index, bool number, bool note, const QString& joint);
    // A table's label of an item: the element's, or the construct's poles
    // joined by a TAB, an em dash and a TAB; shortened when `shorten`.
    QString styledLabel_(std::int64_t index, bool elements, bool shorten, bool bold);
    void writeHTMLSeparate_(const Int16MatrixT& table, bool elements, const fw::Array<std::int64_t>& rows,
                            const fw::Array<std::int64_t>& cols);
    void writeHTMLTogether_(const Int16MatrixT& table, bool elements, const fw::Array<std::int64_t>& rows,
                            const fw::Array<std::int64_t>& cols);
    QString htmlLabel_(std::int64_t index, bool elements, const QString& cell);
    // Each row item that matches a column item at the threshold or above:
    // its matches sorted ascending and their thirds (separate layouts).
    void forEachBlock_(const Int16MatrixT& table, const fw::Array<std::int64_t>& rows,
                       const fw::Array<std::int64_t>& cols,
                       const std::function<void(std::int64_t row, const matchlists::MatchList& list, std::int64_t lo,
                                                std::int64_t hi)>& f);
    // The note after a narrowed table.
    void writeTruncationNote_();
    // Without a result window the text is kept here and goes to the log.
    bool toLog_ = false;
};

} // namespace tv
