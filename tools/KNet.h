#pragma once
// A knowledge net over a net: each node and link type of the net has the
// logic type of its position in the ";"-separated type lists (from 1; a type
// not listed has 0), and queries and changes go by key.
//
//   auto k = fw::Ref<KNet>::make(net, "", "Premise;Conclusion", "Implies", false);
//   k->kGet({"NN"}, hStore, vStore, grid);   // the number of nodes
//
// Least form: the net's nodes, their names and the logic types of its node
// and link types are there; truth propagation, abduction, possible worlds and
// scoring against a grid are not: their keys ("TV", "Node", "Infer",
// "Abduct", "Models", "Grid", …) raise "not available yet".
#include <cstdint>
#include <vector>

#include <QStringList>

#include "framework/core/Array.h"
#include "framework/core/Array2D.h"
#include "framework/core/Dictionary.h"
#include "framework/core/Ref.h"
#include "framework/core/Variant.h"

namespace tv {

class Grid;
class Map;

class KNet : public fw::Object {
public:
    KNet(const fw::Ref<Map>& net, const QString& text, const QString& nodeTypes, const QString& linkTypes,
         bool flag);
    QString className() const override { return QStringLiteral("KNet"); }

    fw::Variant kGet(const std::vector<fw::Variant>& args, const fw::Ref<fw::Dictionary>& dictionaries,
                     const fw::Ref<fw::Dictionary>& vectors, const fw::Ref<Grid>& grid);
    void kSet(const std::vector<fw::Variant>& args, const fw::Ref<fw::Dictionary>& dictionaries,
              const fw::Ref<fw::Dictionary>& vectors);
    fw::Array<std::int64_t> kGetAI(const std::vector<fw::Variant>& args);
    fw::Array2D<std::int64_t> kGetA2I(const std::vector<fw::Variant>& args);
    fw::Array<QString> kGetA(const std::vector<fw::Variant>& args);

    // The logic type of each node type and link type of the net, by index.
    const QList<std::int64_t>& NodeLogicTypes() const { return nodeLogic_; }
    const QList<std::int64_t>& LinkLogicTypes() const { return linkLogic_; }
    const fw::Ref<Map>& Net() const { return net_; }

private:
    fw::Ref<Map> net_;
    QList<std::int64_t> nodeLogic_;
    QList<std::int64_t> linkLogic_;
};

} // namespace tv
