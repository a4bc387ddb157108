#pragma once
#include <functional>
// The RTF writer. An export describes the document to it: the styles, the
// info texts, the page, then each paragraph (newParagraph) and each item of
// it (a group between startGroup and endGroup) through attribute setters.
// The writer keeps what it is told as run contexts (RTFContext) and writes
// nothing until getRTF: then it collects the fonts and colours in use
// (the styles' too), numbers them in order of first use, and writes the
// prolog, the font table, the colour table, the stylesheet, the info group,
// the page settings and the paragraphs, each after a line feed.
//
// Every text that reaches the output is escaped (escapeText): "\", "{" and
// "}" get a backslash, characters that cp1252 holds at their own code are
// "\'XX", every other one above 127 is "\uN" with one fallback character
// (RTF's default \uc1), so that no name, link target or info text can end a
// group or start a field of its own.
//
// A length, spacing or shadow value that is no finite number is refused
// where it is given (fw::InvalidArgumentException with the reason, as
// FTUtilities::requireFinite says), so that no RTF is made from it; and
// every number is checked again where it is written (appendTwips,
// appendWhole), so that one reaching the writer another way (a style of
// the stylesheet) is refused the same.
//
//   RTFWriter w;
//   w.newParagraph();
//   w.setAlignment(RTFUtilities::Left);
//   w.startGroup();
//   w.setFont("Arial");
//   w.setFontSize(12);
//   w.setText("Hi");
//   w.endGroup();
//   w.getRTF();   // ... "{\pard \ql \kerning0 \n{\f0 \fs24 \kerning0 Hi}\n\par}}"
//
// For tests the writer can also record every call as a line
// ("setFont Arial"); see CallRecord.
#include <cstdint>
#include <memory>
#include <vector>

#include <QHash>
#include <QString>
#include <QStringList>

#include "framework/core/Color.h"
#include "framework/core/Variant.h"
#include "richtext/FTStyleNames.h"
#include "richtext/rtf/RTFContext.h"

namespace tv {

class RTFCharacterStyle;
class RTFParagraphStyle;

class RTFWriter : public fw::Object {
public:
    enum class CallRecord { Off, On };
    explicit RTFWriter(CallRecord record = CallRecord::Off);
    ~RTFWriter() override;
    QString className() const override { return QStringLiteral("RTFWriter"); }

    // --- document settings ---
    // Stylesheet entries, in the order added; shared, so a style changed
    // later is written with its values at getRTF.
    void addCharacterStyle(const fw::Ref<RTFCharacterStyle>& style);
    void addParagraphStyle(const fw::Ref<RTFParagraphStyle>& style);
    // The company and version texts of the info group; written only when
    // either is not empty.
    void setInfoGroup(const QString& creator, const QString& version);
    // Inches, stored as twips (truncated toward zero).
    void setPageSize(double width, double height);
    void setDocumentMargins(double left, double right, double top, double bottom);

    // --- paragraphs and groups ---
    // A new paragraph context; closes a group left open.
    void newParagraph();
    // A group of the current paragraph (of the default context before the
    // first paragraph); groups do not nest.
    void startGroup();
    void endGroup();
    // Room for that many groups in the current paragraph, so that a
    // paragraph's runs are not moved as they are added; writes nothing.
    void reserveGroups(std::size_t count);
    // Room for that many more paragraphs, so that those described so far are
    // not moved as more are added; writes nothing.
    void reserveParagraphs(std::size_t count);
    // Where the setters write: the open group, else the paragraph (the
    // default context before the first paragraph).
    RTFContext& getContext() { return subcontext_ ? *subcontext_ : *currentContext_; }

