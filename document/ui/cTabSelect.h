#pragma once
// The tab selector beside the ruler, 101 × 40: what a stop set by a click
// on the ruler takes. The kind bar (TabBar) gives the kind or line kind,
// the picker (Leader) the leader, the pop-up (CharStylePM) the leader's
// character style; the field (LeaderTF) with "+" and "–" adds a leader to
// the document's leader list or removes the one shown. Tab goes through
// "+", the field and "–" (buttons both), the picker, the bar and the pop-up
// (the window's reading order);
// what "+" and "–" did, or why "+" refused, is told to a screen reader.
//
//   select->getTabStop();        // the prototype: kind 1, leader "" at first
//   select->SetupStyles(pane);   // "None", "-", then the character styles by name
//   select->Relocate(72, 100);   // right edge at 72, top at 100
#include <cstdint>

#include <QString>

#include "framework/core/Ref.h"
#include "framework/gui/ContainerControl.h"

namespace fw {
class Graphics;
class BevelButton;
class PopupMenu;
class TextField;
} // namespace fw

namespace tv {

class FormattedText;
class FTTabStop;
class cLeader;
class cTabBar;

class cTabSelect : public fw::ContainerControl {
public:
    static constexpr int kWidth = 101;
    static constexpr int kHeight = 40;

    cTabSelect(QWidget* parent, const QString& name, int index = -1);

    // The bar's prototype with the picker's leader as its sub-type (a bar
    // keeps its line kind).
    fw::Ref<FTTabStop> getTabStop() const;
    // The chosen row's tag: -1 "None", a style id, 0 with no row chosen.
    std::int64_t getStyle() const;
    // "None" (tag -1), a separator, then the document's character styles
    // by name, ignoring case; "None" chosen.
    void SetupStyles(FormattedText* pane);
    // The right edge at right (the left edge held at 0 or more), the top at top.
    void Relocate(int right, int top);

    // "+": the field's text joins the document's leaders and shows; a text
    // no stop could carry is refused with a beep. "–": the shown leader
    // leaves the list. A typed ";" is dropped.
    bool DoPlus();
    bool DoMinus();
    bool DoKey(const QString& key);
    bool DoMouseDown(int x, int y);
    void DoPaint(fw::Graphics& g);
    void DoOpen();

    void Event_Open() override { DoOpen(); }

    cLeader* Leader = nullptr;
    cTabBar* TabBar = nullptr;
    fw::PopupMenu* CharStylePM = nullptr;
    fw::TextField* LeaderTF = nullptr;
    fw::BevelButton* LeaderPlus = nullptr;
    fw::BevelButton* LeaderMinus = nullptr;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
};

} // namespace tv
