// Reads arbitrary bytes the two ways a net canvas takes what is pasted or
// dropped on it: as text (a web address, or lines that become nodes) and as
// net data (a fragment merged into the net). Merging refuses a fragment with
// a NetException before it changes anything; whatever was pasted, the net
// must write again and read back. A crash, a hang, a sanitizer report or
// any other escaping exception is a fault.
//
// Where an input's time goes in the sanitizer build (perf): the sanitizers'
// allocator and its stack records, libFuzzer's bookkeeping of the features
// it reaches, and the reading and merging; a refusal's exception names its
// stack's frames only once each. No window, control or font is made per input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "fuzz/NetFuzzSupport.h"
#include "net/Map.h"
#include "net/NetException.h"
#include "net/PastedText.h"
#include "util/cText.h"
#include "util/GeneralU.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    tv::GeneralU::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input = tavrofuzz::bytes(data, size);
    auto net = tv::Map::New();
    net->AddDefaults();
    net->AddNode(0, 0, 0, QStringLiteral("Base"));

    // As text: every node it names joins the net.
    const tv::cText asText(input);
    const tv::PastedText pasted(asText.GetData());
    for (const tv::PastedNode& node : pasted.nodes)
        net->AddNode(-1, 0, 0, 0, 0, node.label, node.note, 0, false);

    // As net data: a fragment that reads is merged, or refused unchanged.
    auto fragment = tv::Map::New();
    tv::cText asNet(input);
    if (fragment->Decode(asNet)) {
        fragment->SurroundRectNormal();
        fragment->SetSelectAll(1, false);
        tavrofuzz::changeNet(*net, [&] { net->PasteMap(*fragment); });
        return 0;
    }
    tavrofuzz::changeNet(*net, [] {});
    return 0;
}
