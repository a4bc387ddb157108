// The comparison options: controls, the "Compare" string, the second grid
// and the state of the pair.
#include "analysis/ui/CompareDia.h"

#include "analysis/GridCompare.h"
#include "app/App.h"
#include "framework/core/FolderItem.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Dialogs.h"
#include "framework/gui/DragItem.h"
#include "framework/gui/GroupBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/TextField.h"
#include "grid/AnalysisStrings.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/ui/GridWindow.h"
#include "util/FileU.h"
#include "util/GeneralUAlerts.h"

namespace tv {

namespace {

// Runs the comparison sheet: it lets the user pick a second grid, shows whether the pair can be
// compared, and writes the "Compare" string on OK. The constructor fills the controls from the
// window grid's string and then calls Update(), which sets up the pair in itsCompare and derives
// the message, the buttons and the option group from it. A grid opened or dropped, or a change of
// DReverse, leads back to Update(). SetParam relies on the last Update(), since it reads the
// option group's visibility and itsCompare->opt.
const QString kDCO = QStringLiteral("DCO");

AnalysisDialog::Frame compareFrame() {
    AnalysisDialog::Frame f;
    f.title = QStringLiteral("Compare");
    f.width = 580;
    f.height = 180;
    f.okCaption = QStringLiteral("Compare");
    f.okTip = QStringLiteral("Plot the matching items in one grid from the other");
    f.buttonsTop = 152;
    f.cancelLeft = 360;
    f.okLeft = 470;
    // Taller than the default 20, as the constructor makes the heading multiline to hold the long
    // summary Update() writes there.
    f.headingHeight = 32;
    f.modeless = true;
    return f;
}

// Ties a check box to its flag bit through a member pointer, so one static table serves every
// instance of the dialog. The constructor reads the string through it and SetParam writes through
// it, so a row added to the table is handled in both directions.
struct CompareSwitch {
    fw::CheckBox* CompareDia::*box;
    CompareParams::Bit bit;
};
// DSplit and the DCO radio buttons are left out: they depend on the kind of pair, so Update()
// fills them and SetParam stores them separately.
const CompareSwitch kCompareSwitches[] = {
    {&CompareDia::DTitle, CompareParams::Title},         {&CompareDia::DNumbers, CompareParams::Numbers},
    {&CompareDia::DShading, CompareParams::Shading},     {&CompareDia::DGraph, CompareParams::Graph},
    {&CompareDia::DMatches, CompareParams::Matches},     {&CompareDia::DPercent, CompareParams::Percent},
    {&CompareDia::DENotes, CompareParams::ElementNotes}, {&CompareDia::DCNotes, CompareParams::ConstructNotes},
    {&CompareDia::DReverse, CompareParams::Reverse},
};

} // namespace

// The order matters: the controls are created, then filled, then Update() reads DReverse to set up
// the pair, and the sheet opens last, already showing the right state.
CompareDia::CompareDia(const fw::Ref<GridWindow>& gridWindow, std::function<void()> run)
    : AnalysisDialog(gridWindow, gridWindow->Document(), std::move(run), compareFrame()),
      itsCompare(gridWindow->itsCompare) {
    const auto box = [this](QWidget* parent, const char* name, QRect r, const char* caption, const char* tip,
                            bool bold = false) {
        return checkBox(parent, QString::fromLatin1(name), r, QString::fromUtf8(caption), QString::fromUtf8(tip),
                        bold);
    };
    const auto text = [this](QWidget* parent, const char* name, QRect r, const char* caption) {
        return label(parent, QString::fromLatin1(name), r, QString::fromUtf8(caption));
    };
    DMessage->setMultiline(true);
    DMessage->setText(QStringLiteral("Compare"));

    DCutoff = numberField(nullptr, QStringLiteral("DCutoff"), {453, 82, 36, 21},
                          QStringLiteral("Do not plot matches less than this"));
    StaticText48 = text(nullptr, "StaticText48", {404, 82, 46, 20}, "Cut off");
    DTitle = box(nullptr, "DTitle", {46, 52, 50, 20}, "Title", "Show title");
    StaticText55 = text(nullptr, "StaticText55", {298, 82, 64, 20}, "Threshold");
    DThreshold = numberField(nullptr, QStringLiteral("DThreshold"), {365, 82, 36, 21},
                             QStringLiteral("Put a vertical line at this match level"));
    DScale = numberField(nullptr, QStringLiteral("DScale"), {531, 82, 38, 21}, QStringLiteral("Width of graph in pixels"));
    StaticText53 = text(nullptr, "StaticText53", {492, 82, 36, 20}, "Scale");
    DNumbers = box(nullptr, "DNumbers", {136, 52, 90, 20}, "Numbers", "Show item number in grid");
    DGraph = box(nullptr, "DGraph", {46, 82, 90, 20}, "Graph", "Plot the matches");
    DMatches = box(nullptr, "DMatches", {136, 82, 90, 20}, "Matches", "Show the match values");
    DShading = box(nullptr, "DShading", {226, 52, 90, 20}, "Shading", "Shade to show low, medium and high matches");
    DPercent = box(nullptr, "DPercent", {226, 82, 70, 20}, "Percent",
                   "Show percentage items matched at this level or higher");
    CompOptions = add<fw::GroupBox>(QStringLiteral("CompOptions"), 5, 112, 570, 34);
    const QString elementsTip =
        QStringLiteral("For each element in the first grid, plot the best matched element in the second");
    const QString constructsTip = QStringLiteral("Rows of grid are the constructs");
    // The index, not the position, is what gets stored. After "Minus  Rows" stand 3 (constructs)
    // and 1 (elements); after "Compare" stand 2 (constructs) and 0 (elements). Renumbering the
    // buttons would change the meaning of strings already saved.
    radio(CompOptions, kDCO, 1, {197, 119, 75, 20}, QStringLiteral("Elements"), elementsTip);
    radio(CompOptions, kDCO, 3, {105, 119, 90, 20}, QStringLiteral("Constructs"), constructsTip);
    StaticText51 = text(CompOptions, "StaticText51", {10, 119, 90, 20}, "Minus  Rows");
    radio(CompOptions, kDCO, 0, {490, 119, 80, 20}, QStringLiteral("Elements"), elementsTip);
    radio(CompOptions, kDCO, 2, {400, 119, 90, 20}, QStringLiteral("Constructs"), constructsTip);
    StaticText52 = text(CompOptions, "StaticText52", {325, 119, 70, 20}, "Compare");
    DSplit = box(CompOptions, "DSplit", {274, 119, 50, 20}, "Split", "Show grids separately rather than difference");
    CompOptions->setVisible(false);
    DReverse = box(nullptr, "DReverse", {217, 152, 110, 20}, "Reverse order", "Match comparison grid from this grid",
                   true);
    DOpen = add<fw::PushButton>(QStringLiteral("DOpen"), 6, 152, 100, 20);
    DOpen->setCaption(QStringLiteral("Open Grid"));
    DOpen->setHelpTag(QStringLiteral("Open a grid for comparison"));
    DOpen->setDefault(true);
    DPower = numberField(nullptr, QStringLiteral("DPower"), {167, 152, 30, 20},
                         QStringLiteral("Minkowski distance metric power"));
    STPower = text(nullptr, "STPower", {118, 152, 45, 20}, "Power");
    DENotes = box(nullptr, "DENotes", {373, 52, 80, 20}, "Elements", "Show the element notes");
    DCNotes = box(nullptr, "DCNotes", {463, 52, 90, 20}, "Constructs", "Show the construct notes");
    DShowNotes = text(nullptr, "DShowNotes", {318, 52, 50, 20}, "Notes");
    bind(DReverse->Action, &CompareDia::DReverse_Action);
    bind(DOpen->Action, &CompareDia::DOpen_Action);
    acceptDropKind(QStringLiteral("file"));

    {
        // DReverse is among the boxes set here and its handler is already bound; the guard keeps
        // that handler from running Update() while the other controls are still unfilled. The
        // block ends before the explicit Update() below.
        Filling filling(*this);
        const CompareParams p = CompareParams::of(windowGrid());
        for (const CompareSwitch& s : kCompareSwitches)
            (this->*s.box)->setValue(p.has(s.bit));
        DCutoff->setText(p.cutoff);
        DThreshold->setText(p.threshold);
        DScale->setText(p.scale);
        // The power goes through fixedPower here and again in SetParam, so the shown and the
        // stored text follow the same form.
        DPower->setText(AnalysisStrings::fixedPower(p.power));
    }
    Update();
    openSheet();
}

fw::RadioButton* CompareDia::DCO(int index) const { return radioAt(kDCO, index); }

void CompareDia::DReverse_Action() {
    if (!filling())
        Update();
}

void CompareDia::DOpen_Action() { DoOpen(); }

void CompareDia::Event_DropObject(fw::DragItem& item, fw::DragAction action) {
    (void)action;
    DoDrop(item);
}

// Ends in one of three states: no second grid (OK off, options hidden), a pair that cannot be
// compared (kind below 1, OK off), or a comparable pair (OK on). SetupCompareData and the summary
// are reached only once SetupGridVector has succeeded.
void CompareDia::Update() {
    GridWindow& w = *itsGridWindow;
    w.SetupSelection();
    if (!itsCompare->SetupGridVector(DReverse->value())) {
        OKBut->setDefault(false);
        DOpen->setDefault(true);
        OKBut->setEnabled(false);
        DMessage->setText(QStringLiteral("Open another grid for comparison"));
        CompOptions->setVisible(false);
        return;
    }
    const int kind = itsCompare->SetupCompareData();
    // Return follows the next useful step: with kind 0 it opens another grid, with kind 2 it runs
    // the comparison.
    OKBut->setDefault(kind > 0);
    DOpen->setDefault(kind < 1);
    OKBut->setEnabled(kind > 0);
    Grid& first = *itsCompare->FirstGrid();
    // With 5 and 3 items in common this reads like "A & B—5 elements & 3 constructs in common",
    // the nouns being the first grid's own "Es" and "Cs" texts.
    const QString summary = itsCompare->GetID(0) + QStringLiteral(" & ") + itsCompare->GetID(1) +
                            QStringLiteral("\u2014") + QString::number(itsCompare->cne) + QLatin1Char(' ') +
                            first.Data(QStringLiteral("Es")).toString() + QStringLiteral(" & ") +
                            QString::number(itsCompare->cnc) + QLatin1Char(' ') +
                            first.Data(QStringLiteral("Cs")).toString() + QStringLiteral(" in common");
    if (kind < 1) {
        DMessage->setText(QStringLiteral("Not comparable ") + summary);
        return;
    }
    DMessage->setText(QStringLiteral("Compare ") + summary);
    CompOptions->setVisible(itsCompare->XPoss != -1);
    // isVisibleTo asks whether the group would show once the dialog does. The constructor calls
    // Update() before openSheet(), when a plain isVisible() would still be false and the options
    // would stay unfilled.
    if (!CompOptions->isVisibleTo(this))
        return;
    // The stored choice of this kind, whatever was chosen on screen before.
    const CompareParams p = CompareParams::of(windowGrid());
    Filling filling(*this);
    DSplit->setValue(p.split());
    // A stored code outside 0 to 3 leaves every button off; SetParam then stores 0.
    choose(kDCO, 4, p.code(kind));
}

void CompareDia::SetParam() {
    CompareParams p;
    p.flags = CompareParams::Always;
    for (const CompareSwitch& s : kCompareSwitches)
        p.set(s.bit, (this->*s.box)->value());
    // Starts from the stored options, so that with the group hidden they are written back as they
    // were instead of being reset.
    p.options = CompareParams::of(windowGrid()).options;
    if (CompOptions->isVisibleTo(this)) {
        p.setCode(itsCompare->opt, chosen(kDCO, 4, 0));
        p.setSplit(DSplit->value());
    }
    p.cutoff = DCutoff->text();
    p.threshold = DThreshold->text();
    p.scale = DScale->text();
    p.power = AnalysisStrings::fixedPower(DPower->text());
    store({{CompareParams::key(), p.format()}}, false);
    // The grid compared is the one analysed, fetched after the string is in.
    // Classes that do not fit the grid compared, or that the user declined,
    // leave the first grid as it was.
    if (const fw::Ref<Grid> grid = itsGridWindow->AnalysisGrid())
        itsCompare->SetFirstGrid(grid);
}

void CompareDia::DoOpen() {
    const QString path = fw::Dialogs::openFile({}, QStringLiteral("Open a grid for comparison"), QString(), this);
    OpenGrid(fw::FolderItem::fromNativePath(path));
}

// True only when a new grid was taken and Update() has run. Every failure returns before Update(),
// so the sheet goes on describing the earlier pair. A null file or one that is not there ends
// silently; a stop or an unreadable grid is reported here, which is why the callers ignore the
// result.
bool CompareDia::OpenGrid(const fw::FolderItem& file, bool followLink) {
    if (file.isNull())
        return false;
    // Looked at and read on a worker: a disk that stops answering holds
    // neither the windows nor the program's end, and Stop keeps the grid
    // compared with.
    const GridU::GridFileRead read = itsGridWindow->CompareOpen2(file, followLink);
    if (read.stopped) {
        TavroApp::SayOpenStopped(file);
        return false;
    }
    if (!read.there)
        return false;
    if (!read.grid) {
        // Names the file the read reports back, not the argument.
        refused(read.file);
        return false;
    }
    Update();
    return true;
}

// A dropped item without a file is ignored; one with a file is opened with followLink on.
void CompareDia::DoDrop(fw::DragItem& item) {
    if (item.folderItemAvailable())
        OpenGrid(fw::FolderItem::fromNativePath(item.folderItem()), true);
}

void CompareDia::refused(const fw::FolderItem& file) {
    GeneralU::ShowAlert(QStringLiteral("\"%1\" is not a grid").arg(file.name()),
                        QStringLiteral("The file could not be read as a grid; the comparison keeps the grid it had."),
                        this);
}

} // namespace tv
