#pragma once
// One snapshot of the live objects (fw::LiveObjects): class name, object ID
// and reference count of each, in registry order. Capture appends to what
// the snapshot holds; Empty clears it. GetDifference, called on a baseline
// with a later snapshot, lists the objects of the later one whose IDs the
// baseline lacks, each as its 1-based position there (NStr "###0"), ": " and
// its entry text:
//
//   base.Capture();  …  later.Capture();
//   base.GetDifference(later);   // "  12: 1 187 Grid\n"
#include <cstdint>

#include <QString>

#include "framework/core/Array.h"

namespace tv {

class MemDump {
public:
    fw::Array<QString> objClass;
    fw::Array<std::int64_t> objID;
    fw::Array<std::int64_t> objRefs;

    // Appends one entry per live object.
    void Capture();
    // The last index; -1 when empty.
    std::int64_t Bound() const { return objClass.ubound(); }
    // Reference count, a blank, object ID, a blank, class name.
    QString GetStr(std::int64_t i) const;
    QString GetDifference(const MemDump& later) const;
    void Empty();
};

} // namespace tv
