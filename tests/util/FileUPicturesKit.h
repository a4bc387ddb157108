#pragma once
// The program folders of the picture helpers' tests, with a net file and
// a PNG picture beside it.
#include <QBuffer>
#include <QImage>

#include "FileUTestSupport.h"

namespace tvtest {

class FileUPicturesTest : public ProgramFolders {
protected:
    void SetUp() override {
        ProgramFolders::SetUp();
        QImage img(3, 2, QImage::Format_ARGB32);
        img.fill(Qt::red);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "PNG");
        base = write(root, "nets/map.tnet", "net");
        picture = write(root, "nets/pics/dot.png", png);
    }
    QByteArray png;
    fw::FolderItem base, picture;
};

} // namespace tvtest
