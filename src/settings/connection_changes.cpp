/*
 * Compares the settings text before and after a merge for one connection and turns each difference
 * into a readable line, split into what renames the connection's documents (work folder, code) and
 * what only changes the FTP account. sameWorkFolder compares folders by their normalised form;
 * sharedOutbox reuses it, together with a case-blind code match, to find another listed connection
 * whose folder and code coincide with this one's.
 */
#include "connection_changes.h"

#include "kvutil.h"
#include "settings_keys.h"

#include <QDir>

using namespace SettingsKeys;

namespace {
QString shown(const QString &value) {
    // An empty value gets a visible placeholder, so a cleared setting still reads as a change,
    // e.g. "логин FTP: (пусто) → agent".
    return value.isEmpty() ? QStringLiteral("(пусто)") : value;
}

QString change(const QString &what, const QString &from, const QString &to) {
    return what + QStringLiteral(": ") + shown(from) + QStringLiteral(" → ") + shown(to);
}

// The outbox is listed by "*." + code, and the listing ignores case.
bool sameCode(const QString &a, const QString &b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Trimmed, forward slashes, cleaned, so "C:\Work\" and "C:/Work" give the same form.
QString folderForm(const QString &folder) {
    return QDir::cleanPath(QDir::fromNativeSeparators(kvTrim(folder)));
}
} // namespace

bool sameWorkFolder(const QString &a, const QString &b) {
#ifdef Q_OS_WIN
    // Windows folder names ignore case; elsewhere "Work" and "work" are two folders.
    constexpr Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    return folderForm(a).compare(folderForm(b), cs) == 0;
}

ConnectionChanges connectionChanges(const QString &before, const QString &after, const QString &name) {
    ConnectionChanges c;
    // Each key is read for name, once from the text before the merge and once from the text after
    // it.
    auto was = [&](Key key) { return readSetting(before, key, name); };
    auto is = [&](Key key) { return readSetting(after, key, name); };
    if (!sameWorkFolder(was(Key::WorkFolder), is(Key::WorkFolder)))
        c.naming << change(QStringLiteral("рабочая папка"), was(Key::WorkFolder), is(Key::WorkFolder));
    // The documents carry the code exactly as written.
    if (was(Key::KodFileEx) != is(Key::KodFileEx))
        c.naming << change(QStringLiteral("код документов"), was(Key::KodFileEx), is(Key::KodFileEx));

    const struct {
        Key key;
        const char16_t *what;
    } shownKeys[] = {{Key::IPServerFTP, u"сервер FTP"},
                     {Key::FolderUploadFTP, u"папка отправки на сервере"},
                     {Key::FolderDownLoadFTP, u"папка загрузки на сервере"},
                     {Key::UserNameFTP, u"логин FTP"},
                     {Key::FtpEncryption, u"шифрование FTP"},
                     {Key::FtpServerKey, u"ключ сервера FTP"}};
    // Blanks around a value are not a change: both sides are trimmed before comparing and when
    // shown.
    for (const auto &k : shownKeys)
        if (kvTrim(was(k.key)) != kvTrim(is(k.key)))
            c.account << change(QString::fromUtf16(k.what), kvTrim(was(k.key)), kvTrim(is(k.key)));
    // A password is never shown, only that it changed.
    if (was(Key::PasswordFTP) != is(Key::PasswordFTP))
        c.account << QStringLiteral("пароль FTP изменён");
    return c;
}

QString sharedOutbox(const QString &settings, const QString &name) {
    const QString folder = readSetting(settings, Key::WorkFolder, name);
    if (kvTrim(folder).isEmpty())
        return QString();
    const QString code = readSetting(settings, Key::KodFileEx, name);
    // Listed as the box lists them: each name is its section's.
    for (const QString &other : StrokCombo(readSetting(settings, Key::Connections), QLatin1Char(','))) {
        // Empty entries and the connection itself are skipped, so only another connection can be
        // reported.
        if (other.isEmpty() || other == name)
            continue;
        // The first listed connection that matches is returned; any later ones are not looked at.
        if (sameWorkFolder(readSetting(settings, Key::WorkFolder, other), folder) &&
            sameCode(readSetting(settings, Key::KodFileEx, other), code))
            return other;
    }
    return QString();
}
