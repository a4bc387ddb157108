#pragma once
// One construct of a repertory grid: a bipolar dimension (a name, a left and a
// right pole, a scale or a set of categories) with one value per element of its
// grid, indexed by the element's stored position. A value is a number stored as
// its offset from range entry 0's Min, or a one-character meta code from
// "?!*^~" ("?" open, the value of every new element).
//
// The values are read and set through Value and SetValue (the vector's index
// operator is not offered). Ratings and Categories keep them as one small code
// each (grid/ValueCode.h) while every value has one, two bytes a value instead
// of the general form's thirty-two; the first value without a code (a real
// number, a short integer, a number beyond the codes, another text, an object)
// turns the store into the general form, one fw::Variant a value, so nothing
// stored ever changes. Loops over many values read CompactCodes or
// GeneralValues.
//
// Construct is the base of the four kinds Ratings ("R"), Categories ("C", a
// kind of Ratings), Floats ("F") and Integers ("I", a kind of Floats). The base
// holds what the kinds share; every operation whose result depends on the value
// type is virtual, with an empty base form (CopyConstructType raises
// OverrideException). Objects are made in two phases, as the kinds rely on
// virtual calls while constructing:
//
//   auto c = fw::Ref<tv::Ratings>::make();
//   c->Constructor(grid, 3, 1, 5, "bad", "good", "quality", "");
//
// The flag word mPriority: bits 0-6 the level (0-100), 128 Selected, 256
// Output, 512 PlotCat, 1024 set when the values are not ordered; every other
// bit passes through unchanged.
//
// `rev` is transient: whoever hands the construct out through an order-list
// index (ConstructVector::GetConstruct, Grid::GetSConstruct) sets it, and a
// plain index clears it. Background analyses work on their own copies of a
// grid, so no other thread sees it change.
//
// The operations live in the .cpp files of their topics: ConstructModel.cpp
// (data, flags, clones, dump), ConstructRecord.cpp, ConstructDictionary.cpp,
// ConstructRanges.cpp, ConstructValues.cpp, ConstructTexts.cpp,
// ConstructNames.cpp, ConstructCompare.cpp, ConstructDistances.cpp,
// ConstructStats.cpp, ConstructCovers.cpp, ConstructCategories.cpp.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include "framework/core/Array.h"
#include "framework/core/Dictionary.h"
#include "framework/core/Ref.h"
#include "framework/core/Variant.h"
#include "grid/ValueCode.h"
#include "grid/cRange.h"
#include "util/VariantVector.h"

namespace fw {
class MenuItem;
class PopupMenu;
} // namespace fw

namespace tv {

class Grid;
class OStream;
class cAttribute;
class cCatInclusion;
class cCatPair;

class Construct : public VariantVector {
public:
    Construct() = default;
    QString className() const override { return QStringLiteral("Construct"); }

    using VariantVector::Constructor;
    // The constructor every other one ends in: count values "?", the grid link,
    // Weight, mPriority; mDPPow = mDPInv = 1, mDPForm "-0", mBins 4; Ranges,
    // note, mDP and rev untouched (empty, 0, false on a new object).
    virtual void Constructor(const fw::Ref<Grid>& grid, std::int64_t count, double weight, std::uint32_t flags);
    // Reads a construct record of the native grid text (the head; the kinds read
    // the rest).
    virtual void Constructor(const fw::Ref<Grid>& grid, std::int64_t count, const QString& record,
                             const QString& delimiter);
    // Constructor(grid, count, 1, 0), then SetDictionary(dictionary, suffix).
    virtual void Constructor(const fw::Ref<Grid>& grid, std::int64_t count, const fw::Ref<fw::Dictionary>& dictionary,
                             const QString& suffix);

    // A new, not yet constructed object of the kind a code letter names, in
    // either case: "R" Ratings, "C" Categories, "I" Integers, "F" Floats; nil
    // for any other text. The caller runs one of the kind's Constructors.
    //   auto c = Construct::OfKind(record.left(1));   // then c->Constructor(grid, n, record, del)
    static fw::Ref<Construct> OfKind(const QString& letter);

