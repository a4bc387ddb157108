#pragma once
// The system's formatted document: the rich-text document with its style
// tables indexed both ways (character styles also by name, paragraph styles
// also by id, so reports, tab-stop texts and the style panel find a style in
// one keyed lookup), XML fragments inserted with their styles matched to the
// document's by name, the passes that keep style references consistent after
// a style changes, paragraphs that start with no space after them, and the
// pane told the page margins at the end of every load.
//
//   auto doc = fw::Ref<FDocument>::make();   // made as every document is:
//   doc->Constructor(control);               // bound (the control's background
//   doc->init();                             // shades the border), one paragraph
//   doc->getCharacterStyleNum(QStringLiteral("Em"));   // 0: no such style
//
// Style names compare ignoring letter case; the tables keep the order in
// which styles were added. Lookups of an absent name or id answer false, 0
// or the default paragraph style and never raise.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include <QHash>
#include <QString>

#include "richtext/FTDocument.h"

namespace fw {
class XmlNode;
}

namespace tv {

class FTStyled;

// What the document asks of the pane that shows it (FPane).
class FDocumentHost {
public:
    virtual ~FDocumentHost() = default;
    // The page margins, inches, after a document was read.
    virtual void XMLMargins(double left, double right, double top, double bottom) = 0;
    // The page's size, inches, after a document was read: the document's
    // own, which the views and every save keep until the user sets another.
    virtual void XMLPageSize(double width, double height) = 0;
    // The style panel to rebuild its menus (kind 0).
    virtual void updateStylesEditor(std::int64_t kind) = 0;
};

class FDocument : public FTDocument {
public:
    QString className() const override { return QStringLiteral("FDocument"); }

    // --- the style tables, indexed (FDocument.cpp) ---------------------------------------
    // Into the id table and the name index. A style whose name is held by
    // another takes over that one's id first, so the runs that used the old
    // definition show the new one; a style whose id is held by a style of
    // another name gets a fresh id (newStyleId), so a style read from a file
    // is never displaced by a new one. No entry is left behind under a key
    // nothing holds.
    void addCharacterStyle(const fw::Ref<FTCharacterStyle>& style) override;
    // Into the name table and the id index, with the same takeover of a
    // held name's id and fresh id for a held id. A named style under id 0,
    // which is the default paragraph style's, gets a fresh id too.
    void addParagraphStyle(const fw::Ref<FTParagraphStyle>& style) override;
    void clearCharacterStyles() override;
    // The default paragraph style stays.
    void clearParagraphStyles() override;
    // The indexed style of that id, else the default paragraph style.
    fw::Ref<FTParagraphStyle> getParagraphStyle(std::int64_t id) const override;
    bool hasCharacterStyle(const QString& name) const override { return isCharacterStyleName(name); }
    bool isCharacterStyleName(const QString& name) const;
    bool isCharacterStyleIndex(std::int64_t id) const { return bool(getCharacterStyle(id)); }
    bool isParagraphStyleIndex(std::int64_t id) const { return paragraphStyleIndices_.contains(id); }
    bool isParagraphStyleName(const QString& name) const { return hasParagraphStyle(name); }
    // 0 when the table holds no style of that name ("" among them).
    std::int64_t getParagraphStyleNum(const QString& name) const;
    std::int64_t getCharacterStyleNum(const QString& name) const;
    // Nothing for a name not held. Runs, paragraphs and stops keep the id
    // they carry; an unknown paragraph style id reads as the default style.
    void deleteCharacterStyle(const QString& name);
    void deleteParagraphStyle(const QString& name);
    // The style under the empty name when the table has one, else the
    // default paragraph style.
    fw::Ref<FTParagraphStyle> getDefaultParagraphStyle() const;
    // A fresh id from the process-wide counter that neither table holds
    // (nor 0): ids read from files and the counter, which starts again
    // with every run, cannot meet.
    std::int64_t newStyleId() const;

    // --- styles of an inserted fragment (FDocument.cpp) -------------------------------------
    // The fragment's paragraph style of that name adopted, under a fresh id
    // when its own is taken, unless the name is empty or the document has
    // a style of that name; nothing when the fragment has none.
    void adoptParagraphStyle(const QString& name);
    // The document's id for the fragment's character style of that id: the
    // document's style of its name, else the fragment's style adopted
    // (under a fresh id when its own is taken); 0 when the fragment defines
    // no such id.
    std::int64_t adoptCharacterStyle(std::int64_t fragmentId);
    // The fragment's styles, as the last insertion that carried them read them.
    QHash<QString, fw::Ref<FTParagraphStyle>> paragraphStyleMap;
    std::unordered_map<std::int64_t, fw::Ref<FTCharacterStyle>> characterStyleMap;
    // The paragraph styles adopted during the current insertion.
    std::vector<fw::Ref<FTParagraphStyle>> tempParagraphStyles;

