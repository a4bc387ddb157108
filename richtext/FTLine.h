#pragma once
// One composed line of a paragraph. It refers to the paragraph's own items
// (never clones, so a spelling mark or a resized picture shows at once): a
// whole item, or for a text run the piece of it from one inside index to
// another. Composition measures at scale 1; the line caches its ascent,
// height and width per scale, and drawing records where it was drawn for
// hit-testing.
//
// Trimming splits the spaces at either end of an underlined, struck-through
// or marked run off into pieces of their own that are drawn without those
// lines (the run itself keeps its settings: the paragraph's items are not
// copies). Drawing and hit tests are in FTLineDraw.cpp.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include <QStringList>

#include "richtext/FTBase.h"
#include "richtext/FTUtilities.h"
#include "util/SmallVector.h"

namespace fw {
class Graphics;
}

namespace tv {

class FTObject;
class FTParagraph;
class FTParagraphProxy;
class FTPicture;

class FTLine : public FTBase {
public:
    // Its place among the paragraph's lines.
    enum class Line_Type : std::uint8_t { First = 0, Middle = 1, Last = 2, Only = 3 };

    // One item on the line: inside indexes from … to (1-based, inclusive)
    // of a text run; the whole item for every other kind. The indexes are
    // held to 32 bits (a run of more characters would take gigabytes of
    // text), so that a piece takes 32 bytes and a line of one piece holds
    // it inside its list.
    struct Piece {
        fw::Ref<FTObject> item;
        std::int32_t from = 1;
        std::int32_t to = 0;
        // Drawn without the run's underline, strike-through and mark: the
        // spaces trimming split off.
        bool plain = false;
        std::int64_t length() const { return to >= from ? std::int64_t(to) - from + 1 : 0; }
        // An inside index as a piece keeps it.
        static std::int32_t held(std::int64_t index) { return FTUtilities::held32(index); }
        // A text run with underline, strike-through or mark as drawn here.
        bool hasLines() const;
        // The characters of the piece (a non-text item's own text).
        QString text() const;
    };

    QString className() const override { return QStringLiteral("FTLine"); }

    // A bare line with a fresh id and no items.
    FTLine();
    // A line of the paragraph starting at the item position, with the
    // paragraph's line spacing; type Middle, no items yet.
    static fw::Ref<FTLine> make(const fw::Ref<FormattedTextInterface>& control, const fw::Ref<FTParagraph>& paragraph,
                                std::int64_t position, double lineSpacing);
    // A bare line bound as make binds it (a line measured where it stands,
    // never listed).
    void bind(const fw::Ref<FormattedTextInterface>& control, const fw::Ref<FTParagraph>& paragraph,
              std::int64_t position, double lineSpacing);

    std::int64_t getId() const { return id_; }
    std::int64_t getItemCount() const { return std::int64_t(pieces_.size()); }
    // The item at the index; nil out of range.
    fw::Ref<FTObject> getItem(std::int64_t index) const;
    const SmallVector<Piece>& pieces() const { return pieces_; }
    // Appends one of the paragraph's items whole (not a copy), bound to the
    // line's paragraph at the line's next position. A line holding only an
    // empty run loses it when anything but a soft return comes.
    void addObject(const fw::Ref<FTObject>& item);
    // Appends characters from … to of an item (whole for a non-text item).
    void addPiece(const fw::Ref<FTObject>& item, std::int64_t from, std::int64_t to);
    // Room for that many pieces, so that appending them moves none.
    void reservePieces(std::size_t n) { pieces_.reserve(n); }
    bool containsPicture(const FTPicture& picture) const;
    // The picture's last drawn left and baseline; false (0, 0) when not here.
    bool findPictureCoordinates(const FTPicture& picture, std::int64_t& x, std::int64_t& y) const;

