#pragma once
// What every fuzzed change of a net must keep: a change the net refuses
// (a NetException) leaves it as it was, and whatever it took, the net
// writes again and reads back. Anything else aborts, a fault.
#include <cstdlib>
#include <functional>

#include "net/Map.h"
#include "net/NetException.h"
#include "util/cText.h"

namespace tavrofuzz {

inline void changeNet(tv::Map& net, const std::function<void()>& change) {
    const QString before = net.Encode(false, false);
    try {
        change();
    } catch (const tv::NetException&) {
        if (net.Encode(false, false) != before)
            std::abort();   // a refusal changes nothing
    }
    auto again = tv::Map::New();
    tv::cText written(net.Encode(false, false));
    if (!again->Decode(written))
        std::abort();   // what was taken must read back
}

} // namespace tavrofuzz
