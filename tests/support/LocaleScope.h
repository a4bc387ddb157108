#pragma once
// The program's default locale (its decimal mark, for one) set for a test's
// scope and put back after: a test of what a user of that locale sees runs
// the same in every locale the suite runs in.
#include <QLocale>
#include <QString>

namespace tvtest {

class LocaleScope {
public:
    explicit LocaleScope(const char* name) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
    ~LocaleScope() { QLocale::setDefault(before_); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    QLocale before_;
};

} // namespace tvtest
