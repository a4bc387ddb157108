#pragma once
// A zero-based array of doubles in a class: made of a count of zeros, or as
// a copy of doubles or of integers, with its upper index and element-wise
// addition. The Mann-Whitney test keeps its pooled values in one.
//
//   tv::DoubleVector v(std::vector<double>{1, 2});
//   v.Bound();                                                   // 1
//   v.Operator_Add(tv::DoubleVector(std::vector<double>{10, 20, 30})).Data;   // {11, 22}
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "framework/core/Array.h"
#include "framework/core/Exceptions.h"

namespace tv {

class DoubleVector {
public:
    DoubleVector() = default;
    virtual ~DoubleVector() = default;
    DoubleVector(const DoubleVector&) = default;
    DoubleVector& operator=(const DoubleVector&) = default;

    // n zeros; a negative count is refused before anything is allocated.
    explicit DoubleVector(std::int64_t count) { Constructor(count); }
    explicit DoubleVector(const std::vector<double>& values) { Constructor(values); }
    explicit DoubleVector(const std::vector<std::int64_t>& values) { Constructor(values); }

    virtual void Constructor(std::int64_t count) {
        if (count < 0)
            throw fw::InvalidArgumentException(QStringLiteral("A vector cannot have %1 values").arg(count));
        Data = fw::Array<double>(qsizetype(count), 0.0);
    }
    // The upper index: count − 1, −1 when empty.
    virtual std::int64_t Bound() const { return Data.ubound(); }
    virtual void Constructorx(std::initializer_list<double> values) { Constructor(std::vector<double>(values)); }
    // A plain vector as long as this one: value i = this value i + w's value
    // i. Extra values of w are ignored; a shorter w raises OutOfBoundsException.
    virtual DoubleVector Operator_Add(const DoubleVector& w) const {
        DoubleVector sum(std::int64_t(Data.count()));
        for (qsizetype i = 0; i < Data.count(); ++i)
            sum.Data[i] = w.Data[i] + Data[i];
        return sum;
    }
    virtual void Constructor(const std::vector<double>& values) {
        Data = fw::Array<double>(QList<double>(values.begin(), values.end()));
    }
    virtual void Constructor(const std::vector<std::int64_t>& values) {
        QList<double> converted;
        converted.reserve(qsizetype(values.size()));
        for (const std::int64_t v : values)
            converted.append(double(v));
        Data = fw::Array<double>(std::move(converted));
    }

    DoubleVector operator+(const DoubleVector& w) const { return Operator_Add(w); }

    fw::Array<double> Data;
};

} // namespace tv
