#pragma once
// A small drawn picker of the script level: a press in the top third picks
// superscript, in the bottom third subscript, in between normal. It shows an
// arrow up or down, nothing for normal, and a bar for a mixed level.
//
// SetState and SetScript raise Clicked every time, also for the state shown
// and when the program calls them: an owner that only shows a level ignores
// its own Clicked meanwhile.
//
//   picker->SetScript(-1);      // subscript: state 2, Clicked(2)
//   picker->GetScript();        // -1
#include "framework/gui/Canvas.h"
#include "richtext/FTUtilities.h"

namespace fw {
class Graphics;
}

namespace tv {

class SubSup : public fw::Canvas {
public:
    SubSup(QWidget* parent, const QString& name, int index = -1);

    FTUtilities::FScriptType mState = FTUtilities::FScriptType::Normal;

    fw::Event<void(FTUtilities::FScriptType)> Clicked{this};

    void Event_Paint(fw::Graphics& g, const QRegion& areas) override;
    bool Event_MouseDown(int x, int y) override;

    void DoMouseDown(int x, int y);
    void DoPaint(fw::Graphics& g);
    FTUtilities::FScriptType GetState() const { return mState; }
    void SetState(FTUtilities::FScriptType state);
    // Level 1 superscript, 0 normal, -1 subscript; any other level is mixed.
    void SetScript(int level);
    // The level of the state shown; mixed reads as 0.
    int GetScript() const;
    // A group of three radio buttons, Superscript, Normal and Subscript,
    // top to bottom as a press picks them; Press on one picks it.
    fw::DrawnFace accessibleFace() const override;
    void doAccessibleAction(const QString& action, int item) override;

protected:
    void changeEvent(QEvent* e) override;
};

} // namespace tv
