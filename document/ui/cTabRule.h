#pragma once
// The ruler above a document window's pane, 18 pixels high: a scale in
// inches from the page's left margin, following the pane's horizontal
// scrolling; a click on it sets a tab stop of the tab selector's kind at
// that place on the selected paragraphs.
//
//   rule->setUse(true);     // shown at the pane's top, the pane moves down 18
//   rule->Scroll(-40, 0);   // the pane scrolled 40 pixels to the right
//
// Least form: the ruler draws only its scale and the tab stops it holds;
// dragging stops along it or off it, the paragraph margin and indent
// markers, and the stop's leader and style are missing. It keeps what the
// style panel hands it (TabUpdate) and reports margin changes to the panel
// (ModifyMargin).
#include <QString>

#include "framework/core/Ref.h"
#include "framework/gui/Canvas.h"

namespace tv {

class FPane;
class FWindow;
class cTabSelect;
class FTParagraphStyle;
class FTTabStops;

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

    // The state the panel shows ("f" the selection's format, "c" a
    // character style, "p" a paragraph style); with a style, its indents,
    // margins (0 where it defines none) and tab stops.
    void TabUpdate(const QString& state, const FTParagraphStyle* style);
    QString state() const { return state_; }
    double firstIndent() const { return firstIndent_; }
    double leftMargin() const { return leftMargin_; }
    double rightMargin() const { return rightMargin_; }
    // The tab stops the ruler shows and edits; never nil.
    fw::Ref<FTTabStops> getTabStops() const;
    // With force, or while shown: the pane's parameters read again.
    void Update(bool force);
    // After a margin ("I", "L" or "R") changed on the ruler: the
    // selection's margins set, or the edited paragraph style's box ticked.
    void ModifyMargin(const QString& which);

    bool Event_MouseDown(int x, int y) override;
    void Event_Paint(fw::Graphics& g, const QRegion& areas) override;

private:
    FWindow* itsWindow() const;
    FPane* pane() const;
    cTabSelect* tabSelect() const;
    // The page's left margin in ruler pixels, before scrolling.
    void readParameters();

    QString state_;
    fw::Ref<FTTabStops> stops_;
    double firstIndent_ = 0, leftMargin_ = 0, rightMargin_ = 0;
    bool use_ = false;
    bool show_ = false;
    int hOffset_ = 0;
    int marginX_ = 0;
    double scale_ = 1;
};

} // namespace tv
