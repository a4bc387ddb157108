#pragma once
// The leader picker of the tab selector, 23 × 14: the leader new stops
// take, shown repeated. A click on its right half steps to the next leader
// of the document's list, on its left half to the previous, with no leader
// between the last and the first; its contextual menu chooses one. Tab
// reaches it: Right, Down and Space step to the next leader, Left and Up to
// the previous, each told to a screen reader in the picker's name ("Select tab
// leader, dots").
#include <QString>

#include "framework/gui/Canvas.h"

namespace tv {

class FPane;
class FTTabLeaders;
class FWindow;
class cTabSelect;

class cLeader : public fw::Canvas {
public:
    cLeader(QWidget* parent, const QString& name, int index = -1);

    QString getTabLeader() const { return mLeader; }
    void setTabLeader(const QString& leader);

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

    FWindow* ItsWindow() const;
    FPane* ftc() const;
    cTabSelect* itsTabSelect() const;
    // The window's document's leader list; nil without a document.
    FTTabLeaders* leaders() const;
    // A leader in words: "no leader", "dots", "hyphens", "middle dots",
    // "underscores", or any other in quotes.
    static QString leaderName(const QString& leader);

private:
    QString mLeader;
};

} // namespace tv
