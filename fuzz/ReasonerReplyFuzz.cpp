// Feeds bytes to the reasoner console's reply framing in pieces the input
// chooses, as a socket delivers them, parses the reply with both list
// parsers and reads the input as a server address. A crash, a hang, a
// sanitizer report, an exception, a reply holding a carriage return, a reply
// longer than the cap or a port of 0 is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "tools/ReasonerUtilities.h"

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

void checkNames(const QStringList& names) {
    for (const QString& name : names)
        check(!name.contains(QLatin1Char('\r')));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    using namespace tv::ReasonerUtilities;
    // The first byte is the piece size; the rest arrives in pieces of it.
    const qsizetype piece = qsizetype(data[0]) + 1;
    const QByteArray input = tavrofuzz::bytes(data + 1, size - 1);
    ReplyLine line;
    PieceDecoder decoder;
    for (qsizetype at = 0; at < input.size() && !line.done(); at += piece) {
        const QByteArray part = input.mid(at, piece);
        line.append(part);
        decoder.decode(part);
    }
    const QString reply = line.done() ? line.reply() : kDataFailure;
    check(!reply.contains(QLatin1Char('\r')));
    check(reply.size() <= kMaxReplyLine);
    checkNames(ReasonerListToArray(reply, false, false));
    checkNames(ReasonerListToArray(reply, true, true));
    checkNames(ReasonerListListToArray(reply, false, false));
    checkNames(ReasonerListListToArray(reply, true, true));
    const Address address = ParseAddress(QString::fromUtf8(input));
    check(address.port > 0);
    check(!address.host.contains(QLatin1Char(':')));
    check(FrameRequest(reply).endsWith("\r\n"));
    return 0;
}
