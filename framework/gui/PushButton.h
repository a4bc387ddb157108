#pragma once
// A push button. Action on a click (by the user or push()). The default
// button answers Return and Enter, the cancel button Escape, in its window.
#include <QPushButton>

#include "framework/gui/QtControl.h"
#include "framework/gui/TextFit.h"

namespace fw {

class PushButton : public QtControl<QPushButton> {
public:
    PushButton(QWidget* parent, const QString& name, int index = -1);

    // The caption as set, without the mnemonic's mark that showMnemonic adds.
    QString caption() const;
    // A button that shows an Alt letter its window gave keeps one under the
    // new caption (the window chooses again, Window::giveButtonsMnemonics).
    void setCaption(const QString& c);
    // Shows the caption with an Alt mnemonic: `marked` is the caption with
    // "&" before the letter (and "&&" for an ampersand of its own).
    void showMnemonic(const QString& marked) override;
    QString mnemonicCaption() const override;
    bool isDefault() const { return default_; }
    void setDefault(bool on);
    bool isCancel() const { return cancel_; }
    void setCancel(bool on) { cancel_ = on; }
    // Clicks the button from code; raises Action.
    void push();

    Event<void()> Action{this};

private:
    bool default_ = false;
    bool cancel_ = false;
    // Its window gave it an Alt letter.
    bool lettered_ = false;
};

} // namespace fw
