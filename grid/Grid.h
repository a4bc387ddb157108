#pragma once
// The repertory grid held in memory: its constructs and elements in stored
// order, the two order lists through which every view, report and analysis
// walks them, its keyed values over three tables (its own, a default table and
// the reserved head keys), its meta-code maps, and its links to its file and
// window.
//
// A grid is always held by fw::Ref and made in two phases, because its parts
// keep weak links back to it:
//
//   auto g = tv::Grid::New();        // make_shared, then Constructor()
//   g->Getne();                      // 0 until an order list is rebuilt
//
// Order lists: an entry of CSort is a construct number plus kReversedFlag
// (grid/OrderFlags.h, a bit above every number a grid holds) when the
// construct is shown with its poles swapped; ESort entries are plain element numbers. Getne/Getnc
// count the order lists, not the stored lists. Editing never adjusts the
// order lists: whoever edits rebuilds them (ResetSorts or SetSelectedSorts)
// before the grid is walked again.
//
// Threads: no lock guards a grid. Background analyses work on their own copies
// (CloneSortedGrid / Clone), never on a grid a window shows.
//
// Grid declares the operations of many areas; each lives in the .cpp files of
// its area: GridModel.cpp (construction, counts, order lists), GridIdentity.cpp,
// GridData.cpp (keyed values), GridStyles.cpp, GridEdit.cpp, GridLimits.cpp,
// GridCopies.cpp, GridMeta.cpp, and the readers and writers in grid/formats/.
//
// The model needs no windows. It opens its window through the factory the
// window library installs (GridWindowInterface::Construct); the menus of its
// constructs and elements are built by the window library itself
// (grid/ui/GridMenus.cpp), so their builders are not virtual.
#include <array>
#include <atomic>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>

#include <QByteArray>
#include <QString>
#include <QStringView>

#include "framework/core/Array2D.h"
#include "framework/core/Dictionary.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Ref.h"
#include "framework/core/Variant.h"
#include "grid/ConstructVector.h"
#include "grid/ElementVector.h"
#include "util/FileNote.h"
#include "util/VariantVector.h"

namespace fw {
class MenuItem;
class PopupMenu;
}

namespace tv {

class cClasses;
class cCase;
class cText;
struct NativeRecords;
class BitVector;
class BitVectorCompPair;
class DoubleMatrix;
class DoubleMatrixSquareEigen;
class Gower;
class SingleMatrixSquareEigen;
class Int16MatrixT;
class MatchMatrix;
class SingleMatrix;
class GridWindowInterface;
class OStyle;
class OStream;

// Sets of grids hold their members through this interface.
class GridInterface {
public:
    virtual ~GridInterface() = default;
    virtual fw::Ref<class Grid> GetGrid() = 0;
};

class Grid : public fw::Object, public GridInterface {
public:
    Grid() = default;
    ~Grid() override;
    QString className() const override { return QStringLiteral("Grid"); }

    // A new, empty grid: made and then constructed.
    static fw::Ref<Grid> New();
    // This grid as a counted reference (it must be held by one).
    fw::Ref<Grid> self() { return fw::Ref<Grid>(sharedAs<Grid>()); }
    fw::Ref<Grid> GetGrid() override { return self(); }

    // --- construction, counts and order lists ----------------------------------
    virtual void Constructor();
    virtual std::int64_t Getne();
    virtual std::int64_t Getnc();
    virtual std::int64_t GetESort(std::int64_t position);
    virtual std::int64_t GetCSort(std::int64_t position);
    virtual std::int64_t GetCSortNum(std::int64_t position);
    virtual fw::Ref<Element> GetSElement(std::int64_t position);
    virtual fw::Ref<Construct> GetSConstruct(std::int64_t position);
    virtual fw::Ref<ElementVector> GetElements();
    virtual void ResetSorts(bool elements, bool constructs);
    virtual void SetSelectedSorts(bool elements, bool constructs);
    virtual void InitESort(const VariantVector& order);
    virtual void InitCSort(const VariantVector& order);
    virtual void Empty();

    // --- keyed values and their defaults -------------------------------------------
    virtual void InitGrid();
    virtual fw::Variant Data(const QString& key);
    virtual void setData(const QString& key, const fw::Variant& value);

    // --- meta codes ------------------------------------------------------------------------
    virtual void CreateMetaMaps();
    // The display symbol of a stored meta code (the code itself when unmapped).
    virtual QString MapFromMeta(const QString& code);
    // Whether a bare value text that starts with each ASCII character is a
    // number or a meta code (0 while not yet asked), as DecodeVal answers
    // it: the constructs' readers learn it as they go, and it holds for as
    // long as the maps do (CreateMetaMaps forgets it). One table for the
    // grid, not one in each of its constructs.
    std::array<std::uint8_t, 128>& ValueLeads() { return valueLeads_; }
    // The stored meta code of a display symbol; "" when unmapped.
    virtual QString MapToMeta(const QString& symbol);
    // The text trimmed; a first character that maps to a meta code gives the
    // code (text); else its number, rounded to an Int64 when `round`, else a double.
    virtual fw::Variant DecodeVal(QStringView text, bool round);
    fw::Variant DecodeVal(const QString& text, bool round) { return DecodeVal(QStringView(text), round); }

    // --- further operations of the areas (declared as they are built) -------------

    // Keyed values. A value equal to its default is not stored; a key without a
    // default loses its own entry when given the empty text. Values compare
    // exactly: numbers by value, texts letter for letter (keys ignore case).
    virtual fw::Variant DataDefault(const QString& key);
    virtual bool DataExists(const QString& key);
    // Writes through setData only when the value's text differs from the
    // effective value's text; true when it wrote.
    virtual bool DataSetIfChanged(const QString& key, const fw::Variant& value);
    // Removes the own entry for the default, the empty text or "0"; else stores.
    virtual void setData1(const QString& key, const fw::Variant& value);
    // Removes the own entry only for the default; else stores when it differs.
    virtual void setData2(const QString& key, const fw::Variant& value);
    virtual QString GetContext();
    // A new "UID", the "Date" and "Time" of now, and "Place" (the machine's
    // address when empty).
    virtual void SetTimeDatePlaceUID(const QString& place);
    // Sets the notes bits in the flag words of the analysis parameter strings.
    virtual void SetParamNotesShow(bool elementNotes, bool constructNotes);

