// The State page of the styles dialog: one state (mark) type, a name and two
// colours, and its commands Apply, New, Delete and Sort.
#include "framework/gui/Label.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TextField.h"
#include "net/Map.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapStylesDialog.h"
#include "text/ui/Swatch.h"
#include "util/ui/MenuCombo.h"
#include "util/ui/SortDialog.h"

namespace tv {

// Shows one mark type at a time and moves its name and two colours between the controls and the
// net's MarkStyles. CreateMarkPage has to run first, since the other methods dereference the combo
// and swatches it makes. SetupMarks carries a row from the net to the swatches, also when the user
// picks another row. The commands hand kMarkPage, the MarkStyles member and a small lambda to the
// templates applyType, newType, deleteType and sortTypes, and the lambda holds what is particular
// to marks.
void MapStylesDialog::CreateMarkPage(QWidget* page) {
    MarksCombo = add<MenuCombo>(page, QStringLiteral("MarksCombo"), 4, 30, 296, 20);
    MarksCombo->setSpokenName(QStringLiteral("Mark type"));
    MarksCombo->setHelpTag(QStringLiteral("Select existing mark type"));
    MarksCombo->Action.bind(this, &MapStylesDialog::MarksCombo_Action);
    MarksText = add<fw::TextField>(page, QStringLiteral("MarksText"), 9, 57, 275, 22);
    MarksText->setSpokenName(QStringLiteral("Mark type name"));
    MarksText->setHelpTag(QStringLiteral("Edit mark name or specify name for new mark"));
    // The labels are 40 wide and right-aligned, so a text ends 5 units before its swatch: 56 + 40
    // = 96 against 101, and 157 + 40 = 197 against 202.
    const auto label = [&](const char* name, const char* text, int x) {
        auto* l = add<fw::Label>(page, QString::fromLatin1(name), x, 88, 40, 20);
        l->setText(QString::fromLatin1(text));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    const auto swatch = [&](const char* name, const char* what, int x) {
        auto* s = add<Swatch>(page, QString::fromLatin1(name), x, 88, 18, 18);
        s->setHelpTag(QStringLiteral("Set state %1 (click in left side for standard colours, right side for full "
                                     "colour picker)")
                          .arg(QString::fromLatin1(what)));
        s->setAcceptFocus(true);
        return s;
    };
    label("StaticText11", "Frame", 56);
    MarkC = swatch("MarkC", "colour", 101);
    label("StaticText111", "Fill", 157);
    MarkF = swatch("MarkF", "fill colour", 202);

    addTypeCommands(page, 113, {
        {&SortMarks, "SortMarks", "Sort", "Sort the state types", &MapStylesDialog::DoSortMarks},
        {&DeleteMarks, "DeleteMarks", "Delete", "Delete state color scheme", &MapStylesDialog::DoDeleteMarks},
        {&NewMarks, "NewMarks", "New", "Create a new state color scheme", &MapStylesDialog::DoNewMarks},
        {&ApplyMark, "ApplyMark", "Apply", "Update state colour scheme and existing states",
         &MapStylesDialog::DoApplyMarks},
    });
}

void MapStylesDialog::SetupMarks(std::int64_t row, bool refill) {
    Map* m = net();
    if (!m)
        return;
    // MarksCombo_Action passes false, so the list is not rebuilt while it is reporting the user's
    // choice.
    if (refill)
        MarksCombo->Init(MarksText, MenuCombo::Named(m->MarkStyles), row);
    if (m->MarkStyles.isEmpty())
        return;
    // A row out of range means the last type: with three types, -1 and 7 both become 2. An empty
    // list has returned above, so ubound() is at least 0 here.
    if (row < 0 || row > m->MarkStyles.ubound())
        row = m->MarkStyles.ubound();
    MarkC->SetColor(m->MarkStyles[row]->col());
    MarkF->SetColor(m->MarkStyles[row]->fill());
}

void MapStylesDialog::MarksCombo_Action() { SetupMarks(MarksCombo->listIndex(), false); }

void MapStylesDialog::DoApplyMarks() {
    applyType<MarkStyle>(kMarkPage, &Map::MarkStyles,
                         [this](Map& m, std::int64_t row, const QString& name, const QString& step) {
                             // A mark type changes no node: the step keeps none.
                             canvas_->RecordStepKeeping(step, [&](MapParts&) {
                                 // The object already in the row is rewritten in place, not
                                 // replaced. The lambda holds row and name by reference, so it has
                                 // to run before RecordStepKeeping returns.
                                 m.MarkStyles[row]->Constructor(name, MarkC->GetColor(), MarkF->GetColor());
                             });
                         });
}

void MapStylesDialog::DoNewMarks() {
    newType<MarkStyle>(kMarkPage, &Map::MarkStyles, [this](Map& m, const QString& name) {
        m.AddMarkStyle(name, MarkC->GetColor(), MarkF->GetColor());
    });
}

void MapStylesDialog::DoDeleteMarks() {
    deleteType<MarkStyle>(kMarkPage, &Map::MarkStyles,
                          [](Map& m, std::int64_t row) { m.DeleteMarkColor(row, false); });
}

void MapStylesDialog::DoSortMarks() {
    sortTypes<MarkStyle>(kMarkPage, &Map::MarkStyles,
                         [](Map& m, const fw::Array<std::int64_t>& order) { m.SortMarkTypes(order); });
}

} // namespace tv
