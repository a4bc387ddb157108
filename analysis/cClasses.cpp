#include "analysis/cClasses.h"

namespace tv {

fw::Ref<cClass> cClasses::GetClass(std::int64_t i) {
    if (i < 0 || i > Bound())
        return {};
    return (*data)[i].toRef<cClass>();
}

bool cClass::FindConstruct(std::int64_t) { return false; }

bool cClass::ValidateClass() { return false; }

bool cClass::IsEmpty() { return true; }

bool cClasses::DependentConstructs(const fw::Array<std::int64_t>& positions,
                                   std::vector<std::pair<std::int64_t, std::int64_t>>& pairs) {
    bool found = false;
    for (std::int64_t i = 0; i <= Bound(); ++i) {
        const auto c = GetClass(i);
        if (!c)
            continue;
        for (const std::int64_t k : positions)
            if (c->FindConstruct(k)) {
                pairs.emplace_back(i, k);
                found = true;
            }
    }
    return found;
}

bool cClasses::ValidateClasses() {
    bool changed = false;
    for (std::int64_t i = Bound(); i >= 0; --i) {
        const auto c = GetClass(i);
        if (!c || !c->ValidateClass())
            continue;
        changed = true;
        if (c->IsEmpty())
            Remove(i);
    }
    return changed;
}

} // namespace tv
