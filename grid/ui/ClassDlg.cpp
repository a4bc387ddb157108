// The class editor.
#include "grid/ui/ClassDlg.h"

#include <algorithm>

#include "document/ui/FPane.h"
#include "document/ui/FPaneStream.h"
#include "framework/core/Color.h"
#include "framework/core/Text.h"
#include "framework/gui/Label.h"
#include "framework/gui/PopupMenu.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/cClasses.h"
#include "grid/ui/GridWindow.h"
#include "text/ui/EditPane.h"
#include "text/ui/KClick.h"
#include "util/VersionU.h"
#include "util/ui/GeneralUPlacement.h"

namespace tv {

namespace {

// The class menu holds the list's entries 0 to this index at most.
constexpr std::int64_t kMaxClassRow = 10000;

} // namespace

// The controls are made first, their events bound next, then the class is read and copied, and the
// menus, definition and layout are filled in just before the window shows. UpdateBut is the last
// control made, so SetButtonState and Resize take its being set as the sign that the rest exist; a
// control added after it would escape that test.
ClassDlg::ClassDlg(GridWindow& owner, std::int64_t index, bool rule)
    : fw::Window(fw::WindowKind::MovableModal, 570, 215, owner.window()),
      itsGW_(fw::Ref<GridWindow>(owner.sharedAs<GridWindow>())), itsGrid_(owner.Document()), midx_(index),
      mRule_(rule) {
    setTitle(QStringLiteral("Class Edit"));
    setResizable(true);
    setMinSize(500, 200);
    setMaxSize(32000, 32000);
    const auto label = [this](const QString& name, QRect r, const QString& text, bool bold, Qt::Alignment align,
                              int anchors) {
        auto* l = add<fw::Label>(name, r.x(), r.y(), r.width(), r.height());
        l->setFont(QStringLiteral("System"), 12, bold);
        l->setAlignment(align | Qt::AlignVCenter);
        l->setText(text);
        l->setAnchors(anchors);
        return l;
    };
    const auto menu = [this](const QString& name, int top, const QString& tip) {
        auto* m = add<fw::PopupMenu>(name, 70, top, 240, 20);
        m->setAnchors(fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight);
        m->setHelpTag(tip);
        return m;
    };
    const auto button = [this](const QString& name, int left, int top, int anchors, const QString& tip) {
        auto* b = add<KClick>(name, left, top, 80, 20);
        b->setAnchors(anchors);
        b->setHelpTag(tip);
        return b;
    };
    const int lt = fw::AnchorLeft | fw::AnchorTop, tr = fw::AnchorTop | fw::AnchorRight;
    ClassTitle = label(QStringLiteral("ClassTitle"), {14, 0, 60, 20}, QStringLiteral("Edit Class"), true,
                       Qt::AlignRight, lt);
    ClassLabel = label(QStringLiteral("ClassLabel"), {80, 0, 210, 20}, QStringLiteral("Class"), false, Qt::AlignLeft,
                       lt | fw::AnchorRight);
    // Three rows: a label, a menu and Remove, Add and Not beside it.
    using D = ClassDlg;
    // Pointers to members let one loop make the three rows and still fill the named fields the
    // handlers use. `buttons`, `buttonNames` and `tips` must keep the same order (Remove, Add,
    // Not), as the loop reads them with one index.
    const struct {
        fw::Label* D::*label;
        const char* labelName;
        const char* caption;
        int top;
        fw::PopupMenu* D::*menu;
        const char* menuName;
        const char* menuTip;
        KClick* D::*buttons[3];
        const char* buttonNames[3];
        const char* tips[3];
    } rows[] = {
        {&D::ClassTxt, "ClassTxt", "Class", 22, &D::ClassMenu, "ClassMenu",
         "Select the class you wish to use in defining a class",
         {&D::ClassRemoveBut, &D::ClassAddBut, &D::ClassNotBut},
         {"ClassRemoveBut", "ClassAddBut", "ClassNotBut"},
         {"", "", ""}},
        {&D::ConstructTxt, "ConstructTxt", "Construct", 47, &D::ConMenu, "ConMenu",
         "Select the construct you wish to use in defining a class",
         {&D::ConRemoveBut, &D::ConAddBut, &D::ConNotBut},
         {"ConRemoveBut", "ConAddBut", "ConNotBut"},
         {"Remove this construct from the class definition", "Add this construct to the class definition",
          "Add the negation of this construct to the class definition"}},
        {&D::CategoryTxt, "CategoryTxt", "Category", 72, &D::CatMenu, "CatMenu",
         "Select the category you wish to use in defining a class",
         {&D::CatRemoveBut, &D::CatAddBut, &D::CatNotBut},
         {"CatRemoveBut", "CatAddBut", "CatNotBut"},
         {"Remove this category from the construct in the class definition",
          "Add this category for the selected construct to the class definition", ""}},
    };
    for (const auto& row : rows) {
        this->*row.label = label(QString::fromLatin1(row.labelName), {4, row.top, 60, 20},
                                 QString::fromLatin1(row.caption), false, Qt::AlignRight, lt);
        this->*row.menu =
            menu(QString::fromLatin1(row.menuName), row.top, QString::fromUtf8(row.menuTip));
        // Buttons 80 wide step by 85, to 315, 400 and 485, so 5 lies between them and the last
        // ends at 565 in a window 570 wide.
        for (int b = 0; b < 3; ++b)
            this->*row.buttons[b] = button(QString::fromLatin1(row.buttonNames[b]), 315 + 85 * b, row.top, tr,
                                           QString::fromUtf8(row.tips[b]));
    }
    ClassDefText = add<FPane>(QStringLiteral("ClassDefText"), 5, 100, 560, 40);
    ClassDefText->setAnchors(fw::AnchorAll);
    ClassDefText->ReadOnly = true;
    ClassDefText->open();
    ClassNoteLabel = label(QStringLiteral("ClassNoteLabel"), {4, 145, 60, 20}, QStringLiteral("Note"), true,
                           Qt::AlignLeft, lt);
    ClassNote = add<EditPane>(QStringLiteral("ClassNote"), 37, 145, 528, 40);
    ClassNote->setSpokenName(QStringLiteral("Note"));
    ClassNote->setAnchors(lt | fw::AnchorRight);
    ClassNote->qt()->setTabChangesFocus(true);
    ClassNote->qt()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ClassNote->qt()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ClassNote->setHelpTag(QStringLiteral("The class definition in terms of the selection criteria"));
    const int rb = fw::AnchorRight | fw::AnchorBottom;
    CancelBut = button(QStringLiteral("CancelBut"), 384, 190, rb, QString());
    UpdateBut = button(QStringLiteral("UpdateBut"), 469, 190, rb,
                       QStringLiteral("Define a new class with the specified name and selection criteria"));

    // A class row touches the buttons alone; a construct row must first bring its own categories
    // into CatMenu, so ConMenu goes to ConSelected, which sets the buttons itself.
    ClassMenu->Change.bind([this] { SetButtonState(); });
    ConMenu->Change.bind([this] { ConSelected(); });
    CatMenu->Change.bind([this] { SetButtonState(); });
    ClassNote->TextChanged.bind([this] { SetButtonState(); });
    ClassRemoveBut->Clicked.bind([this] { DoClassRemove(); });
    ClassAddBut->Clicked.bind([this] { DoClassAdd(false); });
    ClassNotBut->Clicked.bind([this] { DoClassAdd(true); });
    ConRemoveBut->Clicked.bind([this] { DoConRemove(); });
    ConAddBut->Clicked.bind([this] { DoConAdd(false); });
    ConNotBut->Clicked.bind([this] { DoConAdd(true); });
    CatRemoveBut->Clicked.bind([this] { DoCatRemove(); });
    CatAddBut->Clicked.bind([this] { DoCatAdd(false); });
    CatNotBut->Clicked.bind([this] { DoCatAdd(true); });
    UpdateBut->Clicked.bind([this] { DoOK(); });
    CancelBut->Clicked.bind([this] { DoCancel(); });

    // The grid window hands the number of a row of its list; one that names
    // no class (a list out of step with the grid) gets an empty class to show,
    // and Update then changes nothing.
    itsClass_ = index >= 0 ? itsGrid_->Classes->GetClass(index) : fw::Ref<cClass>();
    // The buttons change this copy, so the grid's class stays as it was until DoOK. It must be
    // made before the note's text is set: a TextChanged raised by that would run SetButtonState,
    // which uses mTemp_ without a test.
    mTemp_ = itsClass_ ? itsClass_->Clone() : cClass::New(itsGrid_->Classes, QString());
    ClassNote->setText(itsClass_ ? itsClass_->mNote : QString());
    GeneralU::WindowPosition(this, owner.window(), 0, 0);
    SetupClassMenu();
    Init();
    ClassDescription();
    Resize();
    showWindow();
}

void ClassDlg::Init() {
    setBackColor(fw::Color::fromValue(VersionU::gBackCol).toQColor());
    ClassLabel->setText(mTemp_->name);
    // Its heading, said with its title as it opens: a reader says a
    // dialog's labels only from three words.
    setAccessibleDescription(ClassTitle->text() + QStringLiteral(": ") + mTemp_->name);
    const std::pair<KClick*, QString> captions[] = {
        {ConRemoveBut, QStringLiteral("Remove")},
        {CatRemoveBut, QStringLiteral("Remove")},
        {ClassRemoveBut, QStringLiteral("Remove")},
        {ConAddBut, QStringLiteral("Add")},
        {CatAddBut, QStringLiteral("Add")},
        {ClassAddBut, QStringLiteral("Add")},
        {ConNotBut, QStringLiteral("Not")},
        {CatNotBut, QStringLiteral("Not")},
        {ClassNotBut, mRule_ ? QStringLiteral("Not") : QStringLiteral("Prefer")},
        {UpdateBut, QStringLiteral("Update")},
        {CancelBut, QStringLiteral("Cancel")},
    };
    for (const auto& [b, caption] : captions)
        GridWindow::SetButtonCaption(b, caption);
    // Row n of ConMenu is taken as construct n by ConSelected and the Do methods, with no tag as
    // ClassMenu has, so this menu must list the constructs in the grid's order with none left out.
    itsGrid_->Constructs->MakeCNamesMenu(*ConMenu);
    // Filling a menu that was empty chooses its first row; with the same
    // text chosen before the change event may not come.
    ConSelected();
}

void ClassDlg::SetupClassMenu() {
    const auto classes = itsGrid_->Classes->GetIndependent(midx_);
    ClassMenu->deleteAllRows();
    // The limit is an index, so one more row than its number fits: of 12000 classes, rows 0 to
    // 10000 are made, 10001 in all.
    const std::size_t rows = std::min<std::size_t>(classes.size(), std::size_t(kMaxClassRow + 1));
    for (std::size_t i = 0; i < rows; ++i) {
        ClassMenu->addRow(classes[i]->name);
        // A row's place is not the class's number, as classes may be left out of the list. If
        // classes 0, 2 and 5 were offered, row 1 would carry the tag 2, and GetClass would return
        // 2 for it.
        ClassMenu->setRowTag(int(i), qlonglong(classes[i]->idx));
    }
    if (rows > 0)
        ClassMenu->setListIndex(0);
}

std::int64_t ClassDlg::GetClass() const {
    const int row = ClassMenu->listIndex();
    return row < 0 ? -1 : ClassMenu->rowTag(row).toLongLong();
}

// With no construct chosen the categories are emptied; a row that finds no construct leaves
// CatMenu as it was. The buttons come last because they depend on the category row the refill
// leaves chosen.
void ClassDlg::ConSelected() {
    const int k = ConMenu->listIndex();
    if (k < 0)
        CatMenu->deleteAllRows();
    else if (const auto c = itsGrid_->Constructs->GetConstruct(k))
        c->MakeLabelsMenu(*CatMenu);
    SetButtonState();
}

// Writes the whole definition anew from mTemp_ instead of mending the shown text. The add and
// remove handlers end here, and the last line brings their buttons up to date, so they need no
// SetButtonState of their own.
void ClassDlg::ClassDescription() {
    FPaneStream out(ClassDefText, QStringLiteral("-0"), 1000);
    out.addParagraphStyle(QString(), {{QStringLiteral("Align"), QStringLiteral("C")}});
    GridU::SetupStyles(QStringLiteral("ClassDlg"), out, itsGrid_);
    out.SetText(QString());
    mTemp_->Write(out, mRule_, -1);
    out.Finalize();
    SetButtonState();
}

void ClassDlg::SetButtonState() {
    if (!UpdateBut)
        return;
    const std::int64_t c = GetClass();
    bool negated = false;
    const bool present = mTemp_->HasClass(c, negated);
    // A class the copy does not hold can be added either way. One held plainly can be removed or
    // negated, one held negated can be removed or made plain; the button that would repeat the
    // present state is off.
    ClassRemoveBut->setEnabled(present);
    ClassAddBut->setEnabled(!present || negated);
    ClassNotBut->setEnabled(!present || !negated);
    const std::int64_t k = ConMenu->listIndex();
    bool holds = false, catNegated = false;
    const bool has = mTemp_->HasConcat(k, CatMenu->listIndex(), holds, catNegated);
    ConRemoveBut->setEnabled(k >= 0 && has);
    CatRemoveBut->setEnabled(k >= 0 && has && holds);
    // The class row's logic, one level down: for a category held plainly Add is off and Not on,
    // for one held negated Add is on and Not off, and for one not held both are on.
    CatAddBut->setEnabled(k >= 0 && (!(has && holds) || catNegated));
    CatNotBut->setEnabled(k >= 0 && !(has && holds && catNegated));
    // Exact comparisons: a change of letter case alone is an edit too.
    const QString note = itsClass_ ? itsClass_->mNote : QString();
    const QString description = itsClass_ ? itsClass_->GetDescription(mRule_) : QString();
    // Update follows the difference from the grid's class, not the fact of an edit: a term added
    // and taken away again, or a note typed back as it was, turns it off.
    UpdateBut->setEnabled(itsClass_ && (!fw::sameExact(ClassNote->text(), note) ||
                                        !fw::sameExact(mTemp_->GetDescription(mRule_), description)));
    for (KClick* b : {ClassRemoveBut, ClassAddBut, ClassNotBut, ConRemoveBut, CatRemoveBut, CatAddBut, CatNotBut,
                      UpdateBut})
        b->refresh();
}

// ClassDescription runs after the menu is refilled, so that the buttons are judged for the row
// then chosen, the first, and not for the class just added. With no class found the copy is left
// alone.
void ClassDlg::DoClassAdd(bool negated) {
    const std::int64_t chosen = GetClass();
    const auto other = chosen >= 0 ? itsGrid_->Classes->GetClass(chosen) : fw::Ref<cClass>();
    if (!other)
        return;
    mTemp_->AddClass(other, negated);
    SetupClassMenu();
    ClassDescription();
}

void ClassDlg::DoClassRemove() {
    const std::int64_t chosen = GetClass();
    const auto other = chosen >= 0 ? itsGrid_->Classes->GetClass(chosen) : fw::Ref<cClass>();
    if (!other)
        return;
    mTemp_->RemoveClass(*other);
    SetupClassMenu();
    ClassDescription();
}

// ConMenu is not refilled here, unlike ClassMenu after DoClassAdd, so the same construct stays
// chosen and the next press of Remove or Not acts on it.
void ClassDlg::DoConAdd(bool negated) {
    const int k = ConMenu->listIndex();
    if (k < 0)
        return;
    mTemp_->AddCon(itsGrid_->Constructs->GetConstruct(k), negated);
    ClassDescription();
}

// The construct is dereferenced at once, which rests on the rows of ConMenu still matching the
// grid's constructs as Init listed them.
void ClassDlg::DoConRemove() {
    const int k = ConMenu->listIndex();
    if (k < 0)
        return;
    mTemp_->RemoveConstruct(*itsGrid_->Constructs->GetConstruct(k));
    ClassDescription();
}

// The category goes by its row number, counted from 0. That number fits construct k because
// ConSelected filled CatMenu from the same row of ConMenu.
void ClassDlg::DoCatAdd(bool negated) {
    const int k = ConMenu->listIndex();
    // A construct without categories offers none to add.
    if (k < 0 || CatMenu->listIndex() < 0)
        return;
    mTemp_->AddConCat(itsGrid_->Constructs->GetConstruct(k), CatMenu->listIndex(), negated);
    ClassDescription();
}

void ClassDlg::DoCatRemove() {
    const int k = ConMenu->listIndex();
    if (k < 0 || CatMenu->listIndex() < 0)
        return;
    mTemp_->RemoveConCat(*itsGrid_->Constructs->GetConstruct(k), CatMenu->listIndex());
    ClassDescription();
}

// Without a grid window or a class to write to, nothing happens and the editor stays open. The
// function given to RecordEdit answers whether anything changed; it uses the editor's controls and
// copy, so closeWindow has to come after it.
void ClassDlg::DoOK() {
    const auto gw = itsGW_.lock();
    if (!gw || !itsClass_)
        return;
    gw->RecordEdit(QStringLiteral("Update Class"), [this] {
        // The zero character keeps the parts apart: note "ab" with name "c" and note "a" with name
        // "bc" would otherwise both join to "abc" and pass for no change.
        const QString before = itsClass_->mNote + QChar(0) + itsClass_->name + QChar(0) +
                               itsClass_->GetDescription(mRule_);
        // A line end or TAB in the note would split the class's line: the
        // note is kept as the class list's row keeps it, blanks in their place.
        mTemp_->mNote = GridWindow::CleanLabel(ClassNote->text());
        // The class keeps its place in the list and its selection.
        const std::uint32_t flags = itsClass_->mFlags;
        const std::int64_t idx = itsClass_->idx;
        // The class object stays and takes over the copy's content, so references to it held
        // elsewhere reach the edited class. Flags and number are put back before Store, which then
        // meets the class complete.
        itsClass_->ReplaceWith(*mTemp_);
        itsClass_->mFlags = flags;
        itsClass_->idx = idx;
        itsGrid_->Classes->Store();
        return !fw::sameExact(before, itsClass_->mNote + QChar(0) + itsClass_->name + QChar(0) +
                                          itsClass_->GetDescription(mRule_));
    });
    closeWindow();
    gw->XDialogBack();
}

// Nothing has to be undone: the buttons changed mTemp_ and the note's text stayed in its text
// area.
void ClassDlg::DoCancel() { closeWindow(); }

void ClassDlg::Resize() {
    if (!UpdateBut)
        return;
    // UpdateBut is made at 190 and moves with the bottom edge, so its distance from 190 is the
    // window's growth, shared by halves. In a window 60 taller it stands at 250: both areas become
    // 70 high, the note starts at 175 and ends at 245, 5 above the button. Changing the button's
    // first place means changing 190 here too.
    const int h = (UpdateBut->top() - 190) / 2 + 40;
    ClassDefText->setHeight(h);
    ClassNote->setHeight(h);
    ClassNoteLabel->setTop(ClassDefText->top() + ClassDefText->height() + 5);
    ClassNote->setTop(ClassNoteLabel->top());
}

} // namespace tv
