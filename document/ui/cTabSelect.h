#pragma once
// The tab selector at the left end of the ruler: the kind of the next tab
// stop set on the ruler, and the character style its leader takes.
//
//   select->setKind(FTTabStop::TabType::Right);
//   select->SetupStyles(pane);    // "None", "-", then every character style
//
// Least form: the kinds are chosen by clicking through them; leaders and
// decorations, and the style's use for the stop's leader, are missing.
#include <cstdint>

#include "framework/gui/Canvas.h"
#include "richtext/FTTabStop.h"

namespace fw {
class PopupMenu;
}

namespace tv {

class FormattedText;

class cTabSelect : public fw::Canvas {
public:
    cTabSelect(QWidget* parent, const QString& name, int index = -1);

    // The kind of the next stop: Left, Center, Right or Decimal.
    FTTabStop::TabType kind() const { return kind_; }
    void setKind(FTTabStop::TabType kind);
    // The style id chosen for the next stop's leader (-1 none).
    std::int64_t styleId() const;

    // "None" (tag -1), a separator, then the control's character styles tagged by id.
    void SetupStyles(FormattedText* control);
    // At the ruler's top, left at the ruler's horizontal offset.
    void Relocate(int top, int left);

    fw::PopupMenu* StyleMenu = nullptr;

    // A click on the kind area steps to the next kind.
    bool Event_MouseDown(int x, int y) override;
    void Event_Paint(fw::Graphics& g, const QRegion& areas) override;

private:
    FTTabStop::TabType kind_ = FTTabStop::TabType::Left;
};

} // namespace tv
