#pragma once
// The pane of the script window: the script field, the file the script is
// saved to, and the saved copy of its text against which changes are found.
#include "framework/core/FolderItem.h"
#include "script/FTTavroScriptField.h"

namespace tv {

class FSPane : public FTTavroScriptField {
public:
    using FTTavroScriptField::FTTavroScriptField;

    // The file the script is saved to; null for none.
    fw::FolderItem itsFile;

    // Keeps the current text as the saved text.
    void HoldText() { savedText_ = script(); }
    // The saved text ("" until HoldText).
    const QString& savedText() const { return savedText_; }
    // The text differs from the saved text.
    bool Changed() const { return script() != savedText_; }

private:
    QString savedText_;
};

} // namespace tv
