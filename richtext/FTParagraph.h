#pragma once
// One paragraph of a rich-text document: its items in order (runs, tabs,
// soft returns, markers, pictures, custom objects), its packed attributes
// `pa`, its tab stops, and the composed lines and page slices of the layout.
// It holds its items, lines and slices; they point back to it weakly. Its
// stored index always equals its place in the document.
//
// Its operations live in the .cpp files of the areas that specify them:
// FTParagraph.cpp (the record, items, attributes), FTParagraphContent.cpp,
// FTParagraphXml.cpp, FTParagraphLayout.cpp and FTParagraphDraw.cpp as
// they are built.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include <QString>

class QImage;

#include "framework/core/Bidi.h"
#include "richtext/FTBase.h"
#include "richtext/FTLine.h"
#include "richtext/FTUtilities.h"
#include "util/CopyOnWrite.h"
#include "util/SmallVector.h"

namespace fw {
class XmlAttributeList;
class XmlDocument;
class XmlNode;
}

namespace tv {

class FTObject;
class FTLine;
class FTParagraphProxy;
class FTTabStops;
class FTInsertionPoint;
struct FTSpellCheckWord;
class FTPicture;
class FTParagraphStyle;
class FTStyleRun;
class FTCharacterStyle;
class FTTabStop;
class RTFWriter;

// What few paragraphs of a long text hold, in one block made at the first
// need: the tab-stop list (nil until some stop or someone asks for it), the
// two texts the paragraph caches (empty until asked) and the levels its
// lines are ordered by (only for a paragraph that has right-to-left text).
// A paragraph with none of them takes one word for them all; the block goes
// once all are gone again. Copied whole, the list and the levels shared as
// references are.
class FTParagraphExtras {
public:
    FTParagraphExtras() = default;
    FTParagraphExtras(const FTParagraphExtras& other)
        : b_(other.b_ ? std::make_unique<Block>(*other.b_) : nullptr) {}
    FTParagraphExtras& operator=(const FTParagraphExtras& other) {
        if (this != &other)
            b_ = other.b_ ? std::make_unique<Block>(*other.b_) : nullptr;
        return *this;
    }
    FTParagraphExtras(FTParagraphExtras&&) noexcept = default;
    FTParagraphExtras& operator=(FTParagraphExtras&&) noexcept = default;

    const fw::Ref<FTTabStops>& tabStops() const;
    void setTabStops(fw::Ref<FTTabStops> stops);
    void swapTabStops(FTParagraphExtras& other);
    // The text cached with or without the pictures' characters; "" when none.
    const QString& text(bool withObjects) const;
    // An empty text drops the cached one.
    void setText(bool withObjects, const QString& text);
    // The texts dropped (the levels below are kept, and asked whether
    // they still hold).
    void clearTexts();
    // The paragraph's levels of the bidirectional algorithm, resolved for
    // the order of its lines from the text it had then; nil until asked.
    // `checked` is the paragraph's dirty count when they were last found to
    // hold its text: while it stays, its lines ask nothing again.
    const std::shared_ptr<const fw::BidiParagraph>& bidi() const;
    std::uint32_t bidiChecked() const { return b_ ? b_->bidiChecked : 0; }
    void setBidi(std::shared_ptr<const fw::BidiParagraph> levels, std::uint32_t checked);

private:
    struct Block {
        fw::Ref<FTTabStops> tabStops;
        QString text;
        QString textWithObjects;
        std::shared_ptr<const fw::BidiParagraph> bidi;
        std::uint32_t bidiChecked = 0;
    };
    Block& block();
    void dropIfEmpty();
    std::unique_ptr<Block> b_;
};

class FTParagraph : public FTBase {
public:
    // Stored files and scripts see these values.
    enum class Alignment_Type : std::int64_t { None = 0, Left = 1, Center = 2, Right = 3 };

    FTParagraph() = default;
    ~FTParagraph() override;
    // A new empty paragraph of the control's document with a fresh id and an
    // empty tab-stop list.
    // The document is the control's unless given (a document making its
    // first paragraph before its control holds it).
    static fw::Ref<FTParagraph> make(const fw::Ref<FormattedTextInterface>& control,
                                     const fw::Ref<FTDocument>& document = {});
    // A new paragraph at the index in the paragraph style: one empty run
    // restyled by the style, marked dirty. Of the control's document unless
    // one is given, whose style table the style is then looked up in.
    static fw::Ref<FTParagraph> make(const fw::Ref<FormattedTextInterface>& control, std::int64_t index,
                                     std::int64_t styleId, const fw::Ref<FTDocument>& document = {});
    // A new paragraph at the index styled like the source (its style, every
    // attribute and a copy of its tab stops), holding one empty run; of the
    // given document as above. Without `emptyRun` it holds no item, for a
    // maker that gives it its items at once.
    static fw::Ref<FTParagraph> make(const fw::Ref<FormattedTextInterface>& control, std::int64_t index,
                                     const FTParagraph& source, const fw::Ref<FTDocument>& document = {},
                                     bool emptyRun = true);

    QString className() const override { return QStringLiteral("FTParagraph"); }

    // 1, 2 and 3 stay; every other value gives None.
    static Alignment_Type GetAlignmentFromValue(std::int64_t value);

    // The packed attributes, read as pa->x and changed through
    // pa.edit().x: a long text's paragraphs have the same ones nearly
    // always, and share one record until one of them changes.
    CopyOnWrite<FTUtilities::ParagraphAttributes, FTUtilities::SameParagraphAttributes> pa;

    std::int64_t getId() const { return id_; }
    void setId(std::int64_t id) { id_ = FTUtilities::held32(id); }
    // The paragraph's index in the document, as stored.
    std::int64_t getAbsoluteIndex() const { return index_; }
    void setAbsoluteIndex(std::int64_t index) { index_ = std::int32_t(std::clamp<std::int64_t>(index, -1, INT32_MAX)); }

