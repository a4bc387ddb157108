#pragma once
// Turns RTF text into a stream of events. The reader owns the lexer of one
// parse, the character, paragraph and page state, and the font, colour and
// style tables; it reads the tokens in one loop, handles braces, text,
// escaped bytes, Unicode escapes and control symbols itself, and hands
// control words to its control-word handler (RTFReaderControlWords.cpp),
// which hands destinations to the table readers (RTFReaderTables.cpp) and
// to the field and picture readers (RTFReaderFields.cpp). It builds nothing:
// a subclass implements the events (FtcRtfReader builds a document).
//
// While an event runs, the state in force for that piece of text is
// getCurrentStyle() and getCurrentParagraphAttributes(); the reader changes
// them only between events.
//
// Groups: "{" saves the character state (script level and fallback count
// included) and its "}" restores it, up to kMaxSavedGroups levels; deeper
// groups are counted but share the state of the deepest saved one, so a
// hostile nesting costs neither memory nor time per level. The paragraph
// state is not part of a group.
//
// Tables are not built: a cell's end ("\cell") reads as a tab and a row's
// end ("\row") as a paragraph's end, so that the cells' texts stay apart.
// The tab waits for what follows the cell, so the last cell of a row leaves
// none at the row's end. The row's cell edges ("\cellx") are the tab stops
// of its paragraph when it has none of its own, so its columns stand apart.
//
// Nothing is refused: any bytes read to the end, and EndOfParsing follows.
// No parser recurses per group, and every loop ends at the end of the text.
//
//   struct Collect : RTFReader { … void Event_TextSegment(const QString& t) override { … } };
//   Collect r;
//   r.parse("{\\rtf1\\ansi Hello\\par World}");
//   // StartOfParsing, TextSegment Hello, NewParagraph, TextSegment World, EndOfParsing
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include "framework/core/Color.h"
#include "framework/core/Variant.h"
#include "richtext/rtf/RTFDocumentAttributes.h"
#include "richtext/rtf/RTFFont.h"
#include "richtext/rtf/RTFLexer.h"
#include "richtext/rtf/RTFParagraphAttributes.h"
#include "richtext/rtf/RTFStyleAttributes.h"

// The diagnostics of the words the reader passes over (the missing-command
// log and the known-command list); off unless the build defines it as 1.
#ifndef TAVRO_RTF_DIAGNOSTICS
#define TAVRO_RTF_DIAGNOSTICS 0
#endif

namespace tv {

class RTFCharacterStyle;
class RTFParagraphStyle;

class RTFReader : public fw::Object {
public:
    explicit RTFReader(bool applyStyles = false);
    ~RTFReader() override;
    QString className() const override { return QStringLiteral("RTFReader"); }

    // The stylesheet's styles in the order of their first entry.
    virtual std::vector<fw::Ref<RTFCharacterStyle>> getCharacterStyles() const;
    virtual RTFParagraphAttributes& getCurrentParagraphAttributes() { return oParagraphAttributes; }
    virtual RTFStyleAttributes& getCurrentStyle() { return oStyleAttributes; }
    virtual std::vector<fw::Ref<RTFParagraphStyle>> getParagraphStyles() const;
    // Writes the token dump of the text to "RTF Command Log.txt" in the
    // Desktop folder (replacing it); IOException when it cannot.
    virtual void LogAllCommands(const QByteArray& rtf);
    // Element index of the colour table (RTF colour number minus 1); black
    // outside the table.
    virtual fw::Color LookUpColor(std::int64_t index) const;
    // A copy of the font-table entry, or a new font (no name, character set −1).
    virtual fw::Ref<RTFFont> LookUpFont(std::int64_t number) const;
    // The entry numbered so in the font table, or none; the table keeps it.
    const RTFFont* fontEntry(std::int64_t number) const;
    // The state's own font becomes a copy of the entry (as LookUpFont gives),
    // without a new font object: a text may change its font at every word.
    void takeFont(std::int64_t number, RTFStyleAttributes& state) const;
    // The paragraph style's name stored under the key, or the empty text.
    virtual QString LookUpStyle(const QString& key) const;
    // The name of the stylesheet's paragraph style of that number ("\\sN"),
    // or the empty text.
    QString paragraphStyleName(std::int64_t number) const { return paragraphStyleNames_.value(number); }
    bool hasParagraphStyleNames() const { return !paragraphStyleNames_.isEmpty(); }
    // Reads the whole text and raises the events, EndOfParsing last.
    virtual void parse(const QByteArray& rtf);

    // The lines the token dump writes, one a token.
    static QStringList CommandDump(const QByteArray& rtf);
    // The words known to be safely passed over.
    static const QStringList& KnownCommands();
    static constexpr bool kDiagnostics = TAVRO_RTF_DIAGNOSTICS != 0;

    // What a parse left, for tests and callers.
    std::int64_t groupLevel() const { return iGroupLevel; }
    bool inCommentGroup() const { return bInCommentGroup; }
    const std::vector<fw::Color>& colors() const { return arColors; }
    const RTFDocumentAttributes& documentAttributes() const { return oDocumentAttributes; }
    // The document's text encoding by name ("windows-1252"), empty for none.
    const QString& encoding() const { return oEncoding; }
    std::int64_t unicodeCodepage() const { return iUnicodeCodepage; }
    bool applyStyles() const { return bApplyStyles; }
    std::int64_t fontCount() const { return std::int64_t(dictFonts.size()); }

