// The match table options: controls and the "Match" string.
#include "analysis/ui/MatchDia.h"

#include "framework/gui/Canvas.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/TextField.h"
#include "grid/AnalysisStrings.h"
#include "grid/Grid.h"

namespace tv {

namespace {

// The fixed measures and texts that the base class needs before any control of this dialog exists.
// It is a free function because its result is passed to the base constructor.
AnalysisDialog::Frame matchFrame() {
    AnalysisDialog::Frame f;
    f.title = QStringLiteral("Matches");
    f.width = 580;
    f.height = 160;
    f.okCaption = QStringLiteral("Match");
    f.okTip = QStringLiteral("List the matches");
    f.buttonsTop = 130;
    f.cancelLeft = 360;
    f.okLeft = 470;
    f.headingPrefix = QStringLiteral("Match: ");
    return f;
}

} // namespace

// Creates the controls, loads the stored options into them and opens the sheet last, so that it
// appears already filled.
MatchDia::MatchDia(const fw::Ref<GridWindow>& gridWindow, const fw::Ref<Grid>& analysisGrid,
                   std::function<void()> run)
    : AnalysisDialog(gridWindow, analysisGrid, std::move(run), matchFrame()) {
    // A canvas that draws nothing and only keeps its radio buttons a group of their own.
    const auto group = [this](const QString& name, QRect r) {
        auto* c = add<fw::Canvas>(name, r.x(), r.y(), r.width(), r.height());
        c->setAcceptFocus(false);
        return c;
    };
    // The index of a button is the value stored for the set, not its place on screen: "All" is 0
    // and stands leftmost although it is added last. With left 54 the buttons stand at 54, 114 and
    // 194. MCB and WCB share this layout, so their indices mean the same.
    const auto sets = [this](fw::Canvas* parent, const QString& name, int left) {
        radio(parent, name, 1, {left + 60, 100, 75, 20}, QStringLiteral("Selected"), QString());
        radio(parent, name, 2, {left + 140, 100, 90, 20}, QStringLiteral("Unselected"), QString());
        radio(parent, name, 0, {left, 100, 50, 20}, QStringLiteral("All"), QString());
    };

    MThreshold = numberField(nullptr, QStringLiteral("MThreshold"), {136, 70, 30, 20},
                             QStringLiteral("Only show matches at least this value"));
    StaticText25 = label(nullptr, QStringLiteral("StaticText25"), {87, 70, 45, 20}, QStringLiteral("Cut off"));
    StaticText58 = label(nullptr, QStringLiteral("StaticText58"), {15, 40, 60, 20}, QStringLiteral("Match"));
    MElements = checkBox(nullptr, QStringLiteral("MElements"), {80, 40, 89, 20}, QStringLiteral("Elements"),
                         QStringLiteral("Show the element matches"));
    MConstructs = checkBox(nullptr, QStringLiteral("MConstructs"), {170, 40, 86, 20}, QStringLiteral("Constructs"),
                           QStringLiteral("Show the construct matches"));
    MNumbers = checkBox(nullptr, QStringLiteral("MNumbers"), {260, 70, 80, 20}, QStringLiteral("Numbers"),
                        QStringLiteral("Show item number in grid"));
    MPower = numberField(nullptr, QStringLiteral("MPower"), {50, 70, 30, 20},
                         QStringLiteral("Minkowski distance metric power"));
    STPower = label(nullptr, QStringLiteral("STPower"), {1, 70, 45, 20}, QStringLiteral("Power"));
    MIndex = checkBox(nullptr, QStringLiteral("MIndex"), {350, 70, 80, 20}, QStringLiteral("Index"),
                      QStringLiteral("Show rank and thirds indices that classify and rank matches to facilitate "
                                     "content analysis"));
    MSeparate = checkBox(nullptr, QStringLiteral("MSeparate"), {440, 70, 80, 20}, QStringLiteral("Separate"),
                         QStringLiteral("Show matches item by item"));
    MCNotes = checkBox(nullptr, QStringLiteral("MCNotes"), {440, 40, 90, 20}, QStringLiteral("Constructs"),
                       QStringLiteral("Show the construct notes"));
    MEnotes = checkBox(nullptr, QStringLiteral("MEnotes"), {350, 42, 85, 20}, QStringLiteral("Elements"),
                       QStringLiteral("Show the element notes"));
    NotesTxt = label(nullptr, QStringLiteral("NotesTxt"), {304, 40, 37, 20}, QStringLiteral("Notes"));
    // Three separate choices share this window, so each set of radio buttons gets a canvas of its
    // own. Without them, picking a set to match could clear the set matched with or the output
    // format.
    Cnv1 = group(QStringLiteral("Cnv1"), {5, 98, 285, 24});
    MatchTxt = label(Cnv1, QStringLiteral("MatchTxt"), {10, 100, 40, 20}, QStringLiteral("Match"));
    sets(Cnv1, QStringLiteral("MCB"), 54);
    Cnv3 = group(QStringLiteral("Cnv3"), {39, 128, 140, 24});
    radio(Cnv3, QStringLiteral("TextHTML"), 1, {114, 130, 60, 20}, QStringLiteral("HTML"),
          QStringLiteral("Output matches as hypertext in browser"));
    radio(Cnv3, QStringLiteral("TextHTML"), 0, {54, 130, 55, 20}, QStringLiteral("Text"),
          QStringLiteral("Output matches as text"));
    Cnv11 = group(QStringLiteral("Cnv11"), {290, 98, 290, 24});
    sets(Cnv11, QStringLiteral("WCB"), 339);
    MatchTxt1 = label(Cnv11, QStringLiteral("MatchTxt1"), {295, 100, 40, 20}, QStringLiteral("With"));

    // The options come from the grid of the window, not from the analysisGrid handed to the
    // constructor.
    const MatchParams p = MatchParams::of(windowGrid());
    {
        // The guard lasts for this block only, so it ends before the sheet opens. Code that fills
        // controls from the stored options belongs inside the braces.
        Filling filling(*this);
        // A stored set outside 0 to 2 is turned into -1, which is the index of no button: 2 picks
        // "Unselected", 3 becomes -1. The same test protects WCB.
        choose(QStringLiteral("MCB"), 3, int(p.matchSet() >= 0 && p.matchSet() <= 2 ? p.matchSet() : -1));
        choose(QStringLiteral("WCB"), 3, int(p.withSet() >= 0 && p.withSet() <= 2 ? p.withSet() : -1));
        MElements->setValue(p.has(MatchParams::Elements));
        MConstructs->setValue(p.has(MatchParams::Constructs));
        MNumbers->setValue(p.has(MatchParams::Numbers));
        MIndex->setValue(p.has(MatchParams::Index));
        MSeparate->setValue(p.has(MatchParams::Separate));
        MEnotes->setValue(p.has(MatchParams::ElementNotes));
        MCNotes->setValue(p.has(MatchParams::ConstructNotes));
        // HTML is a single flag shown as two buttons: set gives button 1, clear gives button 0.
        // SetParam needs to look at button 1 only.
        choose(QStringLiteral("TextHTML"), 2, p.has(MatchParams::Html) ? 1 : 0);
        MThreshold->setText(p.cutoff);
        // The power passes through fixedPower both here and in SetParam, so the shown and the
        // stored text follow the same form. The cut-off is copied as it stands in both directions.
        MPower->setText(AnalysisStrings::fixedPower(p.power));
    }
    openSheet();
}

// The buttons have no member of their own; they are found by the name and index given to radio in
// the constructor. Renaming a set there means changing the name here, in choose and in chosen too.
fw::RadioButton* MatchDia::MCB(int index) const {
    return radioAt(QStringLiteral("MCB"), index);
}

fw::RadioButton* MatchDia::WCB(int index) const {
    return radioAt(QStringLiteral("WCB"), index);
}

fw::RadioButton* MatchDia::TextHTML(int index) const {
    return radioAt(QStringLiteral("TextHTML"), index);
}

// Builds the whole "Match" value from the controls, so each option loaded in the constructor needs
// its counterpart here. One that is left out would fall back to what a new MatchParams holds.
void MatchDia::SetParam() {
    MatchParams p;
    // Clears whatever flags a new MatchParams starts with, so that the flags set below come from
    // the controls alone.
    p.flags = 0;
    p.set(MatchParams::Elements, MElements->value());
    p.set(MatchParams::Constructs, MConstructs->value());
    p.set(MatchParams::Numbers, MNumbers->value());
    p.set(MatchParams::Index, MIndex->value());
    p.set(MatchParams::Separate, MSeparate->value());
    p.set(MatchParams::ElementNotes, MEnotes->value());
    p.set(MatchParams::ConstructNotes, MCNotes->value());
    p.set(MatchParams::Html, TextHTML(1)->value());
    // The 3 is the number of buttons in each set and has to agree with the three made by sets in
    // the constructor.
    p.setSets(chosen(QStringLiteral("MCB"), 3, 0), chosen(QStringLiteral("WCB"), 3, 0));
    p.cutoff = MThreshold->text();
    p.power = AnalysisStrings::fixedPower(MPower->text());
    // The list holds one pair of key and value, as all options of this dialog share the single
    // "Match" string.
    store({{MatchParams::key(), p.format()}});
}

} // namespace tv