    // --- setters: each writes its value into getContext() as it is given ---
    void setPageBreak();
    void setParagraphStyle(const QString& name);
    void setAlignment(std::int64_t alignment);   // RTFUtilities::RTFAlignment
    void setBeforeSpace(double inches);
    void setAfterSpace(double inches);
    void setLineSpacing(double multiple);
    void setLeftMargin(double inches);
    void setRightMargin(double inches);
    void setFirstIndent(double inches);
    void setParagraphBackgroundColor(fw::Color c);
    // The paragraph reads right to left ("\rtlpar"; its alignment is still
    // the side its lines stand at).
    void setRightToLeft();
    // `styleName`: the character style its leader or decoration is drawn in.
    void addTabStop(std::int64_t kind, const QString& subType, double position, const QString& styleName = QString());
    // The paragraph holds a box (its edges are its bar stops) from `left` to
    // `right` (inches; left < 0: no begin is known): written as the
    // paragraph's four borders, single lines of the colour, which a reader
    // shows as a frame and this program's reader takes back.
    void setParagraphBox(fw::Color c, double left = -1, double right = -1);
    // A line the paragraph draws for its bar stops (a bar, a rule), which RTF
    // has no other form for that other programs draw: from (x1, y1) to (x2,
    // y2) in inches, x from the text's left edge, y from the top of the
    // paragraph's first line. Written as a line shape anchored to the
    // paragraph in front of its text, in a group this program's reader
    // passes over (it reads the bar stops).
    void addParagraphLine(double x1, double y1, double x2, double y2, fw::Color c);
    // What a box's border takes above its paragraph's first line (and below
    // its last): the line and the space to the text, in inches.
    static constexpr double kBoxBorderInches = 30.0 / 1440;
    // The width between the page's margins, in inches.
    double textWidth() const;

    void setBackgroundColor(fw::Color c);
    void setBold();
    void setItalic();
    void setUnderline();
    void setStrikeThrough();
    void setPlain();
    void setCharacterSpacing(std::int64_t spacing);
    void setCharacterStyle(const QString& name);
    void setFont(const QString& name);
    void setFontSize(std::int64_t size);
    void setForegroundColor(fw::Color c);
    void setHyperLink(const QString& link);
    void setPicture(const QString& text);
    // The same, the text made only when the RTF is written (at once while
    // calls are recorded).
    void setPicture(std::function<QString()> make);
    void setShadow();
    void setShadowX(double v);
    void setShadowY(double v);
    void setShadowColor(fw::Color c);
    void setShadowOpacity(std::int64_t v);
    void setShadowBlur(double v);
    void setSoftReturn();
    void setSuperscript(std::int64_t size);
    void setSubscript(std::int64_t size);
    // Replaces the group's text with the escaped form of the argument.
    void setText(const QString& text);

    // The whole RTF text. Called once, at the end of an export.
    QString getRTF();

    // --- what the contexts and the stylesheet ask while getRTF writes ---
    // "\fN" of a collected font ("\f0" for the default context's font and
    // for a name never collected); font names compare ignoring case.
    QString getFontNumber(const QString& name) const;
    // The font's word and a blank.
    void appendFontWord(QString& out, const QString& name) const;
    // The colour's number in the colour table, "0" for one not in it
    // (transparency plays no part).
    QString getColorNumber(fw::Color c) const;
    // The word, the colour's number and a blank.
    void appendColorWord(QString& out, QLatin1StringView word, fw::Color c) const;
    QString GetHyperLinkColorNumber() const { return QString::number(iHyperlinkColor_); }
    // "\sN " or "\csN " and the style's formatting words of the first style
    // of that name; empty for a name no style has.
    QString getParagraphStyle(const QString& name) const;
    QString getCharacterStyle(const QString& name) const;
    // What those words turn on of bold, italic, underline and strike-through.
    RTFContext::Toggles styleToggles(const QString& name, bool paragraphStyle) const;
    // The formatting words of a style (the paragraph words, then the
    // character words, for a paragraph style).
    QString getAttributes(const RTFCharacterStyle& style) const;
    QString getAttributes(const RTFParagraphStyle& style) const;

    // What the contexts enter while the tables are collected.
    void enterFont(const QString& name);
    void enterColor(fw::Color c);

