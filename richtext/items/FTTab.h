#pragma once
// A tab: the character TAB in a paragraph's items. The line composer lands
// it on a tab stop and tells it where the text after it begins
// (setTabProperties); its width is the distance from wherever it starts to
// that place. It paints its background or highlight, its leader centred
// across it and, when invisible characters are shown or it is selected, an
// arrow. Stored as "FTTab" with its character attributes.
//
// The leader list is its document's (FTDocument::tabLeaders()).
#include "richtext/items/FTStyled.h"

namespace tv {

class FTTabLeaders;
class FTTabStop;

class FTTab : public FTStyled {
public:
    static constexpr Kind kKind = TabKind;

    FTTab() { addKind(kKind); }
    explicit FTTab(const fw::Ref<FormattedTextInterface>& control, bool newId = false) : FTStyled(control, newId) {
        addKind(kKind);
        reset();
    }
    FTTab(const fw::Ref<FormattedTextInterface>& control, const fw::XmlNode& element, bool newId)
        : FTStyled(control, element, newId) {
        addKind(kKind);
        reset();
    }
    FTTab(const fw::Ref<FormattedTextInterface>& control, const fw::XmlAttributeList& attributes, bool newId)
        : FTStyled(control, attributes, newId) {
        addKind(kKind);
        reset();
    }

    QString className() const override { return QStringLiteral("FTTab"); }

    // Where the tab ends (inches from the line's origin) and the stop's
    // leader and character style.
    void setTabProperties(double position, const FTTabStop& stop);
    double getTabPosition() const { return tabPosition_; }
    QString getLeader() const { return leader_; }

    QString getText(bool) const override { return QString(QChar(u'\t')); }
    void appendText(QString& out, bool) const override { out += QChar(u'\t'); }
    bool isTerminator() const override { return true; }
    fw::Ref<FTBase> clone() const override;
    void getXML(fw::XmlDocument& document, fw::XmlNode& parent) const override;
    void writeXML(fw::XmlWriter& writer) const override;
    void getRTF(RTFWriter& writer) const override;
    void DoForeground(fw::Graphics& g, std::int64_t x, std::int64_t y, double left, bool printing, double scale);

    // The leader list of the tab's document (a default list of its own
    // without one).
    FTTabLeaders& leaders() const;

protected:
    unsigned handledEvents() const override {
        return FTStyled::handledEvents() | Width | PartialWidth | PaintBackground | PaintForeground;
    }
    // Ceil(position × pixels per inch × scale − offset), never below 0.
    double Event_Width(double scale, double offset) override;
    double Event_PartialWidth(std::int64_t, std::int64_t, double scale, double offset) override {
        return Event_Width(scale, offset);
    }
    void Event_PaintBackground(fw::Graphics& g, std::int64_t x, std::int64_t y, std::int64_t i3, std::int64_t i4,
                               double r1, double r2, bool printing, double scale) override;
    void Event_PaintForeground(fw::Graphics& g, std::int64_t x, std::int64_t y, std::int64_t i3, std::int64_t i4,
                               double r1, double r2, bool printing, double scale) override {
        (void)i4, (void)r1, (void)r2;
        DoForeground(g, x, y, double(i3), printing, scale);
    }

private:
    QString leader_;
    double tabPosition_ = 0;
};

} // namespace tv
