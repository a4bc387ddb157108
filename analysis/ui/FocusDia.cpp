// The FOCUS options: controls and the "Focus" string.
#include "analysis/ui/FocusDia.h"

#include "framework/gui/CheckBox.h"
#include "framework/gui/GroupBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/Separator.h"
#include "framework/gui/TextField.h"
#include "grid/AnalysisStrings.h"
#include "grid/Grid.h"
#include "util/NumberRule.h"

namespace tv {

namespace {

// Builds the FOCUS options dialog and converts between its controls and the "Focus" string. The
// string carries two flag words, one for the plot and one for the data report, plus two cut-offs,
// the tree scale and the power. The constructor reads these from the window's grid, fills the
// controls and opens the sheet. CheckFields tests the tree scale, and SetParam rebuilds all six
// fields from the controls and stores them as one string. Filling and storing mirror each other,
// so a new option needs a line in both.
AnalysisDialog::Frame focusFrame() {
    AnalysisDialog::Frame f;
    f.title = QStringLiteral("Focus");
    f.width = 580;
    f.height = 225;
    f.okCaption = QStringLiteral("Focus");
    f.okTip = QStringLiteral("Plot the Focus analysis and close dialog");
    f.buttonsTop = 195;
    f.cancelLeft = 360;
    f.okLeft = 470;
    f.headingPrefix = QStringLiteral("Focus Cluster ");
    return f;
}

} // namespace

// The analysis grid goes straight to the base class; the options shown come from the window's
// grid. The controls are created in no particular screen order, their places being given by the
// rectangles.
FocusDia::FocusDia(const fw::Ref<GridWindow>& gridWindow, const fw::Ref<Grid>& analysisGrid,
                   std::function<void()> run)
    : AnalysisDialog(gridWindow, analysisGrid, std::move(run), focusFrame()) {
    // The group box has to exist before its label and radios, which receive it as their first
    // argument.
    GroupBox1 = add<fw::GroupBox>(QStringLiteral("GroupBox1"), 105, 93, 230, 34);
    DRows = label(GroupBox1, QStringLiteral("DRows"), {112, 100, 40, 20}, QStringLiteral("Rows"));
    // Index 0 is "Constructs" although it stands on the right, at 245 against 155 for "Elements".
    // Filling and SetParam go by the index, so moving a button must not renumber it.
    radio(GroupBox1, QStringLiteral("DRConstructs"), 0, {245, 100, 90, 20}, QStringLiteral("Constructs"),
          QStringLiteral("Rows of grid are the constructs"));
    radio(GroupBox1, QStringLiteral("DRConstructs"), 1, {155, 100, 80, 20}, QStringLiteral("Elements"),
          QStringLiteral("Rows of grid are the elements"));
    DNumbers = checkBox(nullptr, QStringLiteral("DNumbers"), {155, 40, 80, 20}, QStringLiteral("Numbers"),
                        QStringLiteral("Show item number in grid"));
    DShading = checkBox(nullptr, QStringLiteral("DShading"), {245, 40, 70, 20}, QStringLiteral("Shading"),
                        QStringLiteral("Shade to show low, medium and high values"));
    DTitle = checkBox(nullptr, QStringLiteral("DTitle"), {65, 40, 59, 20}, QStringLiteral("Title"),
                      QStringLiteral("Show title"));
    DENotes = checkBox(nullptr, QStringLiteral("DENotes"), {380, 40, 80, 20}, QStringLiteral("Elements"),
                       QStringLiteral("Show the element notes"));
    DCNotes = checkBox(nullptr, QStringLiteral("DCNotes"), {470, 40, 90, 20}, QStringLiteral("Constructs"),
                       QStringLiteral("Show the construct notes"));
    DShowNotes = label(nullptr, QStringLiteral("DShowNotes"), {325, 40, 50, 20}, QStringLiteral("Notes"));
    DCOElements = numberField(nullptr, QStringLiteral("DCOElements"), {225, 130, 36, 21},
                              QStringLiteral("Do not show element matches less than this"));
    // The two cut-off fields share one visible "Cut off" caption, so each gets a spoken name that
    // says which matches it limits.
    DCOElements->setSpokenName(QStringLiteral("Element matches cut off"));
    FPCutoff = label(nullptr, QStringLiteral("FPCutoff"), {172, 130, 50, 20}, QStringLiteral("Cut off"));
    FPTreeGB = add<fw::GroupBox>(QStringLiteral("FPTreeGB"), 340, 93, 210, 34);
    StaticText10 = label(FPTreeGB, QStringLiteral("StaticText10"), {347, 100, 30, 20}, QStringLiteral("Tree"));
    // Here index 0 stands for the TreeRight bit being set, and "Top" for it being clear.
    radio(FPTreeGB, QStringLiteral("DLRight"), 0, {380, 100, 80, 20}, QStringLiteral("Right"),
          QStringLiteral("Show column tree at lower right"));
    radio(FPTreeGB, QStringLiteral("DLRight"), 1, {470, 100, 70, 20}, QStringLiteral("Top"),
          QStringLiteral("Show column tree at top"));
    // One field holds both tree scales: 70,150 means 70 for the elements and 150 for the
    // constructs, while a single number serves both.
    DTreeScale = listField(nullptr, QStringLiteral("DTreeScale"), {490, 130, 60, 20},
                           QStringLiteral("Scale for element and construct trees\u2014element scale and construct "
                                          "scale separated by a comma if different, e.g. 70,150"));
    // Appends the list help to the tip just set by listField, so the order of the two calls
    // matters.
    DTreeScale->setHelpTag(DTreeScale->helpTag() + QLatin1Char(' ') + NumberListHelp());
    FPScale = label(nullptr, QStringLiteral("FPScale"), {445, 130, 40, 20}, QStringLiteral("Scale"));
    // This caption follows its field instead of preceding it, hence the left alignment: the field
    // ends at 225 + 36 = 261 and the caption starts at 265. The construct pair repeats this, with
    // 323 + 36 = 359 and 363.
    FPElements =
        label(nullptr, QStringLiteral("FPElements"), {265, 130, 55, 20}, QStringLiteral("Elements"), false, Qt::AlignLeft);
    DCOConstructs = numberField(nullptr, QStringLiteral("DCOConstructs"), {323, 130, 36, 21},
                                QStringLiteral("Do not show construct matches less than this"));
    DCOConstructs->setSpokenName(QStringLiteral("Construct matches cut off"));
    FPConstructs = label(nullptr, QStringLiteral("FPConstructs"), {363, 130, 69, 20}, QStringLiteral("Constructs"),
                         false, Qt::AlignLeft);
    // Bold, like "Data" below, because it heads a whole section: this one the plot options, the
    // other the report boxes between the two separators.
    DPlot = checkBox(nullptr, QStringLiteral("DPlot"), {15, 40, 50, 20}, QStringLiteral("Plot"),
                     QStringLiteral("Output Focus analysis plot"), true);
    DData = checkBox(nullptr, QStringLiteral("DData"), {10, 163, 55, 20}, QStringLiteral("Data"),
                     QStringLiteral("Output Focus analysis data"), true);
    // Spans the full frame width of 580 and splits the plot options from the data row at 163. The
    // second line, at 187, closes that row above the buttons at 195.
    Separator1 = add<fw::Separator>(QStringLiteral("Separator1"), 0, 158, 580, 1);
    DDElements = checkBox(nullptr, QStringLiteral("DDElements"), {65, 163, 80, 20}, QStringLiteral("Elements"),
                          QStringLiteral("Show the element data"));
    DDConstructs = checkBox(nullptr, QStringLiteral("DDConstructs"), {155, 163, 90, 20}, QStringLiteral("Constructs"),
                            QStringLiteral("Show the construct data"));
    DDLinks = checkBox(nullptr, QStringLiteral("DDLinks"), {335, 163, 75, 20}, QStringLiteral("Links"),
                       QStringLiteral("Show the FOCUS links"));
    DDMatches = checkBox(nullptr, QStringLiteral("DDMatches"), {245, 163, 90, 20}, QStringLiteral("Matches"),
                         QStringLiteral("Show the matrix of matches"));
    DDSorts = checkBox(nullptr, QStringLiteral("DDSorts"), {425, 163, 75, 20}, QStringLiteral("Sorts"),
                       QStringLiteral("Show the FOCUS sorts"));
    Separator2 = add<fw::Separator>(QStringLiteral("Separator2"), 0, 187, 580, 1);
    DPower = numberField(nullptr, QStringLiteral("DPower"), {139, 130, 30, 20},
                         QStringLiteral("Minkowski distance metric power"));
    STPower = label(nullptr, QStringLiteral("STPower"), {90, 130, 45, 20}, QStringLiteral("Power"));
    DInterior = checkBox(nullptr, QStringLiteral("DInterior"), {15, 130, 70, 20}, QStringLiteral("Interior"),
                         QString(), true);
    // Adds the "RatCat" radios, whose choice is filled and read below. Their positions differ from
    // those in the display dialog, but the indices mean the same.
    ratingsForm(70, 290, 380, 470);
    StaticText12112 = label(nullptr, QStringLiteral("StaticText12112"), {235, 70, 50, 20}, QStringLiteral("Values"));

    // A parsed copy of the string: the controls are filled from it, and SetParam later starts from
    // a new one.
    const FocusParams p = FocusParams::of(windowGrid());
    {
        // Covers the filling alone; the block ends the guard before openSheet is reached.
        Filling filling(*this);
        DPlot->setValue(p.has(FocusParams::Plot));
        DTitle->setValue(p.has(FocusParams::Title));
        choose(QStringLiteral("DRConstructs"), 2, p.has(FocusParams::ConstructRows) ? 0 : 1);
        DNumbers->setValue(p.has(FocusParams::Numbers));
        DShading->setValue(p.has(FocusParams::Shading));
        // As with the rows, a set bit maps to index 0 and a clear bit to index 1.
        choose(QStringLiteral("DLRight"), 2, p.has(FocusParams::TreeRight) ? 0 : 1);
        DENotes->setValue(p.has(FocusParams::ElementNotes));
        DCNotes->setValue(p.has(FocusParams::ConstructNotes));
        DInterior->setValue(p.has(FocusParams::Interior));
        // Both form bits set (from a file or a script) are drawn numerically.
        choose(QStringLiteral("RatCat"), 3, p.ratings() == 3 ? 1 : p.ratings());
        DCOElements->setText(p.elementCutoff);
        DCOConstructs->setText(p.constructCutoff);
        // The scale is turned into its editing form first and then into the form shown; SetParam
        // takes the field's text back through scaleFromEditing.
        DTreeScale->setText(NumberListShown(p.scaleForEditing()));
        // The power passes through fixedPower here and again in SetParam, so the field and the
        // string follow the same format.
        DPower->setText(AnalysisStrings::fixedPower(p.power));
        // From here on the bits belong to the second word, data, which SetParam clears separately.
        DData->setValue(p.has(FocusParams::Report));
        DDElements->setValue(p.has(FocusParams::ReportElements));
        DDConstructs->setValue(p.has(FocusParams::ReportConstructs));
        DDMatches->setValue(p.has(FocusParams::ReportMatches));
        DDLinks->setValue(p.has(FocusParams::ReportLinks));
        DDSorts->setValue(p.has(FocusParams::ReportSorts));
    }
    openSheet();
}

fw::RadioButton* FocusDia::DRConstructs(int index) const {
    return radioAt(QStringLiteral("DRConstructs"), index);
}

fw::RadioButton* FocusDia::DLRight(int index) const {
    return radioAt(QStringLiteral("DLRight"), index);
}

fw::RadioButton* FocusDia::RatCat(int index) const {
    return radioAt(QStringLiteral("RatCat"), index);
}

// The tree scale is the one field tested. The cut-offs are stored as typed, and the power is put
// into its fixed format on storing.
bool FocusDia::CheckFields() { return checkScales(*DTreeScale); }

void FocusDia::SetParam() {
    FocusParams p;
    // Begins with no bits at all, so the word holds just what the controls below say; there is no
    // constant bit as in the display word.
    p.flags = 0;
    p.set(FocusParams::Plot, DPlot->value());
    p.set(FocusParams::Title, DTitle->value());
    // Reading radio 0 is enough, since the group offers two choices. The tree position below works
    // in the same way.
    p.set(FocusParams::ConstructRows, DRConstructs(0)->value());
    p.set(FocusParams::Numbers, DNumbers->value());
    p.set(FocusParams::Shading, DShading->value());
    p.set(FocusParams::TreeRight, DLRight(0)->value());
    p.set(FocusParams::ElementNotes, DENotes->value());
    p.set(FocusParams::ConstructNotes, DCNotes->value());
    p.set(FocusParams::Interior, DInterior->value());
    // Writes 0, 1 or 2. A string that held 3 was shown as "Numeric" and so is stored as 1 after
    // OK.
    p.setRatings(chosen(QStringLiteral("RatCat"), 3, 0));
    // Clears the report word before its six bits are set; placed after them, it would erase the
    // choices.
    p.data = 0;
    // The report boxes are stored whether or not "Data" is ticked, so the detailed choices survive
    // while the report is switched off.
    p.set(FocusParams::Report, DData->value());
    p.set(FocusParams::ReportElements, DDElements->value());
    p.set(FocusParams::ReportConstructs, DDConstructs->value());
    p.set(FocusParams::ReportMatches, DDMatches->value());
    p.set(FocusParams::ReportLinks, DDLinks->value());
    p.set(FocusParams::ReportSorts, DDSorts->value());
    p.elementCutoff = DCOElements->text();
    p.constructCutoff = DCOConstructs->text();
    p.treeScale = FocusParams::scaleFromEditing(DTreeScale->text());
    p.power = AnalysisStrings::fixedPower(DPower->text());
    // All six fields go out together as one string, after the last of them has been set.
    store({{FocusParams::key(), p.format()}});
}

} // namespace tv