    // The RTF form of a text (see the note at the top). A link target also
    // turns its double quotes into %22; a name (font, style) also drops ";".
    enum class TextKind { Text, LinkTarget, Name };
    static QString escapeText(const QString& text, TextKind kind = TextKind::Text);
    static void appendEscaped(QString& out, QStringView text, TextKind kind = TextKind::Text);
    // A word is its name, the number and a blank. A number the writer makes
    // from a double is written only through appendTwips (a length in inches
    // as whole twips, truncated, RTFUtilities::inchesToTWIPS) or appendWhole
    // (a computed value as the nearest whole number, halves away from zero),
    // which refuse one that is not finite (fw::InvalidArgumentException
    // naming `what`, as FTUtilities::requireFinite says): whatever holds it,
    // a run, a paragraph or a style of the stylesheet, no RTF is made.
    static void appendWord(QString& out, QLatin1StringView word, std::int64_t n);
    static void appendTwips(QString& out, QLatin1StringView word, double inches, const char* what);
    static void appendWhole(QString& out, QLatin1StringView word, double value, const char* what);

    // --- for tests and diagnostics ---
    const QStringList& calls() const { return calls_; }
    const std::vector<fw::Ref<RTFCharacterStyle>>& characterStyles() const { return characterStyles_; }
    const std::vector<fw::Ref<RTFParagraphStyle>>& paragraphStyles() const { return paragraphStyles_; }
    const RTFContext& defaultContext() const { return *defaultContext_; }
    const std::vector<RTFContext>& contextList() const { return contextList_; }

private:
    void record(const char* call);
    void record(const char* call, const QString& value);
    void record(const char* call, double value);
    void record(const char* call, std::int64_t value);
    void record(const char* call, fw::Color c);

    void findFontNames();
    void findColors();
    void writeProlog();
    void writeFontTable();
    void writeColorTable();
    void writeStylesheet();
    void writeParagraphStyle(const RTFParagraphStyle& style);
    void writeCharacterStyle(const RTFCharacterStyle& style);
    void writeInfoGroup();
    void writePreliminaries();
    void writeContent(QString& out) const;
    void appendCharacterWords(const RTFCharacterStyle& style, QString& out) const;

    bool recording_ = false;
    QStringList calls_;

    std::vector<fw::Ref<RTFCharacterStyle>> characterStyles_;
    std::vector<fw::Ref<RTFParagraphStyle>> paragraphStyles_;
    // Every styled run written looks its style up by name.
    FTStyleNames<RTFCharacterStyle> characterStyleNames_;
    FTStyleNames<RTFParagraphStyle> paragraphStyleNames_;
    // The paragraphs by value. Growth moves them, so currentContext_ and
    // subcontext_ only ever point at the newest paragraph and group and are
    // set again by every newParagraph and startGroup.
    std::vector<RTFContext> contextList_;
    std::unique_ptr<RTFContext> defaultContext_;
    RTFContext* currentContext_ = nullptr;
    RTFContext* subcontext_ = nullptr;

    QString creator_, version_;
    std::int64_t pageWidth_ = 12240, pageHeight_ = 15840;
    std::int64_t leftMargin_ = 1440, rightMargin_ = 1440, topMargin_ = 1440, bottomMargin_ = 1440;

    // The tables, in order of first use: font names (the first spelling of
    // each) and their case-folded keys; colours by red, green and blue.
    std::int64_t fontNumberOf(const QString& name) const;
    QStringList fontNames_;
    QHash<QString, std::int64_t> fontNumbers_;
    // Every spelling met, to its case-folded key: the runs repeat their
    // fonts, so most lookups fold nothing.
    QHash<QString, QString> fontKeys_;
    QString defaultFontKey_;
    // The font entered last, and the font number asked last (set again
    // when the table numbers the fonts).
    QString lastFontEntered_;
    struct FontLookup {
        bool valid = false;
        QString name;
        std::int64_t number = 0;
    };
    mutable FontLookup lastFontLookup_;
    std::vector<std::uint32_t> colors_;
    QHash<std::uint32_t, std::int64_t> colorNumbers_;
    std::int64_t iHyperlinkColor_ = -1;

    QStringList rtfData_;
};

} // namespace tv
