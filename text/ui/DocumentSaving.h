#pragma once
// What every window that holds a document the user types into shares about
// saving: Save As for a kind of document, the question before a changed
// document is closed, File › Save's enabling and the write itself, which says
// in an alert when it failed. The choosers and the question go through the
// shared dialogs (text/SharedDialogs.h), so tests answer them through the
// framework's test hooks.
//
//   const fw::FolderItem file = tv::ChooseSaveAs(window, "Tavro Script");   // null when cancelled
//   return tv::KeepOpenForSaving(window, "text", [this] { DoSave(); return !Changed(); });
#include <functional>

#include <QString>

#include "framework/core/FolderItem.h"
#include "util/FileNote.h"
#include "util/FileU.h"

namespace fw {
class Window;
}

namespace tv {

// Save As for a window's document of a kind: "Text" or a registered kind's
// name ("Tavro Script"). The save dialog offers that kind and proposes the
// given name, or the window's title with the kind's extension (".txt" for
// text); a chosen file retitles the window with its name cut before the first
// ".". A null item when cancelled, and nothing changes then.
fw::FolderItem ChooseSaveAs(fw::Window* window, const QString& kind, const QString& proposal = {});
// Save As for a document that is only ever written as its registered kind:
// as above, but a chosen name without the kind's extension (letter case
// ignored) gets it added, "x.rtf" becoming "x.rtf.tavrodoc", so that no
// file claims a format it does not hold; the dialog's filter says so.
fw::FolderItem ChooseSaveAsKind(fw::Window* window, const QString& kind);
// The question before a window whose document changed closes: Save, Don't
// Save or Cancel about "the <kind>" of the window. True keeps the window open:
// on Cancel, and on Save when `save` answers false (the file chooser was
// cancelled or the write failed), so that nothing typed is lost.
bool KeepOpenForSaving(fw::Window* window, const QString& kind, const std::function<bool()>& save);
// Enables File › Save while the window's document has unsaved changes and
// File › Save As always.
void EnableSaveItems(bool changed);
// Writes a document's text to its file (FileU::SaveData, atomic); a failed
// write says so in an alert over the window. True when written, with what
// was written noted in `written` when given (the window's own save).
bool WriteDocument(const QString& text, const fw::FolderItem& file, bool withBom, fw::Window* window,
                   FileU::FileNote* written = nullptr);
// The same of a text made a piece at a time (FileU::SaveDataInPieces).
bool WriteDocumentInPieces(const FileU::TextPieces& write, const fw::FolderItem& file, bool withBom,
                           fw::Window* window, FileU::FileNote* written = nullptr);

} // namespace tv
