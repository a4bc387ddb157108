// The style panel of the document window.
#include "document/ui/ccStyles.h"

#include <QScopedValueRollback>

#include "document/FDocument.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/Rectangle.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"

namespace tv {

namespace {

template <class C>
C* place(QWidget* parent, const QString& name, int x, int y, int w, int h) {
    auto* c = new C(parent, name);
    c->setBounds(x, y, w, h);
    return c;
}

fw::Rectangle* line(QWidget* parent, const QString& name, int x, int y, int w, int h) {
    auto* r = place<fw::Rectangle>(parent, name, x, y, w, h);
    r->setBorderWidth(0);
    r->setFillColor(Qt::black);
    return r;
}

} // namespace

const QStringList& ccStyles::ModeEntries() {
    static const QStringList entries{QStringLiteral("Preview"), QStringLiteral("No pagination"),
                                     QStringLiteral("No margins"), QStringLiteral("No wrap")};
    return entries;
}

const QStringList& ccStyles::ScaleEntries() {
    static const QStringList entries{QStringLiteral("50"),  QStringLiteral("75"),  QStringLiteral("100"),
                                     QStringLiteral("125"), QStringLiteral("150"), QStringLiteral("200"),
                                     QStringLiteral("300"), QStringLiteral("400"), QStringLiteral("500")};
    return entries;
}

ccStyles::ccStyles(QWidget* parent, const QString& name, int index) : fw::ContainerControl(parent, name, index) {
    const QScopedValueRollback<bool> hold(updating_, true);
    // The top 100 pixels are what the normal styling state shows; the rows
    // below them belong to the style editor.
    LineHT = line(this, QStringLiteral("LineHT"), 0, 0, kWidth, 1);
    ModeMenu = place<fw::PopupMenu>(this, QStringLiteral("ModeMenu"), 8, 6, 140, 24);
    ModeMenu->addRows(ModeEntries());
    ModeMenu->setListIndex(0);
    ModeMenu->setHelpTag(QStringLiteral(
        "Set the document appearance to show print pagination, print margins without pagination, minimal "
        "margins (no zoom), no text wrapping (no zoom)"));
    ScaleCMB = place<fw::ComboBox>(this, QStringLiteral("ScaleCMB"), 156, 6, 72, 24);
    ScaleCMB->addRows(ScaleEntries());
    ScaleCMB->setListIndex(2);
    chkTitle = place<fw::CheckBox>(this, QStringLiteral("chkTitle"), 240, 6, 60, 22);
    chkTitle->setCaption(QStringLiteral("Title"));
    chkPage = place<fw::CheckBox>(this, QStringLiteral("chkPage"), 304, 6, 60, 22);
    chkPage->setCaption(QStringLiteral("Page"));
    chkTime = place<fw::CheckBox>(this, QStringLiteral("chkTime"), 368, 6, 60, 22);
    chkTime->setCaption(QStringLiteral("Time"));
    invisCB = place<fw::CheckBox>(this, QStringLiteral("invisCB"), 432, 6, 90, 22);
    invisCB->setCaption(QStringLiteral("Invisibles"));
    LineH = line(this, QStringLiteral("LineH"), 0, 36, kWidth, 1);

    SizeCMB = place<fw::ComboBox>(this, QStringLiteral("SizeCMB"), 8, 44, 64, 24);
    SizeCMB->addRows({QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
                      QStringLiteral("14"), QStringLiteral("18"), QStringLiteral("24"), QStringLiteral("36"),
                      QStringLiteral("48"), QStringLiteral("72")});
    SizeCMB->setText(QStringLiteral("12"));
    SizeCMB->setHelpTag(QStringLiteral("Font size of the selection"));
    LineCP = line(this, QStringLiteral("LineCP"), 80, 40, 1, 56);
    CharStyleMenu = place<fw::PopupMenu>(this, QStringLiteral("CharStyleMenu"), 88, 44, 180, 24);
    CharStyleMenu->setHelpTag(QStringLiteral("Character style of the selection"));
    CharCS = place<fw::CheckBox>(this, QStringLiteral("CharCS"), 88, 72, 180, 22);
    CharCS->setCaption(QStringLiteral("Edit character styles"));
    LinePD = line(this, QStringLiteral("LinePD"), 276, 40, 1, 56);
    ParaStyleMenu = place<fw::PopupMenu>(this, QStringLiteral("ParaStyleMenu"), 284, 44, 180, 24);
    ParaStyleMenu->setHelpTag(QStringLiteral("Paragraph style of the selected paragraphs"));
    ParaCS = place<fw::CheckBox>(this, QStringLiteral("ParaCS"), 284, 72, 180, 22);
    ParaCS->setCaption(QStringLiteral("Edit paragraph styles"));
    LineHB = line(this, QStringLiteral("LineHB"), 0, 99, kWidth, 1);
    LineLL = line(this, QStringLiteral("LineLL"), 0, 0, 1, kHeight);
    LineRR = line(this, QStringLiteral("LineRR"), kWidth - 1, 0, 1, kHeight);
    LineL = line(this, QStringLiteral("LineL"), 0, kHeight - 1, kWidth / 2, 1);
    LineR = line(this, QStringLiteral("LineR"), kWidth / 2, kHeight - 1, kWidth - kWidth / 2, 1);

    ModeMenu->Change.bind([this] { ModeMenu_Change(); });
    ScaleCMB->Change.bind([this] { ScaleCMB_Change(); });
    ScaleCMB->Commit.bind([this] { ScaleCMB_Change(); });
    invisCB->Action.bind([this] { invisCB_Action(); });
    for (fw::CheckBox* box : {chkTitle, chkPage, chkTime})
        box->Action.bind([this] { decoration_Action(); });
    SizeCMB->Change.bind([this] { SizeCMB_Change(); });
    SizeCMB->Commit.bind([this] { SizeCMB_Change(); });
    CharStyleMenu->Change.bind([this] { CharStyleMenu_Change(); });
    ParaStyleMenu->Change.bind([this] { ParaStyleMenu_Change(); });
    CharCS->Action.bind([this] { CharCS_change(); });
    ParaCS->Action.bind([this] { ParaCS_change(); });

    timer_.setSingleShot(true);
    timer_.setInterval(100);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
        UpdateControls();
        timer_.setInterval(100);
    });
}

