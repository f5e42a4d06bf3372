/*
 * Checks path joining, folder lookup, date stamp formats, a replaceable clock, and the conversion
 * of UTC server stamps to the device's local time. Path rows build their expectations from
 * pathSeparator(), so they hold whatever the platform's separator is. foldersFromEnvironment and
 * pinnedClock change process-wide state (environment variables and the clock hook) and reset it
 * before returning. The server-time rows put a time zone in place through TimeZoneScope before
 * each check.
 */
#include "clock.h"
#include "date_stamp.h"
#include "paths.h"
#include "time_zone.h"

#include <QDir>
#include <QStandardPaths>
#include <QtTest>

class TestPathsDates : public QObject {
    Q_OBJECT

private slots:
    void joinPaths_data();
    void joinPaths();
    void trailingSeparator_data();
    void trailingSeparator();
    void foldersFromEnvironment();
    void stamps_data();
    void stamps();
    void pinnedClock();
    void serverTimeOnTheDevicesClock_data();
    void serverTimeOnTheDevicesClock();
};

void TestPathsDates::joinPaths_data() {
    const QString sep = pathSeparator();
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("joined");

    QTest::newRow("plain") << "work"
                           << "spr_tov.txt"
                           << "work" + sep + "spr_tov.txt";
    // A folder that already ends in the separator is not given a second one.
    QTest::newRow("no doubled separator") << "work" + sep << "spr_tov.txt"
                                          << "work" + sep + "spr_tov.txt";
    // '/' is taken as an existing separator even where pathSeparator() is another character, and
    // the join keeps it.
    QTest::newRow("slash counts as separator") << "work/"
                                               << "a"
                                               << "work/a";
    // An empty folder gives the name alone, with no leading separator.
    QTest::newRow("empty folder") << ""
                                  << "kavrio.ini"
                                  << "kavrio.ini";
    QTest::newRow("nested name") << "work"
                                 << "reservMail" + sep + "2021"
                                 << "work" + sep + "reservMail" + sep + "2021";
}

void TestPathsDates::joinPaths() {
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, joined);
    QCOMPARE(joinPath(folder, name), joined);
}

void TestPathsDates::trailingSeparator_data() {
    const QString sep = pathSeparator();
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("result");

    QTest::newRow("added") << "work"
                           << "work" + sep;
    QTest::newRow("kept") << "work" + sep << "work" + sep;
    // An empty folder becomes the bare separator.
    QTest::newRow("empty") << "" << sep;
}

void TestPathsDates::trailingSeparator() {
    QFETCH(QString, folder);
    QFETCH(QString, result);
    QCOMPARE(withTrailingSeparator(folder), result);
}

