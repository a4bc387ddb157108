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
// FTDocumentText.cpp, FTDocumentRead.cpp (reading whole documents),
// FTDocumentExtend.cpp (extending the selection by keys),
// FTDocumentCommands.cpp, FTDocumentMoves.cpp, FTDocumentSegments.cpp,
// FTDocumentStyles.cpp; the layout in FTDocumentDirty.cpp (the dirty set),
// FTDocumentGeometry.cpp (page size, margins, lengths, clipping page),
// FTDocumentPages.cpp (page lookups), FTDocumentPagination.cpp and
// FTDocumentLayout.cpp (composition); and the others as they are built.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include <memory>
#include <optional>

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include "framework/core/PrinterGeometry.h"
#include "richtext/FTBase.h"
#include "richtext/FTDirtyIndexes.h"
#include "richtext/FTLayoutTimers.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTStyleTable.h"
#include "richtext/FTUtilities.h"

namespace fw {
class Graphics;
class XmlAttributeList;
class XmlDocument;
class XmlNode;
} // namespace fw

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
class FTStyleRun;
class FTTabLeaders;
class FTTabStop;
class FtcRtfReader;
class RTFWriter;

class FTDocument : public FTBase {
public:
    // Which end of the selection the caret holds; scripts see the numbers.
    enum class AnchorTag : std::int64_t { Left = 0, Right = 1, None = 2 };

    FTDocument();
    ~FTDocument() override;
    // A document bound to the control, opened as the control opens one: the
    // record made, then everything deleted, which leaves one empty paragraph.
    static fw::Ref<FTDocument> make(const fw::Ref<FormattedTextInterface>& control);
    // The first phase of making one (a subclass made with fw::Ref::make):
    // binds it to the control and sets every field to its default; no
    // paragraph yet. Nil control: NilObjectException.
    void Constructor(const fw::Ref<FormattedTextInterface>& control);
    // The second phase: what a subclass's hooks take part in (deleteAll, so
    // addNewParagraph reaches the override). make() runs both.
    virtual void init();

    QString className() const override { return QStringLiteral("FTDocument"); }
    // The control the document is bound to; NilObjectException without one
    // (what the geometry, the page lookups and the readers need).
    fw::Ref<FormattedTextInterface> requireControl() const;

    // The page's margins and size, inches; printOffset is kept, never used.
    FTUtilities::DisplayMargins margins;
    FTUtilities::DocumentMargins docMargins;
    FTUtilities::PrintMarginOffset printOffset;

    // --- the record (FTDocument.cpp) ------------------------------------------------------
    AnchorTag anchor = AnchorTag::None;
    // Set by the control while it handles typed input; nothing here reads it.
    bool isTyping = false;
    // The "version" element's attributes of the document XML.
    QString xmlCreator, xmlFileType, xmlFileVersion, xmlDocumentTag;
    // The gap between pages in the page view, pixels; the height of the one
    // long page of the other views, inches.
    std::int64_t pageSpace = 10;
    double normalViewPageHeight = 0;
    std::int64_t MonitorPixelsPerInch = 72;

    // A new document for the control holding copies of the paragraphs and of
    // both style tables (runs name their styles by id), every copy bound to
    // the new document and control. Nil control: NilObjectException. Each
    // paragraph copied is a step (WorkProgress, Building): a long text's
    // copy lets a listener answer events or stop it.
    virtual fw::Ref<FTDocument> clone(const fw::Ref<FormattedTextInterface>& control) const;
    // Releases what the document holds; its timers are stopped first.
    virtual void dispose();
    // Each paragraph's dump and a line end, an empty line between paragraphs.
    virtual QString dump() const;
    // OutOfBoundsException at the first paragraph without a page slice.
    void audit() override;
    // --- Layout: background passes (FTLayoutTimers.cpp) ------------------------------------
    // Makes the picture-data and spelling timers, both off; the
    // constructor's last step.
    virtual void startThreads();
    // Stops and drops both; already released: NilObjectException.
    virtual void releaseThreads();
    bool threadsRunning() const { return updateDataTimer && spellCheckTimer; }
    // Asks the picture-data timer for a pass; nothing without one.
    void restartUpdateData();
    // Every paragraph's spelling: a pass of the spelling timer (none:
    // NilObjectException), or at once before returning.
    virtual void checkSpelling(bool background);
    // Each paragraph's operation of that name, in order; an error ends the
    // walk at that paragraph and reaches the caller.
    virtual void clearMisspelledIndicators();
    virtual void checkPictureSizes();
    virtual void optimizeAllParagraphs();
    // With live spelling on, the paragraphs registered for composition are
    // marked for a spelling check (indexes past the last are passed over).
    virtual void markDirtyParagraphsForSpellCheck();
    // Owned here; each holds the document weakly.
    std::unique_ptr<FTUpdateDataTimer> updateDataTimer;
    std::unique_ptr<FTSpellCheckTimer> spellCheckTimer;

    // --- paragraphs (FTDocument.cpp) ------------------------------------------------------
    // Nil for a negative index or one past the last paragraph.
    fw::Ref<FTParagraph> getParagraph(std::int64_t index) const;
    std::int64_t getParagraphCount() const { return std::int64_t(paragraphs_.size()); }
    // The paragraphs in order, for walks over all of them that must not
    // copy a reference each (the text indices of every key).
    const std::vector<fw::Ref<FTParagraph>>& paragraphList() const { return paragraphs_; }
    fw::Ref<FTParagraph> getNextParagraph(std::int64_t index) const { return getParagraph(index + 1); }
    fw::Ref<FTParagraph> getPreviousParagraph(std::int64_t index) const { return getParagraph(index - 1); }
    // Nil: a paragraph in the default style at the end; else one right after
    // the given paragraph, styled like it. Marked dirty.
    virtual fw::Ref<FTParagraph> addNewParagraph(const fw::Ref<FTParagraph>& after);
    // A paragraph in the default style at the start of the document.
    virtual fw::Ref<FTParagraph> insertNewParagraph();
    // Splits the paragraph the position names at its offset; nil (nothing
    // changed) when it names none. The caret goes to the new paragraph's start.
    virtual fw::Ref<FTParagraph> insertNewParagraph(const FTInsertionOffset& position);
    virtual fw::Ref<FTParagraph> insertNewParagraph(const fw::Ref<FTParagraph>& paragraph, std::int64_t offset);
    // Appends a copy of the paragraph bound to this document (the number is not used).
    virtual fw::Ref<FTParagraph> insertParagraph(const fw::Ref<FTParagraph>& paragraph, std::int64_t unused);
    // Puts the paragraph itself at the index (appends past the end), binds
    // it to this document and renumbers; for readers and tests.
    void insertParagraph(std::int64_t index, const fw::Ref<FTParagraph>& paragraph);
    // Removes the paragraph at the index (cleared) and renumbers.
    void removeParagraph(std::int64_t index);
    // What an edit at the caret (a paste) can change, kept before it, so
    // that an edit that fails part of the way (memory running out) is taken
    // back whole: copies of the selection's paragraphs (the caret's without
    // one), the style tables, the selection and the caret. The paragraphs
    // after those an edit at the caret never changes (it splits and joins
    // only the ones it stands in): they are counted, not copied, and so the
    // take-back finds the changed ones by where the unchanged ones start,
    // not by positions taken before the edit split a run or a paragraph.
    struct EditBefore {
        std::int64_t first = 0;
        std::int64_t following = 0;
        fw::Ref<FTParagraph> firstFollowing;
        std::vector<fw::Ref<FTParagraph>> paragraphs;
        std::vector<fw::Ref<FTCharacterStyle>> characterStyles;
        std::vector<fw::Ref<FTParagraphStyle>> paragraphStyles;
        fw::Ref<FTInsertionOffset> caret, selectStart, selectEnd;
        bool selected = false;
    };
    EditBefore keepBeforeEdit() const;
    // The document as it was kept: the paragraphs the edit made or changed
    // replaced by the copies, styles it added gone, selection and caret
    // back; false, and nothing changed, when the paragraphs after the kept
    // ones are not where the count puts them (an edit beyond the caret's).
    // Allocates little: what was kept is put back as it is.
    bool restoreBeforeEdit(EditBefore& kept);
    // Joins the next paragraph to the one at the index; nothing at the last.
    virtual void combineParagraphs(std::int64_t index);
    // Removes the first paragraph of that id; nothing when none has it.
    virtual void deleteParagraph(std::int64_t id);
    // Clears every paragraph and empties the list.
    virtual void clearParagraphs();
    // Empties the list at once and frees the paragraphs (cleared) on the main
    // loop's next turn; elsewhere, or without an application, clearParagraphs.
    void releaseParagraphsLater();
    // A first paragraph that starts a page gets an empty paragraph before it.
    virtual void checkFirstParagraph();