    // Identity. "Name", or with useFile the file name when the name is empty.
    virtual QString GetName(bool useFile);
    // The file's name before its first "."; without a file the name when
    // useName, else "".
    virtual QString GetFileName(bool useName);
    // "E"/"Es" (elements) or "C"/"Cs" by the stored count: the singular for 1.
    virtual QString GetNameEC(bool elements, bool capitalise);
    virtual QString GetWtStr(bool weightedElements, bool weightedConstructs, bool bracket);
    // The identifier flags: field 16 of "Style".
    virtual std::int64_t itsID();
    virtual void setitsID(std::int64_t flags);
    // MakeGridID with the flags (itsID for -1) and no separator.
    virtual QString GetIdentifier(std::int64_t flags);
    // The identifier as titles and menus show it: where it is empty (a grid
    // of no name), what its window's title shows, its file's name or
    // "Untitled". What files and scripts hold stays GetIdentifier's.
    QString GetShownIdentifier(std::int64_t flags = -1);
    // The title a grid without a window is shown by where it has no name: a
    // copy an analysis runs on carries its window's title this way.
    void setShownTitle(const QString& title) { mShownTitle = title; }
    // Its window's title, else the title set by setShownTitle.
    QString ShownTitle();
    // 1 "ID"/file name/"UID", 2 name, 4 note, 8 date, 16 time; 2 when the
    // low eight bits are 0. Without a separator: "ID: name (note) date time".
    virtual QString MakeGridID(std::int64_t flags, const QString& separator);
    // The same, then the item number (256) and ": " note (512) of stored
    // element (kind "E") or construct (other kind) `index`.
    virtual QString MakeGridID(std::int64_t flags, std::int64_t index, const QString& kind,
                               const QString& separator);
    virtual fw::FolderItem itsFile();
    virtual void setitsFile(const fw::FolderItem& file);
    // The file's native path; "" without a file.
    virtual QString Path();
    // The file identifier relative to the folder; "" without a file.
    virtual QString MakeGridFID(const fw::FolderItem& folder);
    // The window that shows the grid; nil when none or when it has gone.
    virtual fw::Ref<GridWindowInterface> ItsWindow();
    virtual void setItsWindow(const fw::Ref<GridWindowInterface>& window);
    // Opens a window titled `title` unless the grid has one; true when opened
    // (never without the window library's factory).
    virtual bool WindowSetup(const QString& title);
    // The first stored element whose name equals the given one's; -1 when none.
    virtual std::int64_t SameElement(const fw::Ref<Element>& element);
    // The first stored construct (taken unreversed) whose two end texts with
    // the name equal the given one's as it stands; -1 when none.
    virtual std::int64_t SameConstruct(const fw::Ref<Construct>& construct);

    // Editing. The order lists are never adjusted: whoever edits rebuilds them.
    // Appends an element and `value` (stored as the text) on every construct.
    virtual void AddElement(const QString& name, const QString& note, std::int64_t weight, const QString& value);
    virtual void AddElement1(const QString& name, const QString& note, std::int64_t weight);
    // The element's dictionary form; nothing is added when its name is empty.
    virtual void AddElement(const fw::Ref<fw::Dictionary>& dictionary);
    // Inserts at index (past the end appends), "?" on every construct.
    virtual void InsertElement(std::int64_t index, const QString& name, const QString& note);
    virtual void InsertElement(std::int64_t index, const fw::Ref<fw::Dictionary>& dictionary);
    virtual void RemoveElement(std::int64_t index);
    // Every element and every value; the constructs stay.
    virtual void RemoveElements();
    // Sorts `indexes` ascending in place, then removes from the highest down.
    virtual void RemoveElements(fw::Array<std::int64_t>& indexes);
    // Moves the listed elements as a block before the element at `target`.
    virtual void MoveElements(const fw::Array<std::int64_t>& indexes, std::int64_t target);
    virtual void MoveElements(const VariantVector& indexes, std::int64_t target);
    // "R"/"A" rating scale on "MinR".."MaxR", "U"/"C" categories, "I" integers
    // 0..100, "F"/"N" numbers 0..100 with 2 places; nil for any other letter.
    virtual fw::Ref<Construct> AddConstruct(const QString& letter);
    // The kind at that position of mTypeNames.
    virtual fw::Ref<Construct> AddConstruct(std::int64_t kind);
    // The dictionary form; the first letter of "Type" + suffix picks the kind
    // ("R", "C", "I", "F"); nil for any other.
    virtual fw::Ref<Construct> AddConstruct(const fw::Ref<fw::Dictionary>& dictionary, const QString& suffix);
    virtual void RemoveConstructs();

    // Limits, expansion and weights.
    virtual void SetLimitE(std::int64_t n);
    virtual void SetLimitC(std::int64_t n);
    virtual bool AddEOK();
    virtual bool AddCOK();
    // Replaces each element with "*" on a categories construct by one element
    // per category (duplicates of existing elements left out).
    virtual void ExpandAny();
    // Repeats each construct by its whole weight (copies before it).
    virtual void ExpandWeights();
    // "Creator", with TAB and the detail when there is one.
    virtual void AddCreator(const QString& creator, const QString& detail);
    // The two stored elements have equal value texts on every construct.
    virtual bool SameElementValues(std::int64_t a, std::int64_t b);