    // --- the values ---------------------------------------------------------------
    // One value per element, by stored position: what the readers and editors
    // stored, of the same kind (a whole number, a meta code text, or whatever a
    // caller set). A bad index raises OutOfBoundsException.
    fw::Variant Value(std::int64_t i) const;
    void SetValue(std::int64_t i, const fw::Variant& v);
    std::int64_t ValueCount() const { return Count(); }
    // For loops over many values, the store in its own form: exactly one of
    // the two is non-nil, and a change of any value may invalidate both. A
    // compact store holds one code per value (grid/ValueCode.h); the general
    // form the values themselves.
    const std::int16_t* CompactCodes() const;
    const fw::Variant* GeneralValues() const;
    // The values are reached through Value and SetValue only.
    fw::Variant& operator[](std::int64_t) = delete;
    const fw::Variant& operator[](std::int64_t) const = delete;

    // --- the vector's operations, on either form of the store (ConstructStore.cpp) ---
    // As the vector's own; where the vector reads its array directly these
    // read the store. A value without a code turns a compact store general.
    void Constructor(std::int64_t n) override;
    std::int64_t Bound() const override;
    std::int64_t Count() const override;
    void Empty() override;
    void Insert(std::int64_t i, const fw::Variant& v) override;
    fw::Variant Pop() override;
    void Push(const fw::Variant& v) override;
    void Remove(std::int64_t i) override;
    void Remove(fw::Array<std::int64_t>& indexes) override;
    fw::Variant Extract(std::int64_t i) override;
    void Reverse() override;
    void SetAll(const fw::Variant& v) override;
    using VariantVector::Move;
    void Move(std::int64_t from, std::int64_t to) override;
    void Swap(std::int64_t i, std::int64_t j) override;
    void QSort(std::int64_t first, std::int64_t last) override;
    using VariantVector::Sort;
    void Sort(const VariantVector& p) override;
    void Sort(const fw::Array<std::int64_t>& p) override;
    bool SameIntegers(const VariantVector& other) const override;
    fw::Array<QString> GetArray() override;
    fw::Array<std::int64_t> GetArrayI() override;
    fw::Array<float> GetArrayS() override;
    fw::Array<double> GetArrayD() override;
    fw::Array2D<std::int64_t> GetArrayIP() override;
    fw::Ref<cNamed> GetNamed(std::int64_t i) override;
    void Write(OStream& stream, bool numbered) override;
    bool IteratorDone() override;

    // --- the grid link and the flag word ----------------------------------------
    fw::Ref<Grid> itsGrid() const { return grid_.lock(); }
    void setItsGrid(const fw::Ref<Grid>& g) { grid_ = g; }

    bool Selected() const { return (mPriority & 128u) != 0; }
    void setSelected(bool on) { setFlag(128u, on); }
    bool Output() const { return (mPriority & 256u) != 0; }
    void setOutput(bool on) { setFlag(256u, on); }
    bool PlotCat() const { return (mPriority & 512u) != 0; }
    void setPlotCat(bool on) { setFlag(512u, on); }
    bool Ordered() const { return (mPriority & 1024u) == 0; }
    void setOrdered(bool on) { setFlag(1024u, !on); }
    std::int64_t Priority() const { return std::int64_t(mPriority & 127u); }
    // A level below 0 or above 100 is stored as 100; the bits from 128 up stay.
    void setPriority(std::int64_t level);
    std::int64_t mDP() const { return places_; }
    // mDP, mDPPow = 10^dp, mDPInv = 1/10^dp, mDPForm the signed format with dp decimals;
    // dp is taken within ±StringU::MaxDecimalPlaces, what a value can show
    // (negative places are steps of tens).
    void setmDP(std::int64_t dp);
    // Of the places last set by setmDP (none, 0, on a new construct and
    // after Constructor, which leaves mDP as it is).
    double mDPPow() const;
    double mDPInv() const;
    const QString& mDPForm() const;
    // Name of range entry 1 ("" without one).
    QString LHP() const;
    void setLHP(const QString& label);
    // Name of the last range entry when there are at least three ("" otherwise).
    QString RHP() const;
    void setRHP(const QString& label);

