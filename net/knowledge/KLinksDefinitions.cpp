// Definitions enforced in both directions: an open conjunction (disjunction)
// takes its value when every member has it; a false conjunction (true
// disjunction) whose one remaining member is open gives that member the value
// that makes the definition fail.
#include "net/knowledge/KLinks.h"

#include "net/knowledge/KNet.h"
#include "net/knowledge/KNode.h"
#include "util/OStream.h"
#include "util/StringU.h"

namespace tv {

namespace {

const QString kAnd = QStringLiteral(" \u2293 ");

std::uint32_t definitionWord(bool sense) { return KNode::SatFlag(!sense) + 80u; }

void explainDefinition(KNet& net, const KLinks& list, const KLink* except, const KNode* first) {
    if (net.Explain() && net.OSE)
        net.OSE->Writeln(list.SymStr(except, first, kAnd) + QStringLiteral(" \u2291 ")
                         + (net.KNE ? net.KNE->SymStr(true) : QString()));
}

void checkLine(KNet& net, const char* what, const KNode& node) {
    if (net.Debug() && net.OSE)
        net.OSE->Writeln(QLatin1String(what) + node.mName + QLatin1Char(' ') + StringU::Hex64(node.mTV));
}

// Every member has the sense value: so has the node (which a node of the
// opposite value makes inconsistent); then the trace lines.
void settle(KNet& net, const KLinks& list, KNode& node, bool sense, const char* what) {
    const std::uint32_t w = definitionWord(sense);
    if (node.SetTV(net, sense, w, w))
        net.AddAgenda(node, false);
    explainDefinition(net, list, nullptr, nullptr);
    checkLine(net, what, node);
}

} // namespace

void KLinks::PropagateDefSat(KNet& net, KNode& node, bool sense) {
    for (const KLink& link : mLinks)
        if (!link.IsTV(sense))
            return;
    settle(net, *this, node, sense, "CHECK DEFINITION SATISFIED: ");
}

void KLinks::PropagateDefNotSat(KNet& net, KNode& node, bool sense) {
    KLink* open = nullptr;
    bool both = false;
    for (KLink& link : mLinks) {
        bool has = false;
        bool hasOpposite = false;
        link.GetTV(sense, has, hasOpposite);
        if (has && hasOpposite)
            both = true;
        else if (hasOpposite)
            return;   // the definition fails already
        else if (!has) {
            if (both || open)
                return;
            open = &link;
        }
    }
    if (open) {
        if (both)
            return;
        open->SetTV(net, !sense, 80u, 80u);
        node.mTV |= KNode::SatFlag(!sense);
        explainDefinition(net, *this, open, &node);
        checkLine(net, "CHECK DEFINITION NOT SATISFIED: ", node);
        return;
    }
    settle(net, *this, node, sense, "CHECK DEFINITION NOT SATISFIED: ");
}

} // namespace tv
