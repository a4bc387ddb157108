// The group comparison: the net of paired histograms, one chart per chosen
// cell with the poles, the element, p and d and each group's summary,
// stacked under a title, and the chance of so many cells at a threshold.
#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/GridClassCompare.h"
#include "analysis/charts/cHistoGraph.h"
#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "grid/AnalysisStrings.h"
#include "net/Map.h"
#include "net/MapWindowInterface.h"
#include "net/Node.h"
#include "net/NodeGraph.h"
#include "util/GeneralU.h"
#include "util/GeneralUAlerts.h"
#include "util/NumU.h"
#include "util/StringU.h"

namespace tv {

namespace {

// A p, d, mean or deviation in its mask; "—" padded alike when not a number.
QString figure(double v, const QString& mask) {
    // The dash is padded to the mask's length so that it takes the room of a number.
    return std::isfinite(v) ? StringU::NStr(v, mask, QStringLiteral(" "))
                            : StringU::PadStr(QStringLiteral("\u2014"), mask.size(), QStringLiteral(" "));
}

// The leading number of a text ("2.50\t576" gives 2.5); NaN without one.
double leadingNumber(QStringView text) {
    qsizetype end = 0;
    // A sign is accepted only as the first character, and the scan stops at the first character
    // that cannot belong, such as the TAB. Text like "2.5.1" passes the scan but fails the
    // conversion, so it also gives NaN.
    while (end < text.size() && (text[end].isDigit() || text[end] == QLatin1Char('.') ||
                                 (end == 0 && (text[end] == QLatin1Char('-') || text[end] == QLatin1Char('+')))))
        ++end;
    bool ok = false;
    const double v = text.first(end).toDouble(&ok);
    return ok ? v : std::nan("");
}

} // namespace

// Turns the selection into cells in drawing order and also fills t, n and the heading. Element and
// construct selections leave t and n at 0; an unknown or empty selection gives an empty list and
// heading. The p values must already have been computed by Compare, as the matrix sizes set the
// valid indices.
fw::Array<std::pair<std::int64_t, std::int64_t>> GridClassCompare::SelectCells(const QString& selection,
                                                                                bool natural, double& t,
                                                                                std::int64_t& n,
                                                                                QString& heading) const {
    t = 0;
    n = 0;
    heading.clear();
    // The p value travels with its indices so that the sort can compare cells without going back
    // to the matrix.
    struct Cell {
        double p;
        std::int64_t r, c;
    };
    std::vector<Cell> cells;
    // The kind is matched in either case, and what follows the letter is the number: "P2.5\t576"
    // gives a threshold of 2.5, "e3" the element with index 3.
    const QChar kind = selection.isEmpty() ? QChar() : selection[0].toUpper();
    const double number = leadingNumber(QStringView(selection).mid(1));
    const std::int64_t rows = mMWSig.rows(), columns = mMWSig.columns();
    bool sort = !natural;
    if (kind == QLatin1Char('P')) {
        t = number;
        const fw::Fields fields(selection, QStringLiteral("\t"));
        // The tested count is the second TAB field, 576 in "P2.5\t576".
        n = fw::toInt64(fw::val(fields.view(2)));
        for (std::int64_t r = 0; r < rows; ++r)
            for (std::int64_t c = 0; c < columns; ++c)
                if (mMWSig(r, c) >= 0 && mMWSig(r, c) <= t)
                    cells.push_back({mMWSig(r, c), r, c});
        // A threshold selection is ordered by p even when the caller asked for the natural order.
        sort = true;
        heading = QStringLiteral("p \u2264 ") + fw::str(t) + QStringLiteral("% ") +
                  (mTwoSided ? QStringLiteral("two") : QStringLiteral("one")) + QStringLiteral("-sided");
    } else if (kind == QLatin1Char('E') && std::isfinite(number)) {
        const std::int64_t e = fw::toInt64(std::trunc(number));
        // Indices in the selection start at 0 while the message counts from 1: with 8 elements,
        // "E8" is refused as element 9.
        if (e < 0 || e >= columns)
            throw fw::OutOfBoundsException(QStringLiteral("There is no element %1 to show").arg(e + 1));
        for (std::int64_t r = 0; r < rows; ++r)
            cells.push_back({mMWSig(r, e), r, e});
        heading = mLabCols[e];
    } else if (kind == QLatin1Char('C') && std::isfinite(number)) {
        const std::int64_t r = fw::toInt64(std::trunc(number));
        if (r < 0 || r >= rows)
            throw fw::OutOfBoundsException(QStringLiteral("There is no construct %1 to show").arg(r + 1));
        for (std::int64_t c = 0; c < columns; ++c)
            cells.push_back({mMWSig(r, c), r, c});
        heading = mLabRowsL[r] + QStringLiteral("\u2014") + mLabRowsR[r];
    }
    // The stable sort keeps cells with equal p in the order they were collected. NaN needs its own
    // branch because it compares false with everything, which would break the consistent ordering
    // the sort requires; two NaN cells count as equal.
    if (sort)
        std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
            // A cell whose p is not a number goes last.
            if (std::isnan(a.p) || std::isnan(b.p))
                return !std::isnan(a.p) && std::isnan(b.p);
            return a.p < b.p;
        });
    fw::Array<std::pair<std::int64_t, std::int64_t>> list;
    for (const Cell& cell : cells)
        list.append({cell.r, cell.c});
    return list;
}

