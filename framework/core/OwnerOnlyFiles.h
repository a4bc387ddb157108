#pragma once
// While one lives, the files and folders that its thread makes anew are
// their owner's alone: a file 0600, a folder 0700, whatever the process's
// mask. It covers what the file layer makes: a file written whole
// (writeFileAtomically), a file an append makes (FolderItem::append) and a
// folder (FolderItem::createAsFolder). What is there already keeps its mode.
// For what the program keeps of other people (the grids a web page posts,
// the pages made for them), which no other user of the computer may read.
//
//   {
//       fw::OwnerOnlyFiles privately;
//       fw::writeFileAtomically(path, bytes, false, why);   // made 0600
//   }
namespace fw {

class OwnerOnlyFiles {
public:
    OwnerOnlyFiles();
    ~OwnerOnlyFiles();
    OwnerOnlyFiles(const OwnerOnlyFiles&) = delete;
    OwnerOnlyFiles& operator=(const OwnerOnlyFiles&) = delete;

    // Whether one lives on this thread.
    static bool active();
};

} // namespace fw
