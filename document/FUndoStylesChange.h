#pragma once
// The undo item of the style panel's new, update and delete commands for
// paragraph and character styles: the style before and after the change
// and, when content used the style, the span of paragraphs that use it
// with that span's XML before and after. Undo and redo put the tables back
// first, then have the style menus rebuilt (only when a pane shows the
// document), then put the span back and select it. An item that kept
// copies of the paragraphs the change restyled (keepParagraphs) exchanges
// those paragraphs' content with the copies, so that each side is in the
// document or in the item, never in both, and leaves the rest of the span
// alone; one without copies replaces the span with the saved XML through
// the document's mapped insertion. The copies are exact where the XML is
// not: its insertion gives each run of a character style that style's
// look again.
//
//   StyleChangeSpan span(doc, true, id);   // before the change: span, XML, copies
//   ...                                    // the tables, then the update pass
//   span.changed();                        // after it: the XML again
//   auto item = fw::Ref<FUndoStylesChange>::make(manager, "Update Paragraph Style",
//                                                span.start, span.end, span.before, span.after,
//                                                oldStyle, newStyle);
//   item->keepParagraphs(span);
//   manager.appendItem(item);
//
// The document is the one the item's control shows, whatever the control.
// The default paragraph style (id 0) is never in the tables: its update is
// undone and redone by installing the recorded style as the default.
#include <cstdint>
#include <vector>

#include <QString>

#include "framework/core/Ref.h"
#include "richtext/FTDocument.h"
#include "richtext/undo/FTCUndoBase.h"

namespace tv {

class FDocument;
class FTCharacterStyle;
class FTParagraph;
class FTParagraphStyle;

// The text side of a style update or delete, gathered around the change:
// the span of the paragraphs that use the style (selected), with the span's
// XML before the change and after it, and copies of those paragraphs before
// it. When no paragraph uses the style, start and end stay nil and nothing
// is kept.
class StyleChangeSpan {
public:
    // Before the change: a paragraph style's users when para, else those of
    // the character style. `applied`, when given, is the paragraph style
    // the change gives the users: a user whose every item already has the
    // look it gives (a style that defines no character attribute, say)
    // keeps its items as they are, so only its own attributes are copied.
    StyleChangeSpan(FDocument& doc, bool para, std::int64_t styleId, const FTCharacterStyle* applied = nullptr);
    // After the change (the tables and the update pass).
    void changed();

    fw::Ref<FTInsertionOffset> start;
    fw::Ref<FTInsertionOffset> end;
    QString before;
    QString after;
    // The users' indexes, and their copies before the change, in that order.
    std::vector<std::int64_t> users;
    std::vector<fw::Ref<FTParagraph>> usersBefore;
    // For each user, whether its copy holds the user's attributes, tag and
    // stops only, not its items.
    std::vector<bool> attributesOnly;

private:
    FDocument& doc_;
    // The XML before, with where each paragraph lies in it: the XML after
    // copies the paragraphs the change did not touch.
    FTDocument::RangeXml before_;
};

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
    // Undo and redo put the span's restyled paragraphs back from the
    // span's copies instead of its XML. The document must hold the state
    // after the change, as when the item is made.
    void keepParagraphs(const StyleChangeSpan& span);

    fw::Ref<FTParagraphStyle> originalParaStyle;
    fw::Ref<FTParagraphStyle> newParaStyle;
    fw::Ref<FTCharacterStyle> originalCharStyle;
    fw::Ref<FTCharacterStyle> newCharStyle;
    bool bPara = false;
    bool bNew = false;
    bool bDelete = false;
    QString newContent;
    QString originalContent;
    // The restyled paragraphs' indexes and, for each, the side of the
    // change that the document does not hold: before it while the change
    // stands, after it while undone. Empty when the span is put back from
    // its XML.
    std::vector<std::int64_t> keptIndexes;
    std::vector<fw::Ref<FTParagraph>> keptParagraphs;
    bool keptIsOriginal = true;
    // For each kept copy, whether it is of the attributes only: only those
    // are exchanged.
    std::vector<bool> keptAttributesOnly;

    // The document whose tables change; NilObjectException when the
    // control shows no FDocument any more.
    FDocument& Fdoc() const;

private:
    // One direction: the style that leaves the tables and the one that
    // enters them (either nil), then the menus and the content.
    void apply(const fw::Ref<FTCharacterStyle>& leaving, const fw::Ref<FTCharacterStyle>& entering,
               const QString& content, bool original);
    // The original (else the new) side of the kept paragraphs put into the
    // document unless it is there, then the span selected.
    void restoreParagraphs(bool original);
};

} // namespace tv
