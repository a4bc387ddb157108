// The master and dependents registry.
#include "util/cDepend.h"

#include <algorithm>

#include "framework/core/Exceptions.h"

namespace tv {

// Links one way only: Clear unlinks both sides, but the dependent holds this registry only if its
// own Add was called too. Entries match by identity, so each dependent appears once.
void cDepend::Add(const fw::Ref<cDepend>& dependent, const fw::Variant& value) {
    for (auto& [d, v] : mDependents)
        if (d.get() == dependent.get()) {
            v = value;
            return;
        }
    mDependents.emplace_back(dependent, value);
}

void cDepend::Clear() {
    while (!mDependents.empty()) {
        // A counted copy, not a reference into the list: Remove erases the entry that may hold the
        // last reference. The front is read afresh each round because both Removes can change the
        // list.
        const fw::Ref<cDepend> dependent = mDependents.front().first;
        dependent->Remove(*this);
        Remove(*dependent);
    }
    mMaster = fw::Variant();
}

void cDepend::Remove(const cDepend& dependent) {
    const auto it = std::find_if(mDependents.begin(), mDependents.end(),
                                 [&](const auto& entry) { return entry.first.get() == &dependent; });
    if (it != mDependents.end())
        mDependents.erase(it);
}

const std::pair<fw::Ref<cDepend>, fw::Variant>& cDepend::at(std::int64_t index) const {
    if (index < 0 || index >= std::int64_t(mDependents.size()))
        throw fw::OutOfBoundsException(QStringLiteral("No dependent %1 of %2").arg(index).arg(mDependents.size()));
    return mDependents[std::size_t(index)];
}

fw::Ref<cDepend> cDepend::GetDependent(std::int64_t index) const { return at(index).first; }

fw::Variant cDepend::GetValue(std::int64_t index) const { return at(index).second; }

} // namespace tv