std::array<fw::Rectangle*, 9> ccStyles::lines() const {
    return {LineHT, LineH, LineHB, LineLL, LineRR, LineCP, LinePD, LineL, LineR};
}

FWindow* ccStyles::itsWindow() const { return dynamic_cast<FWindow*>(trueWindow()); }

FPane* ccStyles::pane() const {
    FWindow* w = itsWindow();
    return w ? w->ftc() : nullptr;
}

// --- refreshing ---------------------------------------------------------------------------------

void ccStyles::Changed(int period) {
    if (editing_)
        return;
    timer_.setInterval(std::max(0, period));
    timer_.start();
}

QString ccStyles::GetPref() const {
    const int bits = (chkTitle->value() ? 1 : 0) | (chkPage->value() ? 2 : 0) | (chkTime->value() ? 4 : 0) |
                     (invisCB->value() ? 8 : 0);
    return QStringLiteral("%1 %2 %3").arg(bits).arg(ModeMenu->listIndex()).arg(ScaleCMB->text());
}

void ccStyles::UpdateStylesEditor(int kind, const QString& text) {
    switch (kind) {
    case 0:
        SetupCharStyleMenu(true, QString());
        SetupParaStyleMenu(QString());
        if (FWindow* w = itsWindow())
            w->UpdateTabSelect();
        if (!text.isEmpty())
            applySettings();
        Changed(20);
        break;
    case 2:
        update();
        break;
    case 3: {
        // The saved settings come from a file: every value is checked, and
        // what does not read leaves its control as it is.
        const QScopedValueRollback<bool> hold(loading_, true);
        const QStringList values = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool ok = false;
        const int bits = values.value(0).toInt(&ok);
        if (ok) {
            chkTitle->setValue(bits & 1);
            chkPage->setValue(bits & 2);
            chkTime->setValue(bits & 4);
            invisCB->setValue(bits & 8);
        }
        const double scale = values.value(2).toDouble(&ok);
        if (ok && scale > 0)
            ScaleCMB->setText(values.value(2));
        const int mode = values.value(1).toInt(&ok);
        if (ok)
            selectMode(mode);
        applySettings();
        break;
    }
    case 4:
        SetupCharStyleMenu(true, QString());
        SetupParaStyleMenu(QString());
        if (FWindow* w = itsWindow())
            w->UpdateTabSelect();
        UpdateControls();
        Changed(20);
        break;
    default:
        break;
    }
}

