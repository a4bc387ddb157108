// Link levels: hiding the levelled links below a threshold, and the cut-off node.
#include "framework/core/Numbers.h"
#include "net/Link.h"
#include "net/Map.h"
#include "net/Node.h"
#include "util/StringU.h"

namespace tv {

namespace {

// Labels written with two decimals match a threshold that went through single precision.
constexpr double kTolerance = 0.001;

QString levelText(double value) { return StringU::NStr(value, QStringLiteral("0.00"), QStringLiteral(" ")); }

} // namespace

// Checks both ends of the range, so linkbase may stand one past the last link.
bool Map::activeAt(std::int64_t i) const { return i >= 0 && i < Links.count() && Links[i]->IsActive(); }

// The index is not checked here. Callers test activeAt first.
double Map::levelOf(std::int64_t i) const { return fw::val(Links[i]->label); }

// Scans from the first link and stops at the first inactive one or the first that reaches the
// level, so it relies on active links standing first with rising levels. A level of 0.3 arrives as
// about 0.30000001. Less the tolerance it is 0.299, so a link labelled 0.30 stays shown.
void Map::LinkSetLevel(float level) {
    linkbase = 0;
    const double x = double(level) - kTolerance;
    while (activeAt(linkbase) && levelOf(linkbase) < x)
        ++linkbase;
}

// Past the last active link, the level is that link's value plus 0.01, so 0.85 gives 0.86, a
// threshold that hides it too.
QString Map::LinkLevel() const {
    if (Links.isEmpty())
        return {};
    if (activeAt(linkbase))
        return Links[linkbase]->label;
    std::int64_t n = std::min<std::int64_t>(linkbase, Links.ubound());
    while (n > 0 && !activeAt(n))
        --n;
    // A net without levelled links has no level to show.
    if (!activeAt(n))
        return {};
    return levelText(levelOf(n) + 0.01);
}

// The label is read before linkbase moves, and all links that share it are passed in one step.
void Map::LinkUp() {
    const QString t = LinkLevel();
    while (activeAt(linkbase) && Links[linkbase]->label == t)
        ++linkbase;
}

// Steps back onto the last hidden link, then sets the level 0.01 below its label to bring back its
// equals as well. With 0.10, 0.20, 0.20, 0.30 and linkbase 3, the level becomes 0.19 and linkbase
// 1.
void Map::LinkDown() {
    if (linkbase == 0)
        return;
    --linkbase;
    const QString t = LinkLevel();
    LinkSetLevel(float(fw::val(t) - 0.01));
}

// Selector 0 gives the current level, 1 the first link's label, and 2 a value just above the last
// active link.
QString Map::LinkLevelStr(std::int64_t selector) const {
    if (Links.isEmpty())
        return {};
    switch (selector) {
    case 0:
        return LinkLevel();
    case 1:
        return Links[0]->label;
    case 2: {
        std::int64_t n = Links.ubound();
        while (n > 0 && !activeAt(n))
            --n;
        return activeAt(n) ? levelText(levelOf(n) + 0.01) : QString();
    }
    default:
        return {};
    }
}

QString Map::LinkLevelStr(bool& canDown, bool& canUp) const {
    canDown = linkbase > 0;
    canUp = activeAt(linkbase);
    return LinkLevelStr(0);
}

fw::Ref<Node> Map::CutoffNodeToChoose() const {
    if (LinksManaged() && !CutoffNode() && !Nodes.isEmpty() && (Nodes[0]->type & 255) == 1 && Nodes[0]->type >= 0)
        return Nodes[0];
    return {};
}

void Map::SetupCutOffNode() {
    if (const fw::Ref<Node> chosen = CutoffNodeToChoose())
        setCutoffNode(chosen);
}

// The node is found by searching the list, and nothing happens if it is not there. `cut` holds it
// between the removal and the insert.
void Map::CutoffNodeToBottom() {
    const fw::Ref<Node> cut = CutoffNode();
    if (!cut)
        return;
    const qsizetype i = Nodes.list().indexOf(cut);
    if (i < 0)
        return;
    Nodes.remove(i);
    Nodes.insert(0, cut);
}

} // namespace tv
