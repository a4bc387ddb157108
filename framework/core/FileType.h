#pragma once
// A kind of file as the file choosers offer it: a name and its extensions,
// {"Grid", {"grd", "txt"}}. A plain value, so that code without windows can
// say what a chooser should offer.
#include <QString>
#include <QStringList>

namespace fw {

struct FileType {
    QString name;
    QStringList extensions;   // without dots; empty: all files
};

} // namespace fw
