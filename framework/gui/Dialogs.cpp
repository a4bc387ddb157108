#include "framework/gui/Dialogs.h"

#include <QColorDialog>
#include <QFileDialog>

#include "framework/core/Exceptions.h"
#include "framework/gui/TestHooks.h"

namespace fw {

namespace {

[[noreturn]] void noAnswer(const char* what) {
    throw RuntimeException(QStringLiteral("No scripted answer for the %1").arg(QLatin1String(what)));
}

std::optional<QString> scriptedPath(const char* what) {
    if (auto answer = TestHooks::takeFileDialog())
        return *answer;
    if (TestHooks::mustAnswer())
        noAnswer(what);
    return std::nullopt;
}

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

QString Dialogs::openFile(const QList<FileType>& types, const QString& title, const QString& folder, QWidget* parent) {
    if (auto p = scriptedPath("open-file dialog"))
        return *p;
    return QFileDialog::getOpenFileName(parent, title, folder, nameFilters(types));
}

QString Dialogs::saveFile(const QList<FileType>& types, const QString& suggestedName, const QString& title, QWidget* parent) {
    if (auto p = scriptedPath("save-file dialog"))
        return *p;
    return QFileDialog::getSaveFileName(parent, title, suggestedName, nameFilters(types));
}

QString Dialogs::selectFolder(const QString& title, const QString& folder, QWidget* parent) {
    if (auto p = scriptedPath("folder dialog"))
        return *p;
    return QFileDialog::getExistingDirectory(parent, title, folder);
}

} // namespace fw
