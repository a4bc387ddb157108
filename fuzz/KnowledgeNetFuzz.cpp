// Reads a net and a script's requests from arbitrary bytes: the first line
// is the node-type list, the second the link-type list, the third the keyed
// operations (keys separated by TAB, operations by "|", each starting with
// the operation's name: get, ai, set, a2i or a), and the rest a net file.
// A knowledge net is built over the net and asked, with the step budget
// lowered so that searches end. A refusal must be a NetException (or, from
// the work, an exception of the system) with a message, and after it every
// node must have the word it had before the operation; a crash, a hang, a
// sanitizer report or another escaping exception is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "framework/core/Exceptions.h"
#include "fuzz/FuzzSupport.h"
#include "net/Map.h"
#include "net/knowledge/KNet.h"
#include "text/LogStream.h"
#include "util/cText.h"
#include "util/GeneralU.h"
#include "util/GeneralUAlerts.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    tv::GeneralU::Init();
    tv::GeneralU::SetLogDestination(tv::GeneralU::LogDestination::Memory);
    tv::KNet::SetStepBudget(100000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString input = QString::fromUtf8(tavrofuzz::bytes(data, size));
    const QStringList parts = input.split(QLatin1Char('\n'));
    if (parts.size() < 4)
        return 0;
    auto net = tv::Map::New();
    tv::cText text(parts.mid(3).join(QLatin1Char('\n')).toUtf8());
    if (!net->Decode(text))
        return 0;
    fw::Ref<tv::KNet> k;
    try {
        k = fw::Ref<tv::KNet>::make(net, QString(), parts[0], parts[1], false);
    } catch (const fw::RuntimeException& e) {
        if (e.message().isEmpty())
            std::abort();
        return 0;
    }
    tv::GeneralU::CloseLog();   // the listing of every input would only grow
    for (const QString& op : parts[2].split(QLatin1Char('|')).mid(0, 8)) {
        const QStringList fields = op.split(QLatin1Char('\t'));
        std::vector<fw::Variant> keys;
        for (const QString& f : fields.mid(1, 6))
            keys.emplace_back(f);
        const std::vector<std::int64_t> before = k->mNodes->GetTV();
        try {
            const QString& what = fields[0];
            if (what == QLatin1String("get"))
                (void)k->kGet(keys, {}, {}, {});
            else if (what == QLatin1String("ai"))
                (void)k->kGetAI(keys);
            else if (what == QLatin1String("set"))
                k->kSet(keys, {}, {});
            else if (what == QLatin1String("a2i"))
                (void)k->kGetA2I(keys);
            else
                (void)k->kGetA(keys);
        } catch (const fw::RuntimeException& e) {
            if (e.message().isEmpty() || k->mNodes->GetTV() != before)
                std::abort();
        }
    }
    return 0;
}
