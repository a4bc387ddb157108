#pragma once
// A piece of a document: paragraph copies in document order, owned by the
// segment and in no document's list. Each copy keeps the id of the paragraph
// it was copied from.
#include <cstdint>
#include <utility>
#include <vector>

#include "framework/core/Variant.h"

namespace tv {

class FTDocument;
class FTInsertionOffset;
class FTParagraph;
class FormattedTextInterface;

class FTSegment : public fw::Object {
public:
    QString className() const override { return QStringLiteral("FTSegment"); }

    // Appends a copy, unless the paragraph holds no items at all.
    void addParagraph(const FTParagraph& paragraph);
    // Appends a copy of the characters at positions start … end (1-based,
    // both included, as FTParagraph::cloneRange takes them), unless that
    // part holds no items.
    void addParagraph(const FTParagraph& paragraph, std::int64_t start, std::int64_t end);
    // Appends the paragraph itself, by the same rule: for a caller that
    // drops its own paragraphs after (a reader's), a copy would be a copy of
    // every item for nothing.
    void adoptParagraph(const fw::Ref<FTParagraph>& paragraph);
    // Gives its paragraphs up, leaving it empty.
    std::vector<fw::Ref<FTParagraph>> takeParagraphs() { return std::exchange(items_, {}); }
    std::int64_t getNumberOfParagraphs() const { return std::int64_t(items_.size()); }
    // The copy itself; OutOfBoundsException outside 0 … count − 1.
    fw::Ref<FTParagraph> getParagraph(std::int64_t index) const;
    // Binds every copy to the control.
    void setParent(const fw::Ref<FormattedTextInterface>& control);

private:
    std::vector<fw::Ref<FTParagraph>> items_;
};

// The paragraphs of a document's range start … end in document order, for
// a reader that changes none of them: the first and the last as copies of
// their part in the range, the whole paragraphs between them the
// document's own (`own`), so that a long range copies two paragraphs, not
// all. A paragraph that holds no items is left out, as a segment leaves it
// out; nil or reversed ends give none.
struct FTRangeParagraph {
    fw::Ref<FTParagraph> paragraph;
    bool own = false;
};
std::vector<FTRangeParagraph> rangeParagraphs(const FTDocument& document, const FTInsertionOffset* start,
                                              const FTInsertionOffset* end);

} // namespace tv
