#pragma once
// The rich-text document: its paragraphs (always at least one), the
// character and paragraph style tables, the page and its margins, the caret
// and the selection, the layout's pages and dirty paragraphs. The control
// holds it strongly; everything in it holds the control and the document
// weakly (FTBase).
//
// Made in two phases, because its parts refer back to it:
//   auto doc = FTDocument::make(control);   // one empty paragraph
//   doc->getParagraph(0)->getLength();      // 0
//
// Its operations live in the .cpp files of the areas that specify them:
// FTDocument.cpp (the record, paragraph list, style tables, margins),
// FTDocumentSelection.cpp, FTDocumentEditing.cpp, FTDocumentXml.cpp,
// FTDocumentText.cpp and FTDocumentLayout.cpp as they are built.
#include <cstdint>
#include <set>
#include <vector>

#include <QString>

#include <memory>

#include <QStringList>

#include "richtext/FTBase.h"
#include "richtext/FTUtilities.h"

namespace fw {
class Graphics;
}

namespace tv {

class FTParagraph;
class FTParagraphStyle;
class FTCharacterStyle;
class FTInsertionOffset;
class FTInsertionPoint;
class FTObject;
class FTPicture;
class FTSegment;
class FTPage;
class FTStyled;
class FTTabLeaders;
class RTFWriter;

class FTDocument : public FTBase {
public:
    // Which end of the selection the caret holds.
    enum class AnchorTag : std::int64_t { Left = 0, Right = 1, None = 2 };

    FTDocument();
    ~FTDocument() override;
    // A document bound to the control, holding one empty paragraph.
    static fw::Ref<FTDocument> make(const fw::Ref<FormattedTextInterface>& control);
    // The second phase of making one (a subclass made with fw::Ref::make):
    // binds it to the control and gives it its paragraph and caret.
    void Constructor(const fw::Ref<FormattedTextInterface>& control);

    QString className() const override { return QStringLiteral("FTDocument"); }

    // The page's margins and size, inches; printOffset is kept, never used.
    FTUtilities::DisplayMargins margins;
    FTUtilities::DocumentMargins docMargins;
    FTUtilities::PrintMarginOffset printOffset;

    // --- paragraphs ---------------------------------------------------------------------
    // Nil for a negative index or one past the last paragraph.
    fw::Ref<FTParagraph> getParagraph(std::int64_t index) const;
    std::int64_t getParagraphCount() const { return std::int64_t(paragraphs_.size()); }
    // Least form: inserts a paragraph at the index (appends past the end),
    // binds it to this document and renumbers the paragraphs after it.
    void insertParagraph(std::int64_t index, const fw::Ref<FTParagraph>& paragraph);
    // Least form: removes the paragraph at the index; the last one left is
    // never removed, so the document always keeps one paragraph.
    void removeParagraph(std::int64_t index);

    // --- positions ----------------------------------------------------------------------
    // A new position of this document, bias off.
    fw::Ref<FTInsertionOffset> newInsertionOffset(std::int64_t paragraph, std::int64_t offset);
    fw::Ref<FTInsertionOffset> getInsertionOffset() const;
    FTInsertionPoint* getInsertionPoint() const;
    virtual void setInsertionPoint(const FTInsertionOffset* position, bool flag);
    virtual void setInsertionPoint(const fw::Ref<FTParagraph>& paragraph, std::int64_t offset, bool flag);

    // The operations below that the undo items replay are virtual, so that
    // the undo kinds can be checked against a document that records calls.

