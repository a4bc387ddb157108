// The grid window's Classes page: the interpretation switch above the class
// list and the strip of options and commands below it. The strip's controls
// are placed in window coordinates inside ClassesRect, which the window keeps
// centred; their captions and handlers come with the class commands.
#include "framework/core/Fonts.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/TextField.h"
#include "framework/gui/Window.h"
#include "grid/ui/GridWindow.h"
#include "text/ui/KClick.h"

namespace tv {

namespace {

// For the labels, the wild card field and the radio buttons, which hold their distance from the
// left and top edges.
constexpr int kLT = fw::AnchorLeft | fw::AnchorTop;

} // namespace

// Creates the controls of the page and gives them their starting states. The window, ClassesRect
// and EditPanel must exist already, and bindClassRows and InitClassColumns may run only
// afterwards, since both use the boxes made here.
void GridWindow::createClassesPage() {
    fw::Window* w = window_.data();
    QWidget* strip = ClassesRect;
    // The starting value is set before bindClassRows attaches the handlers, so ShowX_Action does
    // not run for it and the window is not marked changed.
    const auto box = [&](const QString& name, QRect r, int anchors, const QString& caption, bool on,
                         const QString& tip) {
        auto* c = w->add<fw::CheckBox>(strip, name, r.x(), r.y(), r.width(), r.height());
        c->setAnchors(anchors);
        c->setCaption(caption);
        c->setValue(on);
        c->setHelpTag(tip);
        c->qt()->setFont(fw::makeFont(QStringLiteral("System"), 12));
        return c;
    };
    const auto button = [&](const QString& name, QRect r, int anchors, const QString& tip) {
        auto* b = w->add<KClick>(strip, name, r.x(), r.y(), r.width(), r.height());
        b->setAnchors(anchors);
        b->setHelpTag(tip);
        return b;
    };
    // Takes its parent as an argument because "Interpretation" sits on the page and the other
    // labels in the strip. Text is right-aligned to end beside the control it describes: "Match"
    // ends at 13 + 44 = 57 and its field starts at 62.
    const auto label = [&](QWidget* parent, const QString& name, QRect r, const QString& text) {
        auto* l = w->add<fw::Label>(parent, name, r.x(), r.y(), r.width(), r.height());
        l->setAnchors(kLT);
        l->setText(text);
        l->setFont(QStringLiteral("System"), 12, true);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    // Used by the boxes and buttons in the rows at 308 and 332; those in the row at 356 use none.
    // Rows are 24 apart and controls 20 high, which leaves a gap of 4.
    const int t = fw::AnchorTop;
    const int none = fw::AnchorNone;

    // In the order the stage creates them.
    XSorter = button(QStringLiteral("XSorter"), {388, 332, 96, 20}, t,
                     QStringLiteral("Sort the classes in the grid as sorted in the list above provided classes only "
                                    "depend on prior classes."));
    // Starts on, so InitClassColumns leaves the count column at its normal width.
    ShowCountX = box(QStringLiteral("ShowCountX"), {62, 308, 60, 20}, t, QStringLiteral("Count"), true,
                     QStringLiteral("Show number of elements satisying class description"));
    SelX = box(QStringLiteral("SelX"), {127, 332, 60, 20}, t, QStringLiteral("Select"), false,
               QStringLiteral("Analyze selected classes"));
    XDeleter = button(QStringLiteral("XDeleter"), {488, 332, 96, 20}, t, QStringLiteral("Delete selected classes"));
    XAdder = button(QStringLiteral("XAdder"), {488, 308, 96, 20}, t, QStringLiteral("Add another class"));
    ClassList = button(QStringLiteral("ClassList"), {488, 356, 96, 20}, none,
                       QStringLiteral("List the class meanings"));
    LabMatchX = label(strip, QStringLiteral("LabMatchX"), {13, 356, 44, 20}, QStringLiteral("Match"));
    ClassClassify = button(QStringLiteral("ClassClassify"), {388, 356, 96, 20}, none,
                           QStringLiteral("Classify elements"));
    // Of the three "By" choices only this one starts on; EleX and ConX start off.
    ClassX = box(QStringLiteral("ClassX"), {127, 356, 55, 20}, none, QStringLiteral("Class"), true,
                 QStringLiteral("List classes with the elements that fall under them"));
    EleX = box(QStringLiteral("EleX"), {286, 356, 70, 20}, none, QStringLiteral("Element"), false,
               QStringLiteral("List elements with categories and classes they fall under"));
    STMeta11 = label(strip, QStringLiteral("STMeta11"), {104, 356, 20, 20}, QStringLiteral("By"));
    ConX = box(QStringLiteral("ConX"), {201, 356, 82, 20}, none, QStringLiteral("Construct"), false,
               QStringLiteral("List construct categories with the elements that fall under them"));
    // Starts off, so the note column opens with width 0 and Tab in a name skips to the next row's
    // name. XGetData leaves the notes out for the same reason.
    ShowNtX = box(QStringLiteral("ShowNtX"), {201, 308, 60, 20}, t, QStringLiteral("Note"), false,
                  QStringLiteral("Show class notes (Alt+Return or a double click on a class shows its full note)"));
    ShowX = box(QStringLiteral("ShowX"), {127, 308, 72, 20}, t, QStringLiteral("Meaning"), true,
                QStringLiteral("Show class meanings (Alt+Return or a double click on a class shows its meaning in full to read or edit)"));
    IncludeX = box(QStringLiteral("IncludeX"), {62, 332, 64, 20}, t, QStringLiteral("Include"), false,
                   QStringLiteral("Include classes in analyses"));
    XAddToGrid = button(QStringLiteral("XAddToGrid"), {201, 332, 90, 20}, t,
                        QStringLiteral("Add the classes to the grid as elements if \"Case\" selected or constructs if "
                                       "\"Rule\" selected"));
    // XGetMeta returns this text as it stands, and SetupClassCover receives it whenever a class
    // row is filled, so an edit here can alter the counts shown.
    ClassMeta = w->add<fw::TextField>(strip, QStringLiteral("ClassMeta"), 62, 356, 30, 20);
    // The field has no caption of its own, only the separate "Match" label beside it, so it is
    // given a name to be spoken.
    ClassMeta->setSpokenName(QStringLiteral("Wild card values"));
    ClassMeta->setAnchors(kLT);
    ClassMeta->setText(QStringLiteral("*"));
    ClassMeta->setHelpTag(QStringLiteral("Meta values that will be treated as 'wild cards' and match any value, "
                                         "usually \"*\" but it may be convenient to include others such as \"?\""));

    // Above the list, on the page itself.
    QWidget* page = EditPanel->page(3);
    LabModeX = label(page, QStringLiteral("LabModeX"), {377, 27, 100, 20}, QStringLiteral("Interpretation"));
    // The order matters: ClassesAsRules takes button 1 to mean rules, so swapping the captions
    // would reverse the descriptions. The tips must stay in the same order.
    const char* const modes[] = {"Case", "Rule"};
    const char* const modeTips[] = {"Interpret and describe classes as cases", "Interpret and describe classes as rules"};
    for (int i = 0; i < 2; ++i) {
        // Both buttons share one name and differ by the index passed last. They start at 480 and
        // 536, and with a width of 54 they stand 2 apart.
        ClassCaseRule[i] = w->add<fw::RadioButton>(page, QStringLiteral("ClassCaseRule"), 480 + 56 * i, 27, 54, 20, i);
        ClassCaseRule[i]->setAnchors(kLT);
        ClassCaseRule[i]->setCaption(QLatin1String(modes[i]));
        ClassCaseRule[i]->setHelpTag(QLatin1String(modeTips[i]));
    }
    // Set once both buttons exist. "Case" is the starting choice, so ClassesAsRules is false until
    // the user switches.
    ClassCaseRule[0]->setValue(true);
}

} // namespace tv
