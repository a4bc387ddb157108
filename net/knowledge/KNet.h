#pragma once
// A knowledge net: a net read as logic. A script names which node types are
// propositions (role 1) or contexts (role 2) and which link types are which of
// the thirteen relations; the net's nodes become knowledge nodes (net nodes of
// one name share one), nodes drawn inside contexts carry the contexts' names
// and are linked to them, and the inference propagates truth values, explores
// the open choices of definitions, counts models, abduces, builds probe tables
// and scores the net against a grid. Scripts reach it through the keyed
// operations (kGet, kGetAI, kSet, kGetA2I, kGetA).
//
//   auto k = fw::Ref<KNet>::make(net, "", "Concept;Context", "Implies;Equals", false);
//   k->kSet({"TV", "0", "1"}, {}, {});
//   k->kGet({"Infer", "-1", "1", "False"}, {}, {}, {});   // the trace
//
// The net owns its knowledge nodes; lists, links, agendas and states refer
// to them. The net it was built from is held weakly and read only while built.
//
// Each keyed operation starts with the current reason 0, has a budget of
// steps (each node propagated, each word saved or restored), and on any error
// gives every node back the word it had when the operation began. Models
// answers 0 for a net that SetNecessary leaves without an open node (so 0,
// not 1, for a fully determined net) and for one it leaves inconsistent.
#include <cstdint>
#include <memory>
#include <vector>

#include <QSet>
#include <QString>
#include <QStringList>

#include "framework/core/Array.h"
#include "framework/core/Array2D.h"
#include "framework/core/Dictionary.h"
#include "framework/core/Ref.h"
#include "framework/core/Variant.h"
#include "net/knowledge/KNodes.h"

namespace tv {

class Grid;
class KNode;
class KState;
class KWorld;
class Map;
class OStream;

class KNet : public fw::Object {
public:
    // An empty knowledge net over the net (no nodes, no type maps).
    explicit KNet(const fw::Ref<Map>& net);
    // Builds the knowledge net; the first text is not used, the flag has no
    // effect. A type index outside the net's type lists, a node inside more
    // than kMaxContextDepth contexts, or names within contexts beyond
    // kMaxContextNameWork raise NetException. The node listing goes to the log.
    KNet(const fw::Ref<Map>& net, const QString& text, const QString& nodeTypes, const QString& linkTypes,
         bool flag);
    ~KNet() override;
    QString className() const override { return QStringLiteral("KNet"); }

    // --- construction ---------------------------------------------------------------
    fw::Ref<Map> mMap() const { return wrMap.lock(); }
    void setMap(const fw::Ref<Map>& net) { wrMap = net; }
    void InitNodes(bool flag);
    void InitNodeTypeMap(const QString& nodeTypes);
    void InitLinks();
    void InitContextLinks();
    void AddLink(KNode& from, KNode& to, std::int64_t role);
    // Between the knowledge nodes of two net nodes; nothing when one has none.
    void AddLink(std::int64_t from, std::int64_t to, std::int64_t role);
    QString Str(bool withLinks) const;
    // Takes a node made for this net; mNodes refers to it.
    KNode& Adopt(std::unique_ptr<KNode> node);

    // --- keyed operations for scripts -------------------------------------------------
    fw::Variant kGet(const std::vector<fw::Variant>& keys, const fw::Ref<fw::Dictionary>& dictionaries,
                     const fw::Ref<fw::Dictionary>& vectors, const fw::Ref<Grid>& grid);
    fw::Array<std::int64_t> kGetAI(const std::vector<fw::Variant>& keys);
    void kSet(const std::vector<fw::Variant>& keys, const fw::Ref<fw::Dictionary>& dictionaries,
              const fw::Ref<fw::Dictionary>& vectors);
    fw::Array2D<std::int64_t> kGetA2I(const std::vector<fw::Variant>& keys);
    fw::Array<QString> kGetA(const std::vector<fw::Variant>& keys);
    fw::Array<QString> GetNodeNames() const;
    void write(const QString& text);
    void writeln(const QString& text);

    // --- preferences --------------------------------------------------------------------
    void InitDefPref();
    bool PrefSet();
    void FixPrefs();
    void SetNecessary();
    void ClearPrefFlags();

    // --- the inference driver -------------------------------------------------------------
    void Infer(std::int64_t start, bool explore);
    void AddAgenda(KNode& node, bool definition);
    KNode* GetNextExploreNode(bool withPreferences);
    bool Debug(std::int64_t mask) const { return (OState & mask) > 0; }
    bool Explain() const { return Debug(1); }
    bool Debug() const { return Debug(2); }
    void Propagate(KNode& node);
    void Propagate();
    void Propagate(fw::Ref<KNodes> list);
    void Explore();
    void Explore(KWorld& world, KState& state, KNode& node, bool withPreferences, bool side);
    void Explore(KWorld& world, bool withPreferences);
    void SetOState(std::int64_t value);
    QString GetOS();

