// The construct editor's least form.
#include "grid/ui/ConstructDlg.h"

#include "framework/core/Numbers.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextField.h"
#include "grid/Construct.h"
#include "grid/ui/GridWindow.h"
#include "util/GeneralUConstants.h"

namespace tv {

ConstructDlg::ConstructDlg(GridWindow& owner)
    : fw::Window(fw::WindowKind::Modal, 420, 300, owner.window()),
      owner_(fw::Ref<GridWindow>(owner.sharedAs<GridWindow>())) {
    setTitle(QStringLiteral("Construct"));
    setResizable(false);
    const auto label = [this](const QString& name, int x, int y, int w, const QString& text) {
        auto* l = add<fw::Label>(name, x, y, w, 20);
        l->setText(text);
        return l;
    };
    const auto field = [this](const QString& name, int x, int y, int w) {
        return add<fw::TextField>(name, x, y, w, 22);
    };
    PolesLbl = label(QStringLiteral("PolesLbl"), 10, 10, 400, QString());
    TypeLbl = label(QStringLiteral("TypeLbl"), 10, 34, 200, QString());
    label(QStringLiteral("NoteLbl"), 10, 58, 60, QStringLiteral("Note"));
    NoteTxt = add<fw::TextArea>(QStringLiteral("NoteTxt"), 80, 58, 330, 50);
    label(QStringLiteral("RangeLbl"), 10, 116, 60, QStringLiteral("Range"));
    MinField = field(QStringLiteral("MinField"), 80, 116, 60);
    label(QStringLiteral("ToLbl"), 146, 116, 20, QStringLiteral("to"));
    MaxField = field(QStringLiteral("MaxField"), 170, 116, 60);
    label(QStringLiteral("BinsLbl"), 250, 116, 40, QStringLiteral("Bins"));
    BinsField = field(QStringLiteral("BinsField"), 300, 116, 50);
    label(QStringLiteral("LabelsLbl"), 10, 146, 60, QStringLiteral("Labels"));
    LabelsTxt = add<fw::TextArea>(QStringLiteral("LabelsTxt"), 80, 146, 330, 80);
    PlotCatBox = add<fw::CheckBox>(QStringLiteral("PlotCatBox"), 80, 234, 140, 20);
    PlotCatBox->setCaption(QStringLiteral("Plot categories"));
    OrderedBox = add<fw::CheckBox>(QStringLiteral("OrderedBox"), 230, 234, 100, 20);
    OrderedBox->setCaption(QStringLiteral("Ordered"));
    CancelBtn = add<fw::PushButton>(QStringLiteral("CancelBtn"), 240, 268, 80, 22);
    CancelBtn->setCaption(QStringLiteral("Cancel"));
    CancelBtn->setCancel(true);
    OKBtn = add<fw::PushButton>(QStringLiteral("OKBtn"), 330, 268, 80, 22);
    OKBtn->setCaption(QStringLiteral("OK"));
    OKBtn->setDefault(true);
    bind(OKBtn->Action, &ConstructDlg::OKBtn_Action);
    bind(CancelBtn->Action, &ConstructDlg::CancelBtn_Action);

    const fw::Ref<Construct> c = owner.CGetConstruct();
    if (!c)
        return;
    PolesLbl->setText(c->GetEndRangeStr(false) + QStringLiteral(" \u2014 ") + c->GetEndRangeStr(true));
    TypeLbl->setText(c->GetTypeGenStr() + QLatin1Char(' ') + c->GetTypeStr());
    NoteTxt->setText(c->note);
    MinField->setText(c->GetEndValueStr(false));
    MaxField->setText(c->GetEndValueStr(true));
    BinsField->setText(fw::str(double(c->mBins)));
    LabelsTxt->setText(c->GetLabels(QStringLiteral(" ")).list().join(GeneralU::gCR));
    PlotCatBox->setValue(c->PlotCat());
    OrderedBox->setValue(c->Ordered());
}

void ConstructDlg::OKBtn_Action() { DoOK(); }

void ConstructDlg::CancelBtn_Action() { closeWindow(); }

void ConstructDlg::DoOK() {
    if (const auto owner = owner_.lock())
        owner->CDialogBack(NoteTxt->text(), LabelsTxt->text(), MinField->text(), MaxField->text(), BinsField->text(),
                           PlotCatBox->value(), OrderedBox->value());
    closeWindow();
}

} // namespace tv
