// Node lists: members, name look-ups, truth words and rows, texts.
#include "net/knowledge/KNodes.h"

#include <algorithm>

#include <QStringList>

#include "framework/core/Array.h"
#include "framework/core/Text.h"
#include "framework/core/Variant.h"
#include "net/knowledge/KNet.h"
#include "net/knowledge/KNode.h"
#include "util/GeneralUConstants.h"

namespace tv {

KNodes::KNodes(bool withMap) : withMap_(withMap) {}

// Both stores of the member set go along with the list, since a node left in either one would be
// refused by a later AddNode.
void KNodes::Empty() {
    mNodes.clear();
    few_.clear();
    members_.clear();
}

// Asks the member set, not mNodes, so a node put in by Append or Insert alone is not found. A
// non-empty members_ means few_ has been moved into it, so one look-up is enough.
bool KNodes::Contains(const KNode& node) const {
    if (!members_.isEmpty())
        return members_.contains(&node);
    return std::find(few_.begin(), few_.end(), &node) != few_.end();
}

// Callers check Contains first, because few_ would take the same node twice. At any time only one
// of the two stores holds nodes, and Contains relies on that.
void KNodes::remember(const KNode& node) {
    constexpr std::size_t kFew = 16;
    if (members_.isEmpty() && few_.size() < kFew) {
        few_.push_back(&node);
        return;
    }
    // Reached once the short list is full: the 17th node moves the 16 before it into the set and
    // then joins them. From then on few_ stays empty until Empty clears the set.
    if (members_.isEmpty()) {
        members_.reserve(qsizetype(2 * kFew));
        for (const KNode* n : few_)
            members_.insert(n);
        few_.clear();
    }
    members_.insert(&node);
}

// withMap matters only when the list is made here; a list that exists already keeps the kind it
// was made with.
fw::Ref<KNodes> KNodes::EnsureNodes(fw::Ref<KNodes>& list, bool withMap) {
    if (!list)
        list = fw::Ref<KNodes>::make(withMap);
    return list;
}

// An empty list has Bound() -1, so even position 0 raises.
KNode& KNodes::operator[](std::int64_t position) const {
    if (position < 0 || position > Bound())
        fw::detail::throwOutOfBounds(qsizetype(position), qsizetype(Bound()));
    return *mNodes[std::size_t(position)];
}

// One position past the last is allowed and appends: with three members, 0 to 3 are valid.
void KNodes::Insert(std::int64_t position, KNode& node) {
    if (position < 0 || position > Bound() + 1)
        fw::detail::throwOutOfBounds(qsizetype(position), qsizetype(Bound() + 1));
    mNodes.insert(mNodes.begin() + position, &node);
}

// In a list with a map, a known name gets the net node's number added to its existing knowledge
// node, and mark goes unused. Without a map each call makes a new node, even for a repeated name.
std::int64_t KNodes::AddNode(KNet& net, std::int64_t netNode, const QString& name, std::int64_t mark) {
    const std::int64_t position = Bound() + 1;
    if (withMap_) {
        if (!names_)
            names_ = fw::Dictionary::create();
        // Nil is the default so that an unknown name can be told from one standing at position 0.
        const fw::Variant found = names_->lookup(fw::Variant(name), fw::Variant());
        if (!found.isNil()) {
            const std::int64_t at = found.toInt64();
            (*this)[at].AddNodeNumber(std::uint32_t(netNode));
            return at;
        }
        // The index gets the position before the node stands there, so the Append below must put
        // it at exactly that place.
        names_->setValue(fw::Variant(name), fw::Variant::fromInt64(position));
    }
    // The net takes ownership through Adopt; the list keeps only a pointer and must not outlive
    // the node.
    KNode& made = net.Adopt(std::make_unique<KNode>(net, position, std::uint32_t(netNode), name, std::uint32_t(mark)));
    Append(made);
    return position;
}

// A list without a map takes the same node as often as it is given; one with a map ignores the
// repeat.
void KNodes::AddNode(KNode& node) {
    if (withMap_) {
        if (Contains(node))
            return;
        remember(node);
    }
    Append(node);
}

// A node that is only marked never enters mNodes, yet Contains finds it, so AddNode refuses it
// from then on. Marking does nothing in a list without a map.
void KNodes::AddNode(KNode& node, bool markOnly) {
    if (!markOnly)
        AddNode(node);
    else if (withMap_ && !Contains(node))
        remember(node);
}

KNode* KNodes::GetNodeByName(const QString& name) const {
    for (KNode* n : mNodes)
        if (fw::sameText(n->mName, name))
            return n;
    return nullptr;
}

// A linear scan in which the first of several members with one name wins.
std::int64_t KNodes::GetNodeNumByName(const QString& name) const {
    for (std::size_t i = 0; i < mNodes.size(); ++i)
        if (fw::sameText(mNodes[i]->mName, name))
            return std::int64_t(i);
    return -1;
}

// The index exists only after a name was added through the net's AddNode; a list filled in other
// ways is scanned instead.
std::int64_t KNodes::PositionOf(const QString& name) const {
    if (!names_)
        return GetNodeNumByName(name);
    const fw::Variant found = names_->lookup(fw::Variant(name), fw::Variant());
    return found.isNil() ? -1 : found.toInt64();
}

// The result is made without a map, so it keeps the order and any repeats of this list, and it
// stays nil until the first member with a truth value turns up.
fw::Ref<KNodes> KNodes::WithTV() const {
    fw::Ref<KNodes> result;
    for (KNode* n : mNodes)
        if (n->HasTV())
            EnsureNodes(result, false)->AddNode(*n);
    return result;
}

// Copies the whole word of each member, where UpdateMarkArray writes the code that TV() gives.
std::vector<std::int64_t> KNodes::GetTV() const {
    std::vector<std::int64_t> words;
    words.reserve(mNodes.size());
    for (const KNode* n : mNodes)
        words.push_back(std::int64_t(n->mTV));
    return words;
}

// The key has one character per member, so codes 1, 0, 2 give "102". Since it holds codes and no
// names, a seen set fits only lists with the same members in the same order. A known key leaves
// marks untouched.
bool KNodes::UpdateMarkArray(MarkRows& marks, QSet<QString>* seen) const {
    if (seen) {
        QString key;
        key.reserve(qsizetype(mNodes.size()));
        for (const KNode* n : mNodes)
            key += QChar(u'0' + char16_t(n->TV()));
        if (seen->contains(key))
            return false;
        seen->insert(key);
    }
    std::vector<std::int64_t> row;
    row.reserve(mNodes.size());
    for (const KNode* n : mNodes)
        row.push_back(std::int64_t(n->TV()));
    marks.push_back(std::move(row));
    return true;
}

// Goes by index because a member appended during the pass may move the vector's storage, which
// would break an iterator. Members must not be removed meanwhile, as n is not read again.
void KNodes::Propagate(KNet& net) {
    const std::size_t n = mNodes.size();
    for (std::size_t i = 0; i < n; ++i) {
        net.Step();
        mNodes[i]->Propagate(net);
    }
}

void KNodes::PropagateDef(KNet& net) {
    const std::size_t n = mNodes.size();
    for (std::size_t i = 0; i < n; ++i)
        mNodes[i]->PropagateDef(net);
}

QString KNodes::Str(bool withLinks) const {
    QString s;
    AppendStr(s, withLinks);
    return s;
}

void KNodes::AppendStr(QString& out, bool withLinks) const {
    for (const KNode* n : mNodes)
        n->AppendStr(out, withLinks);
    out += GeneralU::gEOL;
}

QString KNodes::List() const {
    QStringList names;
    for (const KNode* n : mNodes)
        names << n->mName;
    return names.join(QLatin1Char(' ')) + GeneralU::gEOL;
}

// Sorts a copy, so the list keeps its own order, and members whose names compare equal stay in
// list order. With clear, the list is emptied only after the texts have been taken.
QString KNodes::SymStr(bool clear) {
    std::vector<const KNode*> sorted(mNodes.begin(), mNodes.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const KNode* a, const KNode* b) { return fw::compareText(a->mName, b->mName) < 0; });
    QStringList texts;
    for (const KNode* n : sorted)
        texts << n->SymStr();
    if (clear)
        Empty();
    return texts.join(QStringLiteral(" \u2293 "));
}

} // namespace tv
