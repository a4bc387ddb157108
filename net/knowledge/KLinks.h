#pragma once
// The links of one kind that a knowledge node keeps (forward, backward,
// conjuncts, disjuncts, their signal lists, prefers), in the order added. A
// node makes a list when its first link of that kind comes, so an absent
// list means none of that kind. Running operations take the last position
// once: a link added meanwhile is not visited by that pass.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <QHash>
#include <QSet>
#include <QString>

#include "net/knowledge/KLink.h"

namespace tv {

class KNet;
class KNode;
class KNodes;

class KLinks {
public:
    using Row = std::array<std::int64_t, 5>;

    static KLinks& EnsureLinks(std::unique_ptr<KLinks>& list);

    void Append(const KLink& link) { mLinks.push_back(link); }
    std::int64_t Bound() const { return std::int64_t(mLinks.size()) - 1; }
    // The link at a position; outside 0…Bound raises OutOfBoundsException.
    KLink& operator[](std::int64_t position);
    void AddLink(KNode& node, bool sign, bool converse, std::int64_t role);

    // indent + title, then one line per link (itemIndent, arrow, name), then
    // an empty line's end.
    QString Str(const QString& title, bool reversed, const QString& indent, const QString& itemIndent) const;
    // The same appended to `out`.
    void AppendStr(QString& out, QStringView title, bool reversed, const QString& indent,
                   const QString& itemIndent) const;
    // One row per link: kind, the other node's number, sign, converse, role.
    void GetLinks(std::vector<Row>& table, std::int64_t kind) const;

    void Propagate(KNet& net, bool value);
    void SignalC(KNet& net, bool isTrue, bool isFalse);
    void SignalD(KNet& net, bool isTrue, bool isFalse);

    // Definitions: this list defines `node` (conjuncts when sense is true,
    // disjuncts when false).
    void PropagateDefSat(KNet& net, KNode& node, bool sense);
    void PropagateDefNotSat(KNet& net, KNode& node, bool sense);

    // The other nodes' symbolic texts but except's, first's in front.
    QString SymStr(const KLink* except, const KNode* first, const QString& separator) const;

    // Preferences (on definition lists and preference lists).
    bool CheckPref();
    // Collects into found what the preference links reach; each node's own
    // list is entered once per closure (descended), so cycles end.
    void Transitize(KNodes& found, bool markOnly, QSet<const KNode*>& descended);
    void PrefSet(KNet& net, bool value);
    bool NotTV(KNet& net, bool value) const;
    bool NotTV1(KNet& net, bool value) const;
    void FixPrefs();
    QHash<const KNode*, bool> GetNodesPos() const;
    void FixPrefs(const QHash<const KNode*, bool>& signs);

    std::vector<KLink> mLinks;
};

} // namespace tv