    // Match measure (analysis/GridMatches.cpp). Percentages where 100 is
    // identical ratings, over the items of the other kind in their order
    // list, each weighted by its own weight when `weighted`; the distances
    // raised to `power` (which must be above 0, else InvalidArgumentException).
    // Rows and columns are order-list positions. In a construct matrix the
    // upper triangle holds the direct matches, the lower one (and the
    // diagonal) those with one reversed. Distances are taken on the values
    // as stored: a construct shown reversed (kReversedFlag on its order entry)
    // changes no cell.
    virtual fw::Ref<MatchMatrix> MakeEMatchMatrix(double power, bool weighted);
    virtual fw::Ref<MatchMatrix> MakeCMatchMatrix(double power, bool weighted);
    virtual fw::Ref<MatchMatrix> MakeEMatchMatrix(bool weighted);
    virtual fw::Ref<MatchMatrix> MakeCMatchMatrix(bool weighted);
    // The same in hundredths of a per cent, 10000 on the diagonal; a construct
    // pair that matches better with one reversed is stored negative. Values
    // beyond 16 bits are clamped, a value that is not a number stored as 0.
    virtual fw::Ref<Int16MatrixT> MakeEMatchMatrixT(double power, bool weighted);
    virtual fw::Ref<Int16MatrixT> MakeCMatchMatrixT(double power, bool weighted);
    // Every element's (construct's) matches as a full table in per cent, over
    // the selected items of the other kind when `selectedOnly`. The grid's
    // order lists and reversals are as before afterwards.
    virtual fw::Array2D<float> GetEMatchesS(bool selectedOnly, bool weighted, double power);
    virtual fw::Array2D<double> GetEMatchesD(bool selectedOnly, bool weighted, double power);
    virtual fw::Array2D<float> GetCMatchesS(bool selectedOnly, bool weighted, double power);
    virtual fw::Array2D<double> GetCMatchesD(bool selectedOnly, bool weighted, double power);
    // Exchange match with another grid of the same shape (analysis/
    // GridMatchQueries.cpp): position by position, unweighted, in per cent;
    // 0 when the shapes differ or there is nothing to compare. The vector form
    // stores each construct position's mean powered distance (0 with no
    // elements) and writes nothing when the shapes
    // differ; it only reads both grids.
    virtual double GetExchangeMatch(const fw::Ref<Grid>& other, double power);
    // `values` is the caller's row for this pair of grids, one entry per
    // construct position.
    virtual void GetExchangeMatchVector(const fw::Ref<Grid>& other, double power, fw::Array<double>& values);
    // The pairs of elements (constructs) matching at least `threshold` per
    // cent: all of them (item -2) or those of one item with every other
    // (item -1: the last element, the construct before the last). Option
    // bits: 1 / 2 sum over the selected elements / constructs only, 4 / 8
    // weigh them. Without lists, one pair drawn at random as "first TAB
    // second TAB match" ("" when none); with a list, the number of pairs and
    // the lists filled best first ("first TAB second", the match). A reversed
    // construct pairing marks the second index reversed, in the form scripts
    // know (ConstructVector::OuterEntry: 16384 in a grid of up to 16,383
    // constructs). The grid's
    // order lists and reversals are as before afterwards.
    virtual fw::Variant GetMatches(double threshold, bool constructs, std::int64_t item, std::int64_t options,
                                   const fw::Ref<VariantVector>& pairTexts, const fw::Ref<VariantVector>& matches);
    // The matches of one element (construct) position with every position of
    // the order list, or with the listed positions. For constructs the better
    // pairing counts, and `reversed` (resized to fit) tells where the reversed
    // one won; an item with nothing to weigh keeps 0 and its old flag.
    virtual fw::Array<float> GetEMatchA(std::int64_t position, double power, bool weighted);
    virtual fw::Array<float> GetEMatchA(std::int64_t position, const fw::Array<std::int64_t>& positions, double power,
                                        bool weighted);
    virtual fw::Array<float> GetCMatchA(fw::Array<bool>& reversed, std::int64_t position, double power,
                                        bool weighted);
    virtual fw::Array<float> GetCMatchA(fw::Array<bool>& reversed, std::int64_t position,
                                        const fw::Array<std::int64_t>& positions, double power, bool weighted);
    // The element of this grid (an index, walked in this grid's element
    // order) that best matches the other grid's element `index`, constructs
    // paired by position; best is -1 when nothing was compared.
    virtual std::int64_t GetBestEMatch(const fw::Ref<Grid>& other, std::int64_t index, double& best, double power);
    // The construct position that best matches `construct`, plus kReversedFlag when
    // its reversal matched better; best is -1 when nothing was compared.
    virtual std::int64_t GetBestCMatch(const fw::Ref<Construct>& construct, double& best, double power);
    // Weights, value, deviation and distance matrices, principal components
    // (analysis/GridPCA.cpp). Rows are construct positions, columns element
    // positions; a scaled value is Construct::GetNum through the orders.
    // Weight vectors: all 1, or the stored weights scaled to sum to the count.
    virtual fw::Array<double> MakeCWeightVector(bool weighted);
    virtual fw::Array<double> MakeEWeightVector(bool weighted);
    // sqrt(cw(i) ew(k)) (v(i, k) - m(i)), m the element-weighted construct
    // means (returned in `means`).
    virtual fw::Ref<DoubleMatrix> MakeDevMatrix(fw::Array<double>& means, const fw::Array<double>& elementWeights,
                                                const fw::Array<double>& constructWeights);
    virtual fw::Ref<SingleMatrix> MakeDevMatrix(fw::Array<float>& means, const fw::Array<float>& elementWeights,
                                                const fw::Array<float>& constructWeights);
    // The scaled values; centred on the element-weighted means when given weights.
    virtual fw::Ref<DoubleMatrix> MakeMatrixSel();
    virtual fw::Ref<DoubleMatrix> MakeMatrixSel(const fw::Array<double>& elementWeights, fw::Array<double>& means);
    // The scaled values of the (selected) constructs by the (selected)
    // elements in index order, in stored orientation; the reversals shown are
    // kept.
    virtual fw::Array2D<double> MakeMatrix(bool selectedElements, bool selectedConstructs);
    // Distances between element positions: the power mean over the
    // constructs (weighted by the construct weights when asked), or in Gower
    // form -16 D^2. The element-weights flag has no effect.
    virtual fw::Array2D<double> MakeEDistanceMatrix(double power, bool gower, bool elementWeights,
                                                    bool constructWeights);
    // Principal components of the deviation matrix, decomposing the smaller
    // cross-product: the per cents of variance, the construct means and both
    // loading tables (GetEigen), or the solver and both sides (CalcPrinCom).
    // The real argument has no effect.
    virtual fw::Array<double> GetEigen(bool elementWeights, bool constructWeights, double unused,
                                       fw::Array<double>& means, fw::Array2D<double>& elementLoadings,
                                       fw::Array2D<double>& constructLoadings);
    virtual fw::Ref<DoubleMatrixSquareEigen> CalcPrinCom(bool elementWeights, bool constructWeights, double unused,
                                                         fw::Array<double>& means, fw::Ref<DoubleMatrix>& elementSide,
                                                         fw::Ref<DoubleMatrix>& constructSide);
    // "RidiRere" completed to 14 fields (stored back when completed). The
    // completion keeps its "D" in field 12, so a completed short value asks
    // for the distance form, as the options dialog's own examples expect.
    virtual QString GetParamPrinCom();
    // The older completion to 13 fields (covariance form, power 2); stores nothing.
    virtual QString GetParamPrinCom1();
    // Gower analyses (analysis/GridGower.cpp): minus half the summed squared
    // differences between the elements' scaled values (MakeGower, in stored
    // orientation, constructs of the order list) or distances (MakeEGower
    // between elements, MakeCGower between constructs), in display order;
    // neither centred nor decomposed. Reversals shown stay as they were.
    virtual fw::Ref<Gower> MakeGower();
    virtual fw::Ref<SingleMatrixSquareEigen> MakeEGower();
    virtual fw::Ref<SingleMatrixSquareEigen> MakeCGower();
    // Statistics and reordering (analysis/GridReorder.cpp). A row per
    // construct position: weighted mean and deviation, smallest and largest
    // value, the scale's ends; the weights one per element position.
    virtual fw::Array2D<double> MakeStatistics(const fw::Array<double>& weights);
    // Name, counts, constructs, elements and every value, in display order,
    // lines ending CR LF.
    virtual QString MakeGridStat();
    // Turns every construct over when more than half (nc div 2) are shown reversed.
    virtual void MinimizeReversals();
    // Reverses the construct and/or element order so that the quadrant of
    // highest scaled values ends at the bottom right.
    virtual void HighestQuadrantBotRight();
    // Class covers and queries (analysis/GridClasses.cpp). Bit sets have one
    // bit per element of Elements, in list order. SetupClassCover sets the
    // construct ranges' covers up for the meta text; it runs again whenever
    // the text differs or the grid's elements or constructs changed since.
    virtual bool SetupClassCover(const QString& coverMeta);
    // The members (definite or undecided) of the category named by a class
    // key "key TAB construct TAB category", or of the class whose key has
    // no construct (DataException when there is no such class).
    virtual fw::Ref<BitVector> Query(const QString& classKey, const QString& coverMeta);
    virtual std::int64_t QueryN(const QString& classKey, const QString& coverMeta);
    // "construct name" + separator + "category label", or the class's name.
    virtual QString MakeClassLabel(const QString& classKey, const QString& separator);
    virtual fw::Ref<BitVector> GetEBV(bool value);
    // Every element a definite member.
    virtual fw::Ref<BitVectorCompPair> GetEBVCP();
    // Appends a selected element with the name and note whose value on each
    // construct comes from the case's range for it ("*" where it has none).
    virtual void AddCase(const QString& name, const QString& note, const cCase& c);
    // Each element's number, name, the labels of every construct's ranges
    // that may hold it (range 0 first) in braces, and the classes that may
    // hold it, a line per element, into the log (analysis/GridClassReport.cpp).
    virtual void DumpCover(const QString& coverMeta);
    // The classification report into the stream, after the covers are set up
    // for the wild cards: "Classification by Classes" (each class with its
    // definite members), "by Constructs" (each category with its definite
    // members) and "by Elements" (each element with the categories and
    // classes it definitely belongs to), in that order, as the flags ask,
    // only selected items where asked. Without classes the class section is
    // left out, and the construct section written when neither elements nor
    // constructs are asked; with classes and no section asked, the class
    // section is written. The stream is flushed and marked unchanged.
    virtual void WriteClassification(OStream& out, const QString& wildCards, bool byElements, bool byClasses,
                                     bool byConstructs, bool selectedElements, bool selectedConstructs,
                                     bool selectedClasses);
    // Forgets the covers' set-up, so that the next query sets them up again.
    void InvalidateCovers() { mCoverMeta = QStringLiteral("XYZXYZXYZ"); }
    // The construct at an order-list position without touching its `rev`
    // (GetSConstruct sets it): for analyses that must not change what a
    // window shows, or that may run beside it.
    virtual fw::Ref<Construct> PeekSConstruct(std::int64_t position);

