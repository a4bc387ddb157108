#pragma once
// A registry that links an owner, its master, to dependent registries, each
// with a value of any kind. The owner unlinks everything that depends on it
// in one call (Clear) when it goes away, which also drops the registry's
// reference to the master and so ends a cycle between the two.
//
//   auto depend = fw::Ref<tv::cDepend>::make(fw::Variant(window));
//   depend->Add(other, fw::Variant(3));
//   depend->Clear();   // other no longer holds depend; the master is dropped
#include <cstdint>
#include <utility>
#include <vector>

#include "framework/core/Ref.h"
#include "framework/core/Variant.h"

namespace tv {

class cDepend : public fw::Object {
public:
    explicit cDepend(fw::Variant master = {}) : mMaster(std::move(master)) {}
    QString className() const override { return QStringLiteral("cDepend"); }

    // Records the dependent with the value; one already there takes the new value.
    void Add(const fw::Ref<cDepend>& dependent, const fw::Variant& value);
    // Unlinks every dependent (each forgets this registry too), then drops
    // the master. The registry can be used again, without a master.
    void Clear();
    // The dependent at that position (from 0, in the order they were added);
    // raises OutOfBoundsException past the last.
    fw::Ref<cDepend> GetDependent(std::int64_t index) const;
    // Forgets the dependent; nothing when it is not there.
    void Remove(const cDepend& dependent);
    // The value of the dependent at that position; raises past the last.
    fw::Variant GetValue(std::int64_t index) const;

    const fw::Variant& master() const { return mMaster; }

private:
    const std::pair<fw::Ref<cDepend>, fw::Variant>& at(std::int64_t index) const;

    fw::Variant mMaster;
    std::vector<std::pair<fw::Ref<cDepend>, fw::Variant>> mDependents;
};

} // namespace tv
