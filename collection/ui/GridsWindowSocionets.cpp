// What a finished SOCIO analysis makes from the Socio page: the two live
// messages (links and mode items at the typed cut-offs), the socionet net,
// its data (a class metagrid, the match matrix, the sorted match list), the
// mode grid and the mode data. Every command reads the adopted analysis
// (itsSOCIO) and does nothing without one: the page may not have been
// refreshed since the analysis was dropped.
#include <algorithm>
#include <optional>

#include "analysis/GridSOCIO.h"
#include "collection/ui/GridsWindow.h"
#include "document/ui/FWindowStream.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/NumberKeys.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/TextField.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/GridWindowInterface.h"
#include "net/Map.h"
#include "util/OStyle.h"
#include "util/GeneralUAlerts.h"
#include "util/StringU.h"

namespace tv {

namespace {

QString twoPlaces(double value) { return fw::format(value, QStringLiteral("0.00")); }

// A report window of the analyses across grids, styled by the default grid.
fw::Ref<FWindowStream> reportWindow(const QString& title) {
    return FWindowStream::create(title, QStringLiteral("-##0.00"), 1000);
}

void finishReport(const fw::Ref<FWindowStream>& out) {
    out->Flush();
    // A report is output, not the user's text: closing it asks nothing.
    out->SetChanged(false);
}

} // namespace

void GridsWindow::SetupSocionetsMessage() {
    // A cut off refused in words leaves the message as it was.
    const std::optional<double> cutoff = fw::readNumberField(*SCutoff);
    if (!cutoff || itsSOCIO.isNil())
        return;
    const fw::Array<QString> v = itsSOCIO->GetSocioLinksValA(float(*cutoff));
    const QString links = v[2];
    SocionetsMessage->setText(links + QStringLiteral(" link") + (links == QLatin1String("1") ? QString() : QStringLiteral("s")) +
                              QStringLiteral(" at ") + v[6] + QStringLiteral(", all ") + v[1] + QStringLiteral(" at ") +
                              v[3] + QStringLiteral(", every grid at least one link at ") + v[4] +
                              QStringLiteral(", none at ") + v[5]);
}

void GridsWindow::SetupModeMessage() {
    const std::optional<double> cutoff = fw::readNumberField(*MCutoff);
    if (!cutoff || itsSOCIO.isNil())
        return;
    const double x = *cutoff;
    const double hi = std::min(100.0, x + 2), lo = std::max(0.0, x - 2);
    // Over common elements the typical items are constructs, and the other way round.
    const bool constructs = Same[0]->value() || Same[2]->value();
    const auto count = [this](double at) { return QString::number(itsSOCIO->CountModeAbove(at)); };
    const QString modes =
        constructs ? StringU::CountStr(itsSOCIO->CountModeAbove(x), QStringLiteral("mode construct"),
                                       QStringLiteral("mode constructs"))
                   : StringU::CountStr(itsSOCIO->CountModeAbove(x), QStringLiteral("mode element"),
                                       QStringLiteral("mode elements"));
    ModeMessage->setText(modes + QStringLiteral(" at cutoff ") + twoPlaces(x) +
                         QStringLiteral(" (") + count(hi) + QStringLiteral(" at ") + twoPlaces(hi) + QStringLiteral(", ") +
                         count(lo) + QStringLiteral(" at ") + twoPlaces(lo) + QLatin1Char(')'));
}

void GridsWindow::DoSocionets(const QString& kind) {
    if (itsSOCIO.isNil())
        return;
    const std::int64_t flags = IDFlags();
    // What the fields hold is read as Return reads it: a refusal in words
    // outputs nothing.
    const std::optional<double> cutoff = fw::readNumberField(*SCutoff);
    if (!cutoff)
        return;
    if (fw::sameText(kind, QStringLiteral("Plot"))) {
        const std::optional<double> scale = fw::readNumberField(*SScale);
        if (!scale)
            return;
        itsSOCIO->OutputSocionetMap(GetDefaultMap(), fw::toInt64(*scale), *cutoff, STitle->value(), flags,
                                    GetTitleStr(QString(), QString(), true));
        return;
    }
    const std::int64_t chosen = std::max(0, MCompareGrid->listIndex());
    if (SMetagrid->value()) {
        const fw::Ref<Grid> meta = Grid::New();
        meta->setData(QStringLiteral("Name"), GetTitleStr(QStringLiteral("Socionets class grid for "), QString(), true));
        meta->setData(QStringLiteral("Types"), std::int64_t(-1));
        meta->setData(QStringLiteral("ClassFlags"), flags);
        const fw::Array<QString> repeated = itsSOCIO->MakeMetaGrid(meta, chosen, *cutoff);
        GridU::OpenMadeGrid(meta, meta->Data(QStringLiteral("Name")).toString());
        if (repeated.count() > 0) {
            QStringList names;
            for (std::int64_t i = 0; i < repeated.count(); ++i)
                names << repeated[i];
            GeneralU::ShowAlert(QStringLiteral("Duplicate grid identifiers"), names.join(QStringLiteral(", ")), this);
        }
    }
    if (!SMatches->value() && !SSorted->value())
        return;
    const std::int64_t only = MRange[0]->value() ? -1 : chosen;
    const fw::Ref<FWindowStream> out = reportWindow(GetTitleStr(QStringLiteral("Socionets Data "), QString(), true));
    const auto styles = GetDefaultGrid()->GetNumStyles();
    if (SMatches->value())
        itsSOCIO->OutputSocioNetMatrixText(flags, *out, styles);
    if (SSorted->value())
        itsSOCIO->OutputSocioNetSortedText(0, flags, only, *out, styles);
    finishReport(out);
}

void GridsWindow::DoModeGrid(const QString& kind) {
    if (itsSOCIO.isNil())
        return;
    const std::int64_t flags = IDFlags();
    if (!fw::sameText(kind, QStringLiteral("Grid"))) {
        const fw::Ref<FWindowStream> out = reportWindow(GetTitleStr(QStringLiteral("Mode Grid Data "), QString(), true));
        itsSOCIO->OutputModeValues(0, flags, *out, GetDefaultGrid()->GetNumStyles());
        finishReport(out);
        return;
    }
    const std::optional<double> cutoff = fw::readNumberField(*MCutoff);
    const std::optional<double> places = cutoff ? fw::readNumberField(*DPFold) : std::nullopt;
    if (!places)
        return;
    const std::int64_t include = MInclude->value() ? std::max(0, MIncludeGrid->listIndex()) : -1;
    const fw::Ref<Grid> mode =
        itsSOCIO->MakeModeGrid(*cutoff, flags, include, MFold->value(), fw::toInt64(*places));
    mode->setData(QStringLiteral("Style"), GetDefaultGrid()->Data(QStringLiteral("Style")));
    const QString items = Same[0]->value() || Same[2]->value() ? QStringLiteral("Constructs ") : QStringLiteral("Elements ");
    mode->setData(QStringLiteral("Name"), GetTitleStr(QStringLiteral("Mode ") + items, QString(), true));
    mode->setData(QStringLiteral("Annotation"), itsSOCIO->CompoundName(flags, QStringLiteral(", ")) + GetPowerStr());
    mode->SetParamNotesShow(true, true);
    mode->SetPower(fw::typedWithPoint(PowerTxt->text()));
    GridU::OpenMadeGrid(mode, mode->Data(QStringLiteral("Name")).toString());
}

} // namespace tv
