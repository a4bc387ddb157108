#pragma once
// An element gathered for a new grid: name, note, weight and one value per
// common construct, in the source grid's construct order.
#include <cstdint>
#include <vector>

#include <QString>

namespace tv {

class cContentItemE {
public:
    cContentItemE(const QString& name, const QString& note, std::int64_t weight) :
        mNote(note), mName(name), mWeight(weight) {}
    cContentItemE(const QString& name, const QString& note, std::int64_t weight, std::vector<double> data) :
        mNote(note), mName(name), mData(std::move(data)), mWeight(weight) {}

    QString mNote;
    QString mName;
    std::vector<double> mData;
    std::int64_t mWeight = 1;
};

} // namespace tv