void ccStyles::UpdateControls() {
    FPane* p = pane();
    if (!p || !p->isInitialized())
        return;
    const QScopedValueRollback<bool> hold(updating_, true);
    // A selection of mixed sizes has none to show: the box stays empty.
    const std::int64_t size = p->selectionFontSize();
    SizeCMB->setText(size > 0 ? QString::number(size) : QString());
    invisCB->setValue(p->ShowInvisibles);
    const auto doc = p->getDoc();
    FTInsertionPoint* caret = doc ? doc->getInsertionPoint() : nullptr;
    const auto io = caret ? caret->getOffset() : fw::Ref<FTInsertionOffset>();
    const auto paragraph = io ? io->getParagraph() : fw::Ref<FTParagraph>();
    if (paragraph) {
        const std::int64_t id = paragraph->getParagraphStyle();
        for (int row = 0; row < ParaStyleMenu->listCount(); ++row)
            if (ParaStyleMenu->rowTag(row).isValid() && ParaStyleMenu->rowTag(row).toLongLong() == id) {
                ParaStyleMenu->setListIndex(row);
                break;
            }
    }
}

void ccStyles::SetupCharStyleMenu(bool flag, const QString& name) {
    const QScopedValueRollback<bool> hold(updating_, true);
    CharStyleMenu->deleteAllRows();
    if (flag) {
        CharStyleMenu->addRow(QStringLiteral("Revert Styling"));
        CharStyleMenu->setRowTag(0, qint64(0));
        CharStyleMenu->addRow(QStringLiteral("-"));
    }
    FPane* p = pane();
    const auto doc = p ? p->getDoc() : fw::Ref<FDocument>();
    if (!doc)
        return;
    for (const auto& style : doc->characterStyles()) {
        CharStyleMenu->addRow(style->getStyleName());
        CharStyleMenu->setRowTag(CharStyleMenu->listCount() - 1, qint64(style->getId()));
        if (!name.isEmpty() && style->getStyleName().compare(name, Qt::CaseInsensitive) == 0)
            CharStyleMenu->setListIndex(CharStyleMenu->listCount() - 1);
    }
}

void ccStyles::SetupParaStyleMenu(const QString& name) {
    const QScopedValueRollback<bool> hold(updating_, true);
    ParaStyleMenu->deleteAllRows();
    ParaStyleMenu->addRow(QStringLiteral("Normal"));
    ParaStyleMenu->setRowTag(0, qint64(0));
    ParaStyleMenu->addRow(QStringLiteral("-"));
    FPane* p = pane();
    const auto doc = p ? p->getDoc() : fw::Ref<FDocument>();
    if (doc) {
        for (const auto& style : doc->paragraphStyles()) {
            // The default paragraph style is the "Normal" row.
            if (style->getStyleName().isEmpty())
                continue;
            ParaStyleMenu->addRow(style->getStyleName());
            ParaStyleMenu->setRowTag(ParaStyleMenu->listCount() - 1, qint64(style->getId()));
            if (style->getStyleName().compare(name, Qt::CaseInsensitive) == 0)
                ParaStyleMenu->setListIndex(ParaStyleMenu->listCount() - 1);
        }
    }
    if (name.isEmpty())
        ParaStyleMenu->setListIndex(0);
}

// --- the editing state --------------------------------------------------------------------------

void ccStyles::setupStyleEditor(bool editing) {
    editing_ = editing;
    if (editing)
        timer_.stop();
    for (fw::Control* c : {static_cast<fw::Control*>(SizeCMB), static_cast<fw::Control*>(ModeMenu),
                           static_cast<fw::Control*>(ScaleCMB)})
        c->setEnabled(!editing);
    {
        const QScopedValueRollback<bool> hold(updating_, true);
        if (!editing) {
            CharCS->setValue(false);
            ParaCS->setValue(false);
        } else {
            CharCS->setValue(!editParagraph_);
            ParaCS->setValue(editParagraph_);
        }
    }
    SetupCharStyleMenu(!editing, QString());
    SetupParaStyleMenu(QString());
}

