#pragma once
// The jobs of the job queue, each name spelt once: whoever posts a job and whoever carries it out
// use these. The names are those the office's support knows from the program's messages.
#include <QString>
#include <QStringList>

namespace JobNames {
inline const QString Synchronise = QStringLiteral("FTP синхронизация");
inline const QString LoadReferences = QStringLiteral("FTP получить справочники");
inline const QString FillOrderTab = QStringLiteral("заполнение \"заявки\"");
inline const QString PlaceOrder = QStringLiteral("отправка заявки");
// Followed by the full path of the document to send.
inline const QString UploadPrefix = QStringLiteral("FTP отправка заявки |");
inline const QString PersonalLogin = QStringLiteral("персональный вход");

inline QString upload(const QString &path) {
    return UploadPrefix + path;
}

// Every job: the names of the whole jobs, and the prefix of the upload.
const QStringList &all();
} // namespace JobNames
