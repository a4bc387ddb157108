#pragma once
// A document's "changed since saved" flag that also counts how often it has
// been raised. Every edit raises the flag, already raised or not, so the
// count moves with every change: a keep compares it with the count it saw at
// its last copy and knows the work is as it was without reading it.
//
//   fw::ChangedFlag XChanged;
//   XChanged = true;              // an edit: raised() moves
//   if (XChanged) ...             // reads as the bool it stands for
//   XChanged = false;             // saved: raised() stays
#include <cstdint>

namespace fw {

class ChangedFlag {
public:
    ChangedFlag(bool on = false) : on_(on), raised_(on ? 1 : 0) {}
    ChangedFlag& operator=(bool on) {
        on_ = on;
        if (on)
            ++raised_;
        return *this;
    }
    operator bool() const { return on_; }
    // The times the flag was raised.
    std::uint64_t raised() const { return raised_; }

private:
    bool on_;
    std::uint64_t raised_;
};

} // namespace fw
