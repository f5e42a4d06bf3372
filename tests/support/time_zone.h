#pragma once
// The device's time zone for the life of a test's scope: times the agent reads on the device's clock
// are checked in a zone other than the machine's own, and in the office's.
#include <QByteArray>
#include <QtGlobal>
#include <ctime>

class TimeZoneScope {
public:
    explicit TimeZoneScope(const char *zone) : had_(qEnvironmentVariableIsSet("TZ")), old_(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneScope() {
        if (had_)
            qputenv("TZ", old_);
        else
            qunsetenv("TZ");
        tzset();
    }
    TimeZoneScope(const TimeZoneScope &) = delete;
    TimeZoneScope &operator=(const TimeZoneScope &) = delete;

private:
    bool had_;
    QByteArray old_;
};