    // The characters on the line.
    std::int64_t getLength() const { return length_; }
    // The 1-based item position of the line's first character.
    std::int64_t getParagraphOffset() const { return paragraphOffset_; }
    void setParagraphOffset(std::int64_t offset) { paragraphOffset_ = Piece::held(offset); }
    Line_Type getLineType() const { return lineType_; }
    // The place and the paragraph's spaces (inches) the line carries.
    void setLineType(Line_Type type, double beforeSpace, double afterSpace);
    double beforeSpace() const { return beforeSpace_; }
    double afterSpace() const { return afterSpace_; }
    // Stores the alignment, then splits the leading spaces of the first
    // lined run that holds other text, and the trailing spaces of the last
    // text run, into plain pieces (a lined run of spaces only becomes plain
    // whole). A split-off tail stays right after its run, so the pieces
    // keep the text's order; the length does not change.
    void trim(std::int64_t alignment);
    std::int64_t getAlignment() const { return alignment_; }
    // Gives every whole item the next position from the line's start (the
    // pieces of a run keep the run's own).
    void updateLinePositions();
    // The first item whose position range holds the (1-based) position; nil
    // when none does. An item of no length is never found.
    fw::Ref<FTObject> getItemFromOffset(std::int64_t position) const;
    // No characters, or every piece empty (a text piece of no characters,
    // or of blanks only when not strict; a soft return is always empty).
    bool isEmpty(bool strict) const;
    // The last item is a soft return.
    bool hasSoftReturn() const;
    // No items, or a first run of "" or " " followed by empty items only.
    bool isToken() const;
    QString getText() const;
    // One debugging line: the text, a tab as "<tab-width>", a picture as "<picture>".
    QString dump() const;

    // --- measures (drawing units at the scale) ----------------------------------------------
    double getAscent(double scale) const;
    double getDescent(double scale) const;
    // The tallest item (the control's default size when all are 0) times the line spacing.
    double getHeight(double scale) const;
    // The height plus the paragraph's space after, and before when asked.
    double getLineHeight(bool withBeforeSpace, double scale) const;
    // That sum for a height and the spaces (inches) a line carries.
    static double spacedHeight(double height, double beforeSpace, double afterSpace, bool withBeforeSpace,
                               double scale);
    // What composition, pagination and the heights and offsets of the
    // layout ask of a line: its place and characters, and its ascent and
    // height (the spacing in) at scale 1. A paragraph composed to one line
    // keeps only this until the line itself is asked for.
    struct Summary {
        std::int32_t offset = 1;
        std::int32_t length = 0;
        double ascent = 0;
        double height = 0;
        double descent() const { return std::max(height - ascent, 0.0); }
    };
    Summary summary() const { return {paragraphOffset_, length_, getAscent(1), getHeight(1)}; }
    double getWidth(double scale) const;
    // From the line's start to the place after its first k characters.
    double getOffsetWidth(std::int64_t k, double scale) const;
    // Where the line's character k (from 0) lies from the line's start,
    // left and right edges, as shown.
    void getCharacterSpan(std::int64_t k, double scale, double& left, double& right) const;
    // Of the first item that is no soft return and reaches the k-th
    // character; the first item's when none does.
    double getOffsetAscent(std::int64_t k, double scale) const;
    double getOffsetDescent(std::int64_t k, double scale) const;
    // The vertical middle of the line's text at the scale.
    double getMidLine(double scale) const;
    // The whole-number baseline: composition's, then the drawn one.
    std::int64_t getYPos() const { return std::int64_t(y); }
    // Gives the line's pictures their descent below the baseline: the
    // deepest run's at the display scale, else a twentieth of the tallest
    // picture.
    void computeDescent();

    // --- the order shown (FTLineOrder.cpp) ---------------------------------------------------
    // A line holding right-to-left text, or of a right-to-left paragraph, is
    // shown in the order of the bidirectional algorithm over the whole
    // paragraph (FTParagraph::lineRuns): cut into parts of one direction
    // each, which may split a piece, placed left to right. Every other line
    // is shown in its pieces' order and measured as it always was.
    struct Part {
        // The piece it shows, its characters from … to (inside indexes of
        // a text run, as the piece's; the whole item for other kinds), and
        // the line's characters before its first.
        std::uint32_t piece = 0;
        std::int32_t from = 1;
        std::int32_t to = 0;
        std::int32_t start = 0;
        bool rightToLeft = false;
        // Its first (last) letter joins the one before (after) it in
        // another run: drawn with a joiner there, so that a cursive script
        // keeps its joined forms across a change of style.
        bool joinsBefore = false;
        bool joinsAfter = false;
        // From the line's left, and wide, at the scale measured last.
        double x = 0;
        double width = 0;
        std::int64_t length() const { return to >= from ? std::int64_t(to) - from + 1 : 0; }
    };
    // Whether the line is shown in the algorithm's order (decided once
    // per composition of the line).
    bool isReordered() const;
    // The parts left to right, measured at the scale; empty for a line in
    // its own order.
    const std::vector<Part>& partsAt(double scale) const;

