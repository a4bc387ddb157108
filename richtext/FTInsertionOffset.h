#pragma once
// A position in a rich-text document: a 0-based paragraph index, the number
// of UTF-16 units before the position in that paragraph, and a bias that
// tells to which side of a soft line break a position exactly on it belongs
// (true: the start of the lower line). Paragraph −1 is unset; only clear()
// makes a position unset, every constructor raises negative values to 0.
//
// Positions are small mutable objects that are copied, never shared: moving
// by a count returns a new position (nil when the paragraph does not exist)
// and leaves the operand alone. A position holds its document weakly, so the
// caret and the undo items do not keep their document alive; once the
// document is gone the position names no paragraph.
//
//   FTInsertionOffset p(doc, 0, 5, false);
//   auto q = p + 1;                 // (1, 0, True) when paragraph 0 has length 5
//   (*q - p);                       // 0: a paragraph end counts nothing here
//
// operator_compare answers −1 both ways when either side is unset, so it is no
// sort order; compare set positions only.
#include <cstdint>
#include <iosfwd>

#include <QString>

#include "framework/core/Ref.h"

namespace tv {

class FTDocument;
class FTParagraph;

class FTInsertionOffset {
public:
    // The start of the document: (0, 0, True).
    explicit FTInsertionOffset(const fw::Ref<FTDocument>& document);
    // Negative values are raised to 0; neither is compared with the document.
    FTInsertionOffset(const fw::Ref<FTDocument>& document, std::int64_t paragraph, std::int64_t offset, bool bias);

    static fw::Ref<FTInsertionOffset> make(const fw::Ref<FTDocument>& document, std::int64_t paragraph = 0,
                                           std::int64_t offset = 0, bool bias = true) {
        return fw::Ref<FTInsertionOffset>::make(document, paragraph, offset, bias);
    }

    std::int64_t paragraph = 0;
    std::int64_t offset = 0;
    bool bias = true;

    fw::Ref<FTDocument> doc() const { return doc_.lock(); }

    // A new position of the same document with the same values (an unset
    // one clones to the start of the document with its bias).
    fw::Ref<FTInsertionOffset> clone() const;
    // Takes the other's values, unrepaired.
    void copy(const FTInsertionOffset& other);
    // The paragraph as given; offset at least 0; bias true for an offset of 0
    // or less; then checkOffset.
    void set(std::int64_t paragraph, std::int64_t offset);
    // The other's values (nil: the start of the document); then checkOffset.
    void set(const FTInsertionOffset* other);
    void clear();
    bool isSet() const { return paragraph >= 0; }
    // The paragraph at the index; nil when there is none (or no document).
    fw::Ref<FTParagraph> getParagraph() const;
    // Repairs the position against the document: past the last paragraph it
    // becomes the document's end; in an empty paragraph (0, True); an offset
    // beyond length + 1 becomes length + 1.
    void checkOffset();

    bool isBeginning() const { return paragraph == 0 && offset == 0; }
    bool isEnd() const;
    bool isBeginningOfParagraph() const;
    bool isEndOfParagraph() const;
    // Whether the position lies on a line boundary of its composed paragraph;
    // atLineStart tells whether at a line's start.
    bool isBetweenLines(bool& atLineStart) const;
    bool isBetweenLines() const;

    void moveToBeginning();
    void moveToBeginningOfParagraph();
    void moveToEnd();
    void moveToEndOfParagraph();
    void moveToNextParagraph();
    void moveToPreviousParagraph();

    // Moved by a count (negative: back); each paragraph end counts one.
    fw::Ref<FTInsertionOffset> operator_add(std::int64_t count) const { return addToInsertionOffset(count); }
    fw::Ref<FTInsertionOffset> operator_addRight(std::int64_t count) const { return addToInsertionOffset(count); }
    fw::Ref<FTInsertionOffset> operator_subtract(std::int64_t count) const { return addToInsertionOffset(-count); }
    fw::Ref<FTInsertionOffset> operator_subtractRight(std::int64_t count) const { return addToInsertionOffset(-count); }
    // The distance from the other position, positive when this one is later;
    // a paragraph end counts nothing, an empty paragraph one.
    std::int64_t operator_subtract(const FTInsertionOffset& other) const { return findDistance(other); }
    std::int64_t operator_subtractRight(const FTInsertionOffset& other) const { return findDistance(other); }
    // 1, 0 or −1 by paragraph, then offset; −1 for nil or an unset side.
    std::int64_t operator_compare(const FTInsertionOffset* other) const;

    fw::Ref<FTInsertionOffset> operator+(std::int64_t count) const { return addToInsertionOffset(count); }
    fw::Ref<FTInsertionOffset> operator-(std::int64_t count) const { return addToInsertionOffset(-count); }
    std::int64_t operator-(const FTInsertionOffset& other) const { return findDistance(other); }

    // "(2, 15, False)".
    QString dump() const;

    // Sets the bias of both ends of a range (the document's selection).
    static void setRelativeEndBias(FTInsertionOffset& start, FTInsertionOffset& end);

private:
    fw::Ref<FTInsertionOffset> addToInsertionOffset(std::int64_t count) const;
    std::int64_t findDistance(const FTInsertionOffset& other) const;
    std::int64_t lengthOf(std::int64_t paragraph) const;

    fw::WeakRef<FTDocument> doc_;
};

// Prints the position's dump in test failure messages.
void PrintTo(const FTInsertionOffset& p, std::ostream* os);

} // namespace tv
