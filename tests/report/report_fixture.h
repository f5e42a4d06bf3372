#pragma once
// The reports on a small order screen without widgets: references loaded from a temporary work
// folder, an archive folder for 2021, the clock on 20 December 2021, and the pages shown recorded.
#include "clock.h"
#include "codepage.h"
#include "date_stamp.h"
#include "order_fixture.h"
#include "reports.h"

#include <QDir>
#include <QFile>

inline const QDateTime ReportNow(QDate(2021, 12, 20), QTime(14, 30, 5));

inline QStringList reportClients() {
    return {
        QStringLiteral("Иванов ИП|-1500,50;105 01.12.2021 1000;106 05.12.2021 500,50;|17|||"),
        QStringLiteral("ООО Ромашка (!)|200|18||||"),
        QStringLiteral("Магазин <Берёзка> & Ко|-300|19||||"),
        QStringLiteral("Петров|abc|20||||"),
        QStringLiteral("Сидоров|0|21||||"),
    };
}

struct ReportFixture : OrderFixture {
    Reports reports{state, feedback, ops, refs, stages.dialogs};
    QStringList shown;
    int cleared = 0;

    ReportFixture() {
        setClockForTests([] { return ReportNow; });
        state.KodFileEx = QStringLiteral("001");
        state.pReservMail = yearFolder(ReportNow.date());
        state.CurrUserName = QStringLiteral("Оператор Петров");
        ops.kvFileHTMLBrowsView = [this](const QString &path) { shown << path; };
        QObject::connect(&reports, &Reports::viewCleared, [this] { ++cleared; });
    }
    ~ReportFixture() { setClockForTests({}); }

    QString archive(int year = 2021) const {
        return joinPath(state.PathSaveNowZ, yearFolder(QDate(year, 1, 1)));
    }
    // Writes a document into the archive (and into the outbox when it still waits there).
    void document(const QString &name, const QStringList &lines, bool waiting = false, int year = 2021) {
        QVERIFY(QDir().mkpath(archive(year)));
        QVERIFY(writeTextLines(joinPath(archive(year), name), lines));
        if (waiting)
            QVERIFY(writeTextLines(joinPath(state.PathSaveNowZ, name), lines));
    }
    void choose(const QString &report) {
        reports.enterTab();
        reports.ComboReports.setCurrentIndex(reports.ComboReports.findText(report));
    }
    // The page as bytes on disk, and what they should be: windows-1251, CR LF after every line.
    QByteArray page(const QString &name = QStringLiteral("rep.htm")) const {
        QFile f(joinPath(state.PathSaveNowZ, name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QByteArray bytes(const QStringList &lines) {
        return toCp1251(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }
};