void TestPathsDates::foldersFromEnvironment() {
    // The variables take priority over the standard locations. Once they are unset, the folders
    // fall back to QStandardPaths' writable locations, and unsetting them also keeps later tests
    // from seeing them.
    qputenv("KAVRIO_DOCUMENTS", "/tmp/kv-docs");
    qputenv("KAVRIO_DOWNLOADS", "/tmp/kv-down");
    QCOMPARE(documentsFolder(), QStringLiteral("/tmp/kv-docs"));
    QCOMPARE(downloadsFolder(), QStringLiteral("/tmp/kv-down"));
    qunsetenv("KAVRIO_DOCUMENTS");
    qunsetenv("KAVRIO_DOWNLOADS");
    QCOMPARE(documentsFolder(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QCOMPARE(downloadsFolder(), QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
}

void TestPathsDates::stamps_data() {
    QTest::addColumn<QDateTime>("at");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("dots");
    QTest::addColumn<QString>("dotsTime");
    QTest::addColumn<QString>("timeFirst");
    QTest::addColumn<QString>("year");

    const QString sep = pathSeparator();
    // documentStamp is month, day, hours, minutes and seconds with no year. dayStamp is month and
    // day, dateDots is dd.MM.yyyy, and timeThenDate puts the time first. yearFolder joins
    // reservMail and the year with the separator.
    QTest::newRow("afternoon") << QDateTime(QDate(2021, 12, 20), QTime(14, 30, 5)) << "1220143005"
                               << "1220"
                               << "20.12.2021"
                               << "20.12.2021 14:30:05"
                               << "14:30:05 20.12.2021"
                               << "reservMail" + sep + "2021";
    // A leap day just after midnight checks the zero padding of every field.
    QTest::newRow("early morning") << QDateTime(QDate(2024, 2, 29), QTime(0, 0, 9)) << "0229000009"
                                   << "0229"
                                   << "29.02.2024"
                                   << "29.02.2024 00:00:09"
                                   << "00:00:09 29.02.2024"
                                   << "reservMail" + sep + "2024";
    // The last second of a year still goes into that year's folder.
    QTest::newRow("last second of a year")
        << QDateTime(QDate(2020, 12, 31), QTime(23, 59, 59)) << "1231235959"
        << "1231"
        << "31.12.2020"
        << "31.12.2020 23:59:59"
        << "23:59:59 31.12.2020"
        << "reservMail" + sep + "2020";
}

void TestPathsDates::stamps() {
    QFETCH(QDateTime, at);
    QFETCH(QString, document);
    QFETCH(QString, day);
    QFETCH(QString, dots);
    QFETCH(QString, dotsTime);
    QFETCH(QString, timeFirst);
    QFETCH(QString, year);
    QCOMPARE(documentStamp(at), document);
    QCOMPARE(dayStamp(at.date()), day);
    QCOMPARE(dateDots(at.date()), dots);
    QCOMPARE(dateTimeDots(at), dotsTime);
    QCOMPARE(timeThenDate(at), timeFirst);
    QCOMPARE(yearFolder(at.date()), year);
}

void TestPathsDates::pinnedClock() {
    const QDateTime pinned(QDate(2021, 12, 20), QTime(14, 30, 5));
    // setClockForTests makes clockNow return whatever the given function returns, and an empty
    // function brings back real time.
    setClockForTests([pinned] { return pinned; });
    QCOMPARE(clockNow(), pinned);
    setClockForTests({});
    // Real time is compared against real time here, so a minute's tolerance is allowed.
    QVERIFY(qAbs(clockNow().secsTo(QDateTime::currentDateTime())) < 60);
}

// A server's UTC file time read on the device's clock, wherever the device is; summer time counts.
void TestPathsDates::serverTimeOnTheDevicesClock_data() {
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("utc");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("kept");
    // utc is in yyyyMMddHHmmss form. shown is the device's local time written time first, and kept
    // is what validUtcStamp returns.
    QTest::newRow("UTC") << QByteArray("UTC") << "20211220073652"
                         << "07:36:52 20.12.2021"
                         << "20211220073652";
    // Moscow is UTC+3 in December, so 07:36 becomes 10:36.
    QTest::newRow("the office's zone") << QByteArray("Europe/Moscow") << "20211220073652"
                                       << "10:36:52 20.12.2021"
                                       << "20211220073652";
    QTest::newRow("five hours east") << QByteArray("Asia/Yekaterinburg") << "20211220073652"
                                     << "12:36:52 20.12.2021"
                                     << "20211220073652";
    // UTC+5 pushes 21:30 on 31 December past midnight, which changes the day, the month and the
    // year.
    QTest::newRow("into the next day") << QByteArray("Asia/Yekaterinburg") << "20211231213000"
                                       << "02:30:00 01.01.2022"
                                       << "20211231213000";
    QTest::newRow("winter, west") << QByteArray("America/New_York") << "20211220073652"
                                  << "02:36:52 20.12.2021"
                                  << "20211220073652";
    // New York is five hours behind in winter and four in summer, so each date gets its own offset
    // rather than one fixed offset.
    QTest::newRow("summer, west") << QByteArray("America/New_York") << "20210720073652"
                                  << "03:36:52 20.07.2021"
                                  << "20210720073652";
    // A fractional-second tail is accepted and dropped from the kept stamp.
    QTest::newRow("fractions of a second") << QByteArray("UTC") << "20211220073652.123"
                                           << "07:36:52 20.12.2021"
                                           << "20211220073652";
    // An impossible date, a short stamp, non-digits or an empty stamp all give null strings from
    // both functions.
    QTest::newRow("no such day") << QByteArray("UTC") << "20211232073652" << QString() << QString();
    QTest::newRow("cut short") << QByteArray("UTC") << "2021122007365" << QString() << QString();
    QTest::newRow("not digits") << QByteArray("UTC") << "2021122007[652" << QString() << QString();
    QTest::newRow("empty") << QByteArray("UTC") << QString() << QString() << QString();
}

void TestPathsDates::serverTimeOnTheDevicesClock() {
    QFETCH(QByteArray, zone);
    QFETCH(QString, utc);
    QFETCH(QString, shown);
    QFETCH(QString, kept);
    // The row's zone is put in place through a local TimeZoneScope before both calls.
    const TimeZoneScope device(zone.constData());
    QCOMPARE(localTimeOfUtcStamp(utc), shown);
    QCOMPARE(validUtcStamp(utc), kept);
}

QTEST_GUILESS_MAIN(TestPathsDates)
#include "test_paths_dates.moc"