    // Menus (built by the window library, grid/ui/GridMenus.cpp) and the
    // all-ratings test.
    void MakeCMenu(fw::MenuItem& parent, const QString& prefix);
    virtual fw::Ref<fw::Dictionary> MakeEMap();
    void MakeECMenu(fw::PopupMenu& menu);
    // Resets both order lists; true when every construct is a rating scale (on
    // the scale "MinR".."MaxR" when sameScale).
    virtual bool AllRatings(bool sameScale);

    // Report styles and the power.
    // The fields of "Style" with the colour flags (field 17) applied.
    virtual fw::Array<QString> GetStyles(bool applyColourFlags);
    // The plain text style, then the bold main style.
    virtual fw::Array<fw::Ref<OStyle>> GetNumStyles();
    // Writes the power into field 6 of "Focus" and "Compare", field 4 of "Match".
    virtual void SetPower(const QString& power);

    // Meta values offered for entry.
    // Appends symbol, blank, name for each code whose bit is in flags, in the
    // order "?", "!", "*", "^", "~".
    virtual void GetMetaValues(std::int64_t flags, fw::Array<QString>& list);
    // The meta entries in use or enabled, then the construct's own values.
    virtual fw::Array<QString> GetCValues(std::int64_t construct);
    // Constructs on which the stored element holds "?".
    virtual std::int64_t GetNumberOpenE(std::int64_t element);
    // Field 2 a construct: the label of its category field 3 (constructName
    // its name); field 2 empty: the name of class field 3.
    virtual QString GetValueName(const QString& reference, QString& constructName);

