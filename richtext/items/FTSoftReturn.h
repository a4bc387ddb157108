#pragma once
// A line break inside a paragraph: the character VT (code 11). It takes no
// room in a line and ends it; it shows a narrow highlight when selected and
// its glyph when invisible characters are shown. Stored as "FTSoft".
#include "richtext/items/FTObject.h"

namespace tv {

class FTSoftReturn : public FTObject {
public:
    static constexpr Kind kKind = SoftReturnKind;

    FTSoftReturn() { addKind(kKind); }
    explicit FTSoftReturn(const fw::Ref<FormattedTextInterface>& control, bool newId = false)
        : FTObject(control, newId) {
        addKind(kKind);
    }
    FTSoftReturn(const fw::Ref<FormattedTextInterface>& control, const fw::XmlNode& element, bool newId)
        : FTObject(control, element, newId) {
        addKind(kKind);
    }
    FTSoftReturn(const fw::Ref<FormattedTextInterface>& control, const fw::XmlAttributeList& attributes, bool newId)
        : FTObject(control, attributes, newId) {
        addKind(kKind);
    }

    QString className() const override { return QStringLiteral("FTSoftReturn"); }

    QString getText(bool) const override { return QString(QChar(u'\v')); }
    void appendText(QString& out, bool) const override { out += QChar(u'\v'); }
    bool isTerminator() const override { return true; }
    bool isEmpty(bool) const override { return true; }
    fw::Ref<FTBase> clone() const override;
    void getXML(fw::XmlDocument& document, fw::XmlNode& parent) const override;
    void writeXML(fw::XmlWriter& writer) const override;
    // A group holding the line break alone.
    void getRTF(RTFWriter& writer) const override;

protected:
    unsigned handledEvents() const override { return Width | PartialWidth | PaintBackground | PaintForeground; }
    double Event_Width(double, double) override { return 0; }
    // 0.12 inch.
    double Event_PartialWidth(std::int64_t start, std::int64_t end, double scale, double offset) override;
    void Event_PaintBackground(fw::Graphics& g, std::int64_t x, std::int64_t y, std::int64_t i3, std::int64_t i4,
                               double r1, double r2, bool printing, double scale) override;
    void Event_PaintForeground(fw::Graphics& g, std::int64_t x, std::int64_t y, std::int64_t i3, std::int64_t i4,
                               double r1, double r2, bool printing, double scale) override;
};

} // namespace tv
