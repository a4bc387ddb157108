/*
 * Lets the user narrow the content list by three ticks and sends the result to one of three
 * outputs. The ticks travel as one options number from GetSelect to the list's ExportCount,
 * ExportTS or ExportGrid, so the counted rows and the exported ones follow the same choice. Each
 * export button first runs CheckPlaces, then SaveParam, then makes its output and closes the
 * sheet. The constructor reads back the setting SaveParam wrote, so the two must agree on the
 * field order. The list is held weakly and locked for each use.
 */
#include "collection/ui/ContExportDlg.h"

#include <QPointer>

#include "analysis/content/GridContent.h"
#include "collection/ui/GridsWindow.h"
#include "collection/ui/GridsWindowKit.h"
#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Clipboard.h"
#include "framework/gui/GroupBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/NumberKeys.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TextField.h"
#include "text/ui/DocumentSaving.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"
#include "util/ui/GeneralUPlacement.h"
#include "util/ui/NumberFieldCheck.h"

namespace tv {

namespace {

} // namespace

// Builds the controls, binds the buttons, and only then restores the stored options, because
// SetSelect and SetMessage work on the controls made here.
ContExportDlg::ContExportDlg(GridsWindow& window, const std::shared_ptr<GridContent>& list) :
    fw::Window(fw::WindowKind::Sheet, 580, 166, &window), window_(window), itsGC(list) {
    setTitle(QStringLiteral("Export Content"));
    setResizable(false);
    // GridsContentHost opens the sheet with a bare new and keeps no pointer to it, so closing is
    // what frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    setBackColor(GridsKit::back().toQColor());
    Message = GridsKit::MakeLabel(*this, nullptr, QStringLiteral("Message"), 5, 10, 570, 20, {}, 12, true, Qt::AlignHCenter);
    // Group boxes come before their controls, which take them as parent. Positions within a group
    // are still the sheet's: this box spans 38 to 92 down the sheet, and its check boxes at 64
    // fall inside it.
    ExportGB = GridsKit::MakeGroup(*this, nullptr, QStringLiteral("ExportGB"), 10, 38, 260, 54, QStringLiteral("Item selection"),
                         false, 0);
    SelectCB = GridsKit::MakeCheck(*this, ExportGB, QStringLiteral("SelectCB"), 18, 64, 70, 20, QStringLiteral("Selected"), false,
                         QStringLiteral("Export selected items only"));
    VisibleCB = GridsKit::MakeCheck(*this, ExportGB, QStringLiteral("VisibleCB"), 93, 64, 70, 20, QStringLiteral("Visible"), false,
                          QStringLiteral("Export items shown in list only"));
    GroupCB = GridsKit::MakeCheck(*this, ExportGB, QStringLiteral("GroupCB"), 168, 64, 95, 20, QStringLiteral("Groups only"),
                        false, QStringLiteral("Export top-level groups only"));
    TextGB = GridsKit::MakeGroup(*this, nullptr, QStringLiteral("TextGB"), 280, 38, 280, 54, QStringLiteral("Spreadsheet"), false,
                       0);
    IndentLab = GridsKit::MakeLabel(*this, TextGB, QStringLiteral("IndentLab"), 285, 64, 50, 20, QStringLiteral("Indent"), 0,
                          false, Qt::AlignRight);
    IndentTF = GridsKit::MakeField(*this, TextGB, QStringLiteral("IndentTF"), 340, 63, 40, 22, {},
                         QStringLiteral("Indent items within a group with the specified string, e.g. \"  | \""));
    SaveBtn = add<fw::PushButton>(TextGB, QStringLiteral("SaveBtn"), 400, 64, 70, 20);
    SaveBtn->setCaption(QStringLiteral("Save"));
    SaveBtn->setHelpTag(QStringLiteral("Save data in tab-separated spreadsheet format to a file"));
    CopyBtn = add<fw::PushButton>(TextGB, QStringLiteral("CopyBtn"), 480, 65, 70, 20);
    CopyBtn->setCaption(QStringLiteral("Copy"));
    CopyBtn->setDefault(true);
    CopyBtn->setHelpTag(QStringLiteral("Copy data in tab-separated spreadsheet format to clipboard"));
    GridGB = GridsKit::MakeGroup(*this, nullptr, QStringLiteral("GridGB"), 280, 102, 280, 54, QStringLiteral("Grid"), false, 0);
    DPText = GridsKit::MakeLabel(*this, GridGB, QStringLiteral("DPText"), 285, 126, 100, 20, QStringLiteral("Decimal Places"), 12,
                       false, Qt::AlignRight);
    DPE = GridsKit::MakeField(*this, GridGB, QStringLiteral("DPE"), 390, 126, 20, 22, {});
    GridBtn = add<fw::PushButton>(GridGB, QStringLiteral("GridBtn"), 480, 126, 70, 20);
    GridBtn->setCaption(QStringLiteral("Grid"));
    GridBtn->setHelpTag(QStringLiteral("Create a grid from the specified items"));
    CancelBut = add<fw::PushButton>(QStringLiteral("CancelBut"), 193, 126, 70, 20);
    CancelBut->setCaption(QStringLiteral("Cancel"));
    CancelBut->setCancel(true);
    // Every tick counts again, so the message keeps step with what an export would take.
    for (fw::CheckBox* b : {SelectCB, VisibleCB, GroupCB})
        b->Action.bind([this] { SetMessage(); });
    SaveBtn->Action.bind([this] { DoSave(); });
    CopyBtn->Action.bind([this] { DoCopy(); });
    GridBtn->Action.bind([this] { DoGrid(); });
    CancelBut->Action.bind([this] { closeWindow(); });
    // A count of places, read by each button that exports and ends the sheet.
    fw::numberField(*DPE, fw::NumberTakes::Whole,
                    {QStringLiteral("OK:") + CopyBtn->objectName(), QStringLiteral("OK:") + GridBtn->objectName(),
                     QStringLiteral("OK:") + SaveBtn->objectName()});
    GeneralU::WindowPosition(this, &window, 0, 0);
    // Fields are counted from 1, and the second is the empty one. Options 5, places 2 and a blank
    // indent are stored as 5, nothing, 2 and the blank, and come back from fields 1, 3 and 4.
    const QString stored = window.Data(QStringLiteral("ContentExport")).toString();
    const fw::Fields f(stored, GeneralU::gDEL);
    SetSelect(int(fw::toInt64(fw::val(f.view(1)))));
    DPE->setText(f.text(3));
    IndentTF->setText(f.text(4));
    // Message was created without text; this gives it the count for the restored ticks.
    SetMessage();
}

// Adds one bit for each tick: Selected 1, Visible 2, Groups only 4. Selected with Groups only
// gives 1 + 4 = 5. The sum is also what gets stored, so changing a bit would change the meaning of
// settings already saved.
int ContExportDlg::GetSelect() const {
    return (SelectCB->value() ? 1 : 0) + (VisibleCB->value() ? 2 : 0) + (GroupCB->value() ? 4 : 0);
}

// The reverse of GetSelect: 6 ticks Visible and Groups only and clears Selected. Bits above 4 are
// ignored, and 0 clears all three.
void ContExportDlg::SetSelect(int options) {
    SelectCB->setValue((options & 1) != 0);
    VisibleCB->setValue((options & 2) != 0);
    GroupCB->setValue((options & 4) != 0);
}

void ContExportDlg::SetMessage() {
    const auto list = itsGC.lock();
    // A list that has gone counts as 0 items, so the sheet can outlive it.
    const std::int64_t n = list ? list->ExportCount(GetSelect()) : 0;
    Message->setText(QStringLiteral("Export ") + StringU::CountStr(n, QStringLiteral("item"), QStringLiteral("items")));
}

// Builds the text for both Save and Copy from the controls as they stand, so it has to run while
// the sheet still exists. Without a list the text is empty.
QString ContExportDlg::MakeText() const {
    const auto list = itsGC.lock();
    if (!list)
        return {};
    QString text = list->ExportTS(GetSelect(), IndentTF->text());
    // The replacement runs over the finished text, so each kMark in it leaves as an asterisk,
    // wherever it stands.
    text.replace(GridContent::kMark, QStringLiteral("*"));
    return text;
}

// True when the places box holds a number from 0 to MaxDecimalPlaces. Save and Copy ask as well,
// although their text doesn't use the number, because SaveParam stores the box's text for the next
// time.
bool ContExportDlg::CheckPlaces() {
    // The grid's real-number constructs show at most MaxDecimalPlaces; the
    // box is read as every number field is (a decimal mark refused beside
    // it), then by its leading number, none giving 0.
    static const NumberRule places{QStringLiteral("The number of decimal places"), 0,
                                   double(StringU::MaxDecimalPlaces), false, true};
    // An entry that can't be read as a number stops here, with the focus put back in the box for
    // correction; the range is checked only after that.
    if (!fw::readNumberField(*DPE)) {
        DPE->qt()->setFocus();
        return false;
    }
    return CheckNumberField(*DPE, places, this).has_value();
}

void ContExportDlg::SaveParam() {
    // Stored without marking the collection changed.
    window_.mData[QStringLiteral("ContentExport")] =
        QString::number(GetSelect()) + GeneralU::gDEL + GeneralU::gDEL + DPE->text() + GeneralU::gDEL + IndentTF->text();
}

bool ContExportDlg::DoSave() {
    if (!CheckPlaces())
        return false;
    // The proposed name is built before the chooser opens, while the window is certain to be
    // there.
    const QString proposal = window_.GetTitleStr(QStringLiteral("Content Analysis "), QStringLiteral(".txt"), true);
    // The chooser runs events: the window, and this sheet with it, may be
    // gone when it returns.
    const QPointer<ContExportDlg> self(this);
    const fw::FolderItem file = ChooseSaveAs(this, QStringLiteral("Text"), proposal);
    if (!self)
        return false;
    bool written = false;
    // Cancelling the chooser skips both the storing and the writing, but the sheet still closes
    // below.
    if (!file.isNull()) {
        SaveParam();
        // UTF-8 without a byte-order mark, written whole or not at all.
        written = WriteDocument(MakeText(), file, false, &window_);
    }
    // The sheet closes after a failed write too; the caller learns of the failure from the result.
    closeWindow();
    return written;
}

void ContExportDlg::DoCopy() {
    if (!CheckPlaces())
        return;
    // Parameters and text are both taken from the controls, so both steps come before the close.
    SaveParam();
    fw::Clipboard::setText(MakeText());
    closeWindow();
}

void ContExportDlg::DoGrid() {
    if (!CheckPlaces())
        return;
    SaveParam();
    // Places, options and list are copied into locals before the sheet closes, since nothing after
    // that may read its controls. The strong pointer also keeps the list alive until ExportGrid
    // has returned.
    const int decimals = int(fw::toInt64(fw::val(DPE->text().trimmed())));   // checked above
    const int options = GetSelect();
    const auto list = itsGC.lock();
    closeWindow();
    if (list)
        list->ExportGrid(options, decimals);
}

} // namespace tv
