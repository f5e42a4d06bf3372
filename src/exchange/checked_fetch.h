#pragma once
// The goods and the clients reach the work folder only when they look like what the office exports:
// an empty file or an error page in place of spr_tov.txt or spr_kl.txt would leave the agent
// without goods or clients, so the agent's copy stays and the agent is told which file came wrong.
#include <QString>

class OfficeSession;

// Whether name is one of the files checked before they replace the agent's copy.
bool isCheckedReference(const QString &name);

// Why the office's file at path, to be called name in the work folder, may not replace the agent's
// copy, in the agent's language; empty when it may. where says where the office sent it ("" for the
// file itself, e.g. " в архиве spr.zip").
QString referenceRefusal(const QString &path, const QString &name, const QString &where = QString());

enum class CheckedFetch {
    Done,
    Refused, // the file came but stays out; *refusal says why
    Failed,  // the transfer failed (the session says why)
};

// Fetches remote into workFolder as name. A checked reference goes to stagingDir first and is moved
// over the agent's copy only when it passes; stagingDir is removed afterwards.
CheckedFetch fetchChecked(OfficeSession &office, const QString &remote, const QString &workFolder,
                          const QString &name, const QString &stagingDir, QString *refusal);