    // --- positions (FTDocumentPositions.cpp) --------------------------------------------
    // A new position of this document, bias off.
    fw::Ref<FTInsertionOffset> newInsertionOffset(std::int64_t paragraph, std::int64_t offset);
    // The document-wide character index (paragraph ends count nothing).
    virtual std::int64_t insertionPointToOffset(std::int64_t paragraph, std::int64_t offset) const;
    // The character index of the paragraph's start; a paragraph not in the
    // document gives the document's length.
    virtual std::int64_t getParagraphStart(const FTParagraph& paragraph) const;
    // Index above the paragraph count: OutOfBoundsException.
    virtual std::int64_t getParagraphStart(std::int64_t index) const;
    virtual std::int64_t getLength() const;
    virtual std::int64_t getLineCount() const;
    // The text index of a paragraph's start and the paragraph that holds a
    // text index, where each paragraph end counts one (the indices an input
    // method speaks). An index past the text is held by the last paragraph.
    std::int64_t getTextIndexOfParagraph(std::int64_t paragraph) const;
    std::int64_t findParagraphAtTextIndex(std::int64_t index) const;
    // A paragraph's length changed: the starts of those after it are stale.
    void paragraphLengthChanged(std::int64_t index) const;
    // What a reader of the whole text (a screen reader's client) has to
    // read again since it last took this: no paragraph before `from`
    // changed or moved, and none of the last `keptAtEnd` changed its text;
    // with `listChanged`, paragraphs came, went or moved from `from` on, and
    // those at the end are the same as before only as far as they are the
    // same objects. Taking it starts the next. A key typed costs the reader
    // its paragraph, not the text.
    struct ReaderChanges {
        std::int64_t from = std::numeric_limits<std::int64_t>::max();
        std::int64_t keptAtEnd = std::numeric_limits<std::int64_t>::max();
        bool listChanged = false;
    };
    ReaderChanges takeReaderChanges() const { return std::exchange(readerChanges_, ReaderChanges{}); }
    std::int64_t getNextAbsoluteIndex() const { return getParagraphCount(); }
    // The position under a point of the control (as its mouse events give
    // it): for clicks, a point above or below a page's text gives the page's
    // begin or end, one below the last page the last page's end; nil without
    // pages or beside the slices. findXYOffset, for the pointer, answers nil
    // wherever no text lies under the point.
    virtual fw::Ref<FTInsertionOffset> findInsertionOffset(std::int64_t x, std::int64_t y) const;
    virtual fw::Ref<FTInsertionOffset> findXYOffset(std::int64_t x, std::int64_t y) const;
    // True at offset 0 and at the start of every line after the first; a
    // position naming no paragraph: NilObjectException.
    virtual bool isOffsetBetweenLines(const FTInsertionOffset& position) const;

    // --- characters and words (FTDocumentWords.cpp) -----------------------------------------
    // The character after the position in the text with objects (an object
    // is code 0); empty at a paragraph's end.
    virtual QString getCharacter(const FTInsertionOffset& position) const;
    // From the caret: forward to the end of the word under or after it,
    // backward to the start of the word before it; with skip also past the
    // dividers beyond. The caret does not move.
    virtual fw::Ref<FTInsertionOffset> findWordBoundaryAtInsertion(bool forward, bool skip) const;
    // The word around the caret, or around the position: true when a word
    // character of the paragraph stands on each side. Missing ends are made.
    virtual bool findWordBoundaryAtInsertion(fw::Ref<FTInsertionOffset>& start, fw::Ref<FTInsertionOffset>& end) const;
    virtual bool findWordBoundaryAtOffset(const FTInsertionOffset* position, fw::Ref<FTInsertionOffset>& start,
                                          fw::Ref<FTInsertionOffset>& end) const;
    virtual bool inSameWord(const FTInsertionOffset& first, const FTInsertionOffset& second) const;
    virtual std::int64_t getWordCount() const;
    // The UTF-16 units a position moves by (FTInsertionOffset::operator_add)
    // to pass `count` characters as the user sees them (grapheme clusters:
    // an emoji with its joiners and skin tone, a flag, a letter with its
    // marks), back for a negative count; each paragraph end is one, and a
    // position past its paragraph's end takes a step back to that end.
    // Stops at the document's ends.
    std::int64_t unitsOfCharacters(const FTInsertionOffset& from, std::int64_t count) const;
    // The position moved by `count` characters so; the position itself
    // where it names no paragraph.
    fw::Ref<FTInsertionOffset> movedByCharacters(const FTInsertionOffset& from, std::int64_t count) const;
    // The offset in the paragraph nearest `offset` that cuts no character
    // (an offset past the end is left to the caller).
    std::int64_t nearestCharacterOffset(const FTParagraph& paragraph, std::int64_t offset) const;

    // --- caret (FTDocumentSelection.cpp) -------------------------------------------------
    fw::Ref<FTInsertionOffset> getInsertionOffset() const;
    FTInsertionPoint* getInsertionPoint() const;
    virtual void setInsertionPoint(const FTInsertionOffset* position, bool flag);
    virtual void setInsertionPoint(const fw::Ref<FTParagraph>& paragraph, std::int64_t offset, bool flag);
    virtual void setInsertionPoint(std::int64_t paragraph, std::int64_t offset, bool flag);
    // A position of this document with the other's paragraph and offset, bias off.
    fw::Ref<FTInsertionOffset> newInsertionOffset(const FTInsertionOffset& position);
    // The caret reset, then at the start of the first paragraph.
    virtual void resetInsertionCaret();
    // By characters as the user sees them (unitsOfCharacters), each
    // paragraph end one step; a line boundary shows the caret at the lower
    // line's start.
    virtual void moveInsertionPoint(std::int64_t count, bool flag);
    virtual void moveInsertionPointToBeginning(bool flag);
    // No paragraph: OutOfBoundsException.
    virtual void moveInsertionPointToEnd(bool flag);
    // These need the caret in a paragraph (else NilObjectException).
    virtual void moveInsertionPointToParagraphStart(bool flag);
    virtual void moveInsertionPointToParagraphEnd(bool flag);
    virtual void moveInsertionPointToLineStart(bool flag);
    virtual void moveInsertionPointToLineEnd(bool flag);
    // Up or down by lines, never past the neighbouring paragraph, to the
    // place nearest x (drawing units at the scale).
    virtual void moveInsertionPointByLine(std::int64_t count, std::int64_t x, double scale);
    virtual void moveInsertionPointInCurrentLine(std::int64_t x, double scale);
    // The caret in that line at the place nearest x; bias on only at x 0.
    virtual void moveToLine(const fw::Ref<FTParagraph>& paragraph, std::int64_t line, std::int64_t x, double scale);
    // The offset of the caret place in the line nearest x: 0 above the
    // lines, length + 1 below them.
    virtual std::int64_t findLineOffset(const FTParagraph& paragraph, std::int64_t x, std::int64_t line,
                                        double scale) const;

    // The operations below that the undo items replay are virtual, so that
    // the undo kinds can be checked against a document that records calls.

    // --- selection (FTDocumentSelection.cpp) ----------------------------------------------
    // Nothing selected: nothing (no event). Otherwise the range cleared (one
    // SelectionChanged) and the caret put back where it stood, its
    // remembered offset kept; picture resize mode and the anchor stay.
    virtual void deselectAll();
    virtual void deselectResizePictures();
    // Copies of the ends (never nil: without a selection both at (0, 0)); in
    // resize mode the picture's one character.
    virtual void getSelectionRange(fw::Ref<FTInsertionOffset>& start, fw::Ref<FTInsertionOffset>& end) const;
    virtual bool isSelected() const;
    virtual bool isPositionSelected(const FTInsertionOffset& position) const;
    virtual std::int64_t getSelectionLength() const;
    virtual void getSelectedParagraphIndexes(std::int64_t& first, std::int64_t& last) const;
    virtual std::vector<fw::Ref<FTParagraph>> getSelectedParagraphs() const;
    bool isInResizeMode() const;
    // Ordered, biased, the old selection cleared first; equal, nil or unset
    // ends change nothing.
    virtual void selectSegment(const FTInsertionOffset* a, const FTInsertionOffset* b);
    virtual void selectSegment(std::int64_t startParagraph, std::int64_t startOffset, std::int64_t endParagraph,
                               std::int64_t endOffset);
    virtual void selectAll();
    virtual void setResizePicture();
    void setResizePicture(const fw::Ref<FTPicture>& picture, const fw::Ref<FTParagraph>& paragraph);
    // The point (the control's) made relative to where the picture lies
    // picks the handle being dragged.
    void setResizePicture(const fw::Ref<FTPicture>& picture, const fw::Ref<FTParagraph>& paragraph, std::int64_t x,
                          std::int64_t y);
    // The picture before the offset enters resize mode (with the handle under
    // the point); any other item there ends the mode.
    void setResizePicture(const fw::Ref<FTParagraph>& paragraph, std::int64_t offset, std::int64_t x, std::int64_t y);
    // The picture after the position enters resize mode; else the mode is forgotten.
    void setResizePictureAtOffset(const FTInsertionOffset& position);
    fw::Ref<FTParagraph> getResizeParagraph() const { return resizeParagraph_; }
    // A copy of the item before the position (a run cut to that one
    // character); the document is not changed.
    fw::Ref<FTObject> getObjectAtOffset(const FTInsertionOffset& position) const;
    // Copies of what the `units` after the position hold in its paragraph,
    // one an item (runs cut to their part), in order: what a key deleting a
    // character of several units takes.
    std::vector<fw::Ref<FTObject>> getObjectsAfter(const FTInsertionOffset& position, std::int64_t units) const;
    // Forgets the picture in resize mode without telling it.
    void clearResizePicture();
    // The first paragraph's picture in resize mode takes the handle under the
    // point; without one the resize picture is forgotten.
    void findResizeModePicture(std::int64_t x, std::int64_t y);
    fw::Ref<FTPicture> getResizePicture() const { return resizePicture_; }
    std::int64_t getResizeHandle() const { return resizeHandle_; }
    // Each form raises SelectionChanged once. No ends: cleared. Nil ends or a
    // start after the end: cleared (not swapped).
    virtual void setSelectionRange();
    virtual void setSelectionRange(const FTInsertionOffset* start, const FTInsertionOffset* end);
    virtual void setSelectionRange(std::int64_t startParagraph, std::int64_t startOffset, std::int64_t endParagraph,
                                   std::int64_t endOffset);
    // The anchor from where the caret stands in the selection.
    virtual void setAnchor();
    // Selects the selection again (two SelectionChanged).
    virtual void reselect();
    virtual void updateSelectionAndAnchor(bool found, FTInsertionOffset& start, FTInsertionOffset& end);
    void blinkCaret(bool show);

