#pragma once
// A private set of program folders for the file helpers' tests: documents,
// preferences and resources roots in a temporary folder, installed as the
// program's folders (AppSettings) for the test's lifetime.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/TestSupport.h"
#include "util/Settings.h"

namespace tvtest {

class ProgramFolders : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        saved = tv::AppSettings();
        root = fw::FolderItem::fromNativePath(tmp.path());
        QDir(tmp.path()).mkpath(QStringLiteral("res/Manuals"));
        tv::Settings::FolderRoots roots;
        roots.documents = root.child(QStringLiteral("Documents"));
        roots.preferences = root.child(QStringLiteral("config"));
        roots.resources = root.child(QStringLiteral("res"));
        tv::AppSettings().InitFolders(roots);
    }
    void TearDown() override { tv::AppSettings() = saved; }

    // Writes a file (making its folders) under a folder; returns its item.
    static fw::FolderItem write(const fw::FolderItem& folder, const QString& path, const QByteArray& bytes) {
        return fw::FolderItem::fromNativePath(tvtest::writeFile(folder.nativePath(), path, bytes));
    }
    static fw::FolderItem mkdir(const fw::FolderItem& folder, const QString& path) {
        QDir().mkpath(folder.nativePath() + QLatin1Char('/') + path);
        return fw::FolderItem::fromNativePath(folder.nativePath() + QLatin1Char('/') + path);
    }
    static QByteArray read(const fw::FolderItem& item) {
        QFile f(item.nativePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir tmp;
    fw::FolderItem root;
    tv::Settings saved;
};

} // namespace tvtest
