#pragma once
// The RTF writer: the font and colour tables, the stylesheet and the content
// of a document, built from the calls the document, its styles and items
// make. It records the stylesheet entries, the tab stops of the current
// paragraph and, one line per call, what the items put into their groups
// ("startGroup", "setFont Arial", "setText ab"), and writes the RTF text of
// the calls as they come. Least form: the text carries fonts, colours, bold,
// italic, underline, strike-through, sizes, scripts, tabs, line breaks,
// paragraph ends, page breaks, alignment, spacing and indents, the page and
// the info group; the stylesheet, tab stops, paragraph colours, links,
// shadows and pictures go only into the record.
#include <cstdint>
#include <vector>

#include <QString>
#include <QStringList>

#include "framework/core/Color.h"
#include "framework/core/Variant.h"

namespace tv {

class RTFCharacterStyle;
class RTFParagraphStyle;

class RTFWriter : public fw::Object {
public:
    QString className() const override { return QStringLiteral("RTFWriter"); }

    // Appends to the stylesheet, in the order of the calls.
    void addCharacterStyle(const fw::Ref<RTFCharacterStyle>& style) { characterStyles_.push_back(style); }
    void addParagraphStyle(const fw::Ref<RTFParagraphStyle>& style) { paragraphStyles_.push_back(style); }
    // Records a stop of the current paragraph as "kind;sub-type;position".
    void addTabStop(std::int64_t kind, const QString& subType, double position);

    // --- a paragraph (each call recorded in calls()) ------------------------------------------
    // Ends the paragraph before and starts a new one.
    void newParagraph();
    void setPageBreak();
    void setParagraphStyle(const QString& name) { record(QStringLiteral("setParagraphStyle"), name); }
    // 0 left, 1 centre, 2 right, 3 justified.
    void setAlignment(std::int64_t alignment);
    // Inches, and the multiple of single spacing, as stored.
    void setBeforeSpace(double inches);
    void setAfterSpace(double inches);
    void setLineSpacing(double multiple);
    void setLeftMargin(double inches);
    void setRightMargin(double inches);
    void setFirstIndent(double inches);
    void setParagraphBackgroundColor(fw::Color c) { record(QStringLiteral("setParagraphBackgroundColor"), c); }

    // --- an item's group (each call recorded in calls()) ------------------------------------
    void startGroup();
    void endGroup();
    void setBackgroundColor(fw::Color c) { record(QStringLiteral("setBackgroundColor"), c); }
    void setBold();
    void setItalic();
    void setCharacterSpacing(std::int64_t spacing) { record(QStringLiteral("setCharacterSpacing"), spacing); }
    void setCharacterStyle(const QString& name) { record(QStringLiteral("setCharacterStyle"), name); }
    void setFont(const QString& name);
    void setFontSize(std::int64_t size);
    void setForegroundColor(fw::Color c);
    void setHyperLink(const QString& link) { record(QStringLiteral("setHyperLink"), link); }
    void setPicture(const QString& text) { record(QStringLiteral("setPicture"), text); }
    void setShadow() { record(QStringLiteral("setShadow")); }
    void setShadowBlur(double v) { record(QStringLiteral("setShadowBlur"), v); }
    void setShadowColor(fw::Color c) { record(QStringLiteral("setShadowColor"), c); }
    void setShadowOpacity(std::int64_t v) { record(QStringLiteral("setShadowOpacity"), v); }
    void setShadowX(double v) { record(QStringLiteral("setShadowX"), v); }
    void setShadowY(double v) { record(QStringLiteral("setShadowY"), v); }
    void setSoftReturn();
    void setStrikeThrough();
    void setSuperscript(std::int64_t size);
    void setSubscript(std::int64_t size);
    void setText(const QString& text);
    void setUnderline();
    // The company and version texts of the info group; written only when
    // either is not empty.
    void setInfoGroup(const QString& company, const QString& version);
    // Inches, stored as twips.
    void setPageSize(double width, double height);
    void setDocumentMargins(double left, double right, double top, double bottom);
    // Prolog, font table, colour table, info group, page, content, closing brace.
    QString getRTF() const;
    const QStringList& calls() const { return calls_; }

    const std::vector<fw::Ref<RTFCharacterStyle>>& characterStyles() const { return characterStyles_; }
    const std::vector<fw::Ref<RTFParagraphStyle>>& paragraphStyles() const { return paragraphStyles_; }
    const QStringList& tabStops() const { return tabStops_; }

private:
    void record(const QString& call) { calls_ << call; }
    void record(const QString& call, const QString& value) { calls_ << call + QLatin1Char(' ') + value; }
    void record(const QString& call, double value);
    void record(const QString& call, std::int64_t value) { record(call, double(value)); }
    void record(const QString& call, fw::Color c);

    void writeWord(const QString& word);
    std::int64_t fontIndex(const QString& name);
    std::int64_t colorIndex(fw::Color c);

    QStringList calls_;
    QString content_;
    QStringList fonts_;
    std::vector<fw::Color> colors_;
    QString company_, version_;
    std::int64_t pageWidth_ = 12240, pageHeight_ = 15840;
    std::int64_t marginLeft_ = 1440, marginRight_ = 1440, marginTop_ = 1440, marginBottom_ = 1440;
    bool inParagraph_ = false;
    std::vector<fw::Ref<RTFCharacterStyle>> characterStyles_;
    std::vector<fw::Ref<RTFParagraphStyle>> paragraphStyles_;
    QStringList tabStops_;
};

} // namespace tv