void ccStyles::setupStyleEditor(bool paragraph, bool editing) {
    editParagraph_ = paragraph;
    if (FWindow* w = itsWindow())
        w->SplitAdjust(editing ? FWindow::kSplitEditor : FWindow::kSplitStyles);
}

void ccStyles::SetBold() {
    if (loading_)
        return;
    if (editing_) {
        editBold_ = !editBold_;
        update();
        return;
    }
    if (FPane* p = pane())
        p->changeBoldStyle();
}

void ccStyles::SetItalic() {
    if (loading_)
        return;
    if (editing_) {
        editItalic_ = !editItalic_;
        update();
        return;
    }
    if (FPane* p = pane())
        p->changeItalicStyle();
}

// --- the controls' events -----------------------------------------------------------------------

void ccStyles::selectMode(int index) {
    if (index < 0 || index >= ModeMenu->listCount())
        return;
    // The menu raises no change for the row it shows already, yet the pane
    // may be in another mode (a report asking for the mode it was given).
    if (ModeMenu->listIndex() == index)
        ModeMenu_Change();
    else
        ModeMenu->setListIndex(index);
}

void ccStyles::ModeMenu_Change() {
    FPane* p = pane();
    const int index = ModeMenu->listIndex();
    if (!p || index < 0)
        return;
    if (!p->isInitialized()) {
        p->Mode = FormattedText::Display_Mode(index);
        return;
    }
    switch (index) {
    case 0:
        p->setPageViewMode();
        break;
    case 1:
        p->setNormalViewMode();
        break;
    case 2:
        p->setEditViewMode(p->EditViewMargin);
        break;
    default:
        p->setSingleViewMode(p->EditViewMargin);
        break;
    }
    if (FWindow* w = itsWindow())
        w->Resize();
}

void ccStyles::applySettings() {
    FPane* p = pane();
    if (!p || !p->isInitialized())
        return;
    if (p->ShowInvisibles != invisCB->value()) {
        p->ShowInvisibles = invisCB->value();
        p->updateFull();
    }
    ScaleCMB_Change();
}

void ccStyles::ScaleCMB_Change() {
    FPane* p = pane();
    bool ok = false;
    const double percent = ScaleCMB->text().toDouble(&ok);
    if (!p || !p->isInitialized() || !ok || percent <= 0)
        return;
    if (std::abs(p->getScale() - percent / 100) > 1e-9)
        p->setScale(percent / 100, true);
}

void ccStyles::invisCB_Action() {
    if (updating_ || loading_)
        return;
    applySettings();
}

// The title, page number and time are drawn with each page: the pages are
// drawn again, nothing is laid out anew.
void ccStyles::decoration_Action() {
    FPane* p = pane();
    if (updating_ || loading_ || !p || !p->isInitialized())
        return;
    p->updatePages(false, true);
}

void ccStyles::SizeCMB_Change() {
    FPane* p = pane();
    bool ok = false;
    const int size = SizeCMB->text().trimmed().toInt(&ok);
    if (updating_ || editing_ || !p || !p->isInitialized() || !ok || size < 1 || size > 1000)
        return;
    // Return on a listed size also chooses its row: one change is enough.
    if (p->selectionFontSize() != size)
        p->changeSize(size);
    p->setFocus(Qt::OtherFocusReason);
}

// A style row chosen by the user goes to the pane through apply (with the row's id).
void ccStyles::applyStyleRow(fw::PopupMenu& menu, void (FormattedText::*apply)(std::int64_t)) {
    FPane* p = pane();
    const int row = menu.listIndex();
    if (updating_ || editing_ || !p || !p->isInitialized() || row < 0 || !menu.rowTag(row).isValid())
        return;
    (p->*apply)(menu.rowTag(row).toLongLong());
    p->setFocus(Qt::OtherFocusReason);
}

void ccStyles::CharStyleMenu_Change() { applyStyleRow(*CharStyleMenu, &FormattedText::changeCharacterStyle); }

void ccStyles::ParaStyleMenu_Change() { applyStyleRow(*ParaStyleMenu, &FormattedText::setParagraphStyle); }

void ccStyles::CharCS_change() {
    if (!updating_)
        setupStyleEditor(false, CharCS->value());
}

void ccStyles::ParaCS_change() {
    if (!updating_)
        setupStyleEditor(true, ParaCS->value());
}

} // namespace tv
