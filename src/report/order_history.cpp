#include "order_history.h"

#include "app_state.h"
#include "clock.h"
#include "date_stamp.h"
#include "document_counters.h"
#include "file_report.h"
#include "kvutil.h"
#include "order_header.h"
#include "paths.h"
#include "text_file.h"

#include <QDir>
#include <algorithm>

namespace {
constexpr int StartTimeMax = 30;
} // namespace

QStringList historyFolders(const AppState &state) {
    const QDate today = clockNow().date();
    QStringList folders;
    for (const QString &year : {yearFolder(today.addYears(-1)), state.pReservMail, yearFolder(today)}) {
        const QString folder = joinPath(state.PathSaveNowZ, year);
        if (!folders.contains(folder))
            folders << folder;
    }
    return folders;
}

OrderHistory readOrderHistory(AppState &state, Feedback &feedback, const QString &N_KLAll) {
    OrderHistory history;
    if (state.KodFileEx.isEmpty())
        return history;
    const QString ending = QLatin1Char('.') + state.KodFileEx;
    const QString mark = QLatin1Char('@') + N_KLAll + QLatin1Char('-');
    for (const QString &folder : historyFolders(state)) {
        QStringList names =
            QDir(folder).entryList({QLatin1Char('*') + ending}, QDir::Files | QDir::CaseSensitive);
        std::sort(names.begin(), names.end(),
                  [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        for (const QString &name : std::as_const(names)) {
            if (!name.endsWith(ending))
                continue;
            if (isPaymentFile(name))
                continue;
            const QString path = joinPath(folder, name);
            QString text;
            if (!reportRead(state, feedback, path, readTextFile(path, &text)))
                continue;
            const QStringList lines = kvSplitLines(text.left(4096));
            if (lines.isEmpty())
                continue;
            // "@17;" and "@17-5;" belong to client 17, "@170;" does not.
            const QString client = kvSplit(lines.first(), QLatin1Char(';'), 0) + QLatin1Char('-');
            if (!N_KLAll.isEmpty() && client.startsWith(mark))
                history.entries.prepend({name, text});
        }
    }
    return history;
}

QString historyCaption(const HistoryEntry &entry) {
    const QString header = kvSplitLines(entry.text.left(4096)).value(0);
    const QString start = orderParameter(header, QStringLiteral("TimeStart")).left(StartTimeMax);
    return start.isEmpty() ? entry.name : entry.name + QLatin1Char(' ') + start;
}
