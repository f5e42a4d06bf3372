#pragma once
// A payment tab without widgets on a clients file in a temporary work folder, on 20 December at
// 14:05:09 by the clock, for the legal entity with code 07.
#include "clock.h"
#include "codepage.h"
#include "control_names.h"
#include "date_stamp.h"
#include "feedback_recorder.h"
#include "job_names.h"
#include "paths.h"
#include "payment_screen.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Иванов owes for two documents and has a credit on a third; Петров owes nothing; Сидоров is blocked.
inline QStringList paymentClients() {
    return {
        QStringLiteral("Иванов ИП|-3250;105 01.12.2021 -1500;106 02.12.2021 -2000;107 03.12.2021 250;|17|||"),
        QStringLiteral("Петров ИП|0|18|||"),
        QStringLiteral("Сидоров (!)|-700;201 01.11.2021 -700;|19|||"),
    };
}

inline QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The expected file: windows-1251, CR LF after every line.
inline QByteArray cp1251Lines(const QStringList &lines) {
    return toCp1251(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

struct PaymentFixture : PaymentScreen<FeedbackRecorder> {
    QTemporaryDir dir;
    QDateTime now{QDate(2026, 12, 20), QTime(14, 5, 9)};
    int infoRefreshes = 0;
    QStringList kindDialogs; // the amounts each payment-kind dialog was opened with
    QStringList uploads;

    PaymentFixture() {
        setClockForTests([this] { return now; });
        state.PathSaveNowZ = withTrailingSeparator(dir.path());
        state.pReservMail = yearFolder(now.date());
        state.KodFileEx = QStringLiteral("07");
        ops.RefreshInfoOtprav = [this] { ++infoRefreshes; };
        ops.formirRaspredOplDialog = [this](const QString &amounts) { kindDialogs << amounts; };
        jobs.registerPrefixJob(JobNames::UploadPrefix, [this](const QString &job) { uploads << job; });
        // A name taken waits for the next second: the clock gets there at once.
        QObject::connect(&writer, &PaymentWriter::waitingForName, [this] { now = now.addSecs(1); });
    }
    ~PaymentFixture() { setClockForTests({}); }

    QString archive() const { return joinPath(dir.path(), state.pReservMail); }
    QString outbox(const QString &name) const { return joinPath(dir.path(), name); }
    QString archived(const QString &name) const { return joinPath(archive(), name); }

    void load(const QStringList &clients = paymentClients()) {
        const QString kl = joinPath(dir.path(), QStringLiteral("spr_kl.txt"));
        QVERIFY(writeTextLines(kl, clients));
        refs.clients.KlientZagruzk(kl);
    }
    // A payment written earlier: its archive copy.
    void archivePayment(const QString &name, const QStringList &lines) {
        QVERIFY(QDir().mkpath(archive()));
        QVERIFY(writeTextLines(archived(name), lines));
    }

    // The agent chooses the payment client.
    void choose(int client) { state.ComboMoney_klient.setCurrentIndex(client); }
    // The agent opens the list of documents, taps an item and the list closes.
    void pick(int item) {
        binding.ComboPrivMoneyPopup();
        state.ComboPrivMoney.setCurrentIndex(item);
        binding.ComboPrivMoneyClosePopup();
    }
    void typeAmount(const QString &amount) { state.view.setText(ControlNames::EditMoney_summa, amount); }
    QString amount() const { return state.view.text(ControlNames::EditMoney_summa); }
    QString label() const { return state.view.text(ControlNames::LabelFormOplPriv); }
    bool okEnabled() const { return state.view.isEnabled(DialogNames::button_money_ok); }
    QStringList entries() const { return state.ComboPrivMoney.items(); }
    // OK, confirmed, and every payment written.
    void pay() {
        writer.button_money_okClick();
        QTRY_VERIFY_WITH_TIMEOUT(!writer.running(), 20000);
    }
    QStringList archivedFiles() const { return QDir(archive()).entryList(QDir::Files, QDir::Name); }
};
