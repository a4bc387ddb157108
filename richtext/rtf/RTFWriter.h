#pragma once
// The RTF writer: the font and colour tables, the stylesheet and the content
// of a document, built from the calls the document, its styles and items
// make. Least form: it records the stylesheet entries, the tab stops of
// the current paragraph and, one line per call, what the paragraphs set and
// the items put into their groups ("newParagraph", "startGroup", "setFont
// Arial", "setText ab"); writing the RTF text from them comes with the RTF
// area.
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
    void newParagraph() { record(QStringLiteral("newParagraph")); }
    void setPageBreak() { record(QStringLiteral("setPageBreak")); }
    void setParagraphStyle(const QString& name) { record(QStringLiteral("setParagraphStyle"), name); }
    // 0 left, 1 centre, 2 right, 3 justified.
    void setAlignment(std::int64_t alignment) { record(QStringLiteral("setAlignment"), alignment); }
    // Inches, and the multiple of single spacing, as stored.
    void setBeforeSpace(double inches) { record(QStringLiteral("setBeforeSpace"), inches); }
    void setAfterSpace(double inches) { record(QStringLiteral("setAfterSpace"), inches); }
    void setLineSpacing(double multiple) { record(QStringLiteral("setLineSpacing"), multiple); }
    void setLeftMargin(double inches) { record(QStringLiteral("setLeftMargin"), inches); }
    void setRightMargin(double inches) { record(QStringLiteral("setRightMargin"), inches); }
    void setFirstIndent(double inches) { record(QStringLiteral("setFirstIndent"), inches); }
    void setParagraphBackgroundColor(fw::Color c) { record(QStringLiteral("setParagraphBackgroundColor"), c); }

    // --- an item's group (each call recorded in calls()) ------------------------------------
    void startGroup() { record(QStringLiteral("startGroup")); }
    void endGroup() { record(QStringLiteral("endGroup")); }
    void setBackgroundColor(fw::Color c) { record(QStringLiteral("setBackgroundColor"), c); }
    void setBold() { record(QStringLiteral("setBold")); }
    void setItalic() { record(QStringLiteral("setItalic")); }
    void setCharacterSpacing(std::int64_t spacing) { record(QStringLiteral("setCharacterSpacing"), spacing); }
    void setCharacterStyle(const QString& name) { record(QStringLiteral("setCharacterStyle"), name); }
    void setFont(const QString& name) { record(QStringLiteral("setFont"), name); }
    void setFontSize(std::int64_t size) { record(QStringLiteral("setFontSize"), size); }
    void setForegroundColor(fw::Color c) { record(QStringLiteral("setForegroundColor"), c); }
    void setHyperLink(const QString& link) { record(QStringLiteral("setHyperLink"), link); }
    void setPicture(const QString& text) { record(QStringLiteral("setPicture"), text); }
    void setShadow() { record(QStringLiteral("setShadow")); }
    void setShadowBlur(double v) { record(QStringLiteral("setShadowBlur"), v); }
    void setShadowColor(fw::Color c) { record(QStringLiteral("setShadowColor"), c); }
    void setShadowOpacity(std::int64_t v) { record(QStringLiteral("setShadowOpacity"), v); }
    void setShadowX(double v) { record(QStringLiteral("setShadowX"), v); }
    void setShadowY(double v) { record(QStringLiteral("setShadowY"), v); }
    void setSoftReturn() { record(QStringLiteral("setSoftReturn")); }
    void setStrikeThrough() { record(QStringLiteral("setStrikeThrough")); }
    void setSuperscript(std::int64_t size) { record(QStringLiteral("setSuperscript"), size); }
    void setSubscript(std::int64_t size) { record(QStringLiteral("setSubscript"), size); }
    void setText(const QString& text) { record(QStringLiteral("setText"), text); }
    void setUnderline() { record(QStringLiteral("setUnderline")); }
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

    QStringList calls_;
    std::vector<fw::Ref<RTFCharacterStyle>> characterStyles_;
    std::vector<fw::Ref<RTFParagraphStyle>> paragraphStyles_;
    QStringList tabStops_;
};

} // namespace tv
