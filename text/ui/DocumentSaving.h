#pragma once
// What every window that holds a document the user types into shares about
// saving: Save As for a kind of document, the question before a changed
// document is closed, File › Save's enabling and the write itself, which says
// in an alert when it failed. The choosers and the question go through the
// shared dialogs (util/SharedDialogs.h), so tests answer them through the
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
// text). A registered kind's extension is added to a chosen name that does
// not end in it (letter case ignored), "x.rtf" becoming "x.rtf.tavrodoc", so
// that no file claims a format it does not hold and the kind's filter lists
// it; the dialog's filter says so. A text, which may have any name, keeps
// the name chosen. A chosen file retitles the window with its name cut
// before the first ".". A null item when cancelled, and nothing changes then.
fw::FolderItem ChooseSaveAs(fw::Window* window, const QString& kind, const QString& proposal = {});
// A window's Save As of its own file, which comes about whole or changes
// nothing: the chooser (ChooseSaveAs) names the file, which `file` and its
// note `noted` take (the chooser has asked about replacing it) before `save`
// writes it. When `save` answers false (the write refused or failed, a
// question cancelled), the window's file, note and title are put back as
// they were, unless the save moved the window to yet another file meanwhile
// (a Save As chosen in one of its questions). True when saved.
bool SaveAsOwnFile(fw::Window* window, const QString& kind, const QString& proposal, fw::FolderItem& file,
                   FileU::FileNote& noted, const std::function<bool()>& save);
// The question before a window whose document changed closes: Save, Don't
// Save or Cancel about "the <kind>" of the window, asked exactly while its
// title shows unsaved changes (fw::Window::hasUnsavedChanges: its changed
// query, or words still being typed), and never for a window without a
// changed query. True keeps the window open: on Cancel, and on Save when
// `save` answers false (the file chooser was cancelled or the write failed),
// so that nothing typed is lost. Save hands the words still being typed
// over first (fw::Window::takeInEdits); Cancel leaves them where they are.
bool KeepOpenForSaving(fw::Window* window, const QString& kind, const std::function<bool()>& save);
// Enables File › Save while the window's document has unsaved changes and
// File › Save As always.
void EnableSaveItems(bool changed);
// Writes a document's text to its file (FileU::SaveData, atomic); a failed
// write says so in an alert over the window. True when written, with what
// was written noted in `written` when given (the window's own save).
bool WriteDocument(const QString& text, const fw::FolderItem& file, bool withBom, fw::Window* window,
                   FileU::FileNote* written = nullptr);
// The same for a text already encoded (EncodeForSaving).
bool WriteDocumentBytes(const QByteArray& bytes, const fw::FolderItem& file, bool withBom, fw::Window* window,
                        FileU::FileNote* written = nullptr);
// The bytes of a text file's text in the encoding it was read in
// (fw::encode's names; "" is UTF-8), so that a file that was not UTF-8 is
// not rewritten in another encoding unasked. When that encoding cannot hold
// a character of the text, nothing is written with "?" in its place: the
// user is asked, over the window, whether to save "fileName" in UTF-8
// instead; after yes `encoding` is "UTF-8", after Cancel the answer is false
// and there is nothing to write. A text holding half of a surrogate pair
// (no character, which no encoding holds) is refused in an alert naming
// its line, false as well; WriteDocument refuses it so too.
bool EncodeForSaving(const QString& text, QString& encoding, const QString& fileName, fw::Window* window,
                     QByteArray& bytes);
// The same of a text made a piece at a time (FileU::SaveDataInPieces).
bool WriteDocumentInPieces(const FileU::TextPieces& write, const fw::FolderItem& file, bool withBom,
                           fw::Window* window, FileU::FileNote* written = nullptr);

} // namespace tv