    // --- items --------------------------------------------------------------------------
    std::int64_t getItemCount() const { return std::int64_t(items_.size()); }
    // Nil when out of range.
    fw::Ref<FTObject> getItem(std::int64_t index) const;
    const SmallVector<fw::Ref<FTObject>>& items() const { return items_; }
    // Appends an item and binds it to this paragraph.
    void appendItem(const fw::Ref<FTObject>& item);
    // True when the paragraph holds no items at all.
    bool isEmpty() const { return items_.empty(); }
    // The characters of the paragraph: the sum of its items' lengths (the
    // paragraph's end is not counted); cached until the items change.
    std::int64_t getLength() const;
    // Drops the cached length, and with it the document's starts of the
    // paragraphs after this one.
    void invalidateLength();

    // Empties the items from the index on (-1 empties them all; an index at
    // or past the last item keeps them) and drops the cached texts.
    void clearItems(std::int64_t index);
    // Keeps the lines up to the index; -1 empties them.
    void clearLines(std::int64_t index);
    // No items, lines or slices left.
    void clear();
    // A picture item itself, any other item its own copy.
    static fw::Ref<FTObject> cloneItem(const fw::Ref<FTObject>& item);

    // --- attributes (FTParagraphAttributes.cpp) -----------------------------------------
    FTUtilities::ParagraphAttributes getParagraphAttributes() const { return pa; }
    // Replaces the record whole; marks nothing dirty.
    void setParagraphAttributes(const FTUtilities::ParagraphAttributes& attributes) { pa = attributes; }
    bool hasBackground() const { return pa->backgroundColor.value() != 0xFFFFFFFF; }
    Alignment_Type getAlignment() const { return Alignment_Type(pa->alignment); }
    // The alignment the paragraph is drawn with: none set draws as left.
    Alignment_Type drawnAlignment() const {
        return getAlignment() == Alignment_Type::None ? Alignment_Type::Left : getAlignment();
    }
    // --- direction (FTParagraphDirection.cpp) --------------------------------------------
    // The paragraph's first strong character is written right to left.
    bool isRightToLeft() const;
    // A right-to-left paragraph aligned to its start (left, or none): its
    // lines stand at the right, the first one moved left by the first indent.
    bool startsAtRight() const;
    // Where such a line's left lies from the paragraph's at the scale.
    double rightStartOffset(std::int64_t lineIndex, const FTLine& line, double scale) const;
    // The runs of one direction of the `length` characters from the 0-based
    // position `start`, left to right as shown, by the bidirectional
    // algorithm over the whole paragraph (resolved once until it changes).
    void lineRuns(std::int64_t start, std::int64_t length, std::vector<fw::BidiParagraph::Run>& out) const;

    double getLineSpacing() const { return pa->lineSpacing; }
    std::int64_t getParagraphStyle() const { return pa->paragraphStyle; }
    double getAfterParagraphSpace() const { return pa->afterSpace; }
    double getBeforeParagraphSpace() const { return pa->beforeSpace; }
    double getFirstIndent() const { return pa->firstIndent; }
    double getLeftMargin() const { return pa->leftMargin; }
    double getRightMargin() const { return pa->rightMargin; }
    bool getPageBreak() const { return pa->pageBreak; }
    // The attributes held to a page, as the reader holds what it reads:
    // spaces within ± the page's height, margins and the first indent within
    // ± the width between the page's margins (an area or height of 0, no
    // page, holds nothing), margins that leave the text no room given up
    // (by alignment, then both), then a first indent that would start the
    // first line a whole area left of the margin or leave it no room
    // dropped. What it gives it gives again: a held record is its own hold.
    // A record holding a length that is no finite number comes back as it
    // is, for the writer to refuse.
    static FTUtilities::ParagraphAttributes heldToPage(FTUtilities::ParagraphAttributes attributes, double area,
                                                       double pageHeight);
    // The attributes held to the document's page (as they are without a
    // document): what the writer writes and the reader would read back.
    FTUtilities::ParagraphAttributes heldAttributes() const;
    // The setters below that change the layout mark the paragraph dirty;
    // the margins not in single view, where they do not count.
    void setAlignment(Alignment_Type alignment);
    // A spacing of 0 or less is single spacing. A spacing or length that is
    // no finite number changes nothing.
    void setLineSpacing(double spacing);
    void setAfterSpace(double inches);
    void setBeforeSpace(double inches);
    void setFirstIndent(double inches);
    void setLeftMargin(double inches);
    void setRightMargin(double inches);
    // No background; these two and the page break mark nothing dirty.
    void setBackgroundColor() { setBackgroundColor(fw::Color::fromValue(0xFFFFFFFF)); }
    void setBackgroundColor(fw::Color color) { setAttribute(&FTUtilities::ParagraphAttributes::backgroundColor, color); }
    void setPageBreak(bool on) { setAttribute(&FTUtilities::ParagraphAttributes::pageBreak, on); }
    // The paragraph's own list, not a copy (made empty at the first ask).
    fw::Ref<FTTabStops> getTabStops() const;
    // A new list made from the given one: sharing its stops, or with deep
    // copying them; then dirty.
    void setTabStops(const fw::Ref<FTTabStops>& stops, bool deep);
    // Dirty first, then the list's own edit (-1 adds, -2 clears, -3 moves
    // all, nil removes the stop at the index, else replaces it).
    FTTabStops& setTabStop(std::int64_t index, const FTTabStop* stop);
    // Adds a stop in place; marks nothing dirty.
    void addTabStop(std::int64_t kind, double position, const QString& subType, std::int64_t style);
    // Empties a list holding stops and marks the paragraph dirty.
    void clearTabStops();
    bool getTabStopsSame(const FTTabStops& stops) const;
    // Full: the source's style (items untouched), attributes and copied
    // stops; else its attributes and its very stop array, marking nothing.
    void copyParagraphStyle(const FTParagraph& source, bool full);
    // Records the style id; the style found (the default one for an unknown
    // id) gives its character attributes to the items when asked and the
    // paragraph attributes it defines; then dirty.
    void setParagraphStyle(std::int64_t styleId, bool applyToItems);
    // Every paragraph attribute of the style, defined or not.
    void updateSettings(const FTParagraphStyle& style);
    // Page or normal view and decorations (bars, rules) among the stops.
    bool useBars() const;
    // Page or normal view and box backgrounds among the stops.
    bool useBoxes() const;

