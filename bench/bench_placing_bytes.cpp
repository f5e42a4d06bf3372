// What one order costs on a metered link: the real window places an order of one line with the
// stock check, the delivery date and the note on, against the local FTP office serving the large
// references as spr.zip, reached directly or over a slow link (every chunk 300 ms late each way).
// The office logs every command; the bytes of the files it served during the placing are set
// against one reference download (the archive), in the same run: x_download is 1.0 when a
// placing downloads the references once.
#include "bench_data.h"
#include "control_names.h"
#include "dialog_form.h"
#include "dialog_form_flow.h"
#include "main_window.h"
#include "message_boxes.h"
#include "paths.h"
#include "script_server.h"
#include "settings_file.h"
#include "text_file.h"

#include <QApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

const QString user = QStringLiteral("agent");
const QString password = QStringLiteral("secret");

bool waitFor(const std::function<bool()> &done, int ms = 60000) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

struct Office {
    QTemporaryDir dir;
    ScriptServer server;
    ScriptServer link;
    QString root = joinPath(dir.path(), QStringLiteral("office"));
    QString download = joinPath(root, QStringLiteral("download"));
    QString work = joinPath(dir.path(), QStringLiteral("work"));
    QString log = joinPath(dir.path(), QStringLiteral("commands.log"));
    std::unique_ptr<Tmain> window;
    qint64 logRead = 0;
    qint64 lastPlaced = 0;

    bool start(int oneWayMs) {
        const QString source = benchDataFolder(false);
        for (const QString &folder : {download, joinPath(root, QStringLiteral("upload")), work})
            QDir().mkpath(folder);
        const QStringList names{QStringLiteral("spr_kl.txt"), QStringLiteral("spr_tov.txt"),
                                QStringLiteral("spr_nast.txt")};
        for (const QString &name : names)
            if (!QFile::copy(joinPath(source, name), joinPath(work, name)))
                return false;
        const QString pack = QStringLiteral("import sys, zipfile, os\n"
                                            "with zipfile.ZipFile(os.path.join(sys.argv[2], 'spr.zip'), 'w',"
                                            " zipfile.ZIP_DEFLATED) as z:\n"
                                            "    for n in ('spr_kl.txt', 'spr_tov.txt', 'spr_nast.txt'):\n"
                                            "        z.write(os.path.join(sys.argv[1], n), n)\n");
        if (!runToSuccess(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), pack, source, download}))
            return false;
        if (!server.startFtp(root, user, password, {QStringLiteral("--log"), log}))
            return false;
        int port = server.port();
        if (oneWayMs > 0) {
            if (!link.startSlowLink(QStringLiteral("127.0.0.1"), port, oneWayMs))
                return false;
            port = link.port();
        }
        qputenv("KAVRIO_DOCUMENTS", dir.path().toUtf8());
        // The connection takes the standard port; the office of the benchmark listens elsewhere.
        qputenv("KAVRIO_FTP_PORT", QByteArray::number(port));
        if (!writeTextLines(settingsFilePath(),
                            {QStringLiteral("[Главные]"), QStringLiteral("Юридические лица=Бенч"),
                             QStringLiteral("Юридическое лицо по умолчанию=Бенч"),
                             QStringLiteral("[Юр.лицо Бенч]"),
                             QStringLiteral("путь=") + withTrailingSeparator(work), QStringLiteral("Код=001"),
                             QStringLiteral("Адрес FTP=127.0.0.1:%1").arg(server.port()),
                             QStringLiteral("Login FTP=") + user, QStringLiteral("Passw FTP=") + password,
                             QStringLiteral("Upload FTP=upload"), QStringLiteral("DownLoad FTP=download"),
                             QStringLiteral("Принимать ZIP файлы=Да"), QStringLiteral("Авто отправка FTP=Да"),
                             QStringLiteral("Перед оформлением проверять остатки товара на сервере=Да"),
                             QStringLiteral("Выбирать дату заказа=Да"),
                             QStringLiteral("Добавить примечание к заказу=Да")}))
            return false;
        window = std::make_unique<Tmain>();
        window->resize(600, 960);
        window->show();
        window->selectTab(ControlNames::TabZaiav);
        window->jobs().drain();
        return window->state().allZagruz && window->state().OstTovBeforeOforml;
    }

    // The bytes of the files the office served since the last call, by the commands it logged.
    qint64 servedBytes() {
        QFile file(log);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(logRead))
            return -1;
        const QList<QByteArray> lines = file.readAll().split('\n');
        logRead = file.pos();
        qint64 bytes = 0;
        for (const QByteArray &line : lines)
            if (line.startsWith("RETR "))
                bytes += QFileInfo(joinPath(download, QString::fromUtf8(line.mid(5).trimmed()))).size();
        return bytes;
    }

    bool answerYes() {
        QMessageBox *box = nullptr;
        if (!waitFor([&box] { return (box = openQuestion()) != nullptr; }))
            return false;
        box->button(QMessageBox::Yes)->click();
        return true;
    }

    bool dialogOpen(const QString &mode) {
        return waitFor([this, &mode] {
            const UniForm *form = window->stages().dialogs.FUni();
            return form && form->VidForm == mode;
        });
    }

    // One line typed, "Оформить", yes to the date, its dialog, yes to the note, its dialog, yes.
    // An order is named by the second it is placed in: the next waits for the next second.
    bool placeOrder() {
        waitFor([this] { return QDateTime::currentSecsSinceEpoch() > lastPlaced; });
        AppState &s = window->state();
        if (s.ComboKlients.currentIndex() < 1)
            s.ComboKlients.setCurrentIndex(1);
        window->order().goods.ListTov1Change(0);
        window->order().keypad.bCalc_Click(QStringLiteral("1"), KeypadSource::Strip);
        window->stages().placing.press();
        if (!answerYes() || !dialogOpen(UniModes::SelectDate))
            return false;
        window->stages().dialogs.ButtonOkClick();
        if (!answerYes() || !dialogOpen(UniModes::Note))
            return false;
        window->stages().dialogs.ButtonOkClick();
        if (!answerYes())
            return false;
        window->jobs().drain();
        lastPlaced = QDateTime::currentSecsSinceEpoch();
        return !s.comboKlient_Enabled;
    }
};

void BM_PlacingBytes(benchmark::State &state) {
    Office office;
    if (!office.start(int(state.range(0)))) {
        state.SkipWithError("the local FTP office or the window could not be set up");
        return;
    }
    office.servedBytes();
    const qint64 download = QFileInfo(joinPath(office.download, QStringLiteral("spr.zip"))).size();
    qint64 served = 0;
    for (auto _ : state) {
        if (!office.placeOrder()) {
            const QMessageBox *alert = openBox(WidgetNames::AlertBox);
            const QString why = alert ? alert->text() : QStringLiteral("no answer came");
            state.SkipWithError(qPrintable(QStringLiteral("the order was not placed: ") + why));
            return;
        }
        served += office.servedBytes();
    }
    const double iterations = double(state.iterations());
    state.counters["placing_bytes"] = benchmark::Counter(double(served) / iterations);
    state.counters["download_bytes"] = benchmark::Counter(double(download));
    state.counters["x_download"] = benchmark::Counter(double(served) / iterations / double(download));
}
BENCHMARK(BM_PlacingBytes)
    ->ArgName("link_ms")
    ->Arg(0)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
