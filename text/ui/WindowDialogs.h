#pragma once
// The shared dialogs with windows: the message dialogs (text/ui/MessageDialogs.h)
// and the platform's file choosers (fw::Dialogs), which block until the user
// answers. In tests their answers come through the framework's test hooks.
// The window library installs them at start-up (InstallWindows).
#include "util/SharedDialogs.h"

namespace tv {

class WindowDialogs : public SharedDialogs {
public:
    bool Alert(const QString& heading, const QString& description, QWidget* parent) override;
    int Confirm(const QString& heading, const QString& description, QWidget* parent,
                const QString& okCaption) override;
    // Shows the window first (brings it to the front) when one is given.
    int Save(const QString& heading, const QString& description, QWidget* window) override;
    // The save dialog with those captions, over the window shown first.
    int Question(const QString& heading, const QString& description, QWidget* window, const QString& first,
                 const QString& second) override;
    // The same dialog under its own title and with its own default.
    int Ask(const QString& title, const QString& heading, const QString& description, QWidget* window,
            const QString& first, const QString& second, int defaultAnswer) override;
    // The platform's dialog names its own button; the caption is not shown.
    QString OpenFile(const QString& title, const QString& actionCaption, const QString& prompt,
                     const QString& initialFolder) override;
    // A registered kind offers its extension (FileTypes::DialogTypes).
    QString SaveFile(const QString& fileType, const QString& defaultName) override;
    QString SaveFileUnasked(const QString& fileType, const QString& defaultName) override;
};

} // namespace tv