    // --- composition --------------------------------------------------------------------
    // Marks the paragraph for composition: its index joins the document's
    // dirty list and its caches are reset.
    void makeDirty();
    // While one lives, the paragraph's makeDirty calls are held and made
    // once as the last one ends: a style or a reader setting a dozen
    // attributes of one paragraph resets its items once, not once for
    // every attribute.
    class DirtyBatch {
    public:
        explicit DirtyBatch(FTParagraph& p) : p_(p) { ++p_.dirtyBatch_; }
        ~DirtyBatch() {
            if (--p_.dirtyBatch_ == 0 && p_.dirtyHeld_) {
                p_.dirtyHeld_ = false;
                p_.makeDirty();
            }
        }
        DirtyBatch(const DirtyBatch&) = delete;
        DirtyBatch& operator=(const DirtyBatch&) = delete;

    private:
        FTParagraph& p_;
    };
    bool isDirty() const { return dirty_; }
    // How often the paragraph was marked dirty: a reader that kept
    // something derived from it sees by this whether a change that marks
    // what it alters has touched it since.
    std::uint64_t dirtyCount() const { return dirtyCount_; }
    // Whether the lines stand as they were composed for this text width
    // (the document's width between its margins), page height (which holds
    // the spaces) and view: composed for them and not marked dirty since.
    bool isComposedFor(double marginWidth, double pageHeight, std::int64_t view) const {
        return composedLines_ && !dirty_ && composedDirtyCount_ == std::uint32_t(dirtyCount_) &&
               composedView_ == view && composedKey_ == compositionKey(marginWidth, pageHeight);
    }
    // Drops every cached measure and text; lines and slices stay.
    void reset();
    // With live checking on: a check is due when the paragraph holds characters.
    void makeSpellingDirty();
    bool isSpellingDirty() const { return spellingDirty_; }
    void setSpellingDirty(bool on) { spellingDirty_ = on; }
    // Margins that leave no room on the page are given up by alignment,
    // then both; the caches are reset.
    void verifyAttibutes();
    // Composition takes the attributes held to the page where the text's
    // width is the page's (page and normal view, or no control): whatever
    // setters, styles or page changes came before, the lines are those the
    // saved paragraph reopens with. Edit view's width is the window's,
    // single view breaks no lines and printing borrows the printer's paper,
    // so there nothing is held: a narrower window or paper would take
    // margins the page has room for. The width and space caches are reset
    // when a value changes.
    void holdToPage();
    // Re-binds the paragraph and its items' references without the items' own setParent.
    void changeParent(const fw::Ref<FormattedTextInterface>& control);
    // The line holding the offset from `firstLine` on; see the line layout.
    // Without lines: line 0, offset 0.
    void findLine(std::int64_t firstLine, std::int64_t offset, bool bias, std::int64_t& lineIndex,
                  std::int64_t& lineOffset) const;
    // The line at the index, made first when the paragraph holds its only
    // line folded (below); nil out of range.
    fw::Ref<FTLine> getLine(std::int64_t index) const;
    std::int64_t getLineCount() const { return hasFoldedLine() ? 1 : std::int64_t(lines_.size()); }
    std::int64_t getLineLength(std::int64_t fromLine, std::int64_t toLine) const;
    // What heights, pagination and offsets read of the line at the index,
    // without making a folded line; a line out of range reads as empty.
    FTLine::Summary getLineSummary(std::int64_t index) const;
    // The line's height at scale 1 with the paragraph's space after it
    // where the line carries it, and the space before when asked.
    double getSpacedLineHeight(std::int64_t index, bool withBeforeSpace) const;
    // A paragraph composed to one line keeps only the line's summary until
    // something draws, hits or reads the line itself: a long text then
    // holds lines for the paragraphs shown or touched, not for all.
    bool hasFoldedLine() const { return folded_.length >= 0; }
    // Whether composition folds such a line: always, but for a test that
    // holds the line composition made beside the one made again.
    static inline bool foldsOnlyLines = true;
    // --- page slices (FTParagraphProxies.cpp) -------------------------------------------
    // A paragraph wholly on one page (every paragraph of the long page of
    // the views other than page view, nearly every one in page view) keeps
    // only that page and its compose position until its slice itself is
    // asked for: the count, the spans and the pages answer for it before
    // that, and proxies(), getProxyItem and getProxyOnPage make it, so that
    // no reader sees a laid-out paragraph without its slice.
    std::int64_t getProxyItemCount() const {
        return owesWholeSlice() ? 1 : std::int64_t(madeProxies().size());
    }
    const SmallVector<fw::Ref<FTParagraphProxy>>& proxies() const;
    fw::Ref<FTParagraphProxy> getProxyItem(std::int64_t index) const;
    // A slice asked for by id is one made already: nobody knows another's.
    fw::Ref<FTParagraphProxy> getProxyById(std::int64_t id) const;
    // The slice at the index when it is made; nil otherwise (makes none).
    FTParagraphProxy* heldProxy(std::int64_t index) const;
    // What the slice at the index is, made or not (page −1 out of range).
    struct ProxySpan {
        std::int64_t page = -1;
        std::int64_t first = 0;
        std::int64_t last = -1;
        double composePosition = 0;
        FTParagraphProxy* held = nullptr;
    };
    ProxySpan getProxySpan(std::int64_t index) const;
    // The slice on that page, made first when it is the whole slice not
    // made yet; nil when the paragraph has none there.
    fw::Ref<FTParagraphProxy> getProxyOnPage(std::int64_t page) const;
    // The slice of every line on one page that is not made yet.
    bool owesWholeSlice() const { return madeProxies().empty() && wholePage_ >= 0; }
    // The whole slice moves to that page and compose position, made or not
    // (a made one forgets where it was drawn, as moveTo has it).
    void moveWholeProxy(std::int64_t page, double composePosition);
    // Clears every slice on that page or later (-1: all of them).
    void clearProxies(std::int64_t fromPage);
    // The first slice with that id leaves the list.
    void removeProxy(std::int64_t id);
    // Appends a slice made by the layout.
    void addProxy(const fw::Ref<FTParagraphProxy>& slice);
    bool hasPageProxy(std::int64_t page) const;
    // The pages of the first and last slice; -1 without slices.
    std::int64_t getFirstProxyPage() const;
    std::int64_t getLastProxyPage() const;
    // Some slice begins with the line of that id.
    bool hasLineId(std::int64_t lineId) const;
    void checkSpaceApply(bool& apply) const;

