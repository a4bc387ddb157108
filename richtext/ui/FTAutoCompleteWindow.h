#pragma once
// The completion pop-up of a formatted-text control: a small floating list
// of the words that complete the prefix before the caret, the first one
// selected. Return, Tab or a click inserts the rest of the chosen word into
// the control; Escape or moving the focus away closes it; every other key
// goes on into the control, after which the list follows the new prefix (or
// closes when nothing matches any more).
//
// Every way of leaving goes through the owner's hideAutoComplete, which
// closes this window; a closed pop-up is never shown again (the control makes
// a new one), so the control's state and the window always agree.
//
//   auto* popup = new FTAutoCompleteWindow(owner, hostWindow);
//   popup->Display("app", {"apple", "application", "apply"});   // "apple" selected
#include <QString>
#include <QStringList>

#include "framework/gui/Window.h"

namespace fw {
class ListBox;
}

namespace tv {

class FTAutoCompleteWindow : public fw::Window {
public:
    // What the pop-up asks of the control it serves.
    class Owner {
    public:
        virtual ~Owner() = default;
        // The prefix at the caret and the options that complete it.
        virtual void getAutoCompleteOptions(QString& prefix, QStringList& options) = 0;
        // Closes and drops the pop-up.
        virtual void hideAutoComplete() = 0;
        // The accepted rest of an option at the caret, as one edit.
        virtual void insertText(const QString& text) = 0;
        // The control's own handling of a typed key; true when it took it.
        virtual bool callKeyDown(const QString& key) = 0;
        // The control's height, points: the pop-up grows no taller.
        virtual int controlHeight() const = 0;
    };

    static constexpr int kWidth = 150, kHeight = 250;
    // The widths Display gives: the widest option within these bounds.
    static constexpr int kMinWidth = 150, kMaxWidth = 300;
    // Only this many options are measured for the width.
    static constexpr int kMeasuredOptions = 100;

    // owner: not owned, outlives the window (the control closes its pop-up
    // when it goes); parent: the window holding the control, or null.
    FTAutoCompleteWindow(Owner& owner, fw::Window* parent);

    // Fills the list with the options in their order, selects the first,
    // gives the list the focus and sizes the window; the place is the
    // control's business.
    void Display(const QString& prefix, const QStringList& options);
    // Asks the control again and shows what it answers; none: closes.
    void updateAutoComplete();

    const QString& prefix() const { return m_sPrefix; }
    fw::ListBox* optionList() const { return lbOption; }

    void Event_Open() override;
    bool Event_KeyDown(const QString& key) override;

private:
    bool lbOption_KeyDown(const QString& key);
    bool lbOption_MouseDown(int x, int y);
    void lbOption_MouseUp(int x, int y);
    void lbOption_LostFocus();
    // Closes the pop-up, then inserts what the option adds to the prefix.
    void accept(const QString& option);
    void acceptSelected();
    // The selection one row up or down, held to the rows.
    void moveSelection(int step);

    Owner* m_ftc;
    QString m_sPrefix;
    fw::ListBox* lbOption = nullptr;
    // Set while Display refills the list: the list's own focus changes then
    // are no leaving of the pop-up.
    bool refilling_ = false;
};

} // namespace tv