    // --- copies and the dump -------------------------------------------------------
    // A new construct of the same kind for the grid, no values, same ranges and
    // kind settings. The base raises OverrideException.
    virtual fw::Ref<Construct> CopyConstructType(const fw::Ref<Grid>& grid);
    virtual fw::Ref<Construct> CloneType(const fw::Ref<Grid>& grid);
    virtual fw::Ref<Construct> Clone(const fw::Ref<Grid>& grid);
    virtual fw::Ref<Construct> CloneSorted(const fw::Ref<Grid>& grid);
    // A full copy for the grid, of the same kind: every field as it stands,
    // with values and ranges of its own (the ranges without their covers,
    // which are made again when asked for). The base raises
    // OverrideException.
    virtual fw::Ref<Construct> Copy(const fw::Ref<Grid>& grid);
    virtual void DumpConstruct(OStream& stream, bool flush);

    // --- operations the kinds replace (empty base forms) ---------------------------
    virtual QString GetTypeCodeStr();
    virtual QString GetTypeStr();
    // Stores value texts in the stored form, as read from records: texts[j] is
    // the value of element first + j. Readers pass fields where they stand in
    // their records, and many values at a time.
    virtual void DecodeValStrs(std::int64_t first, std::span<const QStringView> texts);
    void DecodeValStr(std::int64_t i, QStringView text) { DecodeValStrs(i, {&text, 1}); }
    void DecodeValStr(std::int64_t i, const QString& text) { DecodeValStr(i, QStringView(text)); }
    // Readers of a whole file build the values as they read the element
    // records in order. BeginValues empties the store with room for count
    // values, each DecodeValStrs for the next elements then makes their
    // values in place (no "?" to overwrite), and EndValues gives every
    // element not read "?", so that the construct holds count values as if
    // made with them.
    void BeginValues(std::int64_t count);
    void EndValues();
    // Stores a value typed in the real form; the base stores "?".
    virtual void SetValStr(std::int64_t i, const QString& text);
    // Stores a value text in the stored form (codes kept, numbers rounded).
    virtual void SetRawValStr(std::int64_t i, const QString& text);
    virtual void SetValToEnd(std::int64_t i, bool right);
    // The text of one stored number.
    virtual QString GetVStr(const fw::Variant& value, bool labelSwitch);
    virtual QString GetEndValueStr(bool right);
    virtual void GetValues(fw::Array<QString>& list);
    // False when a damaged record left the construct with more scale points
    // or bins than any grid uses, so that listing them would not end in
    // reasonable time; the readers refuse such a construct. The base: true.
    virtual bool WithinBounds();
    virtual bool SameConstructID(const fw::Ref<Construct>& other);
    virtual void SetRange(const QString& low, const QString& high);
    virtual void Flip();
    virtual void ClearRangesN();
    virtual void MoveElementValue(std::int64_t from, std::int64_t to);
    // Nil in the base.
    virtual fw::Ref<fw::Array<QString>> GetTruthValA(std::int64_t i, const QString& negationPrefix);
    virtual void GetDistrib(const fw::Array<double>& weights, double factor, fw::Array<double>& bins,
                            fw::Array<double>& metaCounts);
    // Nil in the base.
    virtual fw::Ref<fw::Array<QString>> GetDistribLab();
    virtual QString EncodeRanges();
    // How a piece of a record is written: as it stands, with each TAB a
    // blank (the note), or cleaned as a range's name is (cRange::CleanName).
    enum class RecordPiece { AsItStands, TabsAsBlanks, CleanName };
    using RecordPieces = std::function<void(QStringView piece, RecordPiece how)>;
    // The character a piece's rule writes for `c`.
    static char16_t RecordChar(char16_t c, RecordPiece how);
    // The range block of the record in pieces, its names where they stand in
    // the ranges: a kind whose block is its own hands over its EncodeRanges.
    virtual void EncodeRangesInPieces(const RecordPieces& put);
    virtual void SetLabels(fw::Array<QString>& lines);
    virtual void CalcLabels(const fw::Array<std::int64_t>& positions);
    virtual fw::Array<QString> GetLabels(const QString& separator);
    virtual std::int64_t GetFieldWidthNum();

    // --- further operations of the topics ----------------------------------------------

    // Record (ConstructRecord.cpp): the record of the native grid text.
    virtual QString Encode();
    // The same record in pieces, each text where it stands in the construct
    // (a count of what the record holds needs no copy of its poles).
    void EncodeInPieces(const RecordPieces& put);

    // Dictionary (ConstructDictionary.cpp): the keyed form, every key followed by the suffix.
    virtual void GetDictionary(const fw::Ref<fw::Dictionary>& dictionary, const QString& suffix);
    virtual void SetDictionary(const fw::Ref<fw::Dictionary>& dictionary, const QString& suffix);

