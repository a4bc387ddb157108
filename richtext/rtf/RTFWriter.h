#pragma once
// The RTF writer: the font and colour tables, the stylesheet and the content
// of a document, built from the calls the document, its styles and items
// make. Least form: it records the stylesheet entries and the tab stops of
// the current paragraph; writing the RTF text comes with the RTF area.
#include <cstdint>
#include <vector>

#include <QString>
#include <QStringList>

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

    const std::vector<fw::Ref<RTFCharacterStyle>>& characterStyles() const { return characterStyles_; }
    const std::vector<fw::Ref<RTFParagraphStyle>>& paragraphStyles() const { return paragraphStyles_; }
    const QStringList& tabStops() const { return tabStops_; }

private:
    std::vector<fw::Ref<RTFCharacterStyle>> characterStyles_;
    std::vector<fw::Ref<RTFParagraphStyle>> paragraphStyles_;
    QStringList tabStops_;
};

} // namespace tv
