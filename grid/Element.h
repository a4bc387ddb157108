#pragma once
// One element of a grid: its name, note, weight and status word (bit value 1 =
// selected). The element holds no values: element k's value on a construct is
// entry k of that construct's values.
#include <cstdint>
#include <span>
#include <functional>
#include <vector>

#include <QAnyStringView>
#include <QString>
#include <QStringList>

#include "framework/core/Dictionary.h"
#include "framework/core/Ref.h"
#include "framework/core/Variant.h"

namespace tv {

class Construct;
class Grid;

class Element : public fw::Object {
public:
    Element() = default;
    QString className() const override { return QStringLiteral("Element"); }

    // Links the element weakly to the grid; name and note trimmed with every
    // TAB replaced by a blank; status 0.
    virtual void Constructor(const fw::Ref<Grid>& grid, const QString& name, const QString& note, double weight);

    fw::Ref<Grid> itsGrid() const { return grid_.lock(); }
    void setItsGrid(const fw::Ref<Grid>& g) { grid_ = g; }
    bool Selected() const { return (mStatus & 1) != 0; }
    void setSelected(bool on) { mStatus = on ? (mStatus | 1) : (mStatus & ~std::int64_t(1)); }

    // --- record and dictionary forms, labels ----------------------------------
    // Weight, TAB, status, TAB, the stored value of element `index` on every
    // construct in list order, then name and note, all TAB-separated. Name and
    // note are written without TABs whatever was assigned to the fields.
    virtual QString Encode(std::int64_t index);
    // Encode(index) of every element of the grid, in order, each record handed
    // to `write`; the values come from the constructs given (the grid's,
    // ConstructVector::GetConstructs) a block of elements at a time, construct
    // by construct, for the reason ReadRecords gives.
    static void EncodeRecords(const fw::Ref<Grid>& grid, const std::vector<fw::Ref<Construct>>& constructs,
                              const std::function<void(std::int64_t index, const QString& record)>& write);
    // The names are equal, letter case ignored.
    virtual bool SameElement(const fw::Ref<Element>& other);
    // Empty name and note, weight 1, then SetDictionary.
    virtual void Constructor(const fw::Ref<Grid>& grid, const fw::Ref<fw::Dictionary>& dictionary,
                             const QString& suffix);
    // Reads a record of the native grid text: from layout 9 on weight and
    // status come first; before it one field is skipped and the weight is 1.
    virtual void Constructor(const fw::Ref<Grid>& grid, std::int64_t index, const QString& record,
                             const QString& delimiter);
    // The older layout: the record is the value under "E" + index of the
    // file's lines; two fields skipped from layout 8 on, else one.
    virtual void Constructor(const fw::Ref<Grid>& grid, const fw::Ref<fw::Dictionary>& lines, std::int64_t index,
                             const QString& delimiter);
    // New elements appended to the grid, one for each record, element `first`
    // from records[0] on: each read as the record constructor above reads it,
    // or with `olderLayout` as the older layout's reader does. The values go
    // to the constructs given (the grid's, ConstructVector::GetConstructs) a
    // block of records at a time, construct by construct: a construct's
    // values lie together, while one record holds a value for every
    // construct, and a large grid's constructs do not stay in the processor's
    // caches from one record to the next.
    // The records are read where they stand (a block's records held as
    // UTF-8 are decoded while the block is read); each block of them reports
    // its progress (WorkProgress, the Composing stage).
    static void ReadRecords(const fw::Ref<Grid>& grid, std::int64_t first, std::span<const QAnyStringView> records,
                            const QString& delimiter, const std::vector<fw::Ref<Construct>>& constructs,
                            bool olderLayout);
    static void ReadRecords(const fw::Ref<Grid>& grid, std::int64_t first, const QStringList& records,
                            const QString& delimiter, const std::vector<fw::Ref<Construct>>& constructs,
                            bool olderLayout);
    // "Name", "Note", "Weight" (as text) and "Select", each key + suffix.
    virtual void GetDictionary(const fw::Ref<fw::Dictionary>& dictionary, const QString& suffix);
    // The same keys, each applied only when present; texts cleaned.
    virtual void SetDictionary(const fw::Ref<fw::Dictionary>& dictionary, const QString& suffix);
    // The name, with " (" first note line ")" when asked and the note is not empty.
    virtual QString GetNameNote(bool withNote);
    // The note up to its first CR.
    virtual QString Note1stLine();
    // Number (index + 1), name, "(note)", "[weight]" joined by blanks; the
    // mirror order unless numberFirst. The name always takes its place.
    virtual QString GetIdentifier(std::int64_t index, bool numberFirst, bool number, bool withNote, bool weight);

    QString name;
    double Weight = 1;
    QString note;
    std::int64_t mStatus = 0;

private:
    fw::WeakRef<Grid> grid_;
};

} // namespace tv
