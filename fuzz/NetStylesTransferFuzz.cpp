// Reads arbitrary bytes as the styles dialog reads a net file to copy styles
// from: decoded into a net of its own, whose styles a fixed net then takes
// (a chart node, a special node, plain nodes with marks, links). A transfer
// the net cannot hold is refused with a NetException before anything
// changes; whatever was taken, the net must write again and read back, and
// the text the transfer wrote of the net as it stood must be the net's text
// before it. A crash, a hang, a sanitizer report or any other escaping
// exception is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "fuzz/NetFuzzSupport.h"
#include "net/Map.h"
#include "net/NetException.h"
#include "net/Node.h"
#include "util/cText.h"
#include "util/GeneralU.h"

namespace {

// Two node types, a link type, a mark type; a chart node (type -1) and a
// plain node linked to it.
const char kFixedNet[] =
    "\tC\t9\tFFFFFF\t\t32\nD\t1\nCreator\tTest\nT\t2\n"
    "0\t0\tGeneva\t9\t1\t0\t000000\tFFFFFF\t000000\t000000\t4\t2\t0\t\tBox\n"
    "2\t0\tGeneva\t9\t1\t8\t000000\tFFFFFF\t000000\t000000\t4\t2\t0\tpdf\tIdea\n"
    "A\t2\n1\t0\t0\t0\t1\t0\t000000\t000000\t000000\t000000\tArrow\n7\t00FF00\tFF0000\tOld\n"
    "M\t1\nFF0000\t0000FF\tMark\n"
    "N\t1\t0\t-1\nG0\t0\t0\t0\t60\t30\tchart\t\nR\t0\t0\t40\t20\nG\t0\t-1\t0\nL\t0\t0\n";

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    tv::GeneralU::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto net = tv::Map::New();
    tv::cText fixed(kFixedNet);
    if (!net->Decode(fixed))
        std::abort();
    net->AddDefaults();
    auto plain = net->AddNode(1, 100, 0, QStringLiteral("Plain"));
    plain->mark = 0x0145;
    auto special = net->AddNode(0, 200, 0, QStringLiteral("Special"));
    special->type = 1024 + 1;
    special->mark = 0x0905;   // a state past the end of the list
    if (!net->Nodes.isEmpty())
        net->LinkEdit(net->Nodes[0], plain, 1, false, false);

    auto source = tv::Map::New();
    tv::cText text(tavrofuzz::bytes(data, size));
    if (!source->Decode(text))
        return 0;
    // As the canvas transfers: the net's text as it stood is written in the
    // transfer's own pass, and must be the text the net had before it.
    tavrofuzz::changeNet(*net, [&] {
        const QString before = net->Encode(false, false);
        QString asItStood;
        net->TransferStyles(*source, &asItStood);
        if (asItStood != before)
            std::abort();
    });
    return 0;
}
