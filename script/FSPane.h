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

    // Writes the script to itsFile (UTF-8 with a byte-order mark, lines
    // ended by CR) and holds it as saved, or asks for a file first. A failed
    // write says so in an alert and the script stays changed.
    void DoSave();
    // Asks for a ".tavroscript" file (the window's title proposed),
    // retitles the window with the chosen name cut before its first "."
    // and saves.
    void DoSaveAs();
    // Before the window closes: when the script changed, asks Save / Don't
    // Save / Cancel. True cancels the closing: on Cancel, and on Save when
    // nothing was saved after all, so that no typing is lost.
    bool CheckClose();

private:
    QString savedText_;
};

} // namespace tv
