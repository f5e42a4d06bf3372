// A provider file from the office (the connection for a code) merged into the agent's settings:
// whatever the file holds, a usable provider names one plain folder and a name that fits the list,
// and the merge keeps every connection the agent had, chooses the new one and gives it the work
// folder created for it. A second merge of the same file changes nothing.
#include "fuzz_support.h"
#include "kvutil.h"
#include "provider_merge.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {
const QString work = QStringLiteral("/downloads/Morvel/folder/");
const QString main = QStringLiteral("Главные");

QString mainKey(const QString &text, const QString &key) {
    return SuperMemoIniReadString(text, main, key, QString());
}

QStringList listed(const QString &text) {
    return mainKey(text, QStringLiteral("Юридические лица")).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

bool plainFolder(const QString &folder) {
    if (folder.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : folder)
        if (c.unicode() < 32 || QStringLiteral("<>:\"/\\|?*").contains(c))
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider input(data, size);
    const QString settings = QString::fromStdString(input.ConsumeRandomLengthString(1024));
    const QString provider = QString::fromStdString(input.ConsumeRemainingBytesAsString());

    const ProviderCheck found = checkProvider(provider);
    check(found.refusal.isEmpty() == (found.outcome != ProviderCheck::Outcome::Refused),
          "a refusal says why, nothing else does");
    if (!found.usable()) {
        check(mergeProvider(settings, provider, found, work) == settings,
              "what is not usable changes nothing");
        return 0;
    }
    const QString detail = QStringLiteral("settings:\n%1\nprovider:\n%2").arg(settings, provider);
    check(found.folder.size() >= 4 && plainFolder(found.folder), "the folder is one plain name", detail);
    check(!found.name.isEmpty() && !found.name.contains(QLatin1Char(',')) &&
              !found.name.contains(QLatin1Char('[')) && !found.name.contains(QLatin1Char(']')),
          "the name fits the list and a section header", detail);

    const QString merged = mergeProvider(settings, provider, found, work);
    check(SuperMemoIniReadString(merged, QStringLiteral("Юр.лицо ") + found.name, QStringLiteral("путь"),
                                 QString()) == work,
          "the connection's work folder is the one created", detail);
    check(mainKey(merged, QStringLiteral("Юридическое лицо по умолчанию")) == found.name,
          "the new connection is the default", detail);
    const QStringList after = listed(merged);
    check(after.contains(found.name), "the new connection is listed", detail);
    for (const QString &name : listed(settings))
        check(after.contains(name), "no connection of the agent vanishes", detail);
    check(mergeProvider(merged, provider, found, work) == merged, "merging again changes nothing", detail);
    return 0;
}