    // Bounds on what a text may ask for.
    static constexpr int kMaxSavedGroups = 1000;
    static constexpr std::int64_t kMaxFontSize = 1638;           // points
    static constexpr std::int64_t kMaxLength = 200 * 1440;       // twips, indents, spaces, tabs
    static constexpr qsizetype kMaxTabStops = 100;               // a paragraph

    // The encoding of an RTF character set by name, empty for none (a set
    // the table lacks, or whose converter this platform does not have).
    static QString GetCharacterSetEncoding(std::int64_t characterSet);
    // The table behind it, with the encodings known() accepts.
    static QHash<std::int64_t, QString> characterSetEncodings(const std::function<bool(const QString&)>& known);

protected:
    // --- events: a subclass implements those it needs ------------------------------------------
    virtual void Event_AddPicture(const QImage& picture) { (void)picture; }
    virtual void Event_CommandSegment() {}
    virtual void Event_EndOfParsing(const RTFDocumentAttributes& attributes) { (void)attributes; }
    virtual void Event_EscapedCharacter(const QString& text) { (void)text; }
    virtual void Event_GroupEnd() {}
    virtual void Event_GroupStart() {}
    virtual void Event_HyphenationPoint() {}
    virtual void Event_InfoGroupSegment() {}
    virtual void Event_NewParagraph() {}
    virtual void Event_NonbreakingHyphen() {}
    virtual void Event_NonbreakingSpace() {}
    virtual void Event_SkippedGroup() {}
    virtual void Event_StartOfParsing() {}
    virtual void Event_TextSegment(const QString& text) { (void)text; }

    // --- the parse loop, groups and text -----------------------------------------------------
    void ParseControlSymbol(const RTFLexer::Token& token, RTFLexer& lexer);
    void ParseText(const RTFLexer::Token& token, RTFLexer& lexer);
    // The bytes in the encoding of the current font's character set, or the
    // document's; Windows ANSI when neither gives one.
    QString DecodeTextData(QByteArrayView bytes) const;
    // That encoding for a character set (−1 for none).
    QString encodingOf(std::int64_t characterSet) const;
    void EmitTextSegment(const QString& text);
    void EmitEscapedCharacter(const QString& text);
    // "\par" (and a paragraph's end in any other form): NewParagraph, then
    // no page break.
    void endParagraph();
    // "\cell": the tab that parts this cell from the next is held until
    // something follows it in the row; separateEndedCell emits it before
    // the text, character or picture that does.
    void endCell();
    void separateEndedCell();
    // A run of "\u" escapes with their fallbacks, as one text; a fallback's
    // cut-off rest follows the run.
    QString ParseUnicodeString(const RTFLexer::Token& token, RTFLexer& lexer);
    // Skips count fallback characters; text after them goes to rest.
    void Skip(RTFLexer& lexer, std::int64_t count, QString& rest);
    void ParseConsume(RTFLexer& lexer);
    void ConsumeGroup(RTFLexer& lexer);
    static std::int64_t scriptValue(std::int64_t level, const QString& parameter);
    static bool booleanValue(std::int64_t number) { return number != 0; }

    // --- control words ----------------------------------------------------------------------
    void ParseControlWord(const RTFLexer::Token& token, RTFLexer& lexer);

    // --- tables and info --------------------------------------------------------------------
    void ParseFontTable(RTFLexer& lexer);
    void ParseColorTable(RTFLexer& lexer);
    void ParseStyleSheet(RTFLexer& lexer);
    // An entry of the stylesheet after its "\cs" word; skipCount is the
    // fallback count of "\u" escapes in force.
    void ParseCharacterStyles(RTFLexer& lexer, std::int64_t number, std::int64_t skipCount);
    void ParseDocumentInfo(RTFLexer& lexer);

    // --- fields and pictures ----------------------------------------------------------------
    void ParseField(RTFLexer& lexer, const RTFLexer::Token& token);
    bool FieldIsHyperLink(RTFLexer& lexer);
    bool FieldIsShpPict(RTFLexer& lexer);
    void ParseHyperlink(RTFLexer& lexer);
    void ParsePicture(RTFLexer& lexer);
    std::optional<QImage> openPicture(const QByteArray& bytes, std::int64_t width, std::int64_t height,
                                      std::int64_t goalWidth, std::int64_t goalHeight);
    std::optional<QImage> openMacPicture(const QByteArray& bytes, std::int64_t width, std::int64_t height,
                                         std::int64_t goalWidth, std::int64_t goalHeight);

    // --- diagnostics ------------------------------------------------------------------------
    void SetupKnownCommands();
    void IsUnknownCommand(const QString& word, const QString& caller);
    void LogMissingCommands(const QString& line);

