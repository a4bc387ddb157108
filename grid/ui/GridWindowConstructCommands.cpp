// The commands of the grid window's Constructs page: adding a construct of
// the kind the add button names, reversing and deleting the selected
// constructs, the construct editor opened on a row and what it hands back,
// and the add button held to the grid's construct limit.
//
// The selected constructs are those whose numbers the selected rows show in
// column 0: the list may be sorted otherwise than the grid.
#include <cmath>
#include <vector>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/Window.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Floats.h"
#include "grid/Grid.h"
#include "grid/cClasses.h"
#include "grid/ui/ConstructDlg.h"
#include "grid/ui/GridWindow.h"
#include "text/ui/KClick.h"
#include "util/GeneralUAlerts.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"
#include "util/VersionU.h"
#include "util/ui/GeneralUListBox.h"

namespace tv {

namespace {

// What the grid's text holds of a construct: its record and its values.
QString constructText(Construct& c) {
    QString text = c.Encode();
    for (std::int64_t i = 0; i < c.Count(); ++i)
        text += GeneralU::gDEL + c.GetRawValStr(i);
    return text;
}

// The lines of a label text, CR, LF or CR LF apart, without empty ones.
QStringList labelLines(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return text.split(QLatin1Char('\r'), Qt::SkipEmptyParts);
}

// The kind letter of a new construct: the one given, else the last
// construct's, else ratings.
QString kindLetter(const QString& letter, Grid& grid) {
    if (!letter.isEmpty())
        return letter;
    const std::int64_t n = grid.Constructs->Count();
    return n > 0 ? grid.Constructs->GetConstruct(n - 1)->GetTypeCodeStr() : QStringLiteral("R");
}

bool isRatings(const QString& letter) {
    return fw::sameText(letter, QStringLiteral("R")) || fw::sameText(letter, QStringLiteral("A"));
}

} // namespace

void GridWindow::bindConstructCommands() {
    CAdder->Clicked.bind([this] { CAdder_Clicked(); });
    CAdder->CMChanged.bind([this](const QString& item) { CAdder_CMChanged(item); });
    CFlip->Clicked.bind([this] { CFlip_Clicked(); });
    CDelete->Clicked.bind([this] { CDelete_(); });
    LConstructs->DoubleClick.bind([this] {
        if (LConstructs->openedByKey())
            MenC = LConstructs->keyRow();
        CDoubleClick();
    });
}

void GridWindow::DressConstructButtons() {
    const fw::Color fore = fw::Color::fromValue(VersionU::gForeCol);
    const fw::Color back = fw::Color::fromValue(VersionU::gBackCol);
    CFlip->Set(QStringLiteral("Reverse"), fore, back, 1, 12, QStringLiteral("system"), 1, 0, 1);
    CDelete->Set(QStringLiteral("Delete"), fore, back, 1, 12, QStringLiteral("system"), 1, 0, 1);
    CCheckLimit();
}

void GridWindow::CAdder_Clicked() { CAddUndo(CAdder->GetLabel()); }

void GridWindow::CAdder_CMChanged(const QString& item) {
    if (grid_->DataSetIfChanged(QStringLiteral("CAdder"), item))
        Changed = true;
}

void GridWindow::CFlip_Clicked() {
    if (window_)
        window_->clearFocusControl();
    CFlip_();
}


bool GridWindow::CAddUndo(const QString& label) {
    const QString kind = kindLetter(label.left(1), *grid_);
    const bool added = RecordEdit(QStringLiteral("Add Construct"), [&] {
        return CAddFull(kind, QStringLiteral("LHP"), QStringLiteral("RHP"), QString(), QString(), false);
    });
    // Opened once its step is complete, so that what the editor changes is
    // a step of its own.
    if (added) {
        addedConstruct_ = grid_->Constructs->Count() - 1;
        COpenNew(kind);
    }
    return added;
}

bool GridWindow::CAddFull(const QString& letter, const QString& left, const QString& right, const QString& name,
                          const QString& note, bool edit) {
    const QString kind = kindLetter(letter, *grid_);
    if (!CAppend(kind, left, right, name, note))
        return false;
    CAdded();
    if (edit)
        COpenNew(kind);
    return true;
}

bool GridWindow::CAppend(const QString& letter, const QString& left, const QString& right, const QString& name,
                         const QString& note) {
    const fw::Ref<tv::Construct> c = grid_->AddConstruct(kindLetter(letter, *grid_));
    if (!c)
        return false;
    c->SetEndRangeStr(left, right);
    if (!name.isEmpty())
        c->SetNameStr(name);
    if (!note.isEmpty())
        c->note = note;
    LConstructs->addRow();
    CInitRow(LConstructs->rowCount() - 1, grid_->Constructs->Count() - 1);
    return true;
}

void GridWindow::CAdded() {
    if (window_)
        window_->update();
    SetupElementsCMenu(grid_->Constructs->Count() - 1);
    SetupConstructsEValues();
    CCheckLimit();
}

void GridWindow::COpenNew(const QString& kind) {
    const int row = LConstructs->rowCount() - 1;
    if (row < 0)
        return;
    if (isRatings(kind)) {
        LBEditTimerSet(LConstructs, row, 1);
        return;
    }
    // Other kinds get their terms and range at once.
    MenC = row;
    GeneralU::SelectInListBox(*LConstructs, row);
    CDoubleClick();
}

void GridWindow::CDelete_() {
    if (window_)
        window_->clearFocusControl();
    fw::Array<std::int64_t> numbers;
    const std::int64_t nc = grid_->Constructs->Count();
    for (int r = LConstructs->rowCount() - 1; r >= 0; --r) {
        const std::int64_t k = CGetNum(r);
        if (LConstructs->selected(r) && k >= 0 && k < nc)
            numbers.append(k);
    }
    // Nothing selected: nothing to delete and no step.
    if (numbers.count() == 0)
        return;
    std::vector<std::pair<std::int64_t, std::int64_t>> dependents;
    if (grid_->Classes->DependentConstructs(numbers, dependents)) {
        GeneralU::ShowConfirm(QStringLiteral("Changes in dependent classes"),
                              QStringLiteral("This deletion will modify classes that are dependent on the constructs "
                                             "deleted. Do you wish to proceed?"),
                              window_.data());
        if (GeneralU::gConfirm == 0)
            return;
    }
    RecordEdit(QStringLiteral("Delete Construct"), [&] {
        grid_->Constructs->Remove(numbers);
        grid_->Classes->ValidateClasses();
        return true;
    });
    CCheckLimit();
    Init();
}

void GridWindow::CFlip_() {
    const fw::Ref<VariantVector> numbers = GeneralU::GetListBoxSelected(*LConstructs, 0, false, false);
    const std::int64_t nc = grid_->Constructs->Count();
    std::vector<fw::Ref<tv::Construct>> flipped;
    for (std::int64_t i = 0; i <= numbers->Bound(); ++i) {
        const std::int64_t k = (*numbers)[i].toInt64();
        if (k >= 0 && k < nc)
            flipped.push_back(grid_->Constructs->GetConstruct(k));
    }
    // Numbers are not reversed: a step only when a construct changes.
    const bool changed = RecordEdit(QStringLiteral("Reverse Constructs"), [&] {
        bool any = false;
        for (const auto& c : flipped) {
            const QString before = constructText(*c);
            c->Flip();
            any = any || !fw::sameExact(constructText(*c), before);
        }
        return any;
    });
    if (changed)
        Init();
}

void GridWindow::CDoubleClick() {
    if (!CGetConstruct())
        return;
    // The editor opens and this goes on: its OK hands the values back.
    new ConstructDlg(*this);
}

fw::Ref<tv::Construct> GridWindow::CGetConstruct() {
    if (MenC < 0 || MenC >= LConstructs->rowCount())
        return {};
    const std::int64_t k = CGetNum(MenC);
    if (k < 0 || k >= grid_->Constructs->Count())
        return {};
    return grid_->Constructs->GetConstruct(k);
}

void GridWindow::CDialogBack(const QString& note, const QString& categories, const QString& minimum,
                             const QString& maximum, const QString& bins, bool plotCategories, bool ordered) {
    const fw::Ref<tv::Construct> c = CGetConstruct();
    if (!c)
        return;
    const double binCount = std::trunc(fw::val(bins));
    // More bins than a construct may show would make the grid unreadable.
    const bool binsTaken = std::isfinite(binCount) && binCount <= double(Floats::MaxBins);
    if (!binsTaken)
        GeneralU::ShowAlert(QStringLiteral("The bins were not changed"),
                            QStringLiteral("\"%1\" is too many bins: a construct shows at most %2.")
                                .arg(bins.trimmed())
                                .arg(Floats::MaxBins),
                            window_.data());
    // Ends that are no finite numbers, or too far apart to store the values
    // between them, leave the scale as it was.
    const QString scaleRefused =
        c.as<Floats>() ? Floats::ScaleRefusal(fw::val(minimum), fw::val(maximum)) : QString();
    if (!scaleRefused.isEmpty())
        GeneralU::ShowAlert(QStringLiteral("The scale was not changed"), scaleRefused + QLatin1Char('.'),
                            window_.data());
    RecordEdit(QStringLiteral("Change Construct Data"), [&] {
        const QString before = constructText(*c);
        c->note = StringU::CleanGridStr(note);
        const double low = c->Ranges[0]->Min, high = c->Ranges[0]->Max;
        if (scaleRefused.isEmpty())
            c->SetRange(minimum, maximum);
        // The labels are spread over the scale again only when they or the
        // scale changed: labels read back as the editor shows them would
        // move the computed spans of the poles.
        const QStringList lines = labelLines(categories);
        const bool rescaled = c->Ranges[0]->Min != low || c->Ranges[0]->Max != high;
        if (rescaled || lines != labelLines(c->GetLabels(QStringLiteral(" ")).list().join(GeneralU::gCR))) {
            fw::Array<QString> labels(lines);
            c->SetLabels(labels);
        }
        c->setPlotCat(plotCategories);
        c->setOrdered(ordered);
        if (binsTaken)
            c->mBins = fw::toInt64(binCount);
        c->ClearRangesN();
        const bool classes = grid_->Classes->ValidateClasses();
        return classes || !fw::sameExact(constructText(*c), before);
    });
    CInitRow(MenC, CGetNum(MenC));
    SetupConstructsEValues();
    SetupElementsCMenu(-1);
}

void GridWindow::CCheckLimit() { CAdder->setEnabled(grid_->AddCOK()); }

} // namespace tv