    // Copies and derived grids.
    // A copy through the native grid text.
    virtual fw::Ref<Grid> Clone();
    // The same grid as Clone gives, made in memory rather than through the
    // text: every element and construct in stored order with all their
    // fields, values and ranges of its own, the keyed values that are not
    // objects, the class records and classes, fresh order lists. For work on
    // another thread: nothing of it is shared with this grid.
    virtual fw::Ref<Grid> Copy();
    // What Encode writes of the grid and nothing more, copied in memory: the
    // copy's Encode gives the grid's text, and may run on another thread, as
    // nothing of the copy is shared with the grid. Its keyed values are the
    // grid's own (none of a new grid's), its classes stay in their records,
    // and it has none of the labels, order lists or styles a read grid is
    // given: a copy to write out, not to work on.
    fw::Ref<Grid> CopyToEncode();
    // The same copy made a part at a time, so that the main thread may answer
    // the network between parts (fw::runServingTheNetwork): the grid must not
    // change until the copy is whole, as none does while the user's input
    // and the timers wait. The form, the class records and the keyed values
    // are copied at once, the constructs and elements in parts.
    class CopyingToEncode {
    public:
        // Into a new grid, which holds the grid's keyed values only.
        explicit CopyingToEncode(Grid& from);
        // Into `to`, whose keyed values stay beside the ones copied.
        CopyingToEncode(Grid& from, fw::Ref<Grid> to);
        // Copies constructs, then elements, until the copy is whole (true)
        // or the clock (fw::Clock::microseconds) is past the time given.
        bool copySome(double untilMicroseconds);
        const fw::Ref<Grid>& copy() const { return to_; }
        // Lets the copy's constructs and elements go, on the calling thread
        // (the one that wrote the copy out, sparing the main thread the
        // time); the copy's grid itself, empty, goes with this object.
        void dropContents();

    private:
        Grid& from_;
        fw::Ref<Grid> to_;
        std::int64_t constructs_ = 0;
        std::int64_t elements_ = 0;
    };
    // A new window on the grid (Open) or on a copy of it (OpenCopy), filled,
    // shown and titled with the name; nil without the window library.
    virtual fw::Ref<GridWindowInterface> Open();
    virtual fw::Ref<GridWindowInterface> OpenCopy();
    // Elements in element order (name, weight), the constructs in construct
    // order (unreversed, values in element order), the nine terminology keys,
    // fresh order lists.
    virtual fw::Ref<Grid> CloneSortedGrid();
    // The elements (true) or empty type copies of the constructs (false).
    virtual fw::Ref<Grid> MakeGrid(bool sameElements);
    // Appends a copy of the source's stored construct `index`, its values in
    // the source's element order.
    virtual void CloneSortedConstruct(const fw::Ref<Grid>& source, std::int64_t index, const QString& note);
    // Appends the source's stored element `index` with its values in the
    // source's construct order.
    virtual void CloneSortedElement(const fw::Ref<Grid>& source, std::int64_t index, const QString& note);
    // Puts what `other` holds in place of what this grid holds, keeping this
    // grid itself (its file, window, limits, type names, default tables and
    // every reference to it): the stored lists, order lists, keyed values,
    // class records and format change places, the classes move into this
    // grid's own class list, and the moved elements and constructs are linked
    // to this grid. Undo reads a kept text into a new grid first, so that a
    // failed read leaves the window's grid as it was.
    void takeContents(Grid& other);

