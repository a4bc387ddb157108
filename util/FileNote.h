#pragma once
#include <QByteArray>
#include <QString>

namespace tv::FileU {

// What one holder of a file (a window, or the grid, net or pane it shows) last
// read from it or wrote to it: the file, the number of bytes and their digest.
// Each holder keeps its own, taken from the bytes of its own open and of its
// own saves; a write by any other part of the program (the web server, a
// script, a collection saving a member grid, another window) changes what is
// in the file and not what the holder noted, so that the holder's Save asks
// about it as about another program's. Nothing watches the files; a Save
// compares at the moment it writes. A null note (nothing read or written yet,
// or a file just chosen in Save As) asks about nothing.
//
// A note taken by an open that the user chose to be read-only (the file was
// open in another program) says so: the holder's Save writes nothing over
// the file (FileU::OwnFileSave), and the window takes no edit lock of it.
// Save As, which notes anew, ends it.
//
// It notes too whether the file was there and which file system its folder
// lay on, so that a Save whose file is gone, or whose folder now lies on
// another file system (a share's connection dropped, and the empty folder
// it was mounted on is left), asks before it makes a new file there
// (FileU::AskBeforeNewFile).
struct FileNote {
    QString path;   // native; empty when nothing is noted
    qint64 size = 0;
    QByteArray digest;
    bool readOnly = false;
    bool present = false;        // a regular file was there
    quint64 folderDevice = 0;    // the device of its folder; 0 when it could not be told
    QString folderFileSystem;    // that file system in words (FileU::FileSystemOf)
    bool isNull() const { return path.isEmpty(); }
    bool operator==(const FileNote&) const = default;
};

} // namespace tv::FileU
