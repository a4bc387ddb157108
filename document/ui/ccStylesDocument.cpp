// The style panel's document section: view mode, zoom, page margins.
#include <algorithm>
#include <array>
#include <cmath>

#include <QApplication>
#include <QLineEdit>
#include <QScopedValueRollback>

#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "document/ui/cTabRule.h"
#include "document/ui/ccStyles.h"
#include "framework/gui/NumberKeys.h"
#include "framework/core/Numbers.h"
#include "framework/gui/ComboBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/TextField.h"
#include "richtext/FTDocument.h"
#include "text/ui/Swatch.h"
#include "util/GeneralUAlerts.h"
#include "util/GeneralUConstants.h"
#include "util/NumU.h"

namespace tv {

namespace {

QString inchesText(double inches) {
    return NumU::RoundStr(inches, 2) + (NumU::RoundDP(inches, 2) == 1 ? QStringLiteral(" inch") : QStringLiteral(" inches"));
}

// The words that refuse a pair of page margins (left and right, or top and
// bottom) leaving the page less than its least text room; empty when they
// fit. The margin named is the one the user changed (the first when both
// were), with what fits beside the other.
QString marginMisfit(const QString& names, double first, double second, double oldFirst, double oldSecond,
                     double side, const QString& sideName) {
    const double room = side - FTDocument::kMinTextAreaInches;
    const bool finite = std::isfinite(first) && std::isfinite(second);
    if (finite && std::max(first, 0.0) + std::max(second, 0.0) <= room)
        return {};
    const bool firstChanged = first != oldFirst || second == oldSecond;
    const QStringList pair = names.split(QLatin1Char(' '));
    const QString name = firstChanged ? pair[0] : pair[1], other = firstChanged ? pair[1] : pair[0];
    const double value = firstChanged ? first : second, beside = std::max(firstChanged ? second : first, 0.0);
    const QString given = std::isfinite(value) ? inchesText(value) : QStringLiteral("that size");
    return QStringLiteral("A %1 margin of %2 does not fit a page %3 %4 beside a %5 margin of %6: at most %7 fits. "
                          "The margins stay as they were.")
        .arg(name, given, inchesText(side), sideName, other, inchesText(beside),
             inchesText(std::max(room - beside, 0.0)));
}

} // namespace

void ccStyles::selectMode(int index) {
    if (index < 0 || index >= ModeMenu->listCount())
        return;
    // The menu raises no change for the row it shows already, yet the pane
    // may be in another mode (a report asking for the mode it was given).
    if (ModeMenu->listIndex() == index)
        SetMode(-1);
    else
        ModeMenu->setListIndex(index);
}

void ccStyles::SetMode(int mode) {
    FPane* p = ftc();
    if (!p)
        return;
    if (mode < 0)
        mode = ModeMenu->listIndex();
    if (mode < 0 || mode > 3) {
        p->CentreStylesDialog(this);
        return;
    }
    // Before the pane opens only the mode it will open in is kept.
    if (!p->isInitialized()) {
        p->Mode = FormattedText::Display_Mode(mode);
        return;
    }
    const bool paged = applyViewMode(*p, mode);
    if (paged)
        SetScale(-1);
    ScaleCMB->setEnabled(paged);
    p->CentreStylesDialog(this);
    if (FWindow* w = ItsWindow())
        w->Resize();
}

bool ccStyles::applyViewMode(FPane& p, int mode) {
    const auto doc = p.getDoc();
    if (mode <= 1) {
        // From a paged view the document's margins are the ones in force
        // (an undone "Margins" step included); edit and single view put
        // their narrow margins into the document, so from there the pane's
        // copy holds the page's.
        if ((p.isPageViewMode() || p.isNormalViewMode()) && doc) {
            p.LeftMargin = doc->getLeftMargin();
            p.RightMargin = doc->getRightMargin();
            p.TopMargin = doc->getTopMargin();
            p.BottomMargin = doc->getBottomMargin();
        }
        if (mode == 0)
            p.setPageViewMode();
        else
            p.setNormalViewMode();
        if (doc) {
            doc->setPageSize(p.PageWidth, p.PageHeight);
            doc->setMargins(p.LeftMargin, p.RightMargin, p.TopMargin, p.BottomMargin);
        }
        p.setDisplayAlignment(FormattedText::Display_Alignment::AlignCentre);
        return true;
    }
    if (mode == 2)
        p.setEditViewMode(p.EditViewMargin);
    else
        p.setSingleViewMode(p.EditViewMargin);
    p.setDisplayAlignment(FormattedText::Display_Alignment::AlignLeft);
    return false;
}

void ccStyles::SetScale(double percent) {
    FPane* p = ftc();
    if (bUpdating || !p)
        return;
    if (percent < 0) {
        const auto typed = fw::readNumberField(*ScaleCMB);
        percent = typed ? *typed : -1;
    }
    if (percent >= 10 && percent <= 500 && p->isInitialized())
        p->setScale(percent * 0.01, true);
    UpdateDoc();
    if (cTabRule* rule = getTabRule())
        rule->Update(false);
}

void ccStyles::SetMargins() {
    FPane* p = ftc();
    if (bUpdating || bEditing || !p)
        return;
    std::array<double, 4> margins{};
    fw::TextField* const fields[4] = {leftPage, rightPage, topPage, bottomPage};
    for (int i = 0; i < 4; ++i) {
        const auto inches = fw::readNumberField(*fields[i]);
        if (!inches)
            return;
        margins[i] = NumU::RoundDP(*inches, 2);
    }
    const auto [left, right, top, bottom] = margins;
    // A margin that leaves the page no room for the text is refused with
    // what fits, and no margin changes: bent to fit, it would silently
    // move the other one too.
    if (const auto doc = p->getDoc()) {
        QString misfit = marginMisfit(QStringLiteral("left right"), left, right, doc->getLeftMargin(),
                                      doc->getRightMargin(), doc->getPageWidth(), QStringLiteral("wide"));
        if (misfit.isEmpty())
            misfit = marginMisfit(QStringLiteral("top bottom"), top, bottom, doc->getTopMargin(),
                                  doc->getBottomMargin(), doc->getPageHeight(), QStringLiteral("high"));
        if (!misfit.isEmpty()) {
            GeneralU::ShowAlert(QStringLiteral("Margin Does Not Fit the Page"), misfit, p->trueWindow());
            UpdateDoc();
            return;
        }
    }
    p->LeftMargin = left;
    p->RightMargin = right;
    p->TopMargin = top;
    p->BottomMargin = bottom;
    p->setMargins(p->LeftMargin, p->RightMargin, p->TopMargin, p->BottomMargin);
    keepPageMargins();
    UpdateDoc();
    if (cTabRule* rule = getTabRule())
        rule->Update(false);
}

void ccStyles::keepPageMargins() {
    // The document may bend margins (and Undo and Redo change them): in a
    // paged view the pane's copy keeps what is in force.
    FPane* p = ftc();
    if (const auto doc = p ? p->getDoc() : fw::Ref<FDocument>(); doc && (p->isPageViewMode() || p->isNormalViewMode())) {
        p->LeftMargin = doc->getLeftMargin();
        p->RightMargin = doc->getRightMargin();
        p->TopMargin = doc->getTopMargin();
        p->BottomMargin = doc->getBottomMargin();
    }
}

bool ccStyles::checkMargins(QWidget& field, const QString& key) {
    const int code = key.isEmpty() ? 0 : key.at(0).unicode();
    if (code == 3 || code == 13) {
        // The field's own number is read even while a style is edited.
        if (!fw::readNumberField(field))
            return true;
        SetMargins();
        Changed(20);
        return true;
    }
    if (fw::typeDecimalMark(field, key, true))
        return true;
    if ((key >= QStringLiteral("0") && key <= QStringLiteral("9")) || key == GeneralU::gDelete)
        return false;
    return true;
}

void ccStyles::UpdateDoc() {
    FPane* p = ftc();
    const auto doc = p ? p->getDoc() : fw::Ref<FTDocument>();
    if (!doc)
        return;
    {
        const QScopedValueRollback<bool> hold(bUpdating, true);
        docbackcol->SetColor(doc->getPageBackgroundColor());
        // The zoom is saved from its box, shown or not.
        ScaleCMB->setText(fw::str(p->getScale() * 100));
        if (shown_) {
            setField(*leftPage, NumU::RoundStr(doc->getLeftMargin(), 2));
            setField(*rightPage, NumU::RoundStr(doc->getRightMargin(), 2));
            setField(*topPage, NumU::RoundStr(doc->getTopMargin(), 2));
            setField(*bottomPage, NumU::RoundStr(doc->getBottomMargin(), 2));
            setField(*TabStopTF, fw::str(p->DefaultTabStop()));
        } else {
            stale_ = true;
        }
    }
    // A value committed in one of the panel's fields hands the focus back
    // to the text; a refresh while the pane (or a button) has it leaves it
    // there. The armed refresh, which runs later, moves no focus: a field
    // the user went on to (a click, Tab) before it ran keeps it and the
    // keys; so does a field clicked into, whose click committed the one left.
    auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!refreshing_ && line && line == settledFocus_.data() && isAncestorOf(line) && p->isVisible())
        p->setFocus(Qt::OtherFocusReason);
}

} // namespace tv
