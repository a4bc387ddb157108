#pragma once
// Builds formatted-text document content from RTF: the RTF reader's events
// become style runs carrying the character state in force, tabs and soft
// returns, pictures, and paragraph ends that split the document's paragraph
// at the caret and give the finished paragraph the RTF paragraph state. At
// the end the stylesheet's styles join the document and, for a whole
// document, the page size and margins are taken over.
//
// Everything goes in at the document's caret:
//
//   FtcRtfReader builder(doc, false, false);    // insertion: page kept
//   builder.parse(QByteArray("{\\rtf1\\qc abc\\par def}"));
//   // at offset 1 of "XY": "Xabc" (its own format), then "defY" centred,
//   // the caret after the "f"
//
// Reading aside, so that a text that cannot be read changes nothing: parse
// of a QString (or read of the bytes) refuses only what does not begin with
// "{\rtf" (UnsupportedFormatException); anything else reads as far as it
// is readable (groups left open or closed twice, a cut-off escape, a lone
// backslash at the end) into a scratch document of the same control, whose
// paragraphs it hands out for the caller to place:
//
//   FtcRtfReader reader(doc, false, false);
//   reader.parse(QStringLiteral("{\\rtf1 {\\b bold} plain\\par next}"));
//   reader.paragraphCount();   // 2
//
// Styles, by name: a whole-document read (applyStyles true) adds every
// stylesheet style, replacing the definition of the document's style of
// the same name; an insertion adds only those the document lacks and leaves
// its own as they are. The runs read with a character style ("\csN") then
// carry the id of the document's style of that entry's name.
#include <cstdint>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

#include "framework/core/Ref.h"
#include "richtext/FTUtilities.h"
#include "richtext/rtf/RTFReader.h"

namespace tv {

class FTCharacterStyle;
class FTDocument;
class FTObject;
class FTParagraph;
class FTParagraphStyle;
class FTStyled;
class FormattedTextInterface;

class FtcRtfReader : public RTFReader {
public:
    FtcRtfReader(const fw::Ref<FTDocument>& document, bool useDocumentAttributes, bool applyStyles);
    ~FtcRtfReader() override;
    QString className() const override { return QStringLiteral("FtcRtfReader"); }

    // The deepest group nesting whose character state is kept apart.
    static constexpr int kMaxDepth = kMaxSavedGroups;

    // Builds into the document at its caret.
    using RTFReader::parse;
    // Reads aside: the text as RTFUtilities::bytesOfText gives its bytes
    // (every character past ASCII the character it is).
    void parse(const QString& rtf);
    void read(const QByteArray& rtf);
    // True when the bytes begin with "{\rtf" (letter case and leading
    // blanks ignored), as everything read aside must.
    static bool isRTF(QByteArrayView rtf);
    // Whether the text read aside ended before its groups closed, as a file
    // cut short does (what came before is read all the same), and that in
    // words.
    bool endedEarly() const { return openAtEnd_ > 0; }
    QString endedEarlyText() const;
    // The groups a text leaves open at its end ("}" too many count nothing).
    static std::int64_t openGroupsAtEnd(const QByteArray& rtf);

    // What a read aside gave: bare paragraphs of the document's control with
    // their items and attributes, in no document's list; none when the text
    // held no text, item or paragraph end.
    std::int64_t paragraphCount() const { return std::int64_t(paragraphs_.size()); }
    const std::vector<fw::Ref<FTParagraph>>& paragraphs() const { return paragraphs_; }
    // Gives the paragraphs up, once the styles were added: the reader then
    // holds nothing of them, so that they go as soon as they are placed.
    std::vector<fw::Ref<FTParagraph>> takeParagraphs();
    // The page read (inches), with useDocumentAttributes.
    bool hasPage() const { return hasPage_; }
    FTUtilities::DocumentMargins page() const { return page_; }
    FTUtilities::DisplayMargins pageMargins() const { return margins_; }
    bool useDocumentAttributes() const { return useDocumentAttributes_; }
    // The document styles made from the stylesheet.
    const std::vector<fw::Ref<FTParagraphStyle>>& paragraphStylesRead() const { return paragraphStylesRead_; }
    const std::vector<fw::Ref<FTCharacterStyle>>& characterStylesRead() const { return characterStylesRead_; }
    // Adds the styles read to a document by the rule above and gives the
    // runs read the document's ids; called before the paragraphs are placed.
    void addStylesTo(FTDocument& document) const;

