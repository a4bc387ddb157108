#pragma once
// The ruler above a document window's pane, 18 pixels high: a scale in
// inches from the page's left margin, following the pane's horizontal
// scrolling; a click on it sets a tab stop of the tab selector's kind at
// that place on the selected paragraphs.
//
//   rule->setUse(true);     // shown at the pane's top, the pane moves down 18
//   rule->Scroll(-40, 0);   // the pane scrolled 40 pixels to the right
//
// Least form: the ruler draws only its scale and the selected paragraph's
// tab stops; dragging stops along it or off it, the paragraph margin and
// indent markers, and the stop's leader and style are missing.
#include "framework/gui/Canvas.h"

namespace tv {

class FPane;
class FWindow;
class cTabSelect;

class cTabRule : public fw::Canvas {
public:
    static constexpr int kHeight = 18;

    cTabRule(QWidget* parent, const QString& name, int index = -1);

    // Whether the ruler is switched on (initially off).
    bool getUse() const { return use_; }
    // Switching shows or hides the ruler (the pane moves by its height) and
    // refreshes the style panel; the same value again does nothing.
    void setUse(bool on);
    bool getShow() const { return show_; }
    // Only while in use and when the state changes: the ruler at the pane's
    // top and the pane moved down and shrunk by the ruler's height (or back).
    void setShow(bool show);
    // The ruler's top; the tab selector follows it.
    void setTop(int top);
    // While shown: the pane's page re-read and the tab selector re-placed.
    void Resize();
    // The pane's horizontal offset (0 or negative); the vertical one is not used.
    void Scroll(int horizontal, int vertical);
    int horizontalOffset() const { return hOffset_; }

    // Where on the ruler a position (inches from the page's left margin) is
    // drawn, and back; both need the ruler in a document window.
    int xForPosition(double inches) const;
    double positionForX(int x) const;

    bool Event_MouseDown(int x, int y) override;
    void Event_Paint(fw::Graphics& g, const QRegion& areas) override;

private:
    FWindow* itsWindow() const;
    FPane* pane() const;
    cTabSelect* tabSelect() const;
    // The page's left margin in ruler pixels, before scrolling.
    void readParameters();

    bool use_ = false;
    bool show_ = false;
    int hOffset_ = 0;
    int marginX_ = 0;
    double scale_ = 1;
};

} // namespace tv
