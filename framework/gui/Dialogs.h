#pragma once
// The platform's colour, file and folder dialogs. Each blocks until the user
// answers, so in tests the answer comes from the test hooks (and a missing
// answer raises instead of waiting). A file type is a name and its
// extensions: {"Grid", {"grd", "txt"}}.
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
    // A prompt, when given, is shown above the file list. With foldersToo a
    // folder can be chosen as well: Open on a selected folder chooses it
    // (a double click still goes into it).
    static QString openFile(const QList<FileType>& types, const QString& title = {}, const QString& folder = {}, QWidget* parent = nullptr,
                            const QString& prompt = {}, bool foldersToo = false);
    static QString saveFile(const QList<FileType>& types, const QString& suggestedName, const QString& title = {}, QWidget* parent = nullptr);
    static QString selectFolder(const QString& title = {}, const QString& folder = {}, QWidget* parent = nullptr);

    // The name filter text for Qt's dialogs ("Grid (*.grd *.txt);;…").
    static QString nameFilters(const QList<FileType>& types);
};

} // namespace fw