    // --- composition and page slices (FTParagraphLayout.cpp) -----------------------------
    // Widths, margins and spaces without a scale are points at scale 1.
    // Breaks the items into lines for the wrap width when dirty (one line in
    // single view, none when the margins leave no room); types the lines,
    // trims them and computes the height; clean only once all is done.
    void composeLines();
    // One line from item s, inside offset o; where it ends comes back in e
    // and eo. Nil when s lies past the last item.
    fw::Ref<FTLine> composeLine(std::int64_t s, std::int64_t o, std::int64_t& e, std::int64_t& eo, double width,
                                bool firstLine);
    // A line end b moved back to a break character from a on; 0 when none.
    std::int64_t trimToWord(const FTStyleRun& run, std::int64_t a, std::int64_t b) const;
    // The line of items s (from inside offset o) to e (to eo), by reference.
    fw::Ref<FTLine> getSubRun(std::int64_t position, std::int64_t s, std::int64_t o, std::int64_t e, std::int64_t eo);
    void trimLines();
    void setComposeLinesHint(std::int64_t offset) {
        characterInsertionPoint = std::int32_t(std::clamp<std::int64_t>(offset, -1, INT32_MAX));
    }
    // (Text area − margins) × 72, cached.
    double getWrapWidth() const;
    double getFirstLineWidth(double scale) const;
    double getFirstIndentWidth(double scale) const;
    double getLeftMarginWidth() const;
    double getRightMarginWidth() const;
    double getBeforeParagraphSpaceLength() const;
    double getAfterParagraphSpaceLength() const;
    // Every item's width side by side.
    double getSingleLineWidth() const;
    void computeHeight();
    // The composed height; the space before only where applied (or where a
    // background or bars need it).
    double getHeight(bool applyBeforeSpace) const;
    // The height of lines first … last at the scale, the spaces where they belong.
    double getHeight(bool applyBeforeSpace, std::int64_t firstLine, std::int64_t lastLine, double scale) const;
    // From the baseline of line from − 1 to that of line to, at the display scale.
    double getBaseLineOffset(std::int64_t fromLine, std::int64_t toLine) const;
    // Clears the slices and adds one of every line: the one given (a
    // cleared slice of every line of this paragraph, its heights still
    // good), else a new one, made when first asked for.
    void addFullProxy(std::int64_t page, double composePosition, const fw::Ref<FTParagraphProxy>& reuse = {});
    void addPartialProxy(std::int64_t page, std::int64_t lineStart, std::int64_t lineEnd, double composePosition);
    // The lines after the last slice that fit the available height (with
    // their spaces, at scale 1); false when none is left or not even the
    // first fits. On an empty page the first line is taken even when it is
    // taller than the page (cut off at its foot when drawn): otherwise the
    // pagination would never move on.
    bool getProxyLines(std::int64_t available, std::int64_t& start, std::int64_t& end, bool clearFirst,
                       bool emptyPage = false);
    // A slice measured at the display scale and not registered; nil when
    // nothing fits.
    fw::Ref<FTParagraphProxy> getProxy(std::int64_t startLine, std::int64_t available, bool applyBeforeSpace,
                                       double composePosition);

    // --- caret and selection (FTParagraphCaret.cpp) --------------------------------------
    // The caret's place in the slice beginning at the first line: x from the
    // text column's left, y below the slice's first line, and the ascent and
    // descent of the text there, in drawing units. Nothing without lines.
    void getInsertionPoint(std::int64_t firstLine, FTInsertionPoint& caret, double& x, double& y, double& ascent,
                           double& descent) const;
    std::int64_t getInsertionLine(std::int64_t offset, bool bias, std::int64_t& lineOffset) const;
    // The caret's distance from its line's start, whole drawing units.
    std::int64_t getCaretOffset(std::int64_t offset, bool bias) const;
    std::int64_t findOffsetInLine(std::int64_t line, std::int64_t x, double scale) const;
    // The document's selection reaches this paragraph.
    bool hasSelection() const;
    std::int64_t getSelectionStartOffset() const;
    std::int64_t getSelectionEndOffset() const;
    bool isFirstPositionSelected() const;
    bool isLastPositionSelected() const;
    bool isAllSelected() const;
    // A line's start or end moved over spaces for the alignment.
    void trimStartPosition(std::int64_t& index, std::int64_t& inside) const;
    void trimEndPosition(std::int64_t startIndex, std::int64_t startInside, std::int64_t& endIndex,
                         std::int64_t& endInside) const;

    // --- XML element (FTParagraphXml.cpp) ------------------------------------------------
    // Normalises the runs, then writes the attributes, the items and the tag.
    void getXML(fw::XmlDocument& document, fw::XmlNode& element);
    // The whole "FTParagraph" element written straight into a writer.
    void writeXML(fw::XmlWriter& writer);
    // The same element of the items as they stand, for a paragraph whose
    // runs are joined already (isOptimized), which writing leaves unchanged.
    void writeJoinedXML(fw::XmlWriter& writer) const;
    // The same, noting where the item elements begin and end in the
    // writer's text (both -1 for a paragraph without items).
    void writeJoinedXML(fw::XmlWriter& writer, qsizetype& itemsFrom, qsizetype& itemsTo) const;
    // The element with its attributes and tag as they stand around item
    // elements written before, for items unchanged since.
    void writeJoinedXMLAround(fw::XmlWriter& writer, QStringView items) const;
    // Attributes, tag, tab stops, then the item elements appended.
    void addXmlNode(const fw::XmlNode& element);
    // The items of the element inserted at the offset (attributes and stops
    // first when asked); the characters actually inserted.
    std::int64_t insertXmlNode(const fw::XmlNode& element, std::int64_t offset, bool takeAttributes);
    // Every number through a guard: finite, spacing above 0, margins and
    // indents that leave the text a positive width.
    void addXMLParagraphAttributes(const fw::XmlNode& element);
    void addXMLAttributesParagraphAttributes(const fw::XmlAttributeList& attributes);
    void addXMLTabstops(const fw::XmlNode& element);

