// The crossplot options: controls and the "Crossplot" string.
#include "analysis/ui/CrossplotDia.h"

#include <cmath>

#include "analysis/princom/GridCrossplot.h"
#include "framework/core/Numbers.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/TextField.h"
#include "grid/AnalysisStrings.h"
#include "grid/ConstructVector.h"
#include "grid/Grid.h"
#include "util/NumberRule.h"

namespace tv {

namespace {

// Builds the crossplot options dialog and moves its settings between the grid's "Crossplot" string
// and the controls. The constructor creates the controls, parses the string with CrossplotParams,
// fills the controls and opens the sheet. CheckFields tests the scale and margins, and SetParam
// builds a new string from the controls and passes it to store. One table pairs the check boxes
// with their bits for both directions, so a box is read and written by the same rule. The axis
// menus go out by row number but come back by row tag.
AnalysisDialog::Frame crossplotFrame() {
    AnalysisDialog::Frame f;
    f.title = QStringLiteral("Crossplot");
    f.width = 550;
    f.height = 250;
    f.okCaption = QStringLiteral("Crossplot");
    f.okTip = QStringLiteral("Plot the elements on the constructs selected as axes");
    f.buttonsTop = 220;
    f.cancelLeft = 330;
    f.okLeft = 440;
    f.headingPrefix = QStringLiteral("Crossplot ");
    f.elementsOnly = true;
    f.modeless = true;
    return f;
}

// The check boxes in the order of their bits; `inverted` boxes are on when
// their bit is clear.
struct CrossplotSwitch {
    // A pointer to member, so the one static table serves whichever dialog instance the loops
    // apply it to.
    fw::CheckBox* CrossplotDia::*box;
    CrossplotParams::Bit bit;
    bool inverted;
};
// Both the constructor and SetParam walk this table. A box left out of it would be neither filled
// nor stored, and its bit would be dropped on the next OK, because SetParam starts from fresh
// flags.
const CrossplotSwitch kCrossplotSwitches[] = {
    {&CrossplotDia::DTitle, CrossplotParams::Title, false},
    {&CrossplotDia::DRHorizontal, CrossplotParams::ReverseH, false},
    {&CrossplotDia::DRVertical, CrossplotParams::ReverseV, false},
    {&CrossplotDia::DRDepth, CrossplotParams::ReverseD, false},
    {&CrossplotDia::D3D, CrossplotParams::ThreeD, false},
    {&CrossplotDia::DNumbers, CrossplotParams::Numbers, false},
    {&CrossplotDia::DEnotes, CrossplotParams::ElementNotes, false},
    {&CrossplotDia::DCNotes, CrossplotParams::ConstructNotes, false},
    {&CrossplotDia::DVoronoi, CrossplotParams::Voronoi, false},
    {&CrossplotDia::DSpread, CrossplotParams::NoSpread, true},
    {&CrossplotDia::DEWrap, CrossplotParams::ElementWrap, false},
    {&CrossplotDia::DCWrap, CrossplotParams::ConstructWrap, false},
    {&CrossplotDia::DEVertical, CrossplotParams::ElementVertical, false},
};

// The menu row of a stored axis: "None" and the separator come first.
std::int64_t axisRow(const QString& stored) { return fw::toInt64(std::trunc(fw::val(stored) + 2)); }

// The tag of the chosen row as the string stores it; "" for the separator
// or no row.
QString axisTag(const fw::PopupMenu& menu) {
    // A negative index means that no row is chosen, and it must not reach rowTag.
    const int row = menu.listIndex();
    if (row < 0)
        return QString();
    // The tag is tested before conversion because an invalid QVariant converts to 0. That 0 would
    // be stored as an axis, and axisRow would show it as row 2, the first row after "None" and the
    // separator.
    const QVariant tag = menu.rowTag(row);
    return tag.isValid() ? QString::number(tag.toLongLong()) : QString();
}

} // namespace

// The grid is taken from the parameter, since the base class is constructed before itsCP is set.
// The crossplot must therefore not be null.
CrossplotDia::CrossplotDia(const fw::Ref<GridWindow>& gridWindow, const fw::Ref<GridCrossplot>& crossplot,
                           std::function<void()> run)
    : AnalysisDialog(gridWindow, crossplot->itsGrid, std::move(run), crossplotFrame()), itsCP(crossplot) {
    const auto box = [this](const char* name, QRect r, const char* caption, const char* tip, bool bold = false) {
        return checkBox(nullptr, QString::fromLatin1(name), r, QString::fromUtf8(caption), QString::fromUtf8(tip),
                        bold);
    };
    // The three menus share their left edge and width: 22 + 378 ends at 400, just short of the
    // "Reverse" boxes at 405.
    const auto axisMenu = [this](const char* name, int top, const char* tip) {
        auto* m = add<fw::PopupMenu>(QString::fromLatin1(name), 22, top, 378, 20);
        m->setHelpTag(QString::fromUtf8(tip));
        return m;
    };
    // The text is decoded as UTF-8 because the degree-like sign in the captions lies outside
    // ASCII. Left alignment keeps the unit next to its number: the depth field ends at 245 + 30 =
    // 275 and its unit starts at 280.
    const auto unit = [this](const char* name, int left, const char* text) {
        return label(nullptr, QString::fromLatin1(name), {left, 220, 20, 20}, QString::fromUtf8(text), false,
                     Qt::AlignLeft);
    };
    const auto right = Qt::AlignRight;

    DTitle = box("DTitle", {90, 40, 60, 20}, "Title", "Show the title");
    DNumbers = box("DNumbers", {171, 40, 80, 20}, "Numbers", "Show item number in grid");
    DCNotes = box("DCNotes", {90, 100, 70, 20}, "Notes", "Show the construct notes");
    DEnotes = box("DEnotes", {90, 70, 80, 20}, "Notes", "Show the element notes");
    NotesTxt = label(nullptr, QStringLiteral("NotesTxt"), {15, 70, 70, 20}, QStringLiteral("Elements"));
    StaticText49 = label(nullptr, QStringLiteral("StaticText49"), {0, 130, 15, 20}, QStringLiteral("X"));
    DRHorizontal = box("DRHorizontal", {405, 130, 80, 20}, "Reverse", "Reverse the plot horizontally");
    // The one box whose meaning is the opposite of its bit: ticked means that NoSpread is clear.
    DSpread = box("DSpread", {250, 40, 70, 20}, "Spread",
                  "Spread the labels to avoid overlap (you can drag them in the plot)");
    DAxisH = axisMenu("DAxisH", 130, "Component on horizontal axis of plot");
    DScale = numberField(nullptr, QStringLiteral("DScale"), {492, 40, 35, 22},
                         QStringLiteral("Set the size of the crossplot"));
    Scaltxt = label(nullptr, QStringLiteral("Scaltxt"), {449, 40, 40, 20}, QStringLiteral("Scale"));
    DRVertical = box("DRVertical", {405, 160, 80, 20}, "Reverse", "Reverse the plot vertically");
    DAxisV = axisMenu("DAxisV", 160, "Component on vertical axis of plot");
    StaticText1 = label(nullptr, QStringLiteral("StaticText1"), {0, 160, 15, 20}, QStringLiteral("Y"));
    DRDepth = box("DRDepth", {405, 190, 80, 20}, "Reverse", "Reverse the plot in depth");
    DAxisD = axisMenu("DAxisD", 190, "Component on depth axis of plot");
    StaticText2 = label(nullptr, QStringLiteral("StaticText2"), {0, 190, 15, 20}, QStringLiteral("Z"));
    D3D = box("D3D", {18, 220, 40, 20}, "3D", "Plot 3 dimensions, horizontal, vertical and depth", true);
    ZTxt = unit("ZTxt", 280, "\u00BAZ");
    DRotD = numberField(nullptr, QStringLiteral("DRotD"), {245, 220, 30, 22},
                        QStringLiteral("Rotation about depth axis in degrees"), right);
    YTxt = unit("YTxt", 220, "\u00BAY");
    DRotV = numberField(nullptr, QStringLiteral("DRotV"), {185, 220, 30, 22},
                        QStringLiteral("Rotation about vertical axis in degrees"), right);
    XTxt = unit("XTxt", 160, "\u00BAX");
    DRotH = numberField(nullptr, QStringLiteral("DRotH"), {125, 220, 30, 22},
                        QStringLiteral("Rotation about horizontal axis in degrees"), right);
    DRotH->setSpokenName(QStringLiteral("Rotation about horizontal axis in degrees"));
    RotateTxt = label(nullptr, QStringLiteral("RotateTxt"), {70, 220, 50, 20}, QStringLiteral("Rotate"));
    DVoronoi = box("DVoronoi", {330, 70, 90, 20}, "Voronoi", "Plot Voronoi tesselation for elements (2D only)");
    DMargins = listField(
        nullptr, QStringLiteral("DMargins"), {386, 40, 50, 20},
        QStringLiteral("Specify margins that extend the Voronoi plot if shown. The horizontal and vertical margins "
                       "in pixels may be expressed as pair of numbers, e.g. 20, 5, or by a single number, e.g. 10, "
                       "for both."));
    // Extends the tip that listField has just set, so it has to follow that call; setting the help
    // alone would lose the description of the margins.
    DMargins->setHelpTag(DMargins->helpTag() + QLatin1Char(' ') + NumberListHelp());
    PCMargins = label(nullptr, QStringLiteral("PCMargins"), {327, 40, 54, 20}, QStringLiteral("Margins"));
    CTxt = label(nullptr, QStringLiteral("CTxt"), {15, 100, 70, 20}, QStringLiteral("Constructs"));
    DEWrap = box("DEWrap", {170, 70, 70, 20}, "Wrap", "Wrap the element labels");
    DEVertical = box("DEVertical", {250, 70, 70, 20}, "Vertical",
                     "Place the element labels above or below their location, otherwise to the left or right");
    DCWrap = box("DCWrap", {170, 100, 70, 20}, "Wrap", "Wrap the construct labels");

    {
        // The guard's life is this block: it covers the setting of the values and has ended before
        // the sheet opens.
        Filling filling(*this);
        // The string of the grid drawn, whose constructs the menus offer.
        Grid& grid = *itsCP->itsGrid;
        const CrossplotParams p = CrossplotParams::of(grid);
        for (const CrossplotSwitch& s : kCrossplotSwitches)
            (this->*s.box)->setValue(p.has(s.bit) != s.inverted);
        DScale->setText(p.scale);
        // Horizontal, vertical, depth: the order of p.axes and p.rotations, which SetParam
        // repeats. Changing it in one place would swap axes on the next OK.
        fw::PopupMenu* menus[] = {DAxisH, DAxisV, DAxisD};
        // Each menu is filled and its row selected in one call. A stored 3 selects row 5, a stored
        // -2 selects row 0, and a fraction is cut off, so 2.7 gives 4.
        for (int i = 0; i < 3; ++i)
            grid.Constructs->MakeCPopup(*menus[i], axisRow(p.axes[i]), true);
        DRotH->setText(p.rotations[0]);
        DRotV->setText(p.rotations[1]);
        DRotD->setText(p.rotations[2]);
        DMargins->setText(NumberListShown(p.marginsForEditing()));
    }
    openSheet();
}

// The margins are not looked at while the scale fails, so one OK reports on one field at a time.
// The rotations are not tested here and are stored as typed.
bool CrossplotDia::CheckFields() { return checkScale(*DScale) && checkMargins(*DMargins, false); }

void CrossplotDia::SetParam() {
    CrossplotParams p;
    // Must come before the loop, as assigning the flags later would wipe the bits the boxes have
    // set.
    p.flags = CrossplotParams::Always;
    // The same comparison as when filling, run backwards. With "Spread" ticked, true != true is
    // false and NoSpread is cleared; unticked, false != true sets it.
    for (const CrossplotSwitch& s : kCrossplotSwitches)
        p.set(s.bit, (this->*s.box)->value() != s.inverted);
    p.scale = DScale->text();
    // An axis without a usable row is stored as an empty text, not as a number.
    p.axes = {axisTag(*DAxisH), axisTag(*DAxisV), axisTag(*DAxisD)};
    p.rotations = {DRotH->text(), DRotV->text(), DRotD->text()};
    // The margins still held by the drawn grid are read here as the counterpart of what the field
    // was filled from, so this has to happen before store replaces the string.
    p.margins = CrossplotParams::marginsFromEditing(
        listAsLeft(*DMargins, CrossplotParams::of(*itsCP->itsGrid).marginsForEditing()));
    // Into the window's grid (an undo step when it changed) and the grid
    // the crossplot draws, which may be a copy of it.
    store({{CrossplotParams::key(), p.format()}});
}

} // namespace tv
