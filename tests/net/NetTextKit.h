#pragma once
// What the net text tests share: a net read from a text written with TABs and
// LFs, the reason of a failed read shown when the test did not expect it.
#include "NetKit.h"

namespace nettest {

inline fw::Ref<tv::Map> readNet(const QString& text, bool expectOk = true) {
    auto net = tv::Map::New();
    EXPECT_EQ(net->Decode(text), expectOk) << qPrintable(net->ReadError());
    return net;
}

} // namespace nettest