    // Ranges (ConstructRanges.cpp): the scale from text, the poles, the label lines.
    virtual void SetRangeStr(const QString& text, const QString& separator);
    virtual QString GetRangeStr(const QString& separator);
    virtual fw::Array<QString> GetLabels();
    virtual void AddPoles(const QString& left, const QString& right);
    virtual void SetEndRangeStr(const QString& left, const QString& right);

    // Values (ConstructValues.cpp): numbers on the stored, real and -1..1 scales; meta codes.
    virtual double GetNumRange();
    virtual double GetEndValues(double& hi);
    virtual double GetEndValue(bool right);
    virtual double GetVal(std::int64_t position);
    virtual double GetVal(std::int64_t position, std::uint8_t& code);
    virtual double GetRawVal(std::int64_t i);
    virtual double GetNum(std::int64_t position);
    virtual double GetRawNum(std::int64_t i);
    virtual std::int64_t GetTernary(std::int64_t position);
    virtual QString GetMetaStr();
    virtual std::int64_t GetMetaUsed();

    // Texts (ConstructTexts.cpp): value texts in stored, display and full form; kind texts; widths.
    virtual QString GetRawValStr(std::int64_t i);
    virtual QString GetRawValStrx(std::int64_t i);
    virtual QString GetValStr(std::int64_t i, bool labelSwitch);
    virtual QString GetSValStr(std::int64_t position, bool labelSwitch);
    virtual QString GetValFullStr(std::int64_t i);
    virtual QString GetVCat(const fw::Variant& value);
    virtual QString GetCatLabel(std::int64_t i);
    virtual QString GetTypeGenStr();
    virtual std::int64_t GetFieldWidth();
    virtual std::int64_t GetFieldWidthCat();

    // Names (ConstructNames.cpp): the name, pole texts, identifiers and label menus.
    virtual QString GetNameStr();
    virtual void SetNameStr(const QString& name);
    virtual QString GetName();
    virtual QString Note1stLine();
    virtual QString GetNameNote(bool withNote);
    virtual QString GetEndCode(bool right);
    virtual QString GetEndRangeStr(bool right);
    virtual QString GetEndStr(bool right, bool withName);
    virtual QString GetIdentifierStr(const QString& separator);
    virtual QString GetIdentifierStr1(const QString& separator);
    virtual QString GetIdentifier(std::int64_t index, const QString& side, bool order, bool number, bool withNote,
                                  bool weight, bool poles);
    virtual QString GetIdentifier1(std::int64_t index, const QString& side, bool order, bool number,
                                   bool withNote, bool weight, bool poles, bool withName);
    // The menus of the construct's labels, built by the window library
    // (grid/ui/GridMenus.cpp).
    std::unique_ptr<fw::MenuItem> MakeMenu(const QString& prefix);
    void MakeLabelsMenu(fw::PopupMenu& menu);

    // Comparisons (ConstructCompare.cpp): open values, sameness, value order, element order.
    virtual bool AnyOpen();
    virtual bool AllOpen();
    virtual std::int64_t GetNumberOpen();
    virtual void SelectIfAnyOpen();
    virtual bool SameElementValues(std::int64_t a, std::int64_t b);
    virtual bool SameConstruct(const fw::Ref<Construct>& other);
    using VariantVector::Compare;
    std::int64_t Compare(const fw::Variant& a, const fw::Variant& b) override;
    virtual fw::Ref<VariantVector> GetSortedE(bool ascending, const QString& metaOrder, bool sortTypeFlag);

    // Distances (ConstructDistances.cpp): between elements, constructs, and the difference construct.
    virtual double GetDistance(std::int64_t i, std::int64_t j);
    virtual double GetDistances(const fw::Ref<Construct>& other, std::int64_t i, double& reversed);
    virtual double GetConstructDistances(const fw::Ref<Construct>& other, std::int64_t n, double power,
                                         double& reversedSum);
    virtual fw::Ref<Construct> MakeDiffConstruct(const fw::Ref<Grid>& grid, const fw::Ref<Construct>& other);