    // === Selection state and extending ========================================================
    // (FTDocumentPositions.cpp: the point searches; FTDocumentSelection.cpp:
    // the selection's lines; FTDocumentExtend.cpp: extending the selection.)
    //
    // The point searches take the control's display coordinates. The caret's
    // search (findInsertionOffset) answers the page's begin or end for a point
    // above or below a page's text and the last page's end below the last
    // page; the character's search answers nil there. Both answer the same
    // offset on a slice, a paragraph's continued slice included. The log's
    // twin writes "Doc a b c" (what the slice answered, that counted from the
    // slice's first line, and from the paragraph's start) to the application
    // log when the trace bit below is on, and nothing otherwise.
    static constexpr std::int64_t kTraceHitTests = 32;
    virtual fw::Ref<FTInsertionOffset> findInsertionOffsetLog(std::int64_t x, std::int64_t y) const;
    virtual fw::Ref<FTInsertionOffset> findCharacterOffset(std::int64_t x, std::int64_t y) const;
    // The caret to the point (its remembered offset recomputed, a soft
    // return's bias fixed); bias takes what the search found. False, nothing
    // changed, where the search finds nothing. The selection is not touched.
    virtual bool findInsertionPoint(std::int64_t x, std::int64_t y, bool& bias);
    // The paragraphs and lines the selection's ends stand on, or the caret's
    // twice without a selection. The start's line is the first selected line
    // of its paragraph (its last when none is); an end at a paragraph's start
    // counts as the last line of the paragraph before (line 0 in paragraph
    // 0); otherwise the end's line is the last selected line of its
    // paragraph, endLine left as given when none is.
    virtual void findSelectionLines(std::int64_t& startParagraph, std::int64_t& startLine,
                                    std::int64_t& endParagraph, std::int64_t& endLine) const;
    // The characters before the paragraph of that id; -1 when none has it.
    std::int64_t findParagraphOffset(std::int64_t id) const;

    // Shift with Left or Right: the end the anchor names moves by the amount
    // (0: nothing); crossing the fixed end reverses the selection and the
    // anchor, consuming it leaves the caret there with the anchor None. The
    // caret's remembered offset is recomputed at the end.
    virtual void addToSelection(std::int64_t amount);
    // One step for one anchor: true when start..end is to be shown.
    virtual bool addToSelectionAnchorLeft(std::int64_t amount, std::int64_t length, fw::Ref<FTInsertionOffset>& start,
                                          fw::Ref<FTInsertionOffset>& end);
    virtual bool addToSelectionAnchorNone(std::int64_t amount, std::int64_t length, fw::Ref<FTInsertionOffset>& start,
                                          fw::Ref<FTInsertionOffset>& end);
    virtual bool addToSelectionAnchorRight(std::int64_t amount, std::int64_t length,
                                           fw::Ref<FTInsertionOffset>& start, fw::Ref<FTInsertionOffset>& end);
    // Equal ends: nothing selected, the caret there (bias on when caretX is
    // 0, so a line boundary shows it at the lower line's start), the anchor
    // None, false. Otherwise true and nothing changes.
    virtual bool addToSelectionCheck(std::int64_t startParagraph, std::int64_t startOffset,
                                     std::int64_t endParagraph, std::int64_t endOffset, double caretX);
    // Shift with Up or Down: the moving end goes to the caret's remembered
    // offset on the line the amount away, which no line step recomputes.
    // A selection whose anchor is None is dropped.
    virtual void addToSelectionByLine(std::int64_t amount);
    virtual bool addToSelectionByLineAnchorLeft(std::int64_t amount, fw::Ref<FTInsertionOffset>& start,
                                                fw::Ref<FTInsertionOffset>& end);
    virtual bool addToSelectionByLineAnchorNone(std::int64_t amount, fw::Ref<FTInsertionOffset>& start,
                                                fw::Ref<FTInsertionOffset>& end);
    virtual bool addToSelectionByLineAnchorRight(std::int64_t amount, fw::Ref<FTInsertionOffset>& start,
                                                 fw::Ref<FTInsertionOffset>& end);
    // A line index outside its paragraph carried into the next (previous)
    // paragraph's first (last) line: true. Past the document's last line:
    // (last paragraph, its line count), false; before its first: (0, -1),
    // false. A line inside its paragraph: unchanged, false.
    virtual bool addToSelectionByLineRangeCheck(std::int64_t& paragraph, std::int64_t& line) const;
    // ==========================================================================================

    // --- the run at the caret and the selection's attributes (FTDocumentQueries.cpp) -------
    // The text run whose style the caret shows; nil in resize mode.
    virtual fw::Ref<FTStyleRun> getCurrentStyleRun() const;
    virtual fw::Ref<FTStyleRun> getCurrentStyleRun1() const;
    // An empty run at the caret, with the range that holds it; mark makes
    // its paragraph dirty.
    virtual fw::Ref<FTStyleRun> findEmptyStyleRun(fw::Ref<FTInsertionOffset>& start,
                                                  fw::Ref<FTInsertionOffset>& end, bool mark) const;
    // Visits the selection's paragraph copies and their items of non-zero
    // length in order; a visitor answering false ends the walk.
    void walkSelection(const std::function<bool(const FTParagraph&)>& paragraph,
                       const std::function<bool(const FTObject&)>& item) const;
    // With the argument false: true when every counted item has it; with
    // true: true when one has it. Without a selection, from the caret.
    virtual bool selectionBold(bool v) const;
    virtual bool selectionItalic(bool v) const;
    virtual bool selectionUnderline(bool v) const;
    virtual bool selectionStrikethrough(bool v) const;
    virtual bool selectionSubscript(bool v) const;
    virtual bool selectionSuperscript(bool v) const;
    virtual bool selectionMarked(bool v) const;
    // The value every counted item shares, "" or 0 when they differ; the
    // argument as soon as one item has it.
    virtual QString selectionFontName(const QString& v) const;
    virtual std::int64_t selectionFontSize(std::int64_t v) const;
    virtual std::int64_t selectionOpacity(std::int64_t v) const;
    virtual double selectionLineSpacing(double v) const;
    virtual FTParagraph::Alignment_Type selectionAlignment(FTParagraph::Alignment_Type v) const;
    // The first counted run's value; uniform tells whether all share it.
    virtual fw::Color selectionBackgroundColor(bool& uniform) const;
    virtual fw::Color selectionFontColor(bool& uniform) const;
    virtual bool selectionIsBackgroundColorDefined(bool& uniform) const;
    virtual QString selectionHyperLink(bool& newWindow) const;
    virtual bool selectionHyperLinkColor(fw::Color& normal, fw::Color& rollover, fw::Color& visited,
                                         fw::Color& disabled, bool& ulNormal, bool& ulRollover, bool& ulVisited,
                                         bool& ulDisabled) const;
    virtual bool selectionShadow(fw::Color& color, double& blur, double& offset, double& angle, double& transparency,
                                 double& size, bool v) const;