    // --- drawing and hit-testing (FTLineDraw.cpp) ------------------------------------------
    // Raises the control's line event, then draws every item's background
    // and then every item's content from x at the line's top y (the first
    // indent added on a left-aligned first or only line, the space before
    // above the baseline when drawBeforeSpace), the pilcrow after the last
    // item; records where it was drawn and returns the height it took. A
    // line without items raises the event and answers its height at scale 1.
    // Nil control: NilObjectException.
    std::int64_t draw(FTParagraphProxy& proxy, fw::Graphics& g, bool drawBeforeSpace, std::int64_t firstIndent,
                      std::int64_t page, double x, double y, std::int64_t leftX, std::int64_t rightX,
                      std::int64_t alignment, bool printing, double scale, bool endOfDoc, bool selectPilcrow);
    // Under a clip (a band of the page drawn again), a line that was last
    // drawn at this very place and lies well outside the clip: drawing it
    // would paint nothing and record nothing new, so it is left alone.
    bool drawsNothingNew(fw::Graphics& g, double x, double lineTop, bool applyBeforeSpace, double ds) const;
    // What a drawing dy pixels lower on the page would record, for a line
    // whose pixels were moved there unchanged: its place and its items'.
    void moveDrawnPlace(std::int64_t page, std::int64_t dy);
    // The items' backgrounds (and the pilcrow unless printing or at the
    // document's end); the line height in whole pixels.
    std::int64_t drawBackgrounds(fw::Graphics& g, double x, double y, std::int64_t leftX, std::int64_t rightX,
                                 bool drawBeforeSpace, bool printing, double scale);
    void drawForegrounds(fw::Graphics& g, std::int64_t page, double x, double baselineY, std::int64_t leftX,
                         std::int64_t rightX, bool printing, double scale);
    // The box of the selected items as they last drew it (the widths
    // summed); false, and (2147483647, 2147483647, 0, 0), when none is selected.
    bool getSelectionDimensions(std::int64_t& x, std::int64_t& y, std::int64_t& width, std::int64_t& height) const;
    // Whether the line's first (last) character is selected; a line without
    // items: OutOfBoundsException.
    bool isFirstPositionSelected() const;
    bool isLastPositionSelected() const;
    // A last line whose paragraph end is selected, or a selected character
    // of the line (an empty item: the item selected).
    bool isLineSelected() const;
    // The drawn vertical range holds y (and, unless verticalOnly, x lies
    // from xPos to xPos plus the width at scale 1); bounds included.
    bool isPointInLine(std::int64_t x, std::int64_t y, bool verticalOnly) const;
    // The character offset in the line nearest to x (pixels from the line's
    // left at the scale): 0 … n, n + 1 past the end of a paragraph's last
    // line, never the place after a closing soft return.
    std::int64_t findOffset(double x, double scale) const;
    // The same search without the soft-return rule, each probe logged.
    std::int64_t findOffsetLog(double x, double scale) const;
    // The left and baseline where the line was last drawn.
    void getDrawnPosition(std::int64_t& x, std::int64_t& y) const {
        x = xPos;
        y = yPos;
    }
    // What the last drawing recorded (all 0 before the first; the three
    // flags sit with the line's type below). Places on the drawing in
    // whole units, held to 32 bits: a long text's height at any zoom is
    // far within them.
    std::int32_t xPos = 0;
    std::int32_t yPos = 0;
    std::int32_t top = 0;
    std::int32_t bottom = 0;
    // A drawn place as the line keeps it.
    static std::int32_t heldPlace(std::int64_t v) { return FTUtilities::held32(v); }
    void dumpRuns(QStringList& lines) const;

    fw::Ref<FTParagraph> paragraph() const { return paragraph_.lock(); }
    void setParagraph(const fw::Ref<FTParagraph>& p) { paragraph_ = p; }