    // Statistics (ConstructStats.cpp): mean, deviation and ends; distributions over bins and meta codes.
    virtual void CalcStatistics(const fw::Array<double>& weights, double& mean, double& deviation, double& minimum,
                                double& maximum, double& scaleStart, double& scaleEnd);
    virtual std::int64_t GetStatStr(fw::Array<QString>& texts);
    virtual fw::Array<double> GetDistribSelE(const fw::Array<double>& weights, double factor,
                                             const fw::Array<QString>& metaCodes, fw::Array<QString>& labels,
                                             std::int64_t mode);

    // Covers (ConstructCovers.cpp): range-entry covers of the values; values from case ranges.
    virtual void SetupCoverInit(std::int64_t n);
    virtual void SetupCover(const QString& metaList);
    virtual void SetValFromCase(std::int64_t i, const fw::Ref<cRange>& range);
    virtual void SetValFromCase1(std::int64_t i, const fw::Ref<cRange>& range);
    virtual void SetValFromCase2(std::int64_t i, const fw::Ref<cRange>& range);
    // Nil in every kind.
    virtual fw::Ref<cAttribute> MakeAttMatrix();

    // Categories (ConstructCategories.cpp): inclusion, expansion, negation, stored references.
    virtual fw::Ref<cCatInclusion> GetCatInclusion();
    virtual fw::Array<std::int64_t> ExpandCategory(std::int64_t entry);
    virtual fw::Array<fw::Ref<cCatPair>> GetNegCats(std::int64_t category);
    virtual bool ValidateCategory(std::int64_t& index, QString& label);

    // --- fields --------------------------------------------------------------------------
    // The small fields first, where they fill the room the vector leaves
    // after its last flag.
    bool rev = false;

private:
    // Three small fields in one byte, which with the flag word fill what
    // the vector leaves after its last field.
    bool compactKind_ : 1 = false;
    // Constructor set the powers and format to no places and left mDP.
    bool formsOfNoPlaces_ : 1 = false;
    std::int8_t places_ : 5 = 0;   // mDP, within ±StringU::MaxDecimalPlaces

public:
    std::uint32_t mPriority = 0;
    double Weight = 1;
    QString note;
    fw::Array<fw::Ref<cRange>> Ranges;
    std::int64_t idx = 0;
    std::int64_t mBins = 4;

protected:
    // Copy for a kind: the object copied, then made independent (ownParts).
    template <class Kind>
    static fw::Ref<Construct> copyOf(Kind& from, const fw::Ref<Grid>& grid) {
        auto c = fw::Ref<Kind>::make(from);
        static_cast<Construct&>(*c).ownParts(grid);
        return c;
    }
    // Gives a copied object values, ranges and a grid link of its own.
    virtual void ownParts(const fw::Ref<Grid>& grid);
    // Kinds whose values are small whole numbers and meta codes keep them as
    // codes while every value has one (called by the kind's constructor).
    void useCompactStore();
    void setFlag(std::uint32_t bit, bool on) { mPriority = on ? (mPriority | bit) : (mPriority & ~bit); }
    // DecodeValStrs of the kinds that store what the grid's DecodeVal reads.
    void StoreDecoded(std::int64_t first, std::span<const QStringView> texts, bool round);

private:
    using VariantVector::data;   // nil while the store is compact
    // Count values of one code, in the form the kind keeps.
    void startValues(std::int64_t count, std::int16_t code);
    // The values of another construct, copied into this one's form.
    void copyValuesOf(const Construct& from);
    void reserveValues(std::int64_t count);
    // StoreDecoded on a compact store.
    void storeDecodedCodes(Grid& grid, std::int64_t first, std::span<const QStringView> texts, bool round);
    void checkIndex(std::int64_t i) const;
    void toGeneral();
    // Back to codes when the kind keeps them and every value has one.
    void toCompactIfAll();
    // Runs f on the general form; a compact store is made compact again after.
    template <class F>
    decltype(auto) inGeneralForm(F&& f) {
        if (data)
            return f();
        toGeneral();
        struct Back {
            Construct& c;
            ~Back() { c.toCompactIfAll(); }
        } back{*this};
        return f();
    }

    // The compact store: one code a value. A grid of many constructs of a
    // few elements keeps their codes in the construct itself, not in a
    // block of its own each.
    using CodeStore = QVarLengthArray<std::int16_t, 4>;
    CodeStore codes_;
    fw::WeakRef<Grid> grid_;
    std::int64_t valuesDue_ = 0;   // the count being built to, between BeginValues and EndValues
};

} // namespace tv
