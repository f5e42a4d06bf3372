// The delivery report repDost.txt, in which the office lists the documents it has received, as the
// synchronisation reads it to put back into the outbox what the office has not confirmed: a
// document the report names is never sent again, and every other recent one is.
#include "app_state.h"
#include "document_counters.h"
#include "fuzz_support.h"
#include "kvutil.h"
#include "text_file.h"

#include <QDir>
#include <QSet>

namespace {

const QDate Today(2021, 12, 20);
const QString Code = QStringLiteral("ТП1");
// Today's and yesterday's orders and today's payment may go again; older ones and yesterday's
// payment never do.
const QStringList Recent{QStringLiteral("1220143005.ТП1"), QStringLiteral("1219090000.ТП1"),
                         QStringLiteral("K1220100000.ТП1")};
const QStringList Old{QStringLiteral("1218090000.ТП1"), QStringLiteral("K1219100000.ТП1")};

QString workFolder() {
    return scratchFolder() + QStringLiteral("/work/");
}

QString archiveFolder() {
    return workFolder() + QStringLiteral("reservMail/2021/");
}

// The report's lines, trimmed and upper-cased, as the text reader gives them (fuzz_text_file
// checks the reader); none when the file has no line at all.
QSet<QString> confirmed(const QString &report) {
    QStringList lines;
    if (!readTextLines(report, &lines).ok())
        propertyFailed("the report can be read");
    QSet<QString> names;
    for (const QString &line : std::as_const(lines))
        names.insert(kvTrim(line).toUpper());
    return names;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    if (!QDir().mkpath(archiveFolder()))
        propertyFailed("the archive folder can be made");
    for (const QString &name : Recent + Old)
        putFile(archiveFolder() + name, name.toUtf8());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray report = inputBytes(data, size);
    const QString reportPath = workFolder() + QStringLiteral("repDost.txt");
    putFile(reportPath, report);
    AppState state;
    state.PathSaveNowZ = workFolder();
    state.pReservMail = QStringLiteral("reservMail/2021");
    state.KodFileEx = Code;

    QStringList copied = ProverDostavkaCopy(state, Today);
    const QSet<QString> listed = confirmed(reportPath);
    QStringList expected;
    if (!listed.isEmpty())
        for (const QString &name : Recent)
            if (!listed.contains(name.toUpper()))
                expected << name;
    copied.sort();
    expected.sort();
    check(copied == expected, "what the office has not confirmed goes again, and only that",
          copied.join(QLatin1Char(' ')) + QStringLiteral(" instead of ") + expected.join(QLatin1Char(' ')));
    for (const QString &name : copied)
        QFile::remove(workFolder() + name);
    return 0;
}
