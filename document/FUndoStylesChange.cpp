// The undo of style-table changes.
#include "document/FUndoStylesChange.h"

#include "document/FDocument.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraphStyle.h"

namespace tv {

FUndoStylesChange::FUndoStylesChange(FTCUndoManager& manager, const QString& name,
                                     const fw::Ref<FTInsertionOffset>& start, const fw::Ref<FTInsertionOffset>& end,
                                     const QString& xmlBefore, const QString& xmlAfter,
                                     const fw::Ref<FTCharacterStyle>& before, const fw::Ref<FTCharacterStyle>& after)
    : FTCUndoBase(manager, name), newContent(xmlAfter), originalContent(xmlBefore) {
    startPosition = start;
    endPosition = end;
    bPara = bool(before.as<FTParagraphStyle>()) || bool(after.as<FTParagraphStyle>());
    if (bPara) {
        originalParaStyle = before.as<FTParagraphStyle>();
        newParaStyle = after.as<FTParagraphStyle>();
    } else {
        originalCharStyle = before;
        newCharStyle = after;
    }
    bDelete = !after;
    bNew = !before;
}

FDocument& FUndoStylesChange::Fdoc() const {
    const auto d = doc().as<FDocument>();
    if (!d)
        throw fw::NilObjectException(QStringLiteral("The style change has no document to undo in"));
    return *d;
}

void FUndoStylesChange::undo() {
    if (bPara)
        apply(newParaStyle, originalParaStyle, originalContent);
    else
        apply(newCharStyle, originalCharStyle, originalContent);
}

void FUndoStylesChange::redo() {
    if (bPara)
        apply(originalParaStyle, newParaStyle, newContent);
    else
        apply(originalCharStyle, newCharStyle, newContent);
}

void FUndoStylesChange::apply(const fw::Ref<FTCharacterStyle>& leaving, const fw::Ref<FTCharacterStyle>& entering,
                              const QString& content) {
    FDocument& d = Fdoc();
    const auto paragraphStyle = entering.as<FTParagraphStyle>();
    if (bPara && paragraphStyle && paragraphStyle->getId() == 0) {
        // The default paragraph style is replaced where it stands.
        d.defaultParagraphStyle = paragraphStyle;
    } else {
        // A leaving style goes when nothing replaces it, or when its
        // replacement has another name (a rename); an add of the same
        // name replaces it.
        const bool remove =
            leaving && (!entering || !fw::sameText(leaving->getStyleName(), entering->getStyleName()));
        if (remove) {
            if (bPara)
                d.deleteParagraphStyle(leaving->getStyleName());
            else
                d.deleteCharacterStyle(leaving->getStyleName());
        }
        if (paragraphStyle)
            d.addParagraphStyle(paragraphStyle);
        else if (entering)
            d.addCharacterStyle(entering);
    }
    // Without a pane nobody shows the menus; the tables and the text
    // change all the same.
    d.UpdateStylesEditor(0);
    if (startPosition)
        changeContent(content);
}

void FUndoStylesChange::changeContent(const QString& xml) {
    FDocument& d = Fdoc();
    d.insertXml(xml, true, false, [&] { deleteStoredRange(d); });
    d.selectSegment(startPosition.get(), endPosition.get());
}

} // namespace tv