    // --- RTF (FTParagraphRtf.cpp) ---------------------------------------------------------
    void getRTF(RTFWriter& writer) const;

    // --- audit, dumps, comparison (FTParagraphAudit.cpp) --------------------------------
    // Walks the invariants; a broken one is logged, nothing is changed.
    void audit() override;
    QString dump() const;
    QString dumpLines() const;
    // 0 when equal (runs merged on both sides first), else −1; never 1.
    std::int64_t operator_compare(const fw::Ref<FTParagraph>& other);

    // --- appending (FTParagraphAppend.cpp) -----------------------------------------------
    // Appends one item: a run of the last run's style joins it (and the item
    // itself is not placed); a lone empty run gives way to a run of another
    // style; pictures only where the control allows them. Then dirty.
    void addObject(const fw::Ref<FTObject>& item);
    // Each item through addObject, then dirty and renumbered.
    void addObjects(const std::vector<fw::Ref<FTObject>>& items);
    // Copies of the other paragraph's items through addObject; the other
    // keeps its own.
    void addParagraph(const FTParagraph& other);
    // Plain text in the paragraph's style without line ends, split at tabs
    // and vertical tabs; a negative length has the characters counted.
    void addText(const QString& text, std::int64_t length);
    // As addObject, but an empty item other than a marker is refused once
    // the paragraph holds two items.
    void addObject1(const fw::Ref<FTObject>& item);

    // --- text (FTParagraphText.cpp) ------------------------------------------------------
    // The items' texts joined; with objects a picture or marker gives the
    // character 0, else a space. Cached until reset.
    QString getText(bool withObjects) const;
    // That text appended to out: the cached text when there is one, else
    // each item's straight into out, with no text made per item and the
    // cache left as it is; the length is kept on the way when it was not.
    // Given the paragraph walked next, its first items are fetched while
    // this one's last are appended, so that a walk of many paragraphs does
    // not wait at each paragraph's start.
    void appendText(QString& out, bool withObjects, const FTParagraph* next = nullptr) const;
    // Whether the length is known without a walk of the items.
    bool isLengthKnown() const { return length_ >= 0; }
    // For a walk of many paragraphs: asks for what appendText reads of the
    // paragraph itself, and (once that has come) for its list of items, to
    // be fetched; nothing else is read.
    void prefetchRecord() const {
        __builtin_prefetch(&items_);
        __builtin_prefetch(&extras_);
        __builtin_prefetch(&length_);
    }
    void prefetchItemList() const { __builtin_prefetch(items_.data()); }
    // The text of item positions start … end (1-based, both included); an
    // end past the paragraph runs to its end, a start past it gives "".
    QString getText(std::int64_t start, std::int64_t end) const;
    // Runs of characters that are not word dividers; cached until reset.
    std::int64_t getWordCount() const;
    // Empty, or a first character below 33.
    static bool isSpace(const QString& character);

    // --- character formatting (FTParagraphFormat.cpp) -------------------------------------
    // Each change has a whole-paragraph form, which changes the items of its
    // kind and marks the paragraph dirty, and a range form over item
    // positions start … end (0 also the start), which cuts the runs at the
    // range's ends first and changes the items of the range.
    // Cuts the runs at the range's ends and gives its first and last item;
    // dirty. False, changing nothing, for (0, 0), a position no item holds
    // or an end before the start. An empty paragraph gives item 0.
    bool setupChange(std::int64_t start, std::int64_t end, std::int64_t& first, std::int64_t& last);
    void changeBackgroundColor();
    void changeBackgroundColor(fw::Color color);
    void changeBackgroundColor(std::int64_t start, std::int64_t end);
    void changeBackgroundColor(std::int64_t start, std::int64_t end, fw::Color color);
    void changeCharacterSpacing(std::int64_t spacing);
    void changeCharacterSpacing(std::int64_t start, std::int64_t end, std::int64_t spacing);
    void changeCharacterStyle(std::int64_t id);
    void changeCharacterStyle(std::int64_t start, std::int64_t end, std::int64_t id);
    void changeColor(fw::Color color);
    void changeColor(std::int64_t start, std::int64_t end, fw::Color color);
    void changeFont(const QString& name);
    void changeFont(std::int64_t start, std::int64_t end, const QString& name);
    void ChangeHyperLink(const QString& link, bool newWindow);
    void ChangeHyperLink(std::int64_t start, std::int64_t end, const QString& link, bool newWindow);
    void ChangeHyperLinkColor(std::int64_t start, std::int64_t end, fw::Color normal, fw::Color rollover,
                              fw::Color visited, fw::Color disabled, bool ulNormal, bool ulRollover, bool ulVisited,
                              bool ulDisabled);
    void changeMark();
    void changeMark(fw::Color color);
    void changeMark(std::int64_t start, std::int64_t end);
    void changeMark(std::int64_t start, std::int64_t end, fw::Color color);
    void ChangeOpacity(double opacity);
    void ChangeOpacity(std::int64_t start, std::int64_t end, double opacity);
    void ChangeShadow(bool has, fw::Color color, double offset, double blur, double transparency, double angle,
                      double size);
    void ChangeShadow(std::int64_t start, std::int64_t end, bool has, fw::Color color, double offset, double blur,
                      double transparency, double angle, double size);
    void changeSize(std::int64_t size);
    void changeSize(std::int64_t start, std::int64_t end, std::int64_t size);
    // 0 plain, 1 bold, 2 italic, 3 underline, 4 strike-through, 5 superscript, 6 subscript.
    void changeStyle(std::int64_t code, bool on);
    void changeStyle(std::int64_t start, std::int64_t end, std::int64_t code, bool on);
    // Case changes map each character to one, so lengths stay.
    void changeToLowerCase();
    void changeToLowerCase(std::int64_t start, std::int64_t end);
    void changeToUpperCase();
    void changeToUpperCase(std::int64_t start, std::int64_t end);
    void changeToTitleCase();
    void changeToTitleCase(std::int64_t start, std::int64_t end);
    void makeFontBigger();
    void makeFontBigger(std::int64_t start, std::int64_t end);
    void makeFontSmaller();
    void makeFontSmaller(std::int64_t start, std::int64_t end);
    void removeHyperlinks();
    void removeHyperlinks(std::int64_t start, std::int64_t end);
    // The attributes the style defines, to the runs (not the tabs).
    void updateWithStyle(const FTCharacterStyle& style);
    void updateWithStyle(std::int64_t start, std::int64_t end, const FTCharacterStyle& style);
    // Every marker goes; the runs they parted join.
    void removeMarkers();
    // The formatting of the run holding the character, into the target.
    void copyStyleAtOffset(std::int64_t position, FTStyleRun& target) const;

