// The client's order history from the archive: the input is cut at "\x01" into three stored
// documents. An order is in the history exactly when its header names client 17 (a personal code
// may follow after "-"); the caption is the file name, then at most the start time.
#include "app_state.h"
#include "clock.h"
#include "date_stamp.h"
#include "fuzz_support.h"
#include "kvutil.h"
#include "order_history.h"
#include "silent_feedback.h"
#include "text_file.h"

#include <QDir>

namespace {
const QStringList Names{QStringLiteral("1220100000.001"), QStringLiteral("1220110000.001"),
                        QStringLiteral("K1220120000.001")};

QString work() {
    return scratchFolder() + QStringLiteral("/work/");
}

bool belongs(const QString &text) {
    const QString client = kvSplit(kvSplitLines(text).value(0), QLatin1Char(';'), 0) + QLatin1Char('-');
    return client.startsWith(QStringLiteral("@17-"));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    setClockForTests([] { return QDateTime(QDate(2021, 12, 20), QTime(14, 30)); });
    if (!QDir().mkpath(work() + yearFolder(QDate(2021, 1, 1))))
        propertyFailed("the archive folder can be made");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QList<QByteArray> parts = inputBytes(data, size).split('\x01');
    AppState state;
    state.PathSaveNowZ = work();
    state.pReservMail = yearFolder(QDate(2021, 1, 1));
    state.KodFileEx = QStringLiteral("001");
    QStringList expected;
    for (int i = 0; i < Names.size(); ++i) {
        const QString path = work() + state.pReservMail + QLatin1Char('/') + Names.at(i);
        putFile(path, parts.value(i));
        // As the text reader gives the file (fuzz_text_file checks the reader).
        QString text;
        if (i < 2 && readTextFile(path, &text).ok() && belongs(text))
            expected.prepend(Names.at(i));
    }
    SilentFeedback feedback;
    const OrderHistory history = readOrderHistory(state, feedback, QStringLiteral("17"));
    QStringList got;
    for (const HistoryEntry &entry : history.entries) {
        got << entry.name;
        const QString caption = historyCaption(entry);
        check(caption.startsWith(entry.name) && caption.size() <= entry.name.size() + 31,
              "the caption is the name and at most the start time", caption);
    }
    check(got == expected, "the history holds the client's orders, newest first",
          got.join(QLatin1Char(' ')) + QStringLiteral(" instead of ") + expected.join(QLatin1Char(' ')));
    return 0;
}
