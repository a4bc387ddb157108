// The principal-components options: controls, "RidiRere" and the principal
// components' bits of "Scree", and the rules that act while the dialog is open.
#include "analysis/ui/PrinComDia.h"

#include <algorithm>
#include <optional>

#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/NumberKeys.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/Separator.h"
#include "framework/gui/TextField.h"
#include "grid/AnalysisStrings.h"
#include "grid/Grid.h"
#include "numeric/DoubleMatrixSquareEigen.h"
#include "util/NumberRule.h"

namespace tv {

namespace {

// Lets the user choose how a principal-components map, its report and its scree plot are drawn,
// and recomputes the analysis while the dialog is open. The constructor builds the controls, binds
// the handlers and fills the controls from the window grid's stored parameters; SetParam turns the
// same controls back into those parameters. A change of type or power goes through CalcPrinCom,
// after which SetupMenus lists the components of EIGMAT in the axis menus. Three pieces of state
// link the handlers: filling() mutes the change handlers while code sets the controls, stale_
// marks a computation still owed, and picks_ remembers the axis rows the user chose.
const QString kCovariances = QStringLiteral("Covariances");
const QString kMinkowski = QStringLiteral("Minkowski");

AnalysisDialog::Frame prinComFrame() {
    AnalysisDialog::Frame f;
    f.title = QStringLiteral("RidiRere");
    f.width = 580;
    f.height = 315;
    f.okCaption = QStringLiteral("RidiRere");
    f.okTip = QStringLiteral("Plot the RidiRere analysis and close dialog");
    // The button row is shared with DType, DPower and DStatus, which also start at 285, below
    // Separator2 at 277. DStatus begins at 205 and is 150 wide, so it ends at 355, just short of
    // cancelLeft.
    f.buttonsTop = 285;
    f.cancelLeft = 360;
    f.okLeft = 470;
    f.headingPrefix = QStringLiteral("RidiRere Map ");
    return f;
}

// The map switches in the order of their bits; `inverted` boxes are on when
// their bit is clear.
struct PrinComSwitch {
    // A pointer to a member, so one static table can serve whichever dialog object is at hand; the
    // box is reached with this->*box.
    fw::CheckBox* PrinComDia::*box;
    RidiRereParams::Bit bit;
    bool inverted;
};
// The constructor and SetParam both walk this table, so a switch is loaded and saved by the same
// row. Both combine bit and box with != inverted: for DMeans, a clear NoMeans gives false != true,
// so the box is on; saving the box on gives true != true, so the bit stays clear.
const PrinComSwitch kPrinComSwitches[] = {
    {&PrinComDia::DPlot, RidiRereParams::Plot, false},
    {&PrinComDia::DTitle, RidiRereParams::Title, false},
    {&PrinComDia::DAxes, RidiRereParams::Axes, false},
    {&PrinComDia::DDimensions, RidiRereParams::Dimensions, false},
    {&PrinComDia::DElements, RidiRereParams::Elements, false},
    {&PrinComDia::DConstructs, RidiRereParams::Constructs, false},
    {&PrinComDia::DRHorizontal, RidiRereParams::ReverseH, false},
    {&PrinComDia::DRVertical, RidiRereParams::ReverseV, false},
    {&PrinComDia::DRDepth, RidiRereParams::ReverseD, false},
    {&PrinComDia::D3D, RidiRereParams::ThreeD, false},
    {&PrinComDia::DNumbers, RidiRereParams::Numbers, false},
    {&PrinComDia::DENotes, RidiRereParams::ElementNotes, false},
    {&PrinComDia::DCNotes, RidiRereParams::ConstructNotes, false},
    {&PrinComDia::DAxesLabels, RidiRereParams::NoAxesLabels, true},
    {&PrinComDia::DVariance, RidiRereParams::NoVariance, true},
    {&PrinComDia::DMeans, RidiRereParams::NoMeans, true},
    {&PrinComDia::DSpread, RidiRereParams::NoSpread, true},
    {&PrinComDia::DVoronoi, RidiRereParams::Voronoi, false},
    {&PrinComDia::DEWrap, RidiRereParams::ElementWrap, false},
    {&PrinComDia::DCWrap, RidiRereParams::ConstructWrap, false},
    {&PrinComDia::DELocate, RidiRereParams::ElementVertical, false},
    {&PrinComDia::DCLocate, RidiRereParams::ConstructVertical, false},
};

// The report boxes have a table of their own because their bits are of type ReportBit, and
// SetParam clears p.report apart from p.flags. None of them is inverted, so box and bit agree
// directly.
struct ReportSwitch {
    fw::CheckBox* PrinComDia::*box;
    RidiRereParams::ReportBit bit;
};
const ReportSwitch kReport[] = {
    {&PrinComDia::DData, RidiRereParams::Report},
    {&PrinComDia::DDVariance, RidiRereParams::ReportVariance},
    {&PrinComDia::DDElements, RidiRereParams::ReportElementLoadings},
    {&PrinComDia::DDConstructs, RidiRereParams::ReportConstructLoadings},
};

} // namespace

// The base class is initialised before pc_, so pc.Output is read while pc is still whole; the move
// into pc_ comes after. The order of the steps in the body matters too: controls, handlers,
// values, rules, then openSheet.
PrinComDia::PrinComDia(const fw::Ref<GridWindow>& gridWindow, const fw::Ref<Grid>& analysisGrid,
                       PrinComAnalysis pc)
    : AnalysisDialog(gridWindow, analysisGrid, pc.Output, prinComFrame()), pc_(std::move(pc)) {
    const QString sizeTip = QStringLiteral("Set the size of the plot");
    const auto box = [this](const char* name, QRect r, const char* caption, const QString& tip, bool bold = false) {
        return checkBox(nullptr, QString::fromLatin1(name), r, QString::fromUtf8(caption), tip, bold);
    };
    const auto right = Qt::AlignRight;

    DPlot = box("DPlot", {10, 40, 50, 20}, "Plot",
                QStringLiteral("Show a map of the construct dimensions and the element positions on the specified "
                               "components"),
                true);
    DData = box("DData", {10, 253, 50, 20}, "Data", QStringLiteral("Output RidiRere analysis data"), true);
    Separator1 = add<fw::Separator>(QStringLiteral("Separator1"), 0, 248, 580, 1);
    Separator2 = add<fw::Separator>(QStringLiteral("Separator2"), 0, 277, 580, 1);
    StaticText11 = label(nullptr, QStringLiteral("StaticText11"), {230, 253, 60, 20}, QStringLiteral("Loadings"));
    DDVariance = box("DDVariance", {115, 253, 99, 20}, "Variance",
                     QStringLiteral("Show the percentage of variance for each component"));
    DDElements = box("DDElements", {295, 253, 75, 20}, "Elements", QStringLiteral("Show the element loadings"));
    DDConstructs =
        box("DDConstructs", {385, 253, 86, 20}, "Constructs", QStringLiteral("Show the construct loadings"));
    DAxes = box("DAxes", {385, 40, 60, 20}, "Axes", QStringLiteral("Show the axes lines"));
    DTitle = box("DTitle", {115, 40, 60, 20}, "Title", QStringLiteral("Show the title"));
    DElements = box("DElements", {25, 70, 80, 20}, "Elements", QStringLiteral("Plot the elements"));
    DConstructs = box("DConstructs", {25, 100, 85, 20}, "Constructs", QStringLiteral("Plot the constructs"));
    DDimensions =
        box("DDimensions", {475, 100, 90, 20}, "Dimensions", QStringLiteral("Plot the construct dimensions"));
    DSpread = box("DSpread", {475, 130, 70, 20}, "Spread",
                  QStringLiteral("Spread the labels to avoid overlap (you can drag them in the plot)"));
    DNumbers = box("DNumbers", {205, 40, 80, 20}, "Numbers", QStringLiteral("Show item number in grid"));
    PCAxesText = label(nullptr, QStringLiteral("PCAxesText"), {70, 160, 20, 20}, QStringLiteral("X"));
    DAxisH = add<fw::PopupMenu>(QStringLiteral("DAxisH"), 100, 160, 100, 20);
    DAxisH->setHelpTag(QStringLiteral("Component on horizontal axis of plot"));
    DAxisV = add<fw::PopupMenu>(QStringLiteral("DAxisV"), 366, 160, 100, 20);
    DAxisV->setHelpTag(QStringLiteral("Component on vertical axis of plot"));
    DScale = numberField(nullptr, QStringLiteral("DScale"), {101, 130, 35, 22}, sizeTip, right);
    PCScale = label(nullptr, QStringLiteral("PCScale"), {56, 130, 40, 20}, QStringLiteral("Scale"));
    DRHorizontal = box("DRHorizontal", {209, 160, 70, 20}, "Reverse", QStringLiteral("Reverse the plot horizontally"));
    DRVertical = box("DRVertical", {475, 160, 86, 20}, "Reverse", QStringLiteral("Reverse the plot vertically"));
    DENotes = box("DENotes", {115, 70, 80, 20}, "Notes", QStringLiteral("Show the element notes"));
    DCNotes = box("DCNotes", {115, 100, 80, 20}, "Notes", QStringLiteral("Show the construct notes"));
    DVariance = box("DVariance", {295, 40, 80, 20}, "Variance",
                    QStringLiteral("Show the percentage variance for each component"));
    DMeans = box("DMeans", {385, 100, 80, 20}, "Means", QStringLiteral("Plot dimensions relative to construct means"));
    D3D = box("D3D", {25, 190, 50, 20}, "3D", QStringLiteral("Rotate in 3 dimensions"), true);
    DRDepth = box("DRDepth", {475, 190, 80, 20}, "Reverse", QStringLiteral("Reverse the plot in depth"));
    DAxisD = add<fw::PopupMenu>(QStringLiteral("DAxisD"), 366, 190, 100, 20);
    DAxisD->setHelpTag(QStringLiteral("Component on depth axis of plot"));
    PCScale1 = label(nullptr, QStringLiteral("PCScale1"), {82, 190, 50, 20}, QStringLiteral("Rotate"));
    DRotH = numberField(nullptr, QStringLiteral("DRotH"), {137, 190, 30, 22},
                        QStringLiteral("Rotation about horizontal axis in degrees"), right);
    DRotH->setSpokenName(QStringLiteral("Rotation about horizontal axis in degrees"));
    PCScale11 =
        label(nullptr, QStringLiteral("PCScale11"), {172, 190, 20, 20}, QStringLiteral("\u00BAX"), false, Qt::AlignLeft);
    PCScale111 = label(nullptr, QStringLiteral("PCScale111"), {232, 190, 20, 20}, QStringLiteral("\u00BAY"), false,
                       Qt::AlignLeft);
    DRotV = numberField(nullptr, QStringLiteral("DRotV"), {197, 190, 30, 22},
                        QStringLiteral("Rotation about vertical axis in degrees"), right);
    DRotD = numberField(nullptr, QStringLiteral("DRotD"), {257, 190, 30, 22},
                        QStringLiteral("Rotation about depth axis in degrees"), right);
    PCScale1111 = label(nullptr, QStringLiteral("PCScale1111"), {292, 190, 20, 20}, QStringLiteral("\u00BAZ"), false,
                        Qt::AlignLeft);
    PCAxesText1 = label(nullptr, QStringLiteral("PCAxesText1"), {336, 190, 20, 20}, QStringLiteral("Z"));
    PCAxesText2 = label(nullptr, QStringLiteral("PCAxesText2"), {336, 160, 20, 20}, QStringLiteral("Y"));
    DAxesLabels = box("DAxesLabels", {475, 40, 60, 20}, "Labels", QStringLiteral("Show the axes labels"));
    DCutoff = numberField(nullptr, QStringLiteral("DCutoff"), {195, 130, 35, 22}, QString(), right);
    PCCutoff = label(nullptr, QStringLiteral("PCCutoff"), {140, 130, 50, 20}, QStringLiteral("Cut off"));
    DCERatio = numberField(nullptr, QStringLiteral("DCERatio"), {267, 130, 35, 22}, sizeTip, right);
    CERatio = label(nullptr, QStringLiteral("CERatio"), {232, 130, 30, 20}, QStringLiteral("C/E"));
    CScree = box("CScree", {25, 220, 70, 20}, "Scree",
                 QStringLiteral("Show a scree plot of the percentage variance in each component"), true);
    CScreeScale = listField(
        nullptr, QStringLiteral("CScreeScale"), {345, 220, 100, 22},
        QStringLiteral("Specify the vertical intervals as 1 or 2. The spacing may be optionally specified as a "
                       "common-separated list: vertical separation between scale points; horizontal separation "
                       "between scale points; horizontal space at each end of plot. Default values if not "
                       "specified are: 2,3,20,10."));
    StaticText1211 = label(nullptr, QStringLiteral("StaticText1211"), {295, 220, 45, 20}, QStringLiteral("Scales"));
    CCompare = box("CCompare", {205, 220, 80, 20}, "Compare",
                   QStringLiteral("Compare the actual variances with an expected distribution"));
    CTitle = box("CTitle", {115, 220, 60, 20}, "Title", QStringLiteral("Show the title"));
    DPower = numberField(nullptr, QStringLiteral("DPower"), {170, 285, 30, 20},
                         QStringLiteral("Minkowski distance metric power"));
    DType = add<fw::PopupMenu>(QStringLiteral("DType"), 10, 285, 110, 20);
    DType->setHelpTag(QStringLiteral("Metric for matrix generated for analysis"));
    DVoronoi = box("DVoronoi", {385, 70, 90, 20}, "Voronoi",
                   QStringLiteral("Plot Voronoi tesselation for elements (2D only)"));
    DMargins = listField(
        nullptr, QStringLiteral("DMargins"), {366, 130, 60, 20},
        QStringLiteral("Specify margins that extend the axes and Voronoi plot if shown. The horizontal and vertical "
                       "margins in pixels may be expressed as pair of numbers, e.g. 20, 5, or by a single number, "
                       "e.g. 10, for both. If the margins apply only when Voronoi plots are selected, append a "
                       "\"V\", e.g. 20, 5 V, or 10V."));
    // Appends to the help tag given just above instead of replacing it, so the general help on
    // number lists follows the text about margins.
    DMargins->setHelpTag(DMargins->helpTag() + QLatin1Char(' ') + NumberListHelp());
    PCMargins = label(nullptr, QStringLiteral("PCMargins"), {311, 130, 50, 20}, QStringLiteral("Margins"));
    DEWrap = box("DEWrap", {205, 70, 80, 20}, "Wrap", QStringLiteral("Wrap the element labels"));
    DCWrap = box("DCWrap", {205, 100, 80, 20}, "Wrap", QStringLiteral("Wrap the construct labels"));
    DELocate = box("DELocate", {295, 70, 80, 20}, "Vertical",
                   QStringLiteral("Place the element labels above or below of the location, otherwise to the left "
                                  "or right"));
    DCLocate = box("DCLocate", {295, 100, 80, 20}, "Vertical",
                   QStringLiteral("Place the construct labels above or below the location, otherwise to the left or "
                                  "right"));
    PCCutoff1 = label(nullptr, QStringLiteral("PCCutoff1"), {20, 160, 50, 20}, QStringLiteral("Axes"));
    DPowerT = label(nullptr, QStringLiteral("DPowerT"), {120, 285, 45, 20}, QStringLiteral("Power"));
    DStatus = label(nullptr, QStringLiteral("DStatus"), {205, 285, 150, 20}, QString(), false, Qt::AlignLeft);
    DStatus->setTextColor(Qt::darkRed);

    // The handlers are bound before the controls are filled. That works because the change
    // handlers return early while filling() holds, and DPower_LostFocus does nothing until stale_
    // is set.
    bind(DAxes->Action, &PrinComDia::DAxes_Action);
    bind(DElements->Action, &PrinComDia::DElements_Action);
    bind(DConstructs->Action, &PrinComDia::DConstructs_Action);
    bind(DCutoff->TextChange, &PrinComDia::DCutoff_TextChange);
    bind(CScree->Action, &PrinComDia::CScree_Action);
    bind(DPower->TextChange, &PrinComDia::DPower_TextChange);
    bind(DPower->LostFocus, &PrinComDia::DPower_LostFocus);
    bind(DType->Change, &PrinComDia::DType_Change);
    fw::PopupMenu* axes[] = {DAxisH, DAxisV, DAxisD};
    // The index and the menu pointer are captured by value, since the loop variable and the axes
    // array are gone when the handler runs. Rows set by code are not recorded, so picks_ holds the
    // user's own choices; row 0, "None", counts as a choice.
    for (int i = 0; i < 3; ++i)
        axes[i]->Change.bind([this, i, menu = axes[i]] {
            if (!filling())
                picks_[i] = menu->listIndex();
        });

    {
        // While this guard lives, setting DPower's text does not mark the computation stale and
        // filling the axis menus does not count as a pick. Without it, opening the dialog would
        // look like an edit.
        Filling filling(*this);
        DType->deleteAllRows();
        DType->addRows({kCovariances, kMinkowski});
        // Read through the completing reader: a short stored value is
        // completed and kept, without marking the window changed.
        const RidiRereParams p = RidiRereParams::of(windowGrid());
        for (const PrinComSwitch& s : kPrinComSwitches)
            (this->*s.box)->setValue(p.has(s.bit) != s.inverted);
        for (const ReportSwitch& s : kReport)
            (this->*s.box)->setValue(p.has(s.bit));
        DScale->setText(p.scale);
        DRotH->setText(p.rotations[0]);
        DRotV->setText(p.rotations[1]);
        DRotD->setText(p.rotations[2]);
        DCutoff->setText(p.cutoff);
        DCERatio->setText(p.ratio);
        // The row numbers rely on the order given to addRows above: 0 is Covariances and 1 is
        // Minkowski.
        DType->setListIndex(p.isDistance() ? 1 : 0);
        DPower->setText(p.power);
        DMargins->setText(NumberListShown(p.marginsForEditing()));
        // Must come after DCutoff has its text, because SetupMenus reads the cut-off from the
        // field. All of picks_ is still -1 here, so the menus take the stored axes.
        SetupMenus();
        const ScreeParams s = ScreeParams::of(windowGrid());
        CScree->setValue(s.has(ScreeParams::PrinComPlot));
        CCompare->setValue(!s.has(ScreeParams::NoCompare));
        CTitle->setValue(!s.has(ScreeParams::NoTitle));
        CScreeScale->setText(s.spacing);
    }
    // The action handlers were muted during the fill, so the enabled and visible states are worked
    // out once here, before the sheet opens.
    applyRules();
    openSheet();
}

// Changes the enabled state and leaves the values alone: a dependant that was ticked stays ticked
// while disabled, comes back ticked, and is still saved by SetParam.
void PrinComDia::enableWith(fw::CheckBox& box, std::initializer_list<QWidget*> dependants) {
    for (QWidget* w : dependants)
        w->setEnabled(box.value());
}

// Does not test filling(), so it can be called directly. The lists of dependants are repeated in
// the four action handlers below; a new dependant has to be added in both places.
void PrinComDia::applyRules() {
    enableWith(*DAxes, {DAxesLabels});
    enableWith(*DElements, {DENotes, DVoronoi});
    enableWith(*DConstructs, {DDimensions, DCNotes, DMeans});
    enableWith(*CScree, {CTitle, CCompare, CScreeScale});
    showPower();
}

void PrinComDia::showPower() {
    const QString type = GetType();
    if (type.isEmpty())
        return;
    DPower->setVisible(type == QLatin1String("D"));
    DPowerT->setVisible(type == QLatin1String("D"));
}

void PrinComDia::DAxes_Action() {
    if (!filling())
        enableWith(*DAxes, {DAxesLabels});
}

void PrinComDia::DElements_Action() {
    if (!filling())
        enableWith(*DElements, {DENotes, DVoronoi});
}

void PrinComDia::DConstructs_Action() {
    if (!filling())
        enableWith(*DConstructs, {DDimensions, DCNotes, DMeans});
}

void PrinComDia::CScree_Action() {
    if (!filling())
        enableWith(*CScree, {CTitle, CCompare, CScreeScale});
}

// Runs at each keystroke, unlike a change of power, because a new cut-off merely filters the
// components already computed and needs no call of CalcPrinCom.
void PrinComDia::DCutoff_TextChange() {
    if (!filling())
        CutoffChanged();
}

void PrinComDia::DPower_TextChange() {
    // Computing at every keystroke would compute for every half-typed power
    // ("", "2" of "25"); the computation waits for the editing to end.
    if (!filling())
        stale_ = true;
}

// Leaving the field without an edit costs nothing, since stale_ is then false. After a failed
// computation stale_ stays true, so leaving the field again makes another attempt.
void PrinComDia::DPower_LostFocus() {
    // The one reader takes the power ("2,5" as 2.5) or refuses it in words.
    if (stale_ && typedPower())
        RecalcPC();
}

// The number read serves as a test; what is returned is text, made from the field's own text,
// because CalcPrinCom takes the power as a string. SetParam builds the stored power with the same
// expression, so the power computed with and the power saved match.
std::optional<QString> PrinComDia::typedPower() {
    if (!fw::readNumberField(*DPower))
        return std::nullopt;
    return AnalysisStrings::fixedPower(fw::typedWithPoint(DPower->text()));
}

void PrinComDia::DType_Change() {
    if (filling())
        return;
    RecalcPC();
    showPower();
}

// Settles any computation still owed before the base class goes on. CalcPrinCom is called directly
// and not through RecalcPC, which would catch the exception: here a failure must leave DoOK before
// the base is reached. As stale_ is cleared after the call, a failed OK leaves it true and the
// next OK computes again.
void PrinComDia::DoOK() {
    if (stale_) {
        const std::optional<QString> power = typedPower();
        if (!power)
            return;   // refused in words beside the field; the dialog stays
        // A computation that fails here ends OK with nothing stored.
        pc_.CalcPrinCom(GetType(), *power);
        stale_ = false;
        DStatus->setText(QString());
        // The new decomposition may list other components, so the menus are rebuilt before their
        // rows are read as axes in SetParam.
        SetupMenus();
    }
    AnalysisDialog::DoOK();
}

// The margins are not looked at until the scale has passed, so one press of OK reports on one
// field at a time.
bool PrinComDia::CheckFields() { return checkScale(*DScale) && checkMargins(*DMargins, true); }

// The reverse of the fill in the constructor. Both flag words start at zero, so the saved ones
// hold what the boxes say and no bit left from a default or an earlier save.
void PrinComDia::SetParam() {
    RidiRereParams p;
    p.flags = 0;
    for (const PrinComSwitch& s : kPrinComSwitches)
        p.set(s.bit, (this->*s.box)->value() != s.inverted);
    p.report = 0;
    for (const ReportSwitch& s : kReport)
        p.set(s.bit, (this->*s.box)->value());
    p.scale = DScale->text();
    // Menu rows are one above the axis numbers because row 0 is "None". Row 3 is stored as axis 2,
    // the third component; "None" is stored as -1; a menu with no row selected has index -1 and is
    // stored as -2, which SetupEVMenu shows again as no selection.
    p.axes = {DAxisH->listIndex() - 1, DAxisV->listIndex() - 1, DAxisD->listIndex() - 1};
    p.rotations = {DRotH->text(), DRotV->text(), DRotD->text()};
    p.cutoff = DCutoff->text();
    p.ratio = DCERatio->text();
    p.type = GetType();
    p.power = AnalysisStrings::fixedPower(fw::typedWithPoint(DPower->text()));
    // listAsLeft is given the field together with the stored margins in the form the field was
    // filled from, so this must run before store() replaces the entry.
    p.margins = RidiRereParams::marginsFromEditing(
        listAsLeft(*DMargins, RidiRereParams::of(windowGrid()).marginsForEditing()));

    ScreeParams q;
    // The "Scree" entry is shared with the synopsis dialog, so its flags start from the stored
    // ones, masked by KeptByPrinCom, and not from zero. The compare and title bits and the spacing
    // are common to both dialogs: what is saved here also shows there.
    q.flags = ScreeParams::of(windowGrid()).flags & ScreeParams::KeptByPrinCom;
    q.set(ScreeParams::PrinComPlot, CScree->value());
    q.set(ScreeParams::NoCompare, !CCompare->value());
    q.set(ScreeParams::NoTitle, !CTitle->value());
    q.spacing = ScreeParams::spacingFromEditing(CScreeScale->text());

    store({{RidiRereParams::key(), p.format()}, {ScreeParams::key(), q.format()}}, false);
    // Calling an empty std::function throws, so the callback is tested first. It receives the same
    // two texts that were just stored.
    if (pc_.SetParam)
        pc_.SetParam(p.format(), q.format());
}

// The trailing % in the row format has no digit after it, so QString::arg leaves it as a literal
// percent sign. With i = 0 and "41.2" the row reads "1: 41.2%".
void PrinComDia::SetupEVMenu(fw::PopupMenu& menu, std::int64_t axis, const QStringList& percents) {
    menu.deleteAllRows();
    menu.addRow(QStringLiteral("None"));
    for (qsizetype i = 0; i < percents.size(); ++i)
        menu.addRow(QStringLiteral("%1: %2%").arg(i + 1).arg(percents[i]));
    // With three components there are four rows, 0 to 3: axis 1 selects row 2, axis 7 gives row 8
    // and is held to row 3, axis -1 selects "None". The limit is applied in 64 bits before the
    // cast, so a huge stored axis is not cut down to a wrong int.
    const std::int64_t row = axis + 1;
    menu.setListIndex(row < 0 ? -1 : int(std::min<std::int64_t>(row, menu.listCount() - 1)));
}

void PrinComDia::CutoffChanged() { SetupMenus(); }

// The cut-off is read before anything is cleared, so a refused one returns with the old rows and
// selections intact.
void PrinComDia::SetupMenus() {
    const RidiRereParams stored = RidiRereParams::of(windowGrid());
    QStringList percents;
    // A cut off of two decimal marks is refused in words, the menus kept.
    const std::optional<double> cutoff = fw::readNumberField(*DCutoff);
    if (!cutoff)
        return;
    // Without a callback or a decomposition the list stays empty and each menu offers "None"
    // alone; a stored axis of 2 is then held to row 0.
    if (const fw::Ref<DoubleMatrixSquareEigen> eigen = pc_.EIGMAT ? pc_.EIGMAT() : fw::Ref<DoubleMatrixSquareEigen>()) {
        const fw::Array<QString> listed = eigen->GetEVA(*cutoff);
        for (qsizetype i = 0; i < listed.count(); ++i)
            percents.append(listed[i]);
    }
    fw::PopupMenu* menus[] = {DAxisH, DAxisV, DAxisD};
    // Rebuilding changes the selected rows. The guard keeps those changes out of picks_, so the
    // user's choice survives even when it cannot be shown.
    Filling rebuilding(*this);
    for (int i = 0; i < 3; ++i) {
        // Equality is allowed because "None" adds a row: three components make rows 0 to 3. A pick
        // of row 4 then gives way to the stored axis but is not forgotten, and it returns once a
        // lower cut-off lists a fourth component. The pick is a row, hence the -1 to turn it into
        // an axis.
        const bool keep = picks_[i] >= 0 && picks_[i] <= percents.size();
        SetupEVMenu(*menus[i], keep ? picks_[i] - 1 : stored.axes[i], percents);
    }
}

// Leaves stale_ true on both ways of failing, a refused power and a failed computation, so DoOK
// knows that it must compute before going on.
bool PrinComDia::RecalcPC() {
    const std::optional<QString> power = typedPower();
    if (!power) {
        stale_ = true;
        return false;
    }
    try {
        pc_.CalcPrinCom(GetType(), *power);
        stale_ = false;
        DStatus->setText(QString());
    } catch (const fw::RuntimeException& e) {
        // The message is also set as the help tag, since the label is just 150 wide and a long
        // message may not fit. Exceptions of other types are not caught and pass to the caller.
        stale_ = true;
        DStatus->setText(e.message());
        DStatus->setHelpTag(e.message());
    }
    // Runs after a failure as well, so the menus follow whatever EIGMAT returns at that point.
    SetupMenus();
    return !stale_;
}

// Compares the text with the same constants that filled the menu, so a renamed row keeps working.
// The letters returned are what CalcPrinCom receives and what is stored as the type.
QString PrinComDia::GetType() const {
    const QString text = DType->listIndex() < 0 ? QString() : DType->text();
    if (text == kMinkowski)
        return QStringLiteral("D");
    if (text == kCovariances)
        return QStringLiteral("V");
    return QString();
}

} // namespace tv
