// The display options: controls and the "Display" flag word.
#include "analysis/ui/DisplayDia.h"

#include "framework/gui/CheckBox.h"
#include "framework/gui/GroupBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/RadioButton.h"
#include "grid/AnalysisStrings.h"
#include "grid/Grid.h"

namespace tv {

namespace {

// Builds the grid display options dialog and converts between its controls and the "Display" flag
// word. The constructor creates the controls, reads the word from the window's grid, sets the
// controls from it and opens the sheet. SetParam goes the other way, composing a new word from the
// controls and handing it to store. The radio buttons are found by group name and index, so those
// names and indices must agree between creation, filling and reading.
AnalysisDialog::Frame displayFrame() {
    AnalysisDialog::Frame f;
    f.title = QStringLiteral("Display");
    f.width = 530;
    f.height = 160;
    f.okCaption = QStringLiteral("Display");
    f.okTip = QStringLiteral("Plot the grid and close dialog");
    f.buttonsTop = 130;
    f.cancelLeft = 310;
    f.okLeft = 420;
    f.headingPrefix = QStringLiteral("Display ");
    f.headingLeft = 0;
    f.headingWidth = 530;
    return f;
}

} // namespace

DisplayDia::DisplayDia(const fw::Ref<GridWindow>& gridWindow, const fw::Ref<Grid>& analysisGrid,
                       std::function<void()> run)
    : AnalysisDialog(gridWindow, analysisGrid, std::move(run), displayFrame()) {
    DTitle = checkBox(nullptr, QStringLiteral("DTitle"), {15, 40, 59, 20}, QStringLiteral("Title"),
                      QStringLiteral("Show title"));
    DNumbers = checkBox(nullptr, QStringLiteral("DNumbers"), {105, 40, 80, 20}, QStringLiteral("Numbers"),
                        QStringLiteral("Show item number in grid"));
    DShading = checkBox(nullptr, QStringLiteral("DShading"), {195, 40, 70, 20}, QStringLiteral("Shading"),
                        QStringLiteral("Shade to show low, medium and high values"));
    DShowNotes = label(nullptr, QStringLiteral("DShowNotes"), {275, 40, 50, 20}, QStringLiteral("Notes"));
    DENotes = checkBox(nullptr, QStringLiteral("DENotes"), {330, 40, 80, 20}, QStringLiteral("Elements"),
                       QStringLiteral("Show the element notes"));
    DCNotes = checkBox(nullptr, QStringLiteral("DCNotes"), {420, 40, 90, 20}, QStringLiteral("Constructs"),
                       QStringLiteral("Show the construct notes"));

    StaticText12112 = label(nullptr, QStringLiteral("StaticText12112"), {185, 70, 50, 20}, QStringLiteral("Values"));
    // Supplies the "RatCat" radios, which are filled and read below. They share the top of 70 with
    // their label, and the first starts at 240, just after the label's end at 185 + 50 = 235.
    ratingsForm(70, 240, 330, 420);

    // Created before the label and radios that are given it as their group.
    RowsGB = add<fw::GroupBox>(QStringLiteral("RowsGB"), 55, 93, 230, 34);
    RowsTxt = label(RowsGB, QStringLiteral("RowsTxt"), {60, 100, 40, 20}, QStringLiteral("Rows"));
    // The index is the meaning, not the position: "Elements" stands on the left at 105 but is 1,
    // while "Constructs" at 195 is 0. SetParam relies on 0 being "Constructs".
    radio(RowsGB, QStringLiteral("DRConstructs"), 1, {105, 100, 80, 20}, QStringLiteral("Elements"),
          QStringLiteral("Rows of grid are the elements"));
    radio(RowsGB, QStringLiteral("DRConstructs"), 0, {195, 100, 90, 20}, QStringLiteral("Constructs"),
          QStringLiteral("Rows of grid are the constructs"));

    // Read from the window's grid, not from analysisGrid, which may be another object.
    const DisplayParams p = DisplayParams::of(windowGrid());
    {
        Filling filling(*this);
        DTitle->setValue(p.has(DisplayParams::Title));
        // A set ConstructRows bit selects radio 0 and a clear one radio 1.
        choose(QStringLiteral("DRConstructs"), 2, p.has(DisplayParams::ConstructRows) ? 0 : 1);
        DNumbers->setValue(p.has(DisplayParams::Numbers));
        DShading->setValue(p.has(DisplayParams::Shading));
        DENotes->setValue(p.has(DisplayParams::ElementNotes));
        DCNotes->setValue(p.has(DisplayParams::ConstructNotes));
        // Both form bits set (from a file or a script) are drawn numerically.
        choose(QStringLiteral("RatCat"), 3, p.ratings() == 3 ? 1 : p.ratings());
    }
    openSheet();
}

// Two radios share the name, so they are looked up by index instead of being kept in a member.
fw::RadioButton* DisplayDia::DRConstructs(int index) const {
    return radioAt(QStringLiteral("DRConstructs"), index);
}

fw::RadioButton* DisplayDia::RatCat(int index) const {
    return radioAt(QStringLiteral("RatCat"), index);
}

void DisplayDia::SetParam() {
    DisplayParams p;
    // Starts from the fixed bit alone, so bits of the old word that have no control here are not
    // carried over. The assignment must precede the calls to set.
    p.flags = DisplayParams::Always;
    p.set(DisplayParams::Title, DTitle->value());
    // Radio 0 alone decides the bit, as "Elements" is simply its absence.
    p.set(DisplayParams::ConstructRows, DRConstructs(0)->value());
    p.set(DisplayParams::Numbers, DNumbers->value());
    p.set(DisplayParams::Shading, DShading->value());
    p.set(DisplayParams::ElementNotes, DENotes->value());
    p.set(DisplayParams::ConstructNotes, DCNotes->value());
    // The radios run from 0 to 2. An old value of 3 was shown as 1, so pressing OK without
    // touching them stores 1.
    p.setRatings(chosen(QStringLiteral("RatCat"), 3, 0));
    store({{DisplayParams::key(), p.format()}});
}

} // namespace tv