    // --- inserting (FTParagraphInsert.cpp) -----------------------------------------------
    // Offsets are caret offsets (0 … length); positions must be current.
    // Typed text goes to the run holding the character before the caret, an
    // empty run standing at the caret, the run after a tab, or a new run by a
    // picture or tab; at a link's edge into a new run in the style of what
    // follows. Then dirty; nothing renumbered or merged.
    void insertString(std::int64_t offset, const QString& text);
    // The items themselves, in order; a run at the offset is cut around them,
    // a picture or tab there gets a separator run. Refused pictures are left
    // out; the paragraph keeps at least one item. Then dirty.
    void insertObjects(std::int64_t offset, const std::vector<fw::Ref<FTObject>>& items);
    // A picture before another gets a separator run between them; renumbered, dirty.
    void insertPicture(std::int64_t offset, const fw::Ref<FTPicture>& picture);
    void insertPicture(std::int64_t offset, const QImage& image);
    // A tab (or soft return) followed by a new run in the style of the run
    // before it; then dirty and due for spelling. Returns that run's index.
    std::int64_t insertTabCharacter(std::int64_t offset, bool softReturn);
    // What follows a tab just put in, in one step: the pieces of text go into
    // the run after it (at `follow`) and each piece that is a tab or soft
    // return alone brings one and a new run in the style of the run before
    // it, as one piece at a time would; then dirty and due for spelling.
    // Returns the characters put in; 0, and nothing done, where one piece at
    // a time would fill another item (a link's run, an empty item after the
    // run). One at a time, every tab walked every item of the paragraph
    // several times.
    std::int64_t insertPiecesAfterTab(std::int64_t follow, const QString* first, const QString* last);

    // --- deleting and splitting (FTParagraphDelete.cpp) -----------------------------------
    // Positions here are 1-based characters. A run loses the character (and
    // stays, maybe empty); any other item goes whole. A position past the
    // end deletes the last character. Then dirty.
    void deleteCharacter(std::int64_t position);
    // Deletes the characters first … last; the runs at both ends stay, maybe
    // empty, and a paragraph left without items keeps one empty run. Only
    // the caches are reset: the caller marks it dirty and merges its runs.
    void deleteSegment(std::int64_t first, std::int64_t last);
    // Cuts the run at the position; the index of the item that starts there.
    std::int64_t findAndSplitSegment(std::int64_t position);
    // Everything from the position on leaves the paragraph as a new item
    // list (at least one run); the paragraph keeps at least one item.
    std::vector<fw::Ref<FTObject>> getLeftOvers(std::int64_t position);

    // --- item lookup (FTParagraphLookup.cpp) ---------------------------------------------
    // Offsets count the characters before a place (0 … length); item
    // positions are 1-based characters. The lookups read the positions as
    // last numbered. -1 without items; past the end the item count. With
    // bias an empty item standing at the offset wins over the one left of it.
    std::int64_t findItem(std::int64_t offset, bool bias) const;
    // As findItem, but an offset past the end gives 0.
    std::int64_t findItemReverse(std::int64_t offset, bool bias) const;
    // The item holding the character at the offset, from the first item; the
    // offset inside it (1-based). (0, 0) below 1, (-1, -1) when none holds it.
    void findRunItem(std::int64_t offset, std::int64_t& index, std::int64_t& inside) const;
    // findItem without bias and the offset inside it; (-1, -1) past the end.
    void getIndexOffsetFromPosition(std::int64_t offset, std::int64_t& index, std::int64_t& inside) const;
    // The paragraph offset of the place inside the item; -1 for no item.
    std::int64_t getPosition(std::int64_t index, std::int64_t inside) const;
    // The first item ending at or after the offset; the item count when none.
    std::int64_t findPictureItem(std::int64_t offset) const;
    // The picture under a point in drawing units, by where it was last drawn.
    fw::Ref<FTPicture> findPictureAtPoint(std::int64_t x, std::int64_t y) const;
    // The start position of this very picture; -1 when not held.
    std::int64_t findOffsetOfPicture(const FTPicture& picture) const;
    bool isOffsetPicture(std::int64_t offset) const;
    // Some item has the picture's id.
    bool containsPicture(const FTPicture& picture) const;
    // The item of that id, or the next one (inside offset 1) when the
    // inside offset lies past its end; -1 when none has the id.
    std::int64_t findNextItem(std::int64_t id, std::int64_t& inside) const;
    // The width of a tab standing before the item with only empty items,
    // pictures, markers or soft returns between; 0 otherwise.
    std::int64_t isPreviousItemTab(std::int64_t index) const;
    // Pictures larger than the text area are fitted into it, proportions kept.
    void checkPictureSizes();

