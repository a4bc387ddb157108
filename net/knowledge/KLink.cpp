// The elementary steps of inference along one link.
#include "net/knowledge/KLink.h"

#include <QStringBuilder>
#include <QStringList>

#include "net/knowledge/KNet.h"
#include "net/knowledge/KNode.h"

namespace tv {

// Truth and falsity are two separate flags of the node, so a literal that is not true need not be
// false; a negative link just swaps them.
bool KLink::IsTrue() const { return mPos ? mNode->IsTrue : mNode->IsFalse; }
bool KLink::IsFalse() const { return mPos ? mNode->IsFalse : mNode->IsTrue; }

void KLink::GetTV(bool value, bool& has, bool& hasOpposite) const {
    has = IsTV(value);
    hasOpposite = IsTV(!value);
}

void KLink::SetTV(KNet& net, bool value, std::uint32_t whyTrue, std::uint32_t whyFalse) {
    // For a negative link the value turns round: making the literal false asks for a true node.
    // The node goes on the agenda only if SetTV returns true.
    if (mNode->SetTV(net, value == mPos, whyTrue, whyFalse))
        net.AddAgenda(*mNode, false);
}

void KLink::Propagate(KNet& net, bool value) {
    // The reason records which of the four cases passed the value on.
    std::uint32_t word;
    // Each pair of value and sign has its own word: true over a negative link gives 0x22, false
    // over a positive one 0x42.
    if (value)
        word = mPos ? 0x31u : 0x22u;
    else
        word = mPos ? 0x42u : 0x11u;
    if (mNode->SetTV(net, word))
        net.AddAgenda(*mNode, false);
}

void KLink::SignalC(KNet& net, bool isTrue, bool isFalse) {
    const bool memberTrue = mPos ? isTrue : isFalse;
    const bool memberFalse = mPos ? isFalse : isTrue;
    // A true member may complete the conjunction, so it is scheduled unless already true. This
    // test comes first: a member both true and false schedules and leaves no mark.
    if (memberTrue) {
        if (!mNode->IsTrue)
            net.AddAgenda(*mNode, true);
    } else if (memberFalse) {
        // The conjunction's falsity is explained, so exploration leaves it.
        mNode->mTV |= 0x100u;
    }
}

// The mirror of SignalC: a false member may complete the disjunction's falsity, while a true one
// merely marks it.
void KLink::SignalD(KNet& net, bool isTrue, bool isFalse) {
    const bool memberTrue = mPos ? isTrue : isFalse;
    const bool memberFalse = mPos ? isFalse : isTrue;
    if (memberFalse) {
        if (!mNode->IsFalse)
            net.AddAgenda(*mNode, true);
    } else if (memberTrue) {
        // Or-ing in a bit other than SignalC's keeps whatever mTV already holds.
        mNode->mTV |= 0x200u;
    }
}

// Schedules under the same condition as SignalC but never touches mTV.
void KLink::SignalC1(KNet& net, bool isTrue, bool isFalse) {
    if ((mPos ? isTrue : isFalse) && !mNode->IsTrue)
        net.AddAgenda(*mNode, true);
}

void KLink::SignalD1(KNet& net, bool isTrue, bool isFalse) {
    if ((mPos ? isFalse : isTrue) && !mNode->IsFalse)
        net.AddAgenda(*mNode, true);
}

namespace {

// The arrow of a role as the listing draws it, shared by every link line.
const QString& arrowOf(std::int64_t role, bool reversed) {
    // Entry role - 1 belongs to a role in both lists, so a new arrow needs the same place in each
    // and a wider range check below.
    static const QStringList forward = QStringLiteral(
        "\u2014\u2014>;\u2014\u2014\u2014;\u2014|\u2014>;\u2014|\u2014;\u2014||\u2014>;\u2014||\u2014;"
        "\u2014|||\u2014>;\u2014|||\u2014;\u2014\u2014\u2B25;\u2014|\u2014\u2B25;\u2014\u2014>>;"
        "\u2014||\u2014>>;\u2014<\u2014").split(QLatin1Char(';'));
    static const QStringList backward = QStringLiteral(
        "<\u2014\u2014;\u2014\u2014\u2014;<\u2014|\u2014;\u2014|\u2014;\u2014||\u2014>;\u2014||\u2014;"
        "<\u2014|||\u2014;\u2014|||\u2014;\u2B25\u2014\u2014;\u2B25\u2014|\u2014;<<\u2014\u2014;"
        "<<\u2014||\u2014;\u2014>\u2014").split(QLatin1Char(';'));
    // The function returns a reference, so the empty text has to outlive the call as well.
    static const QString none;
    if (role < 1 || role > 13)
        return none;
    return (reversed ? backward : forward)[role - 1];
}

} // namespace

QString KLink::ArrStr(std::int64_t role, bool reversed) { return arrowOf(role, reversed); }

QString KLink::Str(const QString& indent, bool reversed) const {
    QString s;
    // The longest arrows take six characters, "*" and TAB two more: hence 8.
    s.reserve(indent.size() + 8 + mNode->mName.size());
    AppendStr(s, indent, reversed);
    return s;
}

void KLink::AppendStr(QString& out, const QString& indent, bool reversed, QStringView before) const {
    // One addition: a listing holds thousands of these.
    out += before % indent % arrowOf(mType, reversed) % (mInf ? QStringView(u"*\t") : QStringView(u"\t")) %
           mNode->mName;
}

} // namespace tv
