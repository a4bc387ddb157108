// Saving the documents of the windows that take typing.
#include "text/ui/DocumentSaving.h"

#include <QPointer>

#include "framework/core/DiskWorker.h"
#include "framework/core/Encoding.h"
#include "framework/core/Text.h"
#include "framework/core/TextUnit.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/Window.h"
#include "util/SharedDialogs.h"
#include "util/FileTypes.h"
#include "util/FileU.h"
#include "util/GeneralU.h"

namespace tv {

namespace {

// The chooser for a kind, proposing `proposal` or the window's title with
// the extension (FileTypes::ChooseSaveFile).
fw::FolderItem chooseFile(fw::Window* window, const QString& kind, const QString& extension,
                          const QString& proposal) {
    const QString name = proposal.isEmpty() ? (window ? window->title() : QString()) + extension : proposal;
    // The chooser runs events, in which the window may close and go.
    // A window gone meanwhile took its document along: nothing is saved,
    // and its caller, which may have gone with it, does nothing more.
    const QPointer<fw::Window> alive(window);
    const auto gone = [&] { return window && !alive; };
    const QString path = FileTypes::ChooseSaveFile(kind, name);
    if (path.isEmpty() || gone())
        return {};
    const fw::FolderItem file = fw::FolderItem::fromNativePath(path);
    if (window)
        window->setTitle(FileU::StripExtension(file.name()));
    return file;
}

} // namespace

fw::FolderItem ChooseSaveAs(fw::Window* window, const QString& kind, const QString& proposal) {
    const auto registered = FileTypes::Named(kind);
    return chooseFile(window, kind, registered ? registered->Extension : QStringLiteral(".txt"), proposal);
}

bool SaveAsOwnFile(fw::Window* window, const QString& kind, const QString& proposal, fw::FolderItem& file,
                   FileU::FileNote& noted, const std::function<bool()>& save) {
    const QPointer<fw::Window> alive(window);
    const QString titleBefore = window ? window->title() : QString();
    const fw::FolderItem fileBefore = file;
    const FileU::FileNote noteBefore = noted;
    const fw::FolderItem chosen = ChooseSaveAs(window, kind, proposal);
    if (chosen.isNull())
        return false;
    noted = {};
    file = chosen;
    if (save())
        return true;
    // A window closed meanwhile took its file with it.
    if (window && !alive)
        return false;
    if (file == chosen) {
        file = fileBefore;
        noted = noteBefore;
        if (window)
            window->setTitle(titleBefore);
    }
    return false;
}

void EnableSaveItems(bool changed) {
    fw::MenuItem& bar = fw::MenuBar::model();
    if (fw::MenuItem* save = bar.find(QStringLiteral("FileSave")))
        save->setEnabled(changed);
    if (fw::MenuItem* saveAs = bar.find(QStringLiteral("FileSaveAs")))
        saveAs->setEnabled(true);
}

namespace {

// The alert of a write that failed; false.
bool notWritten(const fw::FolderItem& file, const QString& why, fw::Window* window) {
    GeneralU::ShowAlert(QStringLiteral("\"%1\" could not be saved").arg(file.name()),
                        QStringLiteral("The file could not be written: %1. The text stays open with its changes.").arg(why),
                        window);
    return false;
}

// Half of a surrogate pair is no character and no encoding has bytes for
// it: UTF-8 would write "?" in its place. Such a text is refused, saying
// where the half stands; true when the text holds none.
bool holdsWholeCharacters(const QString& text, const QString& fileName, fw::Window* window) {
    const qsizetype at = fw::firstLoneSurrogate(text);
    if (at < 0)
        return true;
    const QStringView before = QStringView(text).left(at);
    const qsizetype line = before.count(u'\n') + before.count(u'\r') - before.count(u"\r\n") + 1;
    GeneralU::ShowAlert(QStringLiteral("\"%1\" could not be saved").arg(fileName),
                        QStringLiteral("Line %1 holds half of a character (the lone UTF-16 unit U+%2), which no "
                                       "file can hold. Delete it and save again. Nothing was saved; the text stays "
                                       "open with its changes.")
                            .arg(line)
                            .arg(QString::number(text.at(at).unicode(), 16).toUpper()),
                        window);
    return false;
}

} // namespace

bool WriteDocument(const QString& text, const fw::FolderItem& file, bool withBom, fw::Window* window,
                   FileU::FileNote* written) {
    if (!holdsWholeCharacters(text, file.name(), window))
        return false;
    return WriteDocumentBytes(text.toUtf8(), file, withBom, window, written);
}

bool WriteDocumentBytes(const QByteArray& bytes, const fw::FolderItem& file, bool withBom, fw::Window* window,
                        FileU::FileNote* written) {
    // A disk that does not answer holds a worker, never the window.
    const fw::DiskWorker::Scope offThread;
    QString why;
    return FileU::SaveBytes(bytes, file, withBom, &why, written) || notWritten(file, why, window);
}

bool WriteDocumentInPieces(const FileU::TextPieces& write, const fw::FolderItem& file, bool withBom,
                           fw::Window* window, FileU::FileNote* written) {
    // A disk that does not answer holds a worker, never the window.
    const fw::DiskWorker::Scope offThread;
    QString why;
    return FileU::SaveDataInPieces(write, file, withBom, &why, written) || notWritten(file, why, window);
}

namespace {

bool isUtf8(const QString& encoding) {
    return encoding.isEmpty() || fw::sameText(QString(encoding).remove(QLatin1Char('-')), QStringLiteral("UTF8"));
}

// An encoding's name as the user knows it.
QString shownName(const QString& encoding) {
    return fw::sameText(encoding, QStringLiteral("macintosh")) ? QStringLiteral("Mac Roman") : encoding;
}

// The first character of the text that the encoding does not give back.
QString firstLost(const QString& text, const QString& encoding) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString c = text.mid(i, length);
        if (fw::decode(fw::encode(c, encoding), encoding) != c)
            return c;
        i += length - 1;
    }
    return {};
}

} // namespace

