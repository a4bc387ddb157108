#pragma once
// The program folders of the file identifiers' tests, with a collection file
// and a grid in a folder of its own.
#include "FileUTestSupport.h"

namespace tvtest {

class FileUIdentifiersTest : public ProgramFolders {
protected:
    void SetUp() override {
        ProgramFolders::SetUp();
        grids = mkdir(root, "Grids");
        base = write(grids, "all.tgrids", "collection");
        grid = write(grids, "Study 1/g7.tgrid", QByteArray(512, 'g'));
    }
    fw::FolderItem grids, base, grid;
};

} // namespace tvtest
