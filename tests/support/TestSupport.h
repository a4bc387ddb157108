#pragma once
// Helpers shared by the test executables.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

namespace tvtest {

// The folder of small fixture files, tests/data in the source tree.
inline QString dataPath(const QString& name) {
    return QStringLiteral(TAVRO_TEST_DATA "/") + name;
}

// Writes a file (making its folders) under a folder; returns its path.
inline QString writeFile(const QString& folder, const QString& path, const QByteArray& bytes) {
    const QString full = folder + QLatin1Char('/') + path;
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    return full;
}

} // namespace tvtest

// Lets gtest print QStrings readably in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << "bytes(" << b.toHex(' ').toStdString() << ')'; }
QT_END_NAMESPACE