bool EncodeForSaving(const QString& text, QString& encoding, const QString& fileName, fw::Window* window,
                     QByteArray& bytes) {
    if (!holdsWholeCharacters(text, fileName, window))
        return false;
    if (!isUtf8(encoding)) {
        QByteArray encoded = fw::encode(text, encoding);
        if (fw::decode(encoded, encoding) == text) {
            bytes = std::move(encoded);
            return true;
        }
        const QString name = shownName(encoding);
        if (GeneralU::ShowConfirm(
                QStringLiteral("Save \"%1\" in UTF-8?").arg(fileName),
                QStringLiteral("The file was read as %1, which cannot hold every character of the text (\"%2\" is "
                               "one). Saved in UTF-8, every character is kept, but programs that read the file as "
                               "%1 will show every letter outside plain ASCII wrongly. Cancel saves nothing.")
                    .arg(name, firstLost(text, encoding)),
                window, QStringLiteral("Save in UTF-8")) != 1)
            return false;
        encoding = QStringLiteral("UTF-8");
    }
    bytes = text.toUtf8();
    return true;
}

bool KeepOpenForSaving(fw::Window* window, const QString& kind, const std::function<bool()>& save) {
    // Asked exactly when the title shows the mark: the question and the
    // mark read the one answer, words still being typed included.
    if (!window || !window->hasUnsavedChanges())
        return false;
    switch (FileU::ShowSave(kind, window->title(), window)) {
    case 0: return true;
    case 1: {
        // What is still being typed is saved with the rest; on Cancel the
        // fields were left as they were.
        const QPointer<fw::Window> alive(window);
        window->takeInEdits();
        return alive && !save();
    }
    default: return false;
    }
}

} // namespace tv