    // --- selection (declared for the selection and navigation area) ----------------------
    virtual void deselectAll();
    virtual void deselectResizePictures();
    fw::Ref<FTPicture> getPictureAtOffset(const FTInsertionOffset& position);
    virtual void getSelectionRange(fw::Ref<FTInsertionOffset>& start, fw::Ref<FTInsertionOffset>& end) const;
    virtual bool isSelected() const;
    bool isInResizeMode() const;
    virtual void selectSegment(const FTInsertionOffset* a, const FTInsertionOffset* b);
    virtual void setResizePicture();
    void setResizePicture(const fw::Ref<FTPicture>& picture, const fw::Ref<FTParagraph>& paragraph);
    // Least form: the click position goes to the picture's handle test as
    // it stands (page coordinates come with the layout).
    void setResizePicture(const fw::Ref<FTPicture>& picture, const fw::Ref<FTParagraph>& paragraph, std::int64_t x,
                          std::int64_t y);
    // The first paragraph's picture in resize mode takes the handle under the
    // point; without one the resize picture is forgotten.
    void findResizeModePicture(std::int64_t x, std::int64_t y);
    fw::Ref<FTPicture> getResizePicture() const { return resizePicture_; }
    std::int64_t getResizeHandle() const { return resizeHandle_; }
    // Stores copies of the two ends; nil ends, or a start after the end,
    // clear both (paragraph −1), so that no item is selected.
    virtual void setSelectionRange(const FTInsertionOffset* start, const FTInsertionOffset* end);
    void blinkCaret(bool show);

    // --- editing (declared for the editing and XML area) --------------------------------
    virtual void combineParagraphs(std::int64_t index);
    virtual bool deleteCharacter(bool forward, fw::Ref<FTParagraph>& removedAttributes);
    virtual void deleteSegment(const FTInsertionOffset& start, const FTInsertionOffset& end);
    virtual void deleteSelected();
    fw::Ref<FTSegment> getSegment(const FTInsertionOffset* start, const FTInsertionOffset* end) const;
    QString getText() const;
    virtual QString getXML(const FTInsertionOffset& start, const FTInsertionOffset& end) const;
    virtual fw::Ref<FTParagraph> insertNewParagraph(const FTInsertionOffset& position);
    virtual void insertObject(const fw::Ref<FTObject>& item);
    virtual void insertPageBreak(const FTInsertionOffset& position);
    virtual void insertString(const QString& text, const fw::Ref<FTCharacterStyle>& style);
    // The document window's document maps the fragment's styles by name.
    virtual void insertXml(const QString& xml, bool takeAttributes, bool forceAttributes);
    void getRTF(RTFWriter& writer) const;

    // --- style tables -------------------------------------------------------------------
    // Nil when none has that id, or that name (letter case ignored).
    fw::Ref<FTCharacterStyle> getCharacterStyle(std::int64_t id) const;
    fw::Ref<FTCharacterStyle> getCharacterStyleByName(const QString& name) const;
    // The id of the character style of that name; 0 when none.
    std::int64_t getCharacterStyleNum(const QString& name) const;
    void addCharacterStyle(const fw::Ref<FTCharacterStyle>& style);
    // The style of that id, else the default paragraph style (nil without one).
    fw::Ref<FTParagraphStyle> getParagraphStyle(std::int64_t id) const;
    // Least form: the style new paragraphs and unknown style names take;
    // nil until the document's style tables set one.
    fw::Ref<FTParagraphStyle> defaultParagraphStyle;
    fw::Ref<FTParagraphStyle> getParagraphStyleByName(const QString& name) const;
    void addParagraphStyle(const fw::Ref<FTParagraphStyle>& style);
    const std::vector<fw::Ref<FTCharacterStyle>>& characterStyles() const { return characterStyles_; }
    const std::vector<fw::Ref<FTParagraphStyle>>& paragraphStyles() const { return paragraphStyles_; }
    // Every paragraph whose runs use that character style drops its
    // tab-stop decoration caches.
    void checkStyleRunStyles(std::int64_t characterStyleId);

    // --- what the paragraph items ask ---------------------------------------------------
    // The document's own tab leaders ("tl" of its XML).
    FTTabLeaders& tabLeaders() const { return *tabLeaders_; }
    // Least form: the character attributes an item takes when it leaves its
    // named style: those its paragraph's style defines (nothing defined when
    // the paragraph has no style); the document window's document will fall
    // back to its default paragraph style.
    virtual fw::Ref<FTCharacterStyle> createUndoCharacterStyle(const FTStyled& item) const;
    // Fits an inserted picture to the text area unless the control's check took it.
    void checkPicture(FTPicture& picture);
    // The text area, inches.
    double getMarginWidth() const { return docMargins.pageWidth - margins.left - margins.right; }
    double getMarginHeight() const { return docMargins.pageHeight - margins.top - margins.bottom; }
    // 144 on a high-resolution control, else 72.
    double getMonitorPixelsPerInch() const;
    fw::Color getPageBackgroundColor() const { return pageBackgroundColor; }
    fw::Color pageBackgroundColor = fw::rgb(255, 255, 255);
    // Least form: counts the restarts of the background refresh; its timer
    // comes with the layout.
    void restartUpdateData() { ++updateDataRestarts_; }
    std::int64_t updateDataRestarts() const { return updateDataRestarts_; }
    // What a read refused and left out, in words (damaged pictures).
    QStringList readProblems;