    // What one read may build, so that a hostile text (a million "\par", or
    // runs of one character each) cannot take memory without bound: past
    // kMaxParagraphs paragraph ends the text runs on in the last paragraph,
    // and past kMaxItems items the rest is not read into the document.
    static constexpr std::int64_t kMaxParagraphs = 100'000;
    // The largest RTF file read as a document: far above any real one (a
    // picture of 20 MiB is some 40 MiB of hex), below one whose read would
    // take gigabytes and many seconds.
    static constexpr qint64 kMaxFileBytes = qint64(128) << 20;
    static constexpr std::int64_t kMaxItems = 1'000'000;
    // Smaller bounds, for tests.
    void setLimits(std::int64_t maxParagraphs, std::int64_t maxItems) {
        maxParagraphs_ = maxParagraphs;
        maxItems_ = maxItems;
    }

protected:
    void Event_AddPicture(const QImage& picture) override;
    void Event_EndOfParsing(const RTFDocumentAttributes& attributes) override;
    void Event_EscapedCharacter(const QString& text) override;
    void Event_NewParagraph() override;
    void Event_NonbreakingHyphen() override;
    void Event_NonbreakingSpace() override;
    void Event_TextSegment(const QString& text) override;

private:
    void addString(const QString& text);
    void createNewParagraph(bool last);
    std::int64_t getInsertionLength() const;
    void updateParagraphAttributes();
    // How many of the entries the paragraph's stops already are (all of
    // its stops), or -1 when they are not what the entries make.
    qsizetype heldTabStops(const FTParagraph& paragraph, const std::vector<RTFTabEntry>& entries);
    void updateStyleAttributes();
    fw::Ref<FormattedTextInterface> control() const;

    fw::Ref<FTDocument> doc;
    fw::Ref<FTParagraph> currentParagraph;
    std::vector<fw::Ref<FTObject>> items;
    bool firstParagraph = true;
    bool useDocumentAttributes_ = false;
    // Whether any text, item or paragraph end came (a read aside of none
    // gives no paragraph).
    bool produced_ = false;
    std::int64_t maxParagraphs_ = kMaxParagraphs;
    std::int64_t maxItems_ = kMaxItems;
    std::int64_t paragraphsMade_ = 0;
    std::int64_t openAtEnd_ = 0;   // by read
    std::int64_t itemsMade_ = 0;

    std::vector<fw::Ref<FTParagraph>> paragraphs_;
    // Stops whose style is named: the styles are the document's only once
    // the whole text is read, so each stop takes its style then.
    struct StyledStop {
        fw::Ref<FTParagraph> paragraph;
        std::int64_t kind = 0;
        double position = 0;
        QString code;
        QString style;
    };
    std::vector<StyledStop> styledStops_;
    void giveStopsTheirStyles();
    bool hasPage_ = false;
    FTUtilities::DocumentMargins page_;
    FTUtilities::DisplayMargins margins_;
    std::vector<fw::Ref<FTParagraphStyle>> paragraphStylesRead_;
    std::vector<fw::Ref<FTCharacterStyle>> characterStylesRead_;
    // The items read with a character style number.
    std::vector<fw::Ref<FTStyled>> styled_;
    // The paragraphs read with a paragraph style, by the style's name: the
    // style has the document's id only once the styles are added.
    std::vector<std::pair<fw::Ref<FTParagraph>, QString>> styledParagraphs_;
    // The positions of the entries a paragraph's stops are held against,
    // with their places in the list.
    std::vector<std::pair<double, qsizetype>> tabOrder_;
};

} // namespace tv
