// Link lists: adding, running over them, their table and texts.
#include "net/knowledge/KLinks.h"

#include <QStringBuilder>
#include <QStringList>

#include "framework/core/Array.h"
#include "net/knowledge/KNode.h"
#include "util/GeneralUConstants.h"

namespace tv {

// The caller's pointer keeps ownership; the reference returned lasts only as long as that list
// does.
KLinks& KLinks::EnsureLinks(std::unique_ptr<KLinks>& list) {
    if (!list)
        list = std::make_unique<KLinks>();
    return *list;
}

KLink& KLinks::operator[](std::int64_t position) {
    // The sign is tested before the cast to an unsigned index. An empty list has Bound -1, so
    // every position raises.
    if (position < 0 || position > Bound())
        fw::detail::throwOutOfBounds(qsizetype(position), qsizetype(Bound()));
    return mLinks[std::size_t(position)];
}

void KLinks::AddLink(KNode& node, bool sign, bool converse, std::int64_t role) {
    // Keeps the node's address, so the node must outlive the link. The role is cut to eight bits,
    // which the roles 1 to 13 fit.
    mLinks.emplace_back(&node, sign, converse, std::uint8_t(role));
}

QString KLinks::Str(const QString& title, bool reversed, const QString& indent, const QString& itemIndent) const {
    QString s;
    AppendStr(s, title, reversed, indent, itemIndent);
    return s;
}

void KLinks::AppendStr(QString& out, QStringView title, bool reversed, const QString& indent,
                       const QString& itemIndent) const {
    out += indent % title % GeneralU::gEOL;
    // The line end goes before each link but the first, and the one after the loop closes the
    // last. An empty list thus gives its title and an empty line.
    for (std::size_t i = 0; i < mLinks.size(); ++i)
        mLinks[i].AppendStr(out, itemIndent, reversed, i > 0 ? QStringView(GeneralU::gEOL) : QStringView());
    out += GeneralU::gEOL;
}

void KLinks::GetLinks(std::vector<Row>& table, std::int64_t kind) const {
    for (const KLink& link : mLinks)
        table.push_back({kind, link.mNode->mNum, link.mPos ? 1 : 0, link.mInf ? 1 : 0, std::int64_t(link.mType)});
}

void KLinks::Propagate(KNet& net, bool value) {
    const std::size_t n = mLinks.size();
    // Going by index matters: a link appended during the pass may reallocate the vector, which
    // would invalidate the iterators of a range-based loop.
    for (std::size_t i = 0; i < n; ++i)
        mLinks[i].Propagate(net, value);
}

void KLinks::SignalC(KNet& net, bool isTrue, bool isFalse) {
    const std::size_t n = mLinks.size();
    for (std::size_t i = 0; i < n; ++i)
        mLinks[i].SignalC(net, isTrue, isFalse);
}

void KLinks::SignalD(KNet& net, bool isTrue, bool isFalse) {
    const std::size_t n = mLinks.size();
    for (std::size_t i = 0; i < n; ++i)
        mLinks[i].SignalD(net, isTrue, isFalse);
}

// Joins without a stray separator, whether first is null, the list is empty or a link is left out.
QString KLinks::SymStr(const KLink* except, const KNode* first, const QString& separator) const {
    QStringList texts;
    if (first)
        texts << first->SymStr();
    for (const KLink& link : mLinks)
        if (&link != except)
            texts << link.mNode->SymStr();
    return texts.join(separator);
}

} // namespace tv
