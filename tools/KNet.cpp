// A knowledge net over a net (least form: nodes, names and logic types).
#include "tools/KNet.h"

#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "net/Map.h"
#include "net/Node.h"
#include "text/LogStream.h"
#include "util/GeneralU.h"

namespace tv {

namespace {

// Writes a call as text for the exception: "kGet" with TV and A gives "kGet(TV, A)", and without
// arguments "kGet()".
QString callText(const char* name, const std::vector<fw::Variant>& args) {
    QStringList parts;
    for (const fw::Variant& a : args)
        parts << a.toString();
    return QString::fromLatin1(name) + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Because it never returns, methods with a result can end in this call without a return statement.
[[noreturn]] void notYet(const char* name, const std::vector<fw::Variant>& args) {
    throw fw::RuntimeException(callText(name, args) + QStringLiteral(" not available yet"));
}

// The result runs parallel to typeNames, with the same length and order. With the list "A;;B", the
// names B, C and A give 3, 0 and 1: the empty entry matches nothing but still counts as a
// position.
QList<std::int64_t> logicTypes(const QStringList& typeNames, const QString& list) {
    const QStringList listed = list.split(QLatin1Char(';'));
    QList<std::int64_t> out;
    for (const QString& name : typeNames) {
        std::int64_t logic = 0;
        for (qsizetype k = 0; k < listed.size(); ++k)
            if (!listed[k].isEmpty() && fw::sameText(listed[k], name)) {
                logic = k + 1;
                // The first match wins, so a name listed twice gets its lower position.
                break;
            }
        out.append(logic);
    }
    return out;
}

} // namespace

// The net must not be null, as it is read at once. The logic types are worked out only here, so
// style names the net gains later have no entry, whereas kGet and kGetA read the nodes afresh on
// each call.
KNet::KNet(const fw::Ref<Map>& net, const QString&, const QString& nodeTypes, const QString& linkTypes, bool)
    : net_(net) {
    nodeLogic_ = logicTypes(net_->GetStyleNamesNodes(), nodeTypes);
    linkLogic_ = logicTypes(net_->GetStyleNamesLines(), linkTypes);
    QStringList names;
    for (const fw::Ref<Node>& n : net_->Nodes)
        names << n->GetName();
    GeneralU::Log().Flushln(QStringLiteral("Knowledge net nodes: ") + names.join(QStringLiteral(", ")), true);
}

fw::Variant KNet::kGet(const std::vector<fw::Variant>& args, const fw::Ref<fw::Dictionary>&,
                       const fw::Ref<fw::Dictionary>&, const fw::Ref<Grid>&) {
    // The check for emptiness comes first because args[0] needs an element; a call without a key
    // ends in the exception.
    if (!args.empty() && fw::sameText(args[0].toString(), QStringLiteral("NN")))
        return fw::Variant::fromInt64(net_->Nodes.count());
    notYet("kGet", args);
}

void KNet::kSet(const std::vector<fw::Variant>& args, const fw::Ref<fw::Dictionary>&, const fw::Ref<fw::Dictionary>&) {
    notYet("kSet", args);
}

fw::Array<std::int64_t> KNet::kGetAI(const std::vector<fw::Variant>& args) { notYet("kGetAI", args); }

fw::Array2D<std::int64_t> KNet::kGetA2I(const std::vector<fw::Variant>& args) { notYet("kGetA2I", args); }

fw::Array<QString> KNet::kGetA(const std::vector<fw::Variant>& args) {
    if (!args.empty() && fw::sameText(args[0].toString(), QStringLiteral("Names"))) {
        fw::Array<QString> names;
        for (const fw::Ref<Node>& n : net_->Nodes)
            names.append(n->GetName());
        return names;
    }
    notYet("kGetA", args);
}

} // namespace tv