    // Reading and writing (grid/formats/).
    // The most of a grid file that is read. Opening one takes at its peak
    // (a native file's UTF-8 bytes held once beside the grid made of them,
    // its text let go meanwhile; a first open in a fresh process) up to
    // four times the file for a grid of ratings whose values outnumber its
    // constructs and elements many times over, a square at the cap some
    // three times. The promise does not cover a file of short records of
    // many constructs or elements: beside its values and texts each
    // construct costs some 550 bytes (the object, its scale and poles as
    // ranges of 48 bytes made in one block and their list, its places in
    // the lists) and each element some 230, so that a million elements of
    // one construct take some five times the file at the cap, a million
    // one-element constructs under eight times at the cap (7.7, in their
    // window 7.75; thirteen and a half for a file of their shortest
    // records, far below the cap). A file of any shape at the cap takes
    // under eight times its size. Once read the grid holds the peak less
    // about the file. A window adds its lists and menus.
    // bench/GridFilesBench (BM_GridOpenPeak) measures every shape.
    static constexpr qint64 kMaxFileBytes = qint64(128) << 20;
    virtual void Constructor(const fw::Ref<cText>& text);
    // 0 read, 1 not read, 2/3 over the element/construct limit.
    // A native text whose records are read from its bytes (NativeRecords)
    // lets go of its text while the grid is made, and gets it back when the
    // read fails; once read, it is made again only when ValueOffScale names
    // a line (cText::TextReleased meanwhile). A caller that keeps its source
    // hands it over itself, not a copy that would hold the text beside it.
    virtual std::int64_t Decode(const fw::Ref<cText>& text);
    std::int64_t Decode(cText& source);
    // Decode held to the scales, the one rule for every reader of a grid text
    // from outside (a file opened, a script's text, a post): a grid with a
    // value off its construct's scale (ValueOffScale) is not read (1), that
    // reason in mDecodeReason and, when asked for, in `offScale` ("" for any
    // other outcome). The keyed form reads a post's records (true when read
    // and within the limits).
    std::int64_t DecodeOnScale(cText& source, QString* offScale = nullptr);
    bool DecodeOnScale(const fw::Ref<fw::Dictionary>& records, const QString& delimiter, QString* offScale = nullptr);
    // The keyed reader of the native text; true when read.
    virtual bool Decode(const fw::Ref<fw::Dictionary>& records, const QString& delimiter);
    // The same reader over the lines of a native text from the source's
    // cursor on, its records read where they stand in the source's text.
    bool DecodeNative(cText& source, const QString& delimiter);
    bool DecodeNative(NativeRecords&& records, const QString& delimiter);
    virtual std::int64_t DecodeCheck();
    // The first stored number that lies off its construct's scale, in words
    // naming the construct, the element and the value ("" when every one is
    // on it). A record holds each value as its offset from the scale's
    // start, and storing a value never refuses it (a script may store any
    // number; the readers of other layouts only note the first one off its
    // scale, and the Idiogrid readers refuse it themselves): a file opened
    // in a window is held to its scales, as a value past the end would show as a point the scale has
    // not and count as one in every analysis. Meta codes pass.
    // The text is the one the grid was read from: the value is named as it
    // holds it, with the line that holds it (and a native text's record),
    // as the reader noted it (mDecodeOffScale) or as the native layouts
    // hold it.
    QString ValueOffScale(cText& source);
    // The same of a grid read from keyed records (their values offsets, as
    // in a native text), whose lines are not known.
    QString ValueOffScale();
    // A value as the file it was read from holds it, for naming a value off
    // its scale: the construct and the element it is stored for (the grid's
    // indexes, -1 for none), the text it stands as, the line that holds it
    // (from 1; 0 when not known), the key of its record in a keyed text, and
    // the number the file gives the scale's lowest point (the point itself
    // in most layouts; 0 where the file holds offsets from it).
    struct HeldValue {
        std::int64_t construct = -1;
        std::int64_t element = -1;
        QString text;
        std::int64_t line = 0;
        QString record;
        double fileLow = 0;
        // Where the line begins in the text it was counted in (-1: none), so
        // that a later note in that text counts on from it.
        qsizetype at = -1;
        const QChar* in = nullptr;
    };
    // Whether a stored number (the point less the scale's start) lies off
    // the construct's scale: not finite, or past either end by more than a
    // rounding.
    static bool OffItsScale(Construct& c, double stored);
    // Why a grid holding the value is no whole grid, in the words of
    // ValueOffScale: "construct 1 “warm—cold” holds 9 for element 2
    // “Mother” on line 12, off its scale of 1 to 5".
    QString OffScaleWhy(const HeldValue& held);
    // Whether a reader's note of a value off its construct's scale, that of
    // construct k for element j, is kept (mDecodeOffScale): the first such
    // by construct, then element, so that the refusal names the value
    // ValueOffScale finds first.
    bool KeepsOffScaleNote(std::int64_t k, std::int64_t j) const;
    // The native grid text; an empty tag writes "TavroGrid" in the head.
    virtual QString Encode(const QString& tag);
    // The same text handed to `put` a record at a time, so that a large
    // grid's text is never held whole (the kept copy, Save): the pieces one
    // after the other are Encode's text.
    void EncodeInPieces(const QString& tag, const std::function<void(QStringView)>& put);
    // The records Encode writes, in its order, each handed to `each` as its
    // key ("Grid", "C0", "E0", "D0", "_Name") and its text; the walk stops
    // when `each` answers false. Nothing of the whole text is made.
    void EncodeEach(const QString& tag, const std::function<bool(const QString& key, const QString& value)>& each);
    // The same walk with each construct's record handed as the construct
    // itself (its text is Construct::Encode's), to be read where it stands.
    void EncodeEach(const QString& tag, const std::function<bool(const QString& key, const QString& value)>& each,
                    const std::function<bool(const QString& key, Construct& construct)>& eachConstruct);
    // The records Encode writes, one field each on the web page: the head,
    // the constructs, elements and class records, and the keyed values that
    // are not objects. Counted, nothing encoded.
    std::int64_t EncodedRecords() const;
    // How many walks of a grid's records (EncodeEach, and so every Encode
    // and EncodeInPieces) have begun, on any thread: a test sees by it that
    // an edit and its undo walk no whole grid.
    static inline std::atomic<std::uint64_t> sRecordWalks{0};

    // --- grid file formats (grid/formats/) ---
    // Decode(text) and DecodeCheck (GridDecode.cpp), Encode and the keyed
    // Decode (GridNative.cpp) are declared above with the model. Readers of
    // other programs' files, called by Decode through these names:
    virtual bool DecodeOld(const QString& text);
    virtual bool DecodeTG(const QString& text);
    virtual bool DecodeInduct(cText& source);
    virtual bool DecodeFlexi(const QString& text);
    virtual bool DecodeGPack(const QString& text);
    virtual bool DecodeIdioGrid(const QString& text);
    virtual bool DecodeIdioGridN(const QString& text);
    virtual bool DecodeGridSuite(const QString& text);
    // The older GridSuite reader, which nothing calls: header, elements and
    // constructs as DecodeGridSuite, each rating placed by its ids as soon as
    // it is read; false at the first unknown id (ratings placed before stay).
    virtual bool DecodeGridSuite1(const QString& text);
    // One rating line per stored construct, read at the source's cursor into
    // a grid that already has its elements and constructs (nothing calls it):
    // 0 read; 1 an empty rating line; 2 a non-empty line after the last one;
    // 3 / 4 fewer / more values than elements; 5 a value that is neither a
    // whole number within "MinR".."MaxR" nor a meta code from "?!*^~".
    // Values read before a failure stay.
    virtual std::int64_t DecodeBlock(cText& source);
    // --- grid files of older layouts and other programs ---
    // The Flexi reader over a text source: its bytes read as code page 775
    // (DOS files), whatever the source made of them; DecodeFlexi(text) reads
    // a text already in characters.
    virtual bool DecodeFlexi(cText& source);

    // Native text (GridNative.cpp). One record line: key, TAB, value with line ends as U+FFFD, gEOL; or the
    // hidden form input of the web form.
    virtual QString EncodeField(const QString& key, const QString& value, bool web);

    // Web form (GridWeb.cpp): the hidden inputs of a page as keyed records.
    virtual fw::Ref<fw::Dictionary> DecodeWeb(cText& source, const QString& joiner);

