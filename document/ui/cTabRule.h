#pragma once
// The ruler above a document window's pane, 18 pixels high: the page with an
// inch scale counted from the left page margin, the page margins as grey
// bands, the first-line indent and paragraph margins as triangles, and the
// tab stops of the paragraph (or of the paragraph style being defined) as
// glyphs, one per kind and line kind.
//
//   rule->setUse(true);                           // shown, the pane moves down 18
//   rule->TabUpdate("f", commonStyle.get());      // the selection's margins and stops
//   rule->Scroll(-40, 0);                         // every glyph 40 pixels to the left
//
// A click on an empty place sets a stop of the tab selector's kind, leader
// and style; a press on a marker or stop drags it (its value in a tooltip)
// and the release commits; a stop released above or below the ruler goes,
// and Shift at the release moves all stops. The contextual menu clears or
// sets the kind, leader, line and style.
//
// Tab reaches the ruler (a click leaves the focus in the text). With the
// focus it has a chosen stop, red, which a screen reader hears as the
// focused item of a list of stops, each said with its kind, place and
// leader: Left and Right choose the previous and next stop, Home and End
// the first and last; Shift with Left or Right moves the chosen stop to
// the previous or next eighth of an inch; Up and Down step its kind along
// the selector's ring; Insert or Return (a screen reader may keep Insert
// for itself) places a stop of the selector's kind, leader and style half
// an inch right of the chosen one (of the paragraph's left margin with
// none); Delete or Backspace removes it; the menu key,
// Shift+F10 or Alt+Down opens the contextual menu of the chosen stop (its
// kind, leader, line and style) or, with none, of an empty place. Each
// edit, and each refusal, is told in words.
//
// Units are the control's pixels: an inch is 72 × mScale. The scope
// (mState) says what an edit changes: "f" the selected paragraphs through
// the pane, as one undo step; "p" the ruler's own copy of the paragraph
// style's list, which the style panel takes back; "c" nothing.
//
// cTabRule.cpp holds the model, showing and scrolling; cTabRulePaint.cpp the
// painting; cTabRulePointer.cpp the pointer; cTabRuleMenu.cpp the menus and
// the stop edits; cTabRuleKeys.cpp the keyboard and what a screen reader
// is told.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <QPointer>
#include <Qt>
#include <QString>

#include "framework/core/Ref.h"
#include "framework/gui/Canvas.h"

namespace fw {
class MenuItem;
class TextField;
}

namespace tv {

class FPane;
class FWindow;
class FormattedText;
class FTParagraphStyle;
class FTTabLeaders;
class FTTabStop;
class FTTabStops;
class cTabSelect;

class cTabRule : public fw::Canvas {
public:
    static constexpr int kHeight = 18;

    cTabRule(QWidget* parent, const QString& name, int index = -1);

    // --- framework events: each forwards to its Do… operation --------------------------
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_Open() override;
    void Event_Paint(fw::Graphics& g, const QRegion& areas) override;
    bool Event_ConstructContextualMenu(fw::MenuItem& base, int x, int y) override;
    bool Event_ContextualMenuAction(fw::MenuItem& item) override;
    void Event_MouseMove(int x, int y) override;
    void Event_MouseExit() override;

    // --- model, showing, scrolling (cTabRule.cpp) -----------------------------------------
    // Binds the window's pane and selector and a fresh stop list; once.
    void DoOpen();
    // Shows or hides the ruler while it is in use: the pane moves down by
    // the ruler's height (or back). Showing re-reads the page first, even
    // when the ruler is off.
    void setShow(bool show);
    // Switches the ruler on or off and refreshes the style panel; the same
    // value again does nothing at all.
    void setUse(bool on);
    bool getShow() const { return bShow; }
    bool getUse() const { return bUse; }
    // Scale, resolution factor, page offset, page width and margins from the pane.
    void setupParam();
    void Resize();
    void Resizing();
    // The pane's horizontal offset (0 or negative); the vertical one is not used.
    void Scroll(std::int64_t horizontal, std::int64_t vertical);
    // With force, or while shown: setupParam, then setTabSelect.
    void Update(bool force);
    // Update when the page's width or margins are no longer the ones the
    // ruler counts from (an Undo or Redo of "Margins").
    void followPage();
    // The scope and, with a style, its indent, margins and stop list (the
    // style's own list object).
    void TabUpdate(const QString& scope, const FTParagraphStyle* style);
    void setupTabStopPositions();
    // The selector's right edge at mLeft, its top at the ruler's.
    void setTabSelect();
    void setTop(std::int64_t top);
    // The list shown and edited itself (never nil).
    fw::Ref<FTTabStops> getTabStops() const;
    void setCloned(bool cloned);
    void setState(const QString& scope);