fw::Ref<Map> GridClassCompare::OutputMap(const Map& templateNet, const QString& selection, std::int64_t pDecimals,
                                         std::int64_t compareFlags, std::int64_t displayFlags,
                                         std::int64_t meanDecimals, const QString& spacing, const QString& name1,
                                         const QString& name2, const QString& title) {
    double t = 0;
    std::int64_t n = 0;
    QString heading;
    // Bit 64 asks for the natural order. The selection is resolved before a window is made, so an
    // index out of range throws with nothing opened.
    const auto cells = SelectCells(selection, compareFlags & 64, t, n, heading);
    const bool threshold = !selection.isEmpty() && selection[0].toUpper() == QLatin1Char('P');
    // The note's binomial rate is t / 100: it must lie strictly between 0 and 1.
    if (threshold && !(t > 0 && t < 100)) {
        // The alert quotes the text as given, up to the TAB, since t may be NaN when that text
        // holds no number.
        GeneralU::ShowAlert(QStringLiteral("The threshold must lie between 0 and 100%"),
                            QStringLiteral("p \u2264 ") + selection.mid(1).section(QLatin1Char('\t'), 0, 0) +
                                QStringLiteral("% cannot be shown."),
                            nullptr);
        return {};
    }
    const QString meanMask = StringU::MakeDPFormat(int(meanDecimals), true);
    const QString pMask = StringU::MakeDPFormat(int(pDecimals), true);
    // The spacing is typed on the collection's page and kept in its file.
    const auto [barWidth, unitHeight, chartGap, spacing1, spacing2, barGap] = HistogramParams::heldSpacingValues(spacing);

    // Construct may be unset, and then the net is made on its own; the later steps test `window`,
    // while the drawing is the same either way.
    fw::Ref<MapWindowInterface> window = MapWindowInterface::Construct ? MapWindowInterface::Construct()
                                                                       : fw::Ref<MapWindowInterface>();
    fw::Ref<Map> target = window ? window->itsMap() : Map::New();
    if (window) {
        window->setTitle(title);
        window->ShowsChart(QStringLiteral(
            "the report that the Data button under Histograms opens, in the collection window's group Compare two "
            "classes of distributions."));
    }
    Map& net = *target;
    // The net is given a shared reference to this comparison, so the object must itself be held by
    // a Ref when this method runs.
    net.mInteractObjects.append(fw::Ref<fw::Object>(sharedAs<fw::Object>()));
    // The answer is read by position below, so the order of these names must match the order of
    // tTitle to tStats.
    mStyles = net.AddMissingStyles(templateNet,
                                   {QStringLiteral("Title"), QStringLiteral("Scale"), QStringLiteral("Construct"),
                                    QStringLiteral("Element"), QStringLiteral("Distribution"),
                                    QStringLiteral("Distribution+"), QStringLiteral("Statistics")},
                                   0);
    // Index 0 stands for a type neither net has (a template without the
    // comparison's types): the net needs one to draw with.
    if (net.Styles.isEmpty())
        net.AddDefaults();
    const std::int64_t tTitle = mStyles[0], tScale = mStyles[1], tConstruct = mStyles[2], tElement = mStyles[3],
                       tG1 = mStyles[4], tG2 = mStyles[5], tStats = mStyles[6];
    const fw::Ref<fw::Object> self(sharedAs<fw::Object>());

    // The running vertical position: each chart is placed chartGap beyond it, and PlaceTopAt
    // returns the value the next one starts from.
    std::int64_t y = 0;
    for (const auto& [r, c] : cells.list()) {
        const double p = mMWSig(r, c);
        // The chart is tagged with its zero-based construct and element, separated by a TAB, and
        // linked to this comparison, which identifies the cell it shows.
        auto chart = fw::Ref<cHistoGraph>::make(target, QString::number(r) + QLatin1Char('\t') + QString::number(c),
                                                self);
        fw::Array<QString> labels;
        // Group 1 is row 0 and group 2 row 1, the same order as the types tG1 and tG2 given to
        // Plot. The labels are filled in any case and emptied afterwards if bit 16 hides them.
        const fw::Array2D<double> counts = BuildHistoData(mG1, mG2, r, c, labels);
        if (displayFlags & 16)
            labels.clear();
        chart->Plot(counts, tScale, {tG1, tG2}, labels, barWidth, unitHeight, barGap, spacing1, spacing2,
                    !(displayFlags & 32));
        const double lo = mEndValues(0, r), hi = mEndValues(1, r);
        // Equal scale ends leave the markers no scale to stand on.
        if (!(displayFlags & 4) && hi != lo) {
            // Brings the markers onto a 0 to 1 scale. On a construct from 1 to 5 f is 0.25, so a
            // mean of 3 stands at (3 - 1) * 0.25 = 0.5. A deviation of 1 becomes 0.25; being a
            // width, it is scaled but not shifted by lo.
            const double f = 1 / (hi - lo);
            // An empty group's mean is stored as 0, which is finite, so the size has to be tested
            // as well or a marker would appear for a group without ratings.
            if (std::isfinite(mMeanG2(r, c)) && !mG2.isEmpty())
                chart->AddMeanSD(QStringLiteral("T"), (mMeanG2(r, c) - lo) * f, mSDG2(r, c) * f, tG2, 5);
            if (std::isfinite(mMeanG1(r, c)) && !mG1.isEmpty())
                chart->AddMeanSD(QStringLiteral("T"), (mMeanG1(r, c) - lo) * f, mSDG1(r, c) * f, tG1, 10);
            chart->TopUp(10);
        }
        // Copies, so that the numbers added below do not reach the stored labels.
        QString left = mLabRowsL[r], right = mLabRowsR[r], below = mLabCols[c];
        if (displayFlags & 2) {
            // The number goes on the inner side of each pole, after the left one and before the
            // right: construct index 2 gives "cold 3" and "3 warm".
            left += QLatin1Char(' ') + QString::number(r + 1);
            right = QString::number(r + 1) + QLatin1Char(' ') + right;
            below = QString::number(c + 1) + QLatin1Char(' ') + below;
        }
        // Collects the labels and the chart for grouping. The left pole must stay first, because
        // the group summaries are attached to nodes[0].
        fw::Array<fw::Ref<Node>> nodes;
        nodes.append(chart->AddLabel(QStringLiteral("L"), left, tConstruct, 0));
        const fw::Ref<Node> rightLabel = chart->AddLabel(QStringLiteral("R"), right, tConstruct, 0);
        nodes.append(rightLabel);
        nodes.append(chart->AddLabel(QStringLiteral("B"), below, tElement, 0));
        // The flag bits hide things: 8 drops p and 16 drops d. With both set the label is left out
        // altogether, so no empty node is made.
        if (!(compareFlags & 8) || !(compareFlags & 16)) {
            QStringList entries;
            if (!(compareFlags & 8))
                entries.append(QStringLiteral("p =") + figure(p, pMask) + QLatin1Char('%'));
            if (!(compareFlags & 16))
                entries.append(QStringLiteral("d = ") + figure(mMWd(r, c), pMask) + QLatin1Char('%'));
            nodes.append(chart->AddLabel(QStringLiteral("R"), entries.join(QStringLiteral("  ")), tStats, rightLabel, 3));
        }
        // The two halves of the summary are governed by different flag words: bit 4 of
        // compareFlags hides group size and name, bit 8 of displayFlags the deviation and mean.
        if (!(compareFlags & 4) || !(displayFlags & 8)) {
            const auto summary = [&](const fw::Array<std::int64_t>& group, const QString& name, double mean,
                                     double sd) {
                QStringList entries;
                if (!(compareFlags & 4))
                    entries.append(QString::number(group.count()) + QLatin1Char(' ') + name);
                if (!(displayFlags & 8))
                    entries.append(QStringLiteral("\u03c3 =") + figure(sd, meanMask) + QStringLiteral("  \u03bc =") +
                                   figure(mean, meanMask));
                return entries.join(QStringLiteral("  "));
            };
            // Group 2's summary is attached to the left pole and group 1's to group 2's, so the
            // second label has to exist before the first.
            const fw::Ref<Node> second = chart->AddLabel(QStringLiteral("L"),
                                                         summary(mG2, name2, mMeanG2(r, c), mSDG2(r, c)), tG2,
                                                         nodes[0], 3);
            const fw::Ref<Node> first = chart->AddLabel(QStringLiteral("L"),
                                                        summary(mG1, name1, mMeanG1(r, c), mSDG1(r, c)), tG1, second,
                                                        -1);
            nodes.append(second);
            nodes.append(first);
        }
        y = chart->PlaceTopAt(y + chartGap, false);
        // The chart itself joins its labels before grouping, so that one group holds everything
        // drawn for the cell.
        nodes.append(fw::Ref<Node>(net.AddGraph(chart, -1, false)));
        net.AddGroup(nodes);
    }

    bool surrounded = false;
    if (!(displayFlags & 1)) {
        const QString text = title + QLatin1Char(' ') + heading + GeneralU::gCR + QLatin1Char('"') + name1 +
                             QStringLiteral("\" and \"") + name2 + QLatin1Char('"');
        // Measures the charts before the title is added; the title is centred on this rectangle, 4
        // above its top.
        net.SurroundRect(nullptr, false);
        surrounded = true;
        net.AddNode(tTitle, net.left + net.width / 2, net.top - 4, 0, 0, text, QString(), 0, false)->Place(1, 2, 0, 0);
    }
    // An element or construct selection has no threshold, and a threshold given without a tested
    // count leaves n at 0; neither gets the note.
    if (threshold && n > 0) {
        const std::int64_t k = cells.count();
        // The number of cells expected by chance alone: 576 tested at 2.5% gives 576 * 2.5 * 0.01
        // = 14.4, to be compared with the k cells found.
        const double expected = double(n) * t * 0.01;
        // The chance is a fraction, turned into per cent for the text; a result that is not finite
        // is shown as a dash.
        const double chance = NumU::Probability(expected, k, double(n));
        const QString text = QStringLiteral("Probability of ") + QString::number(k) + QStringLiteral(" or more with p \u2264 ") +
                             fw::str(t) + QStringLiteral("% when ") + fw::str(expected) + QStringLiteral(" expected out of ") +
                             QString::number(n) + QStringLiteral(" tested is ") +
                             (std::isfinite(chance) ? NumU::ProbStr(100 * chance) : QStringLiteral("\u2014")) +
                             QLatin1Char('%');
        // The note stands below what the title was placed against.
        if (!surrounded)
            net.SurroundRect(nullptr, false);
        // Placed 4 below the measured rectangle. When a title was drawn the earlier measurement is
        // reused, so the title does not widen or shift the frame the note is centred on.
        net.AddNode(tTitle, net.left + net.width / 2, net.top + net.height + 4, 0, 0, text, QString(), 0, false)
            ->Place(1, 0, 0, 0);
    }
    net.SurroundRectNormal();
    net.AddDefaults();
    // Records the drawing settings as TAB-separated text: display flags, threshold, mean decimals
    // and spacing. The threshold is 0 for an element or construct selection.
    net.AddCreator(QStringLiteral("Histo classes"),
                   QString::number(displayFlags) + QLatin1Char('\t') + fw::str(t) + QLatin1Char('\t') +
                       QString::number(meanDecimals) + QLatin1Char('\t') + spacing,
                   fw::FolderItem(), fw::FolderItem());
    // Window handling waits until the net is complete, so centring works on the finished drawing.
    if (window) {
        net.SetBackColor(net.BackColor());
        window->SetBackColor(net.BackColor().value());
        window->CenterPos();
        window->Init();
        window->SplitPosition(0, false);
        window->WindowSize(200, 200);
        window->FocusCanvas();
    }
    net.XChanged = false;
    // The script name is stored before ScriptRunLast is called, so that it is already in the net's
    // data at that point.
    net.setData(QStringLiteral("LastScript"), QStringLiteral("HistoGrids"));
    net.ScriptRunLast();
    return target;
}

} // namespace tv
