#pragma once
// Reads RTF text into a formatted-text document. Least form: the reader
// takes the text, paragraphs (\par), tabs, line breaks, alignment, page
// breaks and the character formatting of groups (font, size, colour, bold,
// italic, underline, strike-through, scripts), \uN and \'hh characters; it
// skips the style sheet, info group, pictures and every "\*" destination,
// and takes the page size and margins only with useDocumentAttributes.
//
// Reading happens in two steps so that a text that cannot be read changes
// nothing: parse() builds the paragraphs aside (raising
// UnsupportedFormatException with the reason for a text that is not RTF or
// is too deep or too large), then the caller places them.
//
//   FtcRtfReader reader(doc, false, false);
//   reader.parse("{\\rtf1 {\\b bold} plain\\par next}");
//   reader.paragraphCount();   // 2
#include <cstdint>
#include <vector>

#include <QString>

#include "framework/core/Ref.h"
#include "richtext/FTUtilities.h"

namespace tv {

class FTDocument;
class FTParagraph;

class FtcRtfReader {
public:
    FtcRtfReader(const fw::Ref<FTDocument>& document, bool useDocumentAttributes, bool applyStyles);

    // The largest text read, in characters, and the deepest group nesting.
    static constexpr qsizetype kMaxCharacters = 32 * 1024 * 1024;
    static constexpr int kMaxDepth = 1000;

    void parse(const QString& rtf);
    // The paragraphs read: bare paragraphs of the document's control with
    // their items and attributes, in no document's list.
    std::int64_t paragraphCount() const { return std::int64_t(paragraphs_.size()); }
    const std::vector<fw::Ref<FTParagraph>>& paragraphs() const { return paragraphs_; }
    // The page read (inches) when the text gave one.
    bool hasPage() const { return hasPage_; }
    FTUtilities::DocumentMargins page() const { return page_; }
    FTUtilities::DisplayMargins pageMargins() const { return margins_; }
    bool useDocumentAttributes() const { return useDocumentAttributes_; }
    bool applyStyles() const { return applyStyles_; }

private:
    fw::Ref<FTDocument> document_;
    bool useDocumentAttributes_ = false;
    bool applyStyles_ = false;
    std::vector<fw::Ref<FTParagraph>> paragraphs_;
    bool hasPage_ = false;
    FTUtilities::DocumentMargins page_;
    FTUtilities::DisplayMargins margins_;
};

} // namespace tv
