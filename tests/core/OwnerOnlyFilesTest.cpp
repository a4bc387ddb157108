// While the guard lives, what the file layer makes anew is its owner's
// alone whatever the mask; what is there keeps its mode, and without the
// guard (or once it is gone) the mask decides as before.
#include "framework/core/FolderItem.h"
#include "framework/core/OwnerOnlyFiles.h"

#include <sys/stat.h>

#include <functional>
#include <thread>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QScopeGuard>

#include <gtest/gtest.h>

namespace {

mode_t modeOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 07777;
}

TEST(OwnerOnlyFiles, WhatIsMadeUnderTheGuardIsTheOwnersAlone) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The mask of most desktops, which leaves new files readable by all.
    const mode_t mask = ::umask(022);
    const auto putBack = qScopeGuard([mask] { ::umask(mask); });
    struct Row {
        const char* name;
        std::function<void(const QString& path)> make;
        mode_t guarded;
        mode_t plain;
    } rows[] = {
        {"a file written whole",
         [](const QString& path) {
             QString why;
             ASSERT_TRUE(fw::writeFileAtomically(path, "x", false, why)) << why.toStdString();
         },
         0600, 0644},
        {"a file an append makes", [](const QString& path) { fw::FolderItem::fromNativePath(path).append("x"); }, 0600,
         0644},
        {"a folder", [](const QString& path) { fw::FolderItem::fromNativePath(path).createAsFolder(); }, 0700, 0755},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString guarded = dir.filePath(QStringLiteral("guarded ") + QString::fromLatin1(row.name));
        {
            const fw::OwnerOnlyFiles privately;
            EXPECT_TRUE(fw::OwnerOnlyFiles::active());
            row.make(guarded);
        }
        EXPECT_FALSE(fw::OwnerOnlyFiles::active());
        EXPECT_EQ(modeOf(guarded), row.guarded);
        const QString plain = dir.filePath(QStringLiteral("plain ") + QString::fromLatin1(row.name));
        row.make(plain);
        EXPECT_EQ(modeOf(plain), row.plain);
    }
    // A file that is there keeps its mode: written whole or appended to
    // under the guard, one readable by all stays so.
    const QString there = dir.filePath(QStringLiteral("there"));
    QString why;
    ASSERT_TRUE(fw::writeFileAtomically(there, "a", false, why));
    {
        const fw::OwnerOnlyFiles privately;
        ASSERT_TRUE(fw::writeFileAtomically(there, "b", false, why));
        fw::FolderItem::fromNativePath(there).append("c");
    }
    EXPECT_EQ(modeOf(there), 0644u);
}

// The guard is its thread's: another thread makes files as the mask says.
TEST(OwnerOnlyFiles, TheGuardIsItsThreadsOwn) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const mode_t mask = ::umask(022);
    const auto putBack = qScopeGuard([mask] { ::umask(mask); });
    const fw::OwnerOnlyFiles privately;
    const QString path = dir.filePath(QStringLiteral("elsewhere"));
    bool active = true;
    std::thread other([&] {
        active = fw::OwnerOnlyFiles::active();
        QString why;
        (void)fw::writeFileAtomically(path, "x", false, why);
    });
    other.join();
    EXPECT_FALSE(active);
    EXPECT_EQ(modeOf(path), 0644u);
}

} // namespace
