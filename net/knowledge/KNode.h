#pragma once
// One proposition of a knowledge net: the logical reading of the net nodes
// of one name. Its truth-value word mTV holds the truth bits (1 true, 2 false,
// 3 both, 0 open), the reason in bits 4-7, the conjunct-false (0x100),
// disjunct-true (0x200) and preference (0x400, 0x800) marks, and the high
// half of the net node's mark word in bits 16-31. Truth bits only grow
// through SetTV; SetTVTo writes a whole word. Seven link lists, each made on
// its first link, carry values to the neighbours.
//
//   node.SetTV(net, 0x31);   // true, reason 3 (or the net's current reason)
#include <cstdint>
#include <memory>
#include <vector>

#include <QSet>
#include <QString>

#include "net/knowledge/KLinks.h"

namespace tv {

class KNet;
class KNodes;

class KNode {
public:
    KNode(KNet& net, std::int64_t num, std::uint32_t netNode, const QString& name, std::uint32_t mark);
    KNode(const KNode&) = delete;
    KNode& operator=(const KNode&) = delete;

    void AddNodeNumber(std::uint32_t netNode) { mVisNodes.push_back(netNode); }
    void SetTVTo(KNet& net, std::uint32_t word);
    void SetupFlags(KNet& net);
    // Merges value into the word; true when the truth bits changed.
    bool SetTV(KNet& net, std::uint32_t value);
    bool SetTV(KNet& net, bool value, std::uint32_t whyTrue, std::uint32_t whyFalse);
    std::uint32_t TV() const { return mTV & 3u; }
    bool HasTV() const { return (mTV & 3u) != 0; }
    bool IsTV(bool value) const { return value ? IsTrue : IsFalse; }
    bool IsDef() const { return mLc || mLd; }
    // A definition whose value no member explains yet.
    bool IsExplore() const {
        if (IsFalse && mLc && (mTV & 0x100u) == 0)
            return true;
        return IsTrue && mLd && (mTV & 0x200u) == 0;
    }
    static std::uint32_t SatFlag(bool disjunctive) { return disjunctive ? 0x200u : 0x100u; }

    // The links of a drawn relation on its start side and on its end side.
    void AddLink(KNode& node, std::uint8_t role, bool inf);
    void AddLinkR(KNode& node, std::uint8_t role, bool inf);

    void Propagate(KNet& net);
    void PropagateDef(KNet& net);
    // The bottom causes below this node; the walk enters each node once.
    void GetBottomNodes(KNet& net, KNodes& nodes);

    // Preferences.
    bool GetDefPref(bool& isPref);
    void TransitizePrefs();
    void PrefSet(KNet& net);
    void NotPref(KNet& net, bool value);
    void FixPrefs();
    void FixPrefs(const QHash<const KNode*, bool>& signs);

    QString Str(bool withLinks) const;
    // The same appended to `out` (a listing of many nodes is one text).
    void AppendStr(QString& out, bool withLinks) const;
    QString DataStr() const;
    QString SymStr() const;
    std::vector<std::int64_t> GetData() const;
    std::vector<KLinks::Row> GetLinks() const;

    QString mName;
    std::uint32_t mMark = 0;
    std::vector<std::uint32_t> mVisNodes;
    bool IsTrue = false;
    bool IsFalse = false;
    std::uint32_t mTV = 0;
    std::unique_ptr<KLinks> mLf;   // forward: followed when this node becomes true
    std::unique_ptr<KLinks> mLb;   // backward: followed when it becomes false
    std::unique_ptr<KLinks> mLd;   // disjuncts of this disjunction
    std::unique_ptr<KLinks> mLc;   // conjuncts of this conjunction
    std::unique_ptr<KLinks> mLds;  // the disjunctions this node is a disjunct of
    std::unique_ptr<KLinks> mLcs;  // the conjunctions this node is a conjunct of
    std::unique_ptr<KLinks> mLp;   // prefers
    bool IsPref = false;
    std::int64_t mNum = 0;
    bool IsOpen = true;
    bool IsPrefC = false;
    bool IsPrefD = false;
    bool IsInconsistent = false;

private:
    void appendData(QString& out) const;
};

} // namespace tv
