#pragma once
// What the knowledge-net tests share: a net with the node types Concept,
// Context and Note and the link types R1…R13 (type k-1 has role k), nodes
// and role links added by label, and a knowledge net built over it.
//
//   KnowledgeNet k;
//   k.node("Rain"); k.node("Wet"); k.link("Rain", "Wet", 1);
//   auto kn = k.build();   // node types "Concept;Context", links R1…R13
#include <QStringList>

#include "net/knowledge/KNet.h"
#include "net/knowledge/KNode.h"
#include "net/Map.h"
#include "NetKit.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"

namespace knettest {

inline const QString kNodeRoles = QStringLiteral("Concept;Context");

inline QString linkRoles() {
    QStringList names;
    for (int k = 1; k <= 13; ++k)
        names << QStringLiteral("R%1").arg(k);
    return names.join(QLatin1Char(';'));
}

class KnowledgeNet : public nettest::NetTest {
protected:
    KnowledgeNet() { freshNet(); }

    // An empty net of the three node types and the thirteen link types.
    void freshNet() {
        net = tv::Map::New();
        for (const char* name : {"Concept", "Context", "Note"})
            net->AddStyle(nettest::boxType(QLatin1String(name)));
        for (int k = 1; k <= 13; ++k)
            net->AddLinkStyle(QStringLiteral("R%1").arg(k), 1, fw::Color(), fw::Color());
    }

    // A Concept node (type 0) unless another type is given, laid out in a row.
    fw::Ref<tv::Node> node(const QString& label, std::int64_t type = 0, std::uint32_t mark = 0) {
        const std::int64_t x = 100 * net->Nodes.count() + 1000;
        return net->AddNode(type, x, 0, 50, 30, label, QString(), mark, false);
    }
    fw::Ref<tv::Node> at(const QString& label, std::int64_t type, std::int64_t l, std::int64_t t, std::int64_t w,
                         std::int64_t h) {
        return net->AddNode(type, l, t, w, h, label, QString(), 0, false);
    }
    fw::Ref<tv::Node> find(const QString& label) const {
        for (const auto& n : net->Nodes)
            if (n->label == label)
                return n;
        return {};
    }
    // A link of the role from the first node of one label to the first of another.
    void link(const QString& from, const QString& to, std::int64_t role) {
        net->AddLink(find(from), find(to), role - 1, -1, 0, QString());
    }
    fw::Ref<tv::KNet> build() {
        return fw::Ref<tv::KNet>::make(net, QString(), kNodeRoles, linkRoles(), false);
    }

    // Keyed operations with plain texts.
    static std::vector<fw::Variant> keys(const QStringList& texts) {
        std::vector<fw::Variant> out;
        for (const QString& t : texts)
            out.emplace_back(t);
        return out;
    }
    static QString get(tv::KNet& k, const QStringList& texts) { return k.kGet(keys(texts), {}, {}, {}).toString(); }
    static void set(tv::KNet& k, const QStringList& texts) { k.kSet(keys(texts), {}, {}); }
    static std::uint32_t tv(tv::KNet& k, std::int64_t n) { return (*k.mNodes)[n].mTV; }
    static std::vector<std::int64_t> words(tv::KNet& k) { return k.mNodes->GetTV(); }

    fw::Ref<tv::Map> net;
};

// Lowers every net's step budget while it lives.
class ScopedBudget {
public:
    explicit ScopedBudget(std::int64_t steps) : before_(tv::KNet::StepBudget()) { tv::KNet::SetStepBudget(steps); }
    ~ScopedBudget() { tv::KNet::SetStepBudget(before_); }

private:
    std::int64_t before_;
};

// Lowers every net's row budget while it lives.
class ScopedRowBudget {
public:
    explicit ScopedRowBudget(std::int64_t bytes) : before_(tv::KNet::RowByteBudget()) {
        tv::KNet::SetRowByteBudget(bytes);
    }
    ~ScopedRowBudget() { tv::KNet::SetRowByteBudget(before_); }

private:
    std::int64_t before_;
};

} // namespace knettest
