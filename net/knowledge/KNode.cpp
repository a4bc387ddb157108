// Knowledge nodes: the truth-value word, where a relation's links go, passing
// values on, and the node's texts and tables.
#include "net/knowledge/KNode.h"

#include <QStringList>

#include "framework/core/Numbers.h"
#include "net/knowledge/KNet.h"
#include "net/knowledge/KNodes.h"
#include "net/knowledge/KU.h"
#include "util/OStream.h"
#include "util/GeneralUConstants.h"

namespace tv {

// Keeps a node's truth-value word and passes its changes on to linked nodes. SetTV merges into the
// word and SetTVTo replaces it; both call SetupFlags after a truth change, so the flags mirror the
// low two bits and a contradiction reaches the net. AddLink and AddLinkR file the two ends of a
// relation in separate lists, which Propagate, PropagateDef and GetBottomNodes follow later. The
// remaining methods render the node as text or rows of numbers.
KNode::KNode(KNet& net, std::int64_t num, std::uint32_t netNode, const QString& name, std::uint32_t mark)
    : mName(name), mMark(mark), mNum(num) {
    AddNodeNumber(netNode);
    // The low half starts as a copy of the mark word's high half.
    mTV = (mark & 0xFFFF0000u) + (mark >> 16);
    // With mark 0x00310005 the word is now 0x00310031, so the node starts true with reason 3.
    // IsExplore cannot hold yet, as there are no links.
    SetupFlags(net);
}

void KNode::SetTVTo(KNet& net, std::uint32_t word) {
    mTV = word;
    SetupFlags(net);
}

void KNode::SetupFlags(KNet& net) {
    IsTrue = (mTV & 1u) != 0;
    IsFalse = (mTV & 2u) != 0;
    IsOpen = !IsTrue && !IsFalse;
    IsInconsistent = IsTrue && IsFalse;
    // Latches: a later coherent node does not lower the flag, so a new trial has to clear it
    // first.
    if (!net.mIncoherent)
        net.mIncoherent = IsInconsistent;
    if (IsExplore())
        net.AddAgenda(*this, true);
}

bool KNode::SetTV(KNet& net, std::uint32_t value) {
    const std::uint32_t old = mTV;
    // The high half and the marks in bits 8-15 survive, and marks in value are added. Word
    // 0x00310002 with SetTV(0x31) and currWhy 0 becomes 0x00310033: both truth bits, with the new
    // reason in place of the old.
    const std::uint32_t keep = (old & 0xFFFFFF00u) | (value & 0xFF00u);
    const std::uint32_t oldT = old & 3u;
    const std::uint32_t newT = oldT | (value & 3u);
    const std::uint32_t oldR = old & 0xF0u;
    const std::uint32_t newR = value & 0xF0u;
    if (newT == oldT) {
        // False by a negative link, now also by a positive one: the latter reason.
        if (oldR == 0x20u && newR == 0x40u)
            mTV = keep + newT + 0x40u;
        // False tells callers to skip propagation, even when the reason has just changed from 2 to
        // 4 (0x22 to 0x42).
        return false;
    }
    const std::uint32_t reason = net.currWhy != 0 ? std::uint32_t(net.currWhy) : newR;
    mTV = keep + newT + reason;
    SetupFlags(net);
    return true;
}

bool KNode::SetTV(KNet& net, bool value, std::uint32_t whyTrue, std::uint32_t whyFalse) {
    return value ? SetTV(net, whyTrue + 1u) : SetTV(net, whyFalse + 2u);
}

void KNode::AddLink(KNode& node, std::uint8_t role, bool inf) {
    switch (role) {
    case 1:
    case 2: KLinks::EnsureLinks(mLf).AddLink(node, true, inf, role); break;
    case 3:
    case 4:
    case 7:
    case 8: KLinks::EnsureLinks(mLf).AddLink(node, false, inf, role); break;
    case 9:
        // Roles 9 and 10 are drawn from a conjunction to its conjunct: the start keeps the
        // conjunct in mLc, while AddLinkR gives the end node the matching mLcs entry.
        KLinks::EnsureLinks(mLf).AddLink(node, true, inf, role);
        KLinks::EnsureLinks(mLc).AddLink(node, true, inf, role);
        break;
    case 10:
        KLinks::EnsureLinks(mLf).AddLink(node, false, inf, role);
        KLinks::EnsureLinks(mLc).AddLink(node, false, inf, role);
        break;
    case 11:
        // Roles 11 and 12 run the other way, from disjunct to disjunction, so the signal list sits
        // at the start and mLd at the end.
        KLinks::EnsureLinks(mLds).AddLink(node, true, inf, role);
        KLinks::EnsureLinks(mLf).AddLink(node, true, inf, role);
        break;
    case 12:
        KLinks::EnsureLinks(mLds).AddLink(node, false, inf, role);
        // A negative disjunct also has an effect when it turns false, hence the entry in mLb, with
        // inf inverted.
        KLinks::EnsureLinks(mLb).AddLink(node, false, !inf, role);
        break;
    case 13:
        KLinks::EnsureLinks(mLp).AddLink(node, false, inf, role);
        IsPref = true;
        break;
    default: break;
    }
}

void KNode::AddLinkR(KNode& node, std::uint8_t role, bool inf) {
    // Roles 3, 4 and 13 leave no link on the end side, and 5 and 6 none on the start side.
    switch (role) {
    case 1:
    case 2: KLinks::EnsureLinks(mLb).AddLink(node, true, inf, role); break;
    case 5:
    case 6:
    case 7:
    case 8: KLinks::EnsureLinks(mLb).AddLink(node, false, inf, role); break;
    case 9:
        KLinks::EnsureLinks(mLcs).AddLink(node, true, inf, role);
        KLinks::EnsureLinks(mLb).AddLink(node, true, inf, role);
        break;
    case 10:
        KLinks::EnsureLinks(mLcs).AddLink(node, false, inf, role);
        KLinks::EnsureLinks(mLf).AddLink(node, false, !inf, role);
        break;
    case 11:
        KLinks::EnsureLinks(mLb).AddLink(node, true, inf, role);
        KLinks::EnsureLinks(mLd).AddLink(node, true, inf, role);
        break;
    case 12:
        KLinks::EnsureLinks(mLb).AddLink(node, false, inf, role);
        KLinks::EnsureLinks(mLd).AddLink(node, false, inf, role);
        break;
    default: break;
    }
}

void KNode::Propagate(KNet& net) {
    if (IsTrue && mLf)
        mLf->Propagate(net, true);
    if (IsFalse && mLb)
        mLb->Propagate(net, false);
    // Unlike the two value lists above, which need a settled truth bit, the signals go out even
    // while this node is open.
    if (mLcs)
        mLcs->SignalC(net, IsTrue, IsFalse);
    if (mLds)
        mLds->SignalD(net, IsTrue, IsFalse);
    if (net.Explain() && net.KNE) {
        const QString led = net.KNE->SymStr(true);
        if (!led.isEmpty() && net.OSE)
            net.OSE->Writeln(SymStr() + QStringLiteral(" \u2291 ") + led);
    }
}

void KNode::PropagateDef(KNet& net) {
    // Open and false conjunctions are handled and a true one is left alone; for mLd true and false
    // swap places.
    if (mLc) {
        if (IsOpen)
            mLc->PropagateDefSat(net, *this, true);
        else if (IsFalse)
            mLc->PropagateDefNotSat(net, *this, true);
    }
    if (mLd) {
        if (IsOpen)
            mLd->PropagateDefSat(net, *this, false);
        else if (IsTrue)
            mLd->PropagateDefNotSat(net, *this, false);
    }
}

void KNode::GetBottomNodes(KNet& net, KNodes& nodes) {
    // Depth first along the positive backward links, with a stack of its own
    // so that a long chain of implications cannot exhaust the call stack. A
    // node met already (an equivalence, a cycle) is a cause but is not walked
    // again, so the walk ends.
    struct Visit {
        KNode* node;
        std::size_t next;
        bool cause;
    };
    QSet<const KNode*> met{this};
    if (!mLb) {
        nodes.AddNode(*this);
        return;
    }
    std::vector<Visit> walk{{this, 0, false}};
    while (!walk.empty()) {
        const std::size_t top = walk.size() - 1;
        KNode* at = walk[top].node;
        if (walk[top].next >= at->mLb->mLinks.size()) {
            if (!walk[top].cause)
                nodes.AddNode(*at);
            walk.pop_back();
            continue;
        }
        // next is advanced before push_back, which can move the vector's storage; that is also why
        // the entry is reached by index and not by a kept reference.
        const KLink& link = at->mLb->mLinks[walk[top].next++];
        if (!link.mPos)
            continue;
        // Set before the tests below, so a node with a positive backward link does not count as
        // bottom even when that cause is already settled. If A has an open cause B without
        // backward links and a true cause C, the result is B alone.
        walk[top].cause = true;
        KNode* cause = link.mNode;
        if (met.contains(cause))
            continue;
        // May settle the cause as false by preference, which then drops it from the walk.
        cause->NotPref(net, false);
        if (!cause->IsOpen)
            continue;
        met.insert(cause);
        if (cause->mLb)
            walk.push_back({cause, 0, false});
        else
            nodes.AddNode(*cause);
    }
}

QString KNode::Str(bool withLinks) const {
    QString s;
    AppendStr(s, withLinks);
    return s;
}

namespace {

void appendHex8(QString& s, std::uint32_t word) {
    char16_t digits[fw::kMaxHex];
    s.append(reinterpret_cast<const QChar*>(digits), fw::writeHex(word, 8, digits));
}

} // namespace

void KNode::AppendStr(QString& s, bool withLinks) const {
    s += mName;
    s += QLatin1Char('\t');
    appendData(s);
    s += QLatin1String("\t(");
    for (std::size_t i = 0; i < mVisNodes.size(); ++i) {
        if (i > 0)
            s += QLatin1Char(',');
        char16_t digits[fw::kMaxDecimal];
        s.append(reinterpret_cast<const QChar*>(digits), fw::writeDecimal(mVisNodes[i], digits));
    }
    s += QLatin1Char(')');
    s += GeneralU::gEOL;
    if (!withLinks)
        return;
    const QString indent = QStringLiteral("  ");
    const QString itemIndent = QStringLiteral("    ");
    const struct {
        const std::unique_ptr<KLinks>& list;
        QStringView title;
        bool reversed;
    } lists[] = {{mLf, u"Forward", false},          {mLb, u"Backward", true},
                 {mLc, u"Conjuncts", false},        {mLd, u"Disjuncts", true},
                 {mLcs, u"Conjunct signal", true},  {mLds, u"Disjunct signal", false},
                 {mLp, u"Prefers", false}};
    for (const auto& l : lists)
        if (l.list)
            l.list->AppendStr(s, l.title, l.reversed, indent, itemIndent);
}

void KNode::appendData(QString& s) const {
    s += mName;
    s += QLatin1Char('\t');
    appendHex8(s, mTV);
    s += QLatin1Char('\t');
    appendHex8(s, mMark);
}

QString KNode::DataStr() const {
    QString s;
    appendData(s);
    return s;
}

QString KNode::SymStr() const { return KU::SymStr(IsTrue, IsFalse) + mName; }

std::vector<std::int64_t> KNode::GetData() const {
    std::vector<std::int64_t> data{std::int64_t(mTV), std::int64_t(mMark)};
    for (std::uint32_t v : mVisNodes)
        data.push_back(std::int64_t(v));
    return data;
}

std::vector<KLinks::Row> KNode::GetLinks() const {
    std::vector<KLinks::Row> table;
    // The position is the kind number passed to GetLinks, and an absent list still uses up its
    // number: a node with preferences alone gives rows of kind 6.
    const KLinks* lists[] = {mLf.get(), mLb.get(), mLc.get(), mLd.get(), mLcs.get(), mLds.get(), mLp.get()};
    for (std::int64_t kind = 0; kind < 7; ++kind)
        if (lists[kind])
            lists[kind]->GetLinks(table, kind);
    return table;
}

} // namespace tv
