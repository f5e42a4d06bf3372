// The memo-INI store on any text: reading a key, listing a section and writing a key, and a value
// written is read back as it was.
#include "fuzz_support.h"
#include "kvutil.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

bool holdsBreak(const QString &text) {
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) || text.contains(QChar(0));
}

// The names and values the program writes: one line each, names trimmed and not empty, a key
// without "=", and no "[" where it would end the section.
bool writable(const QString &section, const QString &key, const QString &value) {
    return !section.isEmpty() && section == kvTrim(section) && !holdsBreak(section) && !key.isEmpty() &&
           key == kvTrim(key) && !holdsBreak(key) && !key.contains(QLatin1Char('=')) &&
           !key.contains(QLatin1Char('[')) && !holdsBreak(value) && !value.contains(QLatin1Char('['));
}

QString describe(const QString &text, const QString &section, const QString &key, const QString &value) {
    return QStringLiteral("section [%1] key <%2> value <%3> in\n%4").arg(section, key, value, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider input(data, size);
    const QString section = QString::fromStdString(input.ConsumeRandomLengthString(64));
    const QString key = QString::fromStdString(input.ConsumeRandomLengthString(64));
    const QString value = QString::fromStdString(input.ConsumeRandomLengthString(64));
    const QString text = QString::fromStdString(input.ConsumeRemainingBytesAsString());

    SuperMemoIniReadString(text, section, key, QStringLiteral("default"));
    SuperMemoIniReadSection(text, section);
    const QString written = SuperMemoIniWriteString(text, section, key, value);
    // An empty section writes nothing; any other write gives whole CR LF lines.
    check(section.isEmpty() || written.endsWith(QLatin1String("\r\n")), "a written text ends with CR LF");
    if (!writable(section, key, value))
        return 0;

    const QString detail = describe(text, section, key, value);
    check(SuperMemoIniReadString(written, section, key, QStringLiteral("\n")) == value,
          "a value written is read back", detail);
    check(SuperMemoIniReadSection(written, section).contains(key), "a key written is listed", detail);
    check(SuperMemoIniWriteString(written, section, key, value) == written, "writing twice changes nothing",
          detail);
    return 0;
}