    // The baseline (composition's at scale 1 from the paragraph's top, then
    // where it was last drawn), and the ascent and height (with spacing) at
    // scale 1.
    double y = 0;
    double ascent = 0;
    double height = 0;
    double lineSpacing = 1;
    bool drawBeforeSpace = false;
    bool endOfDoc = false;
    bool selectPilcrow = false;

private:
    Line_Type lineType_ = Line_Type::Middle;
    // The two passes of trim on the piece at the index; true ends the pass.
    bool handleLeadingSpaces(std::size_t index);
    bool handleTrailingSpaces(std::size_t index);
    double pieceWidth(const Piece& piece, double scale, double offset) const;
    // The order decided: 0 not yet, 1 the pieces' own, 2 the algorithm's
    // (with the paragraph's direction in rightToLeft_).
    mutable std::uint8_t order_ = 0;
    mutable bool rightToLeft_ = false;
    // The parts made from the paragraph's runs of the line, unmeasured.
    void makeParts(std::vector<Part>& parts) const;
    // The parts' widths and places at the scale; their sum.
    double placeParts(std::vector<Part>& parts, const std::vector<double>& pieceWidths, double scale) const;
    // The width of the part's first n characters (its logical start), as
    // drawn within it.
    double partPrefix(const Part& part, std::int64_t n, double scale) const;
    // Widens the box of the selection drawn on the reordered line by the
    // part's, when it drew one.
    void noteSelectedPart(const Part& part);
    // The x of the caret k characters into the reordered line.
    double reorderedCaretX(std::int64_t k, double scale) const;
    // The character offset nearest to x on the reordered line (0 … n, n + 1
    // beyond the line on a paragraph's last line).
    std::int64_t reorderedOffset(double x, double scale) const;
    // The first piece, soft returns passed over, whose characters reach the
    // k-th; the first piece when none does.
    const Piece* pieceReaching(std::int64_t k) const;
    void dropCaches() const;
    // The widths, and measures at a scale other than composition's, are
    // asked of lines that are drawn or hit, a few of a long text: they live
    // in a block of their own, made at the first ask. Scale 0 means not
    // measured.
    struct Measures {
        double scale = 0;
        double width = 0;
        // The width at scale 1 once measured there; −1 before.
        double width1 = -1;
        std::vector<double> pieces;
        double ascentScale = 0, ascent = 0;
        double heightScale = 0, height = 0;
        // A reordered line's parts (placed at `scale`), and the box its
        // last drawing highlighted as selected (valid when selected).
        std::vector<Part> parts;
        bool selected = false;
        std::int64_t selectX = 0, selectY = 0, selectRight = 0, selectBottom = 0;
    };
    // The block, made when first asked for.
    Measures& sideBlock() const;
    // The pieces' widths at the scale and their sum, measured once per scale.
    const Measures& widthsAt(double scale) const;

    SmallVector<Piece> pieces_;
    fw::WeakRef<FTParagraph> paragraph_;
    // An id (the ids handed out stay within 32 bits), the characters and
    // the first one's place held to 32 bits as the pieces' indexes are, and
    // the alignment (0 … 3 as composed), beside each other: a long text
    // holds a line for every paragraph.
    std::int32_t id_ = 0;
    std::int32_t length_ = 0;
    std::int32_t paragraphOffset_ = 1;
    std::int32_t alignment_ = 0;
    double beforeSpace_ = 0;
    double afterSpace_ = 0;
    // The ascent and the height without spacing at scale 1, which
    // composition and pagination ask of every line; −1 before measured.
    mutable double ascent1_ = -1;
    mutable double height1_ = -1;
    mutable std::unique_ptr<Measures> measures_;
    // The width at scale 1 once measured there; −1 before.
    double width1() const { return measures_ ? measures_->width1 : -1; }
    // The pilcrow after the last item of a paragraph's last line.
    // Its box ends at x when beforeX (the end of a right-to-left paragraph
    // lies at the left), else it starts there.
    void handlePilcrow(fw::Graphics& g, std::int64_t x, std::int64_t y, std::int64_t lineHeight, double scale,
                       bool beforeX = false);
    // The binary search of findOffset, each probe's floored width handed to
    // the observer; the result before the soft-return rule.
    template <typename Observe>
    std::int64_t searchOffset(double x, double scale, Observe&& observe) const;
};

} // namespace tv
