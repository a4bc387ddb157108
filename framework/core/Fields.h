#pragma once
// The fields of a delimited record, found in one pass. nthField scans the
// record from its start for every call, so reading all the fields of one
// record that way takes time in the square of its length; a reader that walks
// the fields of a record splits it once here instead.
//
// view(n) and text(n) give exactly what nthField(record, delimiter, n) gives:
// fields count from 1, a number outside 1..count() gives "", the delimiter is
// matched ignoring case, an empty record has no fields and an empty delimiter
// leaves a non-empty record one field. count() is countFields(record,
// delimiter) for every delimiter, also one that can overlap itself ("aa" in
// "aaa" is one match, so two fields).
//
//   fw::Fields f(QStringLiteral("a\tb\t\tc"), QStringLiteral("\t"));
//   f.count();    // 4
//   f.view(2);    // u"b";  f.text(3) == "", f.text(5) == ""
#include <algorithm>
#include <cstddef>
#include <vector>

#include <QString>
#include <QStringView>

namespace fw {

class Fields {
public:
    Fields() = default;
    Fields(const QString& record, const QString& delimiter) { assign(record, delimiter); }
    // Splits another record, keeping the room of the last: a reader of many
    // records of one kind splits them all with one object.
    void assign(const QString& record, const QString& delimiter);
    // A record where it stands in a text the caller keeps for as long as
    // this object's fields are read: nothing of it is copied.
    void assign(QStringView record, const QString& delimiter);

    qsizetype count() const { return count_; }
    // Field n from 1, pointing into the record this object keeps; empty
    // outside 1..count().
    QStringView view(qsizetype n) const {
        if (n < 1 || n > count_)
            return {};
        const qsizetype from = starts_[std::size_t(n - 1)];
        return QStringView(record_.constData() + from, starts_[std::size_t(n)] - step_ - from);
    }
    QString text(qsizetype n) const { return view(n).toString(); }
    // put(j, view(first + j)) for j from 0 to count - 1: a reader of many
    // fields of a record reads them without looking up the record for each.
    template <class Put>
    void eachView(qsizetype first, qsizetype count, Put&& put) const {
        const QChar* const text = record_.constData();
        const qsizetype* const starts = starts_.data();
        const qsizetype fields = count_, step = step_;
        qsizetype j = 0;
        // Fields before the first and after the last are empty; those
        // between are read without a test each.
        for (; j < count && first + j < 1; ++j)
            put(j, QStringView());
        for (const qsizetype within = std::min(count, fields - first + 1); j < within; ++j) {
            const qsizetype n = first + j;
            put(j, QStringView(text + starts[n - 1], starts[n] - step - starts[n - 1]));
        }
        for (; j < count; ++j)
            put(j, QStringView());
    }

private:
    QString held_;        // a record given as a text, shared with the caller's
    QStringView record_;  // the record the fields lie in
    // Where each field starts in the record, and one more entry: where a
    // field after the last would start (the record's size + step_).
    std::vector<qsizetype> starts_;
    qsizetype count_ = 0;
    qsizetype step_ = 0;   // the delimiter's length
};

} // namespace fw
