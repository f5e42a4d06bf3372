/*
 * Gathers a client's past orders from the archive folders under the work folder. historyFolders
 * names the folders, and readHistoryFiles lists their order files and reads whole only those whose
 * header may be the client's. collectOrderHistory then reports unreadable files and keeps the
 * client's orders, newest first. The first two touch no state and can run apart from the screen;
 * collectOrderHistory needs the state and feedback. historyCaption makes each list line from the
 * file name and the header's TimeStart.
 */
#include "order_history.h"

#include "app_state.h"
#include "clock.h"
#include "codepage.h"
#include "date_stamp.h"
#include "document_counters.h"
#include "file_report.h"
#include "kvutil.h"
#include "order_header.h"
#include "paths.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace {
// The most characters of TimeStart a caption shows.
constexpr int StartTimeMax = 30;
// Enough of a file for its header's client: most of the archive belongs to other clients, and
// only the client's own orders are read whole.
constexpr qint64 HeadBytes = 256;

// The first ";"-field of a text's first line.
QString firstField(const QString &text) {
    qsizetype end = 0;
    // Stops at ";", CR, LF or NUL, so a one-line text or a head cut mid-line still yields the
    // field.
    while (end < text.size() && text[end] != QLatin1Char(';') && text[end] != QLatin1Char('\r') &&
           text[end] != QLatin1Char('\n') && text[end] != QChar(0))
        ++end;
    return text.left(end);
}

// "@17;" and "@17-5;" belong to client 17, "@170;" does not.
bool belongsTo(const QString &client, const QString &N_KLAll) {
    // Both sides get a trailing "-": "@17-5-" and "@17-" start with "@17-", "@170-" does not. An
    // empty client number matches nothing.
    return !N_KLAll.isEmpty() && QString(client + QLatin1Char('-'))
                                     .startsWith(QString(QLatin1Char('@') + N_KLAll + QLatin1Char('-')));
}

// The first ";"-field of the file's first line, or empty when the file cannot be opened (reading
// it whole then tells why).
QString headClient(const QString &path, bool *opened) {
    QFile file(path);
    *opened = file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (!*opened)
        return QString();
    QByteArray head = file.read(HeadBytes);
    // A UTF-8 byte order mark would otherwise end up in the field and spoil the "@" match.
    if (head.startsWith("\xEF\xBB\xBF"))
        head.remove(0, 3);
    return firstField(fromCp1251(head));
}
} // namespace

QStringList historyFolders(const AppState &state) {
    const QDate today = clockNow().date();
    QStringList folders;
    // Last year's folder, then the pReservMail folder, then this year's; one that repeats an
    // earlier folder is read only once.
    for (const QString &year : {yearFolder(today.addYears(-1)), state.pReservMail, yearFolder(today)}) {
        const QString folder = joinPath(state.PathSaveNowZ, year);
        if (!folders.contains(folder))
            folders << folder;
    }
    return folders;
}

QVector<HistoryFile> readHistoryFiles(const QStringList &folders, const QString &KodFileEx,
                                      const QString &N_KLAll) {
    QVector<HistoryFile> files;
    // With no extension there is nothing to match, so no files.
    if (KodFileEx.isEmpty())
        return files;
    const QString ending = QLatin1Char('.') + KodFileEx;
    for (const QString &folder : folders) {
        QStringList names = QDir(folder).entryList({QLatin1Char('*') + ending},
                                                   QDir::Files | QDir::CaseSensitive, QDir::Unsorted);
        std::sort(names.begin(), names.end(),
                  [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        for (const QString &name : std::as_const(names)) {
            // The suffix is checked again on the name itself, and payment files are never history.
            if (!name.endsWith(ending) || isPaymentFile(name))
                continue;
            HistoryFile file;
            file.path = joinPath(folder, name);
            bool opened = false;
            const QString client = headClient(file.path, &opened);
            // A file that could not be opened is kept, so that reading it whole records why and
            // collectOrderHistory reports it.
            if (opened && !belongsTo(client, N_KLAll))
                continue;
            file.entry.name = name;
            file.read = readTextFile(file.path, &file.entry.text);
            file.entry.caption = historyCaption(file.entry);
            files.append(std::move(file));
        }
    }
    return files;
}

OrderHistory collectOrderHistory(AppState &state, Feedback &feedback, const QString &N_KLAll,
                                 const QVector<HistoryFile> &files) {
    OrderHistory history;
    for (const HistoryFile &file : files)
        if (reportRead(state, feedback, file.path, file.read) &&
            belongsTo(firstField(file.entry.text), N_KLAll))
            history.entries.prepend(file.entry);
    return history;
}

OrderHistory readOrderHistory(AppState &state, Feedback &feedback, const QString &N_KLAll) {
    return collectOrderHistory(state, feedback, N_KLAll,
                               readHistoryFiles(historyFolders(state), state.KodFileEx, N_KLAll));
}

QString historyCaption(const HistoryEntry &entry) {
    // Only the first 4096 characters are split, and only their first line, the header, is kept.
    const QString header = kvSplitLines(entry.text.left(4096)).value(0);
    const QString start = orderParameter(header, QStringLiteral("TimeStart")).left(StartTimeMax);
    return start.isEmpty() ? entry.name : entry.name + QLatin1Char(' ') + start;
}