    // --- states, worlds, models, abduction, probes ----------------------------------------
    std::int64_t Models();
    void Models(KWorld& world, KNodes::MarkRows* marks);
    KNode* GetOpenNode() const;
    void Abduct(std::int64_t n);
    fw::Array2D<std::int64_t> GetProbes(bool compatible);
    void Compatible(KWorld& world, KNodes::MarkRows& marks, QSet<QString>& seen, std::int64_t position);
    void Compatible(KWorld& world, KNodes::MarkRows& marks, QSet<QString>& seen, std::int64_t position,
                    KState& state, KNode& node, std::uint32_t code);

    // --- grid inference ----------------------------------------------------------------------
    // The whole run's time and the inference's, or "No grid".
    QString GridInference(const fw::Ref<Grid>& grid, std::int64_t n, bool flag);
    // Sets the element's evidence of every construct but the target and
    // answers its literals on the target. The grid is only read.
    QStringList GridSet(Grid& grid, std::int64_t target, std::int64_t element, std::int64_t last);

    // --- the limits of contexts --------------------------------------------------------------
    // A node inside d contexts takes a name of d + 1 parts, is linked to as
    // many namesakes further out, and the listing writes the names of its
    // links: d times its name's length, and nested contexts of one label
    // link every level to every one outside it. The work grows with the
    // square of the depth and the cube with repeated labels, so the build
    // refuses a net beyond two limits, far past what a person draws (a
    // drawn net nests a handful deep, the bench's five, with names of tens of
    // characters): a node inside more than 64 contexts, or a sum
    // over the nodes of (contexts around it + 1) × its composed name's length
    // above 2^26 (64 Mi) characters, which bounds the look-ups of namesakes
    // and the listing (some 2 × that many characters, 256 MB) alike.
    static constexpr std::int64_t kMaxContextDepth = 64;
    static constexpr std::int64_t kMaxContextNameWork = std::int64_t(1) << 26;

    // --- the step budget -----------------------------------------------------------------------
    // Steps of a search; past the budget raises NetException.
    void Step(std::int64_t steps = 1) {
        steps_ += steps;
        if (steps_ > sStepBudget)
            stepsExhausted();
    }
    static constexpr std::int64_t kDefaultStepBudget = 50'000'000;
    // Tests and fuzzing lower it; every net shares it.
    static void SetStepBudget(std::int64_t steps) { sStepBudget = steps; }
    static std::int64_t StepBudget() { return sStepBudget; }

    // --- the row budget ------------------------------------------------------------------------
    // The model and probe tables keep one row per model (and a text key per
    // row for the compatibility table), which the step budget does not bound
    // in memory: a few open nodes give millions of rows. The bytes of the
    // rows an operation keeps count against their own budget, which ends the
    // search as the step budget does (the same error, every word put back).
    void HoldRowBytes(std::int64_t bytes) {
        rowBytes_ += bytes;
        if (rowBytes_ > sRowByteBudget)
            rowsExhausted();
    }
    // What one row of n codes holds, with its key when it has one.
    static std::int64_t RowBytes(std::int64_t n, bool keyed);
    static constexpr std::int64_t kDefaultRowByteBudget = std::int64_t(32) << 20;
    static void SetRowByteBudget(std::int64_t bytes) { sRowByteBudget = bytes; }
    static std::int64_t RowByteBudget() { return sRowByteBudget; }

    // --- fields ---------------------------------------------------------------------------------
    fw::WeakRef<Map> wrMap;
    fw::Array<std::int64_t> mLinkTypeMap;
    fw::Array<std::int64_t> mNodeTypeMap;
    fw::Ref<KNodes> mNodes;
    fw::Array<std::int64_t> mNodeMap;
    // The reason written into values set now, when not 0.
    std::int64_t currWhy = 0;
    std::int64_t mLevel = 0;
    fw::Ref<KNodes> mDef;
    fw::Ref<OStream> OSE;
    std::int64_t OState = 0;
    fw::Ref<KNodes> KNS;   // definition agenda
    fw::Ref<KNodes> KNP;   // propagation agenda
    fw::Ref<KNodes> KNE;   // explanation list
    bool mIncoherent = false;
    fw::Ref<KNodes> mPref;

private:
    template <class F>
    auto keyed(const char* prefix, const std::vector<fw::Variant>& keys, F&& body);

    [[noreturn]] void stepsExhausted() const;
    [[noreturn]] void rowsExhausted() const;
    // Adds the nodes' codes as a row of the table (when new to `seen`) and
    // counts its bytes.
    void MarkRow(KNodes::MarkRows& marks, QSet<QString>* seen);
    fw::Ref<KNodes>& agenda(fw::Ref<KNodes>& list, bool withMap);

    // Read on every step of a search, which runs on the main loop only.
    static inline std::int64_t sStepBudget = kDefaultStepBudget;
    static inline std::int64_t sRowByteBudget = kDefaultRowByteBudget;
    void recycle(fw::Ref<KNodes> list);

    std::vector<std::unique_ptr<KNode>> owned_;
    fw::Ref<KNodes> spareSet_;
    fw::Ref<KNodes> spareList_;
    std::int64_t steps_ = 0;
    std::int64_t rowBytes_ = 0;
};

} // namespace tv
