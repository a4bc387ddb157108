#pragma once
// The least form of a grid's classes of elements: the list the grid owns,
// makes empty and reads class names from. Class records, covers and the class
// logic come with the classes themselves.
#include <cstdint>

#include "framework/core/Ref.h"
#include "util/VariantVector.h"
#include "text/cNamed.h"

namespace tv {

class Grid;

class cClass : public cNamed {
public:
    explicit cClass(QString name = {}) : cNamed(std::move(name)) {}
    QString className() const override { return QStringLiteral("cClass"); }
};

class cClasses : public VariantVector {
public:
    cClasses() = default;
    QString className() const override { return QStringLiteral("cClasses"); }

    // An empty list linked weakly to the grid.
    explicit cClasses(const fw::Ref<Grid>& grid) : grid_(grid) {}

    fw::Ref<Grid> itsGrid() const { return grid_.lock(); }
    // Class i from 0; nil past the last class.
    virtual fw::Ref<cClass> GetClass(std::int64_t i);

private:
    fw::WeakRef<Grid> grid_;
};

} // namespace tv