    // Interchange text (GridInterchange.cpp).
    virtual QString EncodeIV();
    virtual bool DecodeOld(const fw::Ref<fw::Dictionary>& records, const QString& delimiter);

    // Spreadsheet tables (GridSpreadsheet.cpp): the first grid of a table,
    // read through its native text; true when that read gives 0.
    virtual bool DecodeOneSSGrid(const QString& text);

    // Dictionary form (GridDictionary.cpp).
    virtual void EncodeDictionary(const fw::Ref<fw::Dictionary>& dictionary);
    // Replaces the grid's content when the dictionary has a "Grid" entry.
    virtual void DecodeDictionary(const fw::Ref<fw::Dictionary>& dictionary);

    // Table exports (GridExports.cpp): values only, in display order.
    virtual QString MakeExcelList();
    virtual QString MakeExcel1List();
    virtual QString MakeMathematicaList();

    // Saving (GridSave.cpp): the byte-order mark and the native text tagged
    // "TavroGrid", written atomically. False when nothing was written (a null
    // item or a folder); write failures raise IOException. A written file is
    // handed to RecentUpdate (the application's recent-files list), when set.
    virtual bool Save(const fw::FolderItem& file);
    // To the grid's own file, or through SaveAs when it has none; a written
    // file clears the window's Changed flag, anything else keeps it.
    virtual bool Save(const fw::Ref<GridWindowInterface>& window);
    // Asks for a ".tgrid" file (FileTypes::ChooseSaveFile: ".tgrid" added to
    // a name without it), makes it the grid's file,
    // retitles the window and saves; false when cancelled. When nothing is
    // written the grid keeps its old file and the window its old title.
    virtual bool SaveAs(const fw::Ref<GridWindowInterface>& window);
    // The save that scripts and web requests ask for by name: the name is a
    // relative path ("/" between folders) inside the program folder named by
    // `folder` ("Pref", "App", anything else the documents folder), whose
    // missing folders are made; a path that would lead out of that folder, or
    // that ends at a folder, saves nothing (false). The grid's file stays as
    // it was.
    virtual bool SaveInFolder(const QString& name, const QString& folder);
    // The file the last save could not write (a folder, a missing folder, no
    // permission); "" after a save that wrote or was cancelled.
    QString mSaveFailure;
    // Why it could not, in the system's words ("No space left on device").
    QString mSaveFailureReason;
    // Why the last save wrote nothing, in words, when the grid holds what its
    // file could not give back (WhyNotSaved); "" otherwise.
    QString mSaveRefused;
    // What in the grid its file could not give back as it is, in words; ""
    // when nothing: a number that is not finite (a value, a scale's end, an
    // element's weight or a keyed value, which would reopen as another
    // value), or a keyed value's key with a line end or a TAB (which would
    // end the key, and the record, in the file).
    QString WhyNotSaved();
    static inline std::function<void(const fw::FolderItem&)> RecentUpdate;

    // The class records of the native text, in record order, kept as read and
    // written back unchanged until the grid holds classes of its own.
    fw::Array<QString> mClassRecords;
    // Set by the keyed readers when the head's counts pass a limit (2 or 3),
    // so that Decode answers that code without making the grid.
    std::int64_t mDecodeOver = 0;
    // Why the last Decode did not read its text, in words for the user (one
    // sentence); "" after a read.
    QString mDecodeReason;
    // Whether the last Decode ran out of memory (its reason then says so):
    // a window's opener says that once instead of showing the text.
    bool mDecodeOutOfMemory = false;
    // Whether the last Decode's reader found the head its layout begins
    // with. A text refused before it, for no reason of the reader's own,
    // holds nothing of a grid (a text of another kind that merely begins as
    // a grid layout might: a JSON array, a line that starts with a digit);
    // see mDecodeNothingOfAGrid.
    bool mDecodeHeadRead = false;
    // The last Decode refused a text that holds nothing of a grid: its
    // window opener shows it as the plain text it is, without a word.
    bool mDecodeNothingOfAGrid = false;
    // The first value off its scale the last Decode's reader noted (none:
    // construct -1).
    HeldValue mDecodeOffScale;
    // A reader notes why the text is not a grid: kept in mDecodeReason and
    // written to the log ("   Grid not read: " and the reason).
    virtual void NotRead(const QString& reason);
    // Every construct a reader made gets the values it is due, "?" where
    // none was read; ...Leaving does so as a reading ends early, however it
    // ends, and allocates nothing it cannot do without.
    void EndDecodedValues();
    void EndDecodedValuesLeaving() noexcept;

    // --- keyed commands of scripts and pages (grid/GridQuery*.cpp, grid/GridUpdate.cpp) ---
    // Argument 0 is the key (compared ignoring case), the others its
    // arguments by position; the number of arguments picks the keys admitted.
    // Any failure leaves as the kind it was raised with, its message the
    // call: "gGet(Q, 1)", "gSet(Foo, 1, 2)", "gLoad(String, …)"; a key the
    // count does not admit raises GridException. `dictionaries` and `vectors`
    // are the caller's stores of named dictionaries and vectors. An answer
    // that carries a picture holds its bytes (a Bytes variant), never a text.
    virtual fw::Variant gGet(const fw::Array<fw::Variant>& args, const fw::Ref<fw::Dictionary>& dictionaries,
                             const fw::Ref<fw::Dictionary>& vectors);
    // One undo step on the grid's window (when it has one) and its changed
    // mark for every key that changes the grid.
    virtual void gSet(const fw::Array<fw::Variant>& args, const fw::Ref<fw::Dictionary>& dictionaries,
                      const fw::Ref<fw::Dictionary>& vectors);
    // 0 read (or nothing to read), 1 not read, 2/3 over the element/construct
    // limit. The text is read into a new grid whose contents replace this
    // grid's only when it was read (0, 2, 3); otherwise the grid stays as it was.
    virtual std::int64_t gLoad(const fw::Array<fw::Variant>& args, const fw::Ref<fw::Dictionary>& dictionaries,
                               const fw::Ref<fw::Dictionary>& vectors);
    virtual fw::Array<QString> gGetA(const fw::Array<fw::Variant>& args);
    virtual fw::Array<std::int64_t> gGetAI(const fw::Array<fw::Variant>& args);
    virtual fw::Array2D<float> gGetA2S(const fw::Array<fw::Variant>& args);
    virtual fw::Array2D<double> gGetA2D(const fw::Array<fw::Variant>& args);
    // The grid's own keyed values outside the default and head tables, each
    // "key TAB value".
    virtual fw::Array<QString> GetItems();