    // --- deleting (FTDocumentEditing.cpp) ------------------------------------------------
    // One character at the caret, as Qt's own fields delete: forward the
    // whole character after it (deleteUnitsAtCaret), back the code point
    // before it; true when two paragraphs were joined, and then a text-less
    // paragraph with the joined-away one's formatting.
    bool deleteCharacter(bool forward, fw::Ref<FTParagraph>& removedAttributes) {
        return deleteCharacter(forward, deleteUnitsAtCaret(forward), removedAttributes);
    }
    // The same with the units to take given (what an undone deletion took,
    // when it is done again); 0 at a paragraph's end (forward) or start.
    virtual bool deleteCharacter(bool forward, std::int64_t units, fw::Ref<FTParagraph>& removedAttributes);
    // The UTF-16 units one Delete (forward) or Backspace takes next to the
    // caret in its paragraph: the character after it whole, the code point
    // before it (a surrogate pair whole, a combining mark or the last part
    // of a joined emoji alone); 0 where the key joins paragraphs or finds nothing.
    std::int64_t deleteUnitsAtCaret(bool forward) const;
    // The characters between the two positions, in either order.
    virtual void deleteSegment(const FTInsertionOffset& start, const FTInsertionOffset& end);
    // deleteSegment with two lines to the application's log first.
    virtual void deleteSegmentLog(const FTInsertionOffset* start, const FTInsertionOffset* end);
    // The selection deleted, the caret at its start, composed.
    virtual void deleteSelected();
    // One empty paragraph, one page, the caret at the start, composed.
    virtual void deleteAll();

    // --- inserting (FTDocumentEditing.cpp) -----------------------------------------------
    virtual void insertString(const QString& text, const fw::Ref<FTCharacterStyle>& style);
    virtual void insertTabCharacter(const FTInsertionOffset& position, bool softReturn);
    virtual void insertStyleAtInsertion(const fw::Ref<FTParagraph>& paragraph, std::int64_t offset,
                                        const fw::Ref<FTCharacterStyle>& style);
    virtual void copyStyleAtInsertion(FTStyleRun& run) const;
    virtual void insertObject(const fw::Ref<FTObject>& item);
    virtual void insertPageBreak(const FTInsertionOffset& position);
    virtual void insertPicture(const fw::Ref<FTPicture>& picture);
    virtual void insertPicture(const QImage& image);
    // Copies of the range's paragraphs; empty for nil or reversed ends.
    virtual fw::Ref<FTSegment> getSegment(const FTInsertionOffset* start, const FTInsertionOffset* end) const;

    // --- range formatting (FTDocumentFormat.cpp) ---------------------------------------------
    // start must not lie after end; an end naming no paragraph changes
    // nothing. Nil ends: NilObjectException. Each ends with reselect().
    virtual void changeBackgroundColor(const FTInsertionOffset& start, const FTInsertionOffset& end);
    virtual void changeBackgroundColor(const FTInsertionOffset& start, const FTInsertionOffset& end, fw::Color c);
    virtual void changeBoldStyle(const FTInsertionOffset& start, const FTInsertionOffset& end, bool on);
    virtual void changeCharacterSpacing(std::int64_t spacing, const FTInsertionOffset& start,
                                        const FTInsertionOffset& end);
    virtual void changeCharacterStyle(const FTInsertionOffset& start, const FTInsertionOffset& end, std::int64_t id);
    virtual void changeFont(const QString& name, const FTInsertionOffset& start, const FTInsertionOffset& end);
    virtual void ChangeHyperLink(const FTInsertionOffset& start, const FTInsertionOffset& end, const QString& link,
                                 bool newWindow);
    virtual void ChangeHyperLinkColor(const FTInsertionOffset& start, const FTInsertionOffset& end, fw::Color normal,
                                      fw::Color rollover, fw::Color visited, fw::Color disabled, bool ulNormal,
                                      bool ulRollover, bool ulVisited, bool ulDisabled);
    virtual void changeItalicStyle(const FTInsertionOffset& start, const FTInsertionOffset& end, bool on);
    virtual void changeMark(const FTInsertionOffset& start, const FTInsertionOffset& end);
    virtual void changeMark(const FTInsertionOffset& start, const FTInsertionOffset& end, fw::Color c);
    virtual void changeOpacity(double opacity, const FTInsertionOffset& start, const FTInsertionOffset& end);
    // Whole paragraphs from start's to end's; unset ends are passed over.
    virtual void changeParagraphBackgroundColor(const FTInsertionOffset& start, const FTInsertionOffset& end);
    virtual void changeParagraphBackgroundColor(const FTInsertionOffset& start, const FTInsertionOffset& end,
                                                fw::Color c);
    virtual void changePlainStyle(const FTInsertionOffset& start, const FTInsertionOffset& end, bool on);
    virtual void changeShadow(bool has, fw::Color color, double offset, double blur, double transparency,
                              double angle, double size, const FTInsertionOffset& start, const FTInsertionOffset& end);
    virtual void changeSize(std::int64_t size, const FTInsertionOffset& start, const FTInsertionOffset& end);
    virtual void changeStrikeThrough(const FTInsertionOffset& start, const FTInsertionOffset& end, bool on);
    // Codes 0 plain, 1 bold, 2 italic, 3 underline, 4 strike-through, 5 superscript, 6 subscript.
    virtual void changeStyle(const FTInsertionOffset& start, const FTInsertionOffset& end, std::int64_t code,
                             bool on);
    virtual void changeSubscript(const FTInsertionOffset& start, const FTInsertionOffset& end, bool on);
    virtual void changeSuperscript(const FTInsertionOffset& start, const FTInsertionOffset& end, bool on);
    virtual void changeTextColor(const FTInsertionOffset& start, const FTInsertionOffset& end, fw::Color c);
    virtual void changeToLowerCase(const FTInsertionOffset& start, const FTInsertionOffset& end);
    virtual void changeToTitleCase(const FTInsertionOffset& start, const FTInsertionOffset& end);
    virtual void changeToUpperCase(const FTInsertionOffset& start, const FTInsertionOffset& end);
    virtual void changeUnderlineStyle(const FTInsertionOffset& start, const FTInsertionOffset& end, bool on);

    // --- text and RTF (FTDocumentText.cpp) -------------------------------------------------
    // Paragraphs joined by CR; tab 9, soft return 11, other objects a space.
    virtual QString getText() const;
    virtual QString getText(const FTInsertionOffset& start, const FTInsertionOffset& end) const;
    // getText() given to take piece by piece (a paragraph's text, then the
    // CR before the next), without the whole text made; stops when take
    // answers false, and answers whether it never did.
    bool eachTextPiece(const std::function<bool(QStringView piece)>& take) const;
    // getText() == text, found so.
    bool hasText(QStringView text) const;
    // The whole document, or a range with the document's full header.
    virtual QString getRTF() const;
    virtual QString getRTF(const FTInsertionOffset& start, const FTInsertionOffset& end) const;
    // A range with the page's margins given: a view that lays the text out
    // with narrow margins of its own hands the page's.
    QString getRTF(const FTInsertionOffset& start, const FTInsertionOffset& end,
                   const FTUtilities::DisplayMargins& page) const;
    // The style sheet, info group, page and margins into the writer.
    void getRTF(RTFWriter& writer) const;
    void getRTF(RTFWriter& writer, const FTUtilities::DisplayMargins& page) const;
    // Inserts RTF at the caret, replacing the selection only once the text
    // has been read; false for an empty text. A text that cannot be read
    // raises UnsupportedFormatException and changes nothing. The text's
    // characters past ASCII are characters (RTFUtilities::bytesOfText).
    virtual bool insertRtfString(const QString& rtf);
    // The same from RTF's own bytes (the clipboard's, a file's): 8-bit
    // characters are read in the text's code page, not as UTF-8.
    bool insertRtfBytes(const QByteArray& rtf);

