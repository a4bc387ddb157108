// New and Update of the style editor: the ticked features and the
// controls' values become a named style of the document, one undo step.
#include "document/FDocument.h"
#include "document/FUndoStylesChange.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "document/ui/ccStyles.h"
#include "framework/gui/TextField.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/undo/FTCUndoManager.h"
#include "util/GeneralUAlerts.h"
#include "util/GeneralUConstants.h"

namespace tv {

namespace {

bool isNormal(const QString& name) { return FTParagraphStyle::isDefaultStyleName(name); }

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A name refused: empty, or taken (by a style of the kind or by "Normal").
void alertName(bool para, bool taken) {
    const QString kind = para ? QStringLiteral("Paragraph") : QStringLiteral("Character");
    const QString heading = taken ? QStringLiteral(" Style Name Already in Use") : QStringLiteral(" Style Name is Empty");
    const QString sentence = taken ? QStringLiteral("A %1 style with this name already exists.")
                                   : QStringLiteral("A %1 style name cannot be empty.");
    GeneralU::ShowAlert(kind + heading,
                        sentence.arg(kind.toLower()) + GeneralU::gEOL + QStringLiteral("Choose a different name."),
                        nullptr);
}

} // namespace

void ccStyles::DoNew() {
    FPane* p = ftc();
    const auto doc = p ? p->getDoc() : fw::Ref<FDocument>();
    FTCUndoManager* undo = p ? p->getUndoManager() : nullptr;
    if (!doc || !undo || p->ReadOnly)
        return;
    const QString name = NameTxt->text().trimmed();
    if (name.isEmpty()) {
        alertName(bPara, false);
        return;
    }
    const bool taken = bPara ? doc->isParagraphStyleName(name) : doc->isCharacterStyleName(name);
    if (isNormal(name) || taken) {
        alertName(bPara, true);
        return;
    }
    fw::Ref<FTCharacterStyle> made;
    if (bPara) {
        auto style = fw::Ref<FTParagraphStyle>::make(p->link(), name);
        style->setId(doc->newStyleId());
        // A style started from the one shown keeps its font where the menu
        // could not show it (one not installed), as Update does.
        if (const auto shown = getCurrentParaStyle())
            keepUnlistedFont(*style, *shown);
        defineParagraphStyle(*style);
        doc->addParagraphStyle(style);
        SetupParaStyleMenu(name);
        SetParagraphStyle();
        made = style;
    } else {
        auto style = fw::Ref<FTCharacterStyle>::make(p->link(), name);
        style->setId(doc->newStyleId());
        if (const auto shown = getCurrentCharStyle())
            keepUnlistedFont(*style, *shown);
        defineCharacterStyle(*style);
        doc->addCharacterStyle(style);
        SetupCharStyleMenu(false, name);
        SetCharStyle();
        made = style;
    }
    undo->appendItem(fw::Ref<FUndoStylesChange>::make(
        *undo, bPara ? QStringLiteral("New Paragraph Style") : QStringLiteral("New Character Style"),
        fw::Ref<FTInsertionOffset>(), fw::Ref<FTInsertionOffset>(), QString(), QString(), fw::Ref<FTCharacterStyle>(),
        made));
    styleTablesChanged(false);
}

void ccStyles::styleTablesChanged(bool recompose) {
    // The tab selector offers the character styles.
    if (!bPara)
        if (FWindow* w = ItsWindow())
            w->UpdateTabSelect();
    FPane* p = ftc();
    if (!p)
        return;
    p->callTextChanged();
    // The style passes mark every paragraph they restyle.
    if (recompose)
        p->updateFull(true);
    p->setFocus(Qt::OtherFocusReason);
}

void ccStyles::DoUpdate() {
    FPane* p = ftc();
    const auto doc = p ? p->getDoc() : fw::Ref<FDocument>();
    FTCUndoManager* undo = p ? p->getUndoManager() : nullptr;
    if (!doc || !undo || p->ReadOnly)
        return;
    const QString name = NameTxt->text().trimmed();
    const fw::Ref<FTCharacterStyle> old =
        bPara ? fw::Ref<FTCharacterStyle>(getCurrentParaStyle()) : getCurrentCharStyle();
    if (!old)
        return;
    const QString oldName = old->getStyleName();
    const std::int64_t id = old->getId();
    if (!bPara || id != 0) {
        if (name.isEmpty()) {
            alertName(bPara, false);
            return;
        }
        const bool taken = bPara ? doc->isParagraphStyleName(name) : doc->isCharacterStyleName(name);
        if (!sameName(name, oldName) && (isNormal(name) || taken)) {
            alertName(bPara, true);
            return;
        }
    }
    // The style is made from the controls first: the span's copies depend
    // on what it defines. The document changes only after the span.
    fw::Ref<FTCharacterStyle> made;
    if (bPara) {
        // The default style keeps its own name: the field shows it as "Normal".
        auto style = fw::Ref<FTParagraphStyle>::make(p->link(), id == 0 ? oldName : name);
        style->setId(id);
        keepUnlistedFont(*style, *old);
        defineParagraphStyle(*style);
        made = style;
    } else {
        auto style = fw::Ref<FTCharacterStyle>::make(p->link(), name);
        style->setId(id);
        keepUnlistedFont(*style, *old);
        defineCharacterStyle(*style);
        made = style;
    }
    StyleChangeSpan span(*doc, bPara, id, made.get());
    if (bPara) {
        const auto style = made.as<FTParagraphStyle>();
        if (id == 0) {
            doc->setDefaultParagraphStyle(style);
        } else {
            if (!sameName(name, oldName))
                doc->deleteParagraphStyle(oldName);
            doc->addParagraphStyle(style);
        }
        SetupParaStyleMenu(id == 0 ? QStringLiteral("Normal") : name);
        SetParagraphStyle();
        if (span.start)
            doc->updateParagraphStyles(id, -1);
    } else {
        if (!sameName(name, oldName))
            doc->deleteCharacterStyle(oldName);
        doc->addCharacterStyle(made);
        SetupCharStyleMenu(false, name);
        SetCharStyle();
        if (span.start)
            doc->updateStyleRunStyles(id, -1);
    }
    span.changed();
    const auto item = fw::Ref<FUndoStylesChange>::make(
        *undo, bPara ? QStringLiteral("Update Paragraph Style") : QStringLiteral("Update Character Style"), span.start,
        span.end, span.before, span.after, old, made);
    item->keepParagraphs(span);
    undo->appendItem(item);
    styleTablesChanged(true);
}

} // namespace tv
