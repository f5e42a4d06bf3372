/*
 * Reads, lists and sets key=value entries of INI-style text held in a string, comparing headers
 * and keys after kvTrim and upper-casing. Each lookup starts after the first line matching the
 * section header and stops at the next line holding a '['. A missing text, section or key yields
 * the caller's default, and the writer returns the whole text rebuilt with CR LF after every line.
 */
#include "kvutil.h"

#include <utility>

namespace {

QString matchForm(const QString &text) {
    return kvTrim(text).toUpper();
}

// Index of the first line that is exactly the section's header, or -1.
int findHeader(const QStringList &lines, const QString &section) {
    // Case and outer spaces are ignored, so " [goods] " matches the section Goods, and the first
    // such line wins.
    const QString header = matchForm(QLatin1Char('[') + section + QLatin1Char(']'));
    for (int i = 0; i < lines.size(); ++i) {
        if (matchForm(lines.at(i)) == header)
            return i;
    }
    return -1;
}

bool endsSection(const QString &line) {
    // A '[' anywhere counts, so a key line whose value holds one also ends the section.
    return line.contains(QLatin1Char('['));
}

// The key is matched together with its "=", so "Код" never takes the line of "КодТТ".
bool isKeyLine(const QString &line, const QString &keyPrefix) {
    return matchForm(line).startsWith(keyPrefix);
}

QString keyPrefix(const QString &Key) {
    return matchForm(Key) + QLatin1Char('=');
}

} // namespace

QString SuperMemoIniReadString(const QString &text, const QString &section, const QString &Key,
                               const QString &Default) {
    if (text.isEmpty())
        return Default;
    const QStringList lines = kvSplitLines(text);
    const int header = findHeader(lines, section);
    if (header < 0)
        return Default;
    const QString prefix = keyPrefix(Key);
    for (int i = header + 1; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (endsSection(line))
            return Default;
        // The value is the raw remainder after the first '=', so "Kod= 12 " gives " 12 ".
        if (isKeyLine(line, prefix))
            return line.mid(line.indexOf(QLatin1Char('=')) + 1);
    }
    return Default;
}

QStringList SuperMemoIniReadSection(const QString &text, const QString &section) {
    QStringList keys;
    const QStringList lines = kvSplitLines(text);
    const int header = findHeader(lines, section);
    if (header < 0)
        return keys;
    for (int i = header + 1; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (endsSection(line))
            break;
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        // Names keep their own case and spaces, in file order, duplicates included.
        const QString name = line.left(eq);
        if (!kvTrim(name).isEmpty())
            keys << name;
    }
    return keys;
}

QString SuperMemoIniWriteString(const QString &text, const QString &section, const QString &Key,
                                const QString &TextKey) {
    if (section.isEmpty())
        return text;
    QStringList lines = kvSplitLines(text);
    const QString keyLine = Key + QLatin1Char('=') + TextKey;
    const int header = findHeader(lines, section);
    if (header < 0) {
        lines << QLatin1Char('[') + section + QLatin1Char(']') << keyLine;
    } else {
        const QString prefix = keyPrefix(Key);
        int insertAt = -1;
        bool replaced = false;
        for (int i = header + 1; i < lines.size(); ++i) {
            if (endsSection(lines.at(i))) {
                insertAt = i;
                break;
            }
            if (isKeyLine(lines.at(i), prefix)) {
                lines[i] = keyLine;
                replaced = true;
                break;
            }
        }
        // Without a match the key goes before the next section's header, or right after its own
        // header when the section runs to the end: "[A]", "X=1" plus Y=2 gives "[A]", "Y=2",
        // "X=1".
        if (!replaced) {
            if (insertAt < 0) {
                // A header on the last line gets an empty line appended, which ends up after the
                // new key.
                if (header == lines.size() - 1)
                    lines << QString();
                insertAt = header + 1;
            }
            lines.insert(insertAt, keyLine);
        }
    }
    QString result;
    for (const QString &line : std::as_const(lines))
        result += line + QLatin1String("\r\n");
    return result;
}
