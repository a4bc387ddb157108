#pragma once
// Walks the paragraphs of a document, and the items of each, between two
// positions and reports them to an observer: PreParse; for each paragraph
// Yield, ParagraphStart, StyleRun per item, ParagraphEnd; then PostParse.
// An error raised by an observer ends the walk and reaches the caller.
//
//   Dump dump;                              // an FTIteratorBase
//   FTIterator(control, &dump).runfull(nullptr, nullptr);
#include <cstdint>
#include <functional>
#include <utility>

#include "framework/core/Ref.h"
#include "richtext/FTInsertionOffset.h"

namespace tv {

class FormattedTextInterface;
class FTDocument;
class FTObject;
class FTParagraph;

// The observer: overrides the events it needs; the others do nothing.
class FTIteratorBase {
public:
    virtual ~FTIteratorBase() = default;

    // Set by the walker before PreParse.
    fw::Ref<FTDocument> doc;
    fw::Ref<FormattedTextInterface> ftc;

    void callPreParse() { PreParse(); }
    void callParagraphStart(const fw::Ref<FTParagraph>& p, std::int64_t index) { ParagraphStart(p, index); }
    void callStyleRun(const fw::Ref<FTObject>& item) { StyleRun(item); }
    void callParagraphEnd(const fw::Ref<FTParagraph>& p) { ParagraphEnd(p); }
    void callPostParse() { PostParse(); }
    void callYield() { Yield(); }

protected:
    virtual void PreParse() {}
    virtual void ParagraphStart(const fw::Ref<FTParagraph>&, std::int64_t) {}
    virtual void StyleRun(const fw::Ref<FTObject>&) {}
    virtual void ParagraphEnd(const fw::Ref<FTParagraph>&) {}
    virtual void PostParse() {}
    virtual void Yield() {}
};

class FTIterator {
public:
    // Either may be nil: the walks then do nothing. The observer is not owned.
    FTIterator(const fw::Ref<FormattedTextInterface>& control, FTIteratorBase* observer)
        : ftc_(control), iterator_(observer) {}

    FTIteratorBase* getIterator() const { return iterator_; }
    void setIterator(FTIteratorBase* observer) { iterator_ = observer; }
    // A copy of exactly the range from start to end (nil: the document's
    // start and end), the first and last paragraph cut to it, indexed from
    // 0 in the range; copies keep their paragraphs' ids. A start after the
    // end, or a position naming no paragraph, reports no paragraph.
    void run(const FTInsertionOffset* start, const FTInsertionOffset* end);
    // The document's own paragraphs, whole, from the paragraph of start to
    // that of end (nil: the document's start and end), indexed as in the
    // document. An index outside the document raises OutOfBoundsException
    // before any event.
    void runfull(const FTInsertionOffset* start, const FTInsertionOffset* end);

private:
    // PreParse, then per paragraph Yield, ParagraphStart, StyleRun per item
    // and ParagraphEnd, then PostParse.
    // Paragraph i is reported with index i, for i from first to last.
    void walk(const fw::Ref<FTDocument>& d, std::int64_t first, std::int64_t last,
              const std::function<fw::Ref<FTParagraph>(std::int64_t)>& paragraph);
    // The two ends, nil ones replaced by the document's start and end.
    static std::pair<FTInsertionOffset, FTInsertionOffset> ends(const fw::Ref<FTDocument>& d,
                                                                const FTInsertionOffset* start,
                                                                const FTInsertionOffset* end);

    fw::Ref<FormattedTextInterface> ftc_;
    FTIteratorBase* iterator_ = nullptr;
};

} // namespace tv