    // --- document XML (FTDocumentXml.cpp) ------------------------------------------------
    virtual QString getXML() const;
    // The same text handed to `sink` in parts of about a megabyte as it is
    // written, never held whole (the end of a session keeps a long
    // document without memory for its whole text).
    void writeXML(const std::function<void(QStringView)>& sink) const;
    virtual QString getXML(const FTInsertionOffset& start, const FTInsertionOffset& end) const;
    // The same, with the range described to the RTF writer in the same walk
    // (its header first, with the page's margins given), for its getRTF to
    // write: the writer holds values only, so it can write the range later,
    // whatever the document has become by then.
    QString getXML(const FTInsertionOffset& start, const FTInsertionOffset& end, RTFWriter& rtf,
                   const FTUtilities::DisplayMargins& page) const;
    // A range's XML with where the text of each whole paragraph between its
    // ends lies in it, so that the range can be written again after a
    // change without writing anew what the change left alone.
    struct RangeXml {
        struct Part {
            fw::Ref<FTParagraph> paragraph;
            std::uint64_t dirtyCount = 0;
            qsizetype from = 0;
            qsizetype to = 0;
            // Where its item elements lie within it; -1 when not noted.
            qsizetype itemsFrom = -1;
            qsizetype itemsTo = -1;
        };
        QString text;
        std::vector<Part> parts;
    };
    // With `visit`, each whole paragraph of the range is handed to it just
    // after its XML is written, while the paragraph is at hand.
    RangeXml getXMLWithParts(const FTInsertionOffset& start, const FTInsertionOffset& end,
                             const std::function<void(const FTParagraph&)>& visit = {}) const;
    // What getXML(start, end) gives now, after a change that marked every
    // paragraph it altered dirty: a whole paragraph between the ends that
    // `before` holds in the same place, not marked dirty since, has its text
    // taken from there; the header and every other paragraph are written.
    // With `itemsKept`, a paragraph marked since whose items it answers true
    // for (the very items, unchanged) keeps their text from there too, and
    // only its own attributes and tag are written.
    QString getXMLAgain(const FTInsertionOffset& start, const FTInsertionOffset& end, const RangeXml& before,
                        const std::function<bool(const FTParagraph&)>& itemsKept = {}) const;
    // The root and its header ("version", "FTDocument", both style tables),
    // each element filled by its writer below, which a subclass may change.
    virtual void createXmlDocument(fw::XmlDocument& xml, fw::XmlNode& root) const;
    // "c", "ft", "fv", "dt" from the four getters.
    virtual void getXMLVersionAttributes(fw::XmlNode& element) const;
    // Margins, page size and colour, the control's default tab stop and
    // text colour (not when 0), the leaders.
    virtual void getXMLDocumentAttributes(fw::XmlNode& element) const;
    // The default paragraph style first, then the table's.
    virtual void getXMLParagraphStyleAttributes(fw::XmlDocument& xml, fw::XmlNode& container) const;
    virtual void getXMLCharacterStyleAttributes(fw::XmlDocument& xml, fw::XmlNode& container) const;
    // The "version" texts as the writer reads them.
    virtual QString getXMLCreator() const { return xmlCreator; }
    virtual QString getXMLFileType() const { return xmlFileType; }
    virtual QString getXMLFileVersion() const { return xmlFileVersion; }
    virtual QString getXMLDocumentTag() const { return xmlDocumentTag; }
    // The selection's XML, or an empty range at the caret; the range used comes back.
    virtual QString getSelectedXML(fw::Ref<FTInsertionOffset>& start, fw::Ref<FTInsertionOffset>& end) const;
    // Inserts a fragment at the caret. The whole text is read first: a text
    // that is not document XML or holds a DTD entity raises
    // UnsupportedFormatException with the reason and changes nothing (text,
    // selection and caret stay). Only once it is read does beforeChange run
    // (an undo step deletes its range there), then the selection goes and
    // the fragment is placed. No size is refused here: the engine's own
    // snapshots can be as large as the document, and the readers of files,
    // the clipboard and drops hold outside text to their own caps before it
    // comes here. The document window's document maps the fragment's styles
    // by name.
    virtual void insertXml(const QString& xml, bool takeAttributes, bool forceAttributes,
                           const std::function<void()>& beforeChange = {});
    // A fragment at the end; a selection is given up, never deleted.
    virtual void appendXML(const QString& xml);
    // The other control's whole document at the end.
    virtual void appendFTC(const fw::Ref<FormattedTextInterface>& other);
    // The segment's paragraphs at the caret, by way of their document XML.
    // With takeParagraphs the segment's own paragraphs, held by no one else,
    // are written (bound to a scratch document) instead of copies of them,
    // and freed once written: the segment ends empty.
    virtual void insertSegment(const fw::Ref<FTSegment>& segment, bool takeParagraphs = false);
    // Hooks of a subclass; nothing here.
    virtual void SaveXML(fw::XmlDocument&, fw::XmlNode&) const {}
    virtual void LoadXMLItem(const fw::XmlNode&) {}
    virtual void LoadXMLItemFromAttributeList(const fw::XmlAttributeList&) {}
    virtual void EndXMLLoad() {}
    // An item a reader hands over as its attributes, for the subclass's hook.
    void callXMLItemFromAttributeList(const fw::XmlAttributeList& attributes) {
        LoadXMLItemFromAttributeList(attributes);
    }

    // --- style tables (FTDocument.cpp) --------------------------------------------------
    // Nil when none has that id, or that name (letter case ignored).
    fw::Ref<FTCharacterStyle> getCharacterStyle(std::int64_t id) const;
    fw::Ref<FTCharacterStyle> getCharacterStyle(const QString& name) const { return getCharacterStyleByName(name); }
    fw::Ref<FTCharacterStyle> getCharacterStyleByName(const QString& name) const;
    // The id of the character style of that name; 0 when none.
    std::int64_t getCharacterStyleNum(const QString& name) const;
    virtual bool hasCharacterStyle(const QString& name) const;
    // Replaces a style of the same id; keeps the table's order. Nil: NilObjectException.
    virtual void addCharacterStyle(const fw::Ref<FTCharacterStyle>& style);
    virtual void clearCharacterStyles();
    // The default paragraph style when the table has none of that id or name.
    virtual fw::Ref<FTParagraphStyle> getParagraphStyle(std::int64_t id) const;
    fw::Ref<FTParagraphStyle> getParagraphStyleByName(const QString& name) const;
    bool hasParagraphStyle(const QString& name) const;
    // Replaces a style of the same name. Nil: NilObjectException.
    virtual void addParagraphStyle(const fw::Ref<FTParagraphStyle>& style);
    // The default paragraph style stays.
    virtual void clearParagraphStyles();
    const std::vector<fw::Ref<FTCharacterStyle>>& characterStyles() const { return characterStyles_.all(); }
    const std::vector<fw::Ref<FTParagraphStyle>>& paragraphStyles() const { return paragraphStyles_.all(); }
    // The host's default paragraph style, or one in the control's font, size
    // and colour with 0.15 inches after; its id is 0.
    virtual fw::Ref<FTParagraphStyle> createDefaultParagraphStyle();
    fw::Ref<FTParagraphStyle> getDefaultParagraphStyle() const { return defaultParagraphStyle; }
    // Id 0, never in the table; what new paragraphs and unknown ids and names take.
    fw::Ref<FTParagraphStyle> defaultParagraphStyle;

    // --- what the paragraph items ask ---------------------------------------------------
    // The document's own tab leaders ("tl" of its XML).
    FTTabLeaders& tabLeaders() const { return *tabLeaders_; }
    // The character attributes an item takes when it leaves its named
    // style: here those its paragraph's style defines; the program's
    // document falls back to its default paragraph style as well.
    virtual fw::Ref<FTCharacterStyle> createUndoCharacterStyle(const FTStyled& item) const;
    // Fits an inserted picture to the text area unless the control's check
    // took it; a text area of no size fits nothing.
    void checkPicture(FTPicture& picture);
    // The text area, inches.
    double getMarginWidth() const { return docMargins.pageWidth - margins.left - margins.right; }
    double getMarginHeight() const { return docMargins.pageHeight - margins.top - margins.bottom; }
    // The control's pixels per inch: 144 on a high-resolution control, else
    // 72 (MonitorPixelsPerInch keeps what it was when the document was made).
    double getMonitorPixelsPerInch() const;
    fw::Color getPageBackgroundColor() const { return pageBackgroundColor; }
    fw::Color pageBackgroundColor = fw::rgb(255, 255, 255);
    // What a read refused and left out, in words (damaged pictures).
    QStringList readProblems;

    // === Layout: dirty paragraphs (FTDocumentDirty.cpp) ===================================
    // The indexes of the paragraphs to compose again. Keys are not shifted
    // when paragraphs come or go: composition also takes every paragraph
    // whose own dirty flag is set, so a shifted key loses nothing.
    // Registers the index when it names a paragraph; others (a copy's -1) are ignored.
    void setDirtyParagraph(std::int64_t index) {
        if (index >= 0 && index < getParagraphCount())
            dirtyIndexes_.insert(index);
    }
    void markDirty(std::int64_t index) { setDirtyParagraph(index); }
    // The key goes; a paragraph there that is still dirty is composed all
    // the same, by its flag.
    void setCleanParagraph(std::int64_t index);
    void clearDirtyParagraphs() {
        dirtyIndexes_.clear();
        flagsUnkeyedFrom(0);
    }
    std::vector<std::int64_t> getDirtyIndexes() const;
    // The keys one at a time, without a list of them all (a long text's
    // open has one a paragraph): the least at or above index, none past the
    // last; and how many there are.
    std::optional<std::int64_t> firstDirtyIndexFrom(std::int64_t index) const {
        return dirtyIndexes_.firstFrom(index);
    }
    std::size_t dirtyIndexCount() const { return dirtyIndexes_.size(); }
    std::set<std::int64_t> dirtyIndexes() const { return dirtyIndexes_.toSet(); }
    bool hasDirtyParagraphs() const { return !dirtyIndexes_.empty(); }
    // Moves on with every change a paragraph's text may have had (its
    // length made to be counted again) and every change of the paragraph
    // list: while it stands still, the text is what it was, so what was
    // worked out of the whole text still holds.
    std::uint64_t contentStamp() const { return contentStamp_; }
    // Every later page to be laid out again (read by the page view's composition).
    void markAllPagesDirty() { allPagesDirty_ = true; }
    bool allPagesDirty() const { return allPagesDirty_; }
    // The set emptied, then every paragraph made dirty.
    virtual void markAllParagraphsDirty();
    // After a change that marked every paragraph it altered: every other
    // paragraph whose lines do not stand as composed for the current width,
    // page height and view (FTParagraph::isComposedFor) made dirty too, and
    // every page.
    void markUncomposedParagraphsDirty();
    // The paragraph at the index made dirty (nothing for none): what a
    // paragraph move calls on both paragraphs it touches.
    void markParagraphDirty(std::int64_t index);
    // The selection's paragraphs (the caret's without one) made dirty.
    virtual void markDirtySelectedParagraphs();
    // The set rebuilt from the paragraphs' own dirty flags.
    void scanForDirtyParagraphs();
    // Every paragraph from the index on takes its place in the list as its index.
    void updateParagraphIndexes(std::int64_t start) { renumberFrom(start); }

