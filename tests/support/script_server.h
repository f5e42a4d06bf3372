#pragma once
// Runs one of the Python servers of tests/support for the length of a test: starts it, reads
// the port it prints first, and kills it when the object goes away.
#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QtGlobal>

#ifndef KAVRIO_TEST_SOURCE_DIR
#define KAVRIO_TEST_SOURCE_DIR ""
#endif

class ScriptServer {
public:
    ScriptServer() = default;
    ScriptServer(const ScriptServer &) = delete;
    ScriptServer &operator=(const ScriptServer &) = delete;
    ~ScriptServer() { stop(); }

    // pyftpdlib serving root to one account; extra takes --no-mlsd, --no-rename ...
    bool startFtp(const QString &root, const QString &user, const QString &password,
                  const QStringList &extra = {}) {
        return start(QStringLiteral("ftp_server.py"),
                     QStringList{QStringLiteral("--root"), root, QStringLiteral("--user"), user,
                                 QStringLiteral("--password"), password} +
                         extra);
    }
    // Debian's vsftpd serving root to the local account kavrioftp (root only): "--tls", "self",
    // "--workdir", DIR ...
    bool startVsftpd(const QString &root, const QString &password, const QStringList &extra) {
        return start(QStringLiteral("vsftpd_server.py"),
                     QStringList{QStringLiteral("--root"), root, QStringLiteral("--password"), password} +
                         extra);
    }
    // A misbehaving server: "--mode", "silent" ...
    bool startFault(const QStringList &args) { return start(QStringLiteral("fault_server.py"), args); }
    // A slow link to the server on host and targetPort: every chunk arrives oneWayMs late, the
    // server's greeting greetingMs later still. Listens on host too ("127.0.0.1" or "::1").
    bool startSlowLink(const QString &host, int targetPort, int oneWayMs, int greetingMs = 0) {
        const QString target = host.contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(host) : host;
        return start(QStringLiteral("delay_proxy.py"),
                     QStringList{QStringLiteral("--host"), host, QStringLiteral("--to"),
                                 target + QLatin1Char(':') + QString::number(targetPort),
                                 QStringLiteral("--delay"), QString::number(oneWayMs),
                                 QStringLiteral("--greeting"), QString::number(greetingMs)});
    }

    int port() const { return port_; }
    QString error() const { return error_; }

    void stop() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    static QString scriptPath(const QString &name) {
        const QString root =
            qEnvironmentVariable("KAVRIO_SOURCE_DIR", QStringLiteral(KAVRIO_TEST_SOURCE_DIR));
        return QDir(root).filePath(QStringLiteral("tests/support/") + name);
    }

private:
    bool start(const QString &script, const QStringList &args) {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral("/usr/bin/python3"), QStringList{scriptPath(script)} + args);
        if (!process_.waitForStarted(5000)) {
            error_ = process_.errorString();
            return false;
        }
        while (!process_.canReadLine()) {
            if (!process_.waitForReadyRead(10000)) {
                error_ = script + QStringLiteral(" printed no port");
                stop();
                return false;
            }
        }
        port_ = process_.readLine().trimmed().toInt();
        if (port_ <= 0) {
            error_ = script + QStringLiteral(" printed no port");
            stop();
        }
        return port_ > 0;
    }

    QProcess process_;
    int port_ = 0;
    QString error_;
};