    // --- painting (cTabRulePaint.cpp) -----------------------------------------------------
    void DoPaint(fw::Graphics& g);
    void PaintBackground(fw::Graphics& g);
    void PaintRuler(fw::Graphics& g);
    void PaintRulerLeftMargin(fw::Graphics& g);
    void PaintMargins(fw::Graphics& g);
    void PaintMarginMarker(fw::Graphics& g, std::int64_t x, std::int64_t y, bool same, bool highlighted);
    void PaintTabStops(fw::Graphics& g);
    // Other looks the ruler can take: the scale counted from the page's
    // edge, the page's surroundings in the background colour, and a mark of
    // the scope.
    void PaintRulerPageEdge(fw::Graphics& g);
    void PaintBackgroundOnlyRule(fw::Graphics& g);
    void PaintState(fw::Graphics& g);
    // One stop's glyph with its foot at (x, y); a bar hangs from dy.
    static void PaintTabStop(fw::Graphics& g, const FTTabStop& stop, std::int64_t x, std::int64_t y,
                             std::int64_t dy, bool same, bool highlighted);

    // --- the pointer (cTabRulePointer.cpp) ------------------------------------------------
    bool DoMouseDown(int x, int y);
    void DoMouseMove(int x, int y);
    void DoMouseDrag(int x, int y);
    void DoMouseUp(int x, int y);
    void DoMouseExit();
    // What lies under (x, y): mHit, mHitTab, and the hit stop's kind,
    // sub-type and style. Of two stops within 3 pixels, a pointer moving
    // left takes the right one; FindHit1 takes it while Ctrl is held.
    void FindHit(int x, int y);
    void FindHit1(int x, int y);
    // Commits a dragged margin: "I" first-line indent, "L" left, "R" right.
    void ModifyMargin(const QString& code);
    // The value shown while hovering or dragging.
    QString valueText() const;
    // The seven paragraphs shown over the help zone.
    static QString helpText();
    // The text of the tooltip the pointer last showed; "" once hidden.
    const QString& tooltip() const { return tip_; }

    // --- the menu and the stop edits (cTabRuleMenu.cpp) -----------------------------------
    // "Insert", "Delete", "Clear" or "Property", in the ruler's scope.
    void ModifyTabStops(const QString& operation);
    bool DoMenuCreate(fw::MenuItem& base, int x, int y);
    void DoMenuAction(fw::MenuItem& item);
    static void MakeTypeMenu(fw::MenuItem& menu);
    static void MakeBarMenu(fw::MenuItem& menu);
    static void MakeLeaderMenu(fw::MenuItem& menu, FTTabLeaders& leaders);
    static void MakeStyleMenu(fw::MenuItem& menu, FormattedText* pane);
    // The pane's document's character styles (name, id) by name, ignoring case.
    static std::vector<std::pair<QString, std::int64_t>> characterStylesByName(FormattedText* pane);
    // The kind (1 to 4) of a caption of the kind menu, 0 for another; the
    // line kind of a caption of the bar menu, false for another.
    static std::int64_t kindOfCaption(const QString& caption);
    static bool lineOfCaption(const QString& caption, QString& subType);

    FWindow* ItsWindow() const;
    FPane* ftc() const;
    cTabSelect* itsTabSelect() const;

