// Rating distributions: the distribution net — one histogram chart per
// chosen cell, stacked from the top, each grouped with its labels.
//
// The cells are chosen and checked before a window opens, so that a refused
// selection opens nothing. Charts are ordered by increasing σ for a range
// (and for an item when asked), equal σ by construct, then element. Every
// chart carries "construct TAB element" as its tag and this object as its
// interaction, so that the net's script can ask for the grids behind a bar.
#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/cDistribGrids.h"
#include "analysis/charts/cHistoGraph.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/AnalysisStrings.h"
#include "net/Map.h"
#include "net/MapWindowInterface.h"
#include "net/Node.h"
#include "net/NodeGraph.h"
#include "util/GeneralUAlerts.h"
#include "util/StringU.h"
#include "util/cRect.h"

namespace tv {

namespace {

// "σ = 0.82" as one word: a label's lines break at plain spaces only, and a
// name apart from its value reads as nothing.
QString keptTogether(const QString& name, const QString& value) {
    QString pair = name + QStringLiteral(" =") + value;
    return pair.replace(QLatin1Char(' '), QChar(QChar::Nbsp));
}

struct Cell {
    std::int64_t c;
    std::int64_t e;
};

bool refused(const QString& message, const QString& explanation) {
    GeneralU::ShowAlert(message, explanation, nullptr);
    return true;
}

} // namespace

fw::Ref<Map> cDistribGrids::OutputMap(const fw::Ref<Map>& templateNet, const QString& selector, bool sortSelected,
                                      std::int64_t flags, std::int64_t decimals, const QString& spacing,
                                      const QString& title) {
    if (!mSD)
        return {};
    const QString format = StringU::MakeDPFormat(int(std::clamp<std::int64_t>(decimals, 0, 9)), true);
    // The spacing is typed on the collection's page and kept in its file.
    const auto [barWidth, unitHeight, chartGap, groupGap, endGap, barGap] = HistogramParams::heldSpacingValues(spacing);
    const bool withTitle = (flags & 1) == 0;
    const bool numbered = (flags & 2) != 0;
    const bool withBar = (flags & 4) == 0;
    const bool withValues = (flags & 8) == 0;
    const bool withRatings = (flags & 16) == 0;
    const bool withScale = (flags & 32) == 0;

    // The cells.
    const QString tab = QStringLiteral("\t");
    std::vector<Cell> cells;
    QString label;
    const bool range = fw::countFields(selector, tab) == 2;
    if (range) {
        const QString fromText = fw::nthField(selector, tab, 1);
        const QString toText = fw::nthField(selector, tab, 2);
        const double from = fw::val(fromText);
        const double to = fw::val(toText);
        if (from > to && refused(QStringLiteral("Nothing to draw"),
                                 QStringLiteral("The range of deviations runs from ") + fromText +
                                     QStringLiteral(" down to ") + toText + QLatin1Char('.')))
            return {};
        for (std::int64_t c = 0; c <= bndc; ++c)
            for (std::int64_t e = 0; e <= bnde; ++e) {
                const double sd = mSD->Data(c, e);
                if (from <= sd && sd <= to)
                    cells.push_back({c, e});
            }
        label = fromText + QStringLiteral(" \u2264 \u03c3 \u2264 ") + toText;
    } else {
        const std::int64_t n = fw::toInt64(std::trunc(fw::val(selector.mid(1))));
        const bool element = fw::sameText(selector.left(1), QStringLiteral("E"));
        if ((n < 0 || n > (element ? bnde : bndc)) &&
            refused(QStringLiteral("Nothing to draw"),
                    QStringLiteral("The collection has no common ") +
                        (element ? QStringLiteral("element ") : QStringLiteral("construct ")) + QString::number(n) +
                        QLatin1Char('.')))
            return {};
        if (element) {
            for (std::int64_t c = 0; c <= bndc; ++c)
                cells.push_back({c, n});
            label = mLabCols[n];
        } else {
            for (std::int64_t e = 0; e <= bnde; ++e)
                cells.push_back({n, e});
            label = mLabRowsL[n] + QStringLiteral("\u2014") + mLabRowsR[n];
        }
    }
    if (range || sortSelected)
        std::stable_sort(cells.begin(), cells.end(), [this](const Cell& x, const Cell& y) {
            return mSD->Data(x.c, x.e) < mSD->Data(y.c, y.e);
        });
    if (std::int64_t(cells.size()) > kMaxCharts &&
        GeneralU::ShowConfirm(QStringLiteral("Draw ") + QString::number(cells.size()) + QStringLiteral(" distributions?"),
                              QStringLiteral("So many charts take long to draw and make a very large net."),
                              nullptr) != 1)
        return {};

    // The net, in a window when titled.
    fw::Ref<MapWindowInterface> window;
    if (!title.isEmpty() && MapWindowInterface::Construct)
        window = MapWindowInterface::Construct();
    fw::Ref<Map> net = window ? window->itsMap() : Map::New();
    if (window) {
        window->setTitle(title);
        window->ShowsChart(QStringLiteral(
            "the report that the Data button under Histograms opens, in the collection window's group "
            "Distributions."));
    }
    mStyles = net->AddMissingStyles(*templateNet,
                                    {QStringLiteral("Title"), QStringLiteral("Scale"), QStringLiteral("Construct"),
                                     QStringLiteral("Element"), QStringLiteral("Distribution")},
                                    0);
    // Index 0 stands for a type neither net has: the net needs one to draw
    // with (the defaults, which it would get at the end anyway).
    if (net->Styles.isEmpty())
        net->AddDefaults();

    const fw::Ref<fw::Object> self = sharedAs<cDistribGrids>();
    // The charts hold their interacting object weakly: the net keeps it, so
    // that the "HistoGrids" script can still ask it once the caller let go.
    net->mInteractObjects.append(self);
    std::int64_t y = 0;
    for (const Cell& cell : cells) {
        const std::int64_t c = cell.c;
        const std::int64_t e = cell.e;
        auto chart = fw::Ref<cHistoGraph>::make(net, QString::number(c) + tab + QString::number(e), self);
        fw::Array<QString> names;
        const fw::Array2D<double> counts = BuildHistoData(c, e, names);
        if (!withRatings)
            names.clear();
        chart->Plot(counts, mStyles[1], {mStyles[4]}, names, barWidth, unitHeight, barGap, groupGap, endGap,
                    withScale);
        const double lo = mEndValues(0, c);
        const double hi = mEndValues(1, c);
        // A construct whose scale has one point has no span to place a bar on.
        if (withBar && hi != lo) {
            const double k = 1 / (hi - lo);
            chart->AddMeanSD(QStringLiteral("T"), (mMeans->Data(c, e) - lo) * k, mSD->Data(c, e) * k, mStyles[4], 5);
            chart->TopUp(5);
        }
        QString left = mLabRowsL[c];
        QString right = mLabRowsR[c];
        QString bottom = mLabCols[e];
        if (numbered) {
            left += QLatin1Char(' ') + QString::number(c + 1);
            right = QString::number(c + 1) + QLatin1Char(' ') + right;
            bottom = QString::number(e + 1) + QLatin1Char(' ') + bottom;
        }
        fw::Array<fw::Ref<Node>> kept;
        kept.append(chart->AddLabel(QStringLiteral("L"), left, mStyles[2], 0));
        kept.append(chart->AddLabel(QStringLiteral("R"), right, mStyles[2], 0));
        kept.append(chart->AddLabel(QStringLiteral("B"), bottom, mStyles[3], 0));
        if (withValues) {
            QString values =
                keptTogether(QStringLiteral("\u03c3"), StringU::NStr(mSD->Data(c, e), format, QStringLiteral(" "))) +
                QStringLiteral("  ") +
                keptTogether(QStringLiteral("\u03bc"), StringU::NStr(mMeans->Data(c, e), format, QStringLiteral(" ")));
            const std::int64_t outside = OutsideScale(c, e);
            if (outside > 0)
                values += QStringLiteral("  (") + QString::number(outside) + QStringLiteral(" outside the scale)");
            kept.append(chart->AddLabel(QStringLiteral("L"), values, mStyles[4], kept[0], 3));
        }
        y = chart->PlaceTopAt(y + chartGap, false);
        kept.append(fw::Ref<Node>(net->AddGraph(chart, -1, false)));
        net->AddGroup(kept);
    }

    if (withTitle) {
        net->SurroundRect(nullptr, false);
        const std::int64_t x = net->left + net->width / 2;
        const fw::Ref<Node> node =
            net->AddNode(mStyles[0], x, net->top - 4, 0, 0, title + QLatin1Char(' ') + label, QString(), 0, false);
        node->Place(1, 2, 0, 0);
    }
    net->SurroundRectNormal();
    net->AddDefaults();
    net->AddCreator(QStringLiteral("Histo"),
                    QString::number(flags) + tab + selector + tab + QString::number(decimals) + tab + spacing,
                    fw::FolderItem(), fw::FolderItem());
    if (window) {
        window->SetBackColor(net->BackColor().value());
        window->CenterPos();
        window->Init();
        window->SplitPosition(0, false);
        window->WindowSize(200, 200);
        window->FocusCanvas();
    }
    net->XChanged = false;
    net->setData(QStringLiteral("LastScript"), QStringLiteral("HistoGrids"));
    net->ScriptRunLast();
    return net;
}

} // namespace tv
