#pragma once
// The platform's colour, file and folder dialogs. Each blocks until the user
// answers, so in tests the answer comes from the test hooks (and a missing
// answer raises instead of waiting); while nothing is asked (fw::NothingAsked:
// the program's end has come) each returns at once as cancelled. A file type
// is a name and its extensions: {"Grid", {"grd", "txt"}}. The file and
// folder choosers are the program's own (fw::FileChooser), whose every look
// at a disk is made on a worker by a child process, so that a disk that
// stopped answering holds neither the windows nor the program's end; what
// is chosen in one is looked at on a worker under the box with Stop.
#include <functional>

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include "framework/core/FileType.h"

class QWidget;

namespace fw {

class Dialogs {
public:
    // The chosen colour in `color`; false when cancelled.
    static bool selectColor(QColor& color, const QString& prompt = {}, QWidget* parent = nullptr);
    // The chosen path; "" when cancelled.
    // A prompt, when given, is shown above the file list. A file dialog
    // chooses files only: Return or Open on a folder goes into it.
    // Each dialog starts in `folder` when it exists, else in the folder of
    // the document in front, else in the folder of the last choice, else in
    // the default folder. A suggested name with a folder starts the save
    // dialog in that folder.
    static QString openFile(const QList<FileType>& types, const QString& title = {}, const QString& folder = {}, QWidget* parent = nullptr,
                            const QString& prompt = {});
    // What choosing an existing file in a save dialog does to it: the usual
    // save replaces it (and the dialog asks first); a store that adds its
    // records to the file must not ask "replace?"; nor must a dialog whose
    // caller writes another name than the one chosen (an extension added),
    // which asks about that name itself.
    enum class ExistingFile { Replaced, AddedTo, AskedByCaller };
    static QString saveFile(const QList<FileType>& types, const QString& suggestedName, const QString& title = {}, QWidget* parent = nullptr,
                            const QString& folder = {}, ExistingFile existing = ExistingFile::Replaced);
    static QString selectFolder(const QString& title = {}, const QString& folder = {}, QWidget* parent = nullptr);

    // Where a dialog starts when neither its caller nor an earlier choice
    // names a folder (the user's documents folder); the last folder chosen.
    static void setDefaultFolder(const QString& folder);
    // The folder of the document in front, which a dialog its caller gave
    // no folder starts in ("" for a window without a file).
    static void setDocumentFolder(std::function<QString()> folderOfFrontDocument);
    static QString lastFolder();
    // Forgets the last choice (a new session, a test).
    static void forgetLastFolder();
    // The folder a dialog asked for `folder` starts in: the first of the
    // folder, the front document's, the last chosen and the default that is
    // one (but `unanswered`), each looked at as a disk may not answer (on a
    // worker under the box with Stop); home once a look was stopped.
    static QString startFolder(const QString& folder, const QString& unanswered = {});

    // The name filter text of the choosers ("Grid (*.grd *.txt);;…").
    static QString nameFilters(const QList<FileType>& types);
};

} // namespace fw
