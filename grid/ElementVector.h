#pragma once
// The grid's list of elements in stored order; an element's index here is its
// element number.
#include <cstdint>

#include "framework/core/Dictionary.h"
#include "grid/Element.h"
#include "grid/VariantVector.h"

namespace tv {

class ElementVector : public VariantVector {
public:
    ElementVector() = default;
    QString className() const override { return QStringLiteral("ElementVector"); }

    // The element at stored index i; OutOfBoundsException past the end.
    virtual fw::Ref<Element> GetElement(std::int64_t i);

    // --- finding, naming, selecting and listing (declared as they are built) ---
};

} // namespace tv
