// The grid style dialog: its controls, loading a "Style" value into them,
// taking the style of dropped grid files, and storing it.
#include "analysis/ui/GridStyleDia.h"

#include "analysis/ui/AnalysisDialog.h"
#include "app/App.h"
#include "framework/core/Fonts.h"
#include "framework/core/FolderItem.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/DragItem.h"
#include "framework/gui/GroupBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TextField.h"
#include "grid/AnalysisStrings.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/ui/GridWindow.h"
#include "text/ui/Swatch.h"
#include "util/ui/NumberFieldCheck.h"
#include "util/FileU.h"
#include "util/GeneralUAlerts.h"
#include "util/GeneralUColours.h"
#include "util/VersionU.h"
#include "util/ui/GeneralUMenus.h"
#include "util/ui/GeneralUPlacement.h"

namespace tv {

namespace {

using F = StyleParams::Field;

// A swatch, the field it shows and its label.
struct Colour {
    Swatch* GridStyleDia::*swatch;
    fw::Label* GridStyleDia::*label;
    const char* swatchName;
    const char* labelName;
    const char* caption;
    const char* tip;
    const char* labelTip;   // null: the swatch's
    int field;
};

// Row by row, left to right: the group's top offset is added.
struct StyleRow {
    fw::GroupBox* GridStyleDia::*group;
    int rowTop;
    QList<int> lefts;
    QList<Colour> colours;
};

// It stands outside kStyleRows because its swatch sits beside BackChk on the font row of TextGB,
// not in a row of swatches. The constructor places it by itself and allColours puts it back in
// front, so loading and storing still reach it.
const Colour kBack{&GridStyleDia::BackC, &GridStyleDia::BackST, "BackC", "BackST", "Back", "Background colour",
                   "Background colour\r", F::Back};

// In each row lefts and colours run in parallel, and the constructor reads lefts[i] for each
// colour, so a row needs at least as many lefts as colours. TextGB has rowTop 54 where the others
// have 24, since its fonts take the line above: its swatches land at 10 + 54 + 2 = 66, those of
// DisplayGB at 94 + 24 + 2 = 120.
const StyleRow kStyleRows[] = {
    {&GridStyleDia::TextGB, 54, {12, 87, 172, 257},
     {{&GridStyleDia::TitleC, &GridStyleDia::TitleST, "TitleC", "TitleST", "Title", "Title colour", nullptr,
       F::TitleColour},
      {&GridStyleDia::ETextC, &GridStyleDia::ETextT, "ETextC", "ETextT", "Element",
       "Element name, tree and graph colour", "Element names colour", F::ElementText},
      {&GridStyleDia::CTextC, &GridStyleDia::CTextT, "CTextC", "CTextT", "Construct",
       "Construct name, tree and graph colour", "Construct pole names colour", F::ConstructText},
      {&GridStyleDia::ValuesC, &GridStyleDia::ValuesT, "ValuesC", "ValuesT", "Value", "Rating and other values colour",
       nullptr, F::Values}}},
    {&GridStyleDia::DisplayGB, 24, {12, 87, 172, 257},
     {{&GridStyleDia::LowC, &GridStyleDia::LowST, "LowC", "LowST", "Low",
       "Background colour to lowest third of rating scale", nullptr, F::Low},
      {&GridStyleDia::MidC, &GridStyleDia::MidST, "MidC", "MidST", "Middle",
       "Background colour to middle third of rating scale", nullptr, F::Mid},
      {&GridStyleDia::HighC, &GridStyleDia::HighST, "HighC", "HighST", "High",
       "Background colour to highest third of rating scale", nullptr, F::High},
      {&GridStyleDia::LinesC, &GridStyleDia::LinesST, "LinesC", "LinesST", "Line", "Connecting lines colour", nullptr,
       F::Lines}}},
    {&GridStyleDia::RidiRereGB, 24, {12, 72, 133, 196, 257},
     {{&GridStyleDia::DimC, &GridStyleDia::DimST, "DimC", "DimST", "Dim", "Construct dimension lines colour", nullptr,
       F::Dim},
      {&GridStyleDia::AxesC, &GridStyleDia::AxesST, "AxesC", "AxesST", "Axes",
       "Axes of principal components plot colour", nullptr, F::Axes},
      {&GridStyleDia::PlaneC, &GridStyleDia::PlaneST, "PlaneC", "PlaneST", "Plane",
       "3D plane and lines dropped to it colour", nullptr, F::Plane},
      {&GridStyleDia::LinksC, &GridStyleDia::LinksST, "LinksC", "LinksST", "Link",
       "Links between labels and their locations colour", "Links btween labels and their locations colour",
       F::Links},
      {&GridStyleDia::VorC, &GridStyleDia::LinksST1, "VorC", "LinksST1", "Voronoi",
       "Voronoi tesselation for elements colour", "Voronoi tesselation for elements", F::VoronoiColour}}},
    {&GridStyleDia::ScreeGB, 24, {12, 87, 172, 257},
     {{&GridStyleDia::ScreeC, &GridStyleDia::ScreeST, "ScreeC", "ScreeST", "Scree",
       "Scree plot of actual components colour", nullptr, F::Scree},
      {&GridStyleDia::RandC, &GridStyleDia::RandST, "RandC", "RandST", "Voronoi",
       "Compare with expected random distribution of components colour", nullptr, F::Rand},
      {&GridStyleDia::NumC, &GridStyleDia::NumST, "NumC", "NumST", "Number",
       "Estimated number of significant components colour", nullptr, F::Num},
      {&GridStyleDia::ScalesC, &GridStyleDia::ScaleST, "ScalesC", "ScaleST", "Scale",
       "Horizontal and vertical scales colour", nullptr, F::Scales}}},
    {&GridStyleDia::ScreeGB1, 24, {12, 87, 172, 257},
     {{&GridStyleDia::ClassC, &GridStyleDia::ClassT, "ClassC", "ClassT", "Class", "Class names colour", nullptr,
       F::Class},
      {&GridStyleDia::SemanticC, &GridStyleDia::SemanticT, "SemanticC", "SemanticT", "Semantic",
       "Semantic logical connectors such as \"means,\" \"prefer,\" and \"entails\"", nullptr, F::Semantic},
      {&GridStyleDia::LogicalC, &GridStyleDia::LogicalT, "LogicalC", "LogicalT", "Logical",
       "Logical connectives between terms such as \"and\"", nullptr, F::Logical},
      {&GridStyleDia::ValuesLC, &GridStyleDia::ScaleST1, "ValuesLC", "ScaleST1", "Link",
       "Connectives between construct and category names, such as \"is,\" and \"or\"",
       "Links between construct and category names, such as \"is,\" and \"or\"", F::ValuesL}}},
};

// Every swatch with its field, in the order a style is loaded and stored.
QList<Colour> allColours() {
    // Grown by appends (see fw::listOf): the dialog takes it as it opens.
    QList<Colour> all;
    // One colour from kBack and 4 + 4 + 5 + 4 + 4 from the rows make 22. A swatch added to a row
    // is created, loaded and stored without further code, provided its field is one of
    // StyleParams.
    all.append(kBack);
    for (const StyleRow& r : kStyleRows)
        all += r.colours;
    return all;
}

// One identifier check box and the flag bit it stands for. The constructor, GetIDFlags and
// SetIDFlags all walk the same table, so the bit a box is loaded from is also the bit it is stored
// to.
struct IDSwitch {
    fw::CheckBox* GridStyleDia::*box;
    const char* name;
    const char* caption;
    const char* tip;
    StyleParams::IDBit bit;
};
const IDSwitch kIDs[] = {
    {&GridStyleDia::IDID, "IDID", "ID", "Annotate items with the grid ID (or number if none)", StyleParams::ID},
    {&GridStyleDia::IDName, "IDName", "Name", "Annotate items with name from grid", StyleParams::Name},
    {&GridStyleDia::IDNote, "IDNote", "Note", "Annotate items with note from grid", StyleParams::Note},
    {&GridStyleDia::IDDate, "IDDate", "Date", "Annotate items with date from grid", StyleParams::Date},
    {&GridStyleDia::IDTime, "IDTime", "Time", "Annotate items with time\r from grid", StyleParams::Time},
};

const QString kSystemFont = QStringLiteral("System");

// Fills an empty font menu with the fonts a field can hold (a name with a
// comma would split the value) and selects the row of the name; a font this
// computer lacks is shown by its own row and kept (the first row for none).
void showFont(fw::PopupMenu& menu, const QString& name) {
    // Init runs again for a dropped grid, so the fonts are listed and filtered on the first call
    // only. Later calls just move the selection.
    if (menu.listCount() == 0) {
        GeneralU::SetupFontMenu(menu);
        // Counting down keeps the rows still to be tested at their index when one is removed.
        // Counting up would skip the row that moves into the gap.
        for (int row = menu.listCount() - 1; row >= 0; --row)
            if (!AnalysisStrings::isOneField(menu.list(row)))
                menu.removeRow(row);
    }
    GeneralU::SetFontMenu(menu, name, 0);
}

} // namespace

// Builds the controls, fills them from the grid of the window, and only then shows the sheet.
// Init, Style and the flag methods follow the member pointers without a null test, so each control
// must exist before Init is called.
GridStyleDia::GridStyleDia(const fw::Ref<GridWindow>& gridWindow)
    : fw::Window(fw::WindowKind::Sheet, 340, 424, gridWindow->window()), itsGridWindow(gridWindow) {
    setTitle(QStringLiteral("Set Grid Style"));
    setResizable(false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    // The grid window stays usable while the dialog is open, so the grid may change meanwhile.
    // DoOK therefore asks for the document again instead of relying on what was read here.
    setWindowModality(Qt::NonModal);
    // White as laid out, the application's colour once open, as every
    // option dialog.
    setBackColor(fw::Color::fromValue(VersionU::gBackCol).toQColor());

    // The groups are 50 high and follow each other every 54 points from 94 to 364, which leaves
    // gaps of 4. A group that grows must push down those below it along with their controls, as
    // the tops are plain numbers.
    const auto group = [this](const char* name, const char* caption, int top, int width) {
        auto* g = add<fw::GroupBox>(QString::fromLatin1(name), 5, top, width, 50);
        g->setCaption(QString::fromUtf8(caption));
        return g;
    };
    // Positions are counted from the window even when a parent is given: the switches of IDGB
    // stand at 332 while the group itself starts at 310.
    const auto label = [this](QWidget* parent, const char* name, QRect r, const char* text, const char* tip) {
        auto* l = add<fw::Label>(parent, QString::fromLatin1(name), r.x(), r.y(), r.width(), r.height());
        l->setFont(kSystemFont, 11);
        l->setText(QString::fromUtf8(text));
        l->setHelpTag(QString::fromUtf8(tip));
        return l;
    };
    // The label fills the room up to the next swatch.
    const auto swatch = [this, &label](QWidget* parent, const Colour& c, int left, int top, int room) {
        auto* s = add<Swatch>(parent, QString::fromLatin1(c.swatchName), left, top, 20, 16);
        s->setHelpTag(QString::fromUtf8(c.tip));
        s->state = 0;
        s->defName.clear();
        this->*c.swatch = s;
        // The label starts 24 points right of the swatch's left edge and ends one point before the
        // next swatch. With lefts 12 and 87 the room is 75, so the label runs from 36 for 50
        // points and ends at 86. The last swatch of a row takes 330 as its limit: 330 - 257 = 73
        // gives a label 48 wide.
        this->*c.label = label(parent, c.labelName, {left + 24, top, room - 25, 16}, c.caption, c.labelTip ? c.labelTip : c.tip);
    };
    const auto check = [this](QWidget* parent, const char* name, QRect r, const char* caption, const char* tip) {
        auto* b = add<fw::CheckBox>(parent, QString::fromLatin1(name), r.x(), r.y(), r.width(), r.height());
        b->setCaption(QString::fromUtf8(caption));
        b->setHelpTag(QString::fromUtf8(tip));
        return b;
    };
    const auto size = [this](QWidget* parent, const char* name, QRect r, const char* tip) {
        auto* f = add<fw::TextField>(parent, QString::fromLatin1(name), r.x(), r.y(), r.width(), r.height());
        f->setHelpTag(QString::fromUtf8(tip));
        AnalysisDialog::acceptNumberOnly(*f);
        return f;
    };

    TextGB = group("TextGB", "Grid Plots", 10, 330);
    // The helper makes each group 50 high; this one holds two lines of controls and is stretched
    // to 80, ending at 90, 4 points above DisplayGB.
    TextGB->setBounds(5, 10, 330, 80);
    TextGB->setHelpTag(QStringLiteral("Drag a grid file to this pane to copy its styles"));
    FontMenu = add<fw::PopupMenu>(TextGB, QStringLiteral("FontMenu"), 12, 32, 130, 20);
    FontMenu->setSpokenName(QStringLiteral("Plot font"));
    FontMenu->setHelpTag(QStringLiteral("Font for analysis plots"));
    FontSize = size(TextGB, "FontSize", {147, 32, 30, 20}, "Font size in plots");
    BackChk = check(TextGB, "BackChk", {233, 32, 20, 20}, "", "Show coloured background");
    swatch(TextGB, kBack, 257, 34, 330 - 257);
    DisplayGB = group("DisplayGB", "Display/Histogram/Focus/Compare", 94, 330);
    RidiRereGB = group("RidiRereGB", "RidiRere/Crossplot", 148, 330);
    ScreeGB = group("ScreeGB", "Scree", 202, 330);
    ScreeGB1 = group("ScreeGB1", "Classes", 256, 330);
    // The groups must already exist here, as the row's top is taken from the group's own position.
    for (const StyleRow& r : kStyleRows) {
        fw::GroupBox* g = this->*r.group;
        for (qsizetype i = 0; i < r.colours.size(); ++i)
            swatch(g, r.colours[i], r.lefts[i], g->y() + r.rowTop + 2,
                   (i + 1 < r.lefts.size() ? r.lefts[i + 1] : 330) - r.lefts[i]);
    }
    IDGB = group("IDGB", "Identifier", 310, 330);
    // These lefts pair with kIDs by index, and the loop's 5 is the size of both. A sixth switch
    // needs a new left and a new limit as well as its table entry.
    const int idLefts[] = {12, 72, 135, 196, 257};
    for (int i = 0; i < 5; ++i)
        this->*kIDs[i].box = check(IDGB, kIDs[i].name, {idLefts[i], 332, 58, 20}, kIDs[i].caption, kIDs[i].tip);
    // A starting state only: Init below sets all five switches from the grid's flags.
    IDName->setValue(true);
    GroupBox1 = group("GroupBox1", "Numeric Text Data", 364, 220);
    FontMenuT = add<fw::PopupMenu>(GroupBox1, QStringLiteral("FontMenuT"), 12, 386, 150, 20);
    FontMenuT->setSpokenName(QStringLiteral("Numeric data font"));
    FontMenuT->setHelpTag(QStringLiteral("Monospace font for numeric textual data output"));
    FontSizeT = size(GroupBox1, "FontSizeT", {167, 386, 30, 20}, "Font size in textual numeric data outputs");
    FontSizeT->setSpokenName(QStringLiteral("Numeric data font size"));
    // It has no group as parent, since it applies to the whole style. It sits at the top right,
    // level with the caption of TextGB.
    BWChk = check(nullptr, "BWChk", {221, 6, 100, 20}, "Monochrome", "Convert colours to shades of gray");
    CancelBut = add<fw::PushButton>(QStringLiteral("CancelBut"), 255, 369, 80, 20);
    CancelBut->setCaption(QStringLiteral("Cancel"));
    CancelBut->setHelpTag(QStringLiteral("Cancel dialog without changing parameters"));
    CancelBut->setCancel(true);
    OKBut = add<fw::PushButton>(QStringLiteral("OKBut"), 255, 396, 80, 20);
    OKBut->setCaption(QStringLiteral("OK"));
    OKBut->setHelpTag(QStringLiteral("Save style"));
    OKBut->setDefault(true);
    bind(CancelBut->Action, &GridStyleDia::CancelBut_Action);
    bind(OKBut->Action, &GridStyleDia::OKBut_Action);

    GeneralU::WindowPosition(this, itsGridWindow->window(), 0, 0);
    // The grid's style goes through its text form, so that opening the dialog and dropping a file
    // share one way into the controls.
    Init(StyleParams::of(*itsGridWindow->Document()).format());
    showWindow();
    focusFirstField();
}

// Changes the controls and nothing else: the grid is written in DoOK alone, which is why a dropped
// style can still be cancelled.
void GridStyleDia::Init(const QString& style) {
    const StyleParams p = StyleParams::parse(style);
    showFont(*FontMenu, p.field(F::Font));
    FontSize->setText(p.field(F::Size));
    // The Voronoi swatch is left out because its field may be empty and then borrows the element
    // text colour. It is set further down, once ETextC has been loaded.
    for (const Colour& c : allColours())
        if (c.field != F::VoronoiColour)
            (this->*c.swatch)->SetColor(GeneralU::Col(p.field(c.field)));
    SetIDFlags(p.number(F::IDFlags));
    const std::int64_t display = p.number(F::DisplayFlags);
    // The bit means that there is no background, so the box is ticked when the bit is clear. The
    // monochrome bit below is read the plain way round.
    BackChk->setValue((display & StyleParams::NoBackground) == 0);
    BWChk->setValue((display & StyleParams::Monochrome) != 0);
    FontSizeT->setText(p.field(F::MonoSize));
    showFont(*FontMenuT, p.field(F::MonoFont));
    const QString voronoi = p.field(F::VoronoiColour);
    // An empty field shows the colour of ETextC as just loaded, which is why this must follow the
    // loop. Style then writes what the swatch holds, so after OK the field no longer follows the
    // element colour.
    VorC->SetColor(voronoi.isEmpty() ? ETextC->GetColor() : GeneralU::Col(voronoi));
    acceptDropKind(QStringLiteral("file"));
}

// Joins the bits of the ticked boxes: ID and Note give 1 | 4 = 5, no box gives 0.
std::int64_t GridStyleDia::GetIDFlags() const {
    std::int64_t flags = 0;
    for (const IDSwitch& s : kIDs)
        if ((this->*s.box)->value())
            flags |= s.bit;
    return flags;
}

// The reverse of GetIDFlags: 5 ticks ID and Note and clears the other three. Bits that belong to
// no switch are ignored.
void GridStyleDia::SetIDFlags(std::int64_t flags) {
    for (const IDSwitch& s : kIDs)
        (this->*s.box)->setValue((flags & s.bit) != 0);
}

// Starts from a fresh StyleParams, not from the grid's stored style, so each field has to be set
// here. The 22 colours, two fonts, two sizes and two flag fields make up the 28 fields of the
// value. The sizes are copied as typed; OKBut_Action checks them before it calls DoOK.
QString GridStyleDia::Style() const {
    StyleParams p;
    p.setField(F::Size, FontSize->text());
    p.setField(F::Font, FontMenu->text());
    for (const Colour& c : allColours())
        p.setField(c.field, (this->*c.swatch)->col());
    p.setField(F::IDFlags, QString::number(GetIDFlags()));
    // Both boxes go into one number. BackChk counts when it is not ticked, the opposite of BWChk,
    // matching how Init reads them.
    const std::int64_t display =
        (BackChk->value() ? 0 : std::int64_t(StyleParams::NoBackground)) |
        (BWChk->value() ? std::int64_t(StyleParams::Monochrome) : 0);
    p.setField(F::DisplayFlags, QString::number(display));
    p.setField(F::MonoSize, FontSizeT->text());
    p.setField(F::MonoFont, FontMenuT->text());
    return p.format();
}

// Expects sizes that have passed the checks of OKBut_Action, as it makes none of its own.
void GridStyleDia::DoOK() {
    GridWindow& w = *itsGridWindow;
    const QString style = Style();
    const fw::Ref<Grid> grid = w.Document();
    // DataSetIfChanged tells RecordEdit whether the value differed, so pressing OK on an unchanged
    // style leaves no undo step.
    w.RecordEdit(QStringLiteral("Change Style"), [&] { return grid->DataSetIfChanged(StyleParams::key(), style); });
    // Closing comes last because Event_Close lets go of itsGridWindow, through which w was
    // obtained.
    closeWindow();
}

void GridStyleDia::OKBut_Action() {
    // Text in a net or a report is at least a point high; nothing above a
    // thousand points fits a page.
    static const NumberRule plots{QStringLiteral("The font size in plots"), 1, 1000, false};
    static const NumberRule numbers{QStringLiteral("The font size of numeric text"), 1, 1000, false};
    // The checks run from left to right and the first to fail ends the chain. DoOK is then not
    // reached and the dialog stays open with its entries. Sizes of 1 and 1000 are the limits for
    // both fields.
    if (AnalysisDialog::readNumberFields(*this) && CheckNumberField(*FontSize, plots, this) &&
        CheckNumberField(*FontSizeT, numbers, this))
        DoOK();
}

void GridStyleDia::CancelBut_Action() { closeWindow(); }

// Drops the counted reference, so a closed dialog no longer keeps the grid window alive. Code that
// runs after this must not use itsGridWindow.
void GridStyleDia::Event_Close() { itsGridWindow = nullptr; }

void GridStyleDia::Event_DropObject(fw::DragItem& item, fw::DragAction action) {
    (void)action;
    DoDrop(item);
}

void GridStyleDia::DoDrop(fw::DragItem& item) {
    // Holds the last grid read, across the items of the drag. A file that is no grid leaves it as
    // it was.
    fw::Ref<Grid> remembered;
    QStringList refused;
    // The loop handles the current item before it asks for the next, so it has to start on the
    // first one.
    item.rewind();
    do {
        // An item that carries no file, or whose path gives no file item, is passed over without
        // being listed as refused.
        if (const fw::FolderItem given = fw::FolderItem::fromNativePath(item.folderItem());
            item.folderItemAvailable() && !given.isNull()) {
            // Looked at and read on a worker: a disk that stops answering
            // holds neither the windows nor the program's end, and Stop
            // keeps the style shown.
            const GridU::GridFileRead read = GridU::ReadGridFile(given, TavroApp::OpeningInWords(given), true);
            // Stop ends the whole drop, not just this file: later items are not read. A style
            // loaded from an earlier file of the same drag stays in the controls.
            if (read.stopped) {
                TavroApp::SayOpenStopped(given);
                return;
            }
            if (read.grid)
                remembered = read.grid;
            else
                refused << read.file.name();
        }
        // With a grid A, a text file B and a grid C, the controls show A, then A again after B,
        // then C, and the alert names B. If no item is a grid, Init is not called and the controls
        // stay untouched.
        if (remembered)
            Init(StyleParams::of(*remembered).format());
    } while (item.nextItem());
    // Waits until the loop is done, so that several refused files are named together in one alert.
    if (!refused.isEmpty())
        GeneralU::ShowAlert(QStringLiteral("Not a grid: %1").arg(refused.join(QStringLiteral(", "))),
                            QStringLiteral("Only the style of a grid file can be taken; the style shown is kept."),
                            this);
}

} // namespace tv
