// Files saved on a FAT stick through FUSE (fusefat on an image made by
// mkfs.fat), which refuses a name it does not take with EPERM, "Operation
// not permitted": the words say which characters of the name it refuses,
// nothing is left on the stick, and a name it takes is saved. Skipped,
// saying why, where fusefat or mkfs.fat is missing or no FUSE file system
// can be mounted.
#include "framework/core/FolderItem.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>

#include <sys/statfs.h>

#include <gtest/gtest.h>

namespace {

constexpr long kFuseMagic = 0x65735546;

class FatStickNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"fusefat", "mkfs.fat", "fusermount"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is missing (dev/install-deps installs it)";
        ASSERT_TRUE(tmp_.isValid());
        const QString image = tmp_.filePath(QStringLiteral("stick.img"));
        stick_ = tmp_.filePath(QStringLiteral("stick"));
        ASSERT_TRUE(QDir().mkpath(stick_));
        {
            QFile f(image);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_TRUE(f.resize(8 << 20));
        }
        QProcess mkfs;
        mkfs.start(QStringLiteral("mkfs.fat"), {image});
        ASSERT_TRUE(mkfs.waitForFinished(-1) && mkfs.exitCode() == 0) << mkfs.readAllStandardError().toStdString();
        QProcess mount;
        mount.start(QStringLiteral("fusefat"), {QStringLiteral("-o"), QStringLiteral("rw+"), image, stick_});
        mount.waitForFinished(-1);
        struct statfs fs {};
        if (mount.exitCode() != 0 || ::statfs(QFile::encodeName(stick_).constData(), &fs) != 0
            || long(fs.f_type) != kFuseMagic)
            GTEST_SKIP() << "no FUSE file system can be mounted here (fusefat ended with status "
                         << mount.exitCode() << ": "
                         << (mount.readAllStandardError() + mount.readAllStandardOutput())
                                .trimmed()
                                .split('\n')
                                .last()
                                .toStdString()
                         << ")";
        mounted_ = true;
    }
    void TearDown() override {
        if (mounted_)
            QProcess::execute(QStringLiteral("fusermount"), {QStringLiteral("-u"), stick_});
    }
    QStringList onStick() const {
        return QDir(stick_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir tmp_;
    QString stick_;
    bool mounted_ = false;
};

TEST_F(FatStickNamesTest, ARefusedNameIsSaidByItsCharacters) {
    const struct {
        const char* name;
        const char* refused;   // the characters the words name; "" for a name the stick takes
    } rows[] = {
        {"plan: May?.tgrid", "\u201C:\u201D, \u201C?\u201D"},
        {"a|b*c.txt", "\u201C|\u201D, \u201C*\u201D"},
        {"tab\there.txt", "U+0009"},
        {"r\u00E9sum\u00E9.txt", "\u201C\u00E9\u201D"},
        {"plain name, [1].txt", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString name = QString::fromUtf8(row.name);
        const QString path = stick_ + QLatin1Char('/') + name;
        QString why;
        const bool saved = fw::writeFileAtomically(path, "the work", false, why);
        if (!*row.refused) {
            EXPECT_TRUE(saved) << why.toStdString();
            EXPECT_EQ(onStick(), QStringList{name});
            ASSERT_TRUE(QFile::remove(path));
            continue;
        }
        EXPECT_FALSE(saved);
        EXPECT_TRUE(why.startsWith(QStringLiteral("its name \u201C%1\u201D holds characters that this disk does not "
                                                  "take in a file's name: %2 (")
                                       .arg(name, QString::fromUtf8(row.refused))))
            << why.toStdString();
        EXPECT_FALSE(why.contains(fw::systemReason(EPERM))) << why.toStdString();
        EXPECT_TRUE(onStick().isEmpty()) << onStick().join(u' ').toStdString();
    }
}

} // namespace
