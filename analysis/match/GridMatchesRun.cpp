// The match-table run: options, output, the two tables and their headings.
#include "analysis/SortsGuard.h"
#include "analysis/match/GridMatches.h"
#include "framework/core/Numbers.h"
#include "grid/AnalysisStrings.h"
#include "grid/Grid.h"
#include "grid/GridStyleFields.h"
#include "grid/GridU.h"
#include "numeric/Int16MatrixT.h"
#include "text/LogStream.h"
#include "util/OStream.h"
#include "util/GeneralUAlerts.h"
#include "util/GeneralUAlerts.h"
#include "util/NumU.h"
#include "util/StringU.h"

namespace tv {

// Runs the match tables from options to finished output. A Constructor call must come first, as
// the later steps use mGrid and the selection and weight flags. ComputeTables can fill computed_
// ahead of time; OutputMatches reads the options again, takes each wanted table from table_, which
// prefers a computed one, and writes it between a head and a tail. TextHead creates the stream OS
// that the text writers share, and TextTail hands its content on.
void GridMatches::Constructor(const fw::Ref<Grid>& grid, std::int64_t switches) {
    // Bits 1 and 2 are for elements, 4 and 8 for constructs, selection before weighting. The value
    // 9 therefore means selected elements and weighted constructs.
    Constructor(grid, (switches & 1) != 0, (switches & 2) != 0, (switches & 4) != 0, (switches & 8) != 0);
}

void GridMatches::Constructor(const fw::Ref<Grid>& grid, bool selectedE, bool weightedE, bool selectedC,
                              bool weightedC) {
    mGrid = grid;
    esel = selectedE;
    ewt = weightedE;
    csel = selectedC;
    cwt = weightedC;
}

// Copies the grid's options into the fields that the writers use and returns whether HTML is
// wanted. The threshold is in hundredths of a per cent, the unit of the table values: 8000 stands
// for 80%.
bool GridMatches::readOptions_() {
    Grid& grid = *mGrid;
    const MatchParams options = MatchParams::of(grid);
    ematch = options.has(MatchParams::Elements);
    cmatch = options.has(MatchParams::Constructs);
    num = options.has(MatchParams::Numbers);
    idx = options.has(MatchParams::Index);
    sep = options.has(MatchParams::Separate);
    nte = options.has(MatchParams::ElementNotes);
    ntc = options.has(MatchParams::ConstructNotes);
    const bool html = options.has(MatchParams::Html);
    typ = options.sets;
    thr = options.threshold();
    // The power as the options dialog keeps it (0.01 to 100): a missing or
    // zero field would give no match measure at all.
    power = options.powerValue();
    return html;
}

// Restricts the items compared over, not the items compared: the element table uses the construct
// selection and weights, the construct table those of the elements. The sorts are set even when a
// computed table is returned, so callers hold a SortsGuard.
fw::Ref<Int16MatrixT> GridMatches::table_(bool elements) {
    Grid& grid = *mGrid;
    grid.SetSelectedSorts(elements ? false : esel, elements ? csel : false);
    if (const fw::Ref<Int16MatrixT>& made = computed_[elements ? 0 : 1])
        return made;
    return elements ? grid.MakeEMatchMatrixT(power, cwt) : grid.MakeCMatchMatrixT(power, ewt);
}

// The options are read first because table_ needs the power. A slot that is already filled comes
// back from table_ unchanged, so a second call does not compute it again.
void GridMatches::ComputeTables() {
    readOptions_();
    const SortsGuard keep(*mGrid);
    for (const bool elements : {true, false})
        if (elements ? ematch : cmatch)
            computed_[elements ? 0 : 1] = table_(elements);
}

void GridMatches::OutputMatches() {
    Grid& grid = *mGrid;
    mstyles = grid.GetStyles(true);
    const bool html = readOptions_();

    const QString title = QStringLiteral("Match ") + grid.GetShownIdentifier();
    if (html)
        HTMLHead(title);
    else
        TextHead(title, true);
    {
        // A step that fails leaves the order lists as the window had them.
        const SortsGuard keep(grid);
        // The element table over the construct selection, the construct
        // table over the element selection.
        const auto table = [&](bool elements) {
            const fw::Ref<Int16MatrixT> t = table_(elements);
            if (html)
                HTMLMatches(*t, elements);
            else
                TextMatches(*t, elements, true);
        };
        if (ematch)
            table(true);
        if (cmatch)
            table(false);
    }
    // Stands after the guard's scope; inside it, the guard would put the old lists back over this
    // reset. When a table throws, the reset is not reached.
    grid.ResetSorts(true, true);
    if (html)
        HTMLTail();
    else
        TextTail(true);
}

void GridMatches::TextHead(const QString& title, bool styled) {
    using Pair = OStream::Pair;
    const QString format = QStringLiteral("-##0.000");
    // Without a report window the stream only gathers text, which TextTail passes to the log.
    toLog_ = !GeneralU::gReportWindowMaker;
    OS = toLog_ ? fw::Ref<OStream>::make(format, 1000) : GeneralU::gReportWindowMaker(title, format, 1000);
    // Also sets the shared measuring font from the grid's style.
    GridU::SetupStyles(QStringLiteral("Match"), *OS, mGrid);
    // Measured after SetupStyles, since the width depends on the font set there. Truncate
    // subtracts it from the column width.
    ellipsisWidth = StringU::TextWidth(ellipsis);
    OS->WriteParagraph(QStringLiteral("Title"), title);
    const fw::Variant box = fw::Variant::fromColor(GridStyleFields(*mGrid).colour(9).value());
    if (styled) {
        OS->ensureCharacterStyle(
            QStringLiteral("Element Box"),
            {Pair(QStringLiteral("Include"), QStringLiteral("Element")), Pair(QStringLiteral("BackColor"), box)});
        OS->ensureCharacterStyle(
            QStringLiteral("Construct Box"),
            {Pair(QStringLiteral("Include"), QStringLiteral("Construct")), Pair(QStringLiteral("BackColor"), box)});
    } else {
        // The plain tables write in these two paragraph styles; the styled ones get theirs from
        // SetupStyling once the column widths are known.
        OS->ensureParagraphStyle(QStringLiteral("Match"), {Pair(QStringLiteral("Before"), fw::Variant::fromInt64(2)),
                                                           Pair(QStringLiteral("After"), fw::Variant::fromInt64(2))});
        OS->ensureParagraphStyle(QStringLiteral("Match+"), {Pair(QStringLiteral("After"), fw::Variant::fromInt64(2))});
    }
}

void GridMatches::TextTail(bool unused) {
    (void)unused;
    if (toLog_) {
        GeneralU::Log().Flushln(OS->GetString(true), false);
        return;
    }
    OS->Flush();
    // Comes after the flush, so that the finished report starts out as unchanged.
    OS->SetChanged(false);
}

void GridMatches::TextMatches(const Int16MatrixT& table, bool elements, bool styled) {
    if (styled)
        TableMatches(table, elements);
    else
        TextMatches(table, elements);
}

void GridMatches::TableMatches(const Int16MatrixT& table, bool elements) {
    const QString kind = elements ? QStringLiteral("Element") : QStringLiteral("Construct");
    OS->WriteParagraph(QStringLiteral("Subtitle"), QString());
    const QString heading = QStringLiteral("Matches between ") +
                            mGrid->Data(elements ? QStringLiteral("Es") : QStringLiteral("Cs")).toString() +
                            (elements ? MatchesSelWtStr(csel, cwt, true, power, thr * 0.01)
                                      : MatchesSelWtStr(esel, ewt, false, power, thr * 0.01));
    OS->write(heading, kind, QStringLiteral("C"));
    if (sep)
        TMSeparate(table, elements, kind);
    else
        TMTogether(table, elements, kind);
}

// Builds the bracketed part of a heading. The elements flag tells which kind is compared, so the
// words after "based on" name the other kind. A threshold of 80 with a selection and power 2 gives
// " (at least 80%, based on selected ...", then ", power 2)"; a power of 1 is left out.
QString GridMatches::MatchesSelWtStr(bool selected, bool weighted, bool elements, double powerUsed, double threshold) {
    // The threshold comes in as hundredths times 0.01: written to the digits typed.
    QString s = QStringLiteral(" (at least ") + fw::str(NumU::RoundDP(threshold, 9)) + QLatin1Char('%');
    if (selected || weighted) {
        const QString word = selected && weighted ? QStringLiteral("selected & weighted")
                             : selected           ? QStringLiteral("selected")
                                                  : QStringLiteral("weighted");
        s += QStringLiteral(", based on ") + word + QLatin1Char(' ') +
             mGrid->Data(elements ? QStringLiteral("Cs") : QStringLiteral("Es")).toString();
    }
    if (powerUsed != 1)
        s += QStringLiteral(", power ") + fw::str(powerUsed);
    return s + QLatin1Char(')');
}

void GridMatches::P(const QString& text) { OS->Write(text); }

} // namespace tv
