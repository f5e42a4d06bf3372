#pragma once
// The exchange module on a temporary work folder, talking to a real server on 127.0.0.1: pyftpdlib
// for the office, or one of the fault servers. The clock stands on 20 December 2021, 14:30:05.
#include "clock.h"
#include "date_stamp.h"
#include "exchange_screen.h"
#include "feedback_recorder.h"
#include "paths.h"
#include "script_server.h"
#include "zip_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <algorithm>

namespace rig {

inline const QString user = QStringLiteral("agent");
inline const QString password = QStringLiteral("secret");
inline const QDateTime now(QDate(2021, 12, 20), QTime(14, 30, 5));

inline QByteArray readAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline bool put(const QString &path, const QByteArray &data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

inline bool setModified(const QString &path, const QDateTime &utc) {
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(utc, QFileDevice::FileModificationTime);
}

inline QStringList filesIn(const QString &folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// What the test server's "--arrivals" file tells: the files in the order they became whole under
// their final names, the connections that came, and the most that were open at once.
struct Arrivals {
    QStringList names;
    int connections = 0;
    int mostOpen = 0;
};

inline Arrivals readArrivals(const QString &path) {
    Arrivals arrivals;
    for (const QByteArray &line : readAll(path).split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(' ');
        if (fields.size() == 3 && fields[0] == "connect") {
            ++arrivals.connections;
            arrivals.mostOpen = std::max(arrivals.mostOpen, fields[2].toInt());
        } else if (fields.size() == 3 && fields[0] == "arrive") {
            arrivals.names << QString::fromUtf8(fields[2]);
        }
    }
    return arrivals;
}

inline int closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort(); // closed again when probe goes away
}

// The reference files of the work folder, by name.
inline const QStringList referenceNames{QStringLiteral("spr_kl.txt"), QStringLiteral("spr_tov.txt"),
                                        QStringLiteral("spr_nast.txt"), QStringLiteral("repDost.txt")};

struct Rig : ExchangeScreen<FeedbackRecorder> {
    QTemporaryDir dir;
    ScriptServer server;
    int reloads = 0;

    Rig() {
        // What the exchange keeps in the settings file stays in the test's folder.
        qputenv("KAVRIO_DOCUMENTS", dir.filePath(QStringLiteral("docs")).toUtf8());
        QDir().mkpath(dir.filePath(QStringLiteral("docs")));
        setClockForTests([] { return now; });
        state.pReservMail = yearFolder(now.date());
        state.PathSaveNowZ = withTrailingSeparator(dir.filePath(QStringLiteral("work")));
        QDir().mkpath(archive(QString()));
        QDir().mkpath(remote(QStringLiteral("upload")));
        QDir().mkpath(remote(QStringLiteral("download")));
        state.KodFileEx = QStringLiteral("001");
        state.UserNameFTP = user;
        state.PasswordFTP = password;
        state.FolderUploadFTP = QStringLiteral("upload");
        state.FolderDownLoadFTP = QStringLiteral("download");
        state.ZIPyes = false;
        state.ComboUrLic.setItems({QStringLiteral("Демо")});
        state.ComboUrLic.setCurrentIndex(0);
        ops.ZapolnProgZaiav = [this] { ++reloads; };
        // Short limits so a server that never answers costs a test about a second.
        exchange.setLimits({{1000, 1, 1}, 200});
    }
    ~Rig() {
        setClockForTests({});
        qunsetenv("KAVRIO_FTP_PORT");
        qunsetenv("KAVRIO_DOCUMENTS");
    }
    Rig(const Rig &) = delete;
    Rig &operator=(const Rig &) = delete;

    QString root() const { return dir.filePath(QStringLiteral("root")); }
    QString remote(const QString &path) const { return root() + QLatin1Char('/') + path; }
    QString local(const QString &name) const { return joinPath(state.PathSaveNowZ, name); }
    QString archive(const QString &name) const {
        return joinPath(joinPath(state.PathSaveNowZ, state.pReservMail), name);
    }

    // The server listens on a free port, which stands in for the standard FTP port; the setting
    // names it as the probe port too.
    bool startFtp(const QStringList &options = {}) {
        if (!server.startFtp(root(), user, password, options))
            qWarning() << server.error();
        return useServer();
    }
    bool startFault(const QStringList &args) {
        if (!server.startFault(args))
            qWarning() << server.error();
        return useServer();
    }
    bool useServer() {
        qputenv("KAVRIO_FTP_PORT", QByteArray::number(server.port()));
        state.IPServerFTP = QStringLiteral("127.0.0.1:%1").arg(server.port());
        return server.port() > 0;
    }

    // Yesterday's references in the work folder.
    void putOldReferences() {
        for (const QString &name : referenceNames)
            put(local(name), "old " + name.toLatin1());
    }
    // An order or payment waiting in the work folder, with its archive copy.
    void putDocument(const QString &name, const QByteArray &text = "@4711;авто|\r\nA1;10;1;\r\n") {
        put(local(name), text);
        put(archive(name), text);
    }
    // Runs the posted jobs to the end.
    void drain() { jobs.drain(); }
};

} // namespace rig
