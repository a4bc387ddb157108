#pragma once
// Helpers shared by the test executables.
#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace tvtest {

// The folder of small fixture files, tests/data in the source tree.
inline QString dataPath(const QString& name) {
    return QStringLiteral(TAVRO_TEST_DATA "/") + name;
}

} // namespace tvtest

// Lets gtest print QStrings readably in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << "bytes(" << b.toHex(' ').toStdString() << ')'; }
QT_END_NAMESPACE
