#pragma once
// A window's Save of its own file (the grid's, the net's, the collection
// window's, the text, script and document panes'), in two looks at whether
// somebody else wrote the file since the window read it or last saved it:
//
//   - mayWrite, before the window makes its bytes: a file opened read-only
//     is refused in words (Save As... offered); a file gone since it was
//     noted, or whose folder now lies on another file system, brings the
//     question "Make anew?" (Save There, Save As..., Cancel;
//     FileU::AskBeforeNewFile); a file that holds other
//     bytes than the window noted brings the question "Replace?" (Replace,
//     Save As..., Cancel; FileU::AskBeforeOverwrite);
//   - write, with the bytes made: the file is held (fw::SaveLock) from a
//     second look to the end of the write, so that a program saving the
//     file at the same moment either wrote whole before the look, and its
//     bytes are asked about, or waits until this write has ended. The
//     question of the second look lets the lock go while it is open. The
//     holder's note of what it wrote is taken inside the hold.
//
// Each look at the file's disk runs on a worker under the box with Stop
// (fw::DiskWorker), so that a disk that stops answering never holds the
// windows; a look stopped there gives the save up, said in an alert, with
// nothing written.
//
//   tv::FileU::OwnFileSave save(itsFile, itsFileNote, window, [this] { DoSaveAs(); });
//   if (!save.mayWrite()) return;
//   const QByteArray bytes = encode();
//   if (save.write([&] { return WriteDocumentBytes(bytes, itsFile, bom, window, &itsFileNote); })) saved();
#include <functional>

#include "framework/core/FolderItem.h"
#include "util/FileNote.h"

class QWidget;

namespace tv::FileU {

enum class Overwrite;   // util/FileU.h
struct PlaceNow;         // util/FileU.h

class OwnFileSave {
public:
    // `noted` is what the holder last read from the file or wrote there (a
    // copy is kept: the write updates the holder's own); `saveAs` is the
    // window's own Save As, run when the user chooses it in a question.
    OwnFileSave(fw::FolderItem file, const FileNote& noted, QWidget* window, std::function<void()> saveAs);

    // The first look: true when the save goes on.
    bool mayWrite();
    // The second look and the write under the hold: `write` writes the file
    // (and notes what it wrote for its holder); true when it did. False,
    // having written nothing, after Cancel or Save As in a question, and
    // when another program held the file for the whole of the wait (said in
    // an alert).
    bool write(const std::function<bool()>& write);

    // Called after every write of a holder's own file: the window library
    // keeps the windows' edit locks by it (a file saved under another name
    // changes the lock a window holds).
    static inline std::function<void()> saved;
    // Called after a holder's own file was written, with the file and the
    // window that saved it: the window library tells a screen reader where.
    static inline std::function<void(const fw::FolderItem& file, QWidget* window)> savedIn;
    // For tests: called inside the hold, after the second look and before
    // the write.
    static inline std::function<void()> insideHold;

private:
    // The question before a new file is made where the noted one was, on
    // the place found: true when the save goes on.
    bool mayMakeAnew(const PlaceNow& place);
    // The place looked at on the file's disk (off the main thread where the
    // file layer works there): false when the look was stopped, said in
    // words.
    bool lookAtPlace(PlaceNow& place);
    // Whether the save goes on after a question's answer: Save As runs the
    // window's own, and ends it, as Cancel does.
    bool goesOn(Overwrite answer);

    fw::FolderItem file_;
    FileNote asked_;   // the bytes the save may write over
    bool answered_ = false;   // Replace was answered once already
    bool agreedUnread_ = false;   // ... about bytes that could not be read whole
    bool agreedAnew_ = false;     // a new file where the noted one was is agreed to, or none is made
    QWidget* window_;
    std::function<void()> saveAs_;
};

} // namespace tv::FileU
