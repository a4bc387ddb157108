#pragma once
// The tab-kind bar of the tab selector, 16 × 14: the prototype stop whose
// kind and line kind the ruler's clicks take, drawn as the ruler draws a
// stop of that kind. A click on its right half steps forward along the
// ring Left, Right, Center, Decimal, Bar, Rule Left, Rule Right, Box Left,
// Box Right; on its left half backward. Its contextual menu chooses one.
// Tab reaches it: Right, Down and Space step forward, Left and Up backward,
// each step told to a screen reader in the bar's name ("Select tab or line
// type, Right tab").
#include <cstdint>

#include <QString>

#include "framework/core/Ref.h"
#include "framework/gui/Canvas.h"

namespace tv {

class FPane;
class FTTabStop;
class FWindow;
class cTabSelect;

class cTabBar : public fw::Canvas {
public:
    cTabBar(QWidget* parent, const QString& name, int index = -1);

    // The prototype itself (not a copy).
    fw::Ref<FTTabStop> getTabStop() const { return mTabStop; }

    void Event_Open() override;
    void Event_Paint(fw::Graphics& g, const QRegion& areas) override;
    bool Event_MouseDown(int x, int y) override;
    bool Event_KeyDown(const QString& key) override;
    bool Event_ConstructContextualMenu(fw::MenuItem& base, int x, int y) override;
    bool Event_ContextualMenuAction(fw::MenuItem& item) override;

    void DoOpen();
    void DoPaint(fw::Graphics& g);
    bool DoMouseDown(int x, int y);
    bool DoMenuCreate(fw::MenuItem& base, int x, int y);
    void DoMenuAction(fw::MenuItem& item);
    // A button with a menu, named by its help tag: Press steps on as a
    // click on its right half, Show menu opens its contextual menu.
    fw::DrawnFace accessibleFace() const override;
    void doAccessibleAction(const QString& action, int item) override;
    // One step along the ring; a kind or line kind off the ring stays.
    void step(bool forward);
    // The same step for any kind and line kind (a stop on the ruler): false,
    // and both left, off the ring.
    static bool stepOnRing(std::int64_t& kind, QString& sub, bool forward);
    // The kind in words: "Left tab", "Bar", "Rule begin".
    QString kindName() const;

    FWindow* ItsWindow() const;
    FPane* ftc() const;
    cTabSelect* itsTabSelect() const;

private:
    fw::Ref<FTTabStop> mTabStop;
    bool opened_ = false;
};

} // namespace tv
