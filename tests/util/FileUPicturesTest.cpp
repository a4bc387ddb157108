/*
 * Checks how FileU names a picture's type, turns file bytes into base64 and builds the identifier
 * text of a loaded picture. The type tests work on names alone, while the others use the net file
 * and the 3 by 2 PNG that FileUPicturesTest writes before each test.
 */
#include "util/FileU.h"

#include <QBuffer>
#include <QImage>

#include "FileUPicturesKit.h"
#include "FileUTestSupport.h"
#include "framework/core/Exceptions.h"

namespace {

using namespace tv;
using tvtest::FileUPicturesTest;
using tvtest::ProgramFolders;

TEST(MimeTypesTest, ByLastPartOfTheName) {
    struct Row {
        const char* text;
        const char* mime;
    };
    const Row table[] = {{"jpeg", "image/jpeg"}, {"JPEG", "image/jpeg"}, {"JpG", "image/jpeg"},
                         {"png", "image/png"},   {"gif", "image/gif"},   {"EMF", "image/emf"},
                         {"tif", ""},            {"", ""}};
    for (const Row& r : table) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(FileU::GetMimeTypeStr(QString::fromUtf8(r.text)), QString::fromUtf8(r.mime));
    }
    // An identifier carries numbers after the URL, so the extension has to be found ahead of them:
    // "b.png  120 3 4" must still give png.
    const Row identifiers[] = {
        {"file:///p/a%20b.png  120 3 4", "image/png"},
        {"file:///p/photo.JPG", "image/jpeg"},
        {"file:///p/archive.tar.gz 1 2 3", ""},
    };
    for (const Row& r : identifiers) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(FileU::GetMimeType(QString::fromUtf8(r.text)), QString::fromUtf8(r.mime));
    }
    const fw::FolderItem dir = fw::FolderItem::fromNativePath("/tmp");
    EXPECT_EQ(FileU::GetMimeType(dir.child("archive.tar.gz")), QString());
    // A name without a dot counts as a whole as its last part, so a file called just png has a
    // type.
    EXPECT_EQ(FileU::GetMimeType(dir.child("png")), QStringLiteral("image/png"));
    EXPECT_EQ(FileU::GetMimeType(dir.child("notes")), QString());
    EXPECT_THROW(FileU::GetMimeType(fw::FolderItem()), fw::NilObjectException);
}

TEST_F(FileUPicturesTest, Base64OfFiles) {
    // An empty file and a null item both give an empty text, while a missing file throws.
    EXPECT_EQ(FileU::GetBase64(write(root, "e", "")), QString());
    EXPECT_EQ(FileU::GetBase64(write(root, "three", "abc")), QStringLiteral("YWJj"));
    EXPECT_EQ(FileU::GetBase64(write(root, "one", "a")), QStringLiteral("YQ=="));
    EXPECT_EQ(FileU::GetBase64(fw::FolderItem()), QString());
    EXPECT_THROW(FileU::GetBase64(root.child("missing")), fw::IOException);
}

TEST_F(FileUPicturesTest, IdentifierWithOrWithoutThePicture) {
    QString id = "unchanged";
    // A failed load returns a null image and must leave the identifier alone, whether the file is
    // unreadable as a picture or absent.
    EXPECT_TRUE(FileU::OpenImageFile(write(root, "nets/bad.png", "not a picture"), base, id, true).isNull());
    EXPECT_TRUE(FileU::OpenImageFile(root.child("missing.png"), base, id, true).isNull());
    EXPECT_EQ(id, QStringLiteral("unchanged"));

    const QImage img = FileU::OpenImageFile(picture, base, id, false);
    EXPECT_EQ(img.size(), QSize(3, 2));
    EXPECT_EQ(id, FileU::GetFID(picture, base));
    EXPECT_TRUE(id.contains(" pics "));
    FileU::OpenImageFile(picture, base, id, true);
    // The part after the tab must encode the very bytes on disk, so a picture saved anew from the
    // decoded image could fail here.
    EXPECT_EQ(id, FileU::GetFID(picture, base) + "\t" + QString::fromLatin1(png.toBase64()));
}

} // namespace
