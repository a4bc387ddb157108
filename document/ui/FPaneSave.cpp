// Saving a formatted document: Save, Save As and the question before a
// changed document's window closes.
#include "document/ui/FPane.h"

#include "app/App.h"
#include "document/ui/FWindow.h"
#include "text/ui/DocumentSaving.h"
#include "util/FileTypes.h"

namespace tv {

void FPane::DoSave(const fw::FolderItem& file) {
    if (file.isNull()) {
        DoSaveAs();
        return;
    }
    if (WriteDocument(getDoc()->getXML(), file, true, trueWindow()))
        XChanged = false;
    App().RecentUpdate(file);
}

void FPane::DoSaveAs() {
    const fw::FolderItem file = ChooseSaveAs(trueWindow(), FileTypes::TavroDoc().Name);
    if (file.isNull())
        return;
    itsFile = file;
    DoSave(itsFile);
}

bool FPane::CheckClose() {
    if (!XChanged)
        return false;
    return KeepOpenForSaving(trueWindow(), QStringLiteral("text"), [this] {
        DoSave(itsFile);
        return !XChanged;
    });
}

} // namespace tv
