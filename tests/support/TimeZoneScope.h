#pragma once
// Sets the process's time zone for a scope, for tests whose expected local
// dates and times depend on it ("Tue, 2 Jan 2024 12:00:00 +0000" is the
// 3rd in Pacific/Chatham): they name their zone instead of taking the
// machine's.
//
//   const tvtest::TimeZoneScope utc("UTC");
#include <ctime>

#include <QByteArray>
#include <QtGlobal>

namespace tvtest {

class TimeZoneScope {
public:
    explicit TimeZoneScope(const char* zone) : had_(qEnvironmentVariableIsSet("TZ")), before_(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneScope() {
        if (had_)
            qputenv("TZ", before_);
        else
            qunsetenv("TZ");
        tzset();
    }
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;

private:
    bool had_;
    QByteArray before_;
};

} // namespace tvtest