    // --- what the items ask of their paragraph (FTParagraphContent.cpp) -------------------
    // The paragraph model's plain operations, which the items build on.
    // Binds the item and appends it, merging and numbering nothing.
    void addObjectFast(const fw::Ref<FTObject>& item);
    // Inserts at the index (appends past the end), numbering when asked;
    // a picture only where the control allows pictures. Then dirty.
    void insertObject(std::int64_t index, const fw::Ref<FTObject>& item, bool renumber);
    // Splits the item at the index before its position pos (a fresh id for the right part).
    void splitItem(std::int64_t index, std::int64_t pos);
    // Numbers the items from 1 when forced or when they moved.
    void updatePositions(bool force);
    // The own background, or the style's when the paragraph has none of its own.
    fw::Color getBackgroundColor() const;
    void notifyChangeScale();
    void deselectResizePictures();
    fw::Ref<FTPicture> hasResizeModePicture() const;
    // The pictures' stored forms refreshed, when the control allows it.
    void updateData();
    void ChangeHyperLinkColor(fw::Color normal, fw::Color rollover, fw::Color visited, fw::Color disabled,
                              bool ulNormal, bool ulRollover, bool ulVisited, bool ulDisabled);
    // The item elements of a paragraph element, read into a list. An item
    // that refuses its element (a damaged picture) is left out and the
    // reason goes to the document's readProblems; a node that is no
    // element is skipped; the rest still reads.
    std::vector<fw::Ref<FTObject>> readXmlItems(const fw::XmlNode& element);
    // The items' elements appended to the paragraph's element.
    void getItemsXML(fw::XmlDocument& document, fw::XmlNode& element) const;

    // --- content (declared for the paragraph model) -------------------------------------
    // A copy outside any document list (index -1), dirty, with copies of the
    // items bound to the copy; the same id unless a new one is asked for.
    fw::Ref<FTParagraph> cloneParagraph(bool newId) const;
    // For undo, with such a copy: the two exchange their attributes, tag,
    // stops and items (each item bound to its new paragraph), each keeping
    // its id and place; then both dirty.
    void exchangeContent(FTParagraph& copy);
    // The same without the items: a copy of the attributes, tag and stops
    // only, for a change that leaves the items as they are, and its
    // exchange, which leaves both item lists where they are.
    fw::Ref<FTParagraph> cloneAttributes() const;
    void exchangeAttributes(FTParagraph& copy);
    // A copy holding only the characters at positions start … end.
    fw::Ref<FTParagraph> cloneRange(std::int64_t start, std::int64_t end) const;
    // Empty unsaved runs between runs, beside a run of their style or beside
    // a picture go; runs of one style join the leftmost; a picture at an end
    // gets a fresh run beside it; never fewer than one item. Renumbered.
    void optimizeParagraph();
    // Whether optimizeParagraph would leave the items as they are.
    bool isOptimized() const;
    // Every empty unsaved run goes, then optimizeParagraph.
    void removeEmptyStyleRuns();
    // --- tab measuring (FTParagraphTabs.cpp) ----------------------------------------------
    // Whole points of the items first … last up to the next tab or soft
    // return; ends as soon as the sum passes the limit.
    double widthToTerminator(std::int64_t first, std::int64_t last, double limit) const;
    // As widthToTerminator, but up to a number's decimal point, or the end
    // of the last number of the run that ends it.
    double widthToNumber(std::int64_t first, std::int64_t last, double limit) const;
    // The length of the match of .*(\d)(\d|,)* from the text's start; -1 without a digit.
    static qsizetype numberMatchLength(const QString& text);

