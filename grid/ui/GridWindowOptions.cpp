// The grid window's Options page: the description, terminology and default
// rating scale fields and the annotation, each committed into the grid's
// keyed values as one undo step, and the construct kinds that the add
// button of the Constructs page offers.
//
// A field is committed when it loses the focus or on Return in it (the
// annotation only on leaving it: Return makes a new line there). A commit
// that leaves the grid's value as it was, letter for letter, records nothing
// and leaves the window unchanged.
#include <algorithm>
#include <cmath>
#include <memory>

#include "framework/core/Fonts.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/NumberKeys.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextField.h"
#include "framework/gui/Window.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"
#include "text/ui/KClick.h"
#include "util/GeneralUConstants.h"
#include "util/Settings.h"
#include "util/StringU.h"
#include "util/VersionU.h"

namespace tv {

namespace {

// The Options fields and the grid keys they edit.
struct FieldKey {
    fw::TextField* GridWindow::*field;
    const char* key;
};
constexpr FieldKey kFields[] = {
    {&GridWindow::SName, "Name"},       {&GridWindow::SNote, "Note"},      {&GridWindow::SContext, "Context"},
    {&GridWindow::SElement, "E"},       {&GridWindow::SElements, "Es"},    {&GridWindow::SConstruct, "C"},
    {&GridWindow::SConstructs, "Cs"},   {&GridWindow::SRMin, "MinR"},      {&GridWindow::SRMax, "MaxR"},
};

const QString kTypes = QStringLiteral("Types");

} // namespace

void GridWindow::bindOptionsPage() {
    for (const FieldKey& f : kFields) {
        fw::TextField* field = this->*f.field;
        field->TextChange.bind([this, field] {
            XSChanged = field;
            FieldTyped();
        });
        field->LostFocus.bind([this] { STextChanged(); });
        field->KeyDown.bind([this](const QString& key) {
            STextChanged(key);
            return false;
        });
    }
    // The default rating scale's ends are whole numbers.
    for (fw::TextField* end : {SRMin, SRMax})
        fw::numberField(*end, fw::NumberTakes::Whole, {QStringLiteral("Return"), QStringLiteral("focus")});
    SAnnotation->TextChange.bind([this] {
        XSAnnotationChanged = true;
        FieldTyped();
    });
    SAnnotation->LostFocus.bind([this] { SAnnotationChanged(); });
    for (int i = 0; i < int(STypes.size()); ++i)
        STypes[i]->Action.bind([this, i] { DoTypes(i, STypes[i]->value()); });
}

void GridWindow::InitStatus() {
    for (const FieldKey& f : kFields)
        (this->*f.field)->setText(grid_->Data(QLatin1String(f.key)).toString());
    SAnnotation->setText(grid_->Data(QStringLiteral("Annotation")).toString());
    const std::int64_t types = grid_->Data(kTypes).toInt64();
    for (int i = 0; i < int(STypes.size()); ++i)
        STypes[i]->setValue((types >> i) & 1);
    InitMetavalues();
    InitHeaders();
    // The name selected whole and focused, ready to be typed over.
    SName->qt()->selectAll();
    SName->focusTarget()->setFocus();
    // What the filling noted is what the grid holds: nothing to store.
    XSChanged = nullptr;
    XSAnnotationChanged = false;
    if (window_)
        window_->showChanged();
}

void GridWindow::InitHeaders() {
    const QString elements = grid_->GetNameEC(true, true);
    const QString constructs = grid_->GetNameEC(false, true);
    NamEElements->setText(elements);
    NamEConstructs->setText(elements);
    NamCElements->setText(constructs);
    NamCConstructs->setText(constructs);
}

void GridWindow::STextChanged(const QString& key) {
    // Return, or Enter on the keypad.
    if (fw::sameExact(key, GeneralU::gCR) || fw::sameExact(key, QString(QChar(3))))
        STextChanged();
}

std::pair<QString, fw::Variant> GridWindow::OptionValue(fw::TextField* field) {
    const FieldKey* const f = std::find_if(std::begin(kFields), std::end(kFields),
                                           [this, field](const FieldKey& k) { return this->*k.field == field; });
    if (!field || f == std::end(kFields))
        return {};
    const QString text = StringU::CleanGridStr(field->text());
    if (field != SRMin && field != SRMax)
        return {QLatin1String(f->key), fw::Variant(text)};
    // The minimum from -100 to 99; the maximum above the stored minimum,
    // at most 100 (the upper bound wins over a minimum above 99 from a file).
    const double low = field == SRMin ? -100.0 : double(grid_->Data(QStringLiteral("MinR")).toInt64()) + 1;
    const double high = field == SRMin ? 99.0 : 100.0;
    return {QLatin1String(f->key), fw::Variant(int(std::trunc(std::min(std::max(fw::val(text), low), high))))};
}

void GridWindow::STextChanged() {
    fw::TextField* const field = XSChanged;
    if (!field)
        return;
    const std::pair<QString, fw::Variant> option = OptionValue(field);
    const QString& key = option.first;
    const fw::Variant& value = option.second;
    if (key.isEmpty()) {
        XSChanged = nullptr;
        return;
    }
    const bool scale = field == SRMin || field == SRMax;
    // A scale's end typed with a decimal mark is refused in words beside
    // the field, which keeps the text as typed to be mended (the stored
    // number shown over it would hide what was refused); the field stays
    // pending, so that the next take reads it again.
    if (scale && !fw::readNumberField(*field))
        return;
    RecordEdit(QStringLiteral("Change Options Data"), [&] {
        if (fw::sameExact(grid_->Data(key).toString(), value.toString()))
            return false;
        grid_->setData(key, value);
        return true;
    });
    // The limited number is shown; writing it marks the field pending again,
    // which the last line takes back.
    if (scale)
        field->setText(value.toString());
    InitHeaders();
    XSChanged = nullptr;
}

void GridWindow::SAnnotationChanged() {
    if (!XSAnnotationChanged)
        return;
    XSAnnotationChanged = false;
    // Stored as typed: TABs and line breaks stay.
    const QString text = SAnnotation->text();
    RecordEdit(QStringLiteral("Change Annotation"), [&] {
        if (fw::sameExact(grid_->Data(QStringLiteral("Annotation")).toString(), text))
            return false;
        grid_->setData(QStringLiteral("Annotation"), text);
        return true;
    });
}

void GridWindow::DoTypes(int index, bool ticked) {
    const std::uint64_t bit = std::uint64_t(1) << index;
    const std::uint64_t types = std::uint64_t(grid_->Data(kTypes).toInt64());
    const std::uint64_t next = (types & ~bit) | (ticked ? bit : 0);
    // A tick set from the grid while the page is filled changes nothing.
    if (next == types)
        return;
    grid_->setData(kTypes, std::int64_t(next));
    SetupCTypes();
    Changed = true;
}

void GridWindow::SetupCTypes() {
    const std::int64_t types = grid_->Data(kTypes).toInt64();
    if (types == 0) {
        // A plain "Add"; the menu last set stays with the button.
        CAdder->Set(QStringLiteral("Add"), fw::Color::fromValue(VersionU::gForeCol),
                    fw::Color::fromValue(VersionU::gBackCol), 1, 12, QStringLiteral("system"), 1, 0, 1);
        CAdder->SetDec(1);
        CAdderTxt->setVisible(false);
        return;
    }
    // The kinds' names are the captions of their boxes.
    auto kinds = std::make_shared<QStringList>();
    for (int i = 0; i < int(STypes.size()); ++i)
        if ((types >> i) & 1)
            kinds->append(STypes[i]->caption());
    CAdder->SetCM(kinds, 0);
    // Two or more: the menu mark at the left end.
    CAdder->SetDec(kinds->size() >= 2 ? 20 : 0);
    CAdderTxt->setVisible(true);
}

} // namespace tv
