// The day reports over stored documents of the archive: the input is cut at "\x01" into an order,
// a payment and the delivery report repDost.txt. Every report of the day stays a well-formed page
// that names each document once.
#include "app_state.h"
#include "codepage.h"
#include "day_report.h"
#include "fuzz_support.h"
#include "name_lookup.h"
#include "page_checks.h"
#include "silent_feedback.h"

#include <QDir>

namespace {
const QDate Day(2021, 12, 20);

QString workFolder() {
    return scratchFolder() + QStringLiteral("/work/");
}
QString archiveFolder() {
    return workFolder() + QStringLiteral("reservMail/2021/");
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    if (!QDir().mkpath(archiveFolder()))
        propertyFailed("the archive folder can be made");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QList<QByteArray> parts = inputBytes(data, size).split('\x01');
    putFile(archiveFolder() + QStringLiteral("1220100000.001"), parts.value(0));
    putFile(archiveFolder() + QStringLiteral("K1220110000.001"), parts.value(1));
    putFile(workFolder() + QStringLiteral("repDost.txt"), parts.value(2));
    AppState state;
    state.PathSaveNowZ = workFolder();
    state.pReservMail = QStringLiteral("reservMail/2021");
    SilentFeedback feedback;
    DayReportSource source{archiveFolder(), workFolder(), QStringLiteral("001"), QStringLiteral("<Оператор>"),
                           Day};
    const QString input = fromCp1251(inputBytes(data, size));
    for (const DayReportKind kind :
         {DayReportKind::Orders, DayReportKind::OrderList, DayReportKind::CashRegister}) {
        NameLookup names(state, nullptr, nullptr);
        const QString page =
            buildDayReport(kind, source, names, state, feedback).join(QStringLiteral("\r\n"));
        checkPage(page, input);
        if (kind != DayReportKind::Orders)
            check(page.count(QStringLiteral("<tr align=\"left\" bgcolor=")) == 1, "the document has one row",
                  input);
        check(page.contains(QStringLiteral("Итого по (1) док. за 20.12 : ")),
              "the day counts its one document", input);
    }
    return 0;
}
