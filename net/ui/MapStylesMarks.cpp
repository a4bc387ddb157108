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

void MapStylesDialog::CreateMarkPage(QWidget* page) {
    MarksCombo = add<MenuCombo>(page, QStringLiteral("MarksCombo"), 4, 30, 296, 20);
    MarksCombo->setHelpTag(QStringLiteral("Select existing mark type"));
    MarksCombo->Action.bind(this, &MapStylesDialog::MarksCombo_Action);
    MarksText = add<fw::TextField>(page, QStringLiteral("MarksText"), 9, 57, 275, 22);
    MarksText->setHelpTag(QStringLiteral("Edit mark name or specify name for new mark"));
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
        s->setAcceptFocus(false);
        return s;
    };
    label("StaticText11", "Frame", 56);
    MarkC = swatch("MarkC", "colour", 101);
    label("StaticText111", "Fill", 157);
    MarkF = swatch("MarkF", "fill colour", 202);

    const struct {
        fw::PushButton** button;
        const char* name;
        const char* caption;
        const char* help;
        int left;
        void (MapStylesDialog::*command)();
    } buttons[] = {
        {&SortMarks, "SortMarks", "Sort", "Sort the state types", 8, &MapStylesDialog::DoSortMarks},
        {&DeleteMarks, "DeleteMarks", "Delete", "Delete state color scheme", 82, &MapStylesDialog::DoDeleteMarks},
        {&NewMarks, "NewMarks", "New", "Create a new state color scheme", 156, &MapStylesDialog::DoNewMarks},
        {&ApplyMark, "ApplyMark", "Apply", "Update state colour scheme and existing states", 230,
         &MapStylesDialog::DoApplyMarks},
    };
    for (const auto& b : buttons) {
        *b.button = add<fw::PushButton>(page, QString::fromLatin1(b.name), b.left, 113, 63, 20);
        (*b.button)->setCaption(QString::fromLatin1(b.caption));
        (*b.button)->setHelpTag(QString::fromLatin1(b.help));
        const auto command = b.command;
        (*b.button)->Action.bind([this, command] { guarded([this, command] { (this->*command)(); }); });
    }
}

void MapStylesDialog::SetupMarks(std::int64_t row, bool refill) {
    Map* m = net();
    if (!m)
        return;
    if (refill)
        MarksCombo->Init(MarksText, MenuCombo::Named(m->MarkStyles), row);
    if (m->MarkStyles.isEmpty())
        return;
    if (row < 0 || row > m->MarkStyles.ubound())
        row = m->MarkStyles.ubound();
    MarkC->SetColor(m->MarkStyles[row]->col());
    MarkF->SetColor(m->MarkStyles[row]->fill());
}

void MapStylesDialog::MarksCombo_Action() { SetupMarks(MarksCombo->listIndex(), false); }

void MapStylesDialog::DoApplyMarks() {
    Map* m = editableNet();
    if (!m || !comboCurrent(*MarksCombo, m->MarkStyles) || m->MarkStyles.isEmpty())
        return;
    const std::int64_t row = MarksCombo->GetIndex();
    const QString name = MarksCombo->GetText();
    if (findNamed(m->MarkStyles, name, row) >= 0)
        return Alert(QStringLiteral("Duplicate Mark Type Name"),
                     QStringLiteral("A mark type with the name you have specified already exists"));
    canvas_->UndoSave(QStringLiteral("Apply Mark Type"));
    m->MarkStyles[row]->Constructor(name, MarkC->GetColor(), MarkF->GetColor());
    SetupMarks(row, true);
    updateStyleInfo();
}

void MapStylesDialog::DoNewMarks() {
    Map* m = editableNet();
    if (!m)
        return;
    const QString name = MarksCombo->GetText();
    if (findNamed(m->MarkStyles, name) >= 0)
        return Alert(QStringLiteral("New State Type Name Already In use"),
                     QStringLiteral("State types must have different names"));
    if (m->MarkStyles.count() >= Map::kMaxTypes)
        return Alert(QStringLiteral("Cannot Add State Type"), QStringLiteral("A net holds at most 256 state types"));
    canvas_->UndoSave(QStringLiteral("New State Type"));
    m->AddMarkStyle(name, MarkC->GetColor(), MarkF->GetColor());
    SetupMarks(m->MarkStyles.ubound(), true);
    updateStyleInfo();
}

void MapStylesDialog::DoDeleteMarks() {
    Map* m = editableNet();
    if (!m)
        return;
    const std::int64_t count = MarksCombo->GetCount();
    if (count <= 1 && count == std::min<std::int64_t>(m->MarkStyles.count(), MenuCombo::kLastRow + 1))
        return Alert(QStringLiteral("Cannot Delete Last State Type"),
                     QStringLiteral("There must always be at least one state type specified"));
    if (!comboCurrent(*MarksCombo, m->MarkStyles))
        return;
    canvas_->UndoSave(QStringLiteral("Delete State Type"));
    m->DeleteMarkColor(MarksCombo->GetIndex(), false);
    SetupMarks(0, true);
    updateStyleInfo();
}

void MapStylesDialog::DoSortMarks() {
    Map* m = editableNet();
    if (!m || !comboCurrent(*MarksCombo, m->MarkStyles))
        return;
    SortDialog sort(MenuCombo::Named(m->MarkStyles), QStringLiteral("Sort Mark Types"), this);
    if (!sort.Sorted() || !canvas_ || net() != m)
        return;
    canvas_->UndoSave(QStringLiteral("Sort State Types"));
    const fw::Array<std::int64_t> order = sort.GetSort();
    const std::int64_t newRow = order[MarksCombo->GetIndex()];
    m->SortMarkTypes(order);
    SetupMarks(newRow, true);
    updateStyleInfo();
}

} // namespace tv
