#include "provider_merge.h"

#include "kvutil.h"
#include "settings_keys.h"

#include <QList>
#include <QStringList>
#include <utility>

namespace {
const QString providerSection = QStringLiteral("Юр.лицо");
const QString folderKey = QStringLiteral("директория");
const QString nameKey = QStringLiteral("Имя");
// A folder name shorter than this is no folder the office meant.
constexpr int minFolderLength = 4;

QString matchForm(const QString &text) {
    return kvTrim(text).toUpper();
}

bool sameKey(const QString &key, SettingsKeys::Key known) {
    return matchForm(key) == SettingsKeys::setting(known).name.toString().toUpper();
}

struct KeyLine {
    QString key;
    QString value;
};

// The key lines of a section in file order, read as the settings store reads them. A line that
// holds "[" but is no section header would end the section for the store: *broken names it.
QList<KeyLine> sectionLines(const QStringList &lines, const QString &section, QString *broken) {
    QList<KeyLine> found;
    const QString header = matchForm(QLatin1Char('[') + section + QLatin1Char(']'));
    int i = 0;
    while (i < lines.size() && matchForm(lines.at(i)) != header)
        ++i;
    for (++i; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (kvTrim(line).startsWith(QLatin1Char('[')))
            break;
        const int eq = line.indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? line : line.left(eq);
        if (line.contains(QLatin1Char('['))) {
            if (broken->isEmpty())
                *broken = kvTrim(key);
            continue;
        }
        // Written as the store finds it again: blanks or control characters around a key would
        // make each merge add another line that no reader finds.
        if (eq >= 0 && !kvTrim(key).isEmpty())
            found.append({kvTrim(key), line.mid(eq + 1)});
    }
    return found;
}

// The folder name becomes a path below the maker's folder: it must name one folder right there.
bool isPlainFolderName(const QString &name) {
    static const QString forbidden = QStringLiteral("<>:\"/\\|?*");
    if (name.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : name)
        if (c.unicode() < 32 || forbidden.contains(c))
            return false;
    return true;
}

// The name is listed between commas and written inside a section header.
bool isPlainConnectionName(const QString &name) {
    return !name.contains(QLatin1Char(',')) && !name.contains(QLatin1Char('[')) &&
           !name.contains(QLatin1Char(']'));
}

ProviderCheck refused(const QString &text) {
    ProviderCheck check;
    check.outcome = ProviderCheck::Outcome::Refused;
    check.refusal = text;
    return check;
}

ProviderCheck damaged(const QString &key) {
    return refused(QStringLiteral("Настройка юр.лица повреждена: ") + key);
}

// Appends name to the comma list unless listed: doubled commas closed up once, no leading comma.
QString listWith(const QString &list, const QString &name) {
    const QString comma = QStringLiteral(",");
    if (QString(comma + list + comma).contains(comma + name + comma))
        return list;
    QString joined = list + comma + name;
    joined.replace(QStringLiteral(",,"), comma);
    if (joined.startsWith(comma))
        joined.remove(0, 1);
    return joined;
}
} // namespace

ProviderCheck checkProvider(const QString &provider) {
    // First the lines: one that would end its section early hides the keys after it.
    const QStringList lines = kvSplitLines(provider);
    for (const QString &section : {providerSection, SettingsKeys::Main}) {
        QString broken;
        (void)sectionLines(lines, section, &broken);
        if (!broken.isEmpty())
            return damaged(broken);
    }
    ProviderCheck check;
    check.folder = kvTrim(SuperMemoIniReadString(provider, providerSection, folderKey, QString()));
    if (check.folder.size() < minFolderLength)
        return check;
    check.name = kvTrim(SuperMemoIniReadString(provider, providerSection, nameKey, QString()));
    if (check.name.isEmpty())
        return check;
    if (!isPlainFolderName(check.folder))
        return refused(QStringLiteral("Недопустимое имя папки в настройке юр.лица: ") + check.folder);
    if (!isPlainConnectionName(check.name))
        return damaged(nameKey);
    check.outcome = ProviderCheck::Outcome::Usable;
    return check;
}

QString mergeProvider(const QString &settings, const QString &provider, const ProviderCheck &check,
                      const QString &workFolder) {
    using namespace SettingsKeys;
    if (!check.usable())
        return settings;
    const QString &name = check.name;
    const QString section = connectionSection(name);
    const QStringList lines = kvSplitLines(provider);
    QString broken;
    QString text = writeSetting(settings, Key::WorkFolder, workFolder, name);
    // The work folder is the one just created, whatever the office's file says.
    for (const KeyLine &line : sectionLines(lines, providerSection, &broken))
        if (!sameKey(line.key, Key::WorkFolder))
            text = SuperMemoIniWriteString(text, section, line.key, line.value);

    const QString menuKey = setting(Key::menuOK).name.toString();
    if (SuperMemoIniReadString(text, Main, menuKey, QString()).isEmpty())
        text = SuperMemoIniWriteString(text, Main, menuKey, QStringLiteral("авто,min"));
    text = writeSetting(text, Key::DefaultConnection, name);
    const QString listed = readSetting(text, Key::Connections);
    const QString list = listWith(listed, name);
    if (list != listed)
        text = writeSetting(text, Key::Connections, list);

    // The agent's own connections are no business of the office's file.
    for (const KeyLine &line : sectionLines(lines, Main, &broken))
        if (!sameKey(line.key, Key::Connections) && !sameKey(line.key, Key::DefaultConnection))
            text = SuperMemoIniWriteString(text, Main, line.key, line.value);
    return text;
}
