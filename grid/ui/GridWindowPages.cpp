// The grid window's pages: Options, Elements, Constructs, Classes, Items and
// Scripts. What the Options page stores in the grid is GridWindowOptions.cpp
// and GridWindowMeta.cpp.
#include <utility>

#include "framework/core/Fonts.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/GroupBox.h"
#include "framework/gui/ImageWell.h"
#include "framework/gui/Label.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextField.h"
#include "framework/gui/Window.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/cMetavalue.h"
#include "text/ui/KClick.h"
#include "util/ui/Pictures.h"

namespace tv {

namespace {

// The pages' labels: "System" 12 points, one line.
fw::Label* pageLabel(fw::Window* w, QWidget* parent, const QString& name, QRect r, int anchors, const QString& text,
                     Qt::Alignment align, bool bold) {
    // The window makes each label under the given parent. The rectangle is in page coordinates
    // even when the parent is a group or bar: LabShowE sits at 331 on a bar whose top is 327, four
    // points down, not 331 points down.
    auto* l = w->add<fw::Label>(parent, name, r.x(), r.y(), r.width(), r.height());
    l->setAnchors(anchors);
    l->setText(text);
    l->setFont(QStringLiteral("System"), 12, bold);
    // Vertical centring is added here, so callers pass only the horizontal part, such as
    // Qt::AlignRight. A caller that passed another vertical flag would have it combined with this
    // one.
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

} // namespace

// Builds page 0 and keeps each control in its member. Both window_ and EditPanel must already
// exist, as neither is tested before use. The fields are left empty here: no value is read from
// the grid.
void GridWindow::createOptionsPage() {
    fw::Window* w = window_.data();
    QWidget* page = EditPanel->page(0);
    // Parents are passed in because the fields go into two different groups, while the group
    // helper below puts its boxes on the page itself. The local w is captured by reference, so
    // this lambda must not be kept beyond the call.
    const auto field = [&](QWidget* parent, const QString& name, QRect r, int anchors, const QString& tip) {
        auto* f = w->add<fw::TextField>(parent, name, r.x(), r.y(), r.width(), r.height());
        f->setAnchors(anchors);
        f->setHelpTag(tip);
        f->qt()->setFont(fw::makeFont(QStringLiteral("System"), 10));
        return f;
    };
    // Bold defaults to false because the captions of the single fields are plain. Only the two row
    // headings, Metavalues and Types, ask for bold.
    const auto label = [w](QWidget* parent, const QString& name, QRect r, int anchors, const QString& text,
                           Qt::Alignment align, bool bold = false) {
        return pageLabel(w, parent, name, r, anchors, text, align, bold);
    };
    const auto group = [&](const QString& name, QRect r, int anchors, const QString& caption) {
        auto* g = w->add<fw::GroupBox>(page, name, r.x(), r.y(), r.width(), r.height());
        g->setAnchors(anchors);
        g->setCaption(caption);
        return g;
    };
    const auto right = Qt::AlignRight;

    // The group comes before its fields because it is their parent. It spans 26 to 130, and its
    // three rows start at 50, 76 and 102, a step of 26, so a fourth row would need a taller group
    // and everything below moved down.
    GBDescription = group(QStringLiteral("GBDescription"), {2, 26, 596, 104}, fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight,
                          QStringLiteral("Grid description"));
    // The field is anchored at both sides so that it follows the page's width, while its label is
    // held at the left only. The label ends at 65 and the field starts at 69, which keeps them
    // clear of each other at any width.
    SName = field(GBDescription, QStringLiteral("SName"), {69, 50, 516, 18}, fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight,
                  QStringLiteral("Name of person from whom grid is being elicited"));
    STName = label(GBDescription, QStringLiteral("STName"), {5, 50, 60, 20}, fw::AnchorLeft | fw::AnchorTop, QStringLiteral("Name"), right);
    SNote = field(GBDescription, QStringLiteral("SNote"), {69, 76, 516, 18}, fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight,
                  QStringLiteral("Qualifier to name if more than one grid is being elicited from the same person (put "
                                 "in parentheses after the name to identify the grid)"));
    STNote = label(GBDescription, QStringLiteral("STNote"), {5, 76, 60, 20}, fw::AnchorLeft | fw::AnchorTop, QStringLiteral("Note"), right);
    SContext = field(GBDescription, QStringLiteral("SContext"), {69, 102, 516, 18}, fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight,
                     QStringLiteral("Explanatory description of the purpose of elicitation used to prompt for relevant "
                                    "elements and constructs"));
    STPurpose = label(GBDescription, QStringLiteral("STPurpose"), {5, 102, 60, 20}, fw::AnchorLeft | fw::AnchorTop,
                      QStringLiteral("Purpose"), right);
    // On the page, at the left of the terminology group.
    ImageWell1 = w->add<fw::ImageWell>(page, QStringLiteral("ImageWell1"), 14, 153, 76, 76);
    // The picture reference can be empty, and is only dereferenced once the test has passed.
    // Without a picture the well is still made and simply stays blank, so other code can rely on
    // ImageWell1 being set.
    if (const PictureRef logo = Tavrola())
        ImageWell1->setImage(*logo);
    GBTerminology = group(QStringLiteral("GBTerminology"), {2, 134, 596, 154}, fw::AnchorTop | fw::AnchorRight,
                          QStringLiteral("Grid terminology and defaults"));
    // The same group as a plain widget, since the helpers take their parent as a QWidget pointer.
    // All the controls down to the metavalues go into it.
    QWidget* t = GBTerminology;
    SElement = field(t, QStringLiteral("SElement"), {161, 158, 164, 18}, fw::AnchorLeft | fw::AnchorTop,
                     QStringLiteral("Term for elements of experience relevant to the purpose, e.g. person, house, "
                                    "experience, etc"));
    STElement = label(t, QStringLiteral("STElement"), {77, 158, 80, 20}, fw::AnchorLeft | fw::AnchorTop, QStringLiteral("Element"), right);
    SElements = field(t, QStringLiteral("SElements"), {408, 158, 164, 18}, fw::AnchorLeft | fw::AnchorTop,
                      QStringLiteral("Plural form for the elements of experience, e.g. people, houses, experiences, "
                                     "etc"));
    STElements = label(t, QStringLiteral("STElements"), {324, 158, 80, 20}, fw::AnchorTop, QStringLiteral("Elements"), right);
    SConstruct = field(t, QStringLiteral("SConstruct"), {161, 184, 164, 18}, fw::AnchorLeft | fw::AnchorTop,
                       QStringLiteral("Term for distinguishing features of the elements of experience that are "
                                      "relevant to the purpose, e.g. quality, characteristic, property, etc"));
    STConstruct = label(t, QStringLiteral("STConstruct"), {77, 184, 80, 20}, fw::AnchorLeft | fw::AnchorTop, QStringLiteral("Construct"),
                        right);
    SConstructs = field(t, QStringLiteral("SConstructs"), {408, 184, 164, 18}, fw::AnchorLeft | fw::AnchorTop,
                        QStringLiteral("Plural term for features, e.g. e.g. qualities, characteristics, properties, "
                                       "etc"));
    StConstructs = label(t, QStringLiteral("StConstructs"), {324, 184, 80, 20}, fw::AnchorTop, QStringLiteral("Constructs"),
                         right);
    // The two ranges in the tips are offset by one so that a greater maximum always exists: even a
    // minimum of 99 leaves 100 for the maximum, and a maximum of -99 leaves -100 for the minimum.
    // The tips only tell the user this; these lines set no limit on the fields.
    SRMin = field(t, QStringLiteral("SRMin"), {408, 210, 40, 18}, fw::AnchorLeft | fw::AnchorTop,
                  QStringLiteral("Default minimum value for a rating (between -100 and 99)"));
    // One visible label, "Default rating scale", serves both fields, so each gets a spoken name of
    // its own to tell the lowest from the highest.
    SRMin->setSpokenName(QStringLiteral("Default lowest rating"));
    STScale = label(t, QStringLiteral("STScale"), {274, 210, 130, 20}, fw::AnchorLeft | fw::AnchorTop,
                    QStringLiteral("Default rating scale"), right);
    SRMax = field(t, QStringLiteral("SRMax"), {476, 210, 40, 18}, fw::AnchorLeft | fw::AnchorTop,
                  QStringLiteral("Default maximum value for a rating (greater than minimum and between -99 and 100)"));
    SRMax->setSpokenName(QStringLiteral("Default highest rating"));
    // The word fills the gap between the two fields: the minimum ends at 448, this label runs from
    // 450 to 475, and the maximum starts at 476. Moving one of the three means moving the others.
    STTo = label(t, QStringLiteral("STTo"), {450, 210, 25, 20}, fw::AnchorLeft | fw::AnchorTop, QStringLiteral("to"), Qt::AlignHCenter);
    STMeta = label(t, QStringLiteral("STMeta"), {7, 262, 70, 20}, fw::AnchorLeft | fw::AnchorTop, QStringLiteral("Metavalues"), right,
                   true);
    STTypes = label(t, QStringLiteral("STTypes"), {7, 234, 70, 20}, fw::AnchorLeft | fw::AnchorTop, QStringLiteral("Types"), right, true);
    const char* const typeNames[] = {"Ratings", "Categories", "Integers", "Numbers"};
    const char* const typeTips[] = {"rating", "category", "integer", "numeric"};
    // The bound must match STypes and both text tables, which are read by the same index. The
    // boxes start at 81, 163, 245 and 327, each 80 wide with a gap of 2.
    for (int i = 0; i < 4; ++i) {
        // All four boxes share one name and differ by the index passed last, so the index must
        // stay equal to the place in STypes.
        STypes[i] = w->add<fw::CheckBox>(t, QStringLiteral("STypes"), 81 + 82 * i, 234, 80, 20, i);
        STypes[i]->setCaption(QLatin1String(typeNames[i]));
        // The tips use a different word form from the captions, hence the second table. For i = 2
        // the caption is "Integers" and the tip reads "Allow integer-valued constructs".
        STypes[i]->setHelpTag(QStringLiteral("Allow %1-valued constructs").arg(QLatin1String(typeTips[i])));
    }
    // Created left to right, as the row reads, which is the order Tab walks
    // them in: Open, Unknown, Any, None, Inapplicable.
    const std::pair<cMetavalue* GridWindow::*, int> rows[] = {{&GridWindow::SMOpen, 81},
                                                             {&GridWindow::SMUnknown, 184},
                                                             {&GridWindow::SMAny, 287},
                                                             {&GridWindow::SMNone, 390},
                                                             {&GridWindow::SMInapplicable, 493}};
    // The table holds pointers to members, so one loop can fill five separate fields. Left edges
    // are 103 apart, a width of 100 and a gap of 3, and the last control ends at 593, inside the
    // group's right edge at 598. Reordering the table changes the Tab order as well as the making.
    for (const auto& [row, left] : rows)
        this->*row = w->add<cMetavalue>(t, QString(), left, 262, 100, 20);
    // The annotation is made last, so that Tab walks the page as it reads,
    // down to the annotation at its foot, and on from it as from every
    // other field (a TAB reaches its text only by a paste).
    GBAnnotation = group(QStringLiteral("GBAnnotation"), {2, 292, 595, 90}, fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight | fw::AnchorBottom,
                         QStringLiteral("Grid annotation"));
    SAnnotation = w->add<fw::TextArea>(GBAnnotation, QStringLiteral("SAnnotation"), 2, 311, 596, 66);
    // The visible title belongs to the group box, not to the text area, so the same words are
    // given to the area as its spoken name.
    SAnnotation->setSpokenName(QStringLiteral("Grid annotation"));
    SAnnotation->setAnchors(fw::AnchorAll);
    SAnnotation->setHelpTag(QStringLiteral("Any annotation required for the grid itself"));
    // A Qt text edit otherwise takes the Tab key as input and inserts a tab character, which would
    // hold keyboard users in this field.
    SAnnotation->qt()->setTabChangesFocus(true);
}

// Builds pages 1 to 5, with the same need for window_ and EditPanel as the Options page. Page
// numbers are fixed: 1 Elements, 2 Constructs, 3 Classes, 4 Items, 5 Scripts. The blocks below do
// not follow that order, so go by the index given to page().
void GridWindow::createListPages() {
    fw::Window* w = window_.data();
    // Sets up what the four lists have in common; a list that differs changes it after the call,
    // as LItems does. The column count must agree with the number of entries in the widths string:
    // five for "40,1*,1*,40,100".
    const auto list = [&](QWidget* page, const QString& name, QRect r, int columns, const QString& widths) {
        auto* l = w->add<fw::ListBox>(page, name, r.x(), r.y(), r.width(), r.height());
        l->setAnchors(fw::AnchorAll);
        l->setColumnCount(columns);
        l->setColumnWidths(widths);
        l->setHasHeading(true);
        l->setDefaultRowHeight(16);
        l->setTextFont(QStringLiteral("System"));
        l->setTextSize(10);
        l->setEnableDragReorder(true);
        // The delete buttons act on "selected" rows in the plural, as do the reverse command and
        // the Select boxes, so more than one row must be selectable at a time.
        l->model().setMultipleSelection(true);
        l->setGridLines(fw::ListBox::GridLine::Dotted, fw::ListBox::GridLine::Solid);
        return l;
    };
    const auto label = [w](QWidget* parent, const QString& name, QRect r, int anchors, const QString& text,
                           Qt::Alignment align, bool bold) {
        return pageLabel(w, parent, name, r, anchors, text, align, bold);
    };
    // The size is fixed at 60 by 20, so callers give only a position. Neighbours in a row are 65
    // apart (62, 127, 192 and so on), which leaves a gap of 5; a longer caption would need a
    // different step.
    const auto box = [&](QWidget* parent, const QString& name, int x, int y, int anchors, const QString& caption,
                         const QString& tip) {
        auto* c = w->add<fw::CheckBox>(parent, name, x, y, 60, 20);
        c->setAnchors(anchors);
        c->setCaption(caption);
        c->setHelpTag(tip);
        return c;
    };
    // Buttons get a position and a tip but no caption here. All are 90 wide, so a row at 304, 398
    // and 492 has gaps of 4.
    const auto button = [&](QWidget* parent, const QString& name, int x, int y, int anchors, const QString& tip) {
        auto* b = w->add<KClick>(parent, name, x, y, 90, 20);
        b->setAnchors(anchors);
        b->setHelpTag(tip);
        return b;
    };
    // The bar is the parent of the buttons, boxes and labels at the foot of a page, so it must be
    // made before them. It spans the whole 600 and is anchored at the bottom, which keeps its
    // controls together when the window's height changes.
    const auto bar = [&](QWidget* page, const QString& name, int top, int height) {
        auto* c = w->add<fw::Canvas>(page, name, 0, top, 600, height);
        c->setAnchors(fw::AnchorLeft | fw::AnchorBottom);
        // The bar only carries other controls, so it refuses the focus and the keyboard goes to
        // those controls instead.
        c->setAcceptFocus(false);
        return c;
    };
    // The Elements and Constructs pages each have one menu in the same place, above the list at
    // the right. It starts at 335, just after the label that ends at 329.
    const auto menu = [&](QWidget* page, const QString& name) {
        auto* m = w->add<fw::PopupMenu>(page, name, 335, 26, 260, 20);
        m->setAnchors(fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight);
        m->setHelpTag(QStringLiteral("Select to show values"));
        return m;
    };
    const auto left = Qt::AlignLeft;
    const auto right = Qt::AlignRight;
    const int rb = fw::AnchorRight | fw::AnchorBottom;
    const int lrb = fw::AnchorLeft | fw::AnchorRight | fw::AnchorBottom;

    // Elements.
    QWidget* elements = EditPanel->page(1);
    // The list runs from 50 to 326 and the bar starts at 327. A change to the height of either has
    // to be matched in the other.
    LElements = list(elements, QStringLiteral("LElements"), {0, 50, 599, 276}, 5, QStringLiteral("40,1*,1*,40,100"));
    // The bold label at the left is the page's own heading; the plain one after it is
    // right-aligned against the menu and names what the menu offers. On the Constructs page the
    // two words change places.
    NamEElements = label(elements, QStringLiteral("NamEElements"), {10, 27, 160, 18}, fw::AnchorLeft | fw::AnchorTop,
                         QStringLiteral("Elements"), left, true);
    NamCElements = label(elements, QStringLiteral("NamCElements"), {169, 27, 160, 18}, fw::AnchorLeft | fw::AnchorTop,
                         QStringLiteral("Constructs"), right, false);
    MCElements = menu(elements, QStringLiteral("MCElements"));
    // The two rows of controls start at 331 and 355, and the second ends at 375, exactly the foot
    // of this bar (327 + 48). The Constructs bar is 52 high because its second row starts one
    // point lower, at 356.
    ElementsRect = bar(elements, QStringLiteral("ElementsRect"), 327, 48);
    LabAnalyseE = label(ElementsRect, QStringLiteral("LabAnalyseE"), {4, 355, 54, 20}, rb, QStringLiteral("Analyze"),
                        right, true);
    LabShowE = label(ElementsRect, QStringLiteral("LabShowE"), {4, 331, 54, 20}, rb, QStringLiteral("Show"), right,
                     true);
    ESorter = button(ElementsRect, QStringLiteral("ESorter"), 399, 355, rb,
                     QStringLiteral("Sort the elements in the grid as sorted in the list above"));
    ShowValE = box(ElementsRect, QStringLiteral("ShowValE"), 192, 331, rb, QStringLiteral("Value"),
                   QStringLiteral("Show rating values of elements on specified construct"));
    ShowWtE = box(ElementsRect, QStringLiteral("ShowWtE"), 127, 331, rb, QStringLiteral("Weight"),
                  QStringLiteral("Show element weights"));
    ShowNtE = box(ElementsRect, QStringLiteral("ShowNtE"), 62, 331, rb, QStringLiteral("Note"),
                  QStringLiteral("Show element notes"));
    // The element distances report reads this box, with SelC, to decide whether the order lists
    // are narrowed to the selected rows.
    SelE = box(ElementsRect, QStringLiteral("SelE"), 62, 355, rb, QStringLiteral("Select"),
               QStringLiteral("Analyze selected elements"));
    WtE = box(ElementsRect, QStringLiteral("WtE"), 127, 355, rb, QStringLiteral("Weight"),
              QStringLiteral("Apply element weights in analysis"));
    EDelete = button(ElementsRect, QStringLiteral("EDelete"), 492, 355, rb, QStringLiteral("Delete selected elements"));
    EAdder = button(ElementsRect, QStringLiteral("EAdder"), 492, 331, rb, QStringLiteral("Add another element"));

    // Constructs: the bar first.
    QWidget* constructs = EditPanel->page(2);
    ConstructsRect = bar(constructs, QStringLiteral("ConstructsRect"), 327, 52);
    // No tip is given here, unlike the other buttons. The word for it is the separate label
    // CAdderTxt, which ends at 486, just left of the button.
    CAdder = button(ConstructsRect, QStringLiteral("CAdder"), 492, 331, rb, QString());
    CFlip = button(ConstructsRect, QStringLiteral("CFlip"), 304, 356, rb,
                   QStringLiteral("Reverse the selected constructs"));
    // The Show row is made out of order; on screen it reads Name, Note, Weight, Level, Output,
    // Value, from 62 to 387 in steps of 65.
    ShowOutC = box(ConstructsRect, QStringLiteral("ShowOutC"), 322, 331, lrb, QStringLiteral("Output"),
                   QStringLiteral("Show which constructs are outputs"));
    ShowLevC = box(ConstructsRect, QStringLiteral("ShowLevC"), 257, 331, lrb, QStringLiteral("Level"),
                   QStringLiteral("Show construct levels"));
    ShowValC = box(ConstructsRect, QStringLiteral("ShowValC"), 387, 331, lrb, QStringLiteral("Value"),
                   QStringLiteral("Show rating values of specified elemen on each construct"));
    ShowWtC = box(ConstructsRect, QStringLiteral("ShowWtC"), 192, 331, lrb, QStringLiteral("Weight"),
                  QStringLiteral("Show construct weights"));
    WtC = box(ConstructsRect, QStringLiteral("WtC"), 127, 356, lrb, QStringLiteral("Weight"),
              QStringLiteral("Apply construct weights in analysis"));
    ShowNtC = box(ConstructsRect, QStringLiteral("ShowNtC"), 127, 331, lrb, QStringLiteral("Note"),
                  QStringLiteral("Show construct notes"));
    ShowNamC = box(ConstructsRect, QStringLiteral("ShowNamC"), 62, 331, lrb, QStringLiteral("Name"),
                   QStringLiteral("Show construct names"));
    SelC = box(ConstructsRect, QStringLiteral("SelC"), 62, 356, lrb, QStringLiteral("Select"),
               QStringLiteral("Analyze selected constructs"));
    LabAnalyseC = label(ConstructsRect, QStringLiteral("LabAnalyseC"), {4, 356, 54, 20}, lrb,
                        QStringLiteral("Analyze"), right, true);
    LabShowC = label(ConstructsRect, QStringLiteral("LabShowC"), {4, 331, 54, 20}, lrb, QStringLiteral("Show"), right,
                     true);
    CAdderTxt = label(ConstructsRect, QStringLiteral("CAdderTxt"), {446, 331, 40, 20}, rb, QStringLiteral("Add"),
                      right, true);
    CDelete = button(ConstructsRect, QStringLiteral("CDelete"), 492, 356, rb,
                     QStringLiteral("Delete selected constructs"));
    CSorter = button(ConstructsRect, QStringLiteral("CSorter"), 398, 356, rb,
                     QStringLiteral("Sort the constructs in the grid as sorted in the list above"));
    // The boxes of the Show and Analyze rows read with their row's word, so
    // that the two "Weight" boxes of a page are told apart.
    const std::pair<fw::CheckBox*, const char*> rowBoxes[] = {
        {ShowValE, "Show values"},   {ShowWtE, "Show weights"},  {ShowNtE, "Show notes"},
        {SelE, "Analyze selected"},  {WtE, "Analyze weighted"},  {ShowOutC, "Show outputs"},
        {ShowLevC, "Show levels"},   {ShowValC, "Show values"},  {ShowWtC, "Show weights"},
        {WtC, "Analyze weighted"},   {ShowNtC, "Show notes"},    {ShowNamC, "Show names"},
        {SelC, "Analyze selected"},
    };
    // This has to run after both bars are filled: the table copies the pointers as they are at
    // that moment, and a box not yet made would be null when used here. A new box on either row
    // needs an entry in the table.
    for (const auto& [rowBox, name] : rowBoxes)
        rowBox->setSpokenName(QString::fromLatin1(name));
    // Nine columns, of which the fourth to the eighth start with width 0 and so take no room. They
    // still count as columns, so the last, 100 wide, is the ninth and not the fourth.
    LConstructs = list(constructs, QStringLiteral("LConstructs"), {0, 50, 599, 276}, 9,
                       QStringLiteral("40,1*,1*,0,0,0,0,0,100"));
    MEConstructs = menu(constructs, QStringLiteral("MEConstructs"));
    NamEConstructs = label(constructs, QStringLiteral("NamEConstructs"), {169, 27, 160, 18}, fw::AnchorLeft | fw::AnchorTop,
                           QStringLiteral("Elements"), right, false);
    NamCConstructs = label(constructs, QStringLiteral("NamCConstructs"), {10, 27, 160, 18}, fw::AnchorLeft | fw::AnchorTop,
                           QStringLiteral("Constructs"), left, true);

    // Scripts, Items, Classes.
    ScriptMessage = label(EditPanel->page(5), QStringLiteral("ScriptMessage"), {10, 27, 579, 18},
                          fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight, QStringLiteral("Scripts"), Qt::AlignHCenter, true);
    // The label helper leaves a label at one line; this one carries messages that may need more,
    // so it is switched over after it is made.
    ScriptMessage->setMultiline(true);
    QWidget* items = EditPanel->page(4);
    // There is no heading label or menu on this page, so the list starts at 29 and not at 50. It
    // ends at 350, which leaves 6 before the buttons at 356.
    LItems = list(items, QStringLiteral("LItems"), {0, 29, 599, 321}, 3, QStringLiteral("28,100,1*"));
    // With no label on the page to name it, the list would otherwise have nothing to be announced
    // by.
    LItems->setSpokenName(QStringLiteral("Items"));
    // Undoes what the shared list setup has just turned on: items are not put in order by
    // dragging. It must come after the call to list.
    LItems->setEnableDragReorder(false);
    LItems->setHorizontalScrollBar(true);
    // This page has no bar, so the two buttons sit on the page itself and carry the bottom anchor
    // on their own.
    IAdder = button(items, QStringLiteral("IAdder"), 492, 356, fw::AnchorBottom, QStringLiteral("Add another item"));
    Idelete = button(items, QStringLiteral("Idelete"), 398, 356, fw::AnchorBottom, QStringLiteral("Delete selected items"));
    QWidget* classes = EditPanel->page(3);
    LabelClasses = label(classes, QStringLiteral("LabelClasses"), {10, 27, 160, 18}, fw::AnchorLeft | fw::AnchorTop,
                         QStringLiteral("Classes"), left, true);
    // This list is shorter than those of the other pages, ending at 302, because the bar below it
    // starts at 304 and is 76 high. The labels made here take the rows at 308 and 332, which
    // leaves space for a further row before the bar ends at 380.
    LClasses = list(classes, QStringLiteral("LClasses"), {0, 50, 599, 252}, 5, QStringLiteral("40,1*,0,0,0"));
    ClassesRect = bar(classes, QStringLiteral("ClassesRect"), 304, 76);
    // Anchored to the top of the bar, not to its bottom as on the other pages, so the rows keep
    // their distance from the bar's upper edge.
    LabAnalyseX = label(ClassesRect, QStringLiteral("LabAnalyseX"), {4, 332, 54, 20}, fw::AnchorTop, QStringLiteral("Analyze"),
                        right, true);
    LabShowX = label(ClassesRect, QStringLiteral("LabShowX"), {4, 308, 54, 20}, fw::AnchorTop, QStringLiteral("Show"), right,
                     true);
}

// To be called after a change to the grid, with grid_ set, as it is not tested here.
void GridWindow::SetDirty() {
    // The counter moves on with each call, so code that kept an earlier value can tell that the
    // grid has changed since. The flag cannot show that: after a second change it is still just
    // true.
    ++currState;
    Changed = true;
    // A changed grid works its class covers out again when next asked.
    grid_->InvalidateCovers();
}

} // namespace tv
