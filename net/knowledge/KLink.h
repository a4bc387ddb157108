#pragma once
// One signed, one-way connection of a knowledge node: the node at the other
// end (not owned), whether that node is meant itself (positive) or negated,
// whether the relation is read against its drawn direction (converse), and
// the link role (1 to 13) of the relation that made it. The list holding it
// gives it its use; the link carries the elementary steps of inference.
#include <cstdint>

#include <QString>

namespace tv {

class KNet;
class KNode;

class KLink {
public:
    KLink(KNode* node, bool pos, bool inf, std::uint8_t role) : mNode(node), mPos(pos), mInf(inf), mType(role) {}

    // The signed literal: the node read through the sign.
    bool IsTrue() const;
    bool IsFalse() const;
    bool IsTV(bool value) const { return value ? IsTrue() : IsFalse(); }
    void GetTV(bool value, bool& has, bool& hasOpposite) const;

    // Makes the literal take the value: true with whyTrue, false with whyFalse.
    void SetTV(KNet& net, bool value, std::uint32_t whyTrue, std::uint32_t whyFalse);
    // The holding node became `value`; the other node follows (reasons 1 to 4).
    void Propagate(KNet& net, bool value);
    // A conjunct (disjunct) holding this link changed; mNode is its
    // conjunction (disjunction).
    void SignalC(KNet& net, bool isTrue, bool isFalse);
    void SignalD(KNet& net, bool isTrue, bool isFalse);
    // The scheduling halves alone.
    void SignalC1(KNet& net, bool isTrue, bool isFalse);
    void SignalD1(KNet& net, bool isTrue, bool isFalse);

    // The arrow of a role, drawn from the other end when reversed; "" for a
    // role outside 1 to 13.
    static QString ArrStr(std::int64_t role, bool reversed);
    // indent, arrow, "*" when converse, TAB, the other node's name.
    QString Str(const QString& indent, bool reversed) const;
    // The same appended to `out`, after `before`.
    void AppendStr(QString& out, const QString& indent, bool reversed, QStringView before = {}) const;

    KNode* mNode;
    bool mPos;
    bool mInf;
    std::uint8_t mType;
};

} // namespace tv