    // --- analysis outputs for pages (analysis/GridPage*.cpp) -----------------------------
    // Flags: 1 / 2 selected elements / constructs only (the order lists are
    // rebuilt so and stay so), 4 / 8 weigh elements / constructs. A text form
    // is its fields joined by TAB, the PNG bytes of the picture last (so the
    // result is bytes); a file form writes the picture as "<ticks>.png" into
    // the folder `picturePath` of the program folder `pictureFolder` and
    // answers its name first, "" when no file could be written; a click form
    // answers the note of the node at (x, y) of the text form's picture.
    virtual QByteArray MakeDisplayStr(std::int64_t flags);
    virtual QString MakeDisplayFile(std::int64_t flags, const QString& picturePath, const QString& pictureFolder);
    virtual QByteArray MakeCompareStr(std::int64_t flags, const QString& gridPath, const QString& gridFolder);
    virtual QString MakeCompareFile(std::int64_t flags, const QString& gridPath, const QString& gridFolder,
                                    const QString& picturePath, const QString& pictureFolder);
    virtual QByteArray MakeHistoStr(std::int64_t flags);
    virtual QString MakeHistoClick(std::int64_t flags, std::int64_t x, std::int64_t y);
    // The picture of the named analysis ("Synopsis", "Display", "Focus",
    // "CrossPlot", "RidiRere", "Compare") under the grid's "Analysis" flags,
    // in the format "kind-scale": "svg" its SVG text, "png"/"jpg" the file
    // bytes at the scale (clamped to what a picture may hold); "" for any
    // other name or kind.
    virtual QByteArray MakeImageStr(const QString& analysis, const QString& format);
    // FOCUS and principal components store their text tables in `results`
    // when the parameter asks; the text forms catch every failure and answer
    // "" with "Error" in `results`.
    virtual QByteArray MakeFocusStr(std::int64_t flags, const fw::Ref<fw::Dictionary>& results, const QString& lineEnd);
    virtual QString MakeFocusFile(std::int64_t flags, const fw::Ref<fw::Dictionary>& results, const QString& lineEnd,
                                  const QString& picturePath, const QString& pictureFolder);
    virtual QByteArray MakeRidiRereStr(std::int64_t flags, const fw::Ref<fw::Dictionary>& results,
                                       const QString& lineEnd);
    virtual QByteArray MakeRidiRereStr1(std::int64_t flags, const fw::Ref<fw::Dictionary>& results,
                                        const QString& lineEnd);
    virtual QString MakeRidiRereFile(std::int64_t flags, const fw::Ref<fw::Dictionary>& results,
                                     const QString& lineEnd, const QString& picturePath,
                                     const QString& pictureFolder);
    // The note of the node hit, "D" within 10 pixels of the origin marker, else "".
    virtual QString MakeRidiRereClick(std::int64_t flags, std::int64_t x, std::int64_t y);
    virtual QByteArray MakeCrossplotStr(std::int64_t flags);
    virtual QString MakeCrossplotFile(std::int64_t flags, const QString& picturePath, const QString& pictureFolder);
    virtual QString MakeCrossplotClick(std::int64_t flags, std::int64_t x, std::int64_t y);

    // --- fields ----------------------------------------------------------------------------------
    // Counts the keyed changes (gSet, gLoad) made to the grid, so that a
    // run of scripts can tell whether it changed the grid (RunSortsGuard).
    std::uint64_t mKeyedEdits = 0;
    fw::Ref<ConstructVector> Constructs;
    fw::Ref<ElementVector> Elements;
    fw::Ref<cClasses> Classes;
    fw::Ref<VariantVector> CSort;
    fw::Ref<VariantVector> ESort;
    fw::Ref<fw::Dictionary> mTypeNames;
    std::int64_t mForm = 0;
    fw::FolderItem mFile;   // null item: none
    // What this grid last read from its file or wrote there: the window's
    // Save asks when the file holds anything else.
    FileU::FileNote mFileNote;
    std::int64_t mLimitE = 1000000;
    std::int64_t mLimitC = 1000000;
    fw::Ref<fw::Dictionary> mData;
    // Shared by every grid and never written after start-up (as mTypeNames).
    fw::Ref<fw::Dictionary> mDefData;
    fw::Ref<fw::Dictionary> mGridData;
    QString mCoverMeta = QStringLiteral("XYZXYZXYZ");
    QString mShownTitle;   // see setShownTitle
    // The element and construct counts the covers were set up for.
    std::int64_t coverElements_ = -1, coverConstructs_ = -1;
    fw::Ref<fw::Dictionary> xMapFromMeta;
    // Made by CreateMetaMaps, which also forgets the codes DecodeVal keeps.
    fw::Ref<fw::Dictionary> xMapToMeta;

protected:
    fw::WeakRef<GridWindowInterface> window_;

private:
    // Decode's reading of the source by its kind.
    std::int64_t DecodeSource(cText& source);
    // ValueOffScale of a grid whose values are held as offsets (native
    // records) or as its file held them, naming the line in `source` when
    // there is one.
    QString valueOffScale(bool offsets, cText* source);
    // MapToMeta of the first character of a text. DecodeVal runs for every
    // value of a file, so the answer for each ASCII character is asked once
    // and kept until CreateMetaMaps makes the maps again.
    QString MetaOfFirst(QStringView text);
    std::array<QString, 128> metaOfAscii_;
    std::bitset<128> metaKnown_;
    std::array<std::uint8_t, 128> valueLeads_{};
};

} // namespace tv