    // --- spelling (FTParagraphSpelling.cpp) -----------------------------------------------
    // Hands the plain text to the host's handler and marks the runs of the
    // words it names (positions of the text, markers counted out); the runs
    // are merged again and the paragraph marked dirty, also when only old
    // marks were cleared. With update the control composes and redraws.
    void spellCheckParagraph(bool update);
    // Sets or clears the mark on the runs of item positions start … end.
    void changeMisspelledWord(std::int64_t start, std::int64_t end, bool misspelled);
    void clearMisspelledIndicators();
    void setParent(const fw::Ref<FormattedTextInterface>& control) override;

protected:
    // A line of a long text is a paragraph of one run, held inside the list.
    SmallVector<fw::Ref<FTObject>> items_;
    // A paragraph has one line nearly always: held inside the list,
    // without a heap block of its own. The lines are read through
    // lines(), which makes a folded line first, so that no reader sees a
    // composed paragraph without its line.
    SmallVector<fw::Ref<FTLine>> lines_;
    const SmallVector<fw::Ref<FTLine>>& lines() const;
    // The slices made, nil until one is: a paragraph wholly on one page
    // makes its slice only when it is drawn or touched (owesWholeSlice),
    // so most paragraphs of a long text hold none and take one word for
    // the list. Read through proxies(), which makes that slice first.
    using Slices = SmallVector<fw::Ref<FTParagraphProxy>>;
    std::unique_ptr<Slices> proxies_;
    const Slices& madeProxies() const;
    Slices& ownProxies();
    // The compose position of the whole slice not made yet (its page is
    // wholePage_ below).
    double wholePosition_ = 0;
    // The tab stops (nil until some stop or someone asks for the list,
    // ownTabStops: most paragraphs of a long text never hold a stop, and
    // nil reads as empty) and the cached texts.
    mutable FTParagraphExtras extras_;
    FTTabStops& ownTabStops() const;

public:
    // Caches of the layout and the text; -1 or "" until computed. The
    // spaces before and after and the single line's width are no caches:
    // a product of one field each, a walk of the items.
    mutable double wrapWidthCache = -1;
    // The text getText cached, with or without the pictures; "" when none.
    const QString& cachedText(bool withObjects) const { return extras_.text(withObjects); }
    // The composed height; -1 until the first composition.
    double height = -1;

private:
    // One attribute set: the record is copied only when the value changes
    // it, and then shared with a record alike (see CopyOnWrite::set).
    template <class M>
    void setAttribute(M FTUtilities::ParagraphAttributes::*field, const std::type_identity_t<M>& value) {
        pa.set(field, value);
    }
    // Both attribute readers: `text` gives an attribute's value by its name.
    template <class Lookup> void readParagraphAttributes(const Lookup& text);
    void setupNew(const fw::Ref<FormattedTextInterface>& control, std::int64_t index,
                  const fw::Ref<FTDocument>& document = {}, bool emptyRun = true);
    // composeLine, a run far longer than the room left taken as overflowing
    // on an estimate (checked by the break search) when asked.
    fw::Ref<FTLine> composeLineWith(std::int64_t s, std::int64_t o, std::int64_t& e, std::int64_t& eo, double width,
                                    bool firstLine, bool estimate);
    // Where the line from item s, inside offset o, ends (e and eo), the
    // tabs on it placed; false when s lies past the last item.
    bool findLineEnd(std::int64_t s, std::int64_t o, std::int64_t& e, std::int64_t& eo, double width,
                     bool firstLine, bool estimate);
    // The pieces of items s (from inside offset o) to e (to eo) appended to the line.
    void fillLine(FTLine& line, std::int64_t s, std::int64_t o, std::int64_t e, std::int64_t eo);
    // The paragraph's only line, from its first character at the position
    // to item e's eo (its last), kept as its summary without a line object.
    void foldLine(std::int64_t position, std::int64_t e, std::int64_t eo);
    // The folded line made again from the items as composition made it:
    // the same pieces, type, trimming and measures, bound to the paragraph.
    void unfoldLine();
    // Items first … e (to eo) put on the line as the paragraph's only one:
    // its type, spaces, trimming and composition's measures; what folding
    // measures and unfolding makes again, by one rule.
    void fillOnlyLine(FTLine& line, std::int64_t e, std::int64_t eo);
    // The trimming and composition's measures of one line whose top lies
    // y below the paragraph's; the y of the next line.
    double settleLine(FTLine& line, double y) const;
    // The only line while folded (length −1: none folded).
    FTLine::Summary folded_{0, -1, 0, 0};
    std::int64_t findFromBack(std::int64_t offset, bool bias) const;
    // An empty run in the paragraph's style with a new id.
    fw::Ref<FTStyleRun> freshRun();
    // Puts an empty run into a paragraph left without items; true when it did.
    bool keepOneItem();
    bool allowsPictures() const;
    std::int64_t textToItemPosition(std::int64_t textPosition) const;
    template <class Kind, class Change> void changeAll(Change change);
    template <class Kind, class Change> void changeRange(std::int64_t start, std::int64_t end, Change change);
    // addObject's placing without the marking: false when the item was
    // refused or joined the last run.
    bool appendObject(const fw::Ref<FTObject>& item);
    // Each item through appendObject, the paragraph marked once after;
    // false when none was placed (and nothing marked).
    bool appendObjects(const std::vector<fw::Ref<FTObject>>& items);
    // Dirty and due a spelling check: what placing items at the end needs.
    void markAppended();
    // Binds the item and inserts it at the index (appended past the end).
    void placeItem(std::int64_t index, const fw::Ref<FTObject>& item);
    // The items from first to last, in order, at index (held to the list).
    void placeItems(std::int64_t index, const fw::Ref<FTObject>* first, const fw::Ref<FTObject>* last);
    // A paragraph outside any document list (index -1) with this one's
    // attributes, tag and a copy of its stops, under the id; no items.
    fw::Ref<FTParagraph> copyAttributes(std::int64_t id) const;
    std::int64_t objectPlace(std::int64_t offset, fw::Ref<FTObject>& reference) const;

    // The text width and page height as a number of this thread's
    // (isComposedFor, composedKey_): the same for the same two while they are
    // among the last few it met, never the same for two others (a key no
    // longer kept only costs a composition); 1 for no room at all, as a
    // paragraph outside a document is composed.
    static std::uint32_t compositionKey(double marginWidth, double pageHeight);

    // The flags sit together after the numbers: a long text holds a
    // paragraph a line, and each flag between two numbers took 8 bytes.
    // What the last composition was made for (isComposedFor), with
    // composedView_ and composedLines_ below: its text width and page height
    // by their compositionKey, 4 bytes where the two numbers took 16.
    std::uint32_t composedKey_ = 0;
    // The page of the whole slice not made yet; −1: none is owed.
    std::int32_t wholePage_ = -1;
    // The length, cached (-1 until counted) when it fits 32 bits, as every
    // real paragraph's does.
    mutable std::int32_t length_ = -1;
    // The place in the document: a paragraph count, within 32 bits (a
    // text at its cap holds some millions).
    std::int32_t index_ = 0;
    // An id of the counter's, 1 … 2147483647 (see FTUtilities::getNewID),
    // and so within 32 bits.
    std::int32_t id_ = 0;
    // How often makeDirty came: a reader compares it with the count it
    // kept, and 2^32 changes of one paragraph between two looks are past
    // any session.
    std::uint32_t dirtyCount_ = 0;
    // The dirty count the last composition was made at, as 32 bits of it:
    // dirty_ says whether any came since, this only adds a check.
    std::uint32_t composedDirtyCount_ = 0;
    // Open DirtyBatch scopes (a few nested at most), and whether a
    // makeDirty came inside them.
    std::int16_t dirtyBatch_ = 0;
    // A view mode, small.
    std::int8_t composedView_ = -1;
    bool dirtyHeld_ : 1 = false;
    bool dirty_ : 1 = false;
    bool composedLines_ : 1 = false;
    bool spellingDirty_ : 1 = false;
    // Inside composeLines: makeDirty then only resets the caches.
    bool composing_ : 1 = false;

public:
    // Beside the flags above, in their byte.
    bool selected : 1 = false;
    bool selectPilcrow : 1 = false;
    // Whether the items moved since updatePositions last numbered them.
    bool positionsChanged : 1 = true;
    // The word count (cached when it fits 32 bits, as every real one does).
    mutable std::int32_t wordCountCache = -1;
    // Where the document last inserted content; 0 or less: no hint.
    std::int32_t characterInsertionPoint = 0;
};

} // namespace tv
