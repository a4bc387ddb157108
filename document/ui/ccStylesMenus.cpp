// The style panel's saved settings, its two style menus and showing the
// edited style. The ruler's tab stops, the style effects and the tab
// selector's menus join these in the next step of the panel.
#include <QScopedValueRollback>

#include "document/FDocument.h"
#include "document/FUndoStylesChange.h"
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

namespace tv {

QString ccStyles::GetPref() const {
    const int bits = (chkTitle->value() ? 1 : 0) | (chkPage->value() ? 2 : 0) | (chkTime->value() ? 4 : 0) |
                     (invisCB->value() ? 8 : 0);
    return QStringLiteral("%1 %2 %3").arg(bits).arg(ModeMenu->listIndex()).arg(ScaleCMB->text());
}

void ccStyles::UpdateStylesEditor(int kind, const QString& text) {
    switch (kind) {
    case 0:
        SetupCharStyleMenu(!bEditing, QString());
        SetupParaStyleMenu(QString());
        // The tab selector lists the character styles too.
        if (FWindow* w = ItsWindow())
            w->UpdateTabSelect();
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
    case 3: {
        // The saved settings come from a file: every value is checked, and
        // what does not read leaves its control as it is.
        const QStringList values = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool ok = false;
        {
            const QScopedValueRollback<bool> hold(bUpdating, true);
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
        }
        if (FPane* p = ftc(); p && p->ShowInvisibles != invisCB->value()) {
            ShowInvis(invisCB->value());
            ShowPilcrow(invisCB->value());
        }
        const int mode = values.value(1).toInt(&ok);
        if (ok && mode >= 0 && mode < ModeMenu->listCount())
            selectMode(mode);
        else
            SetScale(-1);
        SetupCharStyleMenu(!bEditing, QString());
        SetupParaStyleMenu(QString());
        if (FWindow* w = ItsWindow())
            w->UpdateTabSelect();
        break;
    }
    case 4:
        SetupCharStyleMenu(!bEditing, QString());
        SetupParaStyleMenu(QString());
        if (FWindow* w = ItsWindow())
            w->UpdateTabSelect();
        UpdateDoc();
        Changed(20);
        break;
    default:
        break;
    }
}

void ccStyles::SetupCharStyleMenu(bool revert, const QString& name) {
    const QScopedValueRollback<bool> hold(bUpdating, true);
    CharStylePM->deleteAllRows();
    if (revert) {
        CharStylePM->addRow(QStringLiteral("Revert Styling"));
        CharStylePM->setRowTag(0, qint64(0));
        CharStylePM->addRow(QStringLiteral("-"));
    }
    FPane* p = ftc();
    const auto doc = p ? p->getDoc() : fw::Ref<FDocument>();
    if (doc)
        for (const auto& style : doc->characterStyles()) {
            CharStylePM->addRow(style->getStyleName());
            CharStylePM->setRowTag(CharStylePM->listCount() - 1, qint64(style->getId()));
        }
    int row = -1;
    if (!name.isEmpty())
        for (int i = 0; i < CharStylePM->listCount(); ++i)
            if (CharStylePM->list(i).compare(name, Qt::CaseInsensitive) == 0)
                row = i;
    CharStylePM->setListIndex(row);
}

void ccStyles::SetupParaStyleMenu(const QString& name) {
    const QScopedValueRollback<bool> hold(bUpdating, true);
    ParaStylePM->deleteAllRows();
    ParaStylePM->addRow(QStringLiteral("Normal"));
    ParaStylePM->setRowTag(0, qint64(0));
    ParaStylePM->addRow(QStringLiteral("-"));
    FPane* p = ftc();
    const auto doc = p ? p->getDoc() : fw::Ref<FDocument>();
    if (doc) {
        std::vector<fw::Ref<FTParagraphStyle>> styles;
        for (const auto& style : doc->paragraphStyles())
            // The default paragraph style is the row "Normal".
            if (!style->getStyleName().isEmpty() && style->getId() != 0)
                styles.push_back(style);
        std::stable_sort(styles.begin(), styles.end(), [](const auto& a, const auto& b) {
            return a->getStyleName().compare(b->getStyleName(), Qt::CaseInsensitive) < 0;
        });
        for (const auto& style : styles) {
            ParaStylePM->addRow(style->getStyleName());
            ParaStylePM->setRowTag(ParaStylePM->listCount() - 1, qint64(style->getId()));
        }
    }
    int row = -1;
    if (!name.isEmpty())
        for (int i = 0; i < ParaStylePM->listCount(); ++i)
            if (ParaStylePM->list(i).compare(name, Qt::CaseInsensitive) == 0) {
                row = i;
                break;
            }
    ParaStylePM->setListIndex(row);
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
    UpdatePB->setEnabled(false);
    DeletePB->setEnabled(false);
    clearDefines();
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
    if (bPara) {
        const auto current = getCurrentParaStyle();
        if (!current) {
            DeletePB->setEnabled(false);
            UpdatePB->setEnabled(false);
            NameTxt->setText(QString());
            FormatTxt->setText(QString());
            auto made = fw::Ref<FTParagraphStyle>::make(p->link(), QString());
            defineParagraphStyle(*made);
            setupParaStyle(made.get());
        } else {
            DeletePB->setEnabled(current->getId() != 0);
            if (reload) {
                UpdatePB->setEnabled(false);
                setupParaStyle(current.get());
            } else {
                auto made = fw::Ref<FTParagraphStyle>::make(p->link(), current->getStyleName());
                made->setId(current->getId());
                keepUnlistedFont(*made, *current);
                defineParagraphStyle(*made);
                UpdatePB->setEnabled(!current->isSameStyle(*made));
                setupParaStyle(made.get());
            }
        }
    } else {
        const auto current = getCurrentCharStyle();
        if (!current) {
            DeletePB->setEnabled(false);
            UpdatePB->setEnabled(false);
            NameTxt->setText(QString());
            FormatTxt->setText(QString());
            auto made = fw::Ref<FTCharacterStyle>::make(p->link(), QString());
            defineCharacterStyle(*made);
            setupCharStyle(made.get());
        } else {
            DeletePB->setEnabled(true);
            if (reload) {
                UpdatePB->setEnabled(false);
                setupCharStyle(current.get());
            } else {
                auto made = fw::Ref<FTCharacterStyle>::make(p->link(), current->getStyleName());
                made->setId(current->getId());
                keepUnlistedFont(*made, *current);
                defineCharacterStyle(*made);
                UpdatePB->setEnabled(!current->isSameStyle(*made));
                setupCharStyle(made.get());
            }
        }
    }
    ShowStyleText();
}

void ccStyles::DoDelete() {
    FPane* p = ftc();
    const auto doc = p ? fw::Ref<FDocument>(p->getDoc()) : fw::Ref<FDocument>();
    if (!doc || p->ReadOnly)
        return;
    fw::Ref<FTInsertionOffset> start, end;
    QString before, after;
    fw::Ref<FTCharacterStyle> removed;
    if (bPara) {
        const auto style = getCurrentParaStyle();
        if (!style || style->getId() == 0)
            return;
        removed = style;
        if (doc->checkParagraphStyles(style->getId(), start, end)) {
            doc->selectSegment(start.get(), end.get());
            before = doc->getXML(*start, *end);
        }
        doc->deleteParagraphStyle(style->getStyleName());
        SetupParaStyleMenu(QString());
        SetParagraphStyle();
        if (start) {
            doc->updateParagraphStyles(style->getId(), 0);
            after = doc->getXML(*start, *end);
        }
    } else {
        const auto style = getCurrentCharStyle();
        if (!style)
            return;
        removed = style;
        if (doc->checkStyleRunStyles(style->getId(), start, end)) {
            doc->selectSegment(start.get(), end.get());
            before = doc->getXML(*start, *end);
        }
        doc->deleteCharacterStyle(style->getStyleName());
        SetupCharStyleMenu(false, QString());
        SetCharStyle();
        if (start) {
            doc->updateStyleRunStyles(style->getId(), 0);
            after = doc->getXML(*start, *end);
        }
    }
    if (FTCUndoManager* undo = p->getUndoManager())
        undo->appendItem(fw::Ref<FUndoStylesChange>::make(
            *undo, bPara ? QStringLiteral("Delete Paragraph Style") : QStringLiteral("Delete Character Style"), start,
            end, before, after, removed, fw::Ref<FTCharacterStyle>()));
    styleTablesChanged(true);
    setupStyleEditor();
}

} // namespace tv
