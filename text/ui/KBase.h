#pragma once
// A drawn switch: a centred label on a filled rectangle, rounded rectangle
// or oval, with an on/off value. Windows use it as the tabs that switch their
// panes: a press on a tab that is off turns it on and raises Clicked (a tab
// that is on ignores presses). While the value is on, body and label colours
// are swapped. KClick (text/KClick.h) is the push button built on it.
//
// Decoration bits (`dec`): 1|2 border (1 or 3 in labelcolor, 2 in the body
// colour); 4 menu mark (three lines; its zone opens the context menu of
// `cmlist`); 8 dialog mark (a small darker pill; its zone raises Dialog);
// 16 swaps the ends of the two marks; 32 a 2-pixel bar along the bottom.
//
//   tab->Set("Elements", dark, light, 1, 12, "System", 1, 34, 1);
//   tab->DoClick();   // on, and Clicked
//
// The keyboard reaches every switch as a click does: Tab and Shift+Tab stop
// at it, Space presses it, and a 2-pixel ring inside its edge shows the focus. A
// row of tabs also answers Ctrl+Tab and Ctrl+PageDown (the next tab) and
// Ctrl+Shift+Tab and Ctrl+PageUp (the one before) in its window, once the
// window serves them (ServePageKeys).
#include <functional>
#include <optional>
#include <memory>
#include <utility>

#include <QList>
#include <QRectF>
#include <QStringList>

#include "framework/core/Color.h"
#include "framework/core/TextMetrics.h"
#include "framework/gui/Canvas.h"

namespace fw {
class Graphics;
class Window;
} // namespace fw

namespace tv {

class KBase : public fw::Canvas {
public:
    KBase(QWidget* parent, const QString& name, int index = -1);

    fw::Color backcolor;
    int form = 0;            // 0 rectangle, 1 rounded rectangle, 2 oval; other: no body, no border
    QString label;
    fw::Color labelcolor;
    QString labelfont;
    int labelstyle = 0;      // 1: bold
    int labelsize = 0;
    bool value = false;
    int dec = 0;
    // The context menu's entries: the caller's own list (SetCM shares it), so
    // what the caller or a CMUpdate handler changes later is what counts.
    std::shared_ptr<QStringList> cmlist = std::make_shared<QStringList>();
    // Set by a listing stopped while the menu was about to open.
    bool cmListingStopped = false;
    int pensize = 0;

    fw::Event<void()> Clicked{this};
    fw::Event<void(const QString&)> CMChanged{this};
    fw::Event<void(QStringList&)> CMUpdate{this};
    fw::Event<void()> Dialog{this};

    bool Event_MouseDown(int x, int y) override;
    void Event_Paint(fw::Graphics& g, const QRegion& areas) override;
    void Event_MouseMove(int x, int y) override;

    void DoPaint(fw::Graphics& g);
    bool GetValue() const { return value; }
    // Sets label (unless empty), colours, style, size, font, form,
    // decorations and pen width; no repaint.
    void Set(const QString& text, fw::Color back, fw::Color labelColor, int style, int size, const QString& font,
             int shape, int decorations, int pen);
    void SetValue(bool on);
    virtual void DoClick();
    void SendClicked() { Clicked(); }
    // Shares the list; a non-empty one sets the label to its entry at the
    // index (below 0 or past the end: the last). No repaint, no event.
    void SetCM(const std::shared_ptr<QStringList>& list, int index);
    // The list is what `entries` answers now (the label its first entry, as
    // SetCM makes it) and again each time the menu opens, in place of any
    // CMUpdate handler: entries kept outside the program, such as the
    // scripts in a folder, are offered as they are when the user looks.
    void SetCMFrom(std::function<QStringList()> entries);
    // The same for entries whose listing may be stopped (a folder on a disk
    // that stops answering, listed under the box with Stop): stopped, the
    // list stays as it was and no menu opens.
    void SetCMFromListing(std::function<std::optional<QStringList>()> entries);
    QString GetLabel() const { return label; }
    void DoClickCM();
    // A text that a non-empty list does not hold is ignored; otherwise the
    // label is set, the window repainted and CMChanged raised.
    void SetLabel(const QString& text);
    virtual void DoMouseDown(int x, int y);
    virtual void DoMouseMove(int x, int y);
    void DoDialog() { Dialog(); }
    void SetDec(int decorations);

    // The tab `step` places after the one that is on (backwards for a
    // negative step, round the row), skipping the hidden and disabled ones,
    // is clicked; the focus follows it when it stood on a tab of the row.
    static void StepTabs(const QList<KBase*>& tabs, int step);
    // Ctrl+Tab and Ctrl+PageDown step the row of tabs forward in the window,
    // Ctrl+Shift+Tab and Ctrl+PageUp back, wherever the focus is.
    static void ServePageKeys(fw::Window& window, const QList<KBase*>& tabs);

    // To a screen reader a switch is a page tab, selected while on, with a
    // menu where it has entries; Press clicks it, Show menu opens the menu.
    fw::DrawnFace accessibleFace() const override;
    void doAccessibleAction(const QString& action, int item) override;

    // The focus ring's outer edge, a pixel inside the control's; the ring is
    // this wide.
    QRect focusRing() const;
    static constexpr int kFocusRingWidth = 2;
    // The label's font as drawn: its own, or smaller (down to 7) where the
    // label would not fit between the marks inside the ring.
    fw::TextFont labelTextFont() const;
    // Where the label is drawn: from its left end and the top of its line,
    // as wide and high as the drawn font takes it; the second takes that
    // font as labelTextFont gave it.
    QRectF labelBox() const;
    QRectF labelBox(const fw::TextFont& font) const;

    // The label as drawn: with the letter its window gave beside it, where
    // it had none of its own free (KClick).
    QString shownLabel() const;
    // Where the letter it shows stands in the label as drawn: [from, to);
    // empty for none.
    std::pair<int, int> letterSpan() const;

protected:
    // Shows the Alt letter its window gave (KClick): `marked` is the label
    // with "&" before the letter; Alt and the letter then press it. A label
    // set anew chooses again.
    void showLetter(const QString& marked);
    // The label with the mark of the letter it shows; the label alone,
    // ampersands doubled, where it shows none.
    QString markedLabel() const;
    bool lettered() const { return !marked_.isEmpty() && markedFor_ == label; }
    bool event(QEvent* e) override;
    // Across the switch, what the menu and dialog marks leave: [left, right).
    std::pair<int, int> markedSpan() const;
    // The colour of the body while the value is off.
    fw::Color bodyColor() const;
    // Space presses; KClick adds its menu and dialog keys.
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    // After the label changed: a letter chosen for the label before is
    // chosen again.
    void letterAgain();
    QString marked_;
    QString markedFor_;
    int shortcut_ = 0;
};

} // namespace tv