    // A control word's parameter: the value (0 when none) and its text.
    struct Parameter {
        double value = 0;
        std::int64_t number = 0;   // the value truncated toward zero
        bool present = false;
        QByteArrayView text;
        // The toggle rule: off only for the text "0".
        bool toggle() const { return !(text.size() == 1 && text[0] == '0'); }
    };
    static Parameter parameterOf(const RTFLexer& lexer, const RTFLexer::Token& token);
    QString wordOf(const RTFLexer& lexer, const RTFLexer::Token& token) const {
        return lexer.GetText(token.name());
    }
    // IsUnknownCommand of the token's word; only a diagnostics build makes
    // the word's text (every word a reader passes over comes here).
    void noteUnknown(const RTFLexer& lexer, const RTFLexer::Token& token, const char* caller) {
        if constexpr (kDiagnostics)
            IsUnknownCommand(wordOf(lexer, token), QString::fromLatin1(caller));
    }
    // After any parser has changed the group level: the states saved by the
    // groups that closed come back (innermost last).
    void restoreClosedGroups();
    // Counts a brace in iGroupLevel; true for the "}" that takes the level
    // below start (the end of the group a reader was called for).
    bool countBrace(const RTFLexer::Token& token, std::int64_t start) {
        if (token.kind == RTFLexer::GroupBegin)
            ++iGroupLevel;
        else if (token.kind == RTFLexer::GroupEnd)
            return --iGroupLevel < start;
        return false;
    }
    // A character-formatting word applied to the character state; false
    // for any other word.
    bool characterWord(const RTFLexer& lexer, const RTFLexer::Token& token);
    // The same for a word already looked up in the table of words (its
    // entry's kind) with its parameter.
    bool characterWord(const RTFLexer& lexer, const RTFLexer::Token& token, int word, const Parameter& p);
    // A "\u" run in a font or style table, read with the table's own
    // fallback count.
    QString tableUnicode(const RTFLexer::Token& token, RTFLexer& lexer, std::int64_t skipCount);
    void openGroup();
    static std::int64_t clampLength(std::int64_t twips);
    static std::int64_t fontSizeOf(double halfPoints);

    std::vector<fw::Color> arColors;
    QStringList arsKnownCommands;
    bool bApplyStyles = false;
    bool bInCommentGroup = false;
    // Styles by name, kept in the order of their first entry.
    std::vector<fw::Ref<RTFCharacterStyle>> characterStyles_;
    QHash<QString, qsizetype> dictCharacterStyles;
    std::unordered_map<std::int64_t, fw::Ref<RTFFont>> dictFonts;
    std::vector<fw::Ref<RTFParagraphStyle>> paragraphStyles_;
    QHash<QString, qsizetype> dictParagraphStyles;
    QHash<std::int64_t, QString> paragraphStyleNames_;   // by number
    std::int64_t iGroupLevel = 0;
    std::int64_t iStartCommentGroupLevel = 0;
    std::int64_t iUnicodeCodepage = 0;
    RTFDocumentAttributes oDocumentAttributes;
    QString oEncoding;
    RTFLexer::Token oLastToken;
    RTFParagraphAttributes oParagraphAttributes;
    RTFStyleAttributes oStyleAttributes;
    QString sTabSubType;
    std::int64_t iTabType = 1;
    // This program's own marks, in "\\*" groups other readers pass over:
    // the next tab stop's code and style ("code;style", percent-encoded),
    // and a boxed paragraph's own indents ("left;right;first", twips).
    enum class Mark { None, TabStop, Indents };
    Mark readingMark_ = Mark::None;
    QString markText_;
    std::optional<QString> nextTabMark_;
    void takeMark();

private:
    void storeParagraphStyle(const fw::Ref<RTFParagraphStyle>& style, const QString& name);
    void storeCharacterStyle(const fw::Ref<RTFCharacterStyle>& style, const QString& name);
    bool styleWord(RTFLexer& lexer, const RTFLexer::Token& token, RTFCharacterStyle& style, bool paragraphWords,
                   RTFParagraphStyle* paragraph);

    // The saved character states of the open groups, each with the level
    // its "{" opened. Values, the font's by name and character set: a state
    // of its own with a font object would be two allocations a level.
    struct SavedState {
        RTFCharacterValues values;
        QString fontName;
        std::int64_t characterSet = -1;
        std::int64_t level = 0;
    };
    std::vector<SavedState> savedStates_;
    // The numbers of the "\\u" words of the run being read.
    std::vector<std::int64_t> unicodeCodes_;
    // The bytes of the run of "\\'" escapes being read.
    QByteArray hexBytes_;
    std::size_t savedDepth_ = 0;
    // A cell ended and its tab is still held (endCell).
    bool cellEnded_ = false;
    // The row being read: its cells' right edges ("\\cellx", twips from the
    // margin, up to kMaxTabStops), the space inside each cell ("\\trgaph"),
    // and whether the paragraph is in a table ("\\intbl", or a "\\cell" read
    // in it). A table paragraph without stops of its own takes the edges as
    // left stops, so that each cell's text starts where its column does.
    std::vector<std::int64_t> cellEdges_;
    std::int64_t cellGap_ = 0;
    bool inTable_ = false;
};

} // namespace tv
