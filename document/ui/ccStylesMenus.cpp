// The style panel's saved settings, its refresh requests, its two style
// menus, showing the edited style and deleting it.
#include <algorithm>
#include <vector>

#include <QScopeGuard>
#include <QScopedValueRollback>

#include "document/FDocument.h"
#include "document/FUndoStylesChange.h"
#include "document/FWindowState.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "document/ui/ccStyles.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ComboBox.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextField.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/undo/FTCUndoManager.h"
#include "util/ui/GeneralUMenus.h"

namespace tv {

QString ccStyles::GetPref() const {
    const int flags = (chkTitle->value() ? PanelSettings::kTitle : 0) | (chkPage->value() ? PanelSettings::kPage : 0) |
                      (chkTime->value() ? PanelSettings::kTime : 0) |
                      (invisCB->value() ? PanelSettings::kInvisibles : 0);
    return PanelSettings::toText(flags, ModeMenu->listIndex(), ScaleCMB->text());
}

void ccStyles::Changed1(int delay) { Changed(delay); }

void ccStyles::UpdateStylesEditor(int kind, const QString& text) {
    switch (kind) {
    case 0:
        if (bEditing) {
            // The tables changed under the editor. When the edited style is
            // another one now (an Undo or a Redo put the other side of a
            // change back, or took the style away), the editor shows it as
            // the document holds it; otherwise what is being edited stays.
            fw::PopupMenu& menu = bPara ? *ParaStylePM : *CharStylePM;
            const int row = menu.listIndex();
            const QString name = row >= 0 && menu.rowTag(row).isValid() ? menu.list(row) : NameTxt->text();
            refillStyleMenus(name);
            const auto now = bPara ? fw::Ref<FTCharacterStyle>(getCurrentParaStyle()) : getCurrentCharStyle();
            if (now != shownStyle.lock())
                setupStyleEditor();
        } else {
            refillStyleMenus();
        }
        if (!text.isEmpty())
            UpdateDoc();
        Changed(20);
        break;
    case 1:
        Changed(20);
        break;
    case 2:
        update();
        break;
    case 3:
        restore(PanelSettings::parse(text));
        break;
    case 4:
        refillStyleMenus();
        UpdateDoc();
        Changed(20);
        break;
    default:
        break;
    }
    if (FPane* p = ftc())
        p->setFocus(Qt::OtherFocusReason);
}

void ccStyles::refillStyleMenus(const QString& edited) {
    SetupCharStyleMenu(!bEditing, bPara ? QString() : edited);
    SetupParaStyleMenu(bPara ? edited : QString());
    // The tab selector lists the character styles too.
    if (FWindow* w = ItsWindow())
        w->UpdateTabSelect();
}

void ccStyles::restore(const PanelSettings& settings) {
    {
        // The decoration boxes mark nothing changed meanwhile, and the zoom
        // waits for the view mode.
        const QScopedValueRollback<bool> hold(bUpdating, true);
        showFlags(settings.flags);
        if (!settings.zoom.isEmpty())
            ScaleCMB->setText(settings.zoom);
    }
    // Once, whether or not the box changed: the pane may show otherwise.
    ShowInvis(invisCB->value());
    selectMode(settings.mode);
    refillStyleMenus();
}

void ccStyles::showFlags(int flags) {
    chkTitle->setValue(flags & PanelSettings::kTitle);
    chkPage->setValue(flags & PanelSettings::kPage);
    chkTime->setValue(flags & PanelSettings::kTime);
    invisCB->setValue(flags & PanelSettings::kInvisibles);
}

void ccStyles::showState(const PanelSettings& settings) {
    {
        const QScopedValueRollback<bool> hold(bUpdating, true);
        showFlags(settings.flags);
        ScaleCMB->setText(settings.zoom);
        ModeMenu->setListIndex(settings.mode);
        ScaleCMB->setEnabled(settings.mode <= 1);
    }
    refillStyleMenus();
    UpdateDoc();
    // The selection's formats come with the refresh, as every change of the
    // selection brings them, before any input reaches the panel.
    Changed(0);
}

namespace {

// Appends one row per style, by name ignoring case (as the document's
// tables and the choice by name compare them), each tagged with its id.
template <class Style>
void addStyleRows(fw::PopupMenu& menu, const std::vector<fw::Ref<Style>>& table, bool skipDefault) {
    std::vector<const Style*> styles;
    styles.reserve(table.size());
    for (const auto& style : table)
        // The default paragraph style is the row "Normal".
        if (!skipDefault || (!style->getStyleName().isEmpty() && style->getId() != 0))
            styles.push_back(style.get());
    std::stable_sort(styles.begin(), styles.end(), [](const Style* a, const Style* b) {
        return a->getStyleName().compare(b->getStyleName(), Qt::CaseInsensitive) < 0;
    });
    for (const Style* style : styles) {
        menu.addRow(style->getStyleName());
        menu.setRowTag(menu.listCount() - 1, qint64(style->getId()));
    }
}

// The first row of that name, or none.
void selectRowNamed(fw::PopupMenu& menu, const QString& name) {
    if (name.isEmpty())
        menu.setListIndex(-1);
    else
        ExtendsU::SetMenuByName(menu, name, -1);
}

} // namespace

void ccStyles::SetupCharStyleMenu(bool revert, const QString& name) {
    const QScopedValueRollback<bool> hold(bUpdating, true);
    CharStylePM->deleteAllRows();
    if (revert) {
        CharStylePM->addRow(QStringLiteral("Revert Styling"));
        CharStylePM->setRowTag(0, qint64(0));
        CharStylePM->addRow(QStringLiteral("-"));
    }
    FPane* p = ftc();
    if (const auto doc = p ? p->getDoc() : fw::Ref<FDocument>())
        addStyleRows(*CharStylePM, doc->characterStyles(), false);
    selectRowNamed(*CharStylePM, name);
}

void ccStyles::SetupParaStyleMenu(const QString& name) {
    const QScopedValueRollback<bool> hold(bUpdating, true);
    ParaStylePM->deleteAllRows();
    ParaStylePM->addRow(QStringLiteral("Normal"));
    ParaStylePM->setRowTag(0, qint64(0));
    ParaStylePM->addRow(QStringLiteral("-"));
    FPane* p = ftc();
    if (const auto doc = p ? p->getDoc() : fw::Ref<FDocument>())
        addStyleRows(*ParaStylePM, doc->paragraphStyles(), true);
    selectRowNamed(*ParaStylePM, name);
}

fw::Ref<FTCharacterStyle> ccStyles::getCurrentCharStyle() const {
    FPane* p = ftc();
    const int row = CharStylePM->listIndex();
    if (!p || !p->getDoc() || row < 0 || !CharStylePM->rowTag(row).isValid())
        return {};
    return p->getDoc()->getCharacterStyle(CharStylePM->rowTag(row).toLongLong());
}

fw::Ref<FTParagraphStyle> ccStyles::getCurrentParaStyle() const {
    FPane* p = ftc();
    const int row = ParaStylePM->listIndex();
    if (!p || row < 0 || !ParaStylePM->rowTag(row).isValid())
        return {};
    const auto doc = fw::Ref<FDocument>(p->getDoc());
    if (!doc)
        return {};
    const std::int64_t id = ParaStylePM->rowTag(row).toLongLong();
    return id == 0 ? doc->getDefaultParagraphStyle() : doc->getParagraphStyle(id);
}

void ccStyles::clearStyles() {
    clearDefines();
    clearEditingArea();
}

void ccStyles::clearEditingArea() {
    UpdatePB->setEnabled(false);
    DeletePB->setEnabled(false);
    NameTxt->setText(QString());
    FormatTxt->setText(QString());
}

void ccStyles::ShowStyle(fw::CheckBox& box) {
    {
        const QScopedValueRollback<bool> hold(bUpdating, true);
        box.setValue(true);
    }
    ShowStyle(false);
}

void ccStyles::ShowStyle(bool reload) {
    FPane* p = ftc();
    if (!p)
        return;
    // A name the user typed over the chosen style's stays through a change
    // of the features: only New, Update or another chosen style (a reload)
    // put a stored name in. With no style chosen the field is emptied.
    const QString typed = NameTxt->text();
    bool chosen = false;
    const auto keepTyped = qScopeGuard([&] {
        if (!reload && chosen)
            NameTxt->setText(typed);
    });
    // No style chosen (or the separator): the controls' own style is shown,
    // with no name, no description and nothing to update or delete.
    if (bPara) {
        const auto current = getCurrentParaStyle();
        shownStyle = fw::Ref<FTCharacterStyle>(current);
        auto made = fw::Ref<FTParagraphStyle>::make(p->link(), current ? current->getStyleName() : QString());
        if (!current) {
            defineParagraphStyle(*made);
            setupParaStyle(made.get());
            clearEditingArea();
            return;
        }
        chosen = true;
        DeletePB->setEnabled(current->getId() != 0);
        if (reload) {
            UpdatePB->setEnabled(false);
            setupParaStyle(current.get());
        } else {
            made->setId(current->getId());
            keepUnlistedFont(*made, *current);
            defineParagraphStyle(*made);
            UpdatePB->setEnabled(!current->isSameStyle(*made));
            setupParaStyle(made.get());
        }
    } else {
        const auto current = getCurrentCharStyle();
        shownStyle = current;
        auto made = fw::Ref<FTCharacterStyle>::make(p->link(), current ? current->getStyleName() : QString());
        if (!current) {
            defineCharacterStyle(*made);
            setupCharStyle(made.get());
            clearEditingArea();
            return;
        }
        chosen = true;
        DeletePB->setEnabled(true);
        if (reload) {
            UpdatePB->setEnabled(false);
            setupCharStyle(current.get());
        } else {
            made->setId(current->getId());
            keepUnlistedFont(*made, *current);
            defineCharacterStyle(*made);
            UpdatePB->setEnabled(!current->isSameStyle(*made));
            setupCharStyle(made.get());
        }
    }
    ShowStyleText();
}

void ccStyles::DoDelete() {
    FPane* p = ftc();
    const auto doc = p ? fw::Ref<FDocument>(p->getDoc()) : fw::Ref<FDocument>();
    if (!doc || p->ReadOnly)
        return;
    const fw::Ref<FTCharacterStyle> removed =
        bPara ? fw::Ref<FTCharacterStyle>(getCurrentParaStyle()) : getCurrentCharStyle();
    if (!removed || (bPara && removed->getId() == 0))
        return;
    // The users of a paragraph style take the default style.
    const auto fallback = bPara ? doc->getParagraphStyle(0) : fw::Ref<FTParagraphStyle>();
    StyleChangeSpan span(*doc, bPara, removed->getId(), fallback.get());
    if (bPara) {
        doc->deleteParagraphStyle(removed->getStyleName());
        SetupParaStyleMenu(QString());
        SetParagraphStyle();
        if (span.start)
            doc->updateParagraphStyles(removed->getId(), 0);
    } else {
        doc->deleteCharacterStyle(removed->getStyleName());
        SetupCharStyleMenu(false, QString());
        SetCharStyle();
        if (span.start)
            doc->updateStyleRunStyles(removed->getId(), 0);
    }
    span.changed();
    if (FTCUndoManager* undo = p->getUndoManager()) {
        const auto item = fw::Ref<FUndoStylesChange>::make(
            *undo, bPara ? QStringLiteral("Delete Paragraph Style") : QStringLiteral("Delete Character Style"),
            span.start, span.end, span.before, span.after, removed, fw::Ref<FTCharacterStyle>());
        item->keepParagraphs(span);
        undo->appendItem(item);
    }
    styleTablesChanged(true);
    setupStyleEditor();
}

} // namespace tv
