// The Node page of the styles dialog: one node type shown and edited, and
// its commands Apply, New, Delete and Sort.
#include <algorithm>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/GroupBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/NumberKeys.h"
#include "framework/gui/TextField.h"
#include "net/Map.h"
#include "net/ui/ButtonPalette.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapStylesDialog.h"
#include "net/ui/NodeShapeButton.h"
#include "text/ui/Swatch.h"
#include "util/Settings.h"
#include "util/ui/GeneralUMenus.h"
#include "util/ui/MenuCombo.h"
#include "util/ui/SortDialog.h"

namespace tv {

namespace {

// Loads one node type into the controls and builds a node type back from them. SetupNodes is the
// way in, from a Style to the page; readNodePage is the way out, from the page to a NodeValues
// that Apply and New use. Both directions share the kStateBoxes table and the numbering of the
// twelve shape buttons, so a change to either affects loading and reading alike. fontRowLoaded_
// and fontLoaded_ link the two ways: set on loading, they show on reading whether the font row was
// changed. CreateNodePage must run first, as it makes the controls.
const char* const kShapeTips[12] = {"Rectangle",
                                    "Rectangle with insert",
                                    "Rectangle with horizontal lines",
                                    "Rectangle with vertical lines",
                                    "Round corner rectangle",
                                    "Round corner rectangle with insert",
                                    "Round corner rectangle with horizontal lines",
                                    "Round corner rectangle with vertical lines",
                                    "Oval",
                                    "Oval with insert",
                                    "Oval with horizontal lines",
                                    "Enclosure"};

const QString kSwatchTip =
    QStringLiteral(" (click in left side for standard colours, right side for full colour picker)");

// The leading number of the text, truncated toward zero (0 when none); the
// text was read by its field's reader first (ReadNodeNumbers).
std::int64_t fieldNumber(const fw::TextField& field) { return fw::toInt64(fw::val(field.text())); }

} // namespace

void MapStylesDialog::CreateNodePage(QWidget* page) {
    const auto tip = [](fw::Control* c, const char* text) { c->setHelpTag(QString::fromUtf8(text)); };
    const auto field = [&](QWidget* parent, const char* name, const char* help, int x, int y, int w, int h) {
        auto* f = add<fw::TextField>(parent, QString::fromLatin1(name), x, y, w, h);
        tip(f, help);
        return f;
    };
    // An empty caption or help text is not set at all. ChkHead, ChkBody, ChkFrame and ChkFill pass
    // an empty caption, because they sit on the title line of a group box that already shows the
    // word.
    const auto check = [&](QWidget* parent, const char* name, const char* caption, const char* help, int x, int y,
                           int w, int h) {
        auto* c = add<fw::CheckBox>(parent, QString::fromLatin1(name), x, y, w, h);
        if (*caption)
            c->setCaption(QString::fromLatin1(caption));
        if (*help)
            tip(c, help);
        return c;
    };
    const auto swatch = [&](QWidget* parent, const char* name, const char* what, int x, int y) {
        auto* s = add<Swatch>(parent, QString::fromLatin1(name), x, y, 25, 18);
        s->setHelpTag(QStringLiteral("Set %1 colour").arg(QString::fromLatin1(what)) + kSwatchTip);
        s->setAcceptFocus(true);
        return s;
    };
    const auto label = [&](QWidget* parent, const char* name, const char* text, int x, int y, int w, bool right) {
        auto* l = add<fw::Label>(parent, QString::fromLatin1(name), x, y, w, 20);
        l->setText(QString::fromLatin1(text));
        if (right)
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    const auto group = [&](const char* name, const char* caption, const char* help, int x, int y, int w, int h) {
        auto* g = add<fw::GroupBox>(page, QString::fromLatin1(name), x, y, w, h);
        g->setCaption(QString::fromLatin1(caption));
        tip(g, help);
        return g;
    };

    NodesCombo = add<MenuCombo>(page, QStringLiteral("NodesCombo"), 4, 30, 296, 20);
    NodesCombo->setSpokenName(QStringLiteral("Node type"));
    tip(NodesCombo, "Select existing node type");
    NodesCombo->Action.bind(this, &MapStylesDialog::NodesCombo_Action);
    NodesText = field(page, "NodesText", "Edit node name or specify name for new node", 9, 55, 275, 22);
    NodesText->setSpokenName(QStringLiteral("Node type name"));
    FontMenu = add<fw::PopupMenu>(page, QStringLiteral("FontMenu"), 4, 82, 252, 20);
    tip(FontMenu, "Select font");
    LabelSize = field(page, "LabelSize", "Font size", 262, 82, 32, 22);
    label(page, "StaticText1", "File", 4, 109, 25, true);
    FileExtension = field(page, "FileExtension",
                          "Associate a comma-separated list of file extensions with the node type if it is to "
                          "represent a file that has been dragged to the net, e.g. a grid (tgrid) or a document "
                          "containing notes (pdf,odt,doc,docx,pages)",
                          32, 107, 261, 22);

    // Controls inside a group box are still placed in the coordinates of the page: this box starts
    // at y 133 and is 44 high, and its check boxes are at y 152, not 19.
    fw::GroupBox* typeBox = group("TypeBox", " Type", "Set type style", 3, 133, 297, 44);
    HeadLeft = check(typeBox->qt(), "HeadLeft", "Left", "Place type on left of label, otherwise on right", 11, 152,
                     46, 20);
    HeadLine = check(typeBox->qt(), "HeadLine", "Line", "Put line under type", 75, 152, 46, 20);
    HeadItalic = check(typeBox->qt(), "HeadItalic", "Italic", "Set italic", 141, 152, 52, 20);
    HeadBold = check(typeBox->qt(), "HeadBold", "Bold", "Set bold", 207, 152, 46, 20);
    TypeC = swatch(typeBox->qt(), "TypeC", "type", 268, 153);
    ChkHead = check(page, "ChkHead", "", "Show node type", 53, 132, 18, 18);

    fw::GroupBox* textBox = group("TextBox", "Label", "Set label style", 4, 180, 297, 70);
    LabelWrap = check(textBox->qt(), "LabelWrap", "Wrap", "Set text to wrap", 76, 199, 55, 20);
    LabelItalic = check(textBox->qt(), "LabelItalic", "Italic", "Set italic", 141, 199, 52, 20);
    LabelBold = check(textBox->qt(), "LabelBold", "Bold", "Set bold", 207, 199, 46, 20);
    LabelC = swatch(textBox->qt(), "LabelC", "label", 268, 200);
    label(textBox->qt(), "TxtMargins", "Margins", 23, 224, 50, true);
    MarginH = field(textBox->qt(), "MarginH", "Set minimum horizontal margin at left and right of text and/or image",
                    76, 222, 32, 22);
    MarginH->setSpokenName(QStringLiteral("Horizontal margin"));
    label(textBox->qt(), "TxtH", "H", 112, 224, 13, false);
    MarginV = field(textBox->qt(), "MarginV", "Set minimum horizontal margin at top and bottom of text and/or image",
                    132, 222, 32, 22);
    MarginV->setSpokenName(QStringLiteral("Vertical margin"));
    label(textBox->qt(), "TxtV", "V", 168, 224, 13, false);
    MarginI = field(textBox->qt(), "MarginI", "Set margin between text and image if both specified", 188, 222, 32, 22);
    MarginI->setSpokenName(QStringLiteral("Margin between text and image"));
    label(textBox->qt(), "TxtI", "I", 224, 224, 13, false);
    ChkBody = check(page, "ChkBody", "", "Show label", 55, 179, 18, 18);

    fw::GroupBox* shapeBox = group("ShapeBox", "Shape", "Set frame shape", 4, 253, 131, 91);
    // Four buttons to a row, three rows. Button 6 is in column 2 of row 1, so its place is x = 11
    // + 31 * 2 = 73 and y = 275 + 22 = 297. The index also picks the tip and is the number that
    // SetShapeBut and GetShapeBut work with.
    for (int i = 0; i < 12; ++i) {
        Shape[i] = add<NodeShapeButton>(shapeBox->qt(), QStringLiteral("Shape"), 11 + 31 * (i % 4),
                                        275 + 22 * (i / 4), 25, 18, i);
        tip(Shape[i], kShapeTips[i]);
        Shape[i]->MouseDown.bind(this, &MapStylesDialog::Shape_MouseDown);
    }
    // A choice that comes through the palette ends in the same handler as a mouse press. The two
    // zeros stand in for the mouse position, which the handler ignores.
    ButtonPalette::Serve(ButtonPalette::Members(Shape), [this](int i) { Shape_MouseDown(i, 0, 0); });

    fw::GroupBox* frameBox = group("FrameBox", "Frame", "Set frame style", 141, 253, 159, 44);
    label(frameBox->qt(), "TxtWidth", "Width", 164, 273, 35, true);
    FrameW = field(frameBox->qt(), "FrameW", "Width of frame", 207, 271, 32, 22);
    FrameC = swatch(frameBox->qt(), "FrameC", "frame", 268, 273);
    ChkFrame = check(page, "ChkFrame", "", "Show frame", 197, 252, 18, 18);

    fw::GroupBox* fillBox = group("FillBox", "Fill", "Set fill style", 141, 300, 159, 44);
    FillScale = check(fillBox->qt(), "FillScale", "Scale", "If the node contains a picture, scale it to fill the node",
                      143, 319, 52, 20);
    FillRatio = check(fillBox->qt(), "FillRatio", "Ratio",
                      "If the node contains a scaled picture, maintain the ratio between its width and height", 207,
                      319, 52, 20);
    // Both start ticked, and stay so if the net has no node type, since SetupNodes then returns
    // before it loads the boxes. Ticked means that the bits PictureOwnSize and PictureGivenHeight
    // are absent.
    FillScale->setValue(true);
    FillRatio->setValue(true);
    FillC = swatch(fillBox->qt(), "FillC", "fill", 268, 320);
    ChkFill = check(page, "ChkFill", "", "Show fill", 180, 299, 18, 18);

    // This has to come before the loop over the number fields, which asks NewNodes and ApplyNode
    // for their object names; the buttons exist only after this call has filled in those members.
    addTypeCommands(page, 352, {
        {&SortNodes, "SortNodes", "Sort", "Sort the node types", &MapStylesDialog::DoSortNodes},
        {&DeleteNodes, "DeleteNodes", "Delete", "Delete a node type", &MapStylesDialog::DoDeleteStyles},
        {&NewNodes, "NewNodes", "New", "Create a new node type", &MapStylesDialog::DoNewStyles},
        {&ApplyNode, "ApplyNode", "Apply", "Update node type and existing nodes", &MapStylesDialog::DoApplyStyles},
    });
    // The font size, the frame's width and the margins are whole pixels and
    // points, read by New and Apply.
    for (fw::TextField* f : {LabelSize, FrameW, MarginH, MarginV, MarginI})
        fw::numberField(*f, fw::NumberTakes::Whole, {NewNodes->objectName(), ApplyNode->objectName()});
}

// --- the page --------------------------------------------------------------------

namespace {

// The check boxes and their bits, in the order they are loaded and read; a
// box marked `clear` shows the bit's absence.
struct StateBox {
    // A pointer to a member, not to a control: the table is constant and shared, and each use
    // applies it to the dialog at hand with this->*.
    fw::CheckBox* MapStylesDialog::*box;
    std::int64_t bit;
    bool clear;
};
// One row serves both directions, so a new state bit with its own box needs a row here and nothing
// more in SetupNodes or GetStateFormDec. A bit without a row is neither shown nor set in the state
// read back.
const StateBox kStateBoxes[] = {
    {&MapStylesDialog::LabelBold, Style::Bold, false},
    {&MapStylesDialog::LabelItalic, Style::Italic, false},
    {&MapStylesDialog::ChkHead, Style::HeadShown, false},
    {&MapStylesDialog::HeadLine, Style::NoSeparator, true},
    {&MapStylesDialog::HeadBold, Style::HeadNotBold, true},
    {&MapStylesDialog::HeadItalic, Style::HeadItalic, false},
    {&MapStylesDialog::ChkBody, Style::NoLabel, true},
    {&MapStylesDialog::ChkFill, Style::NoFill, true},
    {&MapStylesDialog::ChkFrame, Style::NoFrame, true},
    {&MapStylesDialog::LabelWrap, Style::NoWrap, true},
    {&MapStylesDialog::FillScale, Style::PictureOwnSize, true},
    {&MapStylesDialog::FillRatio, Style::PictureGivenHeight, true},
    {&MapStylesDialog::HeadLeft, Style::HeadLeft, true},
};

} // namespace

// Loads the type at index into the page. A negative index asks for the newest or last type, and
// rebuild also fills the combo again; NodesCombo_Action passes false, since there the combo is the
// source of the change.
void MapStylesDialog::SetupNodes(std::int64_t index, bool rebuild) {
    Map* m = net();
    if (!m)
        return;
    if (index < 0) {
        // The first type past the rows listed (one a command appended), or
        // the last type when the list did not grow (an undo, a paste).
        index = NodesCombo->GetCount();
        // If the list did not grow, the count lies one past the end: three types give 3, which
        // becomes 2. With no types ubound() is below zero, and max keeps the index at 0.
        if (index > m->Styles.ubound())
            index = std::max<std::int64_t>(0, m->Styles.ubound());
    }
    if (rebuild)
        NodesCombo->Init(NodesText, MenuCombo::Named(m->Styles), index);
    // Tested after the combo is filled, so an emptied net also empties the list; the other
    // controls keep what they showed.
    if (m->Styles.isEmpty())
        return;
    const fw::Ref<Style> type = m->GetStyle(index);
    SetShapeBut(*type);
    const QString family = AppSettings().EnsureFont(type->font);
    // Remembers the last family looked up and its row, so that stepping through types with the
    // same font does not search the menu again. This holds only while the menu's rows keep their
    // places. A negative row means that nothing was found yet, and the search is made.
    if (fontSearchedRow_ >= 0 && fw::sameCharacters(family, fontSearched_)) {
        FontMenu->setListIndex(fontSearchedRow_);
    } else {
        GeneralU::SetMenu(*FontMenu, family, 0);
        fontSearched_ = family;
        fontSearchedRow_ = FontMenu->listIndex();
    }
    // The row shown and the font stored may differ, because EnsureFont can answer with another
    // family than the one asked for. Both are kept so that readNodePage can return the stored name
    // when the row is unchanged.
    fontRowLoaded_ = FontMenu->listIndex();
    fontLoaded_ = type->font;
    LabelSize->setText(QString::number(type->size));
    FrameW->setText(QString::number(type->pensize));
    // The comparison with clear turns the bit round where needed. For ChkFill, clear is true: with
    // NoFill set, true != true leaves the box unticked; with NoFill absent, false != true ticks
    // it.
    for (const StateBox& s : kStateBoxes)
        (this->*s.box)->setValue(((type->state & s.bit) != 0) != s.clear);
    FrameC->SetColor(type->frame());
    FillC->SetColor(type->fill());
    LabelC->SetColor(type->text());
    TypeC->SetColor(type->head());
    FileExtension->setText(type->ext);
    MarginH->setText(QString::number(type->marginh));
    MarginV->setText(QString::number(type->marginv));
    MarginI->setText(QString::number(type->margini));
}

void MapStylesDialog::NodesCombo_Action() { SetupNodes(NodesCombo->listIndex(), false); }

void MapStylesDialog::SetShapeBut(const Style& type) {
    // Button number is form * 4 + decoration, so form 2 with decoration 1 is 9, "Oval with
    // insert"; Enclosure has no decorations and is always 11. Other values are clamped to -1 or
    // 12, which match no button. The clamp comes before the narrowing to int, so that a large
    // number cannot wrap round to a valid index.
    shapenum = type.form == Style::Enclosure ? 11 : int(std::clamp<std::int64_t>(type.form * 4 + type.decoration, -1, 12));
    for (int i = 0; i < 12; ++i)
        Shape[i]->SetValue(i == shapenum);
    ButtonPalette::SetTabStop(ButtonPalette::Members(Shape), shapenum);
}

bool MapStylesDialog::Shape_MouseDown(int index, int, int) {
    // After a type with an unknown shape, shapenum can be -1 or 12, and there is no button to
    // release. The old button is released before the new one is set, so pressing the same button
    // again leaves it set.
    if (shapenum >= 0 && shapenum < 12)
        Shape[shapenum]->SetValue(false);
    shapenum = index;
    Shape[index]->SetValue(true);
    ButtonPalette::SetTabStop(ButtonPalette::Members(Shape), shapenum);
    return false;
}

// Turns the button that is set back into a form, returned, and a decoration, written to the
// parameter. Button 6 gives form 1 and decoration 2. It asks the buttons themselves and not
// shapenum.
std::int64_t MapStylesDialog::GetShapeBut(std::int64_t& decoration) const {
    int i = 0;
    while (i < 12 && !Shape[i]->GetValue())
        ++i;
    // No button set counts as the first, a plain rectangle, so a type whose shape had no button is
    // read back as form 0 with decoration 0.
    if (i == 12)
        i = 0;
    // Button 11 must be caught before the division, which would make it form 2 with decoration 3
    // instead of Enclosure.
    if (i == 11) {
        decoration = 0;
        return Style::Enclosure;
    }
    decoration = i % 4;
    return i / 4;
}

std::int64_t MapStylesDialog::GetStateFormDec(std::int64_t& form, std::int64_t& decoration) const {
    std::int64_t state = 0;
    // The reverse of the loading loop in SetupNodes. An unticked ChkFill gives false != true, so
    // NoFill is set; a ticked one gives true != true and leaves it out.
    for (const StateBox& s : kStateBoxes)
        if ((this->*s.box)->value() != s.clear)
            state |= s.bit;
    form = GetShapeBut(decoration);
    return state;
}

// --- the commands ------------------------------------------------------------------

namespace {

// The node type the page shows, read back from its controls.
struct NodeValues {
    QString name, font, ext;
    std::int64_t form = 0, decoration = 0, state = 0, size = 0, pensize = 0, marginh = 0, marginv = 0, margini = 0;
    fw::Color text, frame, fill, head;
};

NodeValues readNodePage(const MapStylesDialog& d, int fontRowLoaded, const QString& fontLoaded) {
    NodeValues v;
    // The name comes through the combo, which was given the NodesText field in SetupNodes.
    v.name = d.NodesCombo->GetText();
    // One call fills three members: the state is returned, and form and decoration are written
    // through references.
    v.state = d.GetStateFormDec(v.form, v.decoration);
    // A row the user did not change gives back the stored font (the menu
    // shows the one it is drawn in, which a computer that lacks it chose);
    // a row chosen gives the installed font it stands for.
    v.font = d.FontMenu->listIndex() == fontRowLoaded ? fontLoaded : AppSettings().EnsureFont(d.FontMenu->text());
    v.text = d.LabelC->GetColor();
    v.size = fieldNumber(*d.LabelSize);
    v.frame = d.FrameC->GetColor();
    v.fill = d.FillC->GetColor();
    v.pensize = fieldNumber(*d.FrameW);
    v.head = d.TypeC->GetColor();
    v.marginh = fieldNumber(*d.MarginH);
    v.marginv = fieldNumber(*d.MarginV);
    v.margini = fieldNumber(*d.MarginI);
    v.ext = d.FileExtension->text();
    return v;
}

// Sizes a net cannot hold are refused, in words, before any step is
// recorded or the net changed.
void checkSizes(const NodeValues& v) {
    // The Style made here exists only for the check and is not added to the net. Nothing is
    // returned, so a refusal can stop DoApplyStyles and DoNewStyles only by an exception.
    Map::CheckTypeSizes(*Style::Make(v.name, v.form, v.decoration, v.font, v.text, v.size, v.state, v.frame, v.fill,
                                     v.pensize, v.head, v.marginh, v.marginv, v.margini, v.ext));
}

} // namespace

// Has the five number fields checked in turn and stops at the first that fails, so one wrong entry
// is dealt with at a time. It must succeed before readNodePage, whose fieldNumber would turn a
// text without a number into 0.
bool MapStylesDialog::ReadNodeNumbers() {
    for (fw::TextField* f : {LabelSize, FrameW, MarginH, MarginV, MarginI})
        if (!fw::readNumberField(*f)) {
            // The focus goes to the field that failed, so the user can correct it at once.
            f->qt()->setFocus();
            return false;
        }
    return true;
}

// The order is the safeguard: first the texts are checked as numbers, then the sizes against what
// a net can hold, and only then does applyType start the change.
void MapStylesDialog::DoApplyStyles() {
    if (!ReadNodeNumbers())
        return;
    checkSizes(readNodePage(*this, fontRowLoaded_, fontLoaded_));
    applyType<Style>(kNodePage, &Map::Styles, [this](Map&, std::int64_t index, const QString&, const QString& step) {
        // The page is read again when the change is made, and v lives only until this callback
        // returns. The inner lambda refers to it, so StyleChange has to run that lambda before it
        // returns.
        const NodeValues v = readNodePage(*this, fontRowLoaded_, fontLoaded_);
        canvas_->StyleChange(
            index,
            [&](Style& type) {
                // Rewrites the type in place, with the arguments in the same order as in
                // Style::Make. Neighbours such as form and decoration or marginh and marginv have
                // the same C++ type, so swapping them would still compile.
                type.Constructor(v.name, v.form, v.decoration, v.font, v.text, v.size, v.state, v.frame, v.fill,
                                 v.pensize, v.head, v.marginh, v.marginv, v.margini, v.ext);
            },
            step);
    });
}

void MapStylesDialog::DoNewStyles() {
    if (!ReadNodeNumbers())
        return;
    checkSizes(readNodePage(*this, fontRowLoaded_, fontLoaded_));
    // The name handed in is left unused, because readNodePage supplies the name along with the
    // other values.
    newType<Style>(kNodePage, &Map::Styles, [this](Map& m, const QString&) {
        const NodeValues v = readNodePage(*this, fontRowLoaded_, fontLoaded_);
        // The font as the page gives it: the one shown type's own, or the
        // installed font of the row chosen.
        m.AddStyle(Style::Make(v.name, v.form, v.decoration, v.font, v.text, v.size, v.state, v.frame, v.fill,
                               v.pensize, v.head, v.marginh, v.marginv, v.margini, v.ext));
    });
}

void MapStylesDialog::DoDeleteStyles() {
    // The canvas is redrawn only if deleteType reports true, so a deletion that did not take place
    // costs no redraw.
    if (deleteType<Style>(kNodePage, &Map::Styles, [](Map& m, std::int64_t index) { m.DeleteStyle(index, true); }))
        canvas_->refresh();
}

void MapStylesDialog::DoSortNodes() {
    // The net receives the whole order in one call, and the page does not move entries of Styles
    // itself.
    sortTypes<Style>(kNodePage, &Map::Styles,
                     [](Map& m, const fw::Array<std::int64_t>& order) { m.SortNodeTypes(order); });
}

} // namespace tv
