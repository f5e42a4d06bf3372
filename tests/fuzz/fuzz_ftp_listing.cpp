// What the office's FTP server says about its download folder: a listing (MLSD facts or the
// server's own LIST lines) as it comes off the wire, and a file time (MDTM). The time of the
// references is found in it, and a name found is one of the references, as the server spells it.
#include "date_stamp.h"
#include "folder_listing.h"
#include "fuzz_support.h"
#include "server_text.h"

#include <algorithm>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

const QStringList References{QStringLiteral("spr_kl.txt"), QStringLiteral("spr_tov.txt")};

void checkStamp(const QString &t) {
    const QString stamp = localTimeOfUtcStamp(t);
    check(stamp.isEmpty() || stamp.size() >= 19, "a reference time is hh:mm:ss dd.MM.yyyy",
          t + QLatin1Char('|') + stamp);
}

void checkListing(const QStringList &lines) {
    QString name;
    const int line = findReferenceLine(lines, &name);
    if (line < 0) {
        check(name.isEmpty(), "no reference line, no name");
        return;
    }
    check(line < lines.size(), "the reference line is a line of the listing");
    const bool reference = std::any_of(References.cbegin(), References.cend(), [&name](const QString &r) {
        return name.compare(r, Qt::CaseInsensitive) == 0;
    });
    check(reference && lines.at(line).contains(QLatin1Char(' ') + name),
          "the name found is a reference as the line spells it", lines.at(line) + QLatin1Char('|') + name);
    const QString modify = modifyFact(lines.at(line));
    check(!modify.contains(QLatin1Char(';')) && !modify.contains(QLatin1Char(' ')), "a fact is one value",
          modify);
    checkStamp(modify);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider input(data, size);
    const auto seconds = input.ConsumeIntegral<qint64>();
    const QByteArray listing = QByteArray::fromStdString(input.ConsumeRemainingBytesAsString());

    const QStringList lines = serverLines(listing);
    for (const QString &line : lines)
        check(!line.isEmpty() && !line.contains(QLatin1Char('\n')), "a listing line is one non-empty line");
    checkListing(lines);
    FolderListing folder{lines, true};
    folder.containsName(QStringLiteral("spr.zip"));
    folder.containsName(QStringLiteral("spr_kl.txt"), Qt::CaseInsensitive);

    // The server's time of a file, however far from now; the client never hands over a negative one.
    if (seconds >= 0)
        checkStamp(modifyTimeText(seconds));
    return 0;
}
