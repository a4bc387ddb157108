#pragma once
// An ordered list of knowledge nodes, which it refers to without owning (the
// net owns them). A list made with a map keeps each member once: the net's
// own list indexes names (folded for case) so net nodes of one name share a
// knowledge node; working lists keep a member set. Running operations take
// the last position once, so members added meanwhile wait for the next pass.
#include <cstdint>
#include <vector>

#include <QSet>
#include <QString>

#include "framework/core/Dictionary.h"
#include "framework/core/Ref.h"

namespace tv {

class KNet;
class KNode;

class KNodes : public fw::Object {
public:
    // Rows of truth codes, one column per member of the list that wrote them.
    using MarkRows = std::vector<std::vector<std::int64_t>>;

    explicit KNodes(bool withMap);
    QString className() const override { return QStringLiteral("KNodes"); }
    static fw::Ref<KNodes> EnsureNodes(fw::Ref<KNodes>& list, bool withMap);

    // The member at a position; outside 0…Bound raises OutOfBoundsException.
    KNode& operator[](std::int64_t position) const;
    std::int64_t Bound() const { return std::int64_t(mNodes.size()) - 1; }
    void Append(KNode& node) { mNodes.push_back(&node); }
    void Insert(std::int64_t position, KNode& node);
    // Removes every member (and forgets them, so they may come again).
    void Empty();
    bool HasMap() const { return withMap_; }

    // The position of the knowledge node standing for a net node of that
    // name, made by the net now when the name is new.
    std::int64_t AddNode(KNet& net, std::int64_t netNode, const QString& name, std::int64_t mark);
    void AddNode(KNode& node);
    // markOnly: only records the node in the member set, so it is refused later.
    void AddNode(KNode& node, bool markOnly);
    bool Contains(const KNode& node) const;

    KNode* GetNodeByName(const QString& name) const;
    // The position of the member of that name, looked up in the name index
    // of a list made with a map; -1 when there is none.
    std::int64_t PositionOf(const QString& name) const;
    std::int64_t GetNodeNumByName(const QString& name) const;
    // A new list of the members with a truth value; nil when none has one.
    fw::Ref<KNodes> WithTV() const;
    std::vector<std::int64_t> GetTV() const;
    // Appends the members' truth codes as a row, unless seen knows them.
    // True when a row was added (with a seen set, only when it was new).
    bool UpdateMarkArray(MarkRows& marks, QSet<QString>* seen) const;

    void Propagate(KNet& net);
    void PropagateDef(KNet& net);
    void FixBarePrefs();

    QString Str(bool withLinks) const;
    // The same appended to `out`.
    void AppendStr(QString& out, bool withLinks) const;
    // The names, one blank between, then a line end.
    QString List() const;
    // The members' symbols in order of their names, joined by " ⊓ ".
    QString SymStr(bool clear);

    std::vector<KNode*> mNodes;

private:
    void remember(const KNode& node);

    bool withMap_;
    fw::Ref<fw::Dictionary> names_;   // made by the first name added
    // Agendas are small and made at every step of a search: their members
    // are looked up in a short list until it grows past a few.
    std::vector<const KNode*> few_;
    QSet<const KNode*> members_;
};

} // namespace tv