    // --- the keyboard and the screen reader (cTabRuleKeys.cpp) -----------------------------
    // A key of the focused ruler; false for one it leaves to the window.
    bool DoKey(int key, Qt::KeyboardModifiers modifiers);
    // The stop the keys act on, -1 with none.
    std::int64_t keyStop() const { return keyStop_; }
    // A list of the stops, the chosen one focused; named "Ruler", its value
    // the number of stops.
    fw::DrawnFace accessibleFace() const override;
    // A stop in words: "Left tab at 2.5 in, leader dots".
    QString stopWords(const FTTabStop& stop) const;

    // --- state ----------------------------------------------------------------------------
    bool bShow = false;
    bool bUse = false;
    double mScale = 0;
    double mWidth = 0;            // page width in pixels − 1
    double mPageW = 0;            // page width, inches
    double mMarginL = 0;          // page margins, pixels
    double mMarginR = 0;
    std::int64_t mScrollH = 0;
    double mParaIndent = 0;       // from the paragraph's left margin
    double mParaMarginR = 0;      // leftwards from the page's right margin
    bool mParaMarginRSame = false;
    bool mParaMarginLSame = false;
    double mParaMarginL = 0;      // from the page's left margin
    bool mParaIndentSame = false;
    // 0 nothing, 1 first-line indent, 2 left margin, 3 right margin, 4 stop mHitTab.
    std::int64_t mHit = 0;
    std::int64_t mHitX = 0;
    std::int64_t mHitY = 0;
    fw::Ref<FTTabStops> mTabStops;
    bool mTabsSame = false;
    std::int64_t mHitTab = -1;
    // Each stop's x from the page's left margin; a drag moves its entry.
    std::vector<double> mTabStopPosition;
    QString mSubType;
    std::int64_t mType = 0;
    double mHiDPT = 1;
    double mLeft = 0;
    std::int64_t mHitdY = 0;
    std::int64_t mStyle = 0;
    QString mState;
    QString mMode;
    bool mMoveAll = false;
    bool bDirection = false;
    bool mDragging = false;
    bool mCloned = false;
    // The pressed stop's x at the press: a release with the stop where it
    // was is a click, which changes nothing (truncating its pixel position
    // would move it by a fraction and record a step).
    double pressedStopX_ = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void findHit(int x, int y, bool withDirection);
    // The keys' edits: each goes through ModifyTabStops at a place in
    // inches, then the ruler reads the stops back and chooses the one
    // at `inches` (of kind `kind` where several stand there).
    void keyEdit(const QString& operation, double inches, std::int64_t kind);
    void chooseByKeys(std::int64_t index, bool tell);
    // Chooses the stop of that kind at place; the nearest index with none.
    void chooseStopAt(double place, std::int64_t kind);
    void moveByKeys(bool right);
    void kindByKeys(bool forward);
    void insertByKeys();
    void deleteByKeys();
    void menuByKeys();
    // Reads the stops back from the pane after an edit in scope "f".
    void rereadStops();
    // The inches between the page margins.
    double textWidthInches() const;
    void tell(const QString& words);
    // In scope "c" no stop changes: says so and answers true.
    bool refusesEdits();
    // The stop the keys act on; nil, said why, in scope "c" or with none.
    fw::Ref<FTTabStop> chosenStopOrSay();
    // The chosen stop at place with kind and sub-type, one step, then told.
    void changeChosen(const FTTabStop& stop, double place, std::int64_t kind, const QString& sub);
    // x of the page's left edge.
    double origin() const { return double(mScrollH) + mLeft; }
    // A tooltip at the pointer, one ruler height below, shifted left by shift.
    void showTooltipAt(const QString& text, int x, int y, int shift);
    void hideTooltip();
    // A value in pixels written into a panel field as whole points.
    void writeField(fw::TextField* field, double pixels);

    bool opened_ = false;
    QString tip_;
    // The style an insert from the menu takes instead of the selector's.
    std::optional<std::int64_t> insertStyle_;
    // The place an edit by the keys takes, in inches, instead of mHitX's.
    std::optional<double> keyPlace_;
    std::int64_t keyStop_ = -1;
    // The contextual menu opened by the keys is the chosen stop's.
    bool menuByKeys_ = false;
};

} // namespace tv