    // === Layout: page geometry (FTDocumentGeometry.cpp) ===================================
    // Inches for sizes and margins; "lengths" are pixels at zoom 1 (inches
    // × the control's pixels per inch); display positions add the page gap
    // to lengths × the zoom. The setters and the readers hold the page and
    // its margins through clampPageSetup (a size from outside could ask for
    // a giant picture or leave no text area).
    static constexpr double kMinPageInches = 1, kMaxPageInches = 50, kMinTextAreaInches = 0.5;
    // Holds a page to 1 … 50 inches each way and its margins to at least
    // half an inch of text area each way (two opposite margins too wide
    // shrink in proportion); a size or margin that is no finite number
    // counts 0, as a text that is no number reads, and a negative margin 0.
    static void clampPageSetup(FTUtilities::DocumentMargins& page, FTUtilities::DisplayMargins& margins);
    double getTopMargin() const { return margins.top; }
    double getBottomMargin() const { return margins.bottom; }
    double getLeftMargin() const { return margins.left; }
    double getRightMargin() const { return margins.right; }
    // One margin alone yields to the text area; the opposite one stays.
    void setTopMargin(double inches);
    void setBottomMargin(double inches);
    void setLeftMargin(double inches);
    void setRightMargin(double inches);
    // All four margins, then every paragraph to be composed again.
    void setMargins(double left, double right, double top, double bottom);
    void setMargins(const FTUtilities::DisplayMargins& m);
    FTUtilities::DisplayMargins getDisplayMargins() const { return margins; }
    // Restores the margins (held to the page); marks nothing dirty.
    virtual void setDisplayMargins(const FTUtilities::DisplayMargins& m);
    double getPageWidth() const { return docMargins.pageWidth; }
    double getPageHeight() const { return docMargins.pageHeight; }
    void setPageWidth(double inches);
    void setPageHeight(double inches);
    // Both, then the clipping page made to fit.
    void setPageSize(double width, double height);
    FTUtilities::DocumentMargins getDocumentMargins() const { return docMargins; }
    virtual void setDocumentMargins(const FTUtilities::DocumentMargins& m);
    std::int64_t getPageSpace() const { return pageSpace; }
    void setPageSpace(std::int64_t pixels) { pageSpace = pixels; }
    void setMonitorPixelsPerInch(std::int64_t ppi) { MonitorPixelsPerInch = ppi; }
    // The height of the one long page outside the page view, inches.
    void setNormalViewLength(double inches) { normalViewPageHeight = inches; }
    void setPageBackgroundColor(fw::Color c) { pageBackgroundColor = c; }
    // The shadow colour at the index (0 at the page's edge … 6);
    // OutOfBoundsException outside.
    fw::Color getPageBorderColor(std::int64_t index) const;
    // The seven shadow colours graded from the colour lightened by 39.
    void computeBorderColors(fw::Color base);
    fw::Color getMarginGuideColor() const;
    bool showMarginGuides() const;
    // The print offsets stay 0: the printer's own margins are used.
    void setPrintMarginOffsets(double, double, double, double) {}
    // Whole inches of text width.
    std::int64_t getDocumentWidth() const;
    // The margins in points (72 per inch, whatever the screen).
    double getLeftMarginWidth() const { return margins.left * 72; }
    double getRightMarginWidth() const { return margins.right * 72; }
    double getTopMarginWidth() const { return margins.top * 72; }
    double getBottomMarginWidth() const { return margins.bottom * 72; }
    // The page's width in pixels at zoom 1 (not rounded).
    double getPageWidthLength() const;
    // The page's height (the long page's outside the page view) in whole
    // pixels at zoom 1. These need the control: NilObjectException without.
    std::int64_t getPageHeightLength() const;
    // Where page n starts at the zoom: n × (height length × zoom + gap), truncated once.
    std::int64_t getPageTop(std::int64_t page, double scale) const;
    std::int64_t getStartOfPageDistance(std::int64_t page) const;
    // What the vertical scroll bar spans: every page with its gap in the
    // page view; the long page and its top and bottom margins otherwise.
    double getTotalPageLength() const;
    // A change of zoom: every paragraph dirty, then each item told.
    void scale();
    void notifyChangeScale();
    // The off-screen picture a page is painted into, the size the view
    // needs (at most kMaxClippingPixels: a larger one is scaled down to it);
    // a picture of the right size is kept. Adjusting only notes the size:
    // the picture is made when it is first asked for, since most documents
    // given a control (one read from a paste, a drop or a file before it is
    // adopted) are never drawn, and a page's picture is megabytes.
    void adjustClippingPage();
    QImage* getClippingPage();
    // The picture given back (its size is kept): the next drawing makes it again.
    void releaseClippingPage() { clippingPage_.reset(); }
    bool holdsClippingPage() const { return clippingPage_.has_value(); }
    static constexpr std::int64_t kMaxClippingPixels = 16LL * 1024 * 1024;

    // === Layout: page lookup and navigation (FTDocumentPages.cpp) ========================
    std::int64_t getNumberOfPages() const { return std::int64_t(pages_.size()); }
    // Nil out of range.
    fw::Ref<FTPage> getPage(std::int64_t index) const;
    // A new empty page at the end, numbered after the last.
    fw::Ref<FTPage> addPage();
    // Every page cleared and dropped.
    void clearPages();
    // The layout is the one long page of the views other than page view,
    // whose slices are made when first asked for (FTPage).
    bool holdsLongPage() const;
    // The page at a vertical display position (not held to the pages); 0
    // outside the page view. Needs the control.
    std::int64_t findVisiblePage(std::int64_t y) const;
    bool isPageVisible(std::int64_t page, std::int64_t scrollY, std::int64_t height) const;
    // The control's vertical scroll bar to the top of the page (its maximum at most).
    void moveToPage(std::int64_t page);
    fw::Ref<FTPage> findPageContainingPicture(const FTPicture* picture) const;
    // The lowest page at or after the start page − 1 that shows the line
    // holding the offset; -1 when none does (the start page -1: from 0).
    // Nil paragraph: NilObjectException.
    std::int64_t findParagraphPage(const FTParagraph* paragraph, std::int64_t offset, bool bias,
                                   std::int64_t startPage) const;
    // The paragraph before the first one on the page (0 at the start).
    std::int64_t findStartParagraph(std::int64_t page) const;
    // How far down the paragraph of that id starts; -1 when none has it.
    std::int64_t findParagraphHeightOffset(std::int64_t id) const;
    // The paragraphs on the pages on screen, widened by the counts, made dirty.
    void markAllVisibleParagraphsDirty(std::int64_t pagesBefore, std::int64_t pagesAfter);

    // === Layout: pagination and composition (FTDocumentPagination.cpp, FTDocumentLayout.cpp)
    // Composes the dirty paragraphs and lays out as much as their change can
    // move: in the page view the pages from two before the first changed
    // paragraph's to two after the last's (to the end when heights changed);
    // otherwise one long page of one slice per paragraph. A paragraph count
    // other than the last composition's lays out every later page too, so
    // a removed paragraph leaves no gap whoever removed it; a view other
    // than the last composition's composes every paragraph again (the
    // slices of one view are no layout of another).
    virtual void compose();
    // The dirty paragraphs composed (the set emptied); the lowest and
    // highest index composed and whether a line count or height changed.
    void composeParagraphs(std::int64_t& first, std::int64_t& last, bool& heightsChanged);
    void composePageViewPages();
    // Nothing when no paragraph is dirty, unless asked (a paragraph went).
    void composeNormalViewPages(bool evenIfClean = false);
    void composeNormalProxies(std::int64_t first, std::int64_t last);
    void composeNormalPages();
    // The whole document cut into pages from the first.
    void composePartial();
    void clearParagraphProxies();
    // Cuts the paragraphs first … last (to the end when asked) into slices
    // that fit the text height of a page, continuing after paragraph first − 1.
    // Until settled, it stops at the first paragraph after last whose
    // slices would come out as they stand, and answers its index; -1 when
    // it cut every paragraph of the range.
    std::int64_t composePageProxies(std::int64_t first, std::int64_t last, bool toEnd, bool untilSettled = false);
    // Fills the pages from the first with the slices; with heights unchanged
    // pages after the last keep what they hold. Surplus pages go.
    void composePagePages(std::int64_t firstPage, std::int64_t lastPage, bool heightsChanged);
    // The page at the index cleared, or a new one at the end (the host's
    // own when it supplies one); nil when an unforced existing page is not needed.
    fw::Ref<FTPage> addNewPage(std::int64_t index, bool force);
    // The text height of a page in points.
    double pageTextHeight() const;
    // Draws the slices of one page one below the other from the top margin;
    // the height they took. Nothing for a page that does not exist.
    std::int64_t drawPage(fw::Graphics& g, std::int64_t page, bool printing, double scale);
    // How many paragraphs the compositions composed into lines (for the benchmark).
    std::int64_t composedParagraphCount() const { return composedParagraphs_; }

