// Script access to a net by key word: the getters behind nGet, nGetA,
// nGetAI and nGetA2I, the setter behind nSet, and nodes as dictionaries.
// Arguments arrive as texts; the first is the key word, compared ignoring
// case, and the number of arguments chooses the table of key words.
#include <cmath>

#include <QHash>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "net/Link.h"
#include "net/Map.h"
#include "net/MapView.h"
#include "net/NetException.h"
#include "net/Node.h"
#include "net/NodeGroup.h"
#include "util/KeyedCall.h"
#include "util/StringU.h"

namespace tv {

namespace {

using KeyedCall::Is;
bool is(const fw::Variant& key, const char* word) { return Is(key, word); }

// Runs the access; any failure is raised again, of its own kind, with the
// call as its message: "nSet(State, 9, 1)".
template <class F>
auto reporting(const char* name, const fw::Array<fw::Variant>& args, F&& access) -> decltype(access()) {
    return KeyedCall::Run<NetException>(name, args, std::forward<F>(access));
}

// Thrown without a message of its own, because the enclosing reporting() supplies the call as
// text. Being noreturn, it can end a lambda that must return a value, or a switch case, without a
// return or break after it.
[[noreturn]] void refuseNetScript() { throw NetException(); }

// Finds a dictionary the script refers to by name. With create set, an unknown name gets a new
// empty dictionary that stays in the store, so the script can read it after the call; without it
// the unknown name is an error.
fw::Ref<fw::Dictionary> storedNetDictionary(const fw::Ref<fw::Dictionary>& store, const QString& name, bool create) {
    if (!store->hasKey(name)) {
        if (!create)
            throw fw::KeyNotFoundException(name);
        store->setValue(name, fw::Dictionary::create());
    }
    // Read back from the store in both cases, so a new entry and an old one pass the same check.
    // An entry that yields no dictionary is refused, so callers may use the result without testing
    // for null.
    const fw::Ref<fw::Dictionary> d = store->value(name).toRef<fw::Dictionary>();
    if (!d)
        throw fw::IllegalCastException(name);
    return d;
}

// Calls item for 0 up to count - 1 in that order, so a position in the result is also the index of
// the node or link it came from. A count of 0 gives an empty array.
template <class T, class F>
fw::Array<T> listOf(qsizetype count, F&& item) {
    fw::Array<T> out;
    for (qsizetype i = 0; i < count; ++i)
        out.append(item(i));
    return out;
}

} // namespace

// --- nodes as dictionaries ------------------------------------------------------------

void Node::GetDictionary(const fw::Ref<fw::Dictionary>& into, const QString& suffix) const {
    // The suffix goes behind each key, which lets many nodes share one dictionary: with ".3" the
    // label is stored as "Label.3", with an empty suffix as plain "Label".
    const auto put = [&](const char* key, const fw::Variant& value) { into->setValue(QLatin1String(key) + suffix, value); };
    put("Label", label);
    put("Type", GetStyle()->name);
    // The part of the type word above its low byte: type 513 is 2 * 256 + 1 and gives 2. Shifting
    // as unsigned fills with zeros, so a negative type does not come out as a negative code.
    put("Code", std::int64_t(std::uint64_t(type) >> 8));
    put("Note", note);
    put("Mark", std::int64_t(mark));
    put("Select", sel);
    put("Left", left);
    put("Width", width);
    put("Top", top);
    put("Height", height);
}

// Flattens the net into one dictionary. Every node writes its properties under its index as
// suffix, and "N" and "L" list the indices, separated by tabs, so that a reader knows which
// suffixes exist; three nodes give "0", "1" and "2" in "N". Links add only their indices here.
// Entries already in the dictionary are not cleared.
void Map::EncodeDictionaryx(const fw::Ref<fw::Dictionary>& into) const {
    into->setValue(QStringLiteral("Net"), std::int64_t(0));
    // A net can be without a view. The window keys are then left out instead of being written with
    // made-up values.
    if (const fw::Ref<MapView> view = itsCanvas()) {
        into->setValue(QStringLiteral("Window"), view->ViewTitle());
        into->setValue(QStringLiteral("Width"), view->ViewWidth());
        into->setValue(QStringLiteral("Height"), view->ViewHeight());
    }
    QStringList nodes, links;
    for (qsizetype i = 0; i < Nodes.count(); ++i) {
        Nodes[i]->GetDictionary(into, QStringLiteral(".") + QString::number(i));
        nodes.append(QString::number(i));
    }
    for (qsizetype i = 0; i < Links.count(); ++i)
        links.append(QString::number(i));
    into->setValue(QStringLiteral("N"), nodes.join(QLatin1Char('\t')));
    into->setValue(QStringLiteral("L"), links.join(QLatin1Char('\t')));
}

QString Map::SemNetCreate(const QString&, const QString&, const QString&, const QString&, const QString&,
                          const QString&, const QString&, const QString&, const QString&, const QString&) {
    return QString();
}

// The caller passes the node numbers, so one map can serve all links of a net. An end that is not
// in the map is written as -1 and raises no error, unlike in Map::GetLinks. The types form one
// text: 3 and -1 give "3", while 3 and 5 give "3 5".
void Link::GetDictionaryx(const fw::Ref<fw::Dictionary>& into, const QHash<const Node*, std::int64_t>& numbers,
                          const QString& suffix) const {
    // The types as the link record writes them: the first, and the second when there is one.
    QString types = QString::number(type[0]);
    if (type[1] != -1)
        types += QLatin1Char(' ') + QString::number(type[1]);
    into->setValue(QStringLiteral("Type") + suffix, types);
    into->setValue(QStringLiteral("Start") + suffix, numbers.value(startNode.get(), -1));
    into->setValue(QStringLiteral("End") + suffix, numbers.value(endNode.get(), -1));
}

QString Link::Str() const {
    const QString blank = QStringLiteral(" ");
    // A link may lack an end node here; its place in the text then stays empty, while the labels
    // and coordinates are still written.
    const auto rect = [&blank](const fw::Ref<Node>& n) { return n ? n->Str(blank, 0, 0) : QString(); };
    return QStringLiteral("SN: ") + rect(startNode) + QStringLiteral(" EN: ") + rect(endNode) +
           QStringLiteral(" SX: ") + QString::number(startX) + QStringLiteral(" SY: ") + QString::number(startY) +
           QStringLiteral(" EX: ") + QString::number(endX) + QStringLiteral(" EY: ") + QString::number(endY);
}

// Builds a complete node from the dictionary and copies its fields into this one. The old values
// of those fields are not merged in, so a key left out of the dictionary does not keep its present
// value. The node object itself stays the same, so links and other references to it remain valid.
// The node must belong to a net.
void Node::Adjust(const fw::Ref<fw::Dictionary>& properties) {
    const fw::Ref<Map> net = itsMap();
    const fw::Ref<Node> made = New(net, properties);
    type = made->type;
    mark = made->mark;
    sel = made->sel;
    label = made->label;
    note = made->note;
    left = made->left;
    top = made->top;
    width = made->width;
    height = made->height;
    active = made->active;
    temp = made->temp;
    // These two steps come after the copying, because they have to work with the new position and
    // size; run earlier, they would see the old ones.
    CalcRect();
    net->LinksToNodeUpdate(*this, false);
}

// --- listers ------------------------------------------------------------------------------

fw::Array<QString> Map::GetNodes() const {
    return listOf<QString>(Nodes.count(), [this](qsizetype i) { return Nodes[i]->label; });
}
fw::Array<QString> Map::GetNotes() const {
    return listOf<QString>(Nodes.count(), [this](qsizetype i) { return Nodes[i]->note; });
}
fw::Array<QString> Map::GetLinkLabels() const {
    return listOf<QString>(Links.count(), [this](qsizetype i) { return Links[i]->label; });
}
// Gives the whole type word of each node, not only the low byte that picks a style from the list.
fw::Array<std::int64_t> Map::GetNodeTypes() const {
    return listOf<std::int64_t>(Nodes.count(), [this](qsizetype i) { return Nodes[i]->type; });
}
fw::Array<std::int64_t> Map::GetNodeMarks() const {
    return listOf<std::int64_t>(Nodes.count(), [this](qsizetype i) { return std::int64_t(Nodes[i]->mark); });
}

// Each row holds the index of the start node, the index of the end node, the two types and the
// flags. The second type is passed on as it is, so -1 still means that there is none. One link
// whose end is not in the net makes the whole call fail, since no valid index could be given for
// it.
fw::Array<std::array<std::int64_t, 5>> Map::GetLinks() const {
    // Made once before the loop, so each link end is a hash lookup and not a search through all
    // nodes.
    const QHash<const Node*, std::int64_t> number = NodeNumbers();
    const auto numberOf = [&number](const fw::Ref<Node>& n) {
        const auto it = number.constFind(n.get());
        if (it == number.constEnd())
            throw fw::OutOfBoundsException(QStringLiteral("a link ends at a node that is not in the net"));
        return *it;
    };
    fw::Array<std::array<std::int64_t, 5>> out;
    for (const fw::Ref<Link>& l : Links)
        out.append({numberOf(l->startNode), numberOf(l->endNode), l->type[0], l->type[1], l->flags});
    return out;
}

// Fields live outside the net and are reached through the FieldReader hook. Without a hook the
// result is a null text, not an error.
QString Map::FieldRead(const QString& field) const { return FieldReader ? FieldReader(*this, field) : QString(); }

// Without a FieldWriter hook the text is dropped silently. Note the order: the text comes first,
// then the field.
void Map::FieldWrite(const QString& text, const QString& field) {
    if (FieldWriter)
        FieldWriter(*this, text, field);
}

// --- getters ------------------------------------------------------------------------------

fw::Variant Map::nGet(const fw::Array<fw::Variant>& args, const fw::Ref<fw::Dictionary>& dictionaries,
                      const fw::Ref<fw::Dictionary>&) {
    // The result type is written out because the branches return texts, integers, bools and empty
    // variants, from which the compiler could not deduce one type.
    return reporting("nGet", args, [&]() -> fw::Variant {
        const qsizetype count = args.count();
        if (count == 0)
            return Encode(false, false);
        const fw::Variant& key = args[0];
        // With one argument an unknown key word is not refused: it is looked up in the net's own
        // data, and a missing entry gives an empty variant. The built-in words are tested first,
        // so a data entry named "NN" or "Lock" cannot be read this way, and each new word added
        // here hides one more name.
        if (count == 1) {
            if (is(key, "NN"))
                return std::int64_t(Nodes.count());
            if (is(key, "NL"))
                return std::int64_t(Links.count());
            if (is(key, "Group"))
                return GroupAll();
            if (is(key, "Lock"))
                return Locked();
            if (is(key, "File"))
                return itsFile.isNull() ? fw::Variant() : fw::Variant(itsFile.name());
            if (is(key, "Name")) {
                if (itsFile.isNull())
                    return {};
                const QString name = itsFile.name();
                // Cuts at the first ".tnet" in any case: "plan.TNET" gives "plan". A name without
                // it is returned whole.
                const qsizetype at = name.indexOf(QStringLiteral(".tnet"), 0, Qt::CaseInsensitive);
                return at < 0 ? name : name.left(at);
            }
            if (is(key, "SemNetInfer") || is(key, "SemNet"))
                return {};
            return mData->lookup(key.toString(), fw::Variant());
        }
        if (count == 2) {
            if (is(key, "NodeNew")) {
                // This getter changes the net: it adds a node described by a stored dictionary,
                // which must already exist. The result is the index of the last node in the list.
                AddNode(storedNetDictionary(dictionaries, args[1].toString(), false), false);
                return std::int32_t(Nodes.ubound());
            }
            if (is(key, "Net"))
                return std::int64_t(Nodes.count());
            if (is(key, "Field"))
                return FieldRead(args[1].toString());
            if (is(key, "Window"))
                return WindowSetup ? WindowSetup(*this, args[1].toString()) : false;
            refuseNetScript();
        }
        if (count == 3) {
            if (is(key, "Node")) {
                // The node is fetched before the dictionary, so that a failure here neither
                // creates an entry in the store nor clears one.
                const fw::Ref<Node> node = Nodes[args[1].toInt32()];
                const fw::Ref<fw::Dictionary> d = storedNetDictionary(dictionaries, args[2].toString(), true);
                // Emptied first, so that keys left from an earlier use do not mix with those of
                // this node. The empty suffix gives plain keys such as "Label".
                d->clear();
                node->GetDictionary(d, QString());
                return node->label;
            }
            refuseNetScript();
        }
        if (is(key, "SemNetShow") || is(key, "SemNet"))
            return {};
        refuseNetScript();
    });
}

fw::Array<QString> Map::nGetA(const fw::Array<fw::Variant>& args) {
    return reporting("nGetA", args, [&]() -> fw::Array<QString> {
        if (args.count() != 1)
            refuseNetScript();
        const fw::Variant& key = args[0];
        const auto array = [](const QStringList& list) { return fw::Array<QString>(list); };
        // The three type lists keep the order of the net's style lists, so a name's position is
        // the index of its style. The script word "State" stands for what the code calls a mark.
        if (is(key, "LineTypes"))
            return array(GetStyleNamesLines());
        if (is(key, "StateTypes"))
            return array(GetStyleNamesMarks());
        if (is(key, "NodeTypes"))
            return array(GetStyleNamesNodes());
        if (is(key, "Nodes"))
            return GetNodes();
        if (is(key, "Notes"))
            return GetNotes();
        if (is(key, "Lines"))
            return GetLinkLabels();
        refuseNetScript();
    });
}

fw::Array<std::int64_t> Map::nGetAI(const fw::Array<fw::Variant>& args) {
    return reporting("nGetAI", args, [&]() -> fw::Array<std::int64_t> {
        // Must come before args[0] is read below.
        if (args.isEmpty())
            refuseNetScript();
        const fw::Variant& key = args[0];
        if (args.count() == 1) {
            if (is(key, "Types"))
                return GetNodeTypes();
            if (is(key, "States"))
                return GetNodeMarks();
            if (is(key, "Selected"))
                return GetSelectedN();
            refuseNetScript();
        }
        if (is(key, "Within"))
            return GetNodesWithin(*Nodes[args[1].toInt32()]);
        if (is(key, "Type")) {
            // Takes as many types as the script gives: nGetAI(Type, 1, 3) collects 1 and 3 and
            // passes both on in one call.
            fw::Array<std::int64_t> types;
            for (qsizetype i = 1; i < args.count(); ++i)
                types.append(args[i].toInt64());
            return GetNodesByType(types);
        }
        refuseNetScript();
    });
}

fw::Array<std::array<std::int64_t, 5>> Map::nGetA2I(const fw::Array<fw::Variant>& args) {
    return reporting("nGetA2I", args, [&] {
        // The count is tested first, so args[0] is not touched when the script passes no
        // arguments.
        if (args.count() != 1 || !is(args[0], "Lines"))
            refuseNetScript();
        return GetLinks();
    });
}

// --- setter ----------------------------------------------------------------------------------

void Map::nSet(const fw::Array<fw::Variant>& args, const fw::Ref<fw::Dictionary>& dictionaries,
               const fw::Ref<fw::Dictionary>&) {
    // The lambda has no declared result and its first return is empty, so every call returned
    // below must itself return void. A branch that returns a call with a value would not compile;
    // the AddStyle, AddLinkStyle and AddMarkStyle overloads that take plain values fit because
    // they return nothing.
    reporting("nSet", args, [&] {
        const qsizetype count = args.count();
        if (count == 0)
            return;
        const fw::Variant& key = args[0];
        // These readers convert an argument only when called. Each case may use only the indices
        // that its count guarantees.
        const auto integer = [&args](qsizetype i) { return args[i].toInt64(); };
        const auto text = [&args](qsizetype i) { return args[i].toString(); };
        const auto colour = [&args](qsizetype i) { return fw::Color::parse(args[i].toString()); };
        // The count includes the key word, so case 3 means two values. A case ends by returning or
        // by refusing, so none falls through into the next.
        switch (count) {
        case 1:
            if (is(key, "Update"))
                return CanvasUpdate();
            if (is(key, "Refresh"))
                return CanvasRefresh();
            refuseNetScript();
        case 2:
            if (is(key, "Lock"))
                return setLocked(args[1].toBool());
            if (is(key, "UndoSave"))
                return CanvasUndoSave(text(1));
            if (is(key, "Background"))
                return SetBackColor(colour(1));
            if (is(key, "SemNetTrace"))
                return;
            // Tested before setData is called, so a refused value leaves the net's data as it was.
            // Values that are not numeric skip the test.
            if (args[1].isNumeric() && !std::isfinite(args[1].toDouble()))
                // The file keeps the value's text: "INF" or "NaN" would reopen as no number.
                throw fw::InvalidArgumentException(QStringLiteral("The net's data value \"%1\" must be a finite number, not %2")
                                       .arg(key.toString(), fw::str(args[1].toDouble())));
            // Any other key word with one value becomes a data entry of the net. A misspelt
            // built-in word is therefore stored, not reported.
            return setData(key.toString(), args[1]);
        case 3:
            // The cast keeps the low 32 bits of the mark: -1 from the script becomes 4294967295.
            if (is(key, "State"))
                return SetNodeMark(integer(1), std::uint32_t(integer(2)), true);
            if (is(key, "LineShow")) {
                // Converted ahead of the call because C++ leaves the order of evaluating arguments
                // open. If both values are bad, it is now certain which one fails first. The
                // locals in the branches below have the same effect.
                const bool show = args[2].toBool();
                return SetLinkShow(integer(1), show);
            }
            if (is(key, "Note")) {
                const QString note = text(2);
                return SetNodeNote(integer(1), note);
            }
            if (is(key, "Field"))
                return FieldWrite(text(1), text(2));
            if (is(key, "NodeAdjust")) {
                const fw::Ref<Node> node = Nodes[integer(1)];
                // An unknown name is added to the store as an empty dictionary, and the node is
                // then adjusted from that.
                return node->Adjust(storedNetDictionary(dictionaries, text(2), true));
            }
            refuseNetScript();
        case 4:
            if (is(key, "Line"))
                return AddLine(integer(1), integer(2), text(3));
            if (is(key, "NodeMoveBy")) {
                const fw::Ref<Node> node = Nodes[integer(1)];
                return node->MoveMeBy(integer(2), integer(3), false);
            }
            if (is(key, "NodeMoveTo")) {
                const fw::Ref<Node> node = Nodes[integer(1)];
                return node->MoveCentreTo(integer(2), integer(3), false);
            }
            if (is(key, "NewStateType"))
                return AddMarkStyle(text(1), colour(2), colour(3));
            refuseNetScript();
        // Reached with five arguments or more, since every smaller count has a case above.
        default:
            if (is(key, "NewLineType"))
                return AddLinkStyle(text(1), integer(2), colour(3), colour(4));
            if (is(key, "NewNodeType")) {
                // name, form, decoration, pen, state, size, font, text, frame,
                // fill and head colours, marginh.
                const QString name = text(1);
                // Indices up to 12 are read, so the call needs thirteen arguments with the key
                // word. They are taken into named locals because AddStyle expects another order:
                // the pen, fourth among the script's values, goes behind the fill colour there.
                const std::int64_t form = integer(2), decoration = integer(3), pen = integer(4);
                const std::int64_t state = integer(5), size = integer(6);
                const QString font = text(7);
                const fw::Color textColour = colour(8), frame = colour(9), fill = colour(10), head = colour(11);
                const std::int64_t marginh = integer(12);
                return AddStyle(name, form, decoration, font, textColour, size, state, frame, fill, pen, head, marginh,
                                0, 0, QString());
            }
            refuseNetScript();
        }
    });
}

} // namespace tv
