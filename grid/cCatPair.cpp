/*
 * Ties a category number to its label and lets the construct correct both through Validate.
 */
#include "grid/cCatPair.h"

#include "grid/Construct.h"

namespace tv {

void cCatPair::Constructor(std::int64_t category, const QString& text) {
    idx = category;
    label = text;
}

void cCatPair::Constructor(const fw::Ref<Construct>& construct, std::int64_t category) {
    Constructor(category, construct->GetCatLabel(category + 1));
}

fw::Ref<cCatPair> cCatPair::Clone() const {
    auto copy = fw::Ref<cCatPair>::make();
    copy->Constructor(idx, label);
    return copy;
}

void cCatPair::Validate(const fw::Ref<Construct>& construct) {
    // Range entry 0 is the whole scale, so category 2 is entry 3; the construct may change both
    // local values, which are then written back.
    std::int64_t entry = idx + 1;
    QString text = label;
    construct->ValidateCategory(entry, text);
    if (entry != idx + 1)
        idx = entry - 1;
    if (text != label)
        label = text;
}

} // namespace tv