    // --- Layout: drawing and printing (FTDocumentDraw.cpp, FTDocumentPrint.cpp) -------------
    // Draws into the control's display picture: the pages in the band from
    // |y| to |y| + height in page view, else the visible window of page 0
    // (height unused). x and y are the control's display offsets (y 0 at
    // the document's top, negative when scrolled down).
    virtual void draw(std::int64_t x, std::int64_t y, std::int64_t height);
    virtual void drawPageViewMode(std::int64_t x, std::int64_t y, std::int64_t height);
    // In page view, the band top … bottom (page coordinates) of one page
    // drawn again where drawPageViewMode puts the page, as far down as the
    // display shows it; the display
    // rectangle it changed, or nothing when the page is outside the visible
    // band (nothing drawn) or the band could not stand alone (what is
    // outside it may be stale). With pagesBelow the visible pages after it
    // are drawn whole too, inside the rectangle.
    std::optional<QRect> drawPageBand(std::int64_t x, std::int64_t y, std::int64_t height, std::int64_t page,
                                      double top, double bottom, bool pagesBelow = false);
    // In page view at a pixel ratio of 1, the display's rows top … bottom
    // of the page (page coordinates) moved dy pixels down (up when
    // negative), as far as the display holds them. The display rectangle
    // changed comes back with the rows of the page the move covered
    // without pixels to bring (they lay off the display), to be drawn; nothing,
    // with nothing moved, when the page is not in view.
    struct MovedRows {
        QRect shown;
        std::vector<std::pair<double, double>> bare;
    };
    std::optional<MovedRows> moveDrawnRows(std::int64_t x, std::int64_t y, std::int64_t height, std::int64_t page,
                                           std::int64_t top, std::int64_t bottom, std::int64_t dy);
    // The last composition that composed paragraphs changed a line count
    // or a height (so moved what follows), or laid out every page.
    bool lastCompositionMovedLines() const { return lastCompositionMoved_; }
    // No page 0: OutOfBoundsException.
    virtual void drawNormalViewMode(std::int64_t x, std::int64_t y);
    // Prints the pages of the job's range (its firstPage … lastPage; the
    // two numbers given are not read) at the printer's resolution: laid
    // out again in pages for the printable area at zoom 1, the margins less
    // the unprintable strips, so the text keeps its place on the paper.
    // Page size, margins, zoom, the update flag and the printer are given
    // back on every path. A resolution of 0 or below, or a page without a
    // printable area: InvalidArgumentException, nothing changed.
    virtual void print(fw::Graphics& g, const fw::PrinterGeometry& printer, std::int64_t firstPage,
                       std::int64_t lastPage);
    // The printer while print runs; nil otherwise.
    const fw::PrinterGeometry* getPrinterSetup() const { return printer_ ? &*printer_ : nullptr; }
    void setPrinterSetup(const fw::PrinterGeometry* printer) {
        printer_ = printer ? std::optional<fw::PrinterGeometry>(*printer) : std::nullopt;
    }
    // Composition lays out in pages whatever the view while this is set (printing).
    bool pagedLayout() const { return pagedLayout_; }
    void setPagedLayout(bool on) { pagedLayout_ = on; }

    // --- pictures at positions (FTDocumentSelection.cpp) and points (FTDocumentPositions.cpp)
    // The picture before the position (at offset 0 a leading picture); nil
    // when another item stands there. A paragraph index outside the
    // document: NilObjectException.
    fw::Ref<FTPicture> getPictureAtOffset(const FTInsertionOffset& position);
    // The picture right after the position, nil when none (what the
    // picture-resize undo item keeps: the picture's own start).
    fw::Ref<FTPicture> getPictureAfterOffset(const FTInsertionOffset& position);
    // The picture under a point of the control, with its paragraph; false
    // (outputs nil) on no slice or no picture, false with the outputs left
    // as they were for a point below the last visible page.
    virtual bool isPointInPicture(std::int64_t x, std::int64_t y, std::int64_t scrollPosition,
                                  std::int64_t visibleHeight, fw::Ref<FTParagraph>& paragraph,
                                  fw::Ref<FTPicture>& picture) const;

    // --- reading documents (FTDocumentRead.cpp) ------------------------------------------
    // Each reader builds into a new document first and takes over what it
    // read only once the whole text was read. A text that cannot be read
    // raises the reader's error in words (the XML parser's with its line
    // and column) and leaves the paragraphs, styles, page, leaders, tag and
    // the control's defaults as they were. After a read the document holds
    // at least one paragraph and the caret stands at its start.
    // A blank text only leaves one empty paragraph (the caret unmoved).
    virtual void setXML(const QString& text);
    // RTF into the caret's paragraph with the page the text gives (the
    // control empties the document first).
    virtual void setRTF(const QString& text);
    // The same from a reader that has already read the whole text aside (so
    // a control can refuse a damaged text before it empties the document).
    // Takes the reader's paragraphs over (the reader keeps none after).
    void adoptRTF(FtcRtfReader& read);
    // One paragraph per line (CR, LF or CR LF); tabs become tab items.
    virtual void setText(const QString& text);
    // The same, the text taken over: once its lines are cut out the whole
    // goes, before they become paragraphs.
    void takeText(QString text);
    // The handlers of the root's children, each on its element.
    virtual void xmlHandleVersion(const fw::XmlNode& element);
    // Page, margins (held by clampPageSetup), page colour, the control's
    // default tab and text colour, the leaders, the tag.
    virtual void xmlHandleDocument(const fw::XmlNode& element);
    // The first child is the default style; UnsupportedFormatException when none.
    virtual void xmlHandleParagraphStyle(const fw::XmlNode& element);
    virtual void xmlHandleCharacterStyle(const fw::XmlNode& element);
    virtual void xmlHandleAddParagraphs(const fw::XmlNode& element);
    // A fragment paragraph read into a scratch paragraph outside the
    // document list: its attributes, tab stops and items, its tag and the
    // name of its paragraph style as written ("ps").
    struct FragmentParagraph {
        fw::Ref<FTParagraph> scratch;
        QString tag;
        QString styleName;
    };
    // One "Paragraphs" element of a fragment as read aside (FTDocumentXml.cpp).
    struct FragmentBlock {
        std::vector<FragmentParagraph> paragraphs;
        bool manyElements = false;
    };
    // One "Paragraphs" element of a fragment at the caret (read whole first).
    virtual void xmlHandleInsertParagraphs(const fw::XmlNode& element, bool takeAttributesIfSingle,
                                           bool takeAttributesAlways);
    void setXMLCreator(const QString& text) { xmlCreator = text; }
    void setXMLFileType(const QString& text) { xmlFileType = text; }
    void setXMLFileVersion(const QString& text) { xmlFileVersion = text; }
    void setXMLDocumentTag(const QString& text) { xmlDocumentTag = text; }

    // --- Hyperlink boundaries and resize targets (FTDocumentLinks.cpp) ---------------------
    // The whole hyperlink at the position: the run there (else a linked run
    // at the character after it or two before it, in the same paragraph),
    // widened both ways, across paragraph ends, over the non-empty runs
    // with exactly the same target; other items and empty runs are passed
    // over. True with start and end bounding it (their bias the
    // position's); false with both left as they were when no link is there.
    virtual bool findHyperLinkBoundaryAtOffset(const FTInsertionOffset& position, fw::Ref<FTInsertionOffset>& start,
                                               fw::Ref<FTInsertionOffset>& end) const;
    // The first paragraph holding an item with the picture's id; nil when
    // none does (or for nil).
    fw::Ref<FTParagraph> findParagraphContainingPicture(const FTPicture* picture) const;

    // --- range and paragraph commands (FTDocumentCommands.cpp) ----------------------------
    // Over a range (start not after end): the text runs one point larger
    // (at most 1000) or smaller (at least 1), every item's link removed, the
    // style's defined attributes on the text runs. The first three select
    // the selection again; an end naming no paragraph changes nothing.
    virtual void makeFontBigger(const FTInsertionOffset& start, const FTInsertionOffset& end);
    virtual void makeFontSmaller(const FTInsertionOffset& start, const FTInsertionOffset& end);
    virtual void removeHyperLink(const FTInsertionOffset& start, const FTInsertionOffset& end);
    virtual void updateWithStyle(const FTInsertionOffset& start, const FTInsertionOffset& end,
                                 const FTCharacterStyle& style);
    // The selected paragraphs, else the caret's paragraph.
    virtual void setLineSpacing(double spacing);
    virtual void setParagraphAlignment(FTParagraph::Alignment_Type alignment);
    virtual void setParagraphStyle(std::int64_t styleId);
    // The first selected paragraph edits its stops (-1 adds, -2 clears, -3
    // moves all, an index with nil removes, with a stop replaces); every
    // further selected paragraph takes copies of that paragraph's stops.
    virtual void setParagraphTabStop(std::int64_t index, const FTTabStop* stop);

