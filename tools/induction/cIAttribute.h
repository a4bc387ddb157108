#pragma once
// One attribute of an induction data set: a name and its values in file
// order; value number k (from 1) is values[k - 1].
//
//   tv::cIAttribute a(QStringLiteral("size\tsmall\tlarge"), QStringLiteral("\t"), 3);
//   a.Set(u"2", 0, &why);   // case 0 is large
//   a.EncodeNames();        // "size\tsmall\tlarge"
#include <cstdint>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>
#include <QStringView>

namespace tv {

class BitVector;
class OStream;
class cIValue;
class cText;

class cIAttribute {
public:
    // The name is names[0]; every further entry becomes a value with sets of n bits.
    cIAttribute(const QStringList& names, std::int64_t n);
    // Field 1 of the line is the name, fields 2 on the values.
    cIAttribute(const QString& line, const QString& delimiter, std::int64_t n);
    // From the source's next line, split by the source's delimiter.
    cIAttribute(cText& source, std::int64_t n);
    ~cIAttribute();

    // The attribute line without its end: the name and a TAB before each value.
    QString EncodeNames() const;
    // Case j from one field of a case row: "?" makes it missing for every
    // value; otherwise the field's leading number, cut toward zero, chooses
    // the value. A number outside 1..values gives false, with the reason in
    // `why`, and changes nothing.
    bool Set(QStringView field, std::int64_t j, QString* why);
    // cIValue::Set with these flags on every value.
    void SetAll(std::int64_t j, bool mayHold, bool mayNotHold);
    // Every case of `cases` missing for every value (in both of its sets), a
    // word at a time; `cases` has the values' length.
    void SetMissing(const fw::Ref<BitVector>& cases);

    // The name between "**", then each value's Dump.
    void Dump(OStream& out) const;
    // Each value's Debug.
    void Debug(OStream& out) const;
    // One clause line per value against the target's positive set P and
    // negative set N: the counts covered and the binomial and information
    // measures of the condition "this attribute = value".
    void GetBestClause(const fw::Ref<BitVector>& P, const fw::Ref<BitVector>& N, OStream& out) const;

    QString name;
    std::vector<std::unique_ptr<cIValue>> values;
};

} // namespace tv