    // --- inserting XML (FDocumentInsert.cpp) -------------------------------------------------
    // Inserts a fragment at the caret with its styles mapped by name. The
    // whole text is parsed and every paragraph and style read aside first:
    // a text that cannot be read raises UnsupportedFormatException with the
    // reason, and text, selection, caret and style tables stay as they
    // were. Only then do beforeChange and the deletion of the selection run
    // and the content go in. The style panel is told (kind 0).
    void insertXml(const QString& xml, bool takeAttributes, bool forceAttributes,
                   const std::function<void()>& beforeChange = {}) override;
    // The fragment's paragraph styles by name, its first (the source's
    // default) left out; a later one of a name replaces an earlier one.
    QHash<QString, fw::Ref<FTParagraphStyle>> xmlParagraphStylesMap(const fw::XmlNode& element) const;
    // The fragment's character styles by their id; a later one replaces.
    std::unordered_map<std::int64_t, fw::Ref<FTCharacterStyle>> xmlCharacterStylesMap(const fw::XmlNode& element) const;

    // --- style-run repair (FDocumentRepair.cpp) -----------------------------------------------
    // Every paragraph of style oldId gets newId (oldId again for -1) and
    // that style applied to it and its items.
    void updateParagraphStyles(std::int64_t oldId, std::int64_t newId);
    // Every run and tab of character style oldId gets newId (oldId again
    // for -1) and its attributes; newId 0 gives each its fallback style.
    // One pass over the paragraphs: each item's paragraph is the one the
    // pass is in. Tab stops are not touched.
    void updateStyleRunStyles(std::int64_t oldId, std::int64_t newId);
    // Whether a paragraph has that style; the span from offset 0 of the
    // first to the end of the last one then comes back (else start and end
    // stay as they were), and, when asked, the indexes of the paragraphs
    // that have it, in order.
    bool checkParagraphStyles(std::int64_t styleId, fw::Ref<FTInsertionOffset>& start,
                              fw::Ref<FTInsertionOffset>& end, std::vector<std::int64_t>* users = nullptr) const;
    // The same for the paragraphs with a run or tab of that character
    // style, whose tab-stop decorations are dropped to be drawn again.
    bool checkStyleRunStyles(std::int64_t styleId, fw::Ref<FTInsertionOffset>& start,
                             fw::Ref<FTInsertionOffset>& end, std::vector<std::int64_t>* users = nullptr);
    // The tab stops of the paragraph styles adopted by the current
    // insertion take the document's ids for the fragment's.
    void fixCharacterStyles();
    // The runs, tabs and (when it took them) tab stops of one fragment
    // paragraph take the document's ids for the fragment's; an item whose
    // id the fragment does not define loses its style and takes the
    // fallback of the paragraph style it will have. Ids of 0 or less (no
    // style, in either spelling) stay as they are.
    void fixCharacterStyles(FTParagraph& paragraph, std::int64_t paragraphStyleId, bool tookTabStops);
    // What an item takes when it leaves its character style: each attribute
    // its paragraph's style defines, else the default paragraph style's.
    // The default paragraph style itself for an item no paragraph holds.
    fw::Ref<FTCharacterStyle> createUndoCharacterStyle(const FTStyled& item) const override;
    // The paragraph of this document that holds the item; nil for none.
    fw::Ref<FTParagraph> findParagraph(const FTStyled& item) const;
    // The fallback style for items of a paragraph of that style: a new
    // unnamed style with a fresh id, in no table.
    fw::Ref<FTCharacterStyle> fallbackCharacterStyle(std::int64_t paragraphStyleId) const;

    // --- paragraphs and loading (FDocument.cpp) -----------------------------------------------
    // The base's new paragraph, with no space after it.
    fw::Ref<FTParagraph> addNewParagraph(const fw::Ref<FTParagraph>& after) override;
    // The pane that shows the document gets the page margins.
    void EndXMLLoad() override;
    // The pane's style panel asked to rebuild (through the pane).
    void UpdateStylesEditor(std::int64_t kind);
    // The pane that shows the document, which the document cannot reach
    // through its control's interface (the drawn control is a widget); nil
    // for none. Without one, a control that is itself a host is asked.
    void setHost(FDocumentHost* host) { host_ = host; }
    FDocumentHost* host() const;

protected:
    // Reading builds into an FDocument, so its paragraphs find the read
    // styles through the same indexes.
    fw::Ref<FTDocument> makeReadDocument() const override;
    // The fragment paragraph's style adopted and its character styles
    // mapped before it goes in.
    void prepareFragmentParagraph(const FragmentParagraph& fragment, const FTParagraph& target,
                                  bool takeAttributes) override;

private:
    // The span from offset 0 of the first paragraph that uses something to
    // the end of the last one; false (start and end untouched) for none.
    // The users' indexes go to users when given (replacing what it held).
    bool findSpan(const std::function<bool(FTParagraph&)>& uses, fw::Ref<FTInsertionOffset>& start,
                  fw::Ref<FTInsertionOffset>& end, std::vector<std::int64_t>* users) const;
    // Both indexes made again from the tables (after a read replaced them).
    void rebuildStyleIndexes();
    void styleTablesReplaced() override { rebuildStyleIndexes(); }
    static QString nameKey(const QString& name) { return name.toCaseFolded(); }

    FDocumentHost* host_ = nullptr;
    QHash<QString, fw::Ref<FTCharacterStyle>> characterStyleNames_;
    std::unordered_map<std::int64_t, fw::Ref<FTParagraphStyle>> paragraphStyleIndices_;
};

} // namespace tv
