#pragma once
// The undo item of the style panel's new, update and delete commands for
// paragraph and character styles: the style before and after the change
// and, when content used the style, the span of paragraphs that use it
// with that span's XML before and after. Undo and redo put the tables back
// first, then have the style menus rebuilt (only when a pane shows the
// document), then replace the span with the saved XML through the
// document's mapped insertion, and select the span.
//
//   auto item = fw::Ref<FUndoStylesChange>::make(manager, "Update Character Style",
//                                                start, end, before, after, oldStyle, newStyle);
//   manager.appendItem(item);
//
// The document is the one the item's control shows, whatever the control.
// The default paragraph style (id 0) is never in the tables: its update is
// undone and redone by installing the recorded style as the default.
#include <QString>

#include "framework/core/Ref.h"
#include "richtext/undo/FTCUndoBase.h"

namespace tv {

class FDocument;
class FTCharacterStyle;
class FTParagraphStyle;

class FUndoStylesChange : public FTCUndoBase {
public:
    // A nil style before means a new style, a nil style after a deleted
    // one; a paragraph style goes in as the character style it derives
    // from. Nil positions: the change touched no content.
    FUndoStylesChange(FTCUndoManager& manager, const QString& name, const fw::Ref<FTInsertionOffset>& start,
                      const fw::Ref<FTInsertionOffset>& end, const QString& xmlBefore, const QString& xmlAfter,
                      const fw::Ref<FTCharacterStyle>& before, const fw::Ref<FTCharacterStyle>& after);
    QString className() const override { return QStringLiteral("FUndoStylesChange"); }
    void undo() override;
    void redo() override;
    // The recorded span replaced by the XML, then selected.
    void changeContent(const QString& xml);

    fw::Ref<FTParagraphStyle> originalParaStyle;
    fw::Ref<FTParagraphStyle> newParaStyle;
    fw::Ref<FTCharacterStyle> originalCharStyle;
    fw::Ref<FTCharacterStyle> newCharStyle;
    bool bPara = false;
    bool bNew = false;
    bool bDelete = false;
    QString newContent;
    QString originalContent;

    // The document whose tables change; NilObjectException when the
    // control shows no FDocument any more.
    FDocument& Fdoc() const;

private:
    // One direction: the style that leaves the tables and the one that
    // enters them (either nil), then the menus and the content.
    void apply(const fw::Ref<FTCharacterStyle>& leaving, const fw::Ref<FTCharacterStyle>& entering,
               const QString& content);
};

} // namespace tv
