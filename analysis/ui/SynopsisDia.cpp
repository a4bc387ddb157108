// The synopsis options: controls, "Histogram" and the synopsis's bits of "Scree".
#include "analysis/ui/SynopsisDia.h"

#include "framework/gui/CheckBox.h"
#include "framework/gui/GroupBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/TextField.h"
#include "grid/AnalysisStrings.h"
#include "grid/Grid.h"
#include "util/NumberRule.h"

namespace tv {

namespace {

// Lets the user set how a synopsis draws its histograms and its scree plot of components. The
// constructor lays out two group boxes, reads the "Histogram" and "Scree" parameters of the window
// grid and fills the controls; SetParam reads the controls back and stores both entries together.
// Switches that are on by default are stored as "No" bits, so filling and saving both negate them.
// The "Scree" entry is shared with the principal-components dialog, and for that reason it is
// updated and not built afresh.
const QString kUseInPlots = QStringLiteral("\"Use in plots\"");

AnalysisDialog::Frame synopsisFrame() {
    AnalysisDialog::Frame f;
    f.title = QStringLiteral("Synopsis");
    f.width = 580;
    f.height = 220;
    f.okCaption = QStringLiteral("Synopsis");
    f.okTip = QStringLiteral("Show Synopsis and close dialog");
    // The Components box ends at 124 + 51 = 175, so the buttons at 190 clear it.
    f.buttonsTop = 190;
    f.cancelLeft = 360;
    f.okLeft = 470;
    f.headingPrefix = QStringLiteral("Synopsis ");
    return f;
}

} // namespace

SynopsisDia::SynopsisDia(const fw::Ref<GridWindow>& gridWindow, const fw::Ref<Grid>& analysisGrid,
                         std::function<void()> run)
    : AnalysisDialog(gridWindow, analysisGrid, std::move(run), synopsisFrame()) {
    // The controls inside are placed in the dialog's coordinates, not the group's: the box spans
    // 36 to 116, and PScale at 86 would fall outside a box 80 high if counted from its top. Moving
    // the group means moving its controls as well.
    GBHisto = add<fw::GroupBox>(QStringLiteral("GBHisto"), 5, 36, 570, 80);
    GBHisto->setCaption(QStringLiteral("Histograms"));
    // Has no caption of its own: it sits at the group's top edge, at y 36, beside the caption
    // "Histograms", and switches the histograms as a whole.
    ChkHisto = checkBox(GBHisto, QStringLiteral("ChkHisto"), {90, 36, 18, 18}, QString(),
                        QStringLiteral("Show  histograms"));
    PNotes = checkBox(GBHisto, QStringLiteral("PNotes"), {183, 58, 65, 20}, QStringLiteral("Notes"),
                      QStringLiteral("Show construct note after its name"));
    PNumber = checkBox(GBHisto, QStringLiteral("PNumber"), {98, 58, 68, 20}, QStringLiteral("Number"),
                       QStringLiteral("Number the constructs and elements"));
    HTitle = checkBox(GBHisto, QStringLiteral("HTitle"), {13, 58, 60, 20}, QStringLiteral("Title"),
                      QStringLiteral("Show the title"));
    PScale = listField(
        GBHisto, QStringLiteral("PScale"), {318, 86, 100, 22},
        QStringLiteral("Specify the width of each histogram bar, and the height of each increment, e.g. 3 or 8. The "
                       "width and height can also be specified separately separated by a comma, e.g. 3,2 or 4,6. "
                       "Spacing may be further specified by up to three additional comma-separated numbers: space "
                       "between histograms (vertically), space between groups of bars, space at each end of plot "
                       "(all horizontally). Default values if not specified are: 3,3,8,4,4."));
    PScale->setHelpTag(PScale->helpTag() + QLatin1Char(' ') + NumberListHelp());
    PScaleV = checkBox(GBHisto, QStringLiteral("PScaleV"), {183, 86, 65, 20}, QStringLiteral("ScaleV"),
                       QStringLiteral("Show a vertical scale"));
    PScaleH = checkBox(GBHisto, QStringLiteral("PScaleH"), {98, 86, 65, 20}, QStringLiteral("ScaleH"),
                       QStringLiteral("Show the ratings on the horizontal scale"));
    StaticText1211 = label(GBHisto, QStringLiteral("StaticText1211"), {269, 86, 45, 20}, QStringLiteral("Scales"));
    StaticText12112 = label(GBHisto, QStringLiteral("StaticText12112"), {263, 58, 50, 20}, QStringLiteral("Values"));
    // The three buttons share the name "BinLab" and differ by index; the index is the number saved
    // by setBinLabels, so reordering them would change the meaning of stored values.
    radio(GBHisto, QStringLiteral("BinLab"), 0, {318, 58, 80, 20}, QStringLiteral("Specified"),
          QStringLiteral("Bin labels and numbers defined by the %1 option of the construct").arg(kUseInPlots));
    radio(GBHisto, QStringLiteral("BinLab"), 1, {404, 58, 80, 20}, QStringLiteral("Numeric"),
          QStringLiteral("Bin labels numeric and number of labels equal to number of categories for Ratings and "
                         "Categories, or by number of bins specified in the construct for Integers and Numbers"));
    radio(GBHisto, QStringLiteral("BinLab"), 2, {490, 58, 80, 20}, QStringLiteral("Category"),
          QStringLiteral("Bin labels and numbers determined by category names and numbers"));

    GroGBCompupBox2 = add<fw::GroupBox>(QStringLiteral("GroGBCompupBox2"), 5, 124, 570, 51);
    GroGBCompupBox2->setCaption(QStringLiteral("Components"));
    // Placed like ChkHisto, on the top edge of its group, as the main switch of the scree plot.
    CScree = checkBox(GroGBCompupBox2, QStringLiteral("CScree"), {100, 124, 18, 18}, QString(),
                      QStringLiteral("Show scree plot of principal components"));
    CCompare = checkBox(GroGBCompupBox2, QStringLiteral("CCompare"), {103, 146, 80, 20}, QStringLiteral("Compare"),
                        QStringLiteral("Compare the actual variances with an expected distribution"));
    CScreeScale = listField(
        GroGBCompupBox2, QStringLiteral("CScreeScale"), {333, 146, 100, 22},
        QStringLiteral("Specify the vertical intervals as 1 or 2. The spacing may be optionally specified as a "
                       "common-separated list: vertical separation between scale points; horizontal separation "
                       "between scale points; horizontal space at each end of plot. Default values if not "
                       "specified are: 2,3,20,10."));
    StaticText12111 =
        label(GroGBCompupBox2, QStringLiteral("StaticText12111"), {284, 146, 45, 20}, QStringLiteral("Scales"));
    CTitle = checkBox(GroGBCompupBox2, QStringLiteral("CTitle"), {13, 146, 60, 20}, QStringLiteral("Title"),
                      QStringLiteral("Show the title"));

    const HistogramParams h = HistogramParams::of(windowGrid());
    const ScreeParams s = ScreeParams::of(windowGrid());
    {
        Filling filling(*this);
        ChkHisto->setValue(h.has(HistogramParams::Draw));
        // A clear NoTitle bit means that the title is shown, so the box takes the negated bit; the
        // two scale boxes below follow the same rule.
        HTitle->setValue(!h.has(HistogramParams::NoTitle));
        PNumber->setValue(h.has(HistogramParams::Numbers));
        PNotes->setValue(h.has(HistogramParams::Notes));
        PScaleH->setValue(!h.has(HistogramParams::NoHScale));
        PScaleV->setValue(!h.has(HistogramParams::NoVScale));
        // Both mode bits set (never written here) draw as each construct chooses.
        choose(QStringLiteral("BinLab"), 3, h.binLabels() == 3 ? 0 : h.binLabels());
        PScale->setText(NumberListShown(h.spacing));
        CScree->setValue(s.has(ScreeParams::SynopsisPlot));
        CCompare->setValue(!s.has(ScreeParams::NoCompare));
        CTitle->setValue(!s.has(ScreeParams::NoTitle));
        CScreeScale->setText(s.spacing);
    }
    openSheet();
}

// An index above 2 gives nullptr without a lookup, as the group has buttons 0 to 2.
fw::RadioButton* SynopsisDia::BinLab(int index) const {
    return index > 2 ? nullptr : radioAt(QStringLiteral("BinLab"), index);
}

// Five is the longest list the help tag describes: bar width and height, then up to three
// spacings, as in 3,3,8,4,4.
bool SynopsisDia::CheckFields() { return checkSpacing(*PScale, 5); }

// The histogram flags start from zero because this dialog sets each of them from its own controls.
void SynopsisDia::SetParam() {
    HistogramParams h;
    h.flags = 0;
    h.set(HistogramParams::Draw, ChkHisto->value());
    h.set(HistogramParams::NoTitle, !HTitle->value());
    h.set(HistogramParams::Numbers, PNumber->value());
    h.set(HistogramParams::Notes, PNotes->value());
    h.set(HistogramParams::NoHScale, !PScaleH->value());
    h.set(HistogramParams::NoVScale, !PScaleV->value());
    // Saves 0, 1 or 2 for the chosen button, the same numbers that the constructor hands to
    // choose().
    h.setBinLabels(chosen(QStringLiteral("BinLab"), 3, 0));
    // The stored spacing is what the field was filled from, so it is read here, before store()
    // below replaces it.
    h.spacing = listAsLeft(*PScale, HistogramParams::of(windowGrid()).spacing);

    ScreeParams s;
    // Carries over the stored bits that KeptBySynopsis lets through, then sets the three bits
    // shown here. NoCompare, NoTitle and the spacing are also written by the principal-components
    // dialog, so the last dialog confirmed decides them for both.
    s.flags = ScreeParams::of(windowGrid()).flags & ScreeParams::KeptBySynopsis;
    s.set(ScreeParams::SynopsisPlot, CScree->value());
    s.set(ScreeParams::NoCompare, !CCompare->value());
    s.set(ScreeParams::NoTitle, !CTitle->value());
    s.spacing = ScreeParams::spacingFromEditing(CScreeScale->text());

    store({{HistogramParams::key(), h.format()}, {ScreeParams::key(), s.format()}});
}

} // namespace tv