    // --- paragraph moves (FTDocumentMoves.cpp) ---------------------------------------------
    // The caret's paragraph changes places with the one before (after) it;
    // both are marked for composition, the document is composed, the moved
    // paragraph selected whole with the caret at its start. Nothing at the
    // first (last) paragraph.
    virtual void moveParagraphBackward();
    virtual void moveParagraphForward();
    // The index of the paragraph with that id; -1 when none has it.
    std::int64_t findParagraphIndex(std::int64_t id) const;

    // --- segments and the caret after a soft return (FTDocumentSegments.cpp) ---------------
    // The text cut at the delimiter, each delimiter a piece of its own, no
    // empty pieces; a text without it is the one piece.
    static QStringList splitString(const QString& text, const QString& delimiter);
    // The text cut at CR, then at tabs, each separator a piece of its own.
    static QStringList segmentString(const QString& text);
    // A caret right after a soft return gets its bias, so it shows at the
    // start of the next line.
    virtual void adjustSoftReturnInsertion();

    // --- style tables, control, speech, equality (FTDocumentStyles.cpp) --------------------
    // The tables replaced whole (styles shared, not copied); nothing is
    // reconciled with what the paragraphs name and nothing is marked dirty.
    void setCharacterStyles(const std::vector<fw::Ref<FTCharacterStyle>>& styles);
    void setParagraphStyles(const std::vector<fw::Ref<FTParagraphStyle>>& styles);
    void setDefaultParagraphStyle(const fw::Ref<FTParagraphStyle>& style);
    // Says the selected text (paragraphs joined by CR) through the speech
    // service, cutting off what it was saying; nothing without a selection.
    virtual void Speak();
    // 0 when the other holds paragraphs of the same items and text, else
    // -1 (also for nil); never a sort order. Neither document changes.
    virtual std::int64_t operator_compare(const FTDocument* other) const;

protected:
    void renumberFrom(std::int64_t index);
    // The walk of every range formatting command.
    void applyToRange(const FTInsertionOffset* start, const FTInsertionOffset* end,
                      const std::function<void(FTParagraph&)>& whole,
                      const std::function<void(FTParagraph&, std::int64_t, std::int64_t)>& ranged,
                      bool selectAgain = true);
    fw::Ref<FTParagraph> prepareInsertion(std::int64_t& offset);
    // The caret's paragraph with a caret past its end brought back to it,
    // and one between the halves of a surrogate pair moved past the pair.
    fw::Ref<FTParagraph> caretParagraph();

    // The new document a reader builds into: this document's control,
    // styles, page, leaders and tag, no paragraph.
    virtual fw::Ref<FTDocument> makeReadDocument() const;
    // Styles, page, leaders, version texts and tag, from one to the other.
    static void copyReadState(const FTDocument& from, FTDocument& to);
    // Takes over the paragraphs a reader built (bound to this document);
    // with whole also its styles, page, leaders, version texts and tag.
    void takeOverRead(FTDocument& read, bool whole);
    // Binds a paragraph (and its items) to this document and the control.
    void bindParagraph(const fw::Ref<FTParagraph>& paragraph);
    // The paragraph itself appended, bound to this document and numbered.
    void appendBoundParagraph(const fw::Ref<FTParagraph>& paragraph);
    // Parses document XML: a text not well-formed or with a DTD entity
    // raises UnsupportedFormatException with the reason.
    static void loadDocumentXml(fw::XmlDocument& xml, const QString& text);
    // The style tables were replaced whole (an edit taken back): a
    // subclass's indexes of them are made again. Nothing here.
    virtual void styleTablesReplaced() {}
    // The paragraphs an RTF reader built (given up by it), placed at the
    // caret; they are freed before their text is placed.
    void placeRtfParagraphs(std::vector<fw::Ref<FTParagraph>> paragraphs);
    // Frees paragraphs that nothing else holds, a few items at a time with
    // a report between, so that a long text's do not keep an open's box
    // from answering while they go; the list ends empty.
    static void releaseInSteps(std::vector<fw::Ref<FTParagraph>>& paragraphs);
    // The same of the scratch paragraphs of blocks read aside.
    static void releaseInSteps(std::vector<FragmentBlock>& blocks);
    // The caret's paragraph one place back (-1) or on (1).
    void moveParagraphBy(std::int64_t step);
    // Places the paragraphs of a fragment block at the caret.
    void placeFragmentBlock(const FragmentBlock& block, bool takeAttributesIfSingle, bool takeAttributesAlways);
    // Reads one "Paragraphs" element aside; nothing in the document changes.
    static FragmentBlock readFragmentBlock(const fw::Ref<FormattedTextInterface>& control,
                                           const fw::XmlNode& element);
    // Called with each fragment paragraph just before it goes into the
    // target paragraph (taking its attributes or not): a subclass may
    // restyle the scratch paragraph first. Nothing here.
    virtual void prepareFragmentParagraph(const FragmentParagraph&, const FTParagraph&, bool) {}

private:
    // The document's XML, into a text or (with a sink) handed on in parts.
    QString documentXml(const std::function<void(QStringView)>* sink) const;
    // A tab (or soft return) at the position and, when the paragraph takes
    // them in one step, the pieces of the line that follow it (text, tabs,
    // lone soft returns); the caret after all that went in. Returns the
    // characters of those pieces put in: 0 when none were.
    std::int64_t placeTab(const FTInsertionOffset& position, bool softReturn, const QString* first,
                          const QString* last);
    // The character index of each paragraph's start (one more entry: the
    // length of the text), built lazily as far as a question needs: the
    // first startsValid_ entries are right. An edit lowers it to the first
    // paragraph it moves; so typing near the end keeps nearly all of it.
    std::int64_t cachedStart(std::int64_t index) const;
    void paragraphsChangedFrom(std::int64_t index) const;
    // The paragraph list changed from the index on (paragraphs came, went
    // or moved): their starts and their dirty keys no longer hold there.
    void listChangedFrom(std::int64_t index) {
        paragraphsChangedFrom(index);
        flagsUnkeyedFrom(index);
        readerChanges_.from = std::min(readerChanges_.from, std::max<std::int64_t>(index, 0));
        readerChanges_.listChanged = true;
    }
    mutable ReaderChanges readerChanges_;
    // From this index on a paragraph may be dirty by its own flag without
    // its key in the set (it came, moved, or lost its key): composition
    // looks at the flags from there, not at every paragraph of a long
    // document on every key. Below it every dirty paragraph has its key.
    void flagsUnkeyedFrom(std::int64_t index) {
        unkeyedFrom_ = std::min(unkeyedFrom_, std::max<std::int64_t>(index, 0));
    }
    std::int64_t unkeyedFrom_ = std::numeric_limits<std::int64_t>::max();
    mutable std::vector<std::int64_t> starts_;
    mutable std::size_t startsValid_ = 0;
    mutable std::uint64_t contentStamp_ = 0;
    // While a paragraph is split (insertNewParagraph at an offset): the
    // paragraph added after it takes the items after the offset, so it is
    // made without the empty run a new paragraph holds, which would be
    // thrown away at once. addNewParagraph still makes it, so that an
    // override takes part as it always did.
    bool splitting_ = false;
    std::vector<fw::Ref<FTParagraph>> paragraphs_;
    FTStyleTable<FTCharacterStyle> characterStyles_;
    FTStyleTable<FTParagraphStyle> paragraphStyles_;
    std::vector<fw::Ref<FTPage>> pages_;
    fw::Ref<FTInsertionPoint> caret_;
    FTDirtyIndexes dirtyIndexes_;
    bool allPagesDirty_ = false;
    bool composing_ = false;
    std::unique_ptr<FTTabLeaders> tabLeaders_;
    std::optional<fw::PrinterGeometry> printer_;
    bool pagedLayout_ = false;
    // The page shadows' colours, the page's off-screen picture.
    std::vector<fw::Color> borderColors_ = std::vector<fw::Color>(7);
    struct ClippingSize {
        QSize pixels;
        double ratio = 1;
    };
    std::optional<ClippingSize> clippingSize_;
    std::optional<QImage> clippingPage_;
    // The display y of the first visible page's top and the page unit.
    void firstPageTop(const FormattedTextInterface& c, std::int64_t y, std::int64_t& pageY,
                      std::int64_t& pitch) const;
    std::int64_t composedParagraphs_ = 0;
    bool lastCompositionMoved_ = true;
    // The paragraph count and view the last composition laid out (-1: none yet).
    std::int64_t paragraphsLaidOut_ = -1;
    std::int64_t viewLaidOut_ = -1;
    // Unset (paragraph −1) while nothing is selected.
    fw::Ref<FTInsertionOffset> selectStart_;
    fw::Ref<FTInsertionOffset> selectEnd_;
    fw::Ref<FTPicture> resizePicture_;
    fw::Ref<FTParagraph> resizeParagraph_;
    std::int64_t resizeHandle_ = 0;
};

} // namespace tv
