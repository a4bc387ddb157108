#pragma once
// An induction data set: cases described by nominal attributes, read from an
// induction case file (file kind 8: a delimiter, "D", "1", the number of
// attributes and of cases; one line per attribute, its name and its values;
// one row per case, a value number from 1 or "?" for each attribute).
//
// The file comes from outside: every count is checked against the lines that
// follow before anything is made, and every field against its attribute's
// values. A file that does not read leaves the data set it was read into
// unusable and says why in `error`; read into a new data set and keep it only
// when Decode answers true.
//
//   auto data = std::make_unique<tv::cInduct>();
//   if (data->Decode(source)) data->Induct(data->Getna() - 1, out);
//   else out.Writeln(data->error);
#include <cstdint>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "framework/core/Ref.h"

namespace tv {

class BitVector;
class OStream;
class cIAttribute;
class cText;

class cInduct {
public:
    cInduct();
    ~cInduct();

    // Reads the source by its kind: an induction file into this data set, a
    // grid file (kinds 1, 3, 4, 9) only checked by the grid reader; anything
    // else, and an empty source, is false.
    bool Decode(const fw::Ref<cText>& source);
    // Reads an induction file from the source's cursor.
    bool DecodeInduct(cText& source);
    // True when the grid reader accepts the text; the data set is unchanged.
    // False with the grid reader's reason in `error`.
    bool DecodeGrid(const fw::Ref<cText>& source);
    // The data set as an induction file, TAB-delimited, each line ended by
    // the system's line end.
    QString Encode() const;
    // For every attribute its name and each value's two sets, then one empty
    // line and a flush.
    void Dump(OStream& out) const;

    std::int64_t Getna() const { return std::int64_t(Att.size()); }
    std::int64_t Getne() const { return ne; }
    // Appends the attributes' names to the list as it stands.
    void GetAttributeNames(QStringList& names) const;

    // The induction listing for the target attribute at index a: for each of
    // its values a target line and the clause lines of the other attributes.
    // An index outside the attributes writes nothing.
    void Induct(std::int64_t a, OStream& out) const;
    // The clause lines of every attribute but the one at index a.
    void GetBestClause(std::int64_t a, const fw::Ref<BitVector>& P, const fw::Ref<BitVector>& N,
                       OStream& out) const;
    // The positive and negative sets of each value of the attribute at index
    // i; outside the attributes nothing.
    void Debug(std::int64_t i, OStream& out) const;

    std::vector<std::unique_ptr<cIAttribute>> Att;
    std::int64_t ne = 0;
    // Why the last read answered false, one line naming the case, attribute
    // and reason where there is one; empty after a read that succeeded.
    QString error;
    // What the last read that succeeded found, in words: "an induction file
    // of 2 attributes and 3 cases", or, for a grid file, which is only
    // checked, "a grid file of 4 elements and 3 constructs: it reads, but a
    // grid holds no attributes to induce over; …". Empty after a read that
    // failed.
    QString found;

    // The most bits the sets of one data set may hold together.
    static constexpr std::int64_t kMaxBits = std::int64_t(1) << 30;
    // The largest file the window opens, the cap of a mail page.
    static constexpr qint64 kMaxFileBytes = qint64(16) << 20;
};

} // namespace tv
