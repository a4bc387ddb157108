// A picture the user chooses, answered through the framework's test hooks.
#include "util/FileU.h"

#include "framework/gui/TestHooks.h"
#include "util/FileUPicturesKit.h"

namespace {

using namespace tv;
using tvtest::FileUPicturesTest;

TEST_F(FileUPicturesTest, ChosenPicture) {
    fw::TestHooks::Scope hooks;
    QString id;
    // The same id serves both rounds, so the cancelled one has to leave it empty as well as return
    // a null picture.
    fw::TestHooks::answerFileDialog(QString());   // cancelled
    EXPECT_TRUE(FileU::OpenImageFile(base, id, false).isNull());
    EXPECT_TRUE(id.isEmpty());
    fw::TestHooks::answerFileDialog([this](const fw::FileDialogRequest& r) {
        EXPECT_EQ(r.kind, QStringLiteral("open-file"));
        return picture.nativePath();
    });
    EXPECT_FALSE(FileU::OpenImageFile(base, id, false).isNull());
    // Expected value comes from GetFID with the same picture and base, so the two functions must
    // agree on the id.
    EXPECT_EQ(id, FileU::GetFID(picture, base));
}

} // namespace
