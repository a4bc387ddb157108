// A save written in place (a file of two names) killed half way, then
// mended as the program does it: at the open of the file, before it is
// read, and at the start, each time with an alert that says what was done
// (what the old content went over kept aside and named).
#include "AppTestSupport.h"

#include <unistd.h>

#include "framework/core/PrivateFile.h"
#include "framework/core/UnfinishedWrite.h"
#include "support/KilledWrite.h"

namespace {

using tvtest::DialogKind;

class UnfinishedWriteAppTest : public tvtest::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        tv::App().RecordUnfinishedWrites();
    }
    void TearDown() override {
        fw::UnfinishedWrite::setFolders({});
        AppFixture::TearDown();
    }
    // A text of two names cut short half way through a save of `fresh`.
    fw::FolderItem cutShort(const QByteArray& old, const QByteArray& fresh) {
        const fw::FolderItem file = write(root, QStringLiteral("notes.txt"), old);
        EXPECT_EQ(::link(QFile::encodeName(file.nativePath()).constData(),
                         QFile::encodeName(otherName().nativePath()).constData()),
                  0);
        QString why;
        EXPECT_TRUE(tvtest::killWriteAt(file.nativePath(), fresh,
                                        {fw::UnfinishedWrite::Point::PieceWritten, fresh.size() / 3}, why))
            << why.toStdString();
        return file;
    }
    fw::FolderItem otherName() const { return root.child(QStringLiteral("notes, other name.txt")); }
    QStringList besideTheFiles() const {
        return QDir(root.nativePath()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
};

TEST_F(UnfinishedWriteAppTest, TheOpenOfAFileCutShortPutsItsOldContentBackAndSaysSo) {
    const QByteArray old = QByteArray("the notes as they were; ").repeated(20000);
    const fw::FolderItem file = cutShort(old, QByteArray("the notes as the save wrote them; ").repeated(40000));
    // Another save's new file, left by a kill, no program holding it.
    write(root, QStringLiteral(".tavro-new-Ab3dE9"), "left");
    tv::App().OpenFile(otherName());
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].kind, DialogKind::Alert);
    EXPECT_EQ(dialogs[0].message, QStringLiteral("A save that was cut short is mended"));
    EXPECT_TRUE(dialogs[0].explanation.contains(file.nativePath())) << dialogs[0].explanation.toStdString();
    EXPECT_TRUE(dialogs[0].explanation.contains(QStringLiteral("is put back"))) << dialogs[0].explanation.toStdString();
    // What opened is the old content, whole.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].text.toUtf8() == old);
    EXPECT_TRUE(read(file) == old);
    // What the old content went over is kept aside, and the words name it.
    const QStringList beside = besideTheFiles();
    ASSERT_EQ(beside.size(), 3) << beside.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(beside[0].startsWith(QStringLiteral(".tavro-cut-")));
    EXPECT_TRUE(dialogs[0].explanation.contains(root.child(beside[0]).nativePath()))
        << dialogs[0].explanation.toStdString();
    EXPECT_EQ(beside.mid(1), (QStringList{QStringLiteral("notes, other name.txt"), QStringLiteral("notes.txt")}));
}

TEST_F(UnfinishedWriteAppTest, TheStartMendsEverySaveCutShortAndTellsOnce) {
    const QByteArray old("old notes");
    const fw::FolderItem file = cutShort(old, QByteArray(1 << 20, 'n'));
    const QString told = tv::TavroApp::TellUnfinishedWrites();
    EXPECT_TRUE(told.contains(file.nativePath())) << told.toStdString();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].message, QStringLiteral("A save that was cut short is mended"));
    EXPECT_EQ(dialogs[0].explanation, told);
    EXPECT_EQ(read(file), old);
    EXPECT_EQ(read(otherName()), old);
    EXPECT_TRUE(tv::TavroApp::TellUnfinishedWrites().isEmpty());
    EXPECT_EQ(dialogs.size(), 1);
}

} // namespace
