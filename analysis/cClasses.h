#pragma once
// The least form of a grid's classes of elements: the list the grid owns,
// makes empty and reads class names from. Class records, covers and the class
// logic come with the classes themselves.
#include <cstdint>
#include <utility>
#include <vector>

#include "framework/core/Array.h"
#include "framework/core/Ref.h"
#include "util/VariantVector.h"
#include "text/cNamed.h"

namespace tv {

class Grid;

class cClass : public cNamed {
public:
    explicit cClass(QString name = {}) : cNamed(std::move(name)) {}
    QString className() const override { return QStringLiteral("cClass"); }

    // --- what deleting constructs asks of a class (least forms: a class
    // holds no terms yet, so it refers to no construct and stays as it is) ---
    // Whether the class refers to the construct at that position.
    virtual bool FindConstruct(std::int64_t position);
    // Drops the class's terms that no longer hold; true when it changed.
    virtual bool ValidateClass();
    // True when the class has no terms left.
    virtual bool IsEmpty();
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

    // --- deleting constructs -------------------------------------------------------
    // Appends (class index, construct position) for every class that refers
    // to one of the positions; true when any does.
    bool DependentConstructs(const fw::Array<std::int64_t>& positions,
                             std::vector<std::pair<std::int64_t, std::int64_t>>& pairs);
    // From the last class to the first: each drops what no longer holds, and
    // one that changed and is left empty is removed. True when any changed.
    bool ValidateClasses();

private:
    fw::WeakRef<Grid> grid_;
};

} // namespace tv
