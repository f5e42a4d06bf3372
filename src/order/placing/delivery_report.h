#pragma once
// repDost.txt in the work folder: the office lists, one per line, the documents it has received.
// The office's lines may end in LF alone and carry blanks around a name or another letter case:
// a document counts as confirmed when a trimmed line equals its name, letter case ignored.
#include "text_file.h"

#include <QSet>
#include <QString>

class DeliveryReport {
public:
    // Reads repDost.txt of workFolder; a missing or unreadable file confirms nothing (read says why).
    static DeliveryReport read(const QString &workFolder, TextRead *read = nullptr);
    static QString fileName() { return QStringLiteral("repDost.txt"); }

    // The file was there with at least one line: the office has answered.
    bool answered() const { return answered_; }
    bool confirms(const QString &documentName) const;

private:
    bool answered_ = false;
    QSet<QString> names_; // trimmed, upper-cased
};