    // --- layout -------------------------------------------------------------------------
    // Least form (FTDocumentLayout.cpp): composes the dirty paragraphs, then
    // cuts every paragraph into page slices again (one page per printed
    // page in page view, one page otherwise) and lets the caret find its
    // slice. The incremental pagination comes with the layout.
    virtual void compose();
    // Draws the slices of one page one below the other from the top margin;
    // the height they took. Nothing for a page that does not exist.
    std::int64_t drawPage(fw::Graphics& g, std::int64_t page, bool printing, double scale);
    FTUtilities::DisplayMargins getDisplayMargins() const { return margins; }
    virtual void setDisplayMargins(const FTUtilities::DisplayMargins& m) { margins = m; }
    FTUtilities::DocumentMargins getDocumentMargins() const { return docMargins; }
    virtual void setDocumentMargins(const FTUtilities::DocumentMargins& m);
    // All four margins, and every paragraph to be composed again.
    void setMargins(const FTUtilities::DisplayMargins& m);
    void setPrintMarginOffsets(double, double, double, double) {}
    void adjustClippingPage();
    void markAllPagesDirty() { allPagesDirty_ = true; }
    bool allPagesDirty() const { return allPagesDirty_; }
    virtual void markAllParagraphsDirty();
    virtual void markDirtyParagraphsForSpellCheck();
    // Registers a paragraph index for composition.
    void markDirty(std::int64_t index) { dirtyIndexes_.insert(index); }
    // Registers the index when it names a paragraph; others (a copy's -1) are ignored.
    void setDirtyParagraph(std::int64_t index) {
        if (index >= 0 && index < getParagraphCount())
            markDirty(index);
    }
    // Least form: the layout's pages as the pagination leaves them; page i
    // has number i. Nil out of range.
    std::int64_t getNumberOfPages() const { return std::int64_t(pages_.size()); }
    fw::Ref<FTPage> getPage(std::int64_t index) const;
    // A new empty page at the end, numbered after the last.
    fw::Ref<FTPage> addPage();
    bool hasDirtyParagraphs() const { return !dirtyIndexes_.empty(); }
    // The page's left and right margins and its width, points at scale 1.
    double getLeftMarginWidth() const { return margins.left * 72; }
    double getRightMarginWidth() const { return margins.right * 72; }
    double getPageWidthLength() const { return docMargins.pageWidth * 72; }
    // Least form: the caret at a soft return keeps its place; the caret's
    // correction there comes with the document's navigation.
    virtual void adjustSoftReturnInsertion() {}
    const std::set<std::int64_t>& dirtyIndexes() const { return dirtyIndexes_; }

private:
    void renumberFrom(std::int64_t index);

    std::vector<fw::Ref<FTParagraph>> paragraphs_;
    std::vector<fw::Ref<FTCharacterStyle>> characterStyles_;
    std::vector<fw::Ref<FTParagraphStyle>> paragraphStyles_;
    std::vector<fw::Ref<FTPage>> pages_;
    fw::Ref<FTInsertionPoint> caret_;
    std::set<std::int64_t> dirtyIndexes_;
    bool allPagesDirty_ = false;
    std::unique_ptr<FTTabLeaders> tabLeaders_;
    std::int64_t updateDataRestarts_ = 0;
    // The selection once one was set (else the caret), and the picture in resize mode.
    bool selectionSet_ = false;
    fw::Ref<FTInsertionOffset> selectionStart_;
    fw::Ref<FTInsertionOffset> selectionEnd_;
    fw::Ref<FTPicture> resizePicture_;
    fw::Ref<FTParagraph> resizeParagraph_;
    std::int64_t resizeHandle_ = 0;
};

} // namespace tv
