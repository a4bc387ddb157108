#include "framework/gui/Dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>

#include "framework/core/Exceptions.h"
#include "framework/gui/Blocking.h"
#include "framework/gui/TestHooks.h"

namespace fw {

namespace {

[[noreturn]] void noAnswer(const char* what) {
    throw RuntimeException(QStringLiteral("No scripted answer for the %1").arg(QLatin1String(what)));
}

QStringList typeNames(const QList<FileType>& types) {
    QStringList names;
    for (const FileType& t : types)
        names << t.name;
    return names;
}

std::optional<QString> scriptedPath(const char* what, const FileDialogRequest& request) {
    Blocking::begin();
    if (auto answer = TestHooks::takeFileDialog(request))
        return *answer;
    if (TestHooks::mustAnswer())
        noAnswer(what);
    return std::nullopt;
}

// The file dialog whose Open button also takes a selected folder when asked
// to; Qt's own goes into the folder instead.
class FileOrFolderDialog : public QFileDialog {
public:
    FileOrFolderDialog(QWidget* parent, const QString& title, const QString& folder, const QString& filters,
                       bool foldersToo)
        : QFileDialog(parent, title, folder, filters), foldersToo_(foldersToo) {
        // The platform's dialog cannot be asked for this.
        if (foldersToo)
            setOption(QFileDialog::DontUseNativeDialog);
    }

    void accept() override {
        const QStringList chosen = selectedFiles();
        if (foldersToo_ && chosen.size() == 1 && QFileInfo(chosen.first()).isDir()) {
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }

private:
    bool foldersToo_;
};

} // namespace

QString Dialogs::nameFilters(const QList<FileType>& types) {
    QStringList filters;
    for (const FileType& t : types) {
        QStringList patterns;
        for (const QString& e : t.extensions)
            patterns << QStringLiteral("*.") + e;
        if (patterns.isEmpty())
            patterns << QStringLiteral("*");
        filters << QStringLiteral("%1 (%2)").arg(t.name, patterns.join(QLatin1Char(' ')));
    }
    return filters.join(QStringLiteral(";;"));
}

bool Dialogs::selectColor(QColor& color, const QString& prompt, QWidget* parent) {
    Blocking::begin();
    if (auto answer = TestHooks::takeColor()) {
        if (!*answer)
            return false;
        color = **answer;
        return true;
    }
    if (TestHooks::mustAnswer())
        noAnswer("colour dialog");
    const QColor chosen = QColorDialog::getColor(color, parent, prompt);
    if (!chosen.isValid())
        return false;
    color = chosen;
    return true;
}

QString Dialogs::openFile(const QList<FileType>& types, const QString& title, const QString& folder, QWidget* parent,
                          const QString& prompt, bool foldersToo) {
    FileDialogRequest request{QStringLiteral("open-file"), title, prompt, folder, {}, typeNames(types)};
    request.foldersToo = foldersToo;
    if (auto p = scriptedPath("open-file dialog", request))
        return *p;
    FileOrFolderDialog dlg(parent, title, folder, nameFilters(types), foldersToo);
    dlg.setFileMode(QFileDialog::ExistingFile);
    if (!prompt.isEmpty())
        dlg.setLabelText(QFileDialog::LookIn, prompt);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().constFirst();
}

QString Dialogs::saveFile(const QList<FileType>& types, const QString& suggestedName, const QString& title, QWidget* parent) {
    if (auto p = scriptedPath("save-file dialog", {QStringLiteral("save-file"), title, {}, {}, suggestedName, typeNames(types)}))
        return *p;
    return QFileDialog::getSaveFileName(parent, title, suggestedName, nameFilters(types));
}

QString Dialogs::selectFolder(const QString& title, const QString& folder, QWidget* parent) {
    if (auto p = scriptedPath("folder dialog", {QStringLiteral("folder"), title, {}, folder, {}, {}}))
        return *p;
    return QFileDialog::getExistingDirectory(parent, title, folder);
}

} // namespace fw
