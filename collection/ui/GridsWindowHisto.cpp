// The distributions page: the settings of the mean grid, the listings and
// the histograms of the selected grids' ratings, the comparison of two
// classes of grids, and the class selection. The page's settings live in
// the collection's "Histo" setting (HistoSettings); they are loaded into the
// controls when the page's distributions are built for a selection and
// stored at the start of every output.
#include <cmath>

#include "grid/AnalysisStrings.h"
#include "analysis/GridClassCompare.h"
#include "analysis/cDistribGrids.h"
#include "collection/HistoSettings.h"
#include "collection/ui/GridsWindow.h"
#include "collection/ui/GridsWindowKit.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/GroupBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/NumberKeys.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/TextField.h"
#include "grid/Construct.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/GridWindowInterface.h"
#include "net/Map.h"
#include "util/OStream.h"
#include "util/OStyle.h"
#include "util/cText.h"
#include "util/GeneralUAlerts.h"
#include "util/NumberRule.h"
#include "util/StringU.h"
#include "text/ui/KClick.h"
#include "util/ui/HierarchicalMenu.h"
#include "util/ui/NumberFieldCheck.h"

namespace tv {

namespace {

// The check boxes of the page as the setting's flags: each control with the
// member of HistoSettings it stands for.
struct HistoBox {
    // A pointer to member names the control without naming a window, so a single constant table
    // serves any GridsWindow; the loops reach the real box with this->*b.box, which also means the
    // boxes must have been created before the table is walked.
    fw::CheckBox* GridsWindow::*box;
    // The flag is reached the same way, as s.*b.flag, on whichever HistoSettings object the loop
    // is filling or reading.
    bool HistoSettings::*flag;
};
using W = GridsWindow;
using S = HistoSettings;
// Walked in both directions, by HistoLoad to set the boxes and by HistoSetupFlags to read them. A
// box without a row here would neither be loaded nor stored. The order of the rows has no effect
// on the stored text, because each row names its own flag. The radio pairs ABy and AByC are not
// here; they are handled as one bit each.
constexpr HistoBox kHistoBoxes[] = {
    {&W::AMeans, &S::AMeans},         {&W::ASD, &S::ASD},             {&W::ASorted, &S::ASorted},
    {&W::ASDE, &S::ASDE},             {&W::ASDC, &S::ASDC},           {&W::ASDSort, &S::ASDSort},
    {&W::AHistoSort, &S::AHistoSort}, {&W::GLink, &S::GLink},         {&W::GTwoSided, &S::GTwoSided},
    {&W::GPClass, &S::GPClass},       {&W::GPSig, &S::GPSig},         {&W::GPD, &S::GPD},
    {&W::AHistoSortC, &S::AHistoSortC}, {&W::GDClasses, &S::GDClasses}, {&W::GDSig, &S::GDSig},
    {&W::GDD, &S::GDD},               {&W::GDSigSorted, &S::GDSigSorted}, {&W::GDGrids, &S::GDGrids},
    {&W::GDMeans, &S::GDMeans},       {&W::GDSD, &S::GDSD},           {&W::GDSDSorted, &S::GDSDSorted},
    {&W::GDSDE, &S::GDSDE},           {&W::GDSDC, &S::GDSDC},         {&W::GDSDSort, &S::GDSDSort},
    {&W::ATitle, &S::ATitle},         {&W::ANumber, &S::ANumber},     {&W::aMeanSD, &S::aMeanSD},
    {&W::aMeanSDV, &S::aMeanSDV},     {&W::AScaleH, &S::AScaleH},     {&W::AScaleV, &S::AScaleV},
};
// The text fields' counterpart of HistoBox. The text travels as it is typed, without passing
// through a number, so 2.50 is not turned into 2.5 on its way to the setting.
struct HistoText {
    fw::TextField* GridsWindow::*field;
    QString HistoSettings::*text;
};
// ASD1 and ASD2 are left out on purpose of the table: their range belongs to the current
// distributions and is filled in by UpdateHisto, so it is not kept with the settings. AScales has
// a row, but both loops treat it separately because it holds a list.
constexpr HistoText kHistoTexts[] = {{&W::DPA, &S::DPA},       {&W::GPLevel, &S::GPLevel}, {&W::DPGP, &S::DPGP},
                                     {&W::GDLevel, &S::GDLevel}, {&W::ADP, &S::ADP},       {&W::AScales, &S::AScales}};

// A pair of radio buttons chosen as one bit: member 1 when set.
void chooseMember(const std::array<fw::RadioButton*, 2>& pair, bool second) {
    // The chosen button is set before the other is cleared, so the pair is at no moment without a
    // choice.
    pair[second ? 1 : 0]->setValue(true);
    pair[second ? 0 : 1]->setValue(false);
}

} // namespace

// Builds the controls and binds their handlers; the data comes later, from UpdateHisto. The output
// buttons all end in DoHisto and differ only in the mode word they pass, so each word here has to
// match the spelling tested in ReadHistoFields and DoHisto.
void GridsWindow::createHistoPage() {
    fw::Window& w = *this;
    // The positions of all the controls are given in one frame, that of the page, and not relative
    // to the parent. The class selection box, for instance, ends at 439 + 52 = 491, which is past
    // the canvas height of 475 but inside its lower edge at 25 + 475 = 500.
    HistoCnv = add<fw::Canvas>(EditPanel->page(2), QStringLiteral("HistoCnv"), 0, 25, GridsKit::kWidth, 475);
    HistoCnv->setAcceptFocus(false);
    // The size is read from the canvas at each paint, so the handler follows a canvas that has
    // been resized since it was bound.
    HistoCnv->Paint.bind([this](fw::Graphics& g, const QRegion&) { PaintMoved(g, HistoCnv->width(), HistoCnv->height()); });
    const QString items = QStringLiteral("Items");
    // The text given here only holds the place until UpdateHisto builds the distributions and
    // writes their description into it; HistoMessageSD is filled at the same moment.
    HistoMessage = GridsKit::MakeLabel(w, HistoCnv, QStringLiteral("HistoMessage"), 17, 30, 580, 20, items, 12, true,
                             Qt::AlignHCenter);
    DistributionParameters = GridsKit::MakeGroup(w, HistoCnv, QStringLiteral("DistributionParameters"), 12, 53, 590, 129,
                                       QStringLiteral("Distributions"));
    QWidget* d = DistributionParameters;
    HistoMessageSD = GridsKit::MakeLabel(w, d, QStringLiteral("HistoMessageSD"), 152, 76, 305, 20, items, 12, true,
                               Qt::AlignHCenter);
    DPText = GridsKit::MakeLabel(w, d, QStringLiteral("DPText"), 456, 76, 20, 20, QStringLiteral("DP"), 12, false, Qt::AlignRight);
    DPA = GridsKit::MakeField(w, d, QStringLiteral("DPA"), 480, 76, 20, 20, QStringLiteral("1"),
                    QStringLiteral("Decimal places for grid ratings"));
    MeanGridBut = GridsKit::MakeButton(w, d, QStringLiteral("MeanGridBut"), 507, 76, 90, 20,
                             QStringLiteral("Create a grid whose ratings are the means of the selected grids and/or "
                                            "show the mean and standard deviation data"));
    MeanGridBut->Clicked.bind([this] { DoHisto(QStringLiteral("HistoGrid")); });
    Label3 = GridsKit::MakeLabel(w, d, QStringLiteral("Label3"), 21, 111, 20, 20, QStringLiteral("By"), 0, true);
    // The index carries the meaning: member 0 plots by range of standard deviation, member 1 by a
    // single element or construct. HistoLoad and HistoSetupFlags rely on it when they treat member
    // 1 as the set bit, and ReadHistoFields and DoHisto when they ask for member 0.
    ABy[0] = GridsKit::MakeRadio(w, d, QStringLiteral("ABy"), 0, 32, 97, 74, 20, QStringLiteral("Range σ"),
                       QStringLiteral("Plot histograms for distributions with standard deviations in the range "
                                      "specified"),
                       0);
    ASD1 = GridsKit::MakeField(w, d, QStringLiteral("ASD1"), 108, 97, 42, 20, QStringLiteral("0.00"));
    // The captions in view, "Range σ" and "to", do not say which bound a field holds, so each of
    // the two gets a spoken name of its own.
    ASD1->setSpokenName(QStringLiteral("Lowest standard deviation"));
    Label4 = GridsKit::MakeLabel(w, d, QStringLiteral("Label4"), 152, 97, 15, 20, QStringLiteral("to"), 0);
    ASD2 = GridsKit::MakeField(w, d, QStringLiteral("ASD2"), 167, 97, 42, 20, QStringLiteral("5.0"));
    ASD2->setSpokenName(QStringLiteral("Highest standard deviation"));
    HistoBut = GridsKit::MakeButton(w, d, QStringLiteral("HistoBut"), 507, 111, 90, 20,
                          QStringLiteral("Plot the specified distributions as histograms"));
    HistoBut->Clicked.bind([this] { DoHisto(QStringLiteral("Histo")); });
    // This button has no caption because the menu beside it shows what it would plot; the help
    // text carries the explanation.
    ABy[1] = GridsKit::MakeRadio(w, d, QStringLiteral("ABy"), 1, 32, 125, 20, 20, QString(),
                       QStringLiteral("Plot all histograms for the element or construct specified"), 0);
    // Empty until UpdateHisto fills it from the distributions' first grid. The tag of the chosen
    // row, not its visible text, is what DoHisto hands on as the selector.
    AECMenu = add<fw::PopupMenu>(d, QStringLiteral("AECMenu"), 54, 125, 398, 20);
    AECMenu->setSpokenName(QStringLiteral("Element or construct"));
    // The tick given at creation is only a starting value. HistoLoad overwrites it with the
    // collection's setting, as it does for each control listed in the two tables.
    AHistoSort = GridsKit::MakeCheck(w, d, QStringLiteral("AHistoSort"), 457, 125, 50, 20, QStringLiteral("Sort"), true,
                           QStringLiteral("Sort by σ"));
    Label7 = GridsKit::MakeLabel(w, d, QStringLiteral("Label7"), 48, 155, 40, 20, QStringLiteral("σ (SD)"), 0, false,
                       Qt::AlignLeft, GridsKit::kLeft);
    const QString cr(QChar(13));
    ASDE = GridsKit::MakeCheck(w, d, QStringLiteral("ASDE"), 89, 155, 35, 20, QStringLiteral("E"), true,
                     QStringLiteral("Element standard deviations") + cr);
    ASDC = GridsKit::MakeCheck(w, d, QStringLiteral("ASDC"), 129, 155, 35, 20, QStringLiteral("C"), true,
                     QStringLiteral("Construct standard deviations") + cr);
    // One box governs both the element and the construct listing: DoHisto passes it to OutputSDE
    // and OutputSDC alike.
    ASDSort = GridsKit::MakeCheck(w, d, QStringLiteral("ASDSort"), 169, 155, 50, 20, QStringLiteral("Sort"), true,
                        QStringLiteral("Sort by σ"));
    ASD = GridsKit::MakeCheck(w, d, QStringLiteral("ASD"), 250, 155, 60, 20, QStringLiteral("σ (SD)"), true,
                    QStringLiteral("Show the standard deviations of the ratings"));
    AMeans = GridsKit::MakeCheck(w, d, QStringLiteral("AMeans"), 334, 155, 80, 20, QStringLiteral("μ (Mean)"), true,
                       QStringLiteral("Show the mean ratings"));
    ASorted = GridsKit::MakeCheck(w, d, QStringLiteral("ASorted"), 418, 155, 80, 20, QStringLiteral("σ μ sorted"), true,
                        QStringLiteral("List the standard deviations and means sorted by standard deviation"));
    HistoDataBut = GridsKit::MakeButton(w, d, QStringLiteral("HistoDataBut"), 507, 155, 90, 20,
                              QStringLiteral("Output data as specified"));
    HistoDataBut->Clicked.bind([this] { DoHisto(QStringLiteral("HistoData")); });

    GroupBox1 = GridsKit::MakeGroup(w, HistoCnv, QStringLiteral("GroupBox1"), 12, 185, 590, 54,
                          QStringLiteral("Histogram parameters"));
    QWidget* p = GroupBox1;
    ATitle = GridsKit::MakeCheck(w, p, QStringLiteral("ATitle"), 21, 210, 50, 20, QStringLiteral("Title"), true,
                       QStringLiteral("Show the title"));
    ANumber = GridsKit::MakeCheck(w, p, QStringLiteral("ANumber"), 71, 210, 68, 20, QStringLiteral("Number"), false,
                        QStringLiteral("Number the constructs and elements"));
    Label6 = GridsKit::MakeLabel(w, p, QStringLiteral("Label6"), 147, 210, 25, 20, QStringLiteral("μ σ"), 0);
    aMeanSD = GridsKit::MakeCheck(w, p, QStringLiteral("aMeanSD"), 171, 210, 60, 20, QStringLiteral("Graph"), true,
                        QStringLiteral("Show the mean and standard deviation in graphic form above histogram"));
    aMeanSDV = GridsKit::MakeCheck(w, p, QStringLiteral("aMeanSDV"), 231, 210, 60, 20, QStringLiteral("Values"), true,
                         QStringLiteral("Show the mean and standard deviation numeric values") + cr);
    DPText2 = GridsKit::MakeLabel(w, p, QStringLiteral("DPText2"), 292, 210, 20, 20, QStringLiteral("DP"), 12, false,
                        Qt::AlignRight);
    ADP = GridsKit::MakeField(w, p, QStringLiteral("ADP"), 316, 210, 20, 20, QStringLiteral("2"),
                    QStringLiteral("Decimal places for mean and standard deviation"));
    ADP->setSpokenName(QStringLiteral("Decimal places for mean and standard deviation"));
    DPText21 = GridsKit::MakeLabel(w, p, QStringLiteral("DPText21"), 349, 211, 35, 20, QStringLiteral("Scale"), 12, false,
                         Qt::AlignRight);
    AScaleH = GridsKit::MakeCheck(w, p, QStringLiteral("AScaleH"), 386, 210, 40, 20, QStringLiteral("H"), true,
                        QStringLiteral("Show the ratings on the horizontal scale"));
    AScaleV = GridsKit::MakeCheck(w, p, QStringLiteral("AScaleV"), 429, 210, 35, 20, QStringLiteral("V"), true,
                        QStringLiteral("Show a vertical scale of counts"));
    StaticText12111 = GridsKit::MakeLabel(w, p, QStringLiteral("StaticText12111"), 468, 210, 35, 20, QStringLiteral("Scales"));
    // Unlike the other number fields this one takes a comma-separated list, such as 3,2 for bars 3
    // wide with increments 2 high. It therefore gets no numberField rule below and is checked by
    // CheckNumberListField when a plot is asked for.
    AScales = GridsKit::MakeField(
        w, p, QStringLiteral("AScales"), 507, 210, 90, 22, QStringLiteral("3"),
        QStringLiteral("Specify the width of each histogram bar, and the height of each increment, e.g. 3 or 8. The "
                       "width and height can also be specified separately separated by a comma, e.g. 3,2 or 4,6. "
                       "Spacing may also be specified by up to four additional comma-separated numbers: space "
                       "between histograms (vertically), space between groups of bars, space at each end of plot, "
                       "space between individual bars (all horizontally). Default values if not specified are: "
                       "3,3,8,4,4,1"),
        12);
    // Appended after the field exists, so that the general advice on typing number lists follows
    // the field's own help in the same tag.
    AScales->setHelpTag(AScales->helpTag() + QLatin1Char(' ') + NumberListHelp());

    // Must come before the number rules below: GPLevel, DPGP, GDLevel, GCBut and GCDataBut are
    // created in there, and the rules dereference them.
    createHistoCompare();
    // Decimal places are counts, the standard deviations and the per cent
    // probabilities fractions; each is read by the buttons that output with
    // it. The scales are a list, not one number.
    using fw::NumberTakes;
    // The buttons named in these rules mirror the lists in ReadHistoFields. DPA is read in the
    // HistoGrid mode, so it names MeanGridBut. When a mode starts to read another field, both
    // places have to change together.
    fw::numberField(*DPA, NumberTakes::Whole, {MeanGridBut->objectName()});
    for (fw::TextField* sd : {ASD1, ASD2})
        fw::numberField(*sd, NumberTakes::Fraction, {HistoBut->objectName()});
    // ADP names two buttons because both kinds of histogram read it, the plain ones and the class
    // comparison.
    fw::numberField(*ADP, NumberTakes::Whole, {HistoBut->objectName(), GCBut->objectName()});
    // The plot and the listing have thresholds of their own, GPLevel for GCBut and GDLevel for
    // GCDataBut, so changing one leaves the other output as it was.
    fw::numberField(*GPLevel, NumberTakes::Fraction, {GCBut->objectName()});
    fw::numberField(*DPGP, NumberTakes::Whole, {GCBut->objectName()});
    fw::numberField(*GDLevel, NumberTakes::Fraction, {GCDataBut->objectName()});

    ClassSelection = GridsKit::MakeGroup(w, HistoCnv, QStringLiteral("ClassSelection"), 12, 439, 590, 52,
                               QStringLiteral("Class selection"));
    QWidget* c = ClassSelection;
    SelectClassTxt1 = GridsKit::MakeLabel(w, c, QStringLiteral("SelectClassTxt1"), 24, 463, 26, 20, QStringLiteral("000"), 12,
                                false, Qt::AlignRight);
    SelectClassTxt1->setHelpTag(QStringLiteral("Number of grids in group specified"));
    SelectClassMenu1 = add<HierarchicalMenu>(c, QStringLiteral("SelectClassMenu1"), 56, 463, 410, 20);
    SelectClassMenu1->setSpokenName(QStringLiteral("Class"));
    SelectClassMenu1->setHelpTag(QStringLiteral("Specify a class"));
    // Reports as class 1, exactly as CompareClass1Menu does; ClassCalculate is given the number of
    // the class and not the menu that changed.
    SelectClassMenu1->Change.bind([this] { ClassCalculate(1); });
    // The three class menus share ClassMakeLabel, so the same tag reads the same in each of them.
    SelectClassMenu1->MakeLabel.bind([this](const QString& tag) { return ClassMakeLabel(tag); });
    ClassSelectGrids1 = GridsKit::MakeButton(w, c, QStringLiteral("ClassSelectGrids1"), 472, 463, 60, 20,
                                   QStringLiteral("Select the grids in the specified class"));
    ClassSelectGrids1->setEnabled(false);
    // The tag is read when the button is pressed, not when the handler is bound, so it is the
    // class chosen at that moment. The menu texts are refreshed after the selection has been made,
    // since they are to follow the new one.
    ClassSelectGrids1->Clicked.bind([this] {
        ClassDoSelectGrids(SelectClassMenu1->Tag());
        ClassMenuTextUpdate();
    });
    ClassAll1 = GridsKit::MakeButton(w, c, QStringLiteral("ClassAll1"), 536, 463, 60, 20, QStringLiteral("Select all grids"));
    // An empty tag names no class and stands for all the grids.
    ClassAll1->Clicked.bind([this] { ClassDoSelectGrids(QString()); });

    // The status lines tell a screen reader what the buttons below them work on.
    HistoMessage->describes(MeanGridBut);
    for (fw::Control* b : std::initializer_list<fw::Control*>{HistoDataBut, HistoBut})
        HistoMessageSD->describes(b);
}

// The second half of the page, split off for length. It needs HistoCnv as the parent and so can
// only run from createHistoPage after the canvas has been made. The number rules of its fields are
// attached by the caller, which has all the buttons at hand.
void GridsWindow::createHistoCompare() {
    fw::Window& w = *this;
    CompareClassParameters = GridsKit::MakeGroup(w, HistoCnv, QStringLiteral("CompareClassParameters"), 12, 243, 590, 192,
                                       QStringLiteral("Compare two classes of distributions"));
    // Disabled until UpdateHisto has run for the first time; that method also decides whether the
    // group is visible at all.
    CompareClassParameters->setEnabled(false);
    QWidget* g = CompareClassParameters;
    const QString cr(QChar(13));
    GPLevel = GridsKit::MakeField(w, g, QStringLiteral("GPLevel"), 150, 267, 44, 22, QStringLiteral("2.50"),
                        QStringLiteral("Plot histograms of differences in in ratings between the classes with a "
                                       "percentage probability less than or equal to this threshold"),
                        12);
    GPLevel->setSpokenName(QStringLiteral("Probability threshold (%)"));
    GPLevel->KeyDown.bind([](const QString&) { return false; });
    GTwoSided = GridsKit::MakeCheck(w, g, QStringLiteral("GTwoSided"), 214, 267, 70, 20, QStringLiteral("2-sided"), true,
                          QStringLiteral("Use a two-sided Mann-Whitney U test"));
    GCBut = GridsKit::MakeButton(w, g, QStringLiteral("GCBut"), 507, 281, 90, 20,
                       QStringLiteral("Compare the two classes of grids in a histogram plot"));
    GCBut->Clicked.bind([this] { DoHisto(QStringLiteral("HistoCompare")); });
    GPClass = GridsKit::MakeCheck(w, g, QStringLiteral("GPClass"), 290, 267, 70, 20, QStringLiteral("Classes"), true,
                        QStringLiteral("Show the classes being compared"));
    // Shared by GPSig and GDSig, so the plot and the listing explain the probability in the same
    // words.
    const QString sigTip = QStringLiteral(
        "Show the significance of the differences in ratings for each class based on on a Mann-Whitney U test. If "
        "\"Two-Sided\" is checked report a two-sided significance, otherwise one-sided.");
    GPSig = GridsKit::MakeCheck(w, g, QStringLiteral("GPSig"), 367, 267, 40, 20, QStringLiteral("p"), true, sigTip);
    // Created before member 0, but the place in the array decides the meaning and not the order of
    // creation: 0 is the probability threshold and 1 the chosen item, the same layout as ABy.
    AByC[1] = GridsKit::MakeRadio(w, g, QStringLiteral("AByC"), 1, 32, 295, 20, 20, QString(),
                        QStringLiteral("Plot all histogram comparisons for the element or construct specified"), 0);
    // Filled together with AECMenu and with the same rows, but chosen separately, so the
    // comparison can show another item than the plain histograms.
    AECMenuCompare = add<fw::PopupMenu>(g, QStringLiteral("AECMenuCompare"), 54, 295, 398, 20);
    AECMenuCompare->setSpokenName(QStringLiteral("Element or construct"));
    AHistoSortC = GridsKit::MakeCheck(w, g, QStringLiteral("AHistoSortC"), 457, 295, 50, 20, QStringLiteral("Sort"), true,
                            QStringLiteral("Sort by σ"));
    AByC[0] = GridsKit::MakeRadio(w, g, QStringLiteral("AByC"), 0, 32, 267, 117, 20, QStringLiteral("Probability p ≤"),
                        QStringLiteral("Plot histogram comparisonss where the probability that they are drawn from "
                                       "the same distribution is less than that specified"),
                        0);
    Label5 = GridsKit::MakeLabel(w, g, QStringLiteral("Label5"), 19, 281, 20, 20, QStringLiteral("By"), 0, true);
    StaticText2011121 = GridsKit::MakeLabel(w, g, QStringLiteral("StaticText2011121"), 196, 267, 10, 20, QStringLiteral("%"));
    StaticText20111211 = GridsKit::MakeLabel(w, g, QStringLiteral("StaticText20111211"), 188, 329, 10, 20, QStringLiteral("%"));
    // By this definition d runs from -1 to 1, and equal ratings count for neither side. If a
    // second class rating is greater with probability 0.7 and a first class one with 0.2, the
    // remaining 0.1 are ties and d is 0.7 - 0.2 = 0.5; with the classes exchanged it is -0.5.
    const QString dTip = QStringLiteral(
        "Show the size effect, d, in terms of probability of second class ratings being greater than first minus "
        "probability of first class ratings being greater than second");
    GPD = GridsKit::MakeCheck(w, g, QStringLiteral("GPD"), 414, 267, 40, 20, QStringLiteral("d"), true, dTip);
    GLink = GridsKit::MakeCheck(w, g, QStringLiteral("GLink"), 532, 337, 48, 20, QStringLiteral("Link"), true,
                      QStringLiteral("Link the menu on the right to that on the left"));
    CompareClass2Menu = add<HierarchicalMenu>(g, QStringLiteral("CompareClass2Menu"), 53, 350, 470, 20);
    CompareClass2Menu->setSpokenName(QStringLiteral("Second class"));
    CompareClass2Menu->setHelpTag(QStringLiteral("Select a class"));
    // The second class has a number of its own. Its grids and those of class 1 reach DoHisto as
    // mGroup2 and mGroup1.
    CompareClass2Menu->Change.bind([this] { ClassCalculate(2); });
    CompareClass2Menu->MakeLabel.bind([this](const QString& tag) { return ClassMakeLabel(tag); });
    CompareClass1Menu = add<HierarchicalMenu>(g, QStringLiteral("CompareClass1Menu"), 53, 325, 470, 20);
    CompareClass1Menu->setSpokenName(QStringLiteral("First class"));
    CompareClass1Menu->setHelpTag(QStringLiteral("Specify a class. If \"Link\" is checked then the next consecutive "
                                                 "class will also be specified initially but can be changed."));
    CompareClass1Menu->Change.bind([this] { ClassCalculate(1); });
    CompareClass1Menu->MakeLabel.bind([this](const QString& tag) { return ClassMakeLabel(tag); });
    const QString countTip = QStringLiteral("Number of grids in group specified");
    G2Txt = GridsKit::MakeLabel(w, g, QStringLiteral("G2Txt"), 24, 350, 26, 20, QStringLiteral("000"), 12, false, Qt::AlignRight);
    G2Txt->setHelpTag(countTip);
    G1Txt = GridsKit::MakeLabel(w, g, QStringLiteral("G1Txt"), 24, 325, 26, 20, QStringLiteral("000"), 12, false, Qt::AlignRight);
    G1Txt->setHelpTag(countTip);
    // Has the same caption as HistoDataBut, set in InitHisto; what tells them apart for the code
    // is the object name and the mode word.
    GCDataBut = GridsKit::MakeButton(w, g, QStringLiteral("GCDataBut"), 507, 380, 90, 20,
                           QStringLiteral("Compare the two classes of grids in a histogram plot"));
    GCDataBut->Clicked.bind([this] { DoHisto(QStringLiteral("HistoCompareData")); });
    GDSDSorted = GridsKit::MakeCheck(w, g, QStringLiteral("GDSDSorted"), 418, 410, 80, 20, QStringLiteral("σ μ sorted"), false,
                           QStringLiteral("List the means and standard deviations sorted by standard deviation for "
                                          "each class"));
    GDMeans = GridsKit::MakeCheck(w, g, QStringLiteral("GDMeans"), 334, 410, 80, 20, QStringLiteral("μ (Mean)"), false,
                        QStringLiteral("Show the mean rating values for each class"));
    GDSD = GridsKit::MakeCheck(w, g, QStringLiteral("GDSD"), 250, 410, 60, 20, QStringLiteral("σ (SD)"), false,
                     QStringLiteral("Show the standard deviations of the rating values for each class"));
    GDClasses = GridsKit::MakeCheck(w, g, QStringLiteral("GDClasses"), 47, 380, 70, 20, QStringLiteral("Classes"), false,
                          QStringLiteral("List the grids in each class"));
    GDGrids = GridsKit::MakeCheck(w, g, QStringLiteral("GDGrids"), 334, 380, 54, 20, QStringLiteral("Grids"), false,
                        QStringLiteral("Show ratings and associated grids"));
    GDSigSorted = GridsKit::MakeCheck(w, g, QStringLiteral("GDSigSorted"), 250, 380, 80, 20, QStringLiteral("p d sorted"), true,
                            QStringLiteral("List the significant differences sorted by significance up the the "
                                           "threshold specified"));
    GDSig = GridsKit::MakeCheck(w, g, QStringLiteral("GDSig"), 129, 380, 30, 20, QStringLiteral("p"), true, sigTip);
    DPGP = GridsKit::MakeField(w, g, QStringLiteral("DPGP"), 480, 267, 20, 20, QStringLiteral("2"),
                     QStringLiteral("Decimal places for grid ratings"));
    DPGP->setSpokenName(QStringLiteral("Decimal places for grid ratings"));
    DPText1 = GridsKit::MakeLabel(w, g, QStringLiteral("DPText1"), 456, 267, 20, 20, QStringLiteral("DP"), 12, false,
                        Qt::AlignRight);
    GDD = GridsKit::MakeCheck(w, g, QStringLiteral("GDD"), 169, 380, 30, 20, QStringLiteral("d"), true, dTip);
    StaticText20111212 = GridsKit::MakeLabel(w, g, QStringLiteral("StaticText20111212"), 469, 380, 10, 20, QStringLiteral("%"));
    // A percentage like GPLevel, so 10.0 stands for a probability of 0.1.
    GDLevel = GridsKit::MakeField(w, g, QStringLiteral("GDLevel"), 422, 380, 44, 22, QStringLiteral("10.0"),
                        QStringLiteral("List differences between the classes with a percentage probability less than "
                                       "or equal to this threshold"),
                        12);
    GDLevel->setSpokenName(QStringLiteral("Listing probability threshold (%)"));
    StaticText2011 = GridsKit::MakeLabel(w, g, QStringLiteral("StaticText2011"), 396, 380, 22, 20, QStringLiteral("p ≤"));
    GDSDSort = GridsKit::MakeCheck(w, g, QStringLiteral("GDSDSort"), 169, 410, 50, 20, QStringLiteral("Sort"), true,
                         QStringLiteral("Sort by σ"));
    GDSDC = GridsKit::MakeCheck(w, g, QStringLiteral("GDSDC"), 129, 410, 35, 20, QStringLiteral("C"), true,
                      QStringLiteral("Construct standard deviations for each class") + cr);
    GDSDE = GridsKit::MakeCheck(w, g, QStringLiteral("GDSDE"), 89, 410, 35, 20, QStringLiteral("E"), true,
                      QStringLiteral("Element standard deviations for each class") + cr);
    Label8 = GridsKit::MakeLabel(w, g, QStringLiteral("Label8"), 48, 410, 40, 20, QStringLiteral("σ (SD)"), 0, false,
                       Qt::AlignLeft, GridsKit::kLeft);
}

// MakeButton was given only a help text for these five, so their captions are set here. Two
// captions occur twice, "Histograms" and "Data"; the group around the button tells the user which
// distributions it works on.
void GridsWindow::InitHisto() {
    GridsKit::SetButton(MeanGridBut, QStringLiteral("Mean grid"));
    GridsKit::SetButton(HistoBut, QStringLiteral("Histograms"));
    GridsKit::SetButton(HistoDataBut, QStringLiteral("Data"));
    GridsKit::SetButton(GCBut, QStringLiteral("Histograms"));
    GridsKit::SetButton(GCDataBut, QStringLiteral("Data"));
}

// Copies the stored setting into the controls and is the reverse of HistoSetupFlags. It overwrites
// whatever the user has changed since the last output, which is why UpdateHisto calls it only when
// it has just built new distributions.
void GridsWindow::HistoLoad() {
    // Held to the end of the method, over every change made to the controls below. UpdateHisto
    // holds one of its own while it calls this method, so the two are nested.
    const SettingUp quiet(*this);
    const HistoSettings s = HistoSettings::parse(Data(QStringLiteral("Histo")).toString());
    for (const HistoBox& b : kHistoBoxes)
        (this->*b.box)->setValue(s.*b.flag);
    // The spacing, a list of numbers, shown so that it reads back the same.
    for (const HistoText& t : kHistoTexts)
        (this->*t.field)->setText(t.field == &W::AScales ? NumberListShown(s.*t.text) : s.*t.text);
    // A set bit chooses member 1, the single item; a clear one chooses member 0, the range or the
    // threshold.
    chooseMember(ABy, s.AByItem);
    chooseMember(AByC, s.AByCItem);
}

// Gathers the controls into the setting, stores it and returns the very text it stored. DoHisto
// takes its parameters from that text, so an output and the stored setting cannot disagree.
QString GridsWindow::HistoSetupFlags() {
    // Begins with a fresh object and not with the stored one. A member of HistoSettings that no
    // line below fills keeps its default and would overwrite the collection's value at the next
    // output, so a new member needs a table row or a line of its own here.
    HistoSettings s;
    for (const HistoBox& b : kHistoBoxes)
        s.*b.flag = (this->*b.box)->value();
    // The spacing left as HistoLoad showed it is stored as it was.
    const QString storedScales = HistoSettings::parse(Data(QStringLiteral("Histo")).toString()).AScales;
    for (const HistoText& t : kHistoTexts)
        s.*t.text = t.field == &W::AScales ? NumberListAsLeft(AScales->text(), storedScales) : (this->*t.field)->text();
    // Reading member 1 alone is enough, because the two buttons of a pair exclude each other.
    s.AByItem = ABy[1]->value();
    s.AByCItem = AByC[1]->value();
    const QString text = s.format();
    // The collection counts as changed only when the text differs, so repeating an output with the
    // same settings does not by itself ask for a save.
    if (DataSetIfChanged(QStringLiteral("Histo"), text))
        MarkChanged();
    return text;
}

// Brings the page into line with the current selection. The distributions are kept in itsDistrib
// and built only when it is nil, so code that changes the selection has to drop them for the page
// to follow. As the controls are loaded only along with a new build, the user's unsaved choices
// survive showing the page again.
void GridsWindow::UpdateHisto() {
    // The casts give the entries one common type, without which auto could not deduce the list.
    // The array behind an initializer list declared this way lives as long as the variable, so
    // both loops below may use it.
    const auto controls = {static_cast<fw::Control*>(DistributionParameters), static_cast<fw::Control*>(MeanGridBut),
                           static_cast<fw::Control*>(HistoDataBut),           static_cast<fw::Control*>(HistoBut),
                           static_cast<fw::Control*>(GCDataBut),              static_cast<fw::Control*>(GCBut)};
    // Basis 2 is the choice "Both" that the alert in DoHisto asks for. A distribution also needs
    // at least two grids: with ngrids at 1 the controls are disabled and nothing is built.
    if (Basis() != 2 || ngrids <= 1) {
        for (fw::Control* c : controls)
            c->setEnabled(false);
    } else {
        if (itsDistrib.isNil()) {
            itsDistrib = fw::Ref<cDistribGrids>::make(GridSet(false), GetTitleStr(QString(), QString(), true));
            HistoMessage->setText(itsDistrib->mDatStr);
            // Without a common cell there is no range to show.
            HistoMessageSD->setText(itsDistrib->PaneLine());
            // The menus name the items of the set's first grid, the grid
            // whose order the distributions follow.
            const SettingUp quiet(*this);
            // The old rows go first, also when the new set holds no grid. The menus are then
            // empty, rowTag gives an empty text, and DoHisto draws nothing instead of using an
            // item of the previous selection.
            for (fw::PopupMenu* menu : {AECMenu, AECMenuCompare}) {
                menu->deleteAllRows();
                if (itsDistrib->Count() > 0)
                    itsDistrib->GetGrid(0)->MakeECMenu(*menu);
            }
            HistoLoad();
            // The whole range, as the line above shows it.
            if (!itsDistrib->mSDSort.isEmpty()) {
                // False asks for the lower bound and true for the upper one. When no cell is
                // common to the grids there are no standard deviations, and the fields keep the
                // text they have.
                ASD1->setText(itsDistrib->SDBound(false));
                ASD2->setText(itsDistrib->SDBound(true));
            }
        }
        for (fw::Control* c : controls)
            c->setEnabled(true);
    }
    // Without any class in the first menu there is nothing to compare, so the whole group is
    // hidden rather than shown disabled.
    CompareClassParameters->setVisible(CompareClass1Menu->listCount() > 0);
    CompareClassParameters->setEnabled(true);
}

namespace {

// The number a field holds, as the collection's settings read it (0 when none).
// A settings text is the user's file: a number past 64 bits saturates.
std::int64_t fieldInt(const QString& settings, int n) { return fw::toInt64(fw::val(fw::nthField(settings, QStringLiteral("\t"), n))); }

// The tag of the chosen row, or an empty text when no row is chosen. The callers take the empty
// text as nothing to plot and return without output.
QString rowTag(const fw::PopupMenu& menu) {
    return menu.listIndex() >= 0 ? menu.rowTag(menu.listIndex()).toString() : QString();
}

} // namespace

// Checks the fields the given mode is about to use and returns false at the first one refused,
// with the focus put there. Fields of the other modes are passed over: with ABy on a single item,
// an unreadable range in ASD1 does not hold up the plot, as only ADP is read. HistoData uses no
// number field and passes straight through.
bool GridsWindow::ReadHistoFields(const QString& mode) {
    QList<fw::TextField*> fields;
    if (fw::sameText(mode, QStringLiteral("HistoGrid")))
        fields = {DPA};
    else if (fw::sameText(mode, QStringLiteral("Histo")))
        fields = ABy[0]->value() ? QList<fw::TextField*>{ASD1, ASD2, ADP} : QList<fw::TextField*>{ADP};
    else if (fw::sameText(mode, QStringLiteral("HistoCompare")))
        fields = AByC[0]->value() ? QList<fw::TextField*>{GPLevel, DPGP, ADP} : QList<fw::TextField*>{DPGP, ADP};
    else if (fw::sameText(mode, QStringLiteral("HistoCompareData")))
        fields = {GDLevel};
    // Stops at the first refusal, so the user is led to one field at a time, in the order of the
    // lists above.
    for (fw::TextField* field : fields)
        if (!fw::readNumberField(*field)) {
            field->qt()->setFocus();
            return false;
        }
    // The histograms' spacing: up to six whole numbers, each in its range.
    static const NumberRule spacing{QStringLiteral("Each spacing"), 0, double(AnalysisStrings::kMaxSpacing), true};
    // Only the two plots use the spacing; the mean grid and the listings go ahead whatever AScales
    // holds.
    const bool drawn = fw::sameText(mode, QStringLiteral("Histo")) || fw::sameText(mode, QStringLiteral("HistoCompare"));
    // The list is looked at only for a drawn mode, because the test on the left already settles
    // the others. The 6 is the greatest count of numbers: width, height and the four spaces named
    // in the field's help.
    return !drawn || CheckNumberListField(*AScales, spacing, 6, true, this);
}

// The one way out for the page's five output buttons. It checks the fields, stores the settings,
// makes sure the data needed is there, and then branches on the mode. The order matters: each
// branch relies on the checks before it, and most parameters are taken from the stored text
// instead of the controls.
void GridsWindow::DoHisto(const QString& mode) {
    // Comes before the settings are stored, so a press that is refused changes neither the
    // collection nor any output.
    if (!ReadHistoFields(mode))
        return;
    // One line of fields separated by tabs, read below by number through text and fieldInt. The
    // numbers used here depend on the order in which HistoSettings::format writes them; moving a
    // field there means changing it here.
    const QString settings = HistoSetupFlags();
    const QString tab = QStringLiteral("\t");
    auto text = [&](int n) { return fw::nthField(settings, tab, n); };
    const bool distribution = fw::sameText(mode, QStringLiteral("HistoGrid")) ||
                              fw::sameText(mode, QStringLiteral("HistoData")) || fw::sameText(mode, QStringLiteral("Histo"));
    const bool comparison =
        fw::sameText(mode, QStringLiteral("HistoCompare")) || fw::sameText(mode, QStringLiteral("HistoCompareData"));
    // An unknown mode ends here. Below this point a mode that is not one of the distributions is
    // one of the two comparisons, which the final else depends on.
    if (!distribution && !comparison)
        return;
    // Something may have dropped the distributions while the page showed.
    if ((distribution || (fw::sameText(mode, QStringLiteral("HistoCompare")) && !AByC[1]->value())) && itsDistrib.isNil()) {
        // Not every comparison needs the distributions. The plot by threshold does, for the count
        // of mSDSort in its selector; the plot of a single item and the data listing work from the
        // grid set alone and are let through.
        GeneralU::ShowAlert(QStringLiteral("No distributions to show"),
                            QStringLiteral("Choose \"Both\" with at least two grids selected, then show the page again."),
                            this);
        return;
    }
    const QString n = QString::number(ngrids);
    if (fw::sameText(mode, QStringLiteral("HistoGrid"))) {
        // The window's mean grid: named, noted and styled, or an alert.
        if (itsDistrib->mSDSort.isEmpty()) {
            // An empty mSDSort means that no cell is shared by the selected grids, so there would
            // be no rating to average.
            GeneralU::ShowAlert(QStringLiteral("No mean grid"),
                                QStringLiteral("The selected grids have no construct and element in common."), this);
            return;
        }
        const auto places = fw::toInt64(fw::val(DPA->text()));   // read above
        // The grid is opened only when one was made; a nil result skips the line below.
        if (const fw::Ref<Grid> grid = MakeMeanGrid(places))
            GridU::OpenMadeGrid(grid, GetTitleStr(QStringLiteral("Mean "), QString(), true));
    } else if (fw::sameText(mode, QStringLiteral("HistoData"))) {
        // Declared outside the call so that it lives to the end of the branch, past the last use
        // of the stream.
        fw::Ref<OStream> window;
        OStream& stream = GeneralU::ReportStream(
            GetTitleStr(QStringLiteral("Mean and Standard Deviation Data "), QString(), true), QStringLiteral("-##0.00"),
            1000, window);
        const auto styles = GetDefaultGrid()->GetNumStyles();
        // Each ticked box adds its own section, and the sections come in this fixed order whatever
        // the order of ticking. With no box ticked the report has no sections.
        if (AMeans->value())
            itsDistrib->OutputMeans(stream, styles);
        if (ASD->value())
            itsDistrib->OutputSD(stream, styles);
        if (ASorted->value())
            itsDistrib->OutputMeansSDSorted(0, stream, styles);
        if (ASDE->value())
            itsDistrib->OutputSDE(stream, ASDSort->value(), styles);
        if (ASDC->value())
            itsDistrib->OutputSDC(stream, ASDSort->value(), styles);
        stream.Flush();
        // The size goes with the font of the first style, so an empty list of styles has to be
        // ruled out before styles[0] is used.
        if (!styles.isEmpty())
            stream.SetWindowSize(300, 200, styles[0]->mFont, styles[0]->mSize);
        // Comes after all the writing, so the finished report does not start out as a changed
        // document.
        stream.SetChanged(false);
    } else if (fw::sameText(mode, QStringLiteral("Histo"))) {
        // The bit is stored the other way round: clear means sort. A field of 130 gives 130 & 128
        // = 128 and leaves the order alone, whereas 2 gives 0 and sorts.
        const bool sort = (fieldInt(settings, 1) & 128) == 0;
        // Either the two bounds with a tab between them, such as 0.00 and 5.0, or the tag of the
        // chosen item. The range form holds at least the tab, so the test for an empty selector
        // can only stop the form by item.
        const QString selector = ABy[0]->value() ? ASD1->text() + tab + ASD2->text() : rowTag(*AECMenu);
        if (selector.isEmpty())
            return;
        itsDistrib->OutputMap(GetDefaultMap(), selector, sort, fieldInt(settings, 8), fieldInt(settings, 9), text(10),
                              GetTitleStr(QStringLiteral("Distribution "), QStringLiteral(" (") + n + QStringLiteral(" grids)"),
                                          true));
    } else {
        if (mGroup1.isEmpty() && mGroup2.isEmpty()) {
            GeneralU::ShowAlert(QStringLiteral("No classes to compare"),
                                QStringLiteral("Choose two classes that hold selected grids."), this);
            return;
        }
        // Made anew for each press from the current grid set, and gone when the branch ends, so no
        // earlier comparison can show through.
        auto compare = fw::Ref<GridClassCompare>::make(GridSet(false));
        fw::Array<std::int64_t> group1, group2;
        // The members are copied one at a time because the groups are kept with a narrower integer
        // than the array Compare takes.
        for (int p : mGroup1)
            group1.append(p);
        for (int p : mGroup2)
            group2.append(p);
        // Has to run before either output below, as both report on this one comparison. Whether
        // the test is one-sided or two-sided is settled here and not at the output.
        compare->Compare(group1, group2, GTwoSided->value());
        // The classes are named in the output by the text their menus show at this moment.
        const QString name1 = CompareClass1Menu->text(), name2 = CompareClass2Menu->text();
        if (fw::sameText(mode, QStringLiteral("HistoCompare"))) {
            QString selector;
            // The letter P marks a selection by threshold: with 2.50 in field 4 and 40 entries in
            // mSDSort the selector is P2.50, a tab and 40. The distributions exist here, since the
            // test near the top lets a nil itsDistrib through only with AByC on the single item,
            // and the two buttons exclude each other.
            if (AByC[0]->value())
                selector = QStringLiteral("P") + text(4) + tab + QString::number(itsDistrib->mSDSort.count());
            else
                selector = rowTag(*AECMenuCompare);
            if (selector.isEmpty())
                return;
            // Fields 8, 9 and 10 are the same ones the plain histograms use, so both plots share
            // the histogram parameters; fields 5 and 3 are passed only here.
            compare->OutputMap(*GetDefaultMap(), selector, fieldInt(settings, 5), fieldInt(settings, 3),
                               fieldInt(settings, 8), fieldInt(settings, 9), text(10), name1, name2,
                               GetTitleStr(QStringLiteral("Distribution comparisons "),
                                           QStringLiteral(" (") + n + QStringLiteral(" grids)"), true));
        } else {
            // The threshold in field 7 goes through val alone, because it may have a fraction: a
            // value such as 2.5 would lose it in fieldInt, which yields a whole number.
            compare->OutputData(fieldInt(settings, 6), fw::val(text(7)), name1, name2, GetDefaultGrid()->GetNumStyles());
        }
    }
}

} // namespace tv
