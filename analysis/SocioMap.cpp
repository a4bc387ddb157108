// The socionet: a finished SOCIO analysis drawn as a net, one node per grid
// on an ellipse, every matched pair of grids linked in ascending order of
// link value, and the net's link level set at the cut-off.
#include <cmath>
#include <unordered_set>

#include "analysis/GridSOCIO.h"
#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "grid/GridU.h"
#include "grid/GridWindowInterface.h"
#include "net/Map.h"
#include "net/MapWindowInterface.h"
#include "net/Node.h"
#include "numeric/UMatrix.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"

namespace tv {

namespace {

// A grid's node shows what the identifier flags ask for; a grid without
// them (no Name, say) shows its title, the name of its file or window.
QString nodeText(Grid& grid, std::int64_t flags) {
    const QString id = grid.MakeGridID(flags, GeneralU::gCR);
    if (!id.trimmed().isEmpty())
        return id;
    QString title = grid.GetFileName(false);
    if (title.isEmpty())
        if (const fw::Ref<GridWindowInterface> window = grid.ItsWindow())
            title = window->Title();
    return title.isEmpty() ? id : title;
}

} // namespace

void GridSOCIO::OutputSocionetMap(const fw::Ref<Map>& styleNet, std::int64_t scale, double cutoff, bool caption,
                                  std::int64_t flags, const QString& title) {
    if (!MatchG)
        throw fw::NilObjectException(QStringLiteral("GridSOCIO::OutputSocionetMap: no analysis has run"));
    const QString windowTitle = QStringLiteral("Socionets ") + title;
    fw::Ref<MapWindowInterface> window;
    itsMap = GridU::MakeSOCIOMap(window, styleNet, MakeParam(title), windowTitle);
    Map& net = *itsMap;
    const std::int64_t styleA = net.FindLinkStyleN(mExchange ? QStringLiteral("Line") : QStringLiteral("Arrow"), 0);
    const std::int64_t styleB = mExchange ? styleA : net.FindLinkStyleN(QStringLiteral("Arrow-"), styleA);
    const std::int64_t n = Bound() + 1;
    const double step = 6.283185307179586 / double(n);
    fw::Array<fw::Ref<Node>> nodes;
    for (std::int64_t k = 0; k < n; ++k) {
        const double theta = step * double(k);
        const auto x = std::int64_t(std::trunc(3.0 * double(scale) * std::sin(theta)));
        const auto y = std::int64_t(std::trunc(-double(scale) * std::cos(theta)));
        auto grid = GetGrid(k);
        nodes.append(net.AddNode(2, x, y, 0, 0, nodeText(*grid, flags),
                                 grid->MakeGridFID(fw::FolderItem()), 0, false));
    }
    std::unordered_set<std::int64_t> drawn;
    for (qsizetype e = 0; e < MatchGSort.count(); ++e) {
        const std::int64_t r = UMatrix::a(MatchGSort[e]), c = UMatrix::b(MatchGSort[e]);
        const QString label = StringU::NStr(MatchG->GetData(r, c), QStringLiteral("0.00"));
        if (drawn.count(c * n + r)) {
            net.AddLink(nodes[r], nodes[c], styleA, -1, 1, label);
        } else {
            net.AddLink(nodes[r], nodes[c], styleB, -1, 1, label);
            drawn.insert(r * n + c);
        }
    }
    net.LinkSetLevel(float(cutoff));
    net.SurroundRect(nullptr, false);
    const std::int64_t cx = net.left + net.width / 2, top = net.top, bottom = net.top + net.height;
    auto level = net.AddNode(1, cx, bottom, 0, 0, net.LinkLevelStr(0), QString(), 0, false);
    level->Place(1, 0, 0, 0);
    net.setCutoffNode(level);
    if (caption) {
        QString text = windowTitle + PowerStr();
        const QString context = GetGrid(0)->GetContext();
        if (!context.isEmpty())
            text += GeneralU::gCR + QStringLiteral("  \"") + context + QStringLiteral("\"  ");
        const auto t = GetSocioLinksValA(float(0));
        text += GeneralU::gCR + t[0] + QStringLiteral(" grids with ") + mTitle;
        text += GeneralU::gCR + QStringLiteral("All ") +
                StringU::CountStr(t[1].toLongLong(), QStringLiteral("link"), QStringLiteral("links")) +
                QStringLiteral(" drawn at ") + t[3] + QStringLiteral(", all linked to at least one other at ") + t[4] +
                QStringLiteral(", no links at ") + t[5];
        // The caption takes the Title type, whose lines break where the text's
        // do: from an empty style net the defaults put a group, drawn on one
        // line, at the fourth type.
        auto node = net.AddNode(net.FindStyleN(QStringLiteral("Title"), 3), cx, top - 4, 0, 0, text, QString(), 0,
                                false);
        node->Place(1, 2, 0, 0);
    }
    net.SurroundRectNormal();
    if (window) {
        window->LinkShowManager();
        window->WindowSize(100, 100);
    }
}

} // namespace tv
